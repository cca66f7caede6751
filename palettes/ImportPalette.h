// The projects and templates palettes: a tree of the project archive folders, their projects and
// scenarios (listed on first expansion) and, on demand, one scenario's areas and components,
// which are dragged from here into the open project.
#pragma once

#include "controller/importpalettehost.h"
#include "platform/atomicfile.h"
#include "platform/cstring.h"
#include "platform/imagelist.h"
#include "platform/treectrl.h"

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

class CvlProjectConfigItem;
class CMenu;
class ZovShell;

// The kinds of the palette's items.
enum ImportItemKind
{
    kImportArchive = 1,
    kImportProject = 2,
    kImportScenario = 3,
    kImportArea = 4,
    kImportComponent = 5,
};

// The data of every tree item: the names of its own level and of the levels above it.
struct ImportItemData
{
    bool draggable = false;
    CString objectName;
    CString archive;
    CString project;
    CString scenario;
    int kind = 0;
    int scenariosListed = 0;
};

// The positions of the palette's images in its image list, and the icon resources they come from.
enum ImportImage
{
    kImageArchive = 0,
    kImageProject = 1,
    kImageProjectSelected = 2,
    kImageScenario = 3,
    kImageScenarioSelected = 4,
    kImageArea = 5,
    kImageAreaSelected = 6,
    kImageComponent = 7,
    kImageComponentSelected = 8,
    kImageLockedScenario = 9,
    kImageLockedScenarioSelected = 10,
    kImageArchiveSelected = 11,
};

// Who holds a scenario open, as its lock file tells.
struct ScenarioLockInfo
{
    std::string user;
    std::string computer;
    std::string lockedTime;   // the file's last write, local time, "dd/mm/yyyy  hh:mm"
};

// The text of the open scenario's item.
inline constexpr const char* kCurrentScenarioText = "< CURRENT PROJECT SCENARIO >";

// Orders areas or components by their keys as the palette lists them: when the first key is
// greater than the last the order is reversed first; then each element goes before every earlier
// one whose key is greater or equal, so equal keys come out in reverse. Answers the new order as
// positions of the given elements.
std::vector<std::size_t> ImportListingOrder(const std::vector<double>& keys);

// One entry of a specification item's units: the units slot's value and unit code as
// "value[code]", with the conversion factor of that unit.
struct UnitsFactorEntry
{
    CString key;
    double factor = 0;
};
using UnitsFactorTable = std::vector<UnitsFactorEntry>;

// Whether two conversion factors agree: the same when each, times 1000, is cut toward zero.
bool UnitsFactorsAgree(double current, double source);
// Whether a "Units of Measure" text names the inch-pound system ("I-P", any case).
bool IsInchPoundSystem(const CString& unitsOfMeasure);

class CImportPalette : public CTreeCtrl
{
    DECLARE_DYNAMIC(CImportPalette)
public:
    // The commands of the palette's context menu and keys; each acts on the selected item.
    static constexpr UINT kCollapseCommand = 2000;
    static constexpr UINT kExpandCommand = 2001;
    static constexpr UINT kRefreshCommand = 2002;
    static constexpr UINT kPropertiesCommand = 2003;
    // Closes the open project, offered on the item of the open scenario.
    static constexpr UINT kCloseCommand = 2004;
    static constexpr UINT kOpenCommand = 2005;
    static constexpr UINT kDeleteCommand = 2006;
    // Removes the selected scenario's lock file where IsUnlockAllowed lets this user.
    static constexpr UINT kUnlockCommand = 2007;
    static constexpr UINT kDeleteReportFilesCommand = 2008;
    static constexpr UINT kRenameCommand = 2009;
    // Taken and ignored, so that it reaches no other window.
    static constexpr UINT kIgnoredCommand = 1966;
    // The characters a new project or scenario name may be made of.
    static constexpr const char* kAllowedNameCharacters =
        "_~!@$(){}+= abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789";

    explicit CImportPalette(ZovShell* shell);
    ~CImportPalette() override;

    // The controller's side of the palette; the palette works without one (no open project).
    void SetHost(std::unique_ptr<ImportPaletteHost> host);
    ImportPaletteHost* GetHost() const { return m_host.get(); }

    // The templates palette lists the user templates folder, starts no drag and lists no
    // scenario's contents.
    void SetTemplateMode(BOOL templateMode) { m_templateMode = templateMode; }
    BOOL IsTemplateMode() const { return m_templateMode; }

    // Rebuilds the tree; with reload (the controller's rebuild) only while "AutoReloadImport"
    // under "Settings" is not 0. TRUE when rebuilt.
    BOOL InitImportTree(BOOL reload);
    // Inserts the scenarios of archive/project below the project item.
    void ListScenarios(HTREEITEM projectItem);

    const ImportItemData* GetImportData(HTREEITEM item) const;
    // The status text of an item as ShowItemStatus writes it.
    CString ItemStatusText(HTREEITEM item) const;
    void ShowItemStatus(HTREEITEM item);
    BOOL IsStatusOn() const { return m_statusOn; }
    // Lists the areas and components of a scenario item, as a double click on it does; TRUE when
    // listed.
    BOOL ListScenarioOf(HTREEITEM item);
    // Places the working copy of a stored scenario in the projects folder: FALSE, with a message
    // and nothing touched, when that folder is the open project's or a live session's.
    BOOL ExtractScenario(const CString& archive, const CString& project, const CString& scenario, BOOL update);
    HTREEITEM GetListedScenario() const { return m_listedScenario; }

    // The properties page of an item (HTML); every inserted name is escaped.
    CString BuildItemPage(HTREEITEM item) const;
    void ShowItemPage(HTREEITEM item);
    const CString& GetPagePath() const { return m_pagePath; }
    static std::optional<ScenarioLockInfo> ReadLockInfo(const char* lockFile);
    // Whether the scenario lock file may be removed by this user on this computer: it names
    // them, or "administrator"; never while the scenario's session lives.
    static BOOL IsUnlockAllowed(const char* lockFile);

    // Whether the item is a project none of whose scenarios holds a lock file, or such a scenario,
    // and no working copy of it is open.
    BOOL CanDeleteOrRename(HTREEITEM item) const;
    // Renames a stored scenario after its password: its folder and its archives; FALSE, with the
    // stored scenario as it was, on a refusal or a failed move.
    BOOL RenameScenario(const CString& archive, const CString& project, const CString& scenario,
                        const CString& newName);
    // Moves a folder to a new path that does not exist yet, copying across file systems.
    static BOOL MoveFolder(const char* from, const char* to);
    // Sets the project name in the data of the item and of every item below it.
    void SetProjectOfSubtree(HTREEITEM item, const CString& project);
    // The names of the folders in folder.
    static std::vector<std::string> ListSubfolders(const std::string& folder);
    // Deletes the report files ("scenario.szp") of every scenario the item stands for, after a
    // question; scenarios locked, open or not unlocked by their password keep theirs and are named.
    void DeleteReportFiles(HTREEITEM item);
    // Opens the scenario the item names as the open project, closing the open one first.
    void OpenScenarioOf(HTREEITEM item);

    // The units-of-measure check: whether the custom units of the project in currentFolder and
    // of the one in sourceFolder agree, by the standard basis database "std" of each.
    static BOOL CheckUnitsConsistency(const char* currentFolder, const char* sourceFolder);
    static BOOL CompareSpecUnits(const char* currentDb, BOOL currentIsIP, const char* sourceDb, BOOL sourceIsIP);
    static BOOL CompareConfigItemUnits(const CvlProjectConfigItem* current, BOOL currentIsIP,
                                       const CvlProjectConfigItem* source, BOOL sourceIsIP);
    static BOOL BuildUnitsFactorTable(const CvlProjectConfigItem* item, UnitsFactorTable& table);
    static BOOL ConvertUnitsFactor(const CvlProjectConfigItem* item, const CString& key, double& factor);

    // The project the palette's project-properties command names while it runs (location
    // folder, project, scenario); the project and scenario are empty at all other times.
    struct ChosenProject
    {
        CString location;
        CString project;
        CString scenario;
    };
    static void SetChosenProject(const char* location, const char* project, const char* scenario);
    static const ChosenProject& GetChosenProject();

    // A drag of items into the open project runs from its start until the next left-button
    // release, with the mouse captured meanwhile.
    BOOL IsDragging() const { return m_dragging; }
    // The labels of the items the running or last drag took, in the order they were selected.
    std::vector<CString> GetDraggedLabels() const;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnDestroy();
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnKillFocus(CWnd* pNewWnd);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnSelChanged(NMHDR* notify, LRESULT* result);
    afx_msg void OnItemExpanding(NMHDR* notify, LRESULT* result);
    afx_msg void OnDeleteItem(NMHDR* notify, LRESULT* result);
    afx_msg void OnDoubleClick(NMHDR* notify, LRESULT* result);
    afx_msg void OnUnlock();
    afx_msg void OnCloseProject();
    afx_msg void OnContextMenu(CWnd* pWnd, CPoint point);
    afx_msg void OnRightClick(NMHDR* notify, LRESULT* result);
    afx_msg void OnKeyDown(NMHDR* notify, LRESULT* result);
    afx_msg void OnBeginLabelEdit(NMHDR* notify, LRESULT* result);
    afx_msg void OnEndLabelEdit(NMHDR* notify, LRESULT* result);
    afx_msg void OnRefresh();
    afx_msg void OnOpenProject();
    afx_msg void OnDeleteSelected();
    afx_msg void OnRename();
    afx_msg void OnDeleteReportFiles();
    afx_msg void OnProperties();
    afx_msg void OnCollapse();
    afx_msg void OnExpand();
    afx_msg void OnIgnoredCommand();
    afx_msg void OnBegindrag(NMHDR* notify, LRESULT* result);
    afx_msg void OnMouseMove(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

private:
    void AddArchiveFolder(const std::string& folder, HTREEITEM position);
    // The item owns a copy of data: a caller done with its own moves it in.
    HTREEITEM InsertImportItem(const CString& text, HTREEITEM parent, ImportItemData data, int image,
                               int selectedImage, HTREEITEM after = TVI_LAST);
    bool HasTopLevelItem(const CString& text) const;
    bool IsOpenScenario(const CString& archive, const CString& project, const CString& scenario) const;
    void SortTopLevel();
    void SortSubtree(HTREEITEM item);
    void BuildImageList();
    void DeleteChildren(HTREEITEM item);
    bool IsWorkingCopyInUse(const CString& project, const CString& scenario) const;
    BOOL ListScenarioContents(int userInstance, HTREEITEM scenarioItem, const ImportItemData& scenario);
    void BuildContextMenu(HTREEITEM item, CMenu& menu) const;
    BOOL DeleteScenarioItem(HTREEITEM item);
    BOOL DeleteProjectItem(HTREEITEM item);
    std::vector<HTREEITEM> ScenarioItemsOf(HTREEITEM projectItem);
    BOOL RenameProjectItem(HTREEITEM item, const CString& newName);
    BOOL AskEveryPassword(const std::vector<HTREEITEM>& scenarios);
    void ForgetWorkingCopy(const CString& project, const CString& scenario);
    // Keeps the selection to areas only, components only or one item of another kind, by the
    // kind of the item selected last.
    void KeepSelectionOfOneKind(HTREEITEM newest);
    void StartDrag(HTREEITEM item, POINT client);

    // A dragged item as it was when the drag began: the tree may change under a drop.
    struct DraggedItem
    {
        ImportItemData data;
        CString label;
    };
    // The checks, the question and the import of each dragged item at a drop.
    void DropDraggedItems(const ImportDropTarget& target);
    // The checks before the first item goes in: its working copy, the units and the question.
    bool IsFirstDropAccepted(const DraggedItem& first, const std::string& sourceFolder);
    std::string DropSourceFolder(const ImportItemData& data);

    // The archive folder, project and scenario of the last working copy placed.
    struct ExtractedNames
    {
        CString archive;
        CString project;
        CString scenario;
    };

    // A file this palette copied into a working copy: which versions of it were copied from and to.
    struct CopiedScenarioFile
    {
        std::string source;
        std::string target;
        platform::FileVersion sourceVersion;
        platform::FileVersion targetVersion;
    };
    // The files of the stored scenario that the working copy holds unchanged since this palette
    // copied them; the others are forgotten.
    std::set<std::string> UnchangedCopiedFiles(const std::string& source, const std::string& target,
                                               const std::vector<std::string>& names);
    // Copies the named files that are not unchanged, noting their versions.
    void CopyScenarioFiles(const std::string& source, const std::string& target, const std::vector<std::string>& names,
                           const std::set<std::string>& unchanged);

    ZovShell* m_shell;
    std::unique_ptr<ImportPaletteHost> m_host;
    BOOL m_templateMode = FALSE;
    BOOL m_statusOn = FALSE;
    CImageList m_images;
    CString m_pagePath;
    HTREEITEM m_listedScenario = nullptr;
    ExtractedNames m_lastExtracted;
    std::vector<CopiedScenarioFile> m_copiedFiles;
    CString m_labelBeforeEdit;
    BOOL m_dragging = FALSE;
    std::vector<DraggedItem> m_dragged;
    BOOL m_keepingSelection = FALSE;

    DECLARE_MESSAGE_MAP()
};
