// Loading an opened project's data: its units of measure and process data, the configuration
// names and component map of a simulator-bound project, the flowsheet areas and the object tree;
// a plain project's object files made from the installed template when they are missing.
#include "controller/zovshell.h"
#include "controller/installsettings.h"
#include "controller/openprojectstate.h"
#include "controller/simulatordata.h"

#include "controller/projectrecords.h"

#include "controller/zovshell_lifecycle.h"

#include "imports/object_file/object_file.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_security/pwdsec.h"
#include "imports/property/libprop.h"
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

int ZovShell::LoadProjectFiles(int skip)
{
    // A project whose data could not be loaded stays open after the message: the estimator can
    // correct the project's files and load the simulator data again.
    if (!skip)
        ReportProjectFileLoad();
    return 1;
}

int ZovShell::ReportProjectFileLoad()
{
    const int result = ReadProjectFiles();
    if (result == kLoaded)
        return 1;
    if (result == kSimulatorDataUnreadable) {
        return ShowMessage("Unable to load project.  \nPlease close and reopen the Morv project before attempting to "
                           "load another simulation file.");
    }
    projfile_write_spec_summary(GetProjectName().c_str(), ProjectInfo()->slotNames.get(),
                                ProjectInfo()->slotValues.get());
    return ShowMessage("Project files are not completely specified.");
}

int ZovShell::ReadProjectFiles()
{
    const auto take = [this](const char* slot, CString& field) {
        if (const CString value = GetProjectInfoValue(slot); !value.IsEmpty())
            field = value;
    };
    ProjectFiles& files = m_openProject->projectFiles;
    take(projectfiles::kInputFileFormatSlot, files.simulatorType);
    take(projectfiles::kUnitsOfMeasureSlot, files.unitsBasis);
    take(projectfiles::kStandardBasisSpecsFileSlot, files.standardBasisFile);
    take("Custom Pipe Specs File", files.customPipeSpecsFile);
    take("COA File", files.codeOfAccountsFile);
    take("Indexing File", files.indexingFile);
    if (!IsNoSimulator(files.simulatorType)) {
        take(projectfiles::kInputFileSlot, m_simulator->inputFile);
        FindMovedInputFile();
    }
    CString simulatorCode, unitsCode;
    projfile_simulator_defaults(simulatorCode, unitsCode, files.unitsBasis.c_str(), files.simulatorType.c_str());
    projfile_update_units_definitions(files.unitsOfMeasureFile.c_str(), simulatorCode.c_str(), unitsCode.c_str());
    MarkEvaluatedBeforeUpgrade();
    CvlZOVLib::UpdatedDesCritToCurVer(m_userInstance, kDesignFile, GetProjectName().c_str(), GetScenarioName().c_str());
    LoadUnits();
    if (IsNoSimulator(files.simulatorType))
        return OpenPlainProjectData();
    return OpenSimulatorProjectData() ? kLoaded : kSimulatorDataUnreadable;
}

void ZovShell::FindMovedInputFile()
{
    if (m_simulator->inputFile.IsEmpty() || platform::FileExists(m_simulator->inputFile.str()))
        return;
    bool quenta = false;
    for (const char* name : kQuentaNames)
        quenta = quenta || GetSimulatorType().CompareNoCase(name) == 0;
    const CString folder = InstallDir(quenta ? "QuentaReportsDir" : "SimulatorReportsDir");
    const std::string moved = platform::PathJoin(folder.str(), platform::FileNameOf(platform::NativePath(m_simulator->inputFile.str())));
    if (folder.IsEmpty() || !platform::FileExists(moved))
        return;
    m_simulator->inputFile = moved;
    SetProjectInfoValue(projectfiles::kInputFileSlot, moved.c_str());
}

void ZovShell::MarkEvaluatedBeforeUpgrade()
{
    // A project evaluated before the engine's identifiers moved counts as evaluated only when its
    // identifiers and its capital cost report are all there; the marker alone would make an
    // unevaluated project look evaluated.
    const CString report = GetProjectInfoValue(projectfiles::kCapitalReportFileSlot);
    if (!platform::FileExists(kEvaluatedIdFile) || !platform::FileExists(kEngineIdFile) || report.IsEmpty() ||
        !platform::FileExists(report.str()))
        return;
    platform::WriteFileAtomically(projectfiles::kCostDoneMarker, kMarkerText);
}

int ZovShell::OpenSimulatorProjectData()
{
    SetDefaultMappingOptions();
    // A scenario whose project file went missing gets the files of a new one first.
    if (!ObjectFileExists(projectfiles::kProjectFile) && !CreateProjectFiles())
        return 0;
    if (!LoadObjectFile(GetUnitsOfMeasureFile().c_str(), kUnitsKind))
        return 0;
    // A simulator project opened for the first time reads its report now.
    const bool loadFailed = !ProcessFileOnDisk() && !LoadSimulatorDataInteractive(nullptr, nullptr);
    ProjectInfo()->processDataPresent = ProcessFileOnDisk() ? 1 : 0;
    if (!ProjectInfo()->processDataPresent || loadFailed)
        return 0;
    if (!pxl_initialize(m_userInstance, kDesignFile))
        return 0;
    LoadConfigurationNames();
    UpgradeMapFile(GetComponentMapFile().c_str());
    if (!LoadObjectFile(GetComponentMapFile().c_str(), kMappedModelsKind))
        return 0;
    status_write_simple("Ready to read simulation report file");
    CreateObjectTree();
    ReloadFlowsheetData();
    m_simulator->simulatorDataLoaded = 1;
    LoadProjectIntoTree();
    UpgradeStdBasisFile();
    WriteSizerOptions(projectfiles::kOwnProjectFile);
    return 1;
}

int ZovShell::OpenPlainProjectData()
{
    SetDefaultMappingOptions();
    if (ObjectFileExists(projectfiles::kProjectFile)) {
        ProjectInfo()->processDataPresent = 1;
    } else if (!CreateProjectFiles() ||
               !CreateMissingAttributeFile(projectfiles::kOwnProjectFile, "New User Proj file cannot be created: %d")) {
        return 0;
    }
    if (!ObjectFileExists(projectfiles::kProjectFile) ||
        !LoadObjectFile(GetUnitsOfMeasureFile().c_str(), kUnitsKind))
        return 0;
    if (!Is_pxl_initialized())
        pxl_initialize(m_userInstance, kDesignFile);
    ProjectInfo()->mappedModels = std::make_unique<NamedTexts>();
    status_write_simple("Ready to read simulation report file");
    ReloadFlowsheetData();
    m_simulator->simulatorDataLoaded = 1;
    CreateObjectTree();
    LoadProjectIntoTree();
    UpgradeStdBasisFile();
    WriteSizerOptions(projectfiles::kOwnProjectFile);
    return 1;
}

int ZovShell::CreateProjectFiles()
{
    m_openProject->projectFiles.projectObjectFile = projectfiles::kProjectFile;
    const char* proj = projectfiles::kProjectFile;
    const std::string emptyProject = platform::PathJoin(m_install->sourceDir.str(), kTemplateFolder, kEmptyProjectTemplate);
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
        !_vl_ld_13(proj, kProjectFileInformationRecord, kUnitsOfMeasureSlot, GetUnitsBasis().c_str()))
        ShowMessage("Unable to create project file");
    _vl_ld_34(proj);
    if (!CreateMissingAttributeFile(projectfiles::kOwnProcessFile, "New Process file cannot be created: %d") ||
        !CreateMissingAttributeFile(projectfiles::kOwnProjectFile, "New User Proj file cannot be created: %d"))
        return 0;
    ffile_obj_file_copy(proj, projectfiles::kProjectBackupFile);
    // A flow diagram the scenario has already keeps its drawing.
    if (!CreateMissingAttributeFile(projectfiles::kProcessFlowDiagramFile, "PFD Data file cannot be created: %d"))
        return 0;
    CreateMappingFile(projectfiles::kMappingFile);
    return 1;
}
