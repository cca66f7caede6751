// The project document: the document of the component list window. It holds, per explorer side
// (process, project), the ids of the components listed for the node last selected there,
// filtered by the tool bar's list mode, and writes their count to the status bar. The
// controller's flush tells it of added, changed and deleted items; each rebuilds the list.
#pragma once

#include "controller/zovbasedoc.h"
#include "controller/componentlistdocument.h"
#include "imports/list/idlist.h"
#include "platform/document.h"

#include <vector>

class ZovShell;
class CZOVObjTree;

// The list modes of the tool bar's combo box.
enum ListMode : int
{
    kListAllComponents = 8000,
    kListProcessEquipment = 8001,
    kListPlantBulks = 8002,
    kListSiteDevelopment = 8003,
    kListBuildings = 8004,
    kListQuotedEquipment = 8005,
    kListLibraryItems = 8006,
    kListIncompleteItems = 8007,
};

// Whether a component of the model code (trailing blanks ignored, any case) and status is left
// out of the list in the mode.
bool IsFilteredOutByListMode(int mode, const char* modelCode, const char* status);

class CZovtestDoc : public CZOVBaseDoc, public CComponentListDocument
{
    DECLARE_DYNCREATE(CZovtestDoc)
public:
    static constexpr UINT kListModeCommand = 121;

    CZovtestDoc();
    ~CZovtestDoc() override;

    // The title is always "List".
    void SetTitle(const char* title) override;
    BOOL OnNewDocument() override;
    // A new server item on the document (the caller owns it), for a container that embeds the list.
    COleServerItem* OnGetEmbeddedItem() override;
    BOOL OnOpenDocument(LPCTSTR lpszPathName) override;
    // A list emptied while the controller still counts on it (the program closing it under the
    // open project) closes the project with it.
    void DeleteContents() override;

    // Lists the components of the node (1 the project root); processSide is the clicked tree's
    // view code (1 process view). The same node again on the side that shows it changes nothing.
    void ShowNode(DWORD_PTR id, int processSide) override;
    // Lists the given components of a report group.
    void ShowIdList(const CIdList& ids, DWORD_PTR groupId, int processSide) override;
    // Shows the node last shown again, rebuilt; FALSE when none was shown.
    BOOL RefreshList() override;
    // A single component is shown (its attributes rather than a list).
    BOOL IsComponentShown() const override;
    // Command 121: the list mode changed; the shown node's rows are built again.
    void OnListModeChanged();

    std::vector<DWORD_PTR>& GetRowIds();
    DWORD_PTR GetNodeId() const { return m_nodeShown; }
    // Whether a node or a report group is shown: a group of areas not yet numbered has id 0.
    BOOL IsListShown() const { return m_nodeShown != 0 || m_groupShown; }
    BOOL IsProcessSide() const { return m_sideFlag != 0; }
    BOOL IsListChanged() const { return m_listChanged; }
    void SetListChanged(int changed) override { m_listChanged = changed; }
    BOOL GetSortOnRebuild() const { return m_sortOnRebuild; }
    void SetSortOnRebuild(int sort) { m_sortOnRebuild = sort; }
    int GetSelectedRow() const { return m_selectedRow; }
    void SetSelectedRow(int row) override { m_selectedRow = row; }
    // How often the rows of a side were built (a test reads it to tell a rebuild from a reshow).
    int GetBuildCount() const { return m_buildCount; }

    // The controller record of the main window (or the one set for this document) and its tree.
    ZovShell* GetShell() const;
    void SetShell(ZovShell* shell) { m_shell = shell; }
    CZOVObjTree* GetObjectTree() const;
    // The currency symbol of the project's standard basis, without trailing blanks.
    int GetCurrencySymbol(CString& symbol) const;

    // Closing the list's frame closes the project through the main window; the frame itself
    // is never closed here (the project's close destroys it).
    BOOL CanCloseFrame(CFrameWnd* frame) override;

    BOOL OnObjectAdded(DWORD_PTR id) override;
    BOOL OnObjectsAdded(CIdList* ids) override;
    BOOL OnObjectUpdated(DWORD_PTR id) override;
    BOOL OnObjectsUpdated(CIdList* ids) override;
    BOOL OnObjectDeleted(DWORD_PTR id) override;
    BOOL OnObjectsDeleted(CIdList* ids) override;

    // Which explorer tab the component list follows: 1 project basis, 2 process, 3 project.
    void SetViewMode(int mode) override { m_viewMode = mode; }
    int GetViewMode() const override { return m_viewMode; }

private:
    enum Side : int { kNoSide = 0, kProcessSide = 2, kProjectSide = 3 };

    void ResetState();
    void BuildNodeList(std::vector<DWORD_PTR>& rows);
    void FilterByListMode(const CIdList& candidates, const CString& prefix, std::vector<DWORD_PTR>& rows);
    void UpdateListViews();
    BOOL IsUpdating() const;
    int ListMode() const;
    std::vector<DWORD_PTR>& RowsOf(int side);
    DWORD_PTR& BuiltNodeOf(int side) { return side == kProcessSide ? m_builtProcessNode : m_builtProjectNode; }
    CIdList& ExclusionsOf(int side) { return side == kProcessSide ? m_processExclusions : m_projectExclusions; }

    BOOL m_sortOnRebuild = TRUE;
    int m_displayedSide = kNoSide;
    int m_currentSide = kNoSide;
    DWORD_PTR m_requestedProcessNode = 0;
    DWORD_PTR m_builtProcessNode = 0;
    DWORD_PTR m_requestedProjectNode = 0;
    DWORD_PTR m_builtProjectNode = 0;
    std::vector<DWORD_PTR> m_processRows;
    std::vector<DWORD_PTR> m_noSideRows;
    std::vector<DWORD_PTR> m_projectRows;
    CIdList m_processExclusions;
    CIdList m_projectExclusions;
    BOOL m_listChanged = FALSE;
    DWORD_PTR m_nodeShown = 0;
    int m_sideFlag = 0;
    BOOL m_idList = FALSE;
    int m_selectedRow = -1;
    // A report group was shown: a rebuild lists the group's components again.
    BOOL m_groupShown = FALSE;
    int m_buildCount = 0;
    ZovShell* m_shell = nullptr;
    int m_viewMode = 3;

    DECLARE_MESSAGE_MAP()
};

