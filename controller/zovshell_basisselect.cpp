// Choosing the specification file of a basis key: the chooser of the key, the file installed
// in the project under the key's code, the key's project-information slot (and the
// controller's own copy for the files later steps read), with the checks that keep the project
// consistent: the custom pipe specification limit, the indexing's code of accounts and the
// standard basis's comparison with the current one.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/projectops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/openprojectstate.h"

#include "controller/basiskeyactions.h"
#include "controller/basistables.h"
#include "imports/base_object/odb.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/hosted_tools/sp3dconfig.h"
#include "controller/zovshell_lifecycle.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/apptasks.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "imports/list/list2.h"
#include "imports/registry/installpath.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"

#include <iterator>
#include <string>
#include <strings.h>


namespace {

// A file whose base name contains this mark anywhere is treated as an editor's work copy and kept
// out of the chooser lists.
constexpr const char* kWorkCopyMark = "_$$_";
constexpr const char* kReferenceMask = "*.tjq";
// The simulator type as stored in the project information. It names no real simulator, so
// GetSimulatorFolder maps it to the fixed folder below instead of asking for a reference folder.
constexpr const char* kNoSimulatorType = "No Simulator";
constexpr const char* kNoSimulatorFolder = "no_sim";
constexpr const char* kSimulatorTypeLabel = "Input File Format";
constexpr int kUnitsChooserDialog = 2;
constexpr int kMapChooserDialog = 1;
// The first count that is refused: 999 entries pass, 1000 do not. The wording of the question
// shown to the user repeats the 999 and has to change together with this value.
constexpr int kPipeSpecLimit = 1000;
// The library folder of custom pipe specifications is looked up under this code, while the copy
// installed in the project goes by the next one. The two are not interchangeable.
constexpr int kCustomPipeLibraryCode = 2213;
// Repeats the code in the key's table row. SelectCustomPipeSpecs installs with this constant and
// not with the row's value, so both must stay equal.
constexpr int kCustomPipeSpecCode = 22011;
// Must match the code in the code of accounts row: SelectIndexing uses it to find the file which
// that row's selection installed.
constexpr int kCodeOfAccountsCode = 2220;
// Looked for in the system cache folder when the project has no readable code of accounts of its
// own.
constexpr const char* kFallbackCodeOfAccounts = "VELMAR.COA";
constexpr const char* kStandardBasisLinks = "STD";
constexpr const char* kProjectInfoFile = "projinfo";
constexpr const char* kProjectInfoRecord = "Project Information";
constexpr const char* kDefaultSizingSelection = "default_size_selection";

// What a key needs beyond installing its file and setting its label.
enum class FollowUp
{
    // The common path of SelectBasisFile is enough: choose, install, set the label.
    None,
    // Has its own Select method, because the entry count must be brought under the limit after
    // installing.
    CustomPipeSpecs,
    // Takes the common path; its one extra is the controller's copy of the file name, kept by
    // InstallBasisFile.
    CodeOfAccounts,
    // Has its own Select method, because compatibility is checked before anything is installed.
    Indexing,
    // Has its own Select method, because the user must confirm first and the area links are
    // reworked afterwards.
    StandardBasis,
    ComponentMap,
    // The extra work lies around the chooser, not after it: units are unloaded before and loaded
    // again behind it.
    DesignCriteria,
    Currency,
    Tables,            // hot and cold insulation schedules, steel material
    SizingSelection,
    LoaderMapping,     // the 3D-model import mapping: the loader's type map follows it
};

// One row ties a key to its chooser, to the code its file is installed under and to its extra
// steps. A new key that needs nothing special takes just a row with FollowUp::None.
struct BasisFileChoice
{
    // Compared as a whole string without regard to case.
    const char* key;
    // Passed to ChooseBasisFile to tell it which chooser to show; unrelated to the dialog kinds
    // used for the simulator reference files.
    int chooserKind;
    int code;
    FollowUp followUp;
};

// Row order carries no meaning. Several keys begin with the standard basis key, but the lookup
// compares whole keys, so the short one does not catch the longer ones.
constexpr BasisFileChoice kBasisFileChoices[] = {
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_CUSTOM", 25, 22011, FollowUp::CustomPipeSpecs},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS", 32, 2220, FollowUp::CodeOfAccounts},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING", 35, 24026, FollowUp::Indexing},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS", 3, 2205, FollowUp::StandardBasis},
    {"vl_SIMULATOR_UNITS_OF_MEASURE_SPECS", 6, 2505, FollowUp::None},
    {"vl_SIMULATOR_MAP_SPECS", 7, 2605, FollowUp::ComponentMap},
    {"vl_GENERAL_DESIGN_CRITERIA", 8, 2105, FollowUp::DesignCriteria},
    {"vl_UTILITY_RESOURCES", 12, 2005, FollowUp::None},
    {"vl_INVESTMENT_ANALYSIS_PARAMETERS", 9, 2405, FollowUp::None},
    {"vl_OPERATING_COSTS_PARAMETERS", 13, 2305, FollowUp::None},
    {"vl_RAW_MATERIAL_SPECS", 10, 1805, FollowUp::None},
    {"vl_PRODUCT_SPECS", 11, 1905, FollowUp::None},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INDIRECTS", 42, 22004, FollowUp::None},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_CIVIL", 43, 22005, FollowUp::None},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_BLDG", 44, 22006, FollowUp::None},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INPARTS", 45, 22007, FollowUp::None},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INASMBLY", 46, 22008, FollowUp::None},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INCONTROL", 47, 22024, FollowUp::None},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INSUL", 48, 22009, FollowUp::None},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_HOTINSUL", 55, 22021, FollowUp::Tables},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_COLDINSUL", 56, 22023, FollowUp::Tables},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_CURRENCY", 50, 22010, FollowUp::Currency},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_FITTINGS", 51, 22014, FollowUp::None},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_STEEL", 53, 22018, FollowUp::Tables},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_SP3DIMPORT", 52, 22026, FollowUp::LoaderMapping},
    {"vl_SCHEDULE_DETAIL_SETTINGS", 49, 10000, FollowUp::None},
    {"vl_SIZESELECT_DEFAULT", 54, 2902, FollowUp::SizingSelection},
};

// Keys whose entries have no file to choose: "Select..." does nothing for them.
constexpr const char* kKeysWithoutFile[] = {
    "vl_PROJECT_PROPERTIES", "vl_PROJECT_DESCRIPTION", "vl_PROJECT_NAME", "vl_PROJECT_UOM",
    "vl_PROJECT_REPORTING_UOM", "vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL",
    "vl_CAPITAL_COSTS_STANDARD_BASIS_WAGE_GENERAL", "vl_CAPITAL_COSTS_STANDARD_BASIS_WAGE_CRAFT",
    "vl_CAPITAL_COSTS_STANDARD_BASIS_INDEX", "vl_SIMULATOR_TYPE_NAME", "vl_SIMULATOR_FILE_NAME",
};

// Linear search that returns a pointer into the constant table, valid for the whole run, or null
// for an unknown key. SelectBasisFile tests for null once; the methods it hands the key to look it
// up again and dereference the result directly, so they must be given a key from the table.
const BasisFileChoice* FindBasisFileChoice(const char* key)
{
    for (const BasisFileChoice& choice : kBasisFileChoices)
        if (strcasecmp(choice.key, key) == 0)
            return &choice;
    return nullptr;
}

// Separates keys that are known but have nothing to choose, which end silently, from unknown keys,
// which bring up a message.
bool IsKeyWithoutFile(const char* key)
{
    for (const char* plain : kKeysWithoutFile)
        if (strcasecmp(plain, key) == 0)
            return true;
    return false;
}

// The base names of a folder's reference files, the editors' work copies left out.
CString ReferenceBaseNames(const std::string& folder)
{
    CString names;
    for (const std::string& file : platform::ListFolder(folder, kReferenceMask)) {
        const std::string base = platform::BaseNameOf(file);
        if (base.find(kWorkCopyMark) == std::string::npos)
            names += CString(base) + "\n";
    }
    return names;
}

// The custom pipe specification's entries compared with the limit: 1 below, -1 at or above, 0
// for a file that cannot be read.
int PipeSpecLimitOf(const std::string& path)
{
    const CvlFlatFile specs(path);
    // Tested before counting, so that an unreadable file gives 0 and is not mistaken for an empty
    // specification, which would give 1.
    if (!specs.IsValid())
        return 0;
    // With 999 entries the result is 1, with 1000 it is -1.
    return specs.GetEntries() < kPipeSpecLimit ? 1 : -1;
}

constexpr const char* kPipeSpecLimitQuestion =
    "File selected has more than 999 Pipe specifications.  This is not allowed inside a project.\n"
    "Do you want to remove the specifications now?";
constexpr const char* kIncompatibleIndexing =
    "You have chosen to change the 'index specifications' of the current project "
    "to a different set of 'index specifications' that are based on an incompatible "
    "set of 'Code of Account' specifications.  This selection is not allowed.";
constexpr const char* kStandardBasisQuestion =
    "You have chosen to change the 'basis for capital costs' of the current project.  "
    "Changing this setting may affect your project definition and evaluation if any of the "
    "following specs are different from those used in the new basis: Country Base, "
    "Currency Definition, and Units of Measure Customizations.  ";
constexpr const char* kAreaLinksConflict =
    " are in conflict.  All area links will be removed from project and need to be respecified.  "
    "This will break all PD, PB, PC and CS area links!  ";
constexpr const char* kContinueQuestion = "Do you wish to continue with the new selection?";

// The comparison's flags 1 to 4 and the specification each marks as conflicting.
constexpr const char* kBasisConflicts[] = {"Contractor Scope", "Process Control System",
                                           "Power Distribution System", "Panel Board"};
// Flag 0 does not belong to the named conflicts, so name i goes with flag i + 1: "Panel Board", at
// index 3, is read from flag 4.
constexpr int kFirstConflictFlag = 1;

} // namespace

// Builds the confirmation text from the comparison's flags and reports through conflicts whether a
// named one was set. The caller uses that result to decide between deleting the area links and
// rebuilding them. With flags 1 and 3 set, the text names "Contractor Scope, Power Distribution
// System" and adds the warning about the links; with none of flags 1 to 4 set, conflicts is false
// and the warning is left out.
CString StandardBasisQuestion(const int flags[7], bool& conflicts)
{
    CString named;
    for (int i = 0; i < static_cast<int>(std::size(kBasisConflicts)); ++i) {
        // Flags 5 and 6 are not looked at here, so they neither appear in the text nor count as a
        // conflict.
        if (!flags[kFirstConflictFlag + i])
            continue;
        if (!named.IsEmpty())
            named += ", ";
        named += kBasisConflicts[i];
    }
    conflicts = !named.IsEmpty();
    CString question = kStandardBasisQuestion;
    if (conflicts)
        question += named + kAreaLinksConflict;
    return question + kContinueQuestion;
}

// Finds the subfolder of the reference directories that belongs to the project's simulator.
// Returns 1 with the folder filled, or 0 with it empty when no type is set or the type has no
// folder; callers take 0 as "no simulator selected yet".
int ZovShell::BasisOps::GetSimulatorFolder(const ZovShell& shell, CString& folder)
{
    // Cleared first so that a caller's earlier value cannot survive a return of 0.
    folder.Empty();
    const CString type = shell.GetProjectInfoValue(kSimulatorTypeLabel);
    if (type.IsEmpty())
        return 0;
    folder = type == kNoSimulatorType ? CString(kNoSimulatorFolder) : SimulatorOps::SimulatorReferenceFolder(shell, type);
    return folder.IsEmpty() ? 0 : 1;
}

// Shared by the units and component map choosers, which differ in folder and dialog kind. Returns
// the dialog's answer unchanged; name is replaced just for the answer 1 and otherwise keeps what
// the caller passed in.
int ZovShell::BasisOps::ChooseSimulatorReferenceFile(const std::string& folder, int dialogKind, const char* prompt,
                                           CString& name)
{
    // The dialog works on a copy that starts with the current selection, so a cancelled dialog
    // leaves the caller's name alone.
    CString chosen(platform::BaseNameOf(name));
    const int answer = dlgbridge_misc_edit(ReferenceBaseNames(folder).c_str(), chosen, prompt ? prompt : "", dialogKind, 0);
    if (answer == 1)
        name = platform::BaseNameOf(chosen).c_str();
    return answer;
}

// Offers the units files that fit both the simulator and the project's unit system. Returns 0
// without a dialog if no simulator is selected, otherwise the dialog's answer. The status line is
// cleared on both ways out.
int ZovShell::BasisOps::ChooseUnitsOfMeasureFile(ZovShell& shell, const char* prompt, CString& name)
{
    TreeOps::StatusWrite(0, "Initializing Units of Measure File selection.");
    CString simulatorFolder;
    if (!BasisOps::GetSimulatorFolder(shell, simulatorFolder)) {
        TreeOps::StatusWrite(0, "");
        AfxMessageBox("You must first select a Simulator.", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Anything other than "metric", compared without regard to case, counts as inch-pound.
    const char* unitsCode = shell.GetUnitsBasis().CompareNoCase("metric") == 0 ? "met" : "ip";
    TreeOps::StatusWrite(0, "Examining availible Units of Measure Files.");
    // The path has three levels. A metric project with the type "No Simulator" looks in no_sim/met
    // below the units reference folder.
    const std::string folder = platform::PathJoin(vlreg::InstallFolder("UnitsRefDir"), simulatorFolder.str(), unitsCode);
    TreeOps::StatusWrite(0, "Select a units of Measure File from the list.");
    const int answer = BasisOps::ChooseSimulatorReferenceFile(folder, kUnitsChooserDialog, prompt, name);
    TreeOps::StatusWrite(0, "");
    return answer;
}

// Like the units chooser, but component maps do not depend on the unit system, so the simulator's
// folder is searched directly.
int ZovShell::BasisOps::ChooseComponentMapFile(ZovShell& shell, const char* prompt, CString& name)
{
    CString simulatorFolder;
    if (!BasisOps::GetSimulatorFolder(shell, simulatorFolder)) {
        AfxMessageBox("You must first select a Simulator.", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    const std::string folder = platform::PathJoin(vlreg::InstallFolder("MapRefDir"), simulatorFolder.str());
    return BasisOps::ChooseSimulatorReferenceFile(folder, kMapChooserDialog, prompt, name);
}

// Checks one of two files. Without a name it measures the copy installed in the project, which is
// what the trimming loop in SelectCustomPipeSpecs needs; with a name it measures that file in the
// library of the project's unit system. The result is 1 below the limit, -1 at or above it, and 0
// if the library folder or the file cannot be read.
int ZovShell::BasisOps::CheckCustomPipeSpecLimit(ZovShell& shell, const char* file)
{
    const CWaitCursor wait;
    if (!file || !*file)
        return PipeSpecLimitOf(projmodel::ConfigFilePath(kCustomPipeSpecCode, nullptr, shell.GetProjectName().c_str(),
                                                         shell.GetScenarioName().c_str()));
    // Library folders are looked up by unit system, so the project's units are needed before the
    // path can be built.
    const int metric = CvlZOVLib::GetProjectUnits(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    CString library;
    if (!CvlZOVLib::GetConfigLibDir(kCustomPipeLibraryCode, metric, nullptr, library))
        return 0;
    return PipeSpecLimitOf(platform::PathJoin(library.str(), file));
}

// The basis view's file operations on the selected key: choosing its specification file
// (zovshell_basisselect.cpp: installed and labelled after the key's checks; 0 for a key
// without a file, an unknown key or one whose selection is still to come), taking it out of
// the project, exporting it to a library and calibrating the indexing.
int ZovShell::SelectBasisFile(const char*, const char*, const char* key)
{
    // The null test must come first, since the key comparison reads the string.
    if (!key || IsKeyWithoutFile(key))
        return 0;
    const BasisFileChoice* choice = FindBasisFileChoice(key);
    if (!choice) {
        AfxMessageBox("Unrecognized command.", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // These kinds check or convert around the installation and so run their own chooser. The
    // return value of 1 says that the key was handled, not that a file was installed: it is also
    // given when the user cancels.
    switch (choice->followUp) {
    case FollowUp::CustomPipeSpecs:
        BasisOps::SelectCustomPipeSpecs(*this, key);
        return 1;
    case FollowUp::Indexing:
        BasisOps::SelectIndexing(*this, key);
        return 1;
    case FollowUp::StandardBasis:
        BasisOps::SelectStandardBasis(*this, key);
        return 1;
    case FollowUp::Tables:
        BasisOps::SelectTablesOfKey(*this, key);
        return 1;
    default:
        break;
    }
    // The design criteria's chooser reads the unit system afresh: the project's units are
    // unloaded while it runs.
    if (choice->followUp == FollowUp::DesignCriteria)
        UnloadUnits();
    CString name;
    BasisOps::ChooseBasisFile(*this, choice->chooserKind, name);
    // Stands before the test of the name so that the units come back after a cancelled chooser
    // too.
    if (choice->followUp == FollowUp::DesignCriteria)
        LoadUnits();
    // An empty name is how a chooser without a selection shows itself; the project then keeps its
    // present file and label.
    if (!name.IsEmpty()) {
        BasisOps::InstallBasisFile(*this, key, name.c_str(), choice->code);
        if (choice->followUp == FollowUp::Currency)
            ProjectOps::AppendCurrencyToCurrencyFile(*this);
        else if (choice->followUp == FollowUp::SizingSelection)
            BasisOps::CopyDefaultSizingSelection(*this, name.c_str());
        else if (choice->followUp == FollowUp::LoaderMapping)
            BasisOps::WriteLoaderTypeMap(*this);
    }
    // Outside the test of the name, so this step also runs when no new map was chosen.
    if (choice->followUp == FollowUp::ComponentMap)
        BasisOps::SelectComponentMapAsIfProcessData(*this);
    return 1;
}

// Installs the file first and records it afterwards, so a failed installation leaves the label and
// the controller's copies on the previous file. The key must be in the table, because its row is
// read without a null test.
void ZovShell::BasisOps::InstallBasisFile(ZovShell& shell, const char* key, const char* name, int code)
{
    if (!vlSetProjectConfig(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), name, code)) {
        CString text;
        text.Format("The specifications file %s could not be installed in the project.", name);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return;
    }
    shell.SetProjectInfoValue(BasisFileLabelOf(key), name);
    // Four kinds have a copy of the name in the open project's state; for the others the project
    // information label is the record kept here.
    const FollowUp followUp = FindBasisFileChoice(key)->followUp;
    if (followUp == FollowUp::CustomPipeSpecs)
        shell.m_openProject->projectFiles.customPipeSpecsFile = name;
    else if (followUp == FollowUp::CodeOfAccounts)
        shell.m_openProject->projectFiles.codeOfAccountsFile = name;
    else if (followUp == FollowUp::Indexing)
        shell.m_openProject->projectFiles.indexingFile = name;
    else if (followUp == FollowUp::StandardBasis)
        shell.m_openProject->projectFiles.standardBasisFile = name;
}

// Installs the chosen file first and enforces the limit afterwards, because the trimming is done
// on the project's copy. The user goes round the loop until the copy fits or declines, in which
// case the selection is taken out again.
void ZovShell::BasisOps::SelectCustomPipeSpecs(ZovShell& shell, const char* key)
{
    CString name;
    BasisOps::ChooseBasisFile(shell, FindBasisFileChoice(key)->chooserKind, name);
    if (name.IsEmpty())
        return;
    // Starts at 0 so that the loop below is entered only if the installation itself reports -1.
    int count = 0;
    {
        // The inner block ends the wait cursor before the limit question and the editor appear.
        const CWaitCursor wait;
        if (!vlSetProjectConfig(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), name.c_str(),
                                kCustomPipeSpecCode, &count)) {
            AfxMessageBox("The custom pipe specifications could not be installed in the project.",
                          MB_OK | MB_ICONEXCLAMATION);
            return;
        }
    }
    shell.SetProjectInfoValue(BasisFileLabelOf(key), name.c_str());
    shell.m_openProject->projectFiles.customPipeSpecsFile = name;
    // The editor runs modal, so each count follows what the user trimmed in it.
    while (count == -1) {
        // Any answer but Yes gives up the selection, so an oversized file is not knowingly kept.
        if (::MessageBox(shell.m_mainWindow, kPipeSpecLimitQuestion, "Selected file error", MB_YESNO | MB_ICONQUESTION) != IDYES) {
            BasisOps::DropCustomPipeSpecs(shell, key);
            return;
        }
        shell.EditBasisItem(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), key);
        // The null file name makes the check measure the project's copy, the one just edited, and
        // not the library original.
        count = BasisOps::CheckCustomPipeSpecLimit(shell, nullptr);
    }
}

// Undoes a selection that was already installed and labelled, for a user who will not trim it.
// Both the key's entry and the configuration under its code are addressed.
void ZovShell::BasisOps::DropCustomPipeSpecs(ZovShell& shell, const char* key)
{
    shell.RemoveBasisFile(key);
    vlSetProjectConfig(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), "", kCustomPipeSpecCode);
}

// Checks the library's file before installing it, so a refused indexing leaves the project as it
// was. The comparison is between the code of accounts the indexing refers to and the one the
// project uses.
void ZovShell::BasisOps::SelectIndexing(ZovShell& shell, const char* key)
{
    CString name;
    BasisOps::ChooseBasisFile(shell, FindBasisFileChoice(key)->chooserKind, name);
    if (name.IsEmpty())
        return;
    bool compatible = true;
    {
        const CWaitCursor wait;
        const CvlFlatFile indexing(platform::PathJoin(vlreg::InstallFolder("IndexDir"), name.str()));
        // An indexing file that names no code of accounts, or cannot be read, suits any; so does
        // any indexing file when neither the project nor the system has a code of accounts to
        // compare it with.
        if (indexing.IsValid() && indexing.HasCOAFile()) {
            std::string accountsPath = projmodel::ConfigFilePath(kCodeOfAccountsCode, nullptr, shell.GetProjectName().c_str(),
                                                                 shell.GetScenarioName().c_str());
            // The project's own file is opened just to see whether it is readable; if not, the
            // system's code of accounts takes its place in the comparison.
            if (!CvlFlatFile(accountsPath).IsValid())
                accountsPath = platform::PathJoin(vlreg::InstallFolder("SystemCacheDir"), kFallbackCodeOfAccounts);
            const CvlFlatFile accounts(accountsPath);
            // The match is made on the table name stored in the accounts file, not on the file's
            // name or path.
            compatible = !accounts.IsValid() || indexing.RefersToAccounts(accounts.TableName());
        }
    }
    if (!compatible) {
        ::MessageBox(shell.m_mainWindow, kIncompatibleIndexing, "Question", MB_OK | MB_ICONERROR);
        return;
    }
    BasisOps::InstallBasisFile(shell, key, name.c_str(), FindBasisFileChoice(key)->code);
}

// The order matters: compare the new basis with the current one while that is still installed,
// ask, drop conflicting links, install, reload the project information, then clean and possibly
// rebuild the area links. A refusal comes before the first change, so it leaves links and basis
// alone.
void ZovShell::BasisOps::SelectStandardBasis(ZovShell& shell, const char* key)
{
    CString name;
    BasisOps::ChooseBasisFile(shell, FindBasisFileChoice(key)->chooserKind, name);
    if (name.IsEmpty())
        return;
    // Zeroed so that a flag the comparison does not set reads as no conflict.
    int flags[7] = {};
    bool conflicts = false;
    // When the comparison returns 0 no question is asked: the basis is installed directly, and
    // conflicts stays false, so the links are rebuilt at the end.
    if (CvlAppTasks::CompareBasisSpecs(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(),
                                       name.c_str(), flags)) {
        const CString question = StandardBasisQuestion(flags, conflicts);
        if (::MessageBox(shell.m_mainWindow, question.c_str(), "Question", MB_YESNO | MB_ICONQUESTION) != IDYES)
            return;
        if (conflicts)
            CvlZOVLib::DeleteAllProjectLinks(shell.m_userInstance, kStandardBasisLinks, shell.GetProjectName().c_str(),
                                             shell.GetScenarioName().c_str());
    }
    BasisOps::InstallBasisFile(shell, key, name.c_str(), FindBasisFileChoice(key)->code);
    // Has to come after the installation, so that the controller's slots are refreshed from the
    // stored record before the areas are worked on.
    BasisOps::ReloadProjectInfoRecord(shell);
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return;
    CStrList areas;
    project.GetAreas(areas);
    // Done for the areas in both cases, since stale link information is unwanted whether the links
    // are then rebuilt or left for the user to specify.
    for (int i = 0; i < areas.GetCount(); ++i)
        CvlZOVLib::CleanAreaLinkInfo(CvlProjectObject(areas.GetAt(i), 0, &project));
    // Deleted links are respecified by the user; otherwise they are rebuilt from the areas'
    // own information against the new basis.
    if (!conflicts)
        CvlZOVLib::CreateProjectLinksFromRaw(project);
}

// Copies the stored record into the controller's project information slots, pairing names and
// values by position. Slots that the record does not name keep their values.
void ZovShell::BasisOps::ReloadProjectInfoRecord(ZovShell& shell)
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    // The loader hands over two lists that this method owns. Either pointer may still be null, and
    // the loop stops at the shorter list, so a name without a value is skipped.
    if (lo_load_list2_all(kProjectInfoFile, kProjectInfoRecord, &names, &values) && names && values)
        for (int i = 0; i < names->GetCount() && i < values->GetCount(); ++i)
            shell.SetProjectInfoValue(names->GetAt(i).c_str(), values->GetAt(i).c_str());
    // Released on the failure path too; deleting a null pointer has no effect.
    delete names;
    delete values;
}

// Serves the three table keys, for which the chooser can return several tables in one string.
// Steel goes one way, hot and cold insulation the other, told apart by the code.
void ZovShell::BasisOps::SelectTablesOfKey(ZovShell& shell, const char* key)
{
    const int code = FindBasisFileChoice(key)->code;
    CString tables;
    BasisOps::ChooseBasisFile(shell, FindBasisFileChoice(key)->chooserKind, tables);
    if (code == kSteelTableCode)
        BasisOps::SelectSteelTables(shell, tables.c_str(), code);
    else
        shell.SelectInsulationTables(tables.c_str(), code);
    // The label lists the tables the project now keeps: one that could not be taken in is
    // left out with the rest of its traces.
    shell.SetProjectInfoValue(BasisFileLabelOf(key),
                        JoinBasisTableLines(BasisTableKeys(BasisOps::GetBasisTableMaps(shell, code).files), true).c_str());
}

// Gives the project its own copy of the chosen sizing selection under a fixed name, so later steps
// can find it without knowing which one was picked. If the source cannot be opened, an existing
// copy stays untouched.
void ZovShell::BasisOps::CopyDefaultSizingSelection(ZovShell& shell, const char* name)
{
    const CvlODB selection(platform::PathJoin(vlreg::InstallFolder("SizingSelectionDir"), name).c_str());
    if (!selection.IsValid())
        return;
    const std::string target = platform::PathJoin(shell.ProjectFolder(0).str(), kDefaultSizingSelection);
    // The commit depends on a successful copy, so a failed one is not committed.
    if (selection.CopyDB(target.c_str()))
        ftFileCommit(target.c_str());
}

// Derives the loader's type map from the mapping workbook in the project folder, and so must run
// after the workbook has been installed there. Without a project folder it ends silently; a
// workbook that cannot be converted is reported with the reason the converter gives.
void ZovShell::BasisOps::WriteLoaderTypeMap(ZovShell& shell)
{
    CString folder;
    if (!vlGetProjectDir(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), folder))
        return;
    const std::string workbook = platform::PathJoin(folder.str(), sp3d::kMappingWorkbook);
    std::string reason;
    if (CreateSP3DConfigXml(workbook.c_str(), platform::PathJoin(folder.str(), sp3d::kTypeMapFile).c_str(), &reason))
        return;
    // The loader keeps the type map it had: a damaged workbook must not leave it half written.
    CString text;
    text.Format("The 3D-model import mapping workbook cannot be read: %s\n%s was not written.", reason.c_str(),
                sp3d::kTypeMapFile);
    ::MessageBox(shell.m_mainWindow, text.c_str(), "Error", MB_OK | MB_ICONERROR);
}
