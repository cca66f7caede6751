// The simulator data load: the report read into the process file after the project's files were
// backed up, the backups put back when the read fails, the steps after a good read, and the
// tree brought up to date with the areas the new data left empty deleted.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/projectops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/installsettings.h"
#include "controller/simulatordata.h"
#include "controller/projectfileaside.h"
#include "controller/loadedfilehold.h"
#include "controller/loadrollback.h"

#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/model_mapping/mapping.h"

#include "controller/notavailable.h"
#include "controller/projectitemnames.h"
#include "controller/simulatorreadpath.h"

#include "imports/display_name/displaymapper.h"
#include "imports/error_message/errmsg.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/stream.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_security/pwdsec.h"
#include "imports/simulator_load/simload.h"
#include "imports/simulator_load/simulationcase.h"
#include "imports/status_bar/statusbar.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

using simreadpath::ReadPath;

namespace simulatorload {

// Replaces the project's process data with that of a simulator report. PromptLoadSimulatorData
// resets the old data, LoadSimulatorDataFile backs up, clears, reads and finishes, and
// RefreshAfterSimulatorLoad then fits the tree to the process file on disk before the project is
// renumbered and reloaded. There are two ways back: the backup files after a failed read, and the
// wider LoadRollback after a later step fails. The steps share object files under fixed names in
// the current folder, the processDataPresent flag and the fault text, so their order matters.
constexpr const char* kExcludedFormat = "Lotus 1-2-3 (WK1)";
// These three names serve the trial read in CheckSimulatorReport: the installed template, its
// working copy and the result, kept apart from the real process file.
constexpr const char* kCheckTemplate = "TQN_CHK1";
constexpr const char* kCheckInput = "CHKIN001";
constexpr const char* kCheckReport = "CHKREP01";
constexpr const char* kPreviewFile = "LOADPRVW";
constexpr const char* kRepairedReport = "SOUT0001.TMP";
constexpr const char* kImportedProcessFile = "impproc";
constexpr const char* kProcessTempFile = "PROCTEMP";
constexpr const char* kProcessWorkFiles[] = {"PROCCN", "PROCAZ"};
// The object files a load may change, kept aside while it runs.
const std::vector<std::string> kFilesALoadChanges = {
    "proj",    "proc",    "projbk", "procbk", "projold", "zovproc", "zovproj", "RAW",  "PROD",
    "UTILITY", "map",     "projmap", "BLKDIG", "PFDDIG", "PIDDIG", "SIZE",    "SELECT", "REP_GEN"};
// Goes to wasc_load_data with no preview file; the preview option goes together with a file name.
constexpr const char* kAllBlocksOption = "_s_all_";
constexpr const char* kPreviewOption = "-p";
constexpr const char* kProcessFileExtension = ".d01";

constexpr const char* kLoadFailedCaption = "Load Failed";
constexpr const char* kLoadFailedText =
    "There was an error reading the simulator file, no data has been loaded. Please run and save the simulator "
    "file again in a more recent version.";
constexpr const char* kReloadQuestion =
    "Would you like the system to do all of the following?\n\na. Delete mappings that are no longer present in the "
    "simulator data\nb. Re-size all mapped equipment\n\nIf you choose NO, the system would continue without "
    "deleting any mappings and without re-sizing equipment.(Please note that selecting NO means that the old "
    "mappings will not be deleted and original equipment sizes corresponding to previous simulation run will be "
    "retained)";
constexpr const char* kUnitsWarningCaption = "WARNING!! Undefined Simulator units";
constexpr const char* kUnitsWarningText =
    "Some Simulator Units of measure are undefined.\n\n  Note that if the undefined units are for flowrate, duty "
    "\ntemperature, pressure, or density values then results may be invalid.\n\nDo you wish to define Simulator "
    "Units now?\n";

// Whether the object file is on disk in the current folder (either of its disk forms).
bool ObjectFileOnDisk(const char* name)
{
    // Either form is enough: "impproc" counts as present if "impproc.d01" exists, even without the
    // other extension.
    return ffile_exists((std::string(name) + projectfiles::kObjectFileExtension).c_str()) ||
           ffile_exists((std::string(name) + kProcessFileExtension).c_str());
}

// While this holds, the load question is not asked and the clean-up of a reload is taken as
// answered Yes.
bool IsAutomated() { return ErrMsgDll_GetUserMode() == 1; }

// A plain file copied whole; false when the source cannot be read or the copy written.
bool CopyPlainFile(const std::string& source, const std::string& target)
{
    // FALSE lets the copy overwrite an existing target.
    return !source.empty() && CopyFile(source.c_str(), target.c_str(), FALSE);
}

} // namespace simulatorload

using namespace simulatorload;

// "Load Data": "Simulator file not found." without an input file, else the load.
int ZovShell::LoadSimulatorData(int ask)
{
    if (m_simulator->inputFile.IsEmpty() || !platform::FileExists(m_simulator->inputFile.str())) {
        MessageBox(m_mainWindow, "Simulator file not found.", "Message", MB_OK);
        return 0;
    }
    SimulatorOps::PromptLoadSimulatorData(*this, 0, ask);
    // 1 says that the load was begun, not that it succeeded, since the prompt returns nothing.
    return 1;
}

void ZovShell::SimulatorOps::PromptLoadSimulatorData(ZovShell& shell, int fromOtherProject, int extra)
{
    shell.AutoBackup(1);
    // A load fed from another project asks nothing, just like an automated one.
    const bool interactive = !IsAutomated() && !fromOtherProject;
    if (!shell.IsInputFileRead()) {
        AfxMessageBox("Project files have not been properly specified");
        return;
    }
    CStrList areaNames;
    if (shell.ProjectInfo()->processDataPresent) {
        if (interactive) {
            ProjectOps::SetQuestion(shell, "Load Simulator Data?", "Do you want to load the simulator data?");
            if (!ProjectOps::AskYesNo(shell))
                return;
        }
        // Collected before the reset, because DeleteVacatedAreas later needs to know which areas
        // existed under the old data. For a first load the list stays empty, so no area is
        // deleted.
        TreeOps::GetAreaNames(shell, areaNames);
        SimulatorOps::ResetSimulatorData(shell);
    }
    // Reached by a first load and, in the same call, by a project just reset, as
    // ResetSimulatorData clears this flag. Answering No returned earlier and skips the renumbering
    // too.
    if (!shell.ProjectInfo()->processDataPresent) {
        if (interactive)
            SimulatorOps::LoadSimulatorDataInteractive(shell, nullptr, nullptr);
        else
            SimulatorOps::LoadSimulatorDataFile(shell, nullptr, nullptr, fromOtherProject, extra);
        // Called whatever the load answered. It goes by the process file then on disk, which after
        // a failed load is the one put back.
        SimulatorOps::RefreshAfterSimulatorLoad(shell, areaNames);
    }
    CWaitCursor wait;
    // Areas and components both get new numbers before the reload, so the project comes back with
    // them.
    vlRenumberProject(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), 1, 1);
    shell.ReloadProject();
}

int ZovShell::SimulatorOps::LoadSimulatorDataInteractive(ZovShell& shell, CStrList* first, CStrList* second)
{
    if (SimulatorOps::LoadSimulatorDataFile(shell, first, second, 0, 1))
        return 1;
    // The reason follows the general text: the step that failed after the read, else the
    // reader's (file, line, what is wrong).
    CString text = kLoadFailedText;
    // LoadSimulatorDataFile empties this text at its start, so whatever is here belongs to the
    // load that just failed.
    if (!shell.m_simulator->simulatorLoadFault.IsEmpty())
        text += CString("\n\n") + shell.m_simulator->simulatorLoadFault;
    else if (!simload_last_fault().empty())
        text += CString("\n\n") + simload_last_fault().c_str();
    MessageBox(shell.m_mainWindow, text.c_str(), kLoadFailedCaption, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

int ZovShell::SimulatorOps::CopySimulatorTemplate(ZovShell& shell)
{
    // Removed before copying, so a failed copy leaves no template rather than an outdated one.
    _vl_ld_26(projectfiles::kSimulatorInputFile);
    return CopyPlainFile(shell.m_simulator->simulatorTemplatePath.str(), projectfiles::kSimulatorInputFile) ? 1 : 0;
}

void ZovShell::SimulatorOps::BackUpBeforeLoad(ZovShell& shell)
{
    _vl_ld_36(shell.ProjectObjectFile(), projectfiles::kProjectBackupFile);
    // Without process data a leftover backup has to go: RestoreAfterFailedLoad judges by its
    // presence and would bring back data from some earlier load.
    if (ObjectFileOnDisk(projectfiles::kProcessFile))
        _vl_ld_36(projectfiles::kProcessFile, projectfiles::kProcessBackupFile);
    else
        _vl_ld_26(projectfiles::kProcessBackupFile);
    if (shell.m_objTree)
        MappingOps::BackupAndSnapshotMappings(shell);
    // A second copy, taken after the mapping backup; the first was taken before it and is the one
    // a failed read puts back.
    _vl_ld_36(shell.ProjectObjectFile(), projectfiles::kProjectOldFile);
}

// Returns 0 in all cases, so the caller can hand it straight on as the load's failure.
int ZovShell::SimulatorOps::RestoreAfterFailedLoad(ZovShell& shell)
{
    _vl_ld_36(projectfiles::kProjectBackupFile, shell.ProjectObjectFile());
    // The backup exists only if there was process data before this load; after a failed first load
    // just the project file is put back.
    if (ObjectFileOnDisk(projectfiles::kProcessBackupFile)) {
        _vl_ld_36(projectfiles::kProcessBackupFile, projectfiles::kProcessFile);
        // The clean-up before the read may have emptied the display names, so they are opened
        // again for the restored data.
        DisplayMapper::OpenCreate(platform::CurrentFolder().c_str());
        status_write_simple("Completed restoring the previous simulator data file and waiting for user input.");
    }
    return 0;
}

int ZovShell::SimulatorOps::LoadSimulatorDataFile(ZovShell& shell, CStrList*, CStrList*, int fromOtherProject, int)
{
    shell.m_simulator->simulatorLoadFault.Empty();
    // Everything a load may change, as it is now: a step after the read that fails puts it back.
    const LoadRollback rollback(kFilesALoadChanges);
    // Has to come before the read, because ReadSimulatorReport passes this input file to the
    // loader.
    SimulatorOps::CopySimulatorTemplate(shell);
    status_write_simple("Preparing to load the simulator data file.");
    CWaitCursor wait;
    // Runs once the rollback has its copies and before the first deletion; both ways back depend
    // on that order.
    SimulatorOps::BackUpBeforeLoad(shell);

    CString folder;
    int reload = 0;
    {
        // The project object ends with this block, before its files are removed and rewritten. An
        // invalid project leaves the folder empty and the load treated as a first one.
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
        if (project.IsValid()) {
            folder = project.Path();
            reload = IsReload(project, projectfiles::kProcessFile) ? 1 : 0;
        }
    }
    // Cleaning up is the default: a first load and an automated reload do it unasked. Only an
    // interactive reload answered No gives 0, which keeps the process file and the streams in
    // place and is passed on to FinishSimulatorLoad.
    int cleanUp = 1;
    if (reload && !IsAutomated())
        cleanUp = MessageBox(shell.m_mainWindow, kReloadQuestion, "", MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
    if (cleanUp) {
        // Once this is gone, a process file found after the read was written by the read.
        _vl_ld_26(projectfiles::kProcessFile);
        DisplayMapper::Clean();
        // The report brings its streams with it: the old ones go before the read, and a failed
        // read gets them back with the project file.
        SimulatorOps::DeleteProjectStreams(shell);
    }

    int read = 0;
    if (fromOtherProject) {
        // The other project's data waits under the import name. It is taken over only if it is
        // there, and removed afterwards either way so a later load cannot pick it up.
        read = ObjectFileOnDisk(kImportedProcessFile) && _vl_ld_36(kImportedProcessFile, projectfiles::kProcessFile);
        _vl_ld_26(kImportedProcessFile);
    } else {
        read = SimulatorOps::ReadSimulatorReport(shell, folder.c_str());
    }
    // Follows the file on disk, not the reader's answer.
    if (ObjectFileOnDisk(projectfiles::kProcessFile))
        shell.ProjectInfo()->processDataPresent = 1;
    // The reader's word alone does not count: success without a process file is handled as a
    // failed read.
    if (!read || !ObjectFileOnDisk(projectfiles::kProcessFile))
        return SimulatorOps::RestoreAfterFailedLoad(shell);
    if (SimulatorOps::FinishSimulatorLoad(shell, reload, cleanUp))
        return 1;
    // By now the read has succeeded and later steps may have touched more than the project and
    // process files, so the whole list in kFilesALoadChanges is put back instead of the two
    // backups.
    return SimulatorOps::RestoreAfterFailedStep(shell, rollback);
}

int ZovShell::SimulatorOps::RestoreAfterFailedStep(ZovShell& shell, const LoadRollback& rollback)
{
    // An incomplete restore is added to the fault of the failed step, so the user gets both in one
    // message.
    if (!rollback.Restore())
        shell.m_simulator->simulatorLoadFault += " The project could not be put back whole as it was before the load.";
    // Taken from the disk again, since the load had set it: if the project had no process file
    // before, it returns to 0.
    shell.ProjectInfo()->processDataPresent = ObjectFileOnDisk(projectfiles::kProcessFile) ? 1 : 0;
    DisplayMapper::OpenCreate(platform::CurrentFolder().c_str());
    status_write_simple(shell.m_simulator->simulatorLoadFault.c_str());
    return 0;
}

// Picks the reader by the simulator's code and the report's path. The direct readers return their
// own answer; the report loader goes through a trial read first. 0 means that no data was read.
int ZovShell::SimulatorOps::ReadSimulatorReport(ZovShell& shell, const char* folder)
{
    const CString format = shell.GetProjectInfoValue(projectfiles::kInputFileFormatSlot);
    if (format == kExcludedFormat)
        return 0;
    CString report = shell.GetProjectInfoValue(projectfiles::kInputFileSlot);
    const int code = CvlZOVLib::GetSimulatorType(format.c_str());
    if (code == simreadpath::kProSimCode) {
        status_write_simple("Examining the simulator data file. Please wait ...");
        // Deleted first, so the file found below was made by this call. If the repair fails, the
        // original report is read instead.
        DeleteFile(kRepairedReport);
        if (fix_rep_do_simsci_pagebreak(report.c_str(), kRepairedReport) && platform::FileExists(kRepairedReport))
            report = platform::PathJoin(platform::CurrentFolder(), kRepairedReport).c_str();
    }
    const char* process = projectfiles::kProcessFile;
    switch (simreadpath::ChooseReadPath(code, report.str())) {
    case ReadPath::None:
        return 0;
    case ReadPath::CopyData:
        // The report's path goes over without its extension, so "run1.xyz" is passed as "run1".
        return wasc_copy_data(shell.m_mainWindow, platform::WithExtension(report.str(), "").c_str(), process);
    case ReadPath::SimulationCase:
        return CvlSimulationCase(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), report.c_str(), code)
            .Read();
    case ReadPath::TarvoProject: {
        const std::string withSeparator = std::string(folder ? folder : "") + "/";
        return wasc_load_tarvo_sim_proj(0, report.c_str(), withSeparator.c_str(), process, 0);
    }
    case ReadPath::ReportLoader:
        break;
    }
    // The trial comes before the real read, so a report that is refused never reaches the process
    // file.
    if (!SimulatorOps::CheckSimulatorReport(shell, code, report.c_str()))
        return 0;
    // These four codes load with the preview option and a preview file; the others load with the
    // option for all blocks.
    const bool preview = code == simreadpath::kProSimCode || code == simreadpath::kTarvoPlusCode ||
                         code == simreadpath::kQuentaCode || code == simreadpath::kChemcalcCode;
    // An earlier preview is dropped so it cannot pass for the one of this report.
    if (preview)
        _vl_ld_26(kPreviewFile);
    return wasc_load_data(shell.m_mainWindow, projectfiles::kSimulatorInputFile, report.c_str(), process,
                          preview ? kPreviewOption : kAllBlocksOption, preview ? kPreviewFile : nullptr);
}

int ZovShell::SimulatorOps::CheckSimulatorReport(ZovShell& shell, int expectedCode, const char* reportPath)
{
    if (!reportPath || !*reportPath || !platform::FileExists(reportPath))
        return 0;
    const std::string checkTemplate = platform::PathJoin(shell.m_install->sourceDir.str(), kCheckTemplate);
    _vl_ld_36(checkTemplate.c_str(), kCheckInput);
    _vl_ld_26(kCheckReport);
    int answer = 0;
    // A trial read that fails leaves the answer at 0 without asking the user anything.
    if (wasc_load_data(shell.m_mainWindow, kCheckInput, reportPath, kCheckReport, kAllBlocksOption, nullptr))
        answer = SimulatorOps::JudgeCheckedReport(shell, expectedCode);
    // Both working files go whatever the answer was.
    _vl_ld_26(kCheckInput);
    _vl_ld_26(kCheckReport);
    return answer;
}

// Gives 1 when the report passed or the user chose to go on despite its errors. A report of the
// wrong simulator cannot be overruled that way.
int ZovShell::SimulatorOps::JudgeCheckedReport(ZovShell& shell, int expectedCode)
{
    CString message;
    int count = 0;
    int found = 0;
    const int passed = CheckSimReport(shell.m_userInstance, kCheckReport, expectedCode, message, count, found);
    // Judged before the pass result, so a flawless report of another simulator is still turned
    // away.
    if (found != expectedCode) {
        CString text;
        text.Format("You are trying to load a '%s' report in an '%s' project",
                    CvlZOVLib::GetSimSourceType(found).c_str(), CvlZOVLib::GetSimSourceType(expectedCode).c_str());
        MessageBox(shell.m_mainWindow, text.c_str(), "Simulator Report Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    if (passed)
        return 1;
    // A failed check without a text leaves nothing to put to the user, so it counts as a refusal.
    if (message.IsEmpty())
        return 0;
    message += "\n Continue Loading Data?";
    return dlgbridge_yes_or_no("Errors in Simulator Report", message.c_str()) ? 1 : 0;
}

int ZovShell::SimulatorOps::CheckSimulatorUnits(ZovShell& shell)
{
    // A nonzero answer means that units are still undefined. The question therefore comes back
    // after a choice that does not settle them all, and the loop ends when they are defined or the
    // user says No, which returns 0.
    while (CvlZOVLib::CheckSimUnitsSpecs(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str())) {
        if (MessageBox(shell.m_mainWindow, kUnitsWarningText, kUnitsWarningCaption, MB_YESNO | MB_ICONERROR) != IDYES)
            return 0;
        SimulatorOps::SelectUnitsOfMeasureFile(shell);
        // The project model takes the units chosen before the check is made again.
        CvlProject project(0, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
        // Unloaded first, so that LoadUnits brings in the newly chosen units in place of those
        // already held.
        project.UnloadUnits();
        project.LoadUnits(1);
    }
    return 1;
}

int ZovShell::SimulatorOps::ResetSimulatorData(ZovShell& shell)
{
    // The views of the old data are closed before that data is given up.
    ViewOps::CloseBlockDiagram(shell);
    SimulatorOps::CloseStreamGridDocuments();
    // Clearing this lets the prompt go on into the load. The process file itself is not removed
    // here, as BackUpBeforeLoad still has to copy it.
    shell.ProjectInfo()->processDataPresent = 0;
    if (shell.ProjectInfo()->areasRead) {
        // The state is saved while the areas still count as read; clearing the flag afterwards
        // keeps a second reset from saving again.
        ProjectOps::SaveProjectState(shell);
        shell.ProjectInfo()->areasRead = 0;
    }
    _vl_ld_26(projectfiles::kSimulatorInputFile);
    shell.m_simulator->simulatorDataLoaded = 0;
    SimulatorOps::CopySimulatorTemplate(shell);
    return 1;
}

int ZovShell::SimulatorOps::DiscardProcessBackup()
{
    CWaitCursor wait;
    _vl_ld_36(projectfiles::kProcessFile, kProcessTempFile);
    _vl_ld_36(projectfiles::kProcessBackupFile, projectfiles::kProcessFile);
    // Puts the data set aside at the start back in place, so the process file ends with the
    // content it began with, not the backup's.
    _vl_ld_36(kProcessTempFile, projectfiles::kProcessFile);
    _vl_ld_26(kProcessTempFile);
    for (const char* file : kProcessWorkFiles)
        _vl_ld_26(file);
    // From here on a restore finds no process backup and brings back the project file alone.
    _vl_ld_26(projectfiles::kProcessBackupFile);
    return 1;
}

// 0 comes only from an invalid project; a missing stream list or a stream that cannot be opened is
// passed over.
int ZovShell::SimulatorOps::DeleteProjectStreams(ZovShell& shell)
{
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    // The list belongs to this method and is freed at its end. The loop counts by index, so it
    // needs the list to keep its length while the streams themselves are deleted.
    std::unique_ptr<CvlObjectInfoList> streams(project.GetStreams(0));
    for (int i = 0; streams && i < streams->GetCount(); ++i) {
        CvlStream stream(streams->At(i)->ObjectName().c_str(), streams->At(i)->ClassId(), &project);
        if (stream.IsValid())
            stream.Delete();
    }
    return 1;
}

void ZovShell::SimulatorOps::RepeatMappingAfterReload(ZovShell& shell, int cleanUp)
{
    CWaitCursor wait;
    const CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    // Runs for both answers, as the mapping has to meet the new data even when old mappings are
    // kept.
    do_repremap(project);
    // Answered No: the old mappings and the sizes of the previous run stay as they were.
    if (!cleanUp)
        return;
    // Done before PostReload, so that step no longer meets the components of blocks that are gone.
    SimulatorOps::RemoveVanishedMappings(shell);
    PostReload(project);
}

int ZovShell::SimulatorOps::RemoveVanishedMappings(ZovShell& shell)
{
    CIdList models;
    // With no simulator models in the tree there is nothing to check, which counts as success.
    if (!TreeOps::GetSimulatorModelIds(shell, &models))
        return 1;
    // Gathers the deleted items of all blocks, so the tree is told once, after the loop.
    CIdList deleted;
    // Read with the new process file loaded: unloaded, every block would look vanished and lose
    // its components.
    const ProjectFileAside aside(shell.ProjectObjectFile());
    // Declared after the project file was set aside, so it is released first and the project file
    // returns last.
    const LoadedFileHold process(projectfiles::kProcessFile, false);
    // An unreadable file says nothing about which blocks vanished, so no mapping is touched.
    if (!process.Readable())
        return 0;
    for (int i = 0; i < models.GetCount(); ++i) {
        CString source, area, block;
        // A block loses its components only if the tree can name it and the new process file does
        // not list that name.
        if (shell.m_objTree->GetInfoSimModel(models.GetAt(i), source, area, block) &&
            !_vl_ld_27(projectfiles::kProcessFile, block.c_str()))
            MappingOps::DeleteMappedComponentsOfBlock(shell, models.GetAt(i), &deleted);
    }
    TreeOps::QueueDeletedList(shell, &deleted);
    return 1;
}

// Works through the tree in a fixed order: old items out, new areas and items in, and only then
// the search for areas left empty.
int ZovShell::SimulatorOps::RefreshAfterSimulatorLoad(ZovShell& shell, const CStrList& areaNames)
{
    if (ObjectFileOnDisk(projectfiles::kProcessFile)) {
        // The blocks and streams of the old data leave the tree first, so an area that held
        // only old blocks is seen empty.
        TreeOps::RefreshMappedItems(shell, 0);
        MappingOps::ReloadFlowsheetData(shell);
        shell.m_simulator->simulatorDataLoaded = 1;
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
        if (!project.IsValid())
            return 0;
        CIdList added;
        TreeOps::LoadAreasIntoTree(shell, &project, kProjectSource, ZOV_ORIGIN_USER, &added);
        // The ids gathered while the areas were loaded are queued together.
        TreeOps::QueueAddedList(shell, &added);
        TreeOps::RefreshSimulatorItems(shell);
        // Has to wait until the new items are in the tree, or an area about to receive some would
        // look empty and be deleted.
        SimulatorOps::DeleteVacatedAreas(shell, areaNames);
        SimulatorOps::RefreshStreams(shell);
    }
    shell.ProjectInfo()->processDataPresent = 1;
    return 1;
}

int ZovShell::SimulatorOps::ShowsSection(const ZovShell& shell, const CString& area)
{
    // The tree keeps an area's simulator origin from the data before; the sections of the new
    // data say which areas still come from the simulator.
    const std::vector<CString>& shown = shell.ProjectInfo()->sectionAreas;
    // The names must match exactly, and the sections must already be those of the new data when
    // this is asked.
    return std::find(shown.begin(), shown.end(), area) != shown.end() ? 1 : 0;
}

// An area goes only if it existed before the load, has no section in the new data and holds
// nothing. Say A1 and A2 existed and the new data has a section for A1: A1 stays, and A2 goes
// unless something, such as a component the user added, is still in it.
int ZovShell::SimulatorOps::DeleteVacatedAreas(ZovShell& shell, const CStrList& areaNames)
{
    if (!shell.m_objTree)
        return 1;
    for (int i = 0; i < areaNames.GetCount(); ++i) {
        const CString& name = areaNames.GetAt(i);
        // Empty names and areas already gone from the tree both give null and are skipped.
        CZOVObjTreeNode* area = name.IsEmpty() ? nullptr : shell.m_objTree->GetAreaNode(kProjectSource, name.c_str());
        if (!area || SimulatorOps::ShowsSection(shell, name))
            continue;
        const DWORD_PTR id = shell.m_objTree->GetAreaId(kProjectSource, name.c_str());
        // The tree answers 0 when it lists nothing, which is what an area left empty gives.
        CIdList impacted;
        // The list decides, not the return value.
        shell.m_objTree->GetAreaImpactIds(id, impacted);
        // An id of 0 names no area, so it must not reach the deletion even though its list is
        // empty.
        if (id && impacted.IsEmpty()) {
            TreeOps::DeleteArea(shell, id, nullptr);
            TreeOps::QueueDeleted(shell, id);
        }
    }
    return 1;
}
