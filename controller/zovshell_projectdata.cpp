// Loading an opened project's data: its units of measure and process data, the configuration
// names and component map of a simulator-bound project, the flowsheet areas and the object tree;
// a plain project's object files made from the installed template when they are missing.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/projectops.h"
#include "controller/simulatorops.h"
#include "controller/installsettings.h"
#include "controller/openprojectstate.h"
#include "controller/simulatordata.h"

#include "controller/projectrecords.h"

#include "controller/zovshell_lifecycle.h"

#include "imports/object_file/object_file.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_security/pwdsec.h"
#include "imports/property/libprop.h"
#include "imports/registry/installpath.h"
#include "imports/status_bar/statusbar.h"
#include "imports/units/units.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "project/projectfiles.h"
#include "project/projfile_options.h"
#include "project/projfile_specs.h"

using namespace lifecycle;

using namespace projectrecords;

namespace {

constexpr int kLoaded = 1;
constexpr int kIncomplete = 0;
constexpr int kSimulatorDataUnreadable = -3;

constexpr const char* kDesignFile = "DESIGN";
constexpr const char* kProcessDataExtension = ".D01";
constexpr const char* kTemplateFolder = "template";
constexpr const char* kEmptyProjectTemplate = "EMPTY";
constexpr const char* kProjectFileInformationRecord = "Project File Information";
constexpr const char* kUnitsOfMeasureSlot = "units of measure";
constexpr const char* kEvaluatedIdFile = "APROJID";
constexpr const char* kEngineIdFile = "BPROJID";
constexpr const char* kMarkerText = "Evaluate Project(Cost all) Run completed.\nUpgraded to 2.1b approach\n";
constexpr const char* kQuentaNames[] = {"Tarvo Quenta", "Lumiora's Quenta"};

int ShowMessage(const char* text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
    return 0;
}

int ShowStatusMessage(const char* format, int status)
{
    CString text;
    text.Format(format, status);
    return ShowMessage(text.c_str());
}

// Object files are "<name>.tjq" on disk, those of the process family "<name>.d01".
bool ObjectFileExists(const char* name)
{
    return ffile_exists((std::string(name) + projectfiles::kObjectFileExtension).c_str()) ||
           ffile_exists((std::string(name) + kProcessDataExtension).c_str());
}

bool ProcessFileOnDisk()
{
    return ffile_exists((projectfiles::kProcessFile + std::string(kProcessDataExtension)).c_str()) != 0;
}

bool IsNoSimulator(const CString& type)
{
    return type.CompareNoCase(projectfiles::kNoSimulatorType) == 0;
}

// Makes an attribute file with its display rectangles in the current units; the creation's
// status (0 when made).
int CreateAttributeFile(const char* name)
{
    const int status = _vl_af3_11(name);
    if (status != OBJF_OK)
        return status;
    ob_display_rect2(name);
    _vl_af3_4(name);
    return OBJF_OK;
}

// Makes the attribute file unless it exists; 0 after the message when it cannot be made.
int CreateMissingAttributeFile(const char* name, const char* failureFormat)
{
    if (ObjectFileExists(name))
        return 1;
    const int status = CreateAttributeFile(name);
    return status == OBJF_OK ? 1 : ShowStatusMessage(failureFormat, status);
}

} // namespace

int ZovShell::ProjectOps::LoadProjectFiles(ZovShell& shell, int skip)
{
    // A project whose data could not be loaded stays open after the message: the estimator can
    // correct the project's files and load the simulator data again.
    if (!skip)
        ProjectOps::ReportProjectFileLoad(shell);
    return 1;
}

int ZovShell::ProjectOps::ReportProjectFileLoad(ZovShell& shell)
{
    const int result = ProjectOps::ReadProjectFiles(shell);
    if (result == kLoaded)
        return 1;
    if (result == kSimulatorDataUnreadable) {
        return ShowMessage("Unable to load project.  \nPlease close and reopen the Morv project before attempting to "
                           "load another simulation file.");
    }
    projfile_write_spec_summary(shell.GetProjectName().c_str(), shell.ProjectInfo()->slotNames.get(),
                                shell.ProjectInfo()->slotValues.get());
    return ShowMessage("Project files are not completely specified.");
}

int ZovShell::ProjectOps::ReadProjectFiles(ZovShell& shell)
{
    const auto take = [&shell](const char* slot, CString& field) {
        if (const CString value = shell.GetProjectInfoValue(slot); !value.IsEmpty())
            field = value;
    };
    ProjectFiles& files = shell.m_openProject->projectFiles;
    take(projectfiles::kInputFileFormatSlot, files.simulatorType);
    take(projectfiles::kUnitsOfMeasureSlot, files.unitsBasis);
    take(projectfiles::kStandardBasisSpecsFileSlot, files.standardBasisFile);
    take("Custom Pipe Specs File", files.customPipeSpecsFile);
    take("COA File", files.codeOfAccountsFile);
    take("Indexing File", files.indexingFile);
    if (!IsNoSimulator(files.simulatorType)) {
        take(projectfiles::kInputFileSlot, shell.m_simulator->inputFile);
        ProjectOps::FindMovedInputFile(shell);
    }
    CString simulatorCode, unitsCode;
    projfile_simulator_defaults(simulatorCode, unitsCode, files.unitsBasis.c_str(), files.simulatorType.c_str());
    projfile_update_units_definitions(files.unitsOfMeasureFile.c_str(), simulatorCode.c_str(), unitsCode.c_str());
    ProjectOps::MarkEvaluatedBeforeUpgrade(shell);
    CvlZOVLib::UpdatedDesCritToCurVer(shell.m_userInstance, kDesignFile, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    shell.LoadUnits();
    if (IsNoSimulator(files.simulatorType))
        return ProjectOps::OpenPlainProjectData(shell);
    return ProjectOps::OpenSimulatorProjectData(shell) ? kLoaded : kSimulatorDataUnreadable;
}

void ZovShell::ProjectOps::FindMovedInputFile(ZovShell& shell)
{
    if (shell.m_simulator->inputFile.IsEmpty() || platform::FileExists(shell.m_simulator->inputFile.str()))
        return;
    bool quenta = false;
    for (const char* name : kQuentaNames)
        quenta = quenta || shell.GetSimulatorType().CompareNoCase(name) == 0;
    const CString folder = CString(vlreg::InstallFolder(quenta ? "QuentaReportsDir" : "SimulatorReportsDir"));
    const std::string moved = platform::PathJoin(folder.str(), platform::FileNameOf(platform::NativePath(shell.m_simulator->inputFile.str())));
    if (folder.IsEmpty() || !platform::FileExists(moved))
        return;
    shell.m_simulator->inputFile = moved;
    shell.SetProjectInfoValue(projectfiles::kInputFileSlot, moved.c_str());
}

void ZovShell::ProjectOps::MarkEvaluatedBeforeUpgrade(ZovShell& shell)
{
    // A project evaluated before the engine's identifiers moved counts as evaluated only when its
    // identifiers and its capital cost report are all there; the marker alone would make an
    // unevaluated project look evaluated.
    const CString report = shell.GetProjectInfoValue(projectfiles::kCapitalReportFileSlot);
    if (!platform::FileExists(kEvaluatedIdFile) || !platform::FileExists(kEngineIdFile) || report.IsEmpty() ||
        !platform::FileExists(report.str()))
        return;
    platform::WriteFileAtomically(projectfiles::kCostDoneMarker, kMarkerText);
}

int ZovShell::ProjectOps::OpenSimulatorProjectData(ZovShell& shell)
{
    ProjectOps::SetDefaultMappingOptions(shell);
    // A scenario whose project file went missing gets the files of a new one first.
    if (!ObjectFileExists(projectfiles::kProjectFile) && !ProjectOps::CreateProjectFiles(shell))
        return 0;
    if (!ProjectOps::LoadObjectFile(shell, shell.GetUnitsOfMeasureFile().c_str(), kUnitsKind))
        return 0;
    // A simulator project opened for the first time reads its report now.
    const bool loadFailed = !ProcessFileOnDisk() && !SimulatorOps::LoadSimulatorDataInteractive(shell, nullptr, nullptr);
    shell.ProjectInfo()->processDataPresent = ProcessFileOnDisk() ? 1 : 0;
    if (!shell.ProjectInfo()->processDataPresent || loadFailed)
        return 0;
    if (!pxl_initialize(shell.m_userInstance, kDesignFile))
        return 0;
    ProjectOps::LoadConfigurationNames(shell);
    ProjectOps::UpgradeMapFile(shell.GetComponentMapFile().c_str());
    if (!ProjectOps::LoadObjectFile(shell, shell.GetComponentMapFile().c_str(), kMappedModelsKind))
        return 0;
    status_write_simple("Ready to read simulation report file");
    shell.CreateObjectTree();
    MappingOps::ReloadFlowsheetData(shell);
    shell.m_simulator->simulatorDataLoaded = 1;
    shell.LoadProjectIntoTree();
    SimulatorOps::UpgradeStdBasisFile(shell);
    ProjectOps::WriteSizerOptions(shell, projectfiles::kOwnProjectFile);
    return 1;
}

int ZovShell::ProjectOps::OpenPlainProjectData(ZovShell& shell)
{
    ProjectOps::SetDefaultMappingOptions(shell);
    if (ObjectFileExists(projectfiles::kProjectFile)) {
        shell.ProjectInfo()->processDataPresent = 1;
    } else if (!ProjectOps::CreateProjectFiles(shell) ||
               !CreateMissingAttributeFile(projectfiles::kOwnProjectFile, "New User Proj file cannot be created: %d")) {
        return 0;
    }
    if (!ObjectFileExists(projectfiles::kProjectFile) ||
        !ProjectOps::LoadObjectFile(shell, shell.GetUnitsOfMeasureFile().c_str(), kUnitsKind))
        return 0;
    if (!Is_pxl_initialized())
        pxl_initialize(shell.m_userInstance, kDesignFile);
    shell.ProjectInfo()->mappedModels = std::make_unique<NamedTexts>();
    status_write_simple("Ready to read simulation report file");
    MappingOps::ReloadFlowsheetData(shell);
    shell.m_simulator->simulatorDataLoaded = 1;
    shell.CreateObjectTree();
    shell.LoadProjectIntoTree();
    SimulatorOps::UpgradeStdBasisFile(shell);
    ProjectOps::WriteSizerOptions(shell, projectfiles::kOwnProjectFile);
    return 1;
}

int ZovShell::ProjectOps::CreateProjectFiles(ZovShell& shell)
{
    shell.m_openProject->projectFiles.projectObjectFile = projectfiles::kProjectFile;
    const char* proj = projectfiles::kProjectFile;
    const std::string emptyProject = platform::PathJoin(shell.m_install->sourceDir.str(), kTemplateFolder, kEmptyProjectTemplate);
    if (!ffile_obj_file_copy(emptyProject.c_str(), proj))
        return ShowMessage("Unable to create project file");
    // The new file answers to the project's security like the files it joins; a project without
    // a record yet leaves it without one.
    pwd_set_proj_file_security("", proj);
    if (!_vl_ld_32(proj))
        return ShowMessage("Unable to create project file");
    if (!_vl_ld_20(proj, kFileInformationRecord))
        ShowMessage("Unable to create project file");
    ob_display_rect2(proj);
    if (!_vl_ld_20(proj, kProjectFileInformationRecord) ||
        !_vl_ld_13(proj, kProjectFileInformationRecord, kUnitsOfMeasureSlot, shell.GetUnitsBasis().c_str()))
        ShowMessage("Unable to create project file");
    _vl_ld_34(proj);
    if (!CreateMissingAttributeFile(projectfiles::kOwnProcessFile, "New Process file cannot be created: %d") ||
        !CreateMissingAttributeFile(projectfiles::kOwnProjectFile, "New User Proj file cannot be created: %d"))
        return 0;
    ffile_obj_file_copy(proj, projectfiles::kProjectBackupFile);
    // A flow diagram the scenario has already keeps its drawing.
    if (!CreateMissingAttributeFile(projectfiles::kProcessFlowDiagramFile, "PFD Data file cannot be created: %d"))
        return 0;
    MappingOps::CreateMappingFile(projectfiles::kMappingFile);
    return 1;
}
