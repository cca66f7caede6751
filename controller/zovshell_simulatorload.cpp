// The simulator data load: the report read into the process file after the project's files were
// backed up, the backups put back when the read fails, the steps after a good read, and the
// tree brought up to date with the areas the new data left empty deleted.
#include "controller/zovshell.h"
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

constexpr const char* kExcludedFormat = "Lotus 1-2-3 (WK1)";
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
    return ffile_exists((std::string(name) + projectfiles::kObjectFileExtension).c_str()) ||
           ffile_exists((std::string(name) + kProcessFileExtension).c_str());
}

bool IsAutomated() { return ErrMsgDll_GetUserMode() == 1; }

// A plain file copied whole; false when the source cannot be read or the copy written.
bool CopyPlainFile(const std::string& source, const std::string& target)
{
    return !source.empty() && CopyFile(source.c_str(), target.c_str(), FALSE);
}

} // namespace simulatorload

using namespace simulatorload;

int ZovShell::LoadSimulatorData(int ask)
{
    if (m_simulator->inputFile.IsEmpty() || !platform::FileExists(m_simulator->inputFile.str())) {
        MessageBox(m_mainWindow, "Simulator file not found.", "Message", MB_OK);
        return 0;
    }
    PromptLoadSimulatorData(0, ask);
    return 1;
}

void ZovShell::PromptLoadSimulatorData(int fromOtherProject, int extra)
{
    AutoBackup(1);
    const bool interactive = !IsAutomated() && !fromOtherProject;
    if (!IsInputFileRead()) {
        AfxMessageBox("Project files have not been properly specified");
        return;
    }
    CStrList areaNames;
    if (ProjectInfo()->processDataPresent) {
        if (interactive) {
            SetQuestion("Load Simulator Data?", "Do you want to load the simulator data?");
            if (!AskYesNo())
                return;
        }
        GetAreaNames(areaNames);
        ResetSimulatorData();
    }
    if (!ProjectInfo()->processDataPresent) {
        if (interactive)
            LoadSimulatorDataInteractive(nullptr, nullptr);
        else
            LoadSimulatorDataFile(nullptr, nullptr, fromOtherProject, extra);
        RefreshAfterSimulatorLoad(areaNames);
    }
    CWaitCursor wait;
    vlRenumberProject(GetProjectName().c_str(), GetScenarioName().c_str(), 1, 1);
    ReloadProject();
}

int ZovShell::LoadSimulatorDataInteractive(CStrList* first, CStrList* second)
{
    if (LoadSimulatorDataFile(first, second, 0, 1))
        return 1;
    // The reason follows the general text: the step that failed after the read, else the
    // reader's (file, line, what is wrong).
    CString text = kLoadFailedText;
    if (!m_simulator->simulatorLoadFault.IsEmpty())
        text += CString("\n\n") + m_simulator->simulatorLoadFault;
    else if (!simload_last_fault().empty())
        text += CString("\n\n") + simload_last_fault().c_str();
    MessageBox(m_mainWindow, text.c_str(), kLoadFailedCaption, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

int ZovShell::CopySimulatorTemplate()
{
    _vl_ld_26(projectfiles::kSimulatorInputFile);
    return CopyPlainFile(m_simulator->simulatorTemplatePath.str(), projectfiles::kSimulatorInputFile) ? 1 : 0;
}

void ZovShell::BackUpBeforeLoad()
{
    _vl_ld_36(ProjectObjectFile(), projectfiles::kProjectBackupFile);
    if (ObjectFileOnDisk(projectfiles::kProcessFile))
        _vl_ld_36(projectfiles::kProcessFile, projectfiles::kProcessBackupFile);
    else
        _vl_ld_26(projectfiles::kProcessBackupFile);
    if (m_objTree)
        BackupAndSnapshotMappings();
    _vl_ld_36(ProjectObjectFile(), projectfiles::kProjectOldFile);
}

int ZovShell::RestoreAfterFailedLoad()
{
    _vl_ld_36(projectfiles::kProjectBackupFile, ProjectObjectFile());
    if (ObjectFileOnDisk(projectfiles::kProcessBackupFile)) {
        _vl_ld_36(projectfiles::kProcessBackupFile, projectfiles::kProcessFile);
        DisplayMapper::OpenCreate(platform::CurrentFolder().c_str());
        status_write_simple("Completed restoring the previous simulator data file and waiting for user input.");
    }
    return 0;
}

int ZovShell::LoadSimulatorDataFile(CStrList*, CStrList*, int fromOtherProject, int)
{
    m_simulator->simulatorLoadFault.Empty();
    // Everything a load may change, as it is now: a step after the read that fails puts it back.
    const LoadRollback rollback(kFilesALoadChanges);
    CopySimulatorTemplate();
    status_write_simple("Preparing to load the simulator data file.");
    CWaitCursor wait;
    BackUpBeforeLoad();

    CString folder;
    int reload = 0;
    {
        CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
        if (project.IsValid()) {
            folder = project.Path();
            reload = IsReload(project, projectfiles::kProcessFile) ? 1 : 0;
        }
    }
    int cleanUp = 1;
    if (reload && !IsAutomated())
        cleanUp = MessageBox(m_mainWindow, kReloadQuestion, "", MB_YESNO | MB_ICONQUESTION) == IDYES ? 1 : 0;
    if (cleanUp) {
        _vl_ld_26(projectfiles::kProcessFile);
        DisplayMapper::Clean();
        // The report brings its streams with it: the old ones go before the read, and a failed
        // read gets them back with the project file.
        DeleteProjectStreams();
    }

    int read = 0;
    if (fromOtherProject) {
        read = ObjectFileOnDisk(kImportedProcessFile) && _vl_ld_36(kImportedProcessFile, projectfiles::kProcessFile);
        _vl_ld_26(kImportedProcessFile);
    } else {
        read = ReadSimulatorReport(folder.c_str());
    }
    if (ObjectFileOnDisk(projectfiles::kProcessFile))
        ProjectInfo()->processDataPresent = 1;
    if (!read || !ObjectFileOnDisk(projectfiles::kProcessFile))
        return RestoreAfterFailedLoad();
    if (FinishSimulatorLoad(reload, cleanUp))
        return 1;
    return RestoreAfterFailedStep(rollback);
}

int ZovShell::RestoreAfterFailedStep(const LoadRollback& rollback)
{
    if (!rollback.Restore())
        m_simulator->simulatorLoadFault += " The project could not be put back whole as it was before the load.";
    ProjectInfo()->processDataPresent = ObjectFileOnDisk(projectfiles::kProcessFile) ? 1 : 0;
    DisplayMapper::OpenCreate(platform::CurrentFolder().c_str());
    status_write_simple(m_simulator->simulatorLoadFault.c_str());
    return 0;
}

int ZovShell::ReadSimulatorReport(const char* folder)
{
    const CString format = GetProjectInfoValue(projectfiles::kInputFileFormatSlot);
    if (format == kExcludedFormat)
        return 0;
    CString report = GetProjectInfoValue(projectfiles::kInputFileSlot);
    const int code = CvlZOVLib::GetSimulatorType(format.c_str());
    if (code == simreadpath::kProSimCode) {
        status_write_simple("Examining the simulator data file. Please wait ...");
        DeleteFile(kRepairedReport);
        if (fix_rep_do_simsci_pagebreak(report.c_str(), kRepairedReport) && platform::FileExists(kRepairedReport))
            report = platform::PathJoin(platform::CurrentFolder(), kRepairedReport).c_str();
    }
    const char* process = projectfiles::kProcessFile;
    switch (simreadpath::ChooseReadPath(code, report.str())) {
    case ReadPath::None:
        return 0;
    case ReadPath::CopyData:
        return wasc_copy_data(m_mainWindow, platform::WithExtension(report.str(), "").c_str(), process);
    case ReadPath::SimulationCase:
        return CvlSimulationCase(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str(), report.c_str(), code)
            .Read();
    case ReadPath::TarvoProject: {
        const std::string withSeparator = std::string(folder ? folder : "") + "/";
        return wasc_load_tarvo_sim_proj(0, report.c_str(), withSeparator.c_str(), process, 0);
    }
    case ReadPath::ReportLoader:
        break;
    }
    if (!CheckSimulatorReport(code, report.c_str()))
        return 0;
    const bool preview = code == simreadpath::kProSimCode || code == simreadpath::kTarvoPlusCode ||
                         code == simreadpath::kQuentaCode || code == simreadpath::kChemcalcCode;
    if (preview)
        _vl_ld_26(kPreviewFile);
    return wasc_load_data(m_mainWindow, projectfiles::kSimulatorInputFile, report.c_str(), process,
                          preview ? kPreviewOption : kAllBlocksOption, preview ? kPreviewFile : nullptr);
}

int ZovShell::CheckSimulatorReport(int expectedCode, const char* reportPath)
{
    if (!reportPath || !*reportPath || !platform::FileExists(reportPath))
        return 0;
    const std::string checkTemplate = platform::PathJoin(m_install->sourceDir.str(), kCheckTemplate);
    _vl_ld_36(checkTemplate.c_str(), kCheckInput);
    _vl_ld_26(kCheckReport);
    int answer = 0;
    if (wasc_load_data(m_mainWindow, kCheckInput, reportPath, kCheckReport, kAllBlocksOption, nullptr))
        answer = JudgeCheckedReport(expectedCode);
    _vl_ld_26(kCheckInput);
    _vl_ld_26(kCheckReport);
    return answer;
}

int ZovShell::JudgeCheckedReport(int expectedCode)
{
    CString message;
    int count = 0;
    int found = 0;
    const int passed = CheckSimReport(m_userInstance, kCheckReport, expectedCode, message, count, found);
    if (found != expectedCode) {
        CString text;
        text.Format("You are trying to load a '%s' report in an '%s' project",
                    CvlZOVLib::GetSimSourceType(found).c_str(), CvlZOVLib::GetSimSourceType(expectedCode).c_str());
        MessageBox(m_mainWindow, text.c_str(), "Simulator Report Error", MB_OK | MB_ICONERROR);
        return 0;
    }
    if (passed)
        return 1;
    if (message.IsEmpty())
        return 0;
    message += "\n Continue Loading Data?";
    return dlgbridge_yes_or_no("Errors in Simulator Report", message.c_str()) ? 1 : 0;
}

int ZovShell::CheckSimulatorUnits()
{
    while (CvlZOVLib::CheckSimUnitsSpecs(GetProjectName().c_str(), GetScenarioName().c_str())) {
        if (MessageBox(m_mainWindow, kUnitsWarningText, kUnitsWarningCaption, MB_YESNO | MB_ICONERROR) != IDYES)
            return 0;
        SelectUnitsOfMeasureFile();
        // The project model takes the units chosen before the check is made again.
        CvlProject project(0, GetProjectName().c_str(), GetScenarioName().c_str());
        project.UnloadUnits();
        project.LoadUnits(1);
    }
    return 1;
}

int ZovShell::ResetSimulatorData()
{
    CloseBlockDiagram();
    CloseStreamGridDocuments();
    ProjectInfo()->processDataPresent = 0;
    if (ProjectInfo()->areasRead) {
        SaveProjectState();
        ProjectInfo()->areasRead = 0;
    }
    _vl_ld_26(projectfiles::kSimulatorInputFile);
    m_simulator->simulatorDataLoaded = 0;
    CopySimulatorTemplate();
    return 1;
}

int ZovShell::DiscardProcessBackup()
{
    CWaitCursor wait;
    _vl_ld_36(projectfiles::kProcessFile, kProcessTempFile);
    _vl_ld_36(projectfiles::kProcessBackupFile, projectfiles::kProcessFile);
    _vl_ld_36(kProcessTempFile, projectfiles::kProcessFile);
    _vl_ld_26(kProcessTempFile);
    for (const char* file : kProcessWorkFiles)
        _vl_ld_26(file);
    _vl_ld_26(projectfiles::kProcessBackupFile);
    return 1;
}

int ZovShell::DeleteProjectStreams()
{
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    std::unique_ptr<CvlObjectInfoList> streams(project.GetStreams(0));
    for (int i = 0; streams && i < streams->GetCount(); ++i) {
        CvlStream stream(streams->At(i)->ObjectName().c_str(), streams->At(i)->ClassId(), &project);
        if (stream.IsValid())
            stream.Delete();
    }
    return 1;
}

void ZovShell::RepeatMappingAfterReload(int cleanUp)
{
    CWaitCursor wait;
    const CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    do_repremap(project);
    // Answered No: the old mappings and the sizes of the previous run stay as they were.
    if (!cleanUp)
        return;
    RemoveVanishedMappings();
    PostReload(project);
}

int ZovShell::RemoveVanishedMappings()
{
    CIdList models;
    if (!GetSimulatorModelIds(&models))
        return 1;
    CIdList deleted;
    // Read with the new process file loaded: unloaded, every block would look vanished and lose
    // its components.
    const ProjectFileAside aside(ProjectObjectFile());
    const LoadedFileHold process(projectfiles::kProcessFile, false);
    if (!process.Readable())
        return 0;
    for (int i = 0; i < models.GetCount(); ++i) {
        CString source, area, block;
        if (m_objTree->GetInfoSimModel(models.GetAt(i), source, area, block) &&
            !_vl_ld_27(projectfiles::kProcessFile, block.c_str()))
            DeleteMappedComponentsOfBlock(models.GetAt(i), &deleted);
    }
    QueueDeletedList(&deleted);
    return 1;
}

int ZovShell::RefreshAfterSimulatorLoad(const CStrList& areaNames)
{
    if (ObjectFileOnDisk(projectfiles::kProcessFile)) {
        // The blocks and streams of the old data leave the tree first, so an area that held
        // only old blocks is seen empty.
        RefreshMappedItems(0);
        ReloadFlowsheetData();
        m_simulator->simulatorDataLoaded = 1;
        CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
        if (!project.IsValid())
            return 0;
        CIdList added;
        LoadAreasIntoTree(&project, kProjectSource, ZOV_ORIGIN_USER, &added);
        QueueAddedList(&added);
        RefreshSimulatorItems();
        DeleteVacatedAreas(areaNames);
        RefreshStreams();
    }
    ProjectInfo()->processDataPresent = 1;
    return 1;
}

int ZovShell::ShowsSection(const CString& area) const
{
    // The tree keeps an area's simulator origin from the data before; the sections of the new
    // data say which areas still come from the simulator.
    const std::vector<CString>& shown = ProjectInfo()->sectionAreas;
    return std::find(shown.begin(), shown.end(), area) != shown.end() ? 1 : 0;
}

int ZovShell::DeleteVacatedAreas(const CStrList& areaNames)
{
    if (!m_objTree)
        return 1;
    for (int i = 0; i < areaNames.GetCount(); ++i) {
        const CString& name = areaNames.GetAt(i);
        CZOVObjTreeNode* area = name.IsEmpty() ? nullptr : m_objTree->GetAreaNode(kProjectSource, name.c_str());
        if (!area || ShowsSection(name))
            continue;
        const DWORD_PTR id = m_objTree->GetAreaId(kProjectSource, name.c_str());
        // The tree answers 0 when it lists nothing, which is what an area left empty gives.
        CIdList impacted;
        m_objTree->GetAreaImpactIds(id, impacted);
        if (id && impacted.IsEmpty()) {
            DeleteArea(id, nullptr);
            QueueDeleted(id);
        }
    }
    return 1;
}
