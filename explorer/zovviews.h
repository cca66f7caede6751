// The explorer's trees over the common tree base: the process view (what came from the process
// simulation), the project view (the cost project's sources, areas and components, with the
// Delete key, the properties page and the areas' report-group numbers) and its report-group
// variant.
#pragma once

#include "controller/reportgrouptree.h"
#include "explorer/rgdata.h"
#include "explorer/zovtreectrl.h"

#include <memory>
#include <vector>

class CZOVProcView : public CZOVTreeCtrl
{
    DECLARE_DYNAMIC(CZOVProcView)
public:
    // The process view takes no drops.
    explicit CZOVProcView(ZovShell* shell) : CZOVTreeCtrl(shell, FALSE) {}

    BOOL ShowsNode(DWORD_PTR id) const override;
    DWORD_PTR GetParentId(DWORD_PTR id) const override;
    int GetViewCode() const override { return 1; }
    BOOL GetViewTitle(CString& title, const char* name) const override;
    int GetRootImage() const override { return 0; }
};

class CZOVProjView : public CZOVTreeCtrl
{
    DECLARE_DYNAMIC(CZOVProjView)
public:
    static constexpr const char* kPageName = "VlProperties.htm";

    explicit CZOVProjView(ZovShell* shell) : CZOVTreeCtrl(shell, TRUE) {}
    // The view goes with its project: the property window no longer shows one of its items.
    ~CZOVProjView() override;

    BOOL ShowsNode(DWORD_PTR id) const override;
    DWORD_PTR GetParentId(DWORD_PTR id) const override;
    int GetViewCode() const override { return 0; }
    BOOL GetViewTitle(CString& title, const char* name) const override;
    int GetRootImage() const override { return 1; }
    BOOL CanDrag(DWORD_PTR id) const override;
    int OnSourceRightClick(DWORD_PTR id, int x, int y) override;
    int OnItemSelected(DWORD_PTR id, int x, int y) override;

    // Delete on the selection: a component (unless its class spreadsheet is open) or a user
    // area, each after the controller's question; anything else is left alone.
    virtual void DeleteSelectedItem();
    // Writes the item's messages as the properties page and has the property window show it.
    virtual void WritePropertiesPage(DWORD_PTR id);
    // Numbers the areas' report groups 1, 2, 3 in tree order by change of number.
    int RenumberAreaReportGroups();
    // The page's path: in the user's private runtime folder, one folder per process.
    const CString& GetPropertiesPagePath() const { return m_pagePath; }
    // The page text of an item (empty without a list-row record).
    CString BuildPropertiesPage(DWORD_PTR id) const;
    // The page's first line, naming the item.
    static CString PageHeading(const CString& name);

protected:
    // Writes the page and has the property window show it.
    void ShowPropertiesPage(const CString& page);
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnTreeKeyDown(NMHDR* pNMHDR, LRESULT* pResult);

    CString m_pagePath;

    DECLARE_MESSAGE_MAP()
};

// The project view grouped by report groups: the source's children are the report groups, each
// with its areas. The view owns one CRGData per group item; after every change it numbers the
// groups and their areas anew and writes the numbers, titles and locations into the areas.
class CZOVRGProjView : public CZOVProjView, public ReportGroupTree
{
    DECLARE_DYNAMIC(CZOVRGProjView)
public:
    static constexpr int kPipelineReportGroup = 91;
    static constexpr int kMaxReportGroups = 90;
    static constexpr int kMaxTitleLength = 24;
    static constexpr int kGroupImage = 23;

    explicit CZOVRGProjView(ZovShell* shell);
    ~CZOVRGProjView() override;

    // ---- What the controller, the list and the import palette call ----
    int AddReportGroup() override;
    int AddPipelineReportGroup() override;
    int BeginRenameReportGroup(DWORD_PTR id) override;
    int EditBatteryLimitLocation(DWORD_PTR id) override;
    int RemoveReportGroup(DWORD_PTR id) override;
    int RenumberReportGroups() override;
    int WriteReportGroupAttributes(DWORD_PTR id);
    // Fills ids with the areas below the report group's item; 0 when the group has no item.
    int GetReportGroupAreas(DWORD_PTR id, CIdList& ids) const override;
    CString GetReportGroupName(DWORD_PTR id) const override;
    CString GetReportGroupBatteryLimit(DWORD_PTR id) const override;
    BOOL IsReportGroup(DWORD_PTR id) const override;
    DWORD_PTR ReportGroupIdOrZero(DWORD_PTR id) const;
    int HasPipelineReportGroup() const override;
    BOOL IsPipelineReportGroup(DWORD_PTR id) const override;
    int ReportGroupCount() const { return static_cast<int>(m_groups.size()); }
    // The group's item under the source item, or null.
    HTREEITEM FindReportGroupItem(DWORD_PTR id) const;
    // The source item: the root's first child when it is a source.
    HTREEITEM GetSourceItem() const;
    // Whether the item is a report group's (told by its record).
    BOOL IsReportGroupItem(HTREEITEM item) const;

    // ---- The project view's operations, with the groups ----
    int AddItems(const CIdList* ids) override;
    HTREEITEM GetParentItem(DWORD_PTR id) override;
    HTREEITEM FindItem(DWORD_PTR id) const override;
    BOOL CanDrag(DWORD_PTR id) const override { return id != 0; }
    int OnTreeItemRightClick(HTREEITEM item, int x, int y) override;
    int OnTreeItemSelected(HTREEITEM item, int x, int y) override;
    int OnTreeItemDblClk(HTREEITEM item, int x, int y) override;
    DROPEFFECT GetDropEffect(COleDataObject* data, DWORD keyState, CPoint point) override;
    BOOL PerformDrop(COleDataObject* data, DROPEFFECT effect) override;
    void DeleteSelectedItem() override;
    void ClearTree() override;

    // ---- Pipeline items ----
    // The pipeline group, an area of it, or a component of such an area.
    BOOL IsPipelineItem(HTREEITEM item) const;
    // Whether exactly one of the dragged item and the item under the point is a pipeline item.
    BOOL CrossesPipelineBoundary(HTREEITEM dragged, CPoint point) const;

    using CZOVProjView::GetParentItem;

protected:
    int OnCreate(LPCREATESTRUCT lpCreateStruct);
    void OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    void OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult);
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    CRGData* RecordOf(HTREEITEM item) const;
    // The first record with the id.
    CRGData* FindRecord(DWORD_PTR id) const;
    // Inserts a group item with a new record under the source item after the sibling given.
    HTREEITEM InsertGroupItem(int id, const CString& title, const CString& batteryLimit, HTREEITEM after);
    HTREEITEM GetReportGroupInsertPosition(int id) const;
    void ForgetRecord(const CRGData* record);
    DROPEFFECT DragAreaOver(HTREEITEM hit);
    DROPEFFECT DragReportGroupOver(HTREEITEM hit);
    BOOL DropArea();
    BOOL DropReportGroup();
    // Moves the dragged item under newParent after place when that changes anything, then
    // renumbers and flushes.
    BOOL MoveGroupBranch(HTREEITEM newParent, HTREEITEM place);
    BOOL IsAreaItem(HTREEITEM item) const;
    BOOL IsComponentItem(HTREEITEM item) const;

    std::vector<std::unique_ptr<CRGData>> m_groups;
    int m_nextTemporaryId = -1;

    DECLARE_MESSAGE_MAP()
};
