// The controller record: the one long-lived record of a program run that holds the open
// project's state and carries out the project-level commands of the main frame and the
// automation server. The main frame creates it with its window and deletes it with itself.
//
// Operations answer 1 for success and 0 for failure. The record's operations are spread over
// files by concern (zovshell_*.cpp).
#pragma once

#include "controller/mapnode.h"
#include "imports/list/idlist.h"
#include "imports/list/strlist.h"
#include "platform/cstring.h"
#include "platform/systime.h"
#include "platform/wintypes.h"

#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class CDocument;
class CLogFile;
struct BasisTableKind;
struct BasisTableMaps;
struct CachedArea;
struct MappingLists;
struct ProjectFileInfo;
namespace itemmenus {
struct MenuState;
}
class CStringArray;
struct UtilityModelState;
class CFrameWnd;
class CProjBasisView;
class CvlBaseObject;
class CvlObject;
class CvlObjectUI;
class CvlProject;
class CvlProjectObject;
class CvlMultipleComponent;
class CvlStream;
class CvlUCLObject;
class CvlConnectorInfoNode;
class CZOVItemListInfo;
class CZOVObjTreeNode;
template <typename T>
class TList;
class CWnd;
class CZOVBaseDoc;
class CItemHooks;
class CZOVObjTree;
class CZOVProcView;
class CZOVProjView;
struct XLAPPLICATION;
class ReportGroupTree;
class CZOVTreeCtrl;
class LoadRollback;
class CvlProject;
class ZovMainWindow;
class WorkspaceViews;
struct HGLOBAL__;
class ClipboardSession;
class PasteTarget;
class RelinkAreas;
class RepgenReportRun;

// The editions a product code can include, each with its index in the edition code string.
enum class Edition : int
{
    Zov = 1,
    RXT = 3,
    Brindle = 4,
    TQN = 16,
    Tessary = 17,
    Plexo = 18,
};

struct OpenProjectState;
class AreaCache;
struct InstallSettings;
struct SignIn;
struct ViewRefresh;
struct DiagramDocuments;
struct SimulatorData;
struct BasisState;
struct ResultLinks;
struct SpecSheets;
struct ItemActionState;

class ZovShell
{
    friend class ListRowFactsScope;

public:
    static constexpr int kEditionCodeLength = 47;
    static constexpr std::size_t kCardBufferSize = 65536;

    ZovShell(HWND mainWindow, HANDLE instance);
    ~ZovShell();
    ZovShell(const ZovShell&) = delete;
    ZovShell& operator=(const ZovShell&) = delete;

    int Initialize();

    // The operations its own commands run, by concern; only the controller's files and the
    // tests include their headers (controller/*ops.h).
    struct ProjectOps;
    struct SimulatorOps;
    struct MappingOps;
    struct BasisOps;
    struct TreeOps;
    struct ViewOps;
    struct ItemOps;
    struct EvaluationOps;
    struct ToolOps;

    // ---- Getters, setters and small operations ----
    const CString& GetProjectName() const;
    unsigned GetUserInstance() const { return m_userInstance; }
    const char* GetProjectCards() const;
    int IsInitialized() const { return m_initialized; }
    void SetInitialized(int flag) { m_initialized = flag; }
    void SetUserControl(int flag);
    int GetUserControl() const;
    const CString& GetScenarioName() const;
    void SetScenarioName(const char* name);
    int GetProjectCaption(CString& caption) const;
    void SetMainWindow(HWND window);
    HWND GetMainWindow() const { return m_mainWindow; }
    HANDLE GetInstanceHandle() const { return m_instance; }
    // Borrows a tree made elsewhere (tests); the record owns only the tree CreateObjectTree made.
    void SetObjTree(CZOVObjTree* tree) { m_objTree = tree; }
    CZOVObjTree* GetObjTree() const { return m_objTree; }
    static ZovShell* FromMainWindow();
    int RiskReportExists() const;
    int GetProductModuleFlag(const char* productName) const;
    // ---- Component slot readers (zovshell_components.cpp). The object tree names the
    // component's object file and record; the file is loaded for reading for the call when it
    // is not loaded already. Each answers 0, writing nothing, without an object tree, for id 0,
    // for an id that is no component of the tree, and when the object file cannot be loaded. ----
    int GetComponentStatus(DWORD_PTR id, CString& status) const;
    void SetSimulatorInputFile(const char* filePath, int loadMode, const char* simulatorName);
    void NoOp() {}
    // ---- The clipboard folder (zovshell_clipboard.cpp) ----
    void SetInstanceCounter(std::function<int()> counter);
    static bool IsTooWideToEmpty(const std::string& folder);
    // ---- Requests of other programs (zovshell_requests.cpp) ----
    void OnSpreadsheetRequest(WPARAM request, LPARAM ignored);
    void OnRegisteredMessageNoOp() {}
    int OnVisualiserRequest();

    // ---- The project object tree (zovshell_objtree.cpp). Queries of the "PROJ" source answer
    // 0, the list unchanged, when there is no tree or no such source. ----
    int CreateObjectTree();
    int LoadProjectIntoTree();
    DWORD_PTR AddStreamToTree(const CvlStream* stream, int flush);
    int GetComponentIds(CIdList* ids) const;
    int GetSourceImpactIds(const char* source, CIdList& ids) const;
    DWORD_PTR FindComponentId(const char* componentName) const;
    int HasSimulator() const;

    // ---- Palette drops (zovshell_palettedrop.cpp) ----
    int AddComponentNode(const char* name, const CvlProject* project = nullptr);
    int AddAreaNode(const char* name, const CvlProject* project = nullptr);
    int AddStreamNode(const char* name, const CvlProject* project = nullptr);
    void ShowAddedNames(const CvlProject& project);
    int SelectPendingObjects(const int* drop);

    // ---- List-row records of the object tree's nodes (zovshell_itemattrs.cpp) ----
    int RebuildItemListInfo(DWORD_PTR id);
    int ReleaseItemListInfo(DWORD_PTR id);
    CZOVItemListInfo* GetItemListInfo(DWORD_PTR id) const;

    // ---- Component map keys, units and the area list (zovshell_mapkeys.cpp) ----

    // ---- Spreadsheet documents of components (zovshell_spreadsheets.cpp) ----
    int IsSpreadsheetDocOpen(const char* name) const;
    int IsClassSpreadsheetOpen(DWORD_PTR id) const;
    int IsAnyClassSpreadsheetOpen() const;
    int IsAreaSpreadsheetOpen(int unused = 0) const;
    int IsSpreadsheetViewOpen(int classId) const;
    CStrList& GetChangedPreferences();
    int OpenClassSpreadsheet(int classId, int flag);

    // ---- Simulator block values of mapped components (zovshell_blockvalues.cpp) ----
    const CString& GetInputFileFormat() const;

    // ---- The results workbook in the desktop's spreadsheet program (zovshell_workbook.cpp) ----
    int ExportResultSheetsToText(int showMessage);

    // ---- Decision analysis (zovshell_decision.cpp) ----
    void RunDecisionTessary();

    // ---- The reporting assistant (zovshell_repasst.cpp) ----
    int OpenReportingAssistantInfo();
    int AddReportingAssistantEntry();
    int OpenResultsGrid();

    // ---- The process streams list (zovshell_streamslist.cpp) ----
    int OpenProcessStreamsList(int open);
    int IsProcessStreamsListOpen() const;

    // ---- Stream connections (zovshell_streams.cpp) ----
    DWORD_PTR ChooseDisconnectedStream(int onlyUnconnected);
    int UpdateStreamInTree(const CvlStream* stream, int flush);
    int ReconnectStream(DWORD_PTR id, int source);
    static int GetConnectorAt(const TList<CvlConnectorInfoNode>* connectors, int index, CvlConnectorInfoNode& node, DWORD_PTR* data);

    // ---- Edition flags ----
    int IsEdition(Edition edition) const;
    const char* GetEditionCode() const;

    // ---- Install-setting flags ----
    int UsesEditorForCapitalCosts() const;
    int UsesEditorForItemReports() const;
    int GetPfdVelmarMode() const;
    int ShowsSpreadsheetsInExcel() const;
    int GetViewSpreadsheetsInExcel() const;
    void SetViewSpreadsheetsInExcel(int on);
    int GetReportAdditionalData() const;

    // ---- Install paths and reference lists ----
    const CString& GetSourceDir() const;
    const CString& GetWorkingDir() const;
    const CString& GetSettingsFile() const;
    const CString& GetCostDir() const;
    const CString& GetPropertyFile() const;
    const CStrList& GetTowerModels() const;
    const CStrList& GetFlashModels() const;
    const CString& GetCustomFlag() const;
    const CString& GetInputFile() const;
    const CString& GetSimulatorType() const;

    // ---- Project state (the project-file operations fill these) ----
    int IsProjectOpen() const;
    const CStrList* GetProjectInfoNames() const;
    const CStrList* GetProjectInfoValues() const;
    void SetProjectOpen(int flag);
    int IsNotUpdating() const;
    CLogFile& GetLogFile();

    int ShowViewByName(const char* viewName);
    // ---- View commands (zovshell_viewcommands.cpp) ----
    int ShowBlockDiagram(int open);
    int ShowProcessFlowDiagram(int open);
    // ---- The plot plan (zovshell_plotplan.cpp) ----
    int ShowPlotPlan(int open);
    void SetPlotPlanBaseScale();
    bool ProjectHasAreas() const;
    int ShowCostBasis();
    int ShowAbout();

    // ---- Project lifecycle: state tests, timers and follow-ups (zovshell_project.cpp) ----
    int IsInputFileRead() const;
    void SetInputFileRead(int flag);
    int IsTimedRecoveryOn() const;
    void SetTimedRecoveryOn(int flag);
    int IsSecuredProject() const;
    int AreWorkFilesClean() const;
    int IsCommitted() const;
    int CountSourceAreas() const;
    int IsPipelineProject() const;
    int ProjectExists(const char* project, const char* scenario, const char* location) const;
    int IsOpenProjectPath(const char* project, const char* scenario, const char* location) const;
    int CanStartProject() const;
    UINT GetTimedRecoveryPeriod() const;
    static constexpr UINT kTimedRecoveryTimer = 20005;
    CString ProjectFolder(int which) const;

    // ---- Project commands (zovshell_project_commands.cpp) ----
    int NewProject(const char* projectName = nullptr, const char* scenarioName = nullptr);
    int OpenProject(const char* projectName);
    int OpenOrCreateAtStartup(const char* projectName, const char* scenarioName, CWnd* mainFrame);
    int ReloadProject(int ignored = 0);
    int CloseProject(int save);
    int EditProject();
    void PrepareClose();

    // ---- Opening and loading (zovshell_project_open.cpp) ----
    int BeginEdit() { return 1; }
    int OpenProjectByName(const char* projectName, const char* scenarioName, const char* location);

    // ---- Creating (zovshell_project_create.cpp) ----

    // ---- Specification tables by code (zovshell_specs.cpp) ----
    int EditSpecByCode(int code);
    static int IsStreamSpecCode(int code, int& streams);
    int CreateSpecEditor(int code, int streams, std::unique_ptr<CvlObjectUI>& editor, const char* path = nullptr);
    void OnPostprocessStmDocument(int code);
    void OnCloseStmDocument(const char* libraryFile);
    int EditLibraryRemarks();
    int EditSizingSelection(int code, const char* path = nullptr);
    int EditTextFileWaiting(const char* path);

    // ---- Saving (zovshell_project_save.cpp) ----
    int SaveProject();
    int AutoBackup(int mode);
    void OnTimedRecovery();
    void StepHook() {}
    void SaveAsHook() {}
    // Where the project's stored copy goes; tests put a failing store in its place.
    using CacheArchiveFunction = int (*)(const char*, const char*, const char*, const char*, const char*, int, HWND);

    // ---- Save as (zovshell_project_saveas.cpp) ----
    int SaveProjectAs();
    int AutomationSaveAs(const char* location, const char* projectName, const char* scenarioName, int overwrite);
    int SaveAsForRecovery(const char* location, CString& projectName, CString& scenarioName);

    // ---- For automation clients (zovshell_automation.cpp). Failures record the server's error
    // code and text. Project and scenario names must be plain folder names. ----
    int CreateProjectForAutomation(const char* project, const char* scenario, const char* archive, int units,
                                   int fromTemplate, const char* templateFolder, int overwrite);
    int DeleteProjectForAutomation(const char* archive, const char* project, const char* scenario);
    int EvaluateProjectDefault();
    int MapSimulatorBlocks(const CStrList& blocks);

    // ---- The simulator data load (zovshell_simulatorload.cpp) ----
    int LoadSimulatorData(int ask);

    // ---- Closing (zovshell_project_close.cpp) ----
    int ConfirmCloseProject();
    bool HasUnsavedChanges() const;
    void OnProjectSwitch() {}

    // ---- The project's file table and the loading of its data (zovshell_filetable.cpp,
    // zovshell_projectdata.cpp, zovshell_objectfiles.cpp) ----
    int ReadProjectFileTable();
    void SetSimulatorType(const char* type);
    const CStrList* GetSimulatorFileList() const;
    const CStrList* GetSimulatorObsList() const;
    const CString& GetSimulatorTemplatePath() const;
    const CString& GetUnitsOfMeasureFile() const;
    const CString& GetComponentMapFile() const;
    const CString& GetUnitsBasis() const;
    int IsUnitsMetric() const;
    int IsSimulatorDataLoaded() const;
    const CStrList& GetConfigurationNames() const;
    const CStrList* GetProcessUtilities() const;
    const ProjectFileInfo& GetProjectFileInfo() const;

    // ---- Flowsheet areas, imports and the stream update (zovshell_flowsheet.cpp,
    // zovshell_streams.cpp) ----
    int ReadFlowsheetAreas(const char* projectFile);
    int UpdateSimulatorStreams();
    int EditStreams() { return UpdateSimulatorStreams(); }

    // ---- Areas and components (zovshell_arealists.cpp, zovshell_areas.cpp,
    // zovshell_componentedit.cpp, zovshell_componentnames.cpp) ----
    int LoadAreaLists(const char* file, const char* source);
    const std::vector<CachedArea>& GetCachedAreas() const;
    int FindArea(const char* area, const char* source, const std::vector<CString>** items = nullptr) const;
    DWORD_PTR AddArea(const char* file, const char* areaName, const char* source, const char* type,
                      const char* length, const char* width, const char* height, int fromProjectView,
                      CString& objectName, int defaultSlots);
    DWORD_PTR AddComponent(const char* file, const char* name, const char* source, CStrList* slotNames,
                           CStrList* slotValues, const char* extraCards, const char* classCode, const char* area,
                           int slotsGiven, DWORD_PTR modelId);
    int RemoveComponent(DWORD_PTR componentId, CIdList* deleted);

    // ---- Mapping records of "projmap" and "map" (zovshell_mappingrecords.cpp,
    // zovshell_mappeddeletes.cpp) ----
    const MappingLists& GetMappingLists() const;

    // ---- Pre-mapped configurations (zovshell_premap.cpp) ----

    // ---- Project properties, pickers and imports (zovshell_properties.cpp, zovshell_imports.cpp) ----

    // ---- Merging (zovshell_merge.cpp) ----
    int MergeProject(int kind);

    // ---- Importing specifications (zovshell_import.cpp) ----
    void ImportProject();

    // ---- Exports for other estimating tools (zovshell_export.cpp) ----
    void ExportProject(const char* target);

    CString GetProjectInfoValue(const char* slot) const;
    void SetProjectInfoValue(const char* slot, const char* value);
    void GetBasisFileName(const char* project, const char* key, CString& file) const;
    int CanRemoveBasisFile(const char* key) const;
    int SelectBasisFile(const char* project, const char* scenario, const char* key);
    int RemoveBasisFile(const char* key);
    int ExportBasisFileToLibrary(const char* key, CString* exportedName = nullptr);
    int CalibrateIndexing(); // zovshell_calibration.cpp; 0 when the indexing stayed as it was
    int EditBasisItem(const char* project, const char* scenario, const char* key);
    static int GetBasisSpecCode(const char* key);

    // ---- Insulation and steel tables of the project basis (zovshell_basistables.cpp) ----
    void SelectInsulationTables(const char* selection, int code);

    // ---- The project document (zovshell_documents.cpp) ----

    // ---- Window title, workspace views and palettes (zovshell_views.cpp, zovshell_palettes.cpp,
    // zovshell_title.cpp). Every operation answers 0 when the main window is missing. ----
    int CreateWorkspaceViews();
    CZOVTreeCtrl* CreateProjectView(CWnd* parent);
    CProjBasisView* GetBasisView() const;
    void SetDocumentViewMode(int mode);
    int CreateCapitalBasisView();
    int CreatePalettes();
    int ExpandToAreas(DWORD_PTR id, int processView);
    CZOVProjView* GetActiveProjectView() const;
    int GetReportGroupViewIds(DWORD_PTR reportGroupId, CIdList& ids) const;
    void SelectProjectView();
    CString GetTitleBar() const;
    CString BuildWindowTitle(const char* documentPart, const char* buildText) const;
    int RemovePalettes();
    // The components palette's window, made now when it is not yet; null without palettes.
    CWnd* GetComponentsPalette() const;

    // ---- What the main frame asks before it closes (zovshell_framehooks.cpp; the spreadsheets
    // in zovshell_spreadsheets.cpp). ----
    int CloseAllSpreadsheetDocs(int save);
    int IsDatabaseServerRemote() const;

    // ---- Standard-basis windows (zovshell_stdbasis.cpp): library files opened in windows of
    // their own; paths compare without letter case. ----
    CDocument* OpenStdBasisDocument(const char* path);
    bool IsStdBasisDocumentOpen(const char* path) const;
    bool ActivateStdBasisDocument(const char* path);
    int CloseStdBasisDocuments();

    // ---- Project archives (zovshell_archives.cpp). A stored scenario folder holds two zip
    // archives named after the scenario: the project archive (extension "vzp", "vzt" while
    // projects open as templates) with the core files, and the data archive ("szp") with
    // everything else, subfolders included. A trailing separator of a folder argument is ignored. ----
    int HasProjectArchive(const char* location, const char* project, const char* scenario) const;
    int PackProjectArchives(const char* baseFolder, const char* project, const char* scenario, int parts);
    int UnpackProjectArchives(const char* folder, const char* baseName, const char* renameFolder);
    int LoadUnits();
    int UnloadUnits();

    // ---- Backup copies and the reporter test (zovshell_backup.cpp) ----
    int BackupProjectArchive(const char* project, const char* scenario);
    void SetLocalTimeSource(void (*localTime)(SYSTEMTIME*));
    int IsReporterClosed() const;

    // ---- Recording the project's data files (zovshell_datafiles.cpp) ----

    // ---- Diagram documents (zovshell_diagrams.cpp) ----
    int IsBlockDiagramOpen() const;
    int IsPfdOpen() const;
    int IsPidDiagramOpen() const;
    int IsPlotPlanOpen() const;
    int OpenBlockDiagram();
    int RegenerateBlockDiagram();
    int GeneratePfdPositions();
    void SetPfdVelmarMode(int flag);
    int ShowPidDiagram(int open);

    // ---- Diagram object files (zovshell_diagramplacement.cpp) ----
    static int WriteDiagramPlacement(const char* file, const char* record, const char* insertion,
                                     const char* symbolDefinition);

    // ---- Item handlers of the trees, the component list and the diagrams
    // (zovshell_itemhandlers.cpp). Each takes the item id, the screen point of the action and the
    // view code (1 process view, 0 project views, list and diagrams). A right click builds the
    // kind's menu, resolves it from the item's menu state, pops it up and runs the chosen entry;
    // each answers 0 for an id the object tree does not know as its kind. ----
    int OnRightClickItem(DWORD_PTR id, int x, int y, int viewCode);
    int OnRightClickSource(DWORD_PTR id, int x, int y, int viewCode);
    int OnRightClickArea(DWORD_PTR id, int x, int y, int viewCode);
    int OnRightClickUnitOperation(DWORD_PTR id, int x, int y, int viewCode = 1);
    int OnRightClickComponent(DWORD_PTR id, int x, int y, int viewCode = 0);
    int OnRightClickComponents(const CIdList* ids, int x, int y);
    int OnRightClickStream(DWORD_PTR id, int x, int y);
    int OnSelectRoot(int x, int y, int viewCode);
    int OnSelectSource(DWORD_PTR id, int x, int y, int viewCode);
    int OnSelectArea(DWORD_PTR id, int x, int y, int viewCode);
    int OnSelectUnitOperation(DWORD_PTR id, int x, int y, int viewCode);
    int OnSelectComponent(DWORD_PTR id, int x, int y, int viewCode);
    int OnDblClkItem(DWORD_PTR id, int x, int y, int viewCode);
    int OnDblClkSource(DWORD_PTR id, int x, int y, int viewCode);
    int OnDblClkArea(DWORD_PTR id, int x, int y, int viewCode = 0);
    int OnDblClkUnitOperation(DWORD_PTR id, int x, int y, int viewCode = 1);
    int OnDblClkComponent(DWORD_PTR id, int x, int y, int viewCode = 0);
    int OnDblClkStream(DWORD_PTR id, int x, int y);

    // ---- The commands of the item menus (zovshell_itemcommands.cpp): the chosen entry's text
    // is matched, case ignored, against the kind's entries in order; the first match runs and the
    // handler answers 1, 0 for an unknown item, a choice that matches nothing or a No. ----

    // ---- Menu state, markers and menu extensions (zovshell_itemmenus.cpp) ----
    const itemmenus::MenuState& GetItemMenuState() const;

    // ---- Mapping and sizing on items (zovshell_itemsizing.cpp) ----
    int MapItems(DWORD_PTR id);
    int GetSingleItemSizing() const;

    // ---- Units-of-measure and component-map files (zovshell_unitsmapfiles.cpp) ----
    int SelectUnitsFile();
    int SelectComponentMap();
    // ---- The project's specification files (zovshell_projectspecfiles.cpp) ----
    int IsSwitchedToNoSimulator() const;

    CString PickOrDevelopReferenceFile(const std::string& folder, const char* developTitle, const char* newPrompt,
                                       const char* basisPrompt, int mode);

    // ---- Mapping simulator blocks onto cost components (zovshell_mappingrun.cpp,
    // zovshell_mappingpreview.cpp, zovshell_mappingoptions.cpp, zovshell_lastsession.cpp) ----
    int MapItems();

    // ---- Operations the item menus reach whose subsystems have not landed yet
    // (zovshell_pendingitems.cpp): each tells the user that the entry is not available yet and
    // answers 0. ----

    // ---- The custom-model document (zovshell_custommodel.cpp) ----

    // ---- The reporter's single-item report (zovshell_singleitem.cpp) ----
    int DeleteReportFiles(const char* folder, const char* pattern);

    // ---- Scheduling links (zovshell_schedule.cpp) ----
    int WriteScheduleInput(CvlProject& project);
    void ExportScheduleToPrimavera(const char* first, const char* second, int productFlag);
    void ViewExistingSchedule();
    void DoScheduleOnly();
    void DoScheduleAndCostReporting();

    // ---- Evaluation of single items, areas, report groups and sources in place
    // (zovshell_evaluate_items.cpp). Each answers 1 when it evaluated (or handed on
    // to an evaluation that did) and 0 otherwise; incomplete specifications are named in a
    // message and nothing is evaluated. Runs write "TEMP.CCI" and open the error list on the
    // run's messages, or else show the item report of what was evaluated. ----
    int EvaluateItems(const CIdList* ids);

    // ---- The text item report of all items (zovshell_itemreportfile.cpp) ----
    int OpenItemReportFile();

    // ---- The investment analysis update of an older project at open
    // (zovshell_investmentupdate.cpp) ----
    void UpdateInvestmentAnalysis(int unused, int run);

    // ---- Requests of the specification and spreadsheet windows (controller/zovshell_specwindows.cpp):
    // components named by source, area object name and component object name; the item lists
    // of the spreadsheets as newline-separated texts with their count. ----
    void OnPostprocessSsmDocument(const char* source, const char* area, const char* component);
    void OnEditItemSmmDocument(const char* source, const char* area, const char* component);
    void OnEvaluateSsmDocument(const char* source, const char* area, const char* component);
    void OnSizingSsmDocument(const char* source, const char* area, const char* component);
    void OnAddItemSmmDocument(const char* source, const char* area, const char* classLabel, const char* subClassLabel,
                              const char* thirdLabel, const char* classCode);
    void OnDeleteItemsSmmDocument(const char* sources, const char* areas, const char* components, int count);
    void OnCopyItemsSmmDocument(const char* sources, const char* areas, const char* components, int count);
    void OnCutItemsSmmDocument(const char* sources, const char* areas, const char* components, int count);
    void OnPasteItemsSmmDocument(const char* source, const char* area);
    void OnPostprocessSmmDocument(const CvlMultipleComponent* spreadsheet, int classCode);

    // ---- Parameter screens (controller/zovshell_parameterscreens.cpp) ----
    int EditComponentByReference(long number);
    int ShowComponentParameters(DWORD_PTR id);
    const CString& GetPendingSpecComponent() const;
    const CString& GetPendingSpecSource() const;
    const CString& GetPendingSpecArea() const;

    // ---- Report groups (zovshell_reportgroups.cpp): the report-group view's items and
    // commands. A group is named by its id in that view; without the view each answers 0. ----
    int OnRightClickReportGroup(DWORD_PTR id, int x, int y);
    int OnDblClkReportGroup(DWORD_PTR id, int x, int y);
    int OnSelectReportGroup(DWORD_PTR id, int x, int y);
    int DeleteReportGroup(DWORD_PTR id);
    int AddReportGroup();
    int AddPipelineReportGroup();
    int ManageReportGroups();

    // ---- Deleting items (zovshell_itemdeletes.cpp) ----
    int ConfirmAndDeleteComponent(DWORD_PTR id);
    int ConfirmAndDeleteComponents(const CIdList* ids);
    int ConfirmAndDeleteArea(DWORD_PTR id);
    int DeleteStream(DWORD_PTR id);

    // ---- Adding areas and components (zovshell_additems.cpp) ----
    DWORD_PTR AddNewComponent(const char* itemCode, DWORD_PTR areaId);

    // ---- Copy and paste through the clipboard object file (zovshell_copycomponents.cpp,
    // zovshell_pastecomponents.cpp, zovshell_areaspecs.cpp) ----
    static CStrList FilterClipboardEntries(const CStrList& names, const CStrList& values, const char* units);

    // ---- Drag payload and drops (zovshell_drops.cpp) ----
    HGLOBAL__* MakeDragPayload(const char* view, const CIdList* ids) const;
    int ReadDragSource(HGLOBAL__* payload, CString& view) const;
    int ReadDragIds(HGLOBAL__* payload, CString& view, CIdList* ids) const;
    int ReadEquipmentDrop(HGLOBAL__* payload, CString& code) const;
    int MoveComponents(const CIdList* ids, DWORD_PTR areaId, int flush);
    int CopyDroppedComponents(DWORD_PTR areaId, const CIdList* ids, int flush);
    // Who relates objects for the moves; by default the object itself (a test injects failures).
    using RelationSetter = std::function<int(CvlObject& object, int relation, const CvlBaseObject& target)>;
    void SetRelationSetter(RelationSetter setter);

    // ---- Registered documents and deferred tree-update queues (zovshell_queues.cpp) ----
    const CIdList& GetAddedQueue() const;
    int FlushTreeChanges();
    int FlushChanges() { return FlushTreeChanges(); }
    int RegisterDocument(CItemHooks* document);
    int IsDocumentRegistered(CItemHooks* document) const;
    int UnregisterDocument(CItemHooks* document);
    CItemHooks* FindRegisteredDocument(const CDocument* document) const;
    CDocument* GetProjectDoc() const;
    void SetProjectDoc(CDocument* document);
    CDocument* GetBlockDiagramDoc() const;
    void SetBlockDiagramDoc(CDocument* document);
    CDocument* GetProcessFlowDiagramDoc() const;
    void SetProcessFlowDiagramDoc(CDocument* document);
    CDocument* GetPidDiagramDoc() const;
    void SetPidDiagramDoc(CDocument* document);
    CDocument* GetPlotPlanDoc() const;
    void SetPlotPlanDoc(CDocument* document);
    void SetProjectName(const char* name);
    void SetUpdating(int on);

    // ---- Settings, slots, security commands and companion programs (zovshell_settings.cpp,
    // zovshell_helpers.cpp) ----
    CDocument* GetSpareDoc() const;
    void SetSpareDoc(CDocument* document);
    void ApplyTimedRecoverySettings();
    int UseAlternateProjectBasis() const;
    int DoLogin();
    int DoChangeUserSecurity();
    int IsLoginOn() const;
    int SetProjectPassword();
    int ChangeProjectPassword();
    int RemoveProjectPassword();
    int HasProjectPassword() const;
    CStrList& GetTemplateRefreshList();
    int RunHelperProgram(const char* program, const std::vector<std::string>& arguments, int wait);
    int ShowReferenceHelp();

    // ---- Run commands beside the evaluation (zovshell_runcommands.cpp) ----
    int HasMessageFile();
    int ShowErrorMessages();
    int CreateRiskInput();
    int RunRiskAnalysis();
    int OpenRiskInput();
    int DeleteRiskInput();
    // The object file of the custom tasks: one record per kind of item ("Project", "Project
    // Component", "Unit Operation"), a slot per task whose value is the program, optionally
    // followed by a newline and "Yes" to reload the project after it.
    static constexpr const char* kCustomTasksFile = "CustomTasks";
    static std::string CustomTasksFile();
    int ShowCustomTasks();
    int RenumberProject(int areas, int components);

    // ---- Equipment classification and re-sizing (zovshell_classify.cpp) ----
    void SetClassificationItem(const char* name);
    void SetSizingAllowed(int allowed);

    // ---- Tools commands and companion programs on the open project (zovshell_tools.cpp) ----
    int RunCoaManager();
    int RunSpreadsheetApp();
    int RunDetailedEstimating(int displayReport);
    int UpdateCustomUserAttributes();
    int RunPidToolAndReload(const char* program);

    // ---- The 3D-model spreadsheet import (zovshell_sp3d.cpp) ----
    int ImportSp3dSpreadsheets(const char* folder, const CStringArray& sheets, const CStringArray& pipes,
                               const CStringArray& fittings);

    // ---- Utility models (zovshell_utility.cpp); a utility is named "Cooling Water" or
    // "Air - Instrument, Plant" ----
    int RunUtilityModel();
    int RunPidDatabaseCommand(int mode);
    int ShowInsightsDashboard();
    int LaunchWebExchange();
    int ManageMilestones();
    void SetReportAdditionalData(int value);

    // ---- Project evaluation, reports and item marks (zovshell_*.cpp) ----
    int DoEvaluateProject();
    int EvaluateProject(int showOperatingCosts, int showInvestmentAnalysis);
    int ScanProject();
    int IsProjectEvaluated() const;
    void ShowOperatingCosts();
    void ShowInvestmentAnalysis();
    const CStrList& GetEngineIdNames() const;
    const CStrList& GetEngineIdValues() const;
    void FreeEngineProjectIds();

    CDocument* OpenVlsFile(const char* path, int visible);
    int RefreshGridDocuments();
    SYSTEMTIME LocalTime() const;

    std::vector<std::string> ReportViewerCommand(const char* file, int readOnly, int secondSwitch,
                                                 const char* title) const;
    int ShowCapitalCosts();
    int RunReportEditor();
    int RunTqnVlsProgram();

    int GetUseVLEdit32ForCC() const;
    void SetUseVLEdit32ForCC(int flag);
    struct ComponentGroup
    {
        CString source;
        CStrList keys;
    };

    void SetVerifiedState(int state);
    void SetScheduleDetailsState(int state);
    int SetScheduleDetails(DWORD_PTR id, const char* slot);

private:

    // What area specifications are pasted on: the target's kind is told by the caller, never
    // guessed from the id's value.
    enum class SpecsTarget { Area, Source, ReportGroup };


    // ---- Steps of the simulator data load (zovshell_simulatorload.cpp) ----

    // ---- Steps of the project's data, areas, components and mapping (see their files) ----
    const char* ProjectObjectFile() const;
    ProjectFileInfo* ProjectInfo() const;



    int WriteObjectFiles(const std::vector<std::string>& files);

    // The record's identity: the main window and module instance it serves, the user instance
    // handed to every project-model call, and the object tree (owned when CreateObjectTree
    // made it, else borrowed).
    HWND m_mainWindow = nullptr;
    HANDLE m_instance = nullptr;
    unsigned m_userInstance = 0;
    int m_initialized = 0;
    CZOVObjTree* m_objTree = nullptr;
    std::unique_ptr<CZOVObjTree> m_ownedObjTree;
    // The state of the record by concern, each in its own header so that the operations that
    // need one include only that one.
    std::unique_ptr<OpenProjectState> m_openProject;
    // The cached area lists of the project's sources.
    std::unique_ptr<AreaCache> m_areaCache;
    std::unique_ptr<InstallSettings> m_install;
    std::unique_ptr<SignIn> m_signIn;
    std::unique_ptr<ViewRefresh> m_viewRefresh;
    std::unique_ptr<DiagramDocuments> m_documents;
    std::unique_ptr<SimulatorData> m_simulator;
    std::unique_ptr<BasisState> m_basis;
    std::unique_ptr<ResultLinks> m_results;
    std::unique_ptr<SpecSheets> m_specSheets;
    std::unique_ptr<ItemActionState> m_itemActions;

    // ---- The windows of the workspace views and palettes (zovshell_views.cpp) ----
    struct WorkspaceWindows;
    struct WorkspaceWindowsDeleter
    {
        void operator()(WorkspaceWindows* windows) const;
    };
    WorkspaceWindows& Windows() const;
    CZOVTreeCtrl* TreeOf(int processView) const;
    // The record's trees and palettes, made by the installed maker on first use; null without a
    // maker. The const form makes none.
    WorkspaceViews* Views();
    WorkspaceViews* Views() const;
    mutable std::unique_ptr<WorkspaceWindows, WorkspaceWindowsDeleter> m_windows;
};

// Whether the spreadsheet program registered for workbooks (the default value of
// "Excel.Application\CurVer" under the classes root, "Excel.Application.16") is newer than
// version 11 (controller/zovshell_excel.cpp).
int IsExcelNewerThan11();

// Registered with the object tree: rebuilds a node's list-row record when the node comes
// (reasons 1, 2, 5, 7) and deletes it when the node goes (3, 4, 6, 8); other reasons are ignored.
void ObjectTreeCallback(DWORD_PTR id, int reason);
// Registered with the project model before an import: adds the created object's node (kind 1
// component, 2 area, 3 stream) and queues it as added; other kinds and a missing name do nothing.
// Without a shell it serves the main window's; with a project (the one that made the object,
// the shell's own) the object is read through it.
void PaletteInsertCallback(const char* objectName, int kind);
void PaletteInsertCallback(ZovShell& shell, const char* objectName, int kind, const CvlProject* project = nullptr);
// Ends the text at its first "."; a text without one is unchanged.
void CutAtDecimalPoint(CString& text);
// The text after the last "-" when that "-" is not the first character, into out (1); otherwise
// out is left as it was (0).
int text_after_last_dash(const char* text, CString& out);
