// "Edit Project": the project's specification files in one list. The user picks a line and
// chooses its file; a new simulator type or unit system takes effect in the list at once, and
// every other change is applied when the list closes, by copying the chosen reference file
// into the project under its fixed name.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/projectops.h"
#include "controller/simulatorops.h"
#include "controller/installsettings.h"
#include "controller/openprojectstate.h"
#include "controller/simulatordata.h"

#include "controller/projectspecfields.h"
#include "controller/projectspeclines.h"
#include "controller/zovshell_lifecycle.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/object_file/object_file.h"
#include "imports/registry/installpath.h"
#include "imports/status_bar/statusbar.h"
#include "project/projectfiles.h"
#include "project/projfile_lock.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"

#include <iterator>
#include <new>
#include <string>

namespace {


constexpr int kSpecFileProjectInfoKind = 3051;
constexpr int kSpecFileUnitsKind = 3054;
// ApplyProjectSpecFile's answer when a failed commit brought the project's previous copy back.
constexpr int kSpecFileTakenBack = -1;
constexpr const char* kSpecFileUnitsObjectFile = "TQNUNTUN";
constexpr const char* kSpecFileStandardBasisObjectFile = "STD";

// These numbers tie everything together: the lines carry them, the edit dialog answers with the
// number of the picked line, and the tables below are searched by them. Zero must stay free,
// because the dialog's answer 0 means that the list was closed.
enum SpecFileProperty {
    kSpecDescription = 1,
    kSpecUnitSystem = 2,
    kSpecStandardBasis = 3,
    kSpecSimulatorType = 4,
    kSpecInputFile = 5,
    kSpecUnitsFile = 6,
    kSpecMapFile = 7,
    kSpecDesign = 8,
    kSpecInvestment = 9,
    kSpecRawMaterials = 10,
    kSpecProducts = 11,
    kSpecUtilities = 12,
    kSpecOperating = 13,
};

// Where a property's reference file lies and what the project makes of it.
struct SpecFileCopy
{
    int number;
    const char* installFolder;
    bool simulatorFolder;   // the simulator's reference sub-folder comes first
    bool unitsFolder;       // then "ip" or "met"
    const char* target;     // the project's object file
    const char* backup;     // kept until the commit succeeds; null for none
    int commitCode;         // 0: nothing to commit
};

// ApplyProjectSpecFile looks a line up here, and a line without an entry copies nothing. Only the
// two entries with a backup name can lead to the taken-back answer. A commit code of 0 ends the
// work once the copy is made.
constexpr SpecFileCopy kSpecFileCopies[] = {
    {kSpecStandardBasis, "StandardBasisRefDir", false, true, kSpecFileStandardBasisObjectFile, nullptr, 0},
    {kSpecUnitsFile, "UnitsRefDir", true, true, kSpecFileUnitsObjectFile, nullptr, 0},
    {kSpecMapFile, "MapRefDir", true, false, "map", nullptr, 0},
    {kSpecDesign, "DesignRefDir", false, true, "DESIGN", nullptr, 0},
    {kSpecInvestment, "InvestmentAnalysisRefDir", false, false, "INV", "INVBK", 2405},
    {kSpecRawMaterials, "RawMaterialsRefDir", false, true, "RAW", nullptr, 1805},
    {kSpecProducts, "ProductsRefDir", false, true, "PROD", nullptr, 1905},
    {kSpecUtilities, "UtilityRefDir", false, true, "UTILITY", nullptr, 2005},
    {kSpecOperating, "OperatingCostsRefDir", false, true, "OP", "OPBK", 2305},
};

// The specification codes whose contents "Modify contents" edits in place.
struct SpecFileContentsCode
{
    int number;
    int code;
};
// The standard basis and the design have a code here although their copy entries commit nothing:
// their contents can be edited, but replacing the file needs no commit. The units and map files
// are absent because EditProjectSpecFileContents sends them to their own selection routines first.
constexpr SpecFileContentsCode kSpecFileContentsCodes[] = {
    {kSpecStandardBasis, 2205}, {kSpecDesign, 2105},  {kSpecInvestment, 2405}, {kSpecRawMaterials, 1805},
    {kSpecProducts, 1905},      {kSpecUtilities, 2005}, {kSpecOperating, 2305},
};

// A unit system's default reference files, by the line they are proposed in.
struct SpecFileDefault
{
    int number;
    const char* installFolder;
    bool unitsFolder;
    const char* inchPound;
    const char* metric;
};
// The order is part of the contract: SelectDefaultSpecFiles fills its output parameters by
// position in this table, and the editor reads its defaults array the same way. Moving a row
// without moving the parameters would propose, say, an operating file on the design line.
constexpr SpecFileDefault kSpecFileDefaults[] = {
    {kSpecDesign, "DesignRefDir", true, "DES_IP", "DES_MET"},
    {kSpecOperating, "OperatingCostsRefDir", true, "OP_USIP", "OP_USMET"},
    {kSpecInvestment, "InvestmentAnalysisRefDir", false, "INV", "INV"},
    {kSpecRawMaterials, "RawMaterialsRefDir", true, "RAW_IP", "RAW_MET"},
    {kSpecProducts, "ProductsRefDir", true, "PROD_IP", "PROD_MET"},
    {kSpecUtilities, "UtilityRefDir", true, "UTIL_IP", "UTIL_MET"},
};

constexpr const char* kSpecFileNoSimulatorFolder = "no_sim";
constexpr const char* kSpecFileNoSimulatorUnitsIp = "NOSIMIP";
constexpr const char* kSpecFileNoSimulatorUnitsMetric = "NOSIMMET";
constexpr const char* kSpecFileStandardBasisCards = "STD.STD";
constexpr const char* kSpecFileStandardBasisAccounts = "COA.VLS";

constexpr const char* kSpecFileUnitsMismatch =
    "The units of measure for the selected 'Standard Basis File' is "
    "different from that for the selected 'Units of Measure File'."
    "You must change one of the two selections.";
constexpr const char* kSpecFileNoMemory = "There is insufficient memory to edit the project.";
constexpr const char* kSpecFileUnitsAfterLoad =
    "You cannot change the Units of Measure selection after loading the simulator data.";
constexpr const char* kSpecFileSelectionAfterLoad = "You cannot change this selection after loading the simulator data.";
constexpr const char* kSpecFileSelectionAfterAreas =
    "You cannot change this selection after adding areas and components to the project.";

const char* SpecFileUnitsCode(const CString& unitSystem)
{
    // Every text other than "metric", an empty one included, leads to the inch-pound folder.
    return unitSystem.CompareNoCase("metric") == 0 ? "met" : "ip";
}

bool SpecFileSame(const CString& a, const CString& b)
{
    // Case is ignored, so picking "des_ip" where the line says "DES_IP" counts as no change and
    // triggers no copy.
    return a.CompareNoCase(b) == 0;
}

bool IsSpecFileNoSimulator(const CString& type)
{
    return type.CompareNoCase(projectfiles::kNoSimulatorType) == 0;
}

// The object file's path on disk has this extension.
bool SpecObjectFileExists(const std::string& path)
{
    return ffile_exists((path + projectfiles::kObjectFileExtension).c_str()) != 0;
}

// "metric" for the metric names, "ip" for the inch-pound ones, any other text as it stands.
CString SpecFileUnitKind(const CString& units)
{
    if (units.CompareNoCase("metric") == 0)
        return "metric";
    // Both spellings must fold to one text, or a basis file saying "I-P" would be reported as a
    // mismatch with a units file saying "ip".
    if (units.CompareNoCase("I-P") == 0 || units.CompareNoCase("ip") == 0)
        return "ip";
    return units;
}

// A slot of a record of an attribute object file, the file opened for reading and closed.
CString ReadSpecFileSlot(const char* file, const char* record, const char* slot)
{
    CString value;
    // A file that cannot be opened and a slot that cannot be read both give an empty text, which
    // EditProjectSpecFiles takes as nothing to compare. The close below is reached only after a
    // successful open.
    if (_vl_af3_3(file) != OBJF_OK)
        return value;
    if (_vl_af3_9(file, record, slot, value) != OBJF_OK)
        value.Empty();
    _vl_af3_5(file);
    return value;
}

// The progress display of the apply phase.
class SpecFileProgress
{
public:
    explicit SpecFileProgress(int lineCount)
        : m_step(lineCount > 0 ? 90 / lineCount : 90)
    {
        status_init("Update Project Properties");
        status_write("Processing the project properties.", 1, 0);
        status_write("Examining the properties selected.", 1, 0);
    }
    ~SpecFileProgress() { status_close(); }
    // The destructor closes the status display, so a copy would close it a second time.
    SpecFileProgress(const SpecFileProgress&) = delete;
    SpecFileProgress& operator=(const SpecFileProgress&) = delete;

    void Write(const char* format, const char* name) const
    {
        CString text;
        text.Format(format, name);
        status_write(text.c_str(), m_percent, 0);
    }
    void Write(const char* text, int percent)
    {
        m_percent = percent;
        status_write(text, m_percent, 0);
    }
    void Advance() { m_percent += m_step; }

private:
    int m_step;
    int m_percent = 5;
};

} // namespace

int ZovShell::BasisOps::HasUnitsOfMeasure(const ZovShell& shell)
{
    return shell.GetProjectInfoValue(projectfiles::kUnitsOfMeasureSlot).IsEmpty() ? 0 : 1;
}

int ZovShell::BasisOps::EditProjectSpecFiles(ZovShell& shell)
{
    // Cleared once, before the loop, so that a switch to no simulator is still remembered when the
    // user retries after a units mismatch.
    shell.m_simulator->switchedToNoSimulator = 0;
    for (;;) {
        if (shell.IsProjectOpen())
            _vl_af3_5(projectfiles::kProjectFile);
        BasisOps::RunProjectSpecFileEditor(shell);
        if (shell.IsProjectOpen())
            _vl_af3_5(projectfiles::kProjectFile);
        // Both texts come from the project's own copies, not from the reference files, so the
        // check sees what the apply phase has just put in place. It must therefore follow the
        // editor.
        const CString basisUnits = ReadSpecFileSlot(kSpecFileStandardBasisObjectFile, "Standard Basis Input File", projectfiles::kUnitsOfMeasureSlot);
        const CString fileUnits = ReadSpecFileSlot(kSpecFileUnitsObjectFile, "units of measure", "unit type");
        if (basisUnits.IsEmpty() || fileUnits.IsEmpty() || SpecFileUnitKind(basisUnits) == SpecFileUnitKind(fileUnits))
            return 0;
        // The user may leave the mismatch for later: it stays in the run log.
        if (AfxMessageBox(kSpecFileUnitsMismatch, MB_RETRYCANCEL | MB_ICONEXCLAMATION) != IDRETRY) {
            CString note;
            note.Format("Edit Project ended with the standard basis in '%s' and the units of measure file in '%s'.",
                        basisUnits.c_str(), fileUnits.c_str());
            shell.m_install->logFile.Write(note.c_str(), 0);
            return 0;
        }
    }
}

// Works in two phases. The first loops over the dialog and gathers choices in the lines; the
// second compares each line with its project slot and applies the differences. Closing the list is
// what starts the second phase, so there is no way out that drops the gathered choices.
int ZovShell::BasisOps::RunProjectSpecFileEditor(ZovShell& shell)
{
    ProjectSpecLines lines;
    int hasSimulator = 0;
    try {
        const CString type = shell.GetProjectInfoValue(projectfiles::kInputFileFormatSlot);
        hasSimulator = !type.IsEmpty() && !IsSpecFileNoSimulator(type) ? 1 : 0;
        lines = BuildProjectSpecLines(shell.GetProjectName().c_str(), shell.GetProjectInfoNames(), shell.GetProjectInfoValues(), hasSimulator);
    } catch (const std::bad_alloc&) {
        AfxMessageBox(kSpecFileNoMemory, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Read before the list opens, because choosing a unit system writes the slot immediately and
    // the earlier state could no longer be told. It decides, with unitsChanged, whether the
    // no-simulator units file is filled in at the end.
    const int hadUnitSystem = BasisOps::HasUnitsOfMeasure(shell);
    int unitsChanged = 0;

    for (;;) {
        // Built again on each round, since the last choice may have changed texts or added or
        // removed the simulation lines.
        std::vector<ProjectPropertyRow> rows = DialogRowsOf(lines);
        const int number = dlgbridge_edit_project(shell.GetProjectName().c_str(), rows.data(), static_cast<int>(rows.size()), 0);
        if (number == 0)
            break;
        ProjectSpecLine* line = FindSpecLine(lines, number);
        if (!line)
            continue;
        // The chooser edits this copy in place, and its return value is not used: a refused or
        // declined choice is recognised by the text having stayed the same.
        CString value = line->text.c_str();
        BasisOps::ChooseProjectSpecFile(shell, number, value);
        if (SpecFileSame(value, line->text.c_str()))
            continue;
        // Stored before the simulation section is inserted or removed, since that changes the list
        // and the line pointer may no longer be good afterwards. The code below works from value
        // instead.
        line->text = value.str();
        if (number == kSpecSimulatorType && !value.IsEmpty()) {
            // Written now rather than in the apply phase, because the next choices in the list
            // depend on the current simulator type, as the checks in ChooseProjectSpecFile do.
            shell.SetProjectInfoValue(projectfiles::kInputFileFormatSlot, value.c_str());
            shell.SetSimulatorType(value.c_str());
            if (!IsSpecFileNoSimulator(value)) {
                shell.m_simulator->switchedToNoSimulator = 0;
                if (HasSimulationSection(lines)) {
                    // The three file names belonged to the previous simulator. The lookups are
                    // used without a null test, so HasSimulationSection must mean that all three
                    // lines are present.
                    for (int simulation : {kSpecInputFile, kSpecUnitsFile, kSpecMapFile})
                        FindSpecLine(lines, simulation)->text.clear();
                    _vl_ld_26(projectfiles::kProcessBackupFile);
                } else {
                    InsertSimulationSection(lines);
                }
                hasSimulator = 1;
            } else {
                // The flag is set only when a simulation section was really there to remove.
                // ChooseProjectSpecFile otherwise treats a no-simulator project as one with loaded
                // data, and would refuse to let the user change the type back in the same session.
                if (HasSimulationSection(lines)) {
                    RemoveSimulationSection(lines);
                    shell.m_simulator->switchedToNoSimulator = 1;
                }
                hasSimulator = 0;
            }
        } else if (number == kSpecUnitSystem && !value.IsEmpty()) {
            unitsChanged = 1;
            CString defaults[std::size(kSpecFileDefaults)];
            BasisOps::SelectDefaultSpecFiles(shell, value.c_str(), defaults[0], defaults[1], defaults[2], defaults[3], defaults[4],
                                   defaults[5]);
            // The units file named here belongs to the old unit system, so its name goes. The list
            // may have no such line, hence the test.
            if (ProjectSpecLine* units = FindSpecLine(lines, kSpecUnitsFile))
                units->text.clear();
            // Only defaults that were found replace a line's text; where none was found the
            // earlier name stays. The proposals are plain text until the list closes, so the user
            // can still choose other files over them.
            for (std::size_t i = 0; i < std::size(kSpecFileDefaults); ++i)
                if (!defaults[i].IsEmpty())
                    if (ProjectSpecLine* proposed = FindSpecLine(lines, kSpecFileDefaults[i].number))
                        proposed->text = defaults[i].str();
        }
    }

    const CWaitCursor wait;
    SpecFileProgress progress(static_cast<int>(lines.size()));
    for (ProjectSpecLine& line : lines) {
        CString slot;
        ProjectSpecFieldNumberAll(line.number, slot);
        if (slot.IsEmpty())
            continue;
        progress.Write("Examining %s", slot.c_str());
        // A line whose slot this project's information record does not hold is passed over, and
        // the progress does not advance for it.
        const CStrList* names = shell.GetProjectInfoNames();
        if (!names || names->Find(slot.c_str()) < 0)
            continue;
        const CString previous = shell.GetProjectInfoValue(slot.c_str());
        if (!SpecFileSame(previous, line.text.c_str())) {
            progress.Write("Updating %s", slot.c_str());
            // The slot is set before the file is applied because applying may rewrite it: an input
            // file given as "{name}" is stored with its braces here and then replaced by "name" in
            // ApplyProjectSpecFile. In the opposite order the braces would come back.
            shell.SetProjectInfoValue(slot.c_str(), line.text.c_str());
            const int applied = BasisOps::ApplyProjectSpecFile(shell, line.number, line.text.c_str());
            // Three answers are told apart: 1 keeps the new name, 0 empties the line and the slot,
            // and the taken-back answer restores the old name. The last is non-zero, so without
            // its own test it would pass for success.
            if (applied == kSpecFileTakenBack) {
                // The project kept its previous file, so the slot names it again.
                line.text = previous.str();
                shell.SetProjectInfoValue(slot.c_str(), previous.c_str());
            } else if (!applied) {
                line.text.clear();
                shell.SetProjectInfoValue(slot.c_str(), "");
            }
            progress.Write("Finished updating %s", slot.c_str());
        }
        progress.Write("Completed processing %s", slot.c_str());
        progress.Advance();
    }

    const CString type = shell.GetProjectInfoValue(projectfiles::kInputFileFormatSlot);
    // A project without a simulator still needs a units file. If a unit system was set before or
    // chosen now and the slot is still empty, a fixed file fills it: "metric" gives NOSIMMET, any
    // other basis NOSIMIP. The name goes through the same apply step as a chosen one.
    if ((hadUnitSystem || unitsChanged) && IsSpecFileNoSimulator(type) &&
        shell.GetProjectInfoValue(projectfiles::kUnitsOfMeasureFileSlot).IsEmpty()) {
        progress.Write("Processing Units of measure for Non simulator case", 96);
        const char* units = shell.GetUnitsBasis().CompareNoCase("metric") == 0 ? kSpecFileNoSimulatorUnitsMetric
                                                                         : kSpecFileNoSimulatorUnitsIp;
        shell.SetProjectInfoValue(projectfiles::kUnitsOfMeasureFileSlot, units);
        BasisOps::ApplyProjectSpecFile(shell, kSpecUnitsFile, units);
        progress.Write("Completed Processing Units of measure for Non simulator case", 97);
    }
    progress.Write("Saving all the project properties", 98);
    shell.ReadProjectFileTable();
    progress.Write("Saving all the project properties", 99);
    // Saved last, after the final slot change, so that restored, emptied and filled-in names are
    // stored as well.
    ProjectOps::SaveObjectFile(shell, projectfiles::kProjectInfoFile, kSpecFileProjectInfoKind);
    progress.Write("Completed processing all the properties", 100);
    return 1;
}

int ZovShell::BasisOps::ChooseProjectSpecFile(ZovShell& shell, int number, CString& value)
{
    const CString& type = shell.GetSimulatorType();
    const bool processFile = SpecObjectFileExists(projectfiles::kProcessFile);
    // Whether the simulator type and unit system are frozen. An empty type never freezes them;
    // with a simulator it takes the process object file; without one they are frozen unless the
    // switch was made in this editing session.
    const bool simulatorData =
        !type.IsEmpty() && (IsSpecFileNoSimulator(type) ? !shell.m_simulator->switchedToNoSimulator : processFile);
    const auto choose = [&] {
        BasisOps::ChooseBasisFile(shell, number, value);
        return 1;
    };
    switch (number) {
    case kSpecUnitSystem:
    case kSpecSimulatorType: {
        const bool units = number == kSpecUnitSystem;
        if (shell.IsProjectOpen() && simulatorData) {
            AfxMessageBox(units ? kSpecFileUnitsAfterLoad : kSpecFileSelectionAfterLoad, MB_OK | MB_ICONEXCLAMATION);
            return 1;
        }
        // A first selection has nothing to reset, so the question is asked only when the line
        // already has a value.
        if (!value.IsEmpty() &&
            !(units ? dlgbridge_yes_or_no("Change Units of Measure selection?",
                                          "Changing the Units of Measure selection will cause your Design and "
                                          "Operating Specifications to be reset.Continue?")
                    : dlgbridge_yes_or_no("Change Simulator selection?",
                                          "Changing the simulator selection will cause your Simulation "
                                          "Specifications to be reset. Continue?")))
            return 0;
        return choose();
    }
    case kSpecDescription:
    case kSpecInputFile:
        return choose();
    case kSpecStandardBasis:
    case kSpecUnitsFile:
    case kSpecMapFile:
    case kSpecDesign:
    case kSpecInvestment:
    case kSpecRawMaterials:
    case kSpecProducts:
    case kSpecUtilities:
    case kSpecOperating:
        break;
    default:
        return 1;
    }
    // An empty line has no contents to modify, and before the data is loaded the file can simply
    // be replaced, so both go straight to the choice.
    if (value.IsEmpty() || !shell.m_simulator->simulatorDataLoaded)
        return choose();
    CString modify;
    modify.Format("Modify contents of current file (%s)", value.c_str());
    int first = 1;
    if (dlgbridge_choose_one("Edit Project Property", modify.c_str(), "Select a different file", first) != 1)
        return 0;
    // The dialog hands back through first which option was taken: non-zero for modifying the
    // contents. That path leaves value alone, so the editor sees no change and this choice gives
    // the apply phase nothing to copy.
    if (first) {
        BasisOps::EditProjectSpecFileContents(shell, number, value.c_str());
        return 1;
    }
    // Once the process object file exists, these three can only have their contents modified. The
    // other specifications, such as design or products, may still be replaced in a simulator
    // project.
    if (processFile && (number == kSpecStandardBasis || number == kSpecUnitsFile || number == kSpecMapFile)) {
        AfxMessageBox(kSpecFileSelectionAfterLoad, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Without a simulator there is no such split: one source area is enough to refuse a different
    // file for every specification that reaches this point.
    if (IsSpecFileNoSimulator(type) && shell.CountSourceAreas() > 0) {
        AfxMessageBox(kSpecFileSelectionAfterAreas, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    return choose();
}

int ZovShell::BasisOps::EditProjectSpecFileContents(ZovShell& shell, int number, const char*)
{
    if (number == kSpecUnitsFile) {
        SimulatorOps::SelectUnitsOfMeasureFile(shell);
        return 1;
    }
    if (number == kSpecMapFile) {
        SimulatorOps::SelectComponentMapFile(shell, 1);
        return 1;
    }
    for (const SpecFileContentsCode& entry : kSpecFileContentsCodes)
        if (entry.number == number)
            shell.EditSpecByCode(entry.code);
    return 1;
}

int ZovShell::BasisOps::ApplyProjectSpecFile(ZovShell& shell, int number, const char* value)
{
    const CString text = value ? value : "";
    if (number == kSpecInputFile) {
        // A value in braces names another project's simulator data to load.
        if (text.GetLength() >= 2 && text[0] == '{') {
            // Drops the first and last characters: "{abc}" has length 5, so Mid(1, 3) gives "abc".
            // The length test keeps a lone brace from giving a negative count. The name is stored
            // before the load is prompted.
            shell.m_simulator->inputFile = text.Mid(1, text.GetLength() - 2);
            shell.SetProjectInfoValue(projectfiles::kInputFileSlot, shell.m_simulator->inputFile.c_str());
            SimulatorOps::PromptLoadSimulatorData(shell, 1, 1);
        }
        return 1;
    }
    const SpecFileCopy* copy = nullptr;
    for (const SpecFileCopy& entry : kSpecFileCopies)
        if (entry.number == number)
            copy = &entry;
    // An emptied line names no file to copy.
    if (!copy || text.IsEmpty())
        return 1;
    // The path grows from the install folder by the parts the entry asks for. A units file in a
    // metric project lies under UnitsRefDir, then the simulator's folder, then "met", then the
    // chosen name. For the investment file the name follows the install folder directly.
    std::string folder = vlreg::InstallFolder(copy->installFolder);
    if (copy->simulatorFolder) {
        CString simulatorFolder;
        if (!BasisOps::GetSimulatorFolder(shell, simulatorFolder))
            return 0;
        folder = platform::PathJoin(folder, simulatorFolder.str());
    }
    if (copy->unitsFolder)
        folder = platform::PathJoin(folder, SpecFileUnitsCode(shell.GetUnitsBasis()));
    const std::string reference = platform::PathJoin(folder, text.str());

    CString lockPath;
    // The lock covers the reference file and its companions while they are copied. Failing to get
    // it returns before the project's copy is touched, and the unlock below is reached whether or
    // not the copying worked.
    if (!projfile_lock_file(reference.c_str(), lockPath))
        return 0;
    // The project's previous copy is kept aside first, so that a failed commit brings it back.
    const bool backedUp = copy->backup && SpecObjectFileExists(copy->target) &&
                          ffile_obj_file_copy(copy->target, copy->backup);
    bool copied = ffile_obj_file_copy(reference.c_str(), copy->target) != 0;
    if (copied && number == kSpecStandardBasis) {
        // A standard basis is more than its object file: the ".std" companion must copy too, while
        // the ".vls" one is needed only if it exists. FALSE lets CopyFile overwrite the project's
        // earlier cards. The second copy is tried even if the first failed, but cannot turn that
        // failure into success.
        copied = CopyFile((reference + ".std").c_str(), kSpecFileStandardBasisCards, FALSE) != 0;
        if (platform::FileExists(reference + ".vls"))
            copied = CopyFile((reference + ".vls").c_str(), kSpecFileStandardBasisAccounts, FALSE) && copied;
    }
    projfile_unlock_file(reference.c_str());
    if (!copied) {
        if (backedUp) {
            ffile_obj_file_copy(copy->backup, copy->target);
            _vl_ld_26(copy->backup);
        }
        return 0;
    }
    if (!copy->commitCode)
        return 1;
    const int committed = BasisOps::CommitSpecByCode(shell, copy->commitCode);
    // With no previous copy to return to, the new file stays and the answer is 1 whatever the
    // commit gave.
    if (!backedUp)
        return 1;
    if (!committed)
        ffile_obj_file_copy(copy->backup, copy->target);
    _vl_ld_26(copy->backup);
    return committed ? 1 : kSpecFileTakenBack;
}

int ZovShell::BasisOps::SelectDefaultSpecFiles(ZovShell& shell, const char* units, CString& design, CString& operating, CString& investment,
                                     CString& rawMaterials, CString& products, CString& utilities)
{
    // Must list the parameters in the order of kSpecFileDefaults. The assertion below checks only
    // that the counts agree, not the order.
    CString* outs[] = {&design, &operating, &investment, &rawMaterials, &products, &utilities};
    static_assert(std::size(outs) == std::size(kSpecFileDefaults));
    for (CString* out : outs)
        out->Empty();
    const CString system = units ? units : "";
    // The slot and the project's units basis are set together, before the list goes on, so that
    // later reference paths use the folder of the new system. A null or empty system is stored as
    // empty and handled as inch-pound.
    shell.SetProjectInfoValue(projectfiles::kUnitsOfMeasureSlot, system.c_str());
    shell.m_openProject->projectFiles.unitsBasis = system;
    const bool metric = system.CompareNoCase("metric") == 0;
    for (std::size_t i = 0; i < std::size(kSpecFileDefaults); ++i) {
        const SpecFileDefault& entry = kSpecFileDefaults[i];
        const char* name = metric ? entry.metric : entry.inchPound;
        std::string path = vlreg::InstallFolder(entry.installFolder);
        if (entry.unitsFolder)
            path = platform::PathJoin(path, SpecFileUnitsCode(system));
        // A default is proposed only if its object file is installed: for "metric" the design line
        // gets DES_MET when that file lies under "met" in DesignRefDir. Otherwise the output keeps
        // the empty text set above.
        if (SpecObjectFileExists(platform::PathJoin(path, name)))
            *outs[i] = name;
    }
    const std::string noSimulatorUnits =
        platform::PathJoin(vlreg::InstallFolder("UnitsRefDir"), kSpecFileNoSimulatorFolder, SpecFileUnitsCode(system),
                           metric ? kSpecFileNoSimulatorUnitsMetric : kSpecFileNoSimulatorUnitsIp);
    // Unlike the proposals, the units file is copied and loaded at once, and it comes from the
    // no-simulator folder whatever the simulator type. The load's result becomes the return value.
    ffile_obj_file_copy(noSimulatorUnits.c_str(), kSpecFileUnitsObjectFile);
    return ProjectOps::LoadObjectFile(shell, kSpecFileUnitsObjectFile, kSpecFileUnitsKind);
}
