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

    // Builds the record for the main window and module instance and initialises it
    // (IsInitialized tells whether that worked).
    ZovShell(HWND mainWindow, HANDLE instance);
    ~ZovShell();
    ZovShell(const ZovShell&) = delete;
    ZovShell& operator=(const ZovShell&) = delete;

    int Initialize();
    int Terminate();

    // ---- Getters, setters and small operations ----
    const CString& GetProjectName() const;
    unsigned GetUserInstance() const { return m_userInstance; }
    void SetProjectCards(const char* text);
    const char* GetProjectCards() const;
    int IsInitialized() const { return m_initialized; }
    void SetInitialized(int flag) { m_initialized = flag; }
    void SetUserControl(int flag);
    int GetUserControl() const;
    const CString& GetScenarioName() const;
    void SetScenarioName(const char* name);
    // "%s (%s)" of project and scenario; 0 (caption untouched) when either is empty.
    int GetProjectCaption(CString& caption) const;
    void SetMainWindow(HWND window);
    HWND GetMainWindow() const { return m_mainWindow; }
    void SetInstanceHandle(HANDLE instance);
    HANDLE GetInstanceHandle() const { return m_instance; }
    // Borrows a tree made elsewhere (tests); the record owns only the tree CreateObjectTree made.
    void SetObjTree(CZOVObjTree* tree) { m_objTree = tree; }
    CZOVObjTree* GetObjTree() const { return m_objTree; }
    // The record of the main window (the application's), or null while there is none.
    static ZovShell* FromMainWindow();
    // Whether the risk report workbook of the registry's risk-analysis kind exists in the
    // current folder.
    int RiskReportExists() const;
    // The edition flag the product name stands for (Zov, RXT, Brindle, Tessary, Plexo; any
    // case); 0 for any other name.
    int GetProductModuleFlag(const char* productName) const;
    // ---- Component slot readers (zovshell_components.cpp). The object tree names the
    // component's object file and record; the file is loaded for reading for the call when it
    // is not loaded already. Each answers 0, writing nothing, without an object tree, for id 0,
    // for an id that is no component of the tree, and when the object file cannot be loaded. ----
    // "OK", or "?" while the component's card text still holds an unfilled field ("?"); 0 also
    // when the object file holds no record of the component.
    int GetComponentStatus(DWORD_PTR id, CString& status) const;
    // The slot's value taken as a list: its first entry, or its first two (value and unit)
    // joined by two blanks; empty for a missing slot.
    int GetComponentSlotText(DWORD_PTR id, const char* slot, CString& text) const;
    // The slot read as a number (0 when it does not read as one); nonzero when it did.
    int GetComponentSlotNumber(DWORD_PTR id, const char* slot, double& number) const;
    // 1 when the record's card text holds no "?"; 0 when it does or cannot be read. With
    // skipRLines, a leading line that begins with "R", and a second one after it, are not tested.
    int IsComponentCardComplete(const char* file, const char* record, int skipRLines) const;
    // Points the open project at a simulator input file and loads it with the given mode.
    void SetSimulatorInputFile(const char* filePath, int loadMode, const char* simulatorName);
    void NoOp() {}
    // ---- The clipboard folder (zovshell_clipboard.cpp) ----
    // Before the main window closes: the clipboard's object file and the work files left in
    // the clipboard folder are removed.
    void ClearClipboard();
    void ResetClipboardFolder();
    // How many instances of the program run (the application's count); by default the
    // instances of this process's program file.
    void SetInstanceCounter(std::function<int()> counter);
    // A folder that must never be emptied wholesale, whatever the settings say: the root, the
    // home folder, or a folder that holds the user's data or projects.
    static bool IsTooWideToEmpty(const std::string& folder);
    // ---- Requests of other programs (zovshell_requests.cpp) ----
    // Says so on the status bar; request 0 also maximises the main window.
    void OnSpreadsheetRequest(WPARAM request, LPARAM ignored);
    void OnRegisteredMessageNoOp() {}
    // The process visualiser's request file "PROCV001.TMP" of "WorkingDir": a kind number on
    // the first line, a component's name on the second (each at most 254 bytes, no control
    // characters). Kind 4 answers 4; otherwise the component's screen opens
    // (OpenComponentParametersByName). 0 when the file is missing, malformed or names no
    // component of the tree.
    int ReadVisualiserRequest();
    // The component's node selected in the project tree and its spec sheet opened; 0 when the
    // tree has no such component.
    int OpenComponentParametersByName(const char* source, const char* area, const char* component);
    // The request of message 1235: read only while a project is open.
    int OnVisualiserRequest();

    // ---- The project object tree (zovshell_objtree.cpp). Queries of the "PROJ" source answer
    // 0, the list unchanged, when there is no tree or no such source. ----
    int CreateObjectTree();
    int ClearObjectTree();
    // Fills the tree from the open project and queues every new id as added (no flush).
    int LoadProjectIntoTree();
    int LoadSourceIntoTree(const CvlProject* project, const char* source, int origin, CIdList* ids);
    int LoadAreasIntoTree(const CvlProject* project, const char* source, int areaOrigin, CIdList* ids);
    int LoadAreaComponentsIntoTree(const CvlProject* project, const char* source, const CvlProjectObject& area,
                                   CIdList* ids);
    // The names the area's record lists that are no component of the area in the tree.
    int FindUnlinkedAreaComponents(const char* projectFile, const char* source, const char* area, CStrList& names);
    int LoadSimulatorItemsIntoTree();
    // The areas of the project components among the ids.
    std::vector<CString> GetComponentAreas(const CIdList& ids) const;
    // After a refresh took the mapped items off the tree: the components missing from the given
    // areas, the areas missing with their components, then the simulator items; flushes.
    int ReloadMappedItemsIntoTree(const std::vector<CString>& componentAreas);
    int LinkMappedComponents(DWORD_PTR modelId, const char* names, int sizing);
    // Adds every stream of the class; each is queued as an added stream. The list is not filled.
    int LoadStreamsIntoTree(int classId, CIdList* ids);
    DWORD_PTR AddStreamToTree(const CvlStream* stream, int flush);
    int GetSimulatorImpactIds(CIdList* ids) const;
    int GetSimulatorModelIds(CIdList* ids) const;
    int GetComponentIds(CIdList* ids) const;
    int GetStreamIds(CIdList* ids, int classId) const;
    int GetAreaIds(CIdList& ids) const;
    int GetAreaNames(CStrList& names) const;
    int GetSourceImpactIds(const char* source, CIdList& ids) const;
    DWORD_PTR FindComponentId(const char* componentName) const;
    // The text a component node shows: for an equipment component (1705) its "Display Name" from
    // the fifteenth character on, for another class its whole "CpItemDescription"; the object
    // name stands in for a missing slot.
    static CString ComponentDisplayText(const CvlObject& component);
    // 1 unless the simulator type is "No Simulator" (any case).
    int HasSimulator() const;
    // The plot-plan size of a component, and the plot-plan place of a new area or component
    // (zovshell_plotplan.cpp); 0 for ids the tree does not know as their kind. Loading a
    // project ignores the answer.
    int InitPlotPlanEquipmentInfo(DWORD_PTR componentId);
    int PlacePlotPlanItem(DWORD_PTR itemId);
    // A new component's placement record in "PFDDIG" and "PIDDIG" (zovshell_diagrams.cpp): its
    // creating simulator block's point with x times 3 (process flow) or 4 (P&ID), else
    // 250,250,0 or 10,10,0, and its type's symbol definition. 1 written.
    int PlaceComponentInPfd(DWORD_PTR id);
    int PlaceComponentInPidDiagram(DWORD_PTR id);

    // ---- Palette drops (zovshell_palettedrop.cpp) ----
    // The object is read through the open project given (the one that made it), else through
    // one opened for the call.
    int AddComponentNode(const char* name, const CvlProject* project = nullptr);
    int AddAreaNode(const char* name, const CvlProject* project = nullptr);
    int AddStreamNode(const char* name, const CvlProject* project = nullptr);
    // Once an import or merge through the callback is done: the nodes waiting in the added queue
    // show the names their items now have in the project (read through project).
    void ShowAddedNames(const CvlProject& project);
    // Places the components waiting in the added queue in the flow diagram, keeping their layout:
    // the group's top-left corner at drop (x then y) or, when null, at the right and bottom edge
    // of the other components. Called after every successful import drop.
    int SelectPendingObjects(const int* drop);
    // box: left, top, right, bottom.
    int GetFlowDiagramBounds(int box[4], const CIdList& ids);
    int MoveComponentsInFlowDiagram(const int point[2], const CIdList& ids);

    // ---- List-row records of the object tree's nodes (zovshell_itemattrs.cpp) ----
    int RebuildItemListInfo(DWORD_PTR id);
    int ReleaseItemListInfo(DWORD_PTR id);
    int RefreshItemAttributes(const CIdList* ids);
    int RefreshItemAttribute(DWORD_PTR id);
    int RefreshAllItemAttributes();
    int RefreshComponentAttributes();
    int RefreshAreaAttributes();
    void FillComponentListInfo(DWORD_PTR id, CZOVItemListInfo* info);
    void FillAreaListInfo(DWORD_PTR id, CZOVItemListInfo* info);
    void FillSourceListInfo(DWORD_PTR id, CZOVItemListInfo* info);
    CString GetInstallationBulksText(DWORD_PTR id) const;
    CString GetComponentReportGroupTitle(DWORD_PTR id) const;
    void LoadItemErrors(DWORD_PTR id, CZOVItemListInfo* info) const;
    // The node's record, or null.
    CZOVItemListInfo* GetItemListInfo(DWORD_PTR id) const;

    // ---- Component map keys, units and the area list (zovshell_mapkeys.cpp) ----
    // The list tested: with a map list key the keys of that area of "PROJ" (the map keeps no
    // groups of its own, so the group flag chooses the same list), else every component name.
    int MakeUniqueMapKey(const char* name, const char* mapListKey, CString& key, int group);
    int IsNotInComponentMap(const char* name, const char* mapListKey, const char* key, const char* newName);
    int UpgradeAreaList(const char* file);

    // ---- Spreadsheet documents of components (zovshell_spreadsheets.cpp) ----
    int CloseSpreadsheetDoc(const char* name, int flag);
    int IsSpreadsheetDocOpen(const char* name) const;
    int CloseComponentSpreadsheet(DWORD_PTR id, int flag);
    int CloseComponentSpreadsheets(const CIdList* ids, int flag);
    int IsComponentSpreadsheetOpen(DWORD_PTR id) const;
    int CloseClassSpreadsheet(DWORD_PTR id, int flag);
    int CloseClassSpreadsheets(const CIdList* ids, int flag);
    int IsClassSpreadsheetOpen(DWORD_PTR id) const;
    int IsAnyClassSpreadsheetOpen() const;
    int IsAreaSpreadsheetOpen(int unused = 0) const;
    // The multiple-component spreadsheet class of a component node's model, 0 for none.
    int ClassSpreadsheetOf(DWORD_PTR id) const;
    // The spreadsheet windows of the classes: whether the window of the class's family is open,
    // opening it (with the user's changed template applied once), and closing it by the class's
    // own default name. Opening answers 0 without an open project or a valid spreadsheet object.
    int IsSpreadsheetViewOpen(int classId) const;
    int OpenSpreadsheetView(int classId);
    int CloseSpreadsheetView(int classId);
    // Applies the user's templates of the listed area classes named in the changed list.
    int ApplyAreaSpreadsheetTemplates(const CStrList& changed, const CvlProject& project);
    CStrList& GetChangedPreferences();
    // The "Spreadsheet View" commands: flag 0 closes the class's window; otherwise 1 when it is
    // open, else it is opened.
    int OpenClassSpreadsheet(int classId, int flag);
    // The family a spreadsheet class belongs to (25013, 25016, 25019, 25023, 25037, 25001,
    // 25042), 0 for none.
    static int SpreadsheetFamilyOfClass(int classId);

    // ---- Simulator block values of mapped components (zovshell_blockvalues.cpp) ----
    int BlockFieldsToComponentValues(const char* blockCode, CStrList* blockNames, CStrList* blockValues,
                                     CStrList** componentNames, CStrList** componentValues);
    const CString& GetInputFileFormat() const;

    // ---- The results workbook in the desktop's spreadsheet program (zovshell_workbook.cpp) ----
    // Writes the text exports and the workbook "ZOVWB" of the scenario's result sheets and opens
    // it; 1 when the spreadsheet program could be reached.
    int OpenResultsWorkbookInExcel();
    // Writes the ".TXT" exports of the result sheets; with the message flag it says which.
    int ExportResultSheetsToText(int showMessage);
    // Releases the held link to the spreadsheet program; 1 when one was held.
    int ExcelUnloadWorkbook();
    int ExcelSyncUninitialize(int session);

    // ---- Decision analysis (zovshell_decision.cpp) ----
    // Command 32972: the decision dialog on the last decision kept in "proj", then scaling,
    // relocation, card rescaling, the capital report and the decision workbooks as chosen.
    void RunDecisionTessary();

    // ---- The reporting assistant (zovshell_repasst.cpp) ----
    // The editor of the scenario's "CMN_INFO".
    int OpenReportingAssistantInfo();
    // Refreshes the investment sheets, fills the first usable entry's sheet from its template
    // and shows the reporting assistant's sheets.
    int AddReportingAssistantEntry();
    int OpenResultsGrid();
    // Gives each listed sheet its grid archive: a sheet met for the first time gets a copy of
    // the installed "RepAsst.vlt", one the user formatted keeps its own.
    int OpenReportingAssistantSheets(const CStrList* sheets);

    // ---- The process streams list (zovshell_streamslist.cpp) ----
    // Opens (1) "STREAMS.SLT" of the scenario folder as the stream list, or brings an open one
    // to the front; closes (0) it. 1 when a list was opened, shown or closed.
    int OpenProcessStreamsList(int open);
    int IsProcessStreamsListOpen() const;

    // ---- Stream connections (zovshell_streams.cpp) ----
    DWORD_PTR ChooseDisconnectedStream(int onlyUnconnected);
    int ModifyStreamConnections(DWORD_PTR componentId, int flush);
    int CollectStreamConnections(DWORD_PTR componentId, CIdList* ids, int addMissing, int deleteMissing);
    // The same for a component already opened in the project.
    int CollectConnectedStreams(const CvlProjectObject& component, CvlProject& project, CIdList* ids, int addMissing,
                                int deleteMissing);
    // names: stream names with their class as each entry's data; actions: "ADD", "DELETE", ...
    int ApplyStreamChanges(const CStrList& names, const std::vector<int>& classes, const CStrList& actions);
    int UpdateStreamInTree(const CvlStream* stream, int flush);
    int EditStream(DWORD_PTR id);
    int RefreshStreams();
    int DisconnectStream(DWORD_PTR id, int source, int sink);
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
    // Sets the flag and keeps it at once as the install setting "View Spreadsheets in Excel".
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
    // The project information as slot names and values; null while no project has loaded it.
    const CStrList* GetProjectInfoNames() const;
    const CStrList* GetProjectInfoValues() const;
    void SetProjectOpen(int flag);
    int IsNotUpdating() const;
    CLogFile& GetLogFile();

    // A view of the open project by name, without regard to case: "BFD" and "PFD" open or bring
    // forward the diagrams (1), "STREAMS LIST" the process streams list (its answer); a positive
    // number goes to the main window as message 1227 (0). 0 without a project or name.
    int ShowViewByName(const char* viewName);
    // ---- View commands (zovshell_viewcommands.cpp) ----
    // Gives a document's first view the focus and activates its frame; answers 0.
    int ActivateDocument(CDocument* document);
    // With open set: activates the open diagram, or opens it; with open 0: closes it.
    int ShowBlockDiagram(int open);
    int ShowProcessFlowDiagram(int open);
    // ---- The plot plan (zovshell_plotplan.cpp) ----
    int ShowPlotPlan(int open);
    // Places what has no plot-plan place yet, then opens a fresh copy of the template as
    // "<project>.PPD" in the scenario's folder and fills it; 1 opened. A project name that could
    // leave the folder ('/', '\\' or "..") is refused before anything is deleted.
    int OpenPlotPlan(const char* projectName);
    CDocument* CreatePlotPlanFromTemplate(const char* path, const char* title);
    // Attaches the document to the project and adds every area, then every component, of the
    // "PROJ" source; 0 without that source.
    int LoadPlotPlanObjects(CDocument* document);
    // The units scale dialog over the project's stored scale; an open plot plan is closed
    // before and opened again after.
    void SetPlotPlanBaseScale();
    bool ProjectHasAreas() const;
    // The capital-cost basis values of the open project, read-only.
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
    // The areas under the object tree's source "PROJ"; 0 without a tree or that source.
    int CountSourceAreas() const;
    int IsPipelineProject() const;
    // Whether location/project (location/project/scenario) exists; without a location under
    // "ProjectArchiveDir".
    int ProjectExists(const char* project, const char* scenario, const char* location) const;
    // Whether the path names the open project (scenario), without regard to case.
    int IsOpenProjectPath(const char* project, const char* scenario, const char* location) const;
    int HasDbInfoFile() const;
    // 1 when a project is open or no P&ID, standard-basis or grid-spec document is open.
    int CanStartProject() const;
    // The period of the timed recovery in milliseconds for the settings "TimedRecovery" and
    // "TimedRecoveryInterval" (minutes, 0 for the default of 10, at most 1440); 0 when off.
    static UINT TimedRecoveryPeriod(int recoveryOn, DWORD intervalMinutes);
    // Arms timer 20005 on the main window from the settings (and sets the flag); 1 when armed.
    int ArmTimedRecovery();
    void KillTimedRecovery();
    UINT GetTimedRecoveryPeriod() const;
    static constexpr UINT kTimedRecoveryTimer = 20005;
    // The working (0) or archive (1) folder of the open project.
    CString ProjectFolder(int which) const;

    // ---- Project commands (zovshell_project_commands.cpp) ----
    int NewProject(const char* projectName = nullptr, const char* scenarioName = nullptr);
    // Without a name: the Open command's dialog; with one: that project in the record's scenario.
    int OpenProject(const char* projectName);
    int OpenOrCreateAtStartup(const char* projectName, const char* scenarioName, CWnd* mainFrame);
    int CreateProjectAtStartup(const char* projectName, const char* scenarioName, const char* location, int units,
                               int dialogType, const char* text256, const char* description, const char* remarks,
                               const char* existingFile, int kind);
    int ReloadProject(int ignored = 0);
    // Closes the open project, storing it first when save is set. The working copy is removed
    // only when it was stored or the user chose not to save; a failed store keeps it.
    int CloseProject(int save);
    int EditProject();
    void HideWorkspaceBar();
    void PrepareClose();

    // ---- Opening and loading (zovshell_project_open.cpp) ----
    int ChooseAndOpenProject();
    // Asks whether to save the open project and closes it before another is opened or made;
    // 0 when the user cancelled. templateNext keeps template mode on for what comes next.
    int CloseForSwitch(int templateNext);
    int OpenProjectFiles(const char* projectName, int security);
    // The project-security steps of an open in the working folder: an older project is made
    // public, then the password and the access rule are asked. 0 refused (the project closed
    // unsaved and dropped from the cache).
    int PassProjectSecurity(const char* projectName, const CString& working);
    // 1 loaded, 0 failed (the user was told), -1 abandoned by the simulator data.
    int LoadProject();
    int UpdateScreenModels(CvlProject& project);
    // With process data: "zovproc" made when missing, and the user told of simulator units the
    // units file does not define.
    void PrepareProcessFiles();
    int BeginEdit() { return 1; }
    // Opens a stored scenario by name (automation, start-up, command lines).
    int OpenProjectByName(const char* projectName, const char* scenarioName, const char* location);
    // Deletes this user's lock files of this machine that no live session holds, in the working
    // folder of the record's project and (same names) in its archive folder.
    void DeleteStaleLockFiles();

    // ---- Creating (zovshell_project_create.cpp) ----
    int CreateNewProject(const char* projectName, const char* scenarioName);
    int AppendCurrencyToCurrencyFile();

    // ---- Specification tables by code (zovshell_specs.cpp) ----
    // The editor of a table: of the open project, else of the library palette's file. A stream
    // table's editor is modal; any other opens a specification window that reports back through
    // the frame's "Postprocess STM Document" and "Close STM Document". 1 when an editor ran.
    int EditSpecByCode(int code);
    int EditProjectSpec(int code, int streams);
    int EditLibrarySpec(int code, int streams);
    static int IsStreamSpecCode(int code, int& streams);
    // The display name, unit-system flag and library category of a code; 0 for a code outside
    // the table.
    static int GetSpecTableName(int code, int& unitSystems, int& category, CString& name);
    // An editor on a library file (the palette's when path is null); 1 with the editor.
    int CreateSpecEditor(int code, int streams, std::unique_ptr<CvlObjectUI>& editor, const char* path = nullptr);
    int CommitSpecByCode(int code);
    void OnPostprocessStmDocument(int code);
    void OnCloseStmDocument(const char* libraryFile);
    int EditLibraryRemarks();
    int EditSizingSelection(int code, const char* path = nullptr);
    void OpenBasisDataFile(int code);
    // Opens the text file in our own text editor and waits for it; 0 (the user told) when the
    // editor could not start.
    int EditTextFileWaiting(const char* path);
    // Reads the open specification windows' values again; closes them all.
    void RefreshSpecWindows();
    void CloseSpecWindows();

    // ---- Saving (zovshell_project_save.cpp) ----
    int SaveProject();
    int ArchiveScenario(const char* projectName, const char* archiveProject, const char* scenarioName);
    int SaveProjectFiles();
    // The project state of the close, the shutdown and the simulator subsystem. unloading: the
    // project is released right after, and the trees with it.
    int SaveProjectState(int unloading = 0);
    void CommitProjectFiles();
    void ReloadProjectFiles();
    void SaveProjectInformation();
    int SaveEstimatePlan();
    // mode 0 timed backup, 1 before a task; 1 when nothing was to be saved.
    int AutoBackup(int mode);
    void OnTimedRecovery();
    void StepHook() {}
    void SaveAsHook() {}
    // Where the project's stored copy goes; tests put a failing store in its place.
    using CacheArchiveFunction = int (*)(const char*, const char*, const char*, const char*, const char*, int, HWND);
    void SetCacheArchiveFunction(CacheArchiveFunction function);

    // ---- Save as (zovshell_project_saveas.cpp) ----
    int SaveProjectAs();
    // Types 3 and 9 interactive, 4 the recovery save; the buffers (kYqwPathSize) are proposals
    // in and the choice out.
    int DoSaveProjectAs(int dialogType, char* location, char* projectName, char* scenarioName);
    int AutomationSaveAs(const char* location, const char* projectName, const char* scenarioName, int overwrite);
    int SaveAsForAutomation(const char* location, const char* projectName, const char* scenarioName);
    // The recovery's save of a cached project into location; on 1 the names are the saved ones.
    int SaveAsForRecovery(const char* location, CString& projectName, CString& scenarioName);

    // ---- For automation clients (zovshell_automation.cpp). Failures record the server's error
    // code and text. Project and scenario names must be plain folder names. ----
    int CreateProjectForAutomation(const char* project, const char* scenario, const char* archive, int units,
                                   int fromTemplate, const char* templateFolder, int overwrite);
    int DeleteProjectForAutomation(const char* archive, const char* project, const char* scenario);
    void RecordCreatorOfProject(const char* project, const char* scenario);
    // Scans (unless "ScanFirst" is 0) and evaluates the open project without dialogs, writing
    // the cost-done marker; 0 only when the project cannot be opened or the scan fails.
    int EvaluateProjectDefault();
    // Maps the simulator blocks named in the list onto cost components.
    int MapSimulatorBlocks(const CStrList& blocks);

    // ---- The simulator data load (zovshell_simulatorload.cpp) ----
    // "Load Data": "Simulator file not found." without an input file, else the load.
    int LoadSimulatorData(int ask);
    void PromptLoadSimulatorData(int fromOtherProject, int extra);
    // The load, with "Load Failed" and the reader's reason when it fails.
    int LoadSimulatorDataInteractive(CStrList* first, CStrList* second);
    // The load proper: the backups, the read, and the restore or the steps after a good read.
    int LoadSimulatorDataFile(CStrList* first, CStrList* second, int fromOtherProject, int extra);
    int ReadSimulatorReport(const char* folder);
    // The report test-loaded and its simulator compared with the expected type code.
    int CheckSimulatorReport(int expectedCode, const char* reportPath);
    int CheckSimulatorUnits();
    int ResetSimulatorData();
    int RefreshAfterSimulatorLoad(const CStrList& areaNames);
    // Areas of "PROJ" among the names that hold nothing now and did not come from the simulator.
    int DeleteVacatedAreas(const CStrList& areaNames);
    int DiscardProcessBackup();
    int DeleteProjectStreams();
    // The WinGEMS parameters of every block written into the slots the translation table
    // "TQN_GEM2" names (zovshell_wingems.cpp); the messages of missing values do not stop it.
    int TranslateWinGemsParameters(const char* processFile);
    // Closes every stream grid document.
    int CloseStreamGridDocuments();

    // ---- Closing (zovshell_project_close.cpp) ----
    int DoCloseProject();
    int CloseProjectDocuments();
    int UnloadProjectFiles();
    int ReleaseProject();
    void FinishProjectClose();
    int SaveAndUnloadProject();
    // 6 Yes, 7 No, 2 Cancel. No without asking when the project holds no change of the user's.
    int ConfirmCloseProject();
    // Whether the user changed anything in the open project that a save would keep since it
    // was opened or saved (projectchangemark.h); true when that is not known.
    bool HasUnsavedChanges() const;
    int ConfirmDeleteArea();
    int ConfirmDeleteComponent();
    int ConfirmDeleteReportGroup();
    void SetQuestion(const char* caption, const char* text);
    int AskYesNo();
    int DoEditProject();
    int DoDeleteProject();
    // Deletes a stored project (picked when project is empty) from the archive location and the
    // cache after the user confirmed; a project with a locked or live scenario is refused.
    int DeleteProject(CString& project);
    // 1 when no scenario of the stored project is locked or held by a live session; otherwise
    // tells the user why and answers 0.
    int IsStoredProjectFree(const CString& project);
    void OnProjectSwitch() {}

    // ---- The project's file table and the loading of its data (zovshell_filetable.cpp,
    // zovshell_projectdata.cpp, zovshell_objectfiles.cpp) ----
    // With a project open: the file table from the project information (the units file is
    // always "TQNUNTUN", the map file "map"), an empty "Capital Report File" named after the
    // project, then the simulator type.
    int ReadProjectFileTable();
    // Stores the type, loads its cross reference and sets the engine input template's path.
    void SetSimulatorType(const char* type);
    // Replaces the two file-table lists with the type's entries of the cross reference; a type
    // the cross reference lacks leaves them as they are.
    int LoadSimulatorCrossReference();
    const CStrList* GetSimulatorFileList() const;
    const CStrList* GetSimulatorObsList() const;
    const CString& GetSimulatorTemplatePath() const;
    const CString& GetUnitsOfMeasureFile() const;
    const CString& GetComponentMapFile() const;
    const CString& GetUnitsBasis() const;
    int IsUnitsMetric() const;
    int IsSimulatorDataLoaded() const;
    // 1; with skip 0 the project's data is loaded first and a failure told to the user.
    int LoadProjectFiles(int skip);
    // Loads the data and tells the user of a failure; 1 when loaded.
    int ReportProjectFileLoad();
    // 1 loaded, 0 the project files are incomplete, -3 the simulator data cannot be read.
    int ReadProjectFiles();
    int OpenSimulatorProjectData();
    int OpenPlainProjectData();
    // The object files of a plain project made from the installed "EMPTY" template.
    int CreateProjectFiles();
    int WriteSizerOptions(const char* file);
    void SetDefaultMappingOptions();
    int LoadConfigurationNames();
    const CStrList& GetConfigurationNames() const;
    // Stamps a map file older than version 2.1 with the product's version; 1 when stamped.
    int UpgradeMapFile(const char* file);
    // Loads / writes the lists of a kind: 3051 project information and imports, 3053 mapped
    // models, 3054 units of measure; other kinds read nothing and answer 1.
    int LoadObjectFile(const char* file, int kind);
    int SaveObjectFile(const char* file, int kind);
    // Frees the source-area table and saves the project file and the mapped areas; 0 when the
    // project file holds no file information record.
    int SaveFileInformation(const char* projectFile);
    void FreeFileTableLists();
    void ResetProjectLists();
    int LoadProcessUtilities();
    // The process utilities' names as last loaded; null before the first load.
    const CStrList* GetProcessUtilities() const;
    const ProjectFileInfo& GetProjectFileInfo() const;

    // ---- Flowsheet areas, imports and the stream update (zovshell_flowsheet.cpp,
    // zovshell_streams.cpp) ----
    // Builds the source-area table from the process file: a section's area is reused or made
    // (15 x 15 "GRADE" in a metric project, 50 x 50 otherwise), its blocks split into mapped and
    // unmapped. 0 when the process file has no sections or a section has no record.
    int ReadFlowsheetAreas(const char* projectFile);
    // Loads the areas of every import, then removes the imports that hold none.
    void LoadImportAreas();
    int LoadImportAreaLists(const char* file, const char* importName);
    // The stream editor over the project's streams; its deletions and changes reach the trees.
    int UpdateSimulatorStreams();
    int EditStreams() { return UpdateSimulatorStreams(); }

    // ---- Areas and components (zovshell_arealists.cpp, zovshell_areas.cpp,
    // zovshell_componentedit.cpp, zovshell_componentnames.cpp) ----
    // The cached area lists of a source read from an object file (the file converted from an
    // older form on the way); 1, or 0 when its area list cannot be read.
    int LoadAreaLists(const char* file, const char* source);
    const std::vector<CachedArea>& GetCachedAreas() const;
    // The index of the area of that object name (exactly) and source (any case) in the cached
    // lists, with its component list; -1 when it is not there.
    int FindArea(const char* area, const char* source, const std::vector<CString>** items = nullptr) const;
    // The leading text filled with blanks to 14 characters, then the trailing text.
    static const CString& MakePaddedKey(const char* trailing, const char* leading, CString& key);
    int OpenObjectFile(const char* file);
    int SaveProjectInfo(const char* file);
    int SaveProjectFileInfo(const char* file);
    // Adds an area; its id, or 0 when refused (a name already shown: from the project view the
    // user is told; from elsewhere objectName names the existing area).
    DWORD_PTR AddArea(const char* file, const char* areaName, const char* source, const char* type,
                      const char* length, const char* width, const char* height, int fromProjectView,
                      CString& objectName, int defaultSlots);
    DWORD_PTR CreatePipelineArea(const char* file, const char* areaName, const char* source, int fromProjectView,
                                 CString& objectName, const CvlObject* templateObject);
    // The project view's commands: the area dialog, then the area; 0 when cancelled or refused.
    DWORD_PTR AddNewArea(DWORD_PTR sourceId);
    DWORD_PTR AddPipelineArea(DWORD_PTR sourceId);
    DWORD_PTR AddComponent(const char* file, const char* name, const char* source, CStrList* slotNames,
                           CStrList* slotValues, const char* extraCards, const char* classCode, const char* area,
                           int slotsGiven, DWORD_PTR modelId);
    int ConvertProcessEquipmentClass(const char* classCode);
    DWORD_PTR CreateComponentUnderNode(DWORD_PTR areaId, CString& classLabel, CString& subClassLabel,
                                       CString& thirdLabel, CString& classCode, int dialogFlag);
    int SelectComponentClass(const char* cards, CString& name, CString& classCode, CString& classLabel,
                             CString& subClassLabel, CString& thirdLabel, int dialogFlag);
    // 1 when the item of the description may stand in the area: items whose code begins with
    // "D" or "E" stay out of pipeline areas, "P" items go only into them.
    int CheckPipelineAreaRule(const char* description, const char* area);
    int CreateModelComponent(const char* area, const char* objectName, const char* description, const char* type);
    // Components of a unit-cost library (or the cost database) and of an equipment-model library,
    // filled from the item the user picks (zovshell_additems.cpp); 0 with nothing left
    // behind when a choice is cancelled or fails.
    int CreateCostDatabaseComponent(const char* area, const char* objectName, const char* description,
                                    const char* type);
    int CreateLibraryComponent(const char* area, const char* objectName, const char* description, const char* type);
    // 1 when the area left the project with its components; 0 for an id that is no area, or when
    // the area object could not be deleted (deleted then lists only the components removed).
    int DeleteArea(DWORD_PTR areaId, CIdList* deleted);
    int RemoveComponent(DWORD_PTR componentId, CIdList* deleted);
    int RenameComponent(DWORD_PTR componentId, const char* proposal);
    int ApplyComponentName(DWORD_PTR componentId, const char* newName);
    // The project model's answer to deleting the object (class 1705, or the class the project
    // file gives with lookUpClass); 0 for an empty name or an object that cannot be opened.
    int DeleteObjectByName(const char* name, int lookUpClass);

    // ---- Mapping records of "projmap" and "map" (zovshell_mappingrecords.cpp,
    // zovshell_mappeddeletes.cpp) ----
    const MappingLists& GetMappingLists() const;
    int SaveMappedAreas(const char* file);
    int CreateMappingFile(const char* file);
    int LoadMappedNamesAndAreas(const char* file);
    int BackupAndSnapshotMappings();
    int SnapshotLastSession();
    int LoadLastSessionLists();
    void FreeMappingLists();
    int EnsureLastMappingRecords();
    // "%s@@!!%s" of block and target entry; empty when either is empty.
    static CString TargetAreaKey(const char* block, const char* entry);
    int StoreMappedTargetArea(DWORD_PTR blockId, DWORD_PTR componentId, int kind);
    int FindMappedTargetArea(const char* block, const char* entry, CString& area, int runMode);
    int FindLastSessionTargetArea(const char* block, const char* entry, CString& area);
    int FindLastMappingTargetArea(const char* block, const char* entry, CString& area);
    int RecordLastMapping(DWORD_PTR blockId);
    int AddMappedNames(const char* block, const char* names);
    int IsBlockMapped(DWORD_PTR blockId) const;
    int GetMappedComponentNames(DWORD_PTR blockId, CString& names) const;
    int ListMappedComponentNames(CStrList& names) const;
    int DeleteMappedComponents(const CIdList* blockIds, CIdList* deletedIds);
    int DeleteMappedComponentsOfBlock(DWORD_PTR blockId, CIdList* deletedIds);
    // 1 when the component was unlinked from the block and deleted.
    int DeleteMappedComponent(DWORD_PTR blockId, DWORD_PTR componentId);
    // Reads the flowsheet areas of "proj" again and then the import areas.
    void ReloadFlowsheetData();
    // The mapping or the imports changed: the next project-state save writes the file
    // information and refreshes the mapped items in the trees.
    void MarkFileInformationChanged();

    // ---- Pre-mapped configurations (zovshell_premap.cpp) ----
    int IsConfigurationModel(const char* model) const;
    int IsConfigurationBlock(const char* block);
    int ReadPremapConfiguration(const char* block, CString& configuration);
    int NeedsPremap(const char* block, const char* configuration);
    int FindDefaultConfiguration(const char* block, const char* configuration, CString& fallback);
    int StoreBlockConfiguration(const char* file, const char* record, DWORD_PTR blockId);
    int OrderPremappedTargets(const char* block, const char* targets, CString& ordered);
    int GetConfigurationDefaultTargets(const char* block, CString& list);
    static int RemoveDefaultRoleTargets(CString& list, const char* defaults);
    static int RemoveMappedTargets(CString& list, const char* names);
    static int RemoveTargetsByName(CString& list, const char* entries);
    static int FilterTargetList(CString& list, const char* other, int byNamePart);

    // ---- Project properties, pickers and imports (zovshell_properties.cpp, zovshell_imports.cpp) ----
    int EditProjectProperties();
    int SelectArchivedProject(const char* leaveOut, const char* prompt, CString& project);

    // ---- Merging (zovshell_merge.cpp) ----
    // The merge of kind 101 (the whole project) or 151 (chosen areas), then the default archive
    // folder set back to what it was: that setting's result.
    int MergeProject(int kind);
    // 1 when the merge ran; 0 for a refusal, which leaves the open project unchanged.
    int DoMergeProject(int mode);

    // ---- Importing specifications (zovshell_import.cpp) ----
    // A stored project of the same units and units cards, exported and imported into the open
    // one; its new areas and components join the trees.
    void ImportProject();
    // 1 when the open project's "STD.STD" and the stored project's carry the same units cards;
    // the scenario is not used.
    int SameUnitsCards(const char* project, const char* scenario);
    // Exports the stored project and imports that transfer file into the open project: the
    // import's result; 0 when either project cannot be opened.
    int ExportProjectForImport(const char* project, const char* scenario, int option);
    // Writes the card file (none: "STD.STD") from the cards of the project file's record
    // "Project Info"; without cards the file stays as it is. 1.
    int ImportStdBasisCards(const char* destination);

    // ---- Exports for other estimating tools (zovshell_export.cpp) ----
    // Writes the open project for the target ("VELMAR 2000 (specs)" or "RXT") into a file the
    // user chooses; failures are told. The current folder and the loaded project file are as
    // they were afterwards.
    void ExportProject(const char* target);
    // Converts "STD.STD" once per project (the record "Project Info" marks it done); a failed
    // step leaves the card file and the mark as they were.
    void UpgradeStdBasisFile();
    int SelectOtherScenario(const char* prompt, CString& scenario, int flag);
    void DeleteEmptyImports();
    // 1; the import's files are gone and the last import takes its number. A last import whose
    // files cannot all be copied keeps its number and files (the user is told which failed).
    int DeleteImport(const char* name);

    // A slot of the project information; SetProjectInfoValue adds it when missing.
    CString GetProjectInfoValue(const char* slot) const;
    void SetProjectInfoValue(const char* slot, const char* value);
    // The specification file chosen for a basis key: the value of the key's project
    // information slot ("COA File", "Input File Format" ...) when the key has one and the value
    // is not empty; otherwise the file is left as it was (callers pass it empty). The project
    // name is not used.
    void GetBasisFileName(const char* project, const char* key, CString& file) const;
    // 1 when a specification file is chosen for the key (GetBasisFileName names one).
    int CanRemoveBasisFile(const char* key) const;
    // The basis view's file operations on the selected key: choosing its specification file
    // (zovshell_basisselect.cpp: installed and labelled after the key's checks; 0 for a key
    // without a file, an unknown key or one whose selection is still to come), taking it out of
    // the project, exporting it to a library and calibrating the indexing.
    int SelectBasisFile(const char* project, const char* scenario, const char* key);
    // Takes the key's file out of the project (zovshell_basisops.cpp): its project copy, its
    // "projinfo" slot, its label and the controller's copy of the name; for the table kinds the
    // tables the user unticks. 1 when something was removed or asked, 0 for a key without one.
    int RemoveBasisFile(const char* key);
    // Exports the project's copy of the key's file into a user library; exportedName, when given,
    // receives the library copy's name (not for the table kinds). 1 when exported.
    int ExportBasisFileToLibrary(const char* key, CString* exportedName = nullptr);
    int CalibrateIndexing(); // zovshell_calibration.cpp; 0 when the indexing stayed as it was
    // Opens the editor of a basis key (compared without case) for the open project, within the
    // editions that serve it: a specification table by its code, the sizing selection, one of
    // the five basis trees (one tree at a time), a simulator setting, the streams or the project
    // properties. In the Plexo edition a key the common groups leave becomes the current basis
    // section key. The editor's result; 1 for an opened tree, a changed simulator type or file,
    // reloaded units, a component-map edit and the streams edit; 0 for a key not served here, a
    // cancel or a refusal (named in a message).
    int EditBasisItem(const char* project, const char* scenario, const char* key);
    // The specification code of a key as the standard-basis document edits it, in every edition;
    // 0 for an absent key or a key without a table of its own.
    static int GetBasisSpecCode(const char* key);
    // Lets the user choose a basis key's file by chooser kind: name holds the current name on
    // entry and the chosen one on return; a cancelled chooser leaves it, a kind without a
    // chooser empties it.
    void ChooseBasisFile(int kind, CString& name);
    // A units-of-measure or component-map reference file of the project's simulator: 1 with the
    // chosen base name, else the dialog's answer and the name unchanged; 0, after telling the
    // user, when the project has no simulator type.
    int ChooseUnitsOfMeasureFile(const char* prompt, CString& name);
    int ChooseComponentMapFile(const char* prompt, CString& name);
    // The reference subfolder of the project's simulator type: "no_sim" for none chosen; false
    // (folder empty) when the project names no type.
    int GetSimulatorFolder(CString& folder) const;
    // 1 below 1000 custom pipe specifications, -1 at 1000 or more, 0 when the specification
    // cannot be read: the library file of that name, or (none) the project's own.
    int CheckCustomPipeSpecLimit(const char* file);
    // The simulator report file from an open-file dialog: the whole path on OK, unchanged
    // otherwise; 1.
    int ChooseSimulatorFile(CString& path);

    // ---- Insulation and steel tables of the project basis (zovshell_basistables.cpp) ----
    // Keeps exactly the library tables of the selection (one ".DAT" name a line) in the
    // project: a table no longer chosen loses its local file, a new one is copied in under the
    // first free numbered name ("INSHOT01.DAT" ...) and handed to the project model; the maps,
    // "projinfo" and the project information lists follow. A table that cannot be copied or
    // read, or whose name could leave the library folder, is left out and named in one message.
    // Insulation: 22021 hot, any other code cold. Steel acts for 22018 only.
    void SelectInsulationTables(const char* selection, int code);
    void SelectSteelTables(const char* selection, int code);
    // Copies of the file maps (library table -> local file) of the open project.
    void GetHotInsulationTables(std::map<std::string, std::string>& files) const;
    void GetColdInsulationTables(std::map<std::string, std::string>& files) const;
    void GetSteelTables(std::map<std::string, std::string>& files) const;
    // The maps of the kind, and storing them back whole (with the chooser's current choice).
    BasisTableMaps GetBasisTableMaps(int code) const;
    void SetBasisTableMaps(int code, const BasisTableMaps& maps);
    // Rebuilds the maps of an opened project from the project information's lists and the
    // table name of each local file, so removal, export and a new selection see its tables.
    void RebuildBasisTableMaps();
    // Empties the maps: the tables of a closed project are no one's.
    void ClearBasisTableMaps();

    // ---- The project document (zovshell_documents.cpp) ----
    // Opens the project's document (".YQW" of template 129) in the working folder; 1 when open.
    int OpenZOVDocument(const char* projectName);
    int CloseZOVDocument();
    CDocument* FindOpenDocument(const char* path) const;

    // ---- Window title, workspace views and palettes (zovshell_views.cpp, zovshell_palettes.cpp,
    // zovshell_title.cpp). Every operation answers 0 when the main window is missing. ----
    // The explorer's three trees (project basis, process, project) on the explorer bar's tabs.
    int CreateWorkspaceViews();
    // Enables or disables the process and project tabs of the explorer bar (a template has none).
    void EnableTreeTabs(BOOL enable);
    // New trees on the parent (the explorer bar's tab window); the record owns them.
    CZOVTreeCtrl* CreateProcessView(CWnd* parent);
    CZOVTreeCtrl* CreateProjectView(CWnd* parent);
    CProjBasisView* CreateBasisView(CWnd* parent);
    // The explorer's project-basis tree; null before it is made.
    CProjBasisView* GetBasisView() const;
    // 1 when the product is "Plexo" and "Settings\ShowReportGroup" is missing or nonzero.
    int UseReportGroupView() const;
    // Set the project document's view mode (3, 2, 1) and activate the tab; 1 when found.
    int ShowProjectViewTab();
    int ShowProcessViewTab();
    int ShowBasisViewTab();
    void SetDocumentViewMode(int mode);
    int CreateCapitalBasisView();
    int CreatePalettes();
    // On the process view when processView is nonzero, else on the project view.
    int ExpandTreeItem(DWORD_PTR id, int processView);
    int CollapseTreeItem(DWORD_PTR id, int processView);
    int ExpandToAreas(DWORD_PTR id, int processView);
    CZOVProjView* GetActiveProjectView() const;
    CZOVProcView* GetProcessView() const;
    ReportGroupTree* GetReportGroupView() const;
    int HasReportGroupView() const;
    int GetReportGroupViewIds(DWORD_PTR reportGroupId, CIdList& ids) const;
    // Rebuilds the project view when the report-group choice changed.
    void SelectProjectView();
    CString GetTitleBar() const;
    CString BuildWindowTitle(const char* documentPart, const char* buildText) const;
    int RetitleProject(const char* newProject, const char* oldProject, const char* oldScenario,
                       const char* newScenario, const char* newDocumentPath);
    int RemoveProjectView();
    int RemoveProcessView();
    int RemoveBasisView();
    int RemoveWorkspaceViews();
    int RemovePalettes();
    int RemoveBasisWindowView();
    CWnd* GetComponentsPalette() const { return m_componentsPalette; }

    // ---- What the main frame asks before it closes (zovshell_framehooks.cpp; the spreadsheets
    // in zovshell_spreadsheets.cpp). ----
    // 1 when every spreadsheet document closed (saved first when save is set).
    int CloseAllSpreadsheetDocs(int save);
    // 1 when the project's engine database server is on another machine.
    int IsDatabaseServerRemote() const;

    // ---- Standard-basis windows (zovshell_stdbasis.cpp): library files opened in windows of
    // their own; paths compare without letter case. ----
    // Opens the file in a standard-basis window, shown; the document, or null (no path, no
    // template, or the window could not be made).
    CDocument* OpenStdBasisDocument(const char* path);
    bool IsStdBasisDocumentOpen(const char* path) const;
    bool AnyStdBasisDocumentOpen() const;
    // Brings the window of the file to the front; false when it is not open.
    bool ActivateStdBasisDocument(const char* path);
    // Closes every standard-basis window, each asking its specification to close first; stops
    // with 0 at the first that stays open, 1 when all closed.
    int CloseStdBasisDocuments();

    // ---- Project archives (zovshell_archives.cpp). A stored scenario folder holds two zip
    // archives named after the scenario: the project archive (extension "vzp", "vzt" while
    // projects open as templates) with the core files, and the data archive ("szp") with
    // everything else, subfolders included. A trailing separator of a folder argument is ignored. ----
    // Nonzero when location/project/scenario holds a project archive; 0 when an argument is empty.
    int HasProjectArchive(const char* location, const char* project, const char* scenario) const;
    // Packs base/project/scenario: parts 1 the project archive, 2 the data archive. Nonzero on
    // success (also for parts 0); 0 without a base folder, without both names, or when an archive
    // could not be written (a failed data archive also removes the project archive of this call).
    int PackProjectArchives(const char* baseFolder, const char* project, const char* scenario, int parts);
    // Extracts the archives of the folder (named baseName, else the only one there, else the one
    // the user picks) into it and deletes them. 1 when done or when there was nothing to extract;
    // 0 without a folder, or when an archive could not be extracted completely: then the archives
    // stay, the folder is not marked unpacked, and the user is told which archive and why.
    // renameFolder (may be empty) is where a stored archive of another name may take baseName.
    int UnpackProjectArchives(const char* folder, const char* baseName, const char* renameFolder);
    // Deletes from the folder the files that the scenario's archives hold, never the archives
    // themselves and never anything outside the folder.
    void DeleteArchivedFiles(const char* folder, const char* scenario);
    // Nonzero when the folder holds the unpacked marker "_$project.tjq".
    int IsProjectUnpacked(const char* folder) const;
    // 1 unless the per-user setting "ArchiveInCompressionMode" is 0.
    int IsArchiveCompressionOn() const;
    // Writes back and releases "proc", "proj" and "BLKDIG" and unloads the units, before an
    // archiving save; ReloadUnitsAfterArchive loads the units again after it.
    int CloseObjectFilesForArchive();
    int ReloadUnitsAfterArchive();
    // The project's units of measure around outside programs and archiving (zovshell_mapkeys.cpp):
    // 1; LoadUnits answers 0, after telling the user, when the open project and scenario cannot
    // be opened.
    int LoadUnits();
    int UnloadUnits();

    // ---- Backup copies and the reporter test (zovshell_backup.cpp) ----
    // Packs the scenario's project archive and moves it into the backup folder
    // (ProjectBackupDir/project/scenario, with "UniqueNames" under "Settings\Backup" a folder per
    // minute below it). 0 for an empty project name, or when packing or copying failed (the
    // earlier backup and the packed archive then stay); 1 when the copy is in place.
    int BackupProjectArchive(const char* project, const char* scenario);
    // The clock the backup names its folders by; GetLocalTime unless a test fixes it.
    void SetLocalTimeSource(void (*localTime)(SYSTEMTIME*));
    // 1 when no reporter program holds the open scenario.
    int IsReporterClosed() const;

    // ---- Recording the project's data files (zovshell_datafiles.cpp) ----
    // Records the cost-engine data files found in the folder in the project information (the
    // controller's lists, else "Project Information" of "projinfo" in the current folder) and
    // moves its insulation schedules into the configuration library. 1 when a slot was set.
    int RecordProjectDataFiles(const char* folder, const char* project, const char* scenario);
    // Moves the numbered insulation schedules of the kind (22021 hot, 22023 cold) to the
    // configuration library and records them; a schedule that cannot be moved stays.
    void RecordInsulationFiles(const char* folder, const char* project, const char* scenario, int kind);
    // The table selection of a kind, and its lists stored in "projinfo" and the project
    // information (zovshell_basistables.cpp).
    void SelectBasisTables(const BasisTableKind& kind, const char* selection);
    void StoreBasisTableLists(const BasisTableKind& kind, const BasisTableMaps& maps);

    // ---- Diagram documents (zovshell_diagrams.cpp) ----
    int IsBlockDiagramOpen() const;
    int IsPfdOpen() const;
    int IsPidDiagramOpen() const;
    int IsPlotPlanOpen() const;
    // Deletes "Serialized.BLK", copies the empty template over it, opens, fills and saves it;
    // 1 opened. Without "BLKDIG" it says so and opens nothing.
    int OpenBlockDiagram();
    // 1 when a document was open and is now closed (its slot emptied); 0 for an empty slot.
    int CloseBlockDiagram();
    int ClosePfd();
    int ClosePidDiagram();
    int ClosePlotPlan();
    // The opened copy of the template at the path, filled and titled; null when it cannot open.
    CDocument* CreateBlockDiagramFromTemplate(const char* path, const char* title);
    // Draws every simulator block and stream of the project and saves the document; 0 without a
    // simulator or its source.
    int LoadBlockDiagramObjects(CDocument* document);
    // Lays the block flow diagram out anew into "BLKDIG" (an open diagram is reopened over it);
    // 0 without a simulator.
    int RegenerateBlockDiagram();
    // The block's stored point in "BLKDIG"; 1 when one was read.
    int GetSimBlockInsertionPoint(DWORD_PTR modelId, int* x, int* y, int* z) const;
    // The process flow diagram and the P&ID: each opening copies the empty template over the
    // document file in the scenario's folder, places the components, fills and saves it. 1 opened.
    int OpenPfd();
    int OpenPidDiagram(const char* projectName);
    CDocument* CreatePfdFromTemplate(const char* path, const char* title);
    // Fills a process flow document (mode 1) or a P&ID (mode 2) with the project's components and
    // streams, with the status texts, and saves it; 0 without a "PROJ" source.
    int LoadDiagramDocument(CDocument* document, const char* objectFile, int mode);
    // Places every component anew; an open process flow diagram is reopened over the result.
    int GeneratePfdPositions();
    // The symbol definition of a component type (trailing blanks of the code ignored) from the
    // drawing reference file; 0, with a message, when that file cannot be read.
    int OpenReferenceFile(const char* typeCode, CString& symbolDefinition);
    // Stores the flag and its install setting; an open process flow diagram is reopened in it.
    void SetPfdVelmarMode(int flag);
    bool ProjectHasComponents() const;
    // With open set: activates the open P&ID, or opens it; with open 0: closes it.
    int ShowPidDiagram(int open);

    // ---- Diagram object files (zovshell_diagramplacement.cpp) ----
    // Writes the placement of one diagram item into a diagram object file: the record (made when
    // new) gets "Insertion Point" and, when one is given, "Compdef File"; the file is written
    // back. 1 when done; 0 when the file cannot be loaded, the record made or a slot written,
    // and then nothing of it is kept or written.
    static int WriteDiagramPlacement(const char* file, const char* record, const char* insertion,
                                     const char* symbolDefinition);

    // ---- Item handlers of the trees, the component list and the diagrams
    // (zovshell_itemhandlers.cpp). Each takes the item id, the screen point of the action and the
    // view code (1 process view, 0 project views, list and diagrams). A right click builds the
    // kind's menu, resolves it from the item's menu state, pops it up and runs the chosen entry;
    // each answers 0 for an id the object tree does not know as its kind. ----
    // By the node's kind; 0 for id 0, another kind, or while the list shows a single component.
    int OnRightClickItem(DWORD_PTR id, int x, int y, int viewCode);
    int OnRightClickSource(DWORD_PTR id, int x, int y, int viewCode);
    int OnRightClickArea(DWORD_PTR id, int x, int y, int viewCode);
    int OnRightClickUnitOperation(DWORD_PTR id, int x, int y, int viewCode = 1);
    // 1 without a menu while the component is open in its spec sheet or class spreadsheet (the
    // user is told); else the command's answer.
    int OnRightClickComponent(DWORD_PTR id, int x, int y, int viewCode = 0);
    // The component list's selection: one id is one component; several share one menu whose
    // flags hold only where they hold for every component.
    int OnRightClickComponents(const CIdList* ids, int x, int y);
    int OnRightClickStream(DWORD_PTR id, int x, int y);
    // 1; 0 without a project document.
    int OnSelectRoot(int x, int y, int viewCode);
    int OnSelectSource(DWORD_PTR id, int x, int y, int viewCode);
    int OnSelectArea(DWORD_PTR id, int x, int y, int viewCode);
    int OnSelectUnitOperation(DWORD_PTR id, int x, int y, int viewCode);
    int OnSelectComponent(DWORD_PTR id, int x, int y, int viewCode);
    // Has the project document list the node's components (resetting its remembered row when
    // asked); 0 without a project document.
    int ShowInList(DWORD_PTR id, int viewCode, bool resetRow);
    int OnDblClkItem(DWORD_PTR id, int x, int y, int viewCode);
    // "Add Report Group" on the project item.
    int OnDblClkSource(DWORD_PTR id, int x, int y, int viewCode);
    int OnDblClkArea(DWORD_PTR id, int x, int y, int viewCode = 0);
    int OnDblClkUnitOperation(DWORD_PTR id, int x, int y, int viewCode = 1);
    int OnDblClkComponent(DWORD_PTR id, int x, int y, int viewCode = 0);
    int OnDblClkStream(DWORD_PTR id, int x, int y);

    // ---- The commands of the item menus (zovshell_itemcommands.cpp): the chosen entry's text
    // is matched, case ignored, against the kind's entries in order; the first match runs and the
    // handler answers 1, 0 for an unknown item, a choice that matches nothing or a No. ----
    int DoSourceCommand(DWORD_PTR id, const CString& choice, int viewCode);
    int DoAreaCommand(DWORD_PTR id, const CString& choice);
    int DoUnitOperationCommand(DWORD_PTR id, const CString& choice);
    int DoComponentCommand(DWORD_PTR id, const CString& choice);
    int DoMultiComponentCommand(const CIdList* ids, const CString& choice);
    int DoStreamCommand(DWORD_PTR id, const CString& choice);
    // "View Evaluation Item Report" under "Settings": 1 (when missing) the report chooser,
    // 2 the single-item reporter, 3 the HTML item report.
    static int ItemReportSetting();

    // ---- Menu state, markers and menu extensions (zovshell_itemmenus.cpp) ----
    // Reads the flags the item's menu resolves from, starting from cleared ones; an item whose
    // project, area or component cannot be opened is left unread.
    void ReadItemMenuState(DWORD_PTR id);
    void ResolveMenuFlags(CString& text) const;
    const itemmenus::MenuState& GetItemMenuState() const;
    // "ActivateCustomModel" under "Settings\Process" (1 when missing); when not 0, "\nCustom
    // Model" is written into text.
    int GetCustomModelMenuText(CString& text) const;
    // The custom-task lines of the kind ("\n#Custom Tasks", then "\n " and each task name); 0
    // with an empty text when there are none (always for the product "RXT").
    int GetCustomTasksMenuText(const char* kind, CString& text) const;
    // A separator, "Custom Model" (not for the project) and the custom tasks; 0, text untouched,
    // when there is nothing to add.
    int GetMenuExtensions(const char* kind, CString& text) const;
    // The menu texts of the kinds, markers unresolved.
    CString SourceMenuText(int viewCode) const;
    CString AreaMenuText(DWORD_PTR id, int viewCode) const;
    CString UnitOperationMenuText() const;
    CString ComponentMenuText(DWORD_PTR id) const;
    CString ComponentsMenuText() const;
    // Pops the menu text up at the point; the chosen entry, empty when dismissed.
    CString ChooseFromMenu(const CString& text, int x, int y) const;

    // ---- Mapping and sizing on items (zovshell_itemsizing.cpp) ----
    // Maps the simulator models of a source or area, or the one unit operation; 0 for other ids.
    int MapItems(DWORD_PTR id);
    int DeleteSourceMappings(DWORD_PTR id);
    int DeleteAreaMappings(DWORD_PTR id);
    int DeleteUnitOperationMappings(DWORD_PTR id);
    // Sizes one component with its connected streams refreshed; 0 when the id is no component.
    int SizeComponent(DWORD_PTR id, int interactive, int single, int resize);
    // Sizes each listed component; the single-item sizing flag is 1 again afterwards.
    int SizeComponents(const CIdList* ids, int interactive, int resize);
    // The sizing selection filled with the component(s) and, when "SizingSelection" asks for it
    // and a user is there, shown for editing; 0 when an id is no component.
    int PrepareSizingSelection(const char* componentName);
    int PrepareSizingSelectionOfItems(const CIdList* ids);
    // Runs the custom models attached to the component(s) after sizing.
    int RunComponentCustomModels(const char* componentName);
    int RunComponentsCustomModels(const CIdList* ids);
    int GetSingleItemSizing() const;

    // ---- Units-of-measure and component-map files (zovshell_unitsmapfiles.cpp) ----
    // The main frame's commands: the units file, and the map file edited.
    int SelectUnitsFile();
    int SelectComponentMap();
    void SelectUnitsOfMeasureFile();
    // With edit 0 the map file is only settled and the project's map data reloaded.
    void SelectComponentMapFile(int edit);
    // ---- The project's specification files (zovshell_projectspecfiles.cpp) ----
    // "Edit Project": passes of the editor until the standard basis and the units-of-measure
    // file agree on the unit system (either unknown ends it too); on a mismatch the user retries
    // or cancels, a cancel noted in the run log. Answers 0.
    int EditProjectSpecFiles();
    // One pass: the dialog over the lines until the user closes it, then every changed line
    // applied, the file table refreshed and "projinfo" written. 1 when it ran to the end.
    int RunProjectSpecFileEditor();
    // Lets the user change one property's value (in-out); 0 when refused or cancelled.
    int ChooseProjectSpecFile(int number, CString& value);
    // Copies the property's reference file into the project under the reference's file lock;
    // investment and operating parameters go back to the project's previous copy when their
    // commit fails (answer -1). 0 when the lock, the simulator folder or the copy failed.
    int ApplyProjectSpecFile(int number, const char* value);
    // Edits the project's copy of the property's file in place; 1.
    int EditProjectSpecFileContents(int number, const char* value);
    // Sets the project's unit system; the outs get the default reference files of the system
    // that exist (the others stay empty). The no-simulator units file of the system becomes
    // "TQNUNTUN" and is loaded: the load's answer.
    int SelectDefaultSpecFiles(const char* units, CString& design, CString& operating, CString& investment,
                               CString& rawMaterials, CString& products, CString& utilities);
    int HasUnitsOfMeasure() const;
    int IsSwitchedToNoSimulator() const;

    // A new file's name (at most 127 characters) asked with the folder's names shown; 1 when
    // given.
    int AskNewFileName(const char* folder, CString& name, const char* prompt, int mode);
    // A reference file of the folder picked, or developed from a basis under the basis's lock;
    // its name, empty when cancelled.
    CString PickOrDevelopReferenceFile(const std::string& folder, const char* developTitle, const char* newPrompt,
                                       const char* basisPrompt, int mode);

    // ---- Mapping simulator blocks onto cost components (zovshell_mappingrun.cpp,
    // zovshell_mappingpreview.cpp, zovshell_mappingoptions.cpp, zovshell_lastsession.cpp) ----
    // Run > Map Items: every block of every source, after the mapping options.
    int MapItems();
    int MapWithSelection(const CIdList* blockIds);
    int RunProjectSelection(int askOptions);
    int MapBlocks(const CIdList* blockIds);
    // The mapping options dialog with the scope text; scopeMode in (0 the given blocks, else the
    // whole project) and out. 1 when confirmed.
    int AskMappingOptions(const char* scopeText, int& scopeMode, const CIdList* blockIds);
    int SelectSizingOptions(CString& scopeText, int& mode, const CIdList* blockIds);
    // The run mode (1 to 5) of "Map basis" and the options the run reads.
    int ReadMappingOptions(int& runMode, int& multiple, int& mapAndSelect, int& userInteraction);
    int MapBlockList(const CIdList* blockIds, CIdList* createdIds, int runMode, int multiple, int mapAndSelect);
    int GatherMappingTargets(const CIdList* blockIds, MapNodeList& list, int runMode);
    int PreviewMappingTargets(const MapNodeList& gathered, MapNodeList& edited);
    int WritePreviewFile(const MapNodeList& list);
    int WritePreviewBlock(DWORD_PTR blockId, const char* configuration, const char* targets, const char* displayNames);
    int EditPreviewFile();
    int ReadPreviewFile(const MapNodeList& gathered, MapNodeList& edited);
    int ReadPreviewBlock(DWORD_PTR blockId, CString& configuration, CString& targets, CString& displayNames);
    void ReconcileMappingTargets(const MapNodeList& lastMapping, const MapNodeList& edited);
    void ApplyMappingTargets(const MapNodeList& list, CIdList* createdIds, int runMode, int mapAndSelect);
    int MapBlockTargets(DWORD_PTR blockId, const char* configuration, const char* targets, const char* displayNames,
                        CIdList* createdIds, int runMode, int mapAndSelect);
    // The category code and item type code in a field of 21 blanks, trailing blanks removed.
    static void MakeModelKey(const char* category, const char* itemType, CString& key);
    // Pre-maps the block with the target configuration; the first text and the flag are unused.
    void PremapSimulatorBlock(const char* text, const char* block, const char* target, int flag);
    // Last Session mapping of one block, with the card text of the component of the same name
    // before the load.
    int MapBlockFromLastSession(DWORD_PTR blockId, const char* configuration, const char* targets,
                                CIdList* createdIds, int runMode, int mapAndSelect);
    DWORD_PTR CreateComponentFromBlock(DWORD_PTR blockId, const char* entry, const char* targetArea, int runMode,
                                       int mapAndSelect);
    int RestoreLastSessionCards(const char* modelKey, const char* componentName, CStrList*& valueNames,
                                CStrList*& values, CString& cards, int mapAndSelect);
    int LoadBlockFields(const char* block, CStrList& names, CStrList& values);
    static int HasCardValue(const char* text);
    static int IsUnknownCardValue(const char* text);

    // ---- Operations the item menus reach whose subsystems have not landed yet
    // (zovshell_pendingitems.cpp): each tells the user that the entry is not available yet and
    // answers 0. ----
    int ImportTransferFile(DWORD_PTR sourceId);
    int SelectMaterials(DWORD_PTR id);
    // Tells the user "<what> is not available yet." and answers 0.
    static int NotAvailableYet(const char* what);

    // ---- The custom-model document (zovshell_custommodel.cpp) ----
    // Lists the selection's cost components (none or an empty list: the whole project, nothing
    // listed) for the tracking program and runs it; a nonzero answer reloads the project or
    // refreshes the selected items. The program's answer, 0 when it could not run.
    int ExportCustomModel(const CIdList* ids);
    int ExportCustomModelOfItem(DWORD_PTR id);

    // ---- The reporter's single-item report (zovshell_singleitem.cpp) ----
    // Runs the reporter on the component of that reference number and opens its page; the
    // reporter's answer, 0 when a precondition failed.
    int RunReporterSingleItem(double referenceNumber);
    // Every file of the folder that matches the pattern copied to its name with ".htm", or
    // deleted; 0 when none matched.
    int CopyReportFilesAsHtm(const char* folder, const char* pattern);
    int DeleteReportFiles(const char* folder, const char* pattern);
    int ProcessReportFiles(const char* folder, const char* pattern, int kind);

    // ---- Scheduling links (zovshell_schedule.cpp) ----
    // The scheduling module on the evaluated project: 1 when it ran.
    int ScheduleOnly();
    int ScheduleAndCostReporting();
    // "sch0001.tmp" and "sch0000.tmp" for the module; 1 when both were written.
    int WriteScheduleInput(CvlProject& project);
    // The project's schedule for the project-management product, after the settings it needs
    // are checked; the two texts are not used.
    void ExportScheduleToPrimavera(const char* first, const char* second, int productFlag);
    void ViewExistingSchedule();
    // The Run menu's "Schedule Only" (the schedule handed on only where the product's
    // integration is set up) and "Schedule and Cost Reporting".
    void DoScheduleOnly();
    void DoScheduleAndCostReporting();

    // ---- Evaluation of single items, areas, report groups and sources in place
    // (zovshell_evaluate_items.cpp). Each answers 1 when it evaluated (or handed on
    // to an evaluation that did) and 0 otherwise; incomplete specifications are named in a
    // message and nothing is evaluated. Runs write "TEMP.CCI" and open the error list on the
    // run's messages, or else show the item report of what was evaluated. ----
    int EvaluateReportGroup(DWORD_PTR reportGroupId);
    int EvaluateProjectInPlace(DWORD_PTR sourceId);
    int EvaluateArea(const char* source, const char* area);
    // A component together with the structure opening its "CpStructureTag" names, else alone.
    int EvaluateItem(const char* source, const char* area, const char* component);
    int EvaluateItems(const CIdList* ids);
    int EvaluateComponentObject(const char* source, const char* area, const char* component, const char* reportFile);
    int EvaluateAreaObject(const char* source, const char* area, const char* reportFile);
    int EvaluateItemCards(const char* source, const char* cards, const char* reportFile, const CIdList* evaluated);
    // The card text of several components as EvaluateItems evaluates it, with the source of the
    // last area and the ids evaluated; 0 (with the message of an incomplete specification, when
    // that is the reason) when nothing is to be evaluated.
    int CollectItemCards(const CIdList* ids, CString& source, CString& cards, CIdList& evaluated);
    // The tree id of the area's structure opening whose "CpUserTag" is the tag (any case); 0 when
    // there is none.
    DWORD_PTR FindStructureOpening(const char* area, const char* tag);

    // ---- The text item report of all items (zovshell_itemreportfile.cpp) ----
    // The report of every component of the project source, area by area, into the file; 0 for
    // no path, a file that cannot be created (said in a box) or no project source.
    int WriteItemReportForAllItems(const char* reportFile);
    // Appends the area's heading and its components' reports; 0 when the tree does not know it.
    int WriteAreaItemReports(DWORD_PTR areaId, RepgenReportRun& run, int start, int share);
    // Asks for the report's name ("Item Report File"), writes "<name>.IRP" and opens it in the
    // report viewer; 0 when the dialog is cancelled.
    int OpenItemReportFile();

    // ---- The investment analysis update of an older project at open
    // (zovshell_investmentupdate.cpp) ----
    // With run set and the project last updated by an older version: the missing result-sheet
    // templates, the economic specifications committed again, the workbooks, and the version.
    void UpdateInvestmentAnalysis(int unused, int run);
    int IsInvestmentUpdateNeeded();
    int StoreInvestmentUpdateVersion(const char* version);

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
    // Takes back the specifications of the component edit pending in a spec sheet; 0 when none is.
    int TakeBackEditedSpecs();

    // ---- Parameter screens (controller/zovshell_parameterscreens.cpp) ----
    // The screen of the first component whose "__vl__REFERENCE_NUMBER" (a number, or a text by
    // its leading integer) is the number: its answer; 0 when no component carries it.
    int EditComponentByReference(long number);
    // The area's dialog of the project-model editor; 1 when it ran.
    int ModifyArea(DWORD_PTR areaId);
    // The screen of a unit operation of a simulator source: 1 when prepared (shown or not), 0
    // when the id is not a unit operation of a known source.
    int ShowUnitOperationParameters(DWORD_PTR id);
    // A component's screen: the window placement noted, then its spec sheet; 1 when prepared.
    int ShowComponentParameters(DWORD_PTR id);
    // Opens the component's spec sheet (modeless) and notes it as the pending edit; 0 when the
    // id is not a component with source and area, or when the user kept another sheet open.
    // The sheet of the same component already open comes to the front as it stands.
    int EditComponentParameters(DWORD_PTR componentId);
    void ClearPendingSpecEdit();
    // Closes the open spec sheets, each asking first about what was typed and not saved; with
    // kMayKeepOpen the user may keep one (then 0).
    int CloseComponentSpecSheets(int mayKeepOpen);
    // Notes the main window's rectangle where the editor library's windows look for it.
    void WriteEditorPlacement() const;
    // The component whose spec sheet is open: its object name, source and area (empty object
    // name: none).
    const CString& GetPendingSpecComponent() const;
    const CString& GetPendingSpecSource() const;
    const CString& GetPendingSpecArea() const;

    // ---- Report groups (zovshell_reportgroups.cpp): the report-group view's items and
    // commands. A group is named by its id in that view; without the view each answers 0. ----
    int OnRightClickReportGroup(DWORD_PTR id, int x, int y);
    int DoReportGroupCommand(DWORD_PTR id, const CString& choice);
    // "Add Pipeline Area" on the pipeline group, else "Add Area"; 0 for id 0.
    int OnDblClkReportGroup(DWORD_PTR id, int x, int y);
    // The components of the group's areas in the list; 0 without project document or group.
    int OnSelectReportGroup(DWORD_PTR id, int x, int y);
    // Refused while the area spreadsheet is open; after the question the group's areas leave
    // the project and the group the view. 1 when done.
    int DeleteReportGroup(DWORD_PTR id);
    int RenameReportGroup(DWORD_PTR id);
    int EditReportGroupLocation(DWORD_PTR id);
    // A new, empty group ("New Report Group"); 0 at 90 groups.
    int AddReportGroup();
    // The pipeline group (91); 0 when it exists.
    int AddPipelineReportGroup();
    // A new area under the group, given the group's title and location; 0 when refused or
    // cancelled.
    int AddAreaToReportGroup(DWORD_PTR sourceId, DWORD_PTR reportGroupId);
    int AddPipelineAreaToReportGroup(DWORD_PTR sourceId, DWORD_PTR reportGroupId);
    // The list-row record of an area's node, or null.
    CZOVItemListInfo* AreaRow(DWORD_PTR id) const;
    // Gives the area's list row the group's title, number and the location, so that the
    // report-group view shows the area under the group.
    void JoinReportGroupRow(DWORD_PTR areaId, DWORD_PTR reportGroupId, const CString& location);
    // Opens the area's object as the class, lets write set its slots and commits it; 1 when done.
    int WriteAreaObject(DWORD_PTR id, int areaClass, const std::function<void(CvlProjectObject&)>& write);
    // Shows the report groups dialog; after a change the areas' rows and the project view are
    // made anew. 1 when the dialog ran.
    int ManageReportGroups();
    // The menu state of a report group: evaluate, and paste from the clipboard.
    void ReadReportGroupMenuState();

    // ---- Deleting items (zovshell_itemdeletes.cpp) ----
    // Ask the "Delete Component" / "Delete Area" question; on Yes the item leaves the project and
    // the trees (1), on No nothing happens (0).
    int ConfirmAndDeleteComponent(DWORD_PTR id);
    int ConfirmAndDeleteComponents(const CIdList* ids);
    int ConfirmAndDeleteArea(DWORD_PTR id);
    int DeleteComponent(DWORD_PTR id);
    // Deletes the listed components (one open in its spreadsheet is kept, the user told), queues
    // them and the models they were mapped from, and flushes once; 1.
    int DeleteComponents(const CIdList* ids);
    // Deletes an area with everything in it and flushes; 0 while the area spreadsheet is open, for
    // an id that is no area, or when the area could not be deleted (what went before is flushed).
    int DeleteAreaItem(DWORD_PTR id);
    // 1 when the stream left the project and the trees.
    int DeleteStream(DWORD_PTR id);

    // ---- Adding areas and components (zovshell_additems.cpp) ----
    // Equipment dropped with its item code on an area (0: none preselected): the new component's
    // id, 0 when nothing was added.
    DWORD_PTR AddNewComponent(const char* itemCode, DWORD_PTR areaId);
    // 1 when an area was added under the source and shown.
    int AddAreaToSource(DWORD_PTR sourceId);
    // 1 when the user's component was added; refused (0) while a spreadsheet is open.
    int AddProjectComponent(DWORD_PTR areaId);
    // The component the user describes made under the area, shown, and its parameter screen
    // opened when asked; the texts and number pass to the class choice. 1 when added.
    int AddComponentUnderNode(DWORD_PTR areaId, int openParameters, const char* classLabel,
                              const char* subClassLabel, const char* thirdLabel, const char* classCode,
                              int dialogFlag);

    // ---- Copy and paste through the clipboard object file (zovshell_copycomponents.cpp,
    // zovshell_pastecomponents.cpp, zovshell_areaspecs.cpp) ----
    // 1 when the component(s) are on the clipboard as its selection; 0 for an id that is no
    // component or a clipboard that could not be written (the user told).
    int CopyComponent(DWORD_PTR id);
    int CopyComponents(const CIdList* ids);
    int CopyComponentCommand(DWORD_PTR id);
    int CopyComponentsCommand(const CIdList* ids);
    // Asked first; on Yes copied, then deleted. 0 for No or when nothing could be copied.
    int CutComponent(DWORD_PTR id);
    int CutComponents(const CIdList* ids);
    int CutComponentCommand(DWORD_PTR id);
    int CutComponentsCommand(const CIdList* ids);
    int CopyAreaSpecs(DWORD_PTR areaId);
    int CopyAreaSpecsCommand(DWORD_PTR areaId);
    // Pastes the clipboard into the area and shows what was pasted; 1 when all of it was.
    int PasteIntoArea(DWORD_PTR areaId);
    // The new components' ids are appended; 1 when every selected entry of the project's units
    // was pasted (0 when there was none). An area's specifications go onto the area instead.
    // An operation that pastes many times gives the project it holds open, which each paste
    // would otherwise open again.
    int PasteComponents(DWORD_PTR areaId, CIdList* newIds, CvlProject* openProject = nullptr);
    // Onto an area (asked first), or as a new area under a source; 0 for an id that is neither.
    int PasteAreaSpecs(DWORD_PTR targetId);
    // As a new area in the report group; 0 without the report-group view or such a group. A
    // group's number is no object-tree id, so it never names an area or a source.
    int PasteAreaSpecsIntoReportGroup(DWORD_PTR reportGroupId);
    // The names whose value equals the units, without regard to case.
    static CStrList FilterClipboardEntries(const CStrList& names, const CStrList& values, const char* units);

    // ---- Drag payload and drops (zovshell_drops.cpp) ----
    // A new block with the internal payload of the ids (the caller frees it); null for an empty
    // view name or list.
    HGLOBAL__* MakeDragPayload(const char* view, const CIdList* ids) const;
    // 1 with the source view when the payload is of the open project and this main window.
    int ReadDragSource(HGLOBAL__* payload, CString& view) const;
    // 1 with the source view and the payload's ids appended; 0 as ReadDragSource or when an id
    // does not fit.
    int ReadDragIds(HGLOBAL__* payload, CString& view, CIdList* ids) const;
    // 1 with the item code of an equipment payload.
    int ReadEquipmentDrop(HGLOBAL__* payload, CString& code) const;
    // Moves each listed component to the area (ids that are no component are skipped); 1 when
    // at least one moved, so that a drop tells a refused move from a done one.
    int MoveComponents(const CIdList* ids, DWORD_PTR areaId, int flush);
    // The component's new id in the area, 0 when nothing moved.
    DWORD_PTR MoveComponentToArea(DWORD_PTR componentId, DWORD_PTR areaId, int flush);
    // The component moved under the area with its relations, entries and tree node; its new id,
    // or 0 with nothing changed.
    DWORD_PTR RelinkComponentToArea(DWORD_PTR componentId, DWORD_PTR areaId);
    // Each listed component copied through the clipboard and pasted into the area (the last one
    // stays the clipboard's selection); 0 for area 0, an empty list or when nothing was pasted.
    int CopyDroppedComponents(DWORD_PTR areaId, const CIdList* ids, int flush);
    // Who relates objects for the moves; by default the object itself (a test injects failures).
    using RelationSetter = std::function<int(CvlObject& object, int relation, const CvlBaseObject& target)>;
    void SetRelationSetter(RelationSetter setter);

    // ---- Registered documents and deferred tree-update queues (zovshell_queues.cpp) ----
    // Queue an item or stream id as added, updated or deleted: id 0 and an id already waiting in
    // that queue are ignored. The list forms pass every id of the list in order; null does nothing.
    void QueueAdded(DWORD_PTR id);
    void QueueAddedList(const CIdList* ids);
    void QueueUpdated(DWORD_PTR id);
    void QueueUpdatedList(const CIdList* ids);
    void QueueDeleted(DWORD_PTR id);
    void QueueDeletedList(const CIdList* ids);
    void QueueAddedStream(DWORD_PTR id);
    void QueueAddedStreamList(const CIdList* ids);
    void QueueUpdatedStream(DWORD_PTR id);
    void QueueUpdatedStreamList(const CIdList* ids);
    void QueueDeletedStream(DWORD_PTR id);
    void QueueDeletedStreamList(const CIdList* ids);
    // The waiting ids (read by the palette drop and by tests).
    const CIdList& GetAddedQueue() const;
    // Applies the queues (deleted, updated, added items, then the same for streams) to the
    // explorer trees, the registered documents and the object tree, writes the component order
    // and redraws the project document's views once. 0 (queues kept) without a main window.
    int FlushTreeChanges();
    int FlushChanges() { return FlushTreeChanges(); }
    // One step of the flush; selector 0 the item queue, 1 the stream queue.
    int FlushDeleted(int selector);
    int FlushUpdated(int selector);
    int FlushAdded(int selector);
    // Reloads the simulator models and the project information into the object tree, then flushes.
    int RefreshSimulatorItems();
    // Queues the simulator items, the components mapped from them and the simulator streams as
    // deleted and flushes once; with reload, then reads the flowsheet areas again and brings those
    // items back from the saved files, so that the trees show the mapping as it was saved.
    int RefreshMappedItems(int reload = 1);
    // Documents that take the item hooks (the project document and the diagram documents).
    // 0 when the document is registered already / not registered; else 1.
    int RegisterDocument(CItemHooks* document);
    int IsDocumentRegistered(CItemHooks* document) const;
    int UnregisterDocument(CItemHooks* document);
    // The registered hooks of the document, or null; the document is only compared, so any
    // pointer may be asked about.
    CItemHooks* FindRegisteredDocument(const CDocument* document) const;
    int ClearDocuments();
    int NotifyAdded(CIdList* ids);
    int NotifyUpdated(CIdList* ids);
    int NotifyDeleted(CIdList* ids);
    int NotifyRenamed(const char* replacement, const char* searched);
    // Turns the buffer's name into the project document file name ("<name>.YQW", cut so that the
    // current folder, the name and the extension stay within 260 characters); 0 for a null or
    // empty name or a capacity of 0 or less.
    int MakeYqwFileName(char* buffer, int capacity) const;
    // Writes the one-line project document file; 0 when it cannot be written.
    int WriteProjectHeaderFile(const char* path) const;
    // The document slots; each setter only stores.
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
    // The flag is the inverse of the argument: 0 while a flush runs.
    void SetUpdating(int on);

    // ---- Settings, slots, security commands and companion programs (zovshell_settings.cpp,
    // zovshell_helpers.cpp) ----
    // A slot cleared with the others; nothing stores a document in it.
    CDocument* GetSpareDoc() const;
    void SetSpareDoc(CDocument* document);
    // After the preferences changed: re-arms timer 20005 from "TimedRecovery" and
    // "TimedRecoveryInterval" (capped at 1440 minutes) or stops it; nothing while the flag is off
    // or a setting cannot be read, and an interval of 0 changes nothing.
    void ApplyTimedRecoverySettings();
    // 1 only with the plant-design (Plexo) edition and a nonzero "UseAlternateProjectBasis".
    int UseAlternateProjectBasis() const;
    // Reads the product name and answers 0 whatever it is.
    int ReadProductName() const;
    // Whether the P&ID tree document template (the fourteenth) has an open document, and
    // activating that document's frame (0 without document, view or frame).
    int IsPidDocumentOpen() const;
    int ActivatePidDocument();
    // The login and project-security commands; the login flag is set by a successful sign-in
    // with "Login" on.
    int DoLogin();
    int DoChangeUserSecurity();
    int IsLoginOn() const;
    // The project-password commands on the open project's working folder; each answers 0 when
    // its dialog was cancelled or the present password was not given.
    int SetProjectPassword();
    int ChangeProjectPassword();
    int RemoveProjectPassword();
    // Whether the open project carries a password (read at open, changed by the commands above).
    int HasProjectPassword() const;
    // The spreadsheet classes whose user template the preferences changed.
    CStrList& GetTemplateRefreshList();
    // Starts a companion program with its arguments, committing the object files before and
    // reloading them after a started run. Answers 1 only when it waited (low byte of wait set)
    // and the program ended; 0 when it could not start (the user is told which program and
    // where), the user cancelled, the time-out ("ProgramWaitSeconds") passed, or it did not wait.
    // After a wait the main window is shown and brought forward.
    int RunHelperProgram(const char* program, const std::vector<std::string>& arguments, int wait);
    // A companion program of the "SourceDir" install folder.
    static CString SourceProgram(const char* name);
    // Hides the main window, waits for the program as RunHelperProgram does (nothing committed
    // or reloaded) and shows the window again; 1 when the program ended.
    int RunWithMainWindowHidden(const char* program, const std::vector<std::string>& arguments);
    // Opens the HTML page beside the help file (the application's help page when none is named)
    // at the topic, without waiting; answers 0 as a launch without a wait does.
    int ShowReference(const char* topic, const char* helpFile);
    // The reference help of the Help menu: topic "Welcome" of "VLRef.hlp" in "HelpDir".
    int ShowReferenceHelp();
    // The folder (with its trailing '/') of the in-process server registered for a ProgID in
    // the classes root; 0 when the ProgID has no class id there, 1 otherwise (an empty folder
    // when the class names no server).
    int GetDllFolderOfProgId(const char* progId, CString& folder);

    // ---- Run commands beside the evaluation (zovshell_runcommands.cpp) ----
    // The message file of the last evaluation: the name part of the capital report file (the
    // slot "Capital Report File", made from the project name when missing) with ".mg1", in the
    // working folder.
    CString GetMessageFileName();
    // Whether a project is open and its message file exists (the "Error Messages" command).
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
    // Runs a custom task once per item of the list (once for the project without a list),
    // waiting for each with the main window hidden; answers the last run's answer, 0 when the
    // task or its program is not named.
    int RunCustomTask(const char* taskObject, const char* taskSlot, const CIdList* ids);
    int RunCustomTaskOnItem(const char* taskObject, const char* taskSlot, DWORD_PTR id);
    // The arguments of each run: project and scenario, and for an item of the object tree with
    // a name and a class its name and class id.
    std::vector<std::vector<std::string>> CustomTaskRuns(const CIdList* ids) const;
    int ShowCustomTasks();
    int RenumberProject(int areas, int components);

    // ---- Equipment classification and re-sizing (zovshell_classify.cpp) ----
    // Classifies a component by the classifiers of its category; 1 with the new component code
    // (MakeBlockKey of the codes they chose) in resultCode, 0 for a code shorter than 14
    // characters, a category without a classifier, or a classification that failed, was given
    // up or gave no category.
    int ClassifyEquipment(const char* className, const char* secondClassLevel, const char* category,
                          const char* fourthClassLevel, const char* componentCode, CString& resultCode);
    // The category code padded to 4 characters followed by the item type code, trailing blanks
    // removed.
    static CString MakeBlockKey(const char* categoryCode, const char* itemTypeCode);
    // The component's sizing editor; its "CpAllowResize" (inherited, "yes" by default) "no"
    // passes sizing option 0. Answers the editor's answer; 0 when interactive sizing is off.
    int ResizeComponent(const char* componentName, int interactive, int sizingMode, int sizingOption);
    void StatusWrite(WORD ignored, const char* text);
    void StatusWrite2(WORD ignored, const char* text);
    void SetClassificationItem(const char* name);
    void SetSizingAllowed(int allowed);

    // ---- Tools commands and companion programs on the open project (zovshell_tools.cpp) ----
    int RunCoaManager();
    int RunSpreadsheetApp();
    int RunDetailedEstimating(int displayReport);
    int UpdateCustomUserAttributes();
    // The cost mapper on the open project (zovshell_costmapper.cpp): the project let go of and
    // the main window hidden while the program runs with the project and scenario names, waited
    // for without a time limit; the project reloaded when it ran, then the pipe lengths updated.
    // Answers the run's answer (nonzero when the program ended).
    int RunPidToolAndReload(const char* program);

    // ---- The 3D-model spreadsheet import (zovshell_sp3d.cpp) ----
    // Configures the loader for the open project (the mode from the configuration files present,
    // the sheet folder, project and scenario, header row 2, the type in one cell), rewrites the
    // sheet list and runs the loader. 1 when the loader loaded; 0 when a run failed (after its
    // message) or the project has no folder.
    int ImportSp3dSpreadsheets(const char* folder, const CStringArray& sheets, const CStringArray& pipes,
                               const CStringArray& fittings);
    // Runs the configuration tool with the arguments, waited for without a time limit; 1 when it
    // ended having done the work, else 0 after "Loader Cfg Tool Failed: ..." naming the program
    // and the arguments.
    int RunSp3dLoaderConfig(const char* folder, const std::vector<std::string>& arguments);
    // Runs the loader on the released project with the main window hidden, then reloads the
    // project whatever the run did; 1 when it loaded, else 0 after "Loader Failed: ...".
    int RunSp3dLoader();
    // The configuration mode from the two configuration files present in the project folder:
    // "CFGNEW" (neither), "CFGGLO" (only the local one), "CFGLOC" (only the type map), "CFG" (both).
    static const char* Sp3dConfigMode(const char* projectFolder);
    // The loader programs beside the workbench's own program.
    static std::string Sp3dProgram(const char* name);

    // ---- Utility models (zovshell_utility.cpp); a utility is named "Cooling Water" or
    // "Air - Instrument, Plant" ----
    // 1 when the utility's three evaluation result files are in the project folder; else 0, with
    // the last error 20501 for a known utility.
    int CheckUtilityResults(const char* utility);
    // 1 when cell B2 of sheet "$Status" of the utility's output workbook, as last saved, reads
    // "YES" in any letter case; else 0 with the last error 20502. Any other name answers 1.
    int CheckUtilityWorkbookStatus(const char* utility);
    // The area name in cell B4 of the output workbook's "$Status" sheet, cut to size - 1
    // characters (area emptied first); answers the bridge's answer, 0 for any other name.
    int GetUtilityArea(const char* utility, char* area, int size);
    // Configures the loader for the utility's output workbook (header row 5, the type in its own
    // cell) and runs it on the project. 1 when the loader loaded; 0 after a failed run's message.
    int LoadUtilityModel(const char* utility);
    // The command: the utility chosen, its workbooks opened while the main window is hidden, and
    // on Load its checked output loaded in place of what its previous load made.
    int RunUtilityModel();
    // Copies the utility's four workbooks into the project folder where missing and opens its
    // specification workbook in the spreadsheet session; 1 when opened, 0 when the user cancels
    // or it cannot be opened (after "Failed to open Excel.").
    int OpenUtilityWorkbook(const char* utility);
    // Deletes the project area of that display name when exactly one area has it; 1 when deleted.
    int DeleteUtilityArea(const char* area);
    // Deletes the project area of that object name; 1 when deleted.
    int DeleteUtilityAreaObject(const char* object);
    // The pipe lengths of the open scenario's interconnected lines from its "pid.accdb",
    // connecting for the update when no connection is open (and releasing it after). 1 when the
    // folder holds the database; 0 otherwise. The mode is handed on.
    int UpdatePidPipeLengths(int mode);
    // After the mapping dialog ended with OK: writes the mapping of the mode into the project
    // (1 the P&ID items, 2 the line connections and their pipe lengths, 3 the streams), then
    // deletes the shared connection and releases the proxy server. 0 when the project folder
    // cannot be found (the connection is let go then too).
    int RunPidDatabaseCommand(int mode);
    // Opens "DUQDashboardURL" of "Settings\Miscellaneous" when it is an http or https address;
    // any other text is refused with a message. 1 when the address was handed to the desktop.
    int ShowInsightsDashboard();
    int LaunchWebExchange();
    int ManageMilestones();
    // Keeps the flag and writes the install setting "Report Additional Process Data" ("On" or
    // "Off").
    void SetReportAdditionalData(int value);
    // The argument vectors of the companion programs, as the commands above start them.
    std::vector<std::string> SpreadsheetAppArguments() const;
    // Empty when the project's general specifications cannot be opened.
    std::vector<std::string> DetailedEstimatingArguments(int displayReport) const;
    static std::vector<std::string> UserAttributesArguments();

    // ---- Project evaluation, reports and item marks (zovshell_*.cpp) ----
    // The "Evaluate Project" command: the options dialog, or the driver at once for the RXT and
    // Brindle editions and for projects whose bulks are suppressed.
    int DoEvaluateProject();
    int EvaluateProjectCommand();
    // Scans, evaluates and shows the results; 0 when the project cannot be opened, the scan
    // stops the run or the capital cost evaluation failed.
    int EvaluateProject(int showOperatingCosts, int showInvestmentAnalysis);
    int ScanProject();
    int PrepareEvaluation(const char* reportFile, int wholeProject);
    int ScanBeforeEvaluation(const CvlProject* project, const char* scanFile, const char* messagesFile);
    int EvaluateCapitalCosts(const CvlProject* project, const char* reportFile, const char* messagesFile);
    int AppendScanErrors(const char* messagesFile);
    void RemoveEngineWorkFiles(const char* reportFile);
    int ReadEngineProjectIds();
    void WriteCompletionMarker();
    int IsProjectEvaluated() const;
    void DisplayResults(int showOperatingCosts, int showInvestmentAnalysis);
    void ShowResultsIfEvaluated(int showOperatingCosts, int showInvestmentAnalysis);
    // The "Operating costs" (1070) and "Investment Analysis View" (1071) commands.
    void ShowOperatingCosts();
    void ShowInvestmentAnalysis();
    // The engine's project identifiers read from "ZPROJID" after the last evaluation.
    const CStrList& GetEngineIdNames() const;
    const CStrList& GetEngineIdValues() const;
    void FreeEngineProjectIds();
    // The capital report file: the slot "Capital Report File", else the project name with
    // ".ccp" (".ppp" for a pipeline project), stored in the slot.
    CString EvaluationReportFile();

    // The result sheets and their result frame (zovshell_results.cpp). The standard
    // sheets are refreshed from a result file: "INVEST.FIL" of "WorkingDir" refreshes all of
    // them, "OPERATE.FIL" the project summary and the cash flow; open sheets are read again,
    // missing ones opened as further tabs when asked.
    int UpdateVlsSheetsFromFile(const char* resultFile, int openMissing, int unused, int update);
    int UpdateInvestmentSheets(int open, int update);
    int UpdateOperatingSheets(int open, int update);
    int ShowOperatingSheets(int open);
    int ShowInvestmentSheets(int open);
    int OpenCommonInfoResults();
    CDocument* OpenVlsFile(const char* path, int visible);
    // The open result sheet of that file name and extension (folders ignored); null when none.
    CDocument* FindOpenResultSheet(const char* path) const;
    CFrameWnd* GetVlsFrame() const;
    int InitialUpdateVlsFrame(CDocument* document, int visible);
    int SetVlsTitles(const char* title);
    int ShowVlsTab(const char* tabName);
    // Reads every open sheet again (after a change of the regional settings), then the open
    // specification grids.
    int RefreshGridDocuments();
    int CloseVlsDocuments();
    // After the project is saved under a new name: the sheets stand for the files of the new folder.
    int RelocateVlsDocuments(const char* pathInNewFolder);
    // The local time of the run log and the completion marker.
    SYSTEMTIME LocalTime() const;

    // Report viewer and reporter program (zovshell_reporter.cpp).
    int LaunchReportViewer(const char* file, int readOnly, int secondSwitch, const char* title);
    // The viewer's program and arguments, as LaunchReportViewer starts them.
    std::vector<std::string> ReportViewerCommand(const char* file, int readOnly, int secondSwitch,
                                                 const char* title) const;
    void SelectCapitalCostReport(int noChooser, int kind);
    int ChooseCapitalCostReport(CString& path);
    int ChooseReportToView(int initialChoice, int& choice, CString& path);
    int OpenReporterManual(int initialChoice);
    int LaunchReporter(const char* mode);
    // The mode LaunchReporter passes for a requested mode; empty when it is refused.
    CString ChooseReporterMode(const char* mode, int startCheckPassed) const;
    int CanStartReporter(const char* mode) const;
    int FindReporterProgram(CString& path) const;
    // Where the reporter is looked for first: what a missing reporter's message names.
    std::string ExpectedReporterProgram() const;
    void SetReporterUserDataFolder();
    static int GetReportPageName(const char* reportPath, CString& page);
    // Commands 1069 "Capital Costs View", 32853 "Report Editor" and 1037 "Run Program".
    int ShowCapitalCosts();
    int RunReportEditor();
    int RunTqnVlsProgram();

    // HTML item reports and report pages (zovshell_itemreports.cpp).
    int GetUseVLEdit32ForCC() const;
    void SetUseVLEdit32ForCC(int flag);
    int ShowItemReportOfItem(DWORD_PTR id);
    int ShowItemReports(const CIdList* ids);
    int WriteItemReportPages(const CIdList* ids, const char* outputName, int additionalProcessData);
    // The output name of the next item report: "TEMP_IRP.HTM", or "IRP%05d.HTM" while a window
    // shows the earlier names.
    CString NextItemReportName() const;
    struct ComponentGroup
    {
        CString source;
        CStrList keys;
    };
    int GroupComponentsBySource(const CIdList* ids, std::vector<ComponentGroup>& groups) const;
    int OpenReportPage(const char* file);
    int ShowCapitalCostReportPage(const char* reportFile);
    void DeleteReportFile(const char* reportFile);
    void ShowEditedDescription(const char* source, const char* area, const char* component);
    bool ItemsOfSpreadsheet(const char* sources, const char* areas, const char* components, int count,
                            CIdList& ids) const;
    // Steps of the evaluation of single items (zovshell_evaluate_items.cpp).
    int EvaluateProjectObject(const char* source, const char* area, const char* component, const char* reportFile);
    void MergeEvaluatedRecords(const char* source, const char* objectName);
    int EvaluateAreaList(const CIdList& areas, const char* areasIncomplete, const char* componentsIncomplete);
    int IsOfOneSource(const CIdList& areas) const;
    int AppendSelectedComponents(const CvlProjectObject& area, const CString& areaName, const CIdList& ids,
                                 CIdList& evaluated, CString& cards);

    // Verified and scheduling marks of components (zovshell_marks.cpp). The states are
    // set by the context menus when they open.
    void SetVerifiedState(int state);
    void SetScheduleDetailsState(int state);
    int SetUserVerified(DWORD_PTR id);
    int SetUserVerifiedOnItems(const CIdList* ids);
    int SetScheduleDetails(DWORD_PTR id, const char* slot);
    int SetScheduleDetailsOnItems(const CIdList* ids, const char* slot);

private:
    // Closes the diagram of the slot (zovshell_diagrams.cpp).
    int CloseDiagramSlot(CDocument*& slot);
    // The process flow and P&ID share their opening, placing and reopening.
    int OpenProcessFlowDocument(const char* fileName, const char* titleFormat, const char* objectFile, int mode,
                                CDocument*& slot);
    int PlaceComponentInDiagram(DWORD_PTR id, int factor, const char* defaultPoint, const char* objectFile);
    void ReopenPfd();
    // The mapping run's steps for one block (zovshell_mappingrun.cpp): a configuration block's
    // targets after its pre-mapping, one target made into a component, and a made component
    // entered into the area lists and the tree.
    std::vector<std::pair<CString, CString>> PrepareConfigurationTargets(
        DWORD_PTR blockId, const CString& block, const CString& model, const char* configuration,
        const std::vector<std::pair<CString, CString>>& entries);
    // 0 when the block or the project cannot be read any more (the block's mapping ends); else
    // 1, with the id of the component made (0 when none was).
    int MapOneTarget(DWORD_PTR blockId, const CString& entry, const CString& display, int runMode, int mapAndSelect,
                     DWORD_PTR& created);
    DWORD_PTR RegisterMappedComponent(DWORD_PTR blockId, const CString& source, const CString& area,
                                      const CString& component, const CString& display);
    // "user interaction" of "equipment information" in "proj" is "yes" (any case).
    int ReadUserInteraction();
    // The reference folder of a simulator under "UnitsRefDir" and "MapRefDir", the simulator the
    // user picks for the library files (empty for none), and a reference file picked or
    // developed from a basis under its lock (empty when cancelled).
    CString SimulatorReferenceFolder(const CString& simulator) const;
    CString ChooseSimulatorForReference() const;

    // The reconciliation of one block's last mapping with its edited targets, and the renaming
    // of a component whose display name the preview changed (zovshell_mappingpreview.cpp).
    void ReconcileBlock(const CMapNode& last, const CMapNode& edited);
    void RenameMappedComponent(DWORD_PTR componentId, const CString& entry, const CString& newTail);
    // The menu state of an item of the open project; the component form reads its flags.
    void ReadItemMenuStateIn(const CvlProject& project, DWORD_PTR id);
    void ReadComponentMenuState(const CvlProject& project, const CString& area, const CString& component);
    // 1 when the clipboard object file holds an area's specifications (no copied components).
    int ClipboardHoldsAreaSpecs() const;
    // The flags of several components, each holding only where it holds for all; leaves the
    // last component's state in the item actions' menu state.
    itemmenus::MenuState CombinedMenuState(const CvlProject& project, const CIdList& ids);
    // One component sized from its menu: the re-size question, the sizing selection, the sizing
    // and the custom models; 0 for a No.
    int SizeFromMenu(DWORD_PTR id, int interactive, int resize);
    // Deletes the components mapped from the models of the item (a source or an area), closing
    // their spec sheets when asked, and queues the deleted, the models and the item; flushes.
    void DeleteMappingsOfModels(DWORD_PTR itemId, const CIdList& models, bool closeSpreadsheets);
    int SetRelation(CvlObject& object, int relation, const CvlBaseObject& target);
    // RelinkComponentToArea in a project the caller has opened, with its area objects (a drop of
    // many opens the project once and keeps the areas while their names stay).
    DWORD_PTR RelinkComponentInProject(DWORD_PTR componentId, DWORD_PTR areaId, CvlProject& project,
                                       RelinkAreas& areas);
    void StoreUserTag(const CString& area, const CString& objectName, const char* itemCode, const char* userTag);
    // The unit-cost component filled from the chosen library, or from the cost database when the
    // choice names it; 1 when filled.
    int FillFromCostSource(CvlUCLObject& component, const CString& file, int inchPound);
    // One component's record, entries and companion files onto the open clipboard.
    int CopyComponentRecord(ClipboardSession& clipboard, DWORD_PTR id);
    // PasteComponents into a target an operation may keep for many pastes.
    int PasteComponentsInto(PasteTarget& target, DWORD_PTR areaId, CIdList& newIds);
    int PasteSelectedComponents(PasteTarget& target, const CStrList& selected, CIdList& newIds);
    // What area specifications are pasted on: the target's kind is told by the caller, never
    // guessed from the id's value.
    enum class SpecsTarget { Area, Source, ReportGroup };
    int PasteSpecs(SpecsTarget kind, DWORD_PTR targetId);
    DWORD_PTR AddAreaForPastedSpecs(SpecsTarget kind, DWORD_PTR targetId, const CString& title,
                                    const CString& copiedName);
    // The group's battery-limit location in the report-group view, "I" when it has none.
    CString GroupLocation(DWORD_PTR reportGroupId) const;
    int WritePastedSpecs(const CvlProject& project, const CvlObject& copied, const CString& area,
                         const CString& title, int newAreaGroup);
    void LinkPastedArea(const CvlProject& project, const CvlProjectObject& newArea, const CString& copiedName);
    // The component's item report by the item-report setting; 0 when it cannot be opened.
    int ShowComponentItemReport(DWORD_PTR id);
    // The re-size question; true for Yes.
    static bool ConfirmResize();

    void ShowMainWindow(bool show);
    // LaunchProcessWait with the user's time-out; a program that cannot start is named to the
    // user. *started tells whether it ran at all.
    // noTimeLimit waits however long the program runs.
    int WaitForCompanion(const char* program, const std::vector<std::string>& arguments, bool* started,
                         bool noTimeLimit = false);
    // Runs the program once for each argument vector while the workbench lets go of the
    // project: its files written, "proj" released and the units unloaded, the main window
    // hidden. Afterwards the project is reloaded when reloadWhenEnded and the last run ended,
    // and the units and "proj" are loaded again. Answers the last run's answer.
    int RunOnReleasedProject(const char* program, const std::vector<std::vector<std::string>>& runs,
                             bool reloadWhenEnded, bool noTimeLimit = false);

    // ---- Steps of the simulator data load (zovshell_simulatorload.cpp) ----
    int CopySimulatorTemplate();
    void BackUpBeforeLoad();
    int RestoreAfterFailedLoad();
    // The steps after a good read (zovshell_simulatorload_steps.cpp): 1 when every step ran, else
    // 0 with the failed step named in the simulator data's load fault.
    int FinishSimulatorLoad(int reload, int cleanUp);
    int PostLoadStep(const char* step, int done);
    int RestoreAfterFailedStep(const LoadRollback& rollback);
    void WriteBackProcessFile();
    // Hides every unit operation's id and reads the exchanger designs the blocks name.
    int MarkUnitOperations();
    int JudgeCheckedReport(int expectedCode);
    // On a reload: the components mapped from blocks the new data no longer holds are deleted.
    // After a reload: the pre-mapping again and, unless the user kept the old mappings, the
    // vanished mappings removed and the mapped components given the new values.
    void RepeatMappingAfterReload(int cleanUp);
    int RemoveVanishedMappings();
    // Whether the area shows a flowsheet section of the loaded data.
    int ShowsSection(const CString& area) const;

    // ---- Steps of the project's data, areas, components and mapping (see their files) ----
    const char* ProjectObjectFile() const;
    // The project information every operation reaches through; null before the controller's
    // initialisation points it at its block.
    ProjectFileInfo* ProjectInfo() const;
    int LoadUnitsOfMeasure(const char* file);
    void FindMovedInputFile();
    void MarkEvaluatedBeforeUpgrade();
    // The sections of the process file with the block lists of their records (none where a
    // section has no record), read in one load of the file.
    int ReadSections(const char* projectFile, std::vector<CString>& sections,
                     std::vector<std::optional<std::vector<CString>>>& blocks);
    CString SectionArea(const char* projectFile, const CString& section, bool metric);
    int AddSectionBlocks(const CString& section, std::optional<std::vector<CString>> blocks);
    int ReadImportAreas(const char* file, const char* importName);
    bool RefuseAreaName(const char* file, const char* areaName, int fromProjectView, CString& objectName);
    std::unique_ptr<CvlProjectObject> MakeAreaObject(const CvlProject& project, const char* areaName, int classId);
    DWORD_PTR FinishArea(CvlProjectObject& area, const char* areaName, const char* source, int fromProjectView,
                         const char* treeName, CString& objectName);
    void AppendProjectCards(const char* extraCards);
    int CreateComponentRecord(const char* file, const char* source, const char* area, const CString& objectName,
                              const CString& displayKey, const char* classCode, const char* modelName);
    void WriteComponentSlots(const char* area, const CString& objectName, const CStrList& names,
                             const CStrList& values);
    void DeleteComponentStreams(DWORD_PTR componentId);
    void WriteComponentName(DWORD_PTR componentId, const CString& file, const CString& area,
                            const CString& objectName, const CString& displayKey, const char* description);
    CString ComponentUserTag(const CString& area, const CString& objectName) const;
    // Takes a deleted component's name out of the mapping lists the controller holds.
    void ForgetMappedComponent(const CString& component);
    void WriteProjectProperties(const char* description, const char* remarks);
    void GiveLastImportNumber(int last, int freed);

    // Editing a basis item (zovshell_basis.cpp, zovshell_basissimulator.cpp): one action of the
    // key table, a basis tree by its document file, and the simulator settings.
    int RunBasisAction(int action, int code, const char* treeFile);
    int OpenBasisTree(const char* treeFile);
    int ReloadUnitsAfterSelection();
    int ChangeSimulatorType();
    int ChangeSimulatorFile();
    // The component-map selection without its editor, run as though process data were present.
    void SelectComponentMapAsIfProcessData();
    int SimulatorMessage(const char* text) const;
    // Choosing a basis key's specification file (zovshell_basisselect.cpp): the follow-ups of
    // the keys that need more than installing and labelling.
    int ChooseSimulatorReferenceFile(const std::string& folder, int dialogKind, const char* prompt, CString& name);
    void InstallBasisFile(const char* key, const char* name, int code);
    void SelectCustomPipeSpecs(const char* key);
    void SelectIndexing(const char* key);
    void SelectStandardBasis(const char* key);
    void ReloadProjectInfoRecord();
    void DropCustomPipeSpecs(const char* key);
    // Removing and exporting basis files (zovshell_basisops.cpp).
    void ForgetControllerCopy(int code);
    int RemoveBasisTables(const BasisTableKind& kind);
    int ExportProjectCopy(int code, const char* projectCopy, CString* exportedName);
    int ExportIndexing(CString* exportedName);
    int ExportBasisTables(const BasisTableKind& kind);
    // The hot, cold or steel tables of the key chosen and taken into the project.
    void SelectTablesOfKey(const char* key);
    // The chosen sizing selection of the library copied into the project folder as its default.
    void CopyDefaultSizingSelection(const char* name);
    // The configuration tool's first runs for the project: the mode with a sheet setting, then
    // the project's and the scenario's names. 1 when all three ran.
    int ConfigureSp3dLoader(const std::string& projectFolder, const char* sheetSetting, const std::string& sheetValue);
    // Ends the spreadsheet session the utility models and the evaluation share.
    void CloseUtilitySpreadsheets();
    void LoadUtilityOutput(const char* utility, const UtilityModelState& previous);
    // The 3D-model loader's type map written from the project's mapping workbook; a workbook
    // that cannot be read is named to the user and the old type map stays.
    void WriteLoaderTypeMap();

    void ResetFields();
    void ResetSessionState();
    void SetEditionFlags(const CString& productCode);
    int ReadInstallFolders(CString& systemCacheDir, CString& refDir);
    int RunLogin();
    int LoadReferenceLists();
    void ReadInstallSettingFlags();
    void ReleaseReferenceLists();

    int StoreInCache(const char* oldProject, const char* newProject, const char* oldScenario, const char* newScenario,
                     const char* location, int notPacked);
    // Puts the new project's first files into its archive folder target: the model scenario of
    // baseFolder (when given), the existing archive (kind 8) or the template of the units.
    int CopyProjectSource(const std::string& target, const char* scenario, int units, int kind,
                          const char* existingFile, const char* baseFolder, const char* modelProject,
                          const char* modelScenario);
    void SetUpNewProject(int dialogType, int kind);
    // A "Main Area" with the values File > New gives it, when the project has no area; 1 when
    // one was added.
    int AddMainAreaIfNone(CvlProject& project);
    int OpenCreatedProject(const char* project, const char* scenario, const char* archive);
    int EditGeneralSpecs(int kind);
    void FixEngineeringStart(int kind);
    int RecoverySaveAs(char* location, char* projectName, char* scenarioName);
    int CopyWorkingFolderTree(const std::string& from, const std::string& to);
    // Save as to other names than the open project's, with the object files already released
    // for archiving (the interactive command releases them around its dialog, the automation
    // entry around this alone).
    int SaveAsUnderNewNames(const char* location, const char* projectName, const char* scenarioName);
    // Where projects are opened from and made in (zovshell_project_access.cpp).
    // Brings a stored scenario of the current location into its working copy and opens it. A
    // scenario of the installed data opens from the user's own copy; one another session holds,
    // or whose archive folder cannot be written, is refused with the reason; a failed open
    // leaves nothing behind that the next open would meet.
    int OpenStoredScenario(const char* projectName, const char* scenarioName);
    // Saves, closes and opens the project again after a transfer file came into it: the open's
    // result; 0 when it could not be closed.
    int ReopenAfterImport();
    // 0, after telling the user, when the merge's work copy of the scenario would be the open
    // scenario's working copy or a live session's.
    int IsMergeWorkFolderFree(const char* project, const char* scenario);
    // Brings the source scenario into the merge's work folder (its archives unpacked, or its
    // loose files) once the user may open it: 1, or 0 when refused or it could not be had.
    int CopyMergeSource(const char* location, const char* project, const char* scenario, const std::string& source,
                        const std::string& work);
    // The folder a new project is made in: the chosen one, or the user's own folder for stored
    // projects when the chosen one lies in the installed data (the user is told).
    CString CreationLocation(const CString& chosen, int templateMode);
    int UseCopyOfInstalledProject(const char* projectName, const char* scenarioName);
    // Starts the cache session of a stored scenario of the current location; 0 when it cannot
    // be had, the user told why (another session holds it, its archive folder is read-only ...).
    int StartSession(const char* projectName, const char* scenarioName);
    void AbandonOpen(const char* projectName, const char* scenarioName);
    // Tells the user of a refusal, or the automation client (as a locked project) when no
    // person is there to read it.
    void ReportRefusal(const CString& text);
    void AfterProjectOpened(int result, int fromOpen, int rebuildTemplates);
    void RestoreExplorerTab(int fromOpen, int rebuildTemplates);
    void RebuildProjectPalettes(int templatesToo);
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
    // Components palette window.
    CWnd* m_componentsPalette = nullptr;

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
    int AddProjectViewTab(ZovMainWindow& frame);
    // The process view when processView is nonzero, else the project view; null when missing.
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
