// Trees of the project explorer: the common item tree the controller's deferred update and
// its tab operations drive, the process tree, the project tree and its report-group variant.
// Items are keyed by object id. An item shows its node's display text under its parent's item
// (component under area under source, under the root titled with the project); an id the object
// tree does not know shows its number under the root.
#pragma once

#include "imports/list/idlist.h"
#include "platform/treectrl.h"

#include <map>

class ZovShell;
class CZOVObjTreeNode;

class CZOVTreeCtrl : public CTreeCtrl
{
    DECLARE_DYNAMIC(CZOVTreeCtrl)
public:
    explicit CZOVTreeCtrl(ZovShell* shell = nullptr);
    ~CZOVTreeCtrl() override;

    // Adds an item for every id of the list that the tree does not show yet.
    void AddItems(const CIdList& ids);
    // Refreshes the text of the item of every id of the list.
    void UpdateItems(const CIdList& ids);
    // Deletes the item of every id of the list (with its children).
    void DeleteItems(const CIdList& ids);
    // Writes the tree order of the components; nothing while suspended.
    void WriteOrderNumbers();
    void SuspendOrderNumbers() { m_orderNumbersSuspended = TRUE; }
    BOOL AreOrderNumbersSuspended() const { return m_orderNumbersSuspended; }
    // Expands an id's item with all its descendants; collapses it, its following siblings and
    // their descendants; expands down to the area level. 0 when the id has no item.
    int ExpandAll(DWORD_PTR id);
    int CollapseAll(DWORD_PTR id);
    int ExpandToAreas(DWORD_PTR id);
    void EnsureRootVisible();
    // Sets the root item's text (makes the root when the tree has none).
    void UpdateRootTitle(LPCTSTR text);
    // Deletes every item and adds the same ids again.
    void Rebuild();

    // The item of an id, or null.
    HTREEITEM FindItem(DWORD_PTR id) const;
    // Appends the id of every item the tree shows, in id order.
    void CollectIds(CIdList& ids) const;
    ZovShell* GetShell() const { return m_shell; }

protected:
    // The text an item of the id shows.
    virtual CString ItemText(DWORD_PTR id) const;

private:
    HTREEITEM RootItem();
    HTREEITEM ParentItemOf(DWORD_PTR id);
    const CZOVObjTreeNode* NodeOf(DWORD_PTR id) const;
    void ExpandBranch(HTREEITEM item, UINT code);

    ZovShell* m_shell = nullptr;
    std::map<DWORD_PTR, HTREEITEM> m_items;
    BOOL m_orderNumbersSuspended = FALSE;
};

// The process view: sources, areas and unit operations.
class CZOVProcView : public CZOVTreeCtrl
{
    DECLARE_DYNAMIC(CZOVProcView)
public:
    using CZOVTreeCtrl::CZOVTreeCtrl;
};

// The project view: project, areas and components.
class CZOVProjView : public CZOVTreeCtrl
{
    DECLARE_DYNAMIC(CZOVProjView)
public:
    using CZOVTreeCtrl::CZOVTreeCtrl;
};

// The project view grouped by report groups.
class CZOVRGProjView : public CZOVProjView
{
    DECLARE_DYNAMIC(CZOVRGProjView)
public:
    using CZOVProjView::CZOVProjView;
    // Fills ids with the areas below the report group's item; 0 when the group has no item.
    int GetReportGroupAreas(DWORD_PTR reportGroupId, CIdList& ids) const;
};
