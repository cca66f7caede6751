// The small getters and setters of the controller record's state, kept out of its header so a
// change to one concern's fields recompiles only the files that use that concern.
#include "controller/zovshell.h"
#include "controller/areacache.h"
#include "controller/basisstate.h"
#include "controller/diagramdocuments.h"
#include "controller/installsettings.h"
#include "controller/itemactionstate.h"
#include "controller/openprojectstate.h"
#include "controller/resultlinks.h"
#include "controller/signin.h"
#include "controller/simulatordata.h"
#include "controller/specsheets.h"
#include "controller/viewrefresh.h"

const CString& ZovShell::GetProjectName() const
{
    return m_openProject->projectFiles.projectName;
}

const char* ZovShell::GetProjectCards() const
{
    return m_openProject->projectCards ? m_openProject->projectCards->c_str() : nullptr;
}

void ZovShell::SetUserControl(int flag)
{
    m_openProject->userControl = flag;
}

int ZovShell::GetUserControl() const
{
    return m_openProject->userControl;
}

const CString& ZovShell::GetScenarioName() const
{
    return m_openProject->scenarioName;
}

void ZovShell::SetScenarioName(const char* name)
{
    m_openProject->scenarioName = name ? name : "";
}

// How many instances of the program run (the application's count); by default the
// instances of this process's program file.
void ZovShell::SetInstanceCounter(std::function<int()> counter)
{
    m_install->instanceCounter = std::move(counter);
}

CStrList& ZovShell::GetChangedPreferences()
{
    return m_specSheets->templateRefreshList;
}

const CString& ZovShell::GetInputFileFormat() const
{
    return m_openProject->projectFiles.simulatorType;
}

const char* ZovShell::GetEditionCode() const
{
    return m_signIn->editionCode.data();
}

int ZovShell::UsesEditorForCapitalCosts() const
{
    return m_install->editCapitalCostsInEditor;
}

int ZovShell::UsesEditorForItemReports() const
{
    return m_install->editItemReportsInEditor;
}

int ZovShell::GetPfdVelmarMode() const
{
    return m_install->pfdProductMode;
}

int ZovShell::ShowsSpreadsheetsInExcel() const
{
    return m_install->showSpreadsheetsInExcel;
}

int ZovShell::GetViewSpreadsheetsInExcel() const
{
    return m_install->showSpreadsheetsInExcel;
}

int ZovShell::GetReportAdditionalData() const
{
    return m_install->reportAdditionalProcessData;
}

const CString& ZovShell::GetSourceDir() const
{
    return m_install->sourceDir;
}

const CString& ZovShell::GetWorkingDir() const
{
    return m_install->workingDir;
}

const CString& ZovShell::GetSettingsFile() const
{
    return m_install->settingsFile;
}

const CString& ZovShell::GetCostDir() const
{
    return m_install->costDir;
}

const CString& ZovShell::GetPropertyFile() const
{
    return m_install->propertyFile;
}

const CStrList& ZovShell::GetTowerModels() const
{
    return m_install->towerModels;
}

const CStrList& ZovShell::GetFlashModels() const
{
    return m_install->flashModels;
}

const CString& ZovShell::GetCustomFlag() const
{
    return m_install->customFlag;
}

const CString& ZovShell::GetInputFile() const
{
    return m_simulator->inputFile;
}

const CString& ZovShell::GetSimulatorType() const
{
    return m_openProject->projectFiles.simulatorType;
}

int ZovShell::IsProjectOpen() const
{
    return m_openProject->projectOpen;
}

// The project information as slot names and values; null while no project has loaded it.
const CStrList* ZovShell::GetProjectInfoNames() const
{
    return m_openProject->projectInfo ? m_openProject->projectInfo->slotNames.get() : nullptr;
}

const CStrList* ZovShell::GetProjectInfoValues() const
{
    return m_openProject->projectInfo ? m_openProject->projectInfo->slotValues.get() : nullptr;
}

void ZovShell::SetProjectOpen(int flag)
{
    m_openProject->projectOpen = flag;
}

int ZovShell::IsNotUpdating() const
{
    return m_viewRefresh->notUpdating;
}

CLogFile& ZovShell::GetLogFile()
{
    return m_install->logFile;
}

int ZovShell::IsInputFileRead() const
{
    return m_simulator->inputRead;
}

void ZovShell::SetInputFileRead(int flag)
{
    m_simulator->inputRead = flag;
}

int ZovShell::IsTimedRecoveryOn() const
{
    return m_openProject->timedRecovery;
}

void ZovShell::SetTimedRecoveryOn(int flag)
{
    m_openProject->timedRecovery = flag;
}

int ZovShell::IsSecuredProject() const
{
    return m_signIn->securedProject;
}

int ZovShell::AreWorkFilesClean() const
{
    return m_openProject->workFilesClean;
}

int ZovShell::IsCommitted() const
{
    return m_openProject->committed;
}

UINT ZovShell::GetTimedRecoveryPeriod() const
{
    return m_openProject->timedRecoveryPeriod;
}

// Whether the user changed anything in the open project that a save would keep since it
// was opened or saved (projectchangemark.h); true when that is not known.
bool ZovShell::HasUnsavedChanges() const
{
    return m_openProject->changeMark.HasChanges();
}

const CStrList* ZovShell::GetSimulatorFileList() const
{
    return m_simulator->fileTableLists[0].get();
}

const CStrList* ZovShell::GetSimulatorObsList() const
{
    return m_simulator->fileTableLists[1].get();
}

const CString& ZovShell::GetSimulatorTemplatePath() const
{
    return m_simulator->simulatorTemplatePath;
}

const CString& ZovShell::GetUnitsOfMeasureFile() const
{
    return m_openProject->projectFiles.unitsOfMeasureFile;
}

const CString& ZovShell::GetComponentMapFile() const
{
    return m_openProject->projectFiles.componentMapFile;
}

const CString& ZovShell::GetUnitsBasis() const
{
    return m_openProject->projectFiles.unitsBasis;
}

int ZovShell::IsUnitsMetric() const
{
    return m_basis->unitsMetric;
}

int ZovShell::IsSimulatorDataLoaded() const
{
    return m_simulator->simulatorDataLoaded;
}

const CStrList& ZovShell::GetConfigurationNames() const
{
    return m_simulator->configurationNames;
}

// The process utilities' names as last loaded; null before the first load.
const CStrList* ZovShell::GetProcessUtilities() const
{
    return m_install->utilityLists[0].get();
}

const ProjectFileInfo& ZovShell::GetProjectFileInfo() const
{
    return *m_openProject->projectInfo;
}

const std::vector<CachedArea>& ZovShell::GetCachedAreas() const
{
    return m_areaCache->Areas();
}

const MappingLists& ZovShell::GetMappingLists() const
{
    return m_simulator->mapping;
}

// The clock the backup names its folders by; GetLocalTime unless a test fixes it.
void ZovShell::SetLocalTimeSource(void (*localTime)(SYSTEMTIME*))
{
    m_openProject->localTime = localTime;
}

const itemmenus::MenuState& ZovShell::GetItemMenuState() const
{
    return m_itemActions->menuState;
}

int ZovShell::GetSingleItemSizing() const
{
    return m_basis->sizingAllowed;
}

int ZovShell::IsSwitchedToNoSimulator() const
{
    return m_simulator->switchedToNoSimulator;
}

// The component whose spec sheet is open: its object name, source and area (empty object
// name: none).
const CString& ZovShell::GetPendingSpecComponent() const
{
    return m_specSheets->pendingSpecComponent;
}

const CString& ZovShell::GetPendingSpecSource() const
{
    return m_specSheets->pendingSpecSource;
}

const CString& ZovShell::GetPendingSpecArea() const
{
    return m_specSheets->pendingSpecArea;
}

void ZovShell::SetRelationSetter(RelationSetter setter)
{
    m_itemActions->relationSetter = std::move(setter);
}

// The waiting ids (read by the palette drop and by tests).
const CIdList& ZovShell::GetAddedQueue() const
{
    return m_viewRefresh->addedItems.Ids();
}

// The document slots; each setter only stores.
CDocument* ZovShell::GetProjectDoc() const
{
    return m_documents->projectDoc;
}

void ZovShell::SetProjectDoc(CDocument* document)
{
    m_documents->projectDoc = document;
}

CDocument* ZovShell::GetBlockDiagramDoc() const
{
    return m_documents->blockDoc;
}

void ZovShell::SetBlockDiagramDoc(CDocument* document)
{
    m_documents->blockDoc = document;
}

CDocument* ZovShell::GetProcessFlowDiagramDoc() const
{
    return m_documents->pfdDoc;
}

void ZovShell::SetProcessFlowDiagramDoc(CDocument* document)
{
    m_documents->pfdDoc = document;
}

CDocument* ZovShell::GetPidDiagramDoc() const
{
    return m_documents->pidDoc;
}

void ZovShell::SetPidDiagramDoc(CDocument* document)
{
    m_documents->pidDoc = document;
}

CDocument* ZovShell::GetPlotPlanDoc() const
{
    return m_documents->plotPlanDoc;
}

void ZovShell::SetPlotPlanDoc(CDocument* document)
{
    m_documents->plotPlanDoc = document;
}

void ZovShell::SetProjectName(const char* name)
{
    m_openProject->projectFiles.projectName = name ? name : "";
}

// The flag is the inverse of the argument: 0 while a flush runs.
void ZovShell::SetUpdating(int on)
{
    m_viewRefresh->notUpdating = on ? 0 : 1;
}

// A slot cleared with the others; nothing stores a document in it.
CDocument* ZovShell::GetSpareDoc() const
{
    return m_documents->spareDoc;
}

void ZovShell::SetSpareDoc(CDocument* document)
{
    m_documents->spareDoc = document;
}

int ZovShell::IsLoginOn() const
{
    return m_signIn->loginFlag;
}

// Whether the open project carries a password (read at open, changed by the commands above).
int ZovShell::HasProjectPassword() const
{
    return m_signIn->projectPassword;
}

// The spreadsheet classes whose user template the preferences changed.
CStrList& ZovShell::GetTemplateRefreshList()
{
    return m_specSheets->templateRefreshList;
}

void ZovShell::SetClassificationItem(const char* name)
{
    m_basis->classificationItem = name ? name : "";
}

void ZovShell::SetSizingAllowed(int allowed)
{
    m_basis->sizingAllowed = allowed;
}

// The engine's project identifiers read from "ZPROJID" after the last evaluation.
const CStrList& ZovShell::GetEngineIdNames() const
{
    return m_results->engineIdNames;
}

const CStrList& ZovShell::GetEngineIdValues() const
{
    return m_results->engineIdValues;
}

// HTML item reports and report pages (zovshell_itemreports.cpp).
int ZovShell::GetUseVLEdit32ForCC() const
{
    return m_install->editCapitalCostsInEditor;
}

// Verified and scheduling marks of components (zovshell_marks.cpp). The states are
// set by the context menus when they open.
void ZovShell::SetVerifiedState(int state)
{
    m_results->verifiedState = state;
}

void ZovShell::SetScheduleDetailsState(int state)
{
    m_results->scheduleDetailsState = state;
}

void ZovShell::FreeEngineProjectIds()
{
    m_results->engineIdNames.RemoveAll();
    m_results->engineIdValues.RemoveAll();
}

const char* ZovShell::ProjectObjectFile() const
{
    const CString& file = m_openProject->projectFiles.projectObjectFile;
    return file.IsEmpty() ? "proj" : file.c_str();
}

// The project information every operation reaches through; null before the controller's
// initialisation points it at its block.
ProjectFileInfo* ZovShell::ProjectInfo() const
{
    return m_openProject->projectInfo;
}
