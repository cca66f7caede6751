#include "explorer/zovtreectrl.h"

#include "controller/zovshell.h"
#include "explorer/listviewcombo.h"
#include "imports/object_tree/objtree.h"

IMPLEMENT_DYNAMIC(CZOVTreeCtrl, CTreeCtrl)
IMPLEMENT_DYNAMIC(CZOVProcView, CZOVTreeCtrl)
IMPLEMENT_DYNAMIC(CZOVProjView, CZOVTreeCtrl)
IMPLEMENT_DYNAMIC(CZOVRGProjView, CZOVProjView)
IMPLEMENT_DYNAMIC(CZOVListViewComboBox, CComboBox)

CZOVTreeCtrl::CZOVTreeCtrl(ZovShell* shell) : m_shell(shell) {}
CZOVTreeCtrl::~CZOVTreeCtrl() = default;

HTREEITEM CZOVTreeCtrl::RootItem()
{
    if (HTREEITEM root = GetRootItem())
        return root;
    // The root carries the project's title: "project (scenario)", or the bare project name.
    CString title;
    if (m_shell && !m_shell->GetProjectCaption(title))
        title = m_shell->GetProjectName();
    return InsertItem(title.c_str());
}

const CZOVObjTreeNode* CZOVTreeCtrl::NodeOf(DWORD_PTR id) const
{
    const CZOVObjTree* tree = m_shell ? m_shell->GetObjTree() : nullptr;
    return tree ? tree->GetNode(id) : nullptr;
}

CString CZOVTreeCtrl::ItemText(DWORD_PTR id) const
{
    if (const CZOVObjTreeNode* node = NodeOf(id))
        return node->DisplayName() && *node->DisplayName() ? node->DisplayName() : node->Name();
    // Only an id the object tree does not know shows as its number.
    CString text;
    text.Format("%lu", static_cast<unsigned long>(id));
    return text;
}

HTREEITEM CZOVTreeCtrl::ParentItemOf(DWORD_PTR id)
{
    // A component or simulator model hangs under its area, an area or a stream under its source,
    // a source (and an id the object tree does not know) under the root.
    const CZOVObjTreeNode* node = NodeOf(id);
    const CZOVObjTreeNode* parent = node ? node->ZOVParent() : nullptr;
    if (parent)
        if (const HTREEITEM item = FindItem(parent->Id()))
            return item;
    return RootItem();
}

HTREEITEM CZOVTreeCtrl::FindItem(DWORD_PTR id) const
{
    const auto found = m_items.find(id);
    return found == m_items.end() ? nullptr : found->second;
}

void CZOVTreeCtrl::AddItems(const CIdList& ids)
{
    for (int i = 0; i < ids.GetCount(); ++i) {
        const DWORD_PTR id = ids.GetAt(i);
        if (FindItem(id))
            continue;
        const HTREEITEM item = InsertItem(ItemText(id).c_str(), ParentItemOf(id));
        SetItemData(item, id);
        m_items[id] = item;
    }
}

void CZOVTreeCtrl::UpdateItems(const CIdList& ids)
{
    for (int i = 0; i < ids.GetCount(); ++i) {
        if (const HTREEITEM item = FindItem(ids.GetAt(i)))
            SetItemText(item, ItemText(ids.GetAt(i)).c_str());
    }
}

void CZOVTreeCtrl::DeleteItems(const CIdList& ids)
{
    for (int i = 0; i < ids.GetCount(); ++i) {
        const auto found = m_items.find(ids.GetAt(i));
        if (found == m_items.end())
            continue;
        DeleteItem(found->second);
        m_items.erase(found);
    }
}

void CZOVTreeCtrl::WriteOrderNumbers()
{
    // The order numbers go into the project object file once components are loaded into the
    // tree; while suspended nothing is written.
}

void CZOVTreeCtrl::ExpandBranch(HTREEITEM item, UINT code)
{
    Expand(item, code);
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        ExpandBranch(child, code);
}

int CZOVTreeCtrl::ExpandAll(DWORD_PTR id)
{
    const HTREEITEM item = FindItem(id);
    if (!item)
        return 0;
    ExpandBranch(item, TVE_EXPAND);
    return 1;
}

int CZOVTreeCtrl::CollapseAll(DWORD_PTR id)
{
    HTREEITEM item = FindItem(id);
    if (!item)
        return 0;
    for (; item; item = GetNextSiblingItem(item))
        ExpandBranch(item, TVE_COLLAPSE);
    return 1;
}

int CZOVTreeCtrl::ExpandToAreas(DWORD_PTR id)
{
    // Areas are the children of the id's item: expanding the item itself shows them.
    const HTREEITEM item = FindItem(id);
    if (!item)
        return 0;
    Expand(item, TVE_EXPAND);
    return 1;
}

void CZOVTreeCtrl::EnsureRootVisible()
{
    if (const HTREEITEM root = GetRootItem())
        EnsureVisible(root);
}

void CZOVTreeCtrl::UpdateRootTitle(LPCTSTR text)
{
    SetItemText(RootItem(), text ? text : "");
}

void CZOVTreeCtrl::CollectIds(CIdList& ids) const
{
    for (const auto& entry : m_items)
        ids.AddTail(entry.first);
}

void CZOVTreeCtrl::Rebuild()
{
    CIdList ids;
    CollectIds(ids);
    const HTREEITEM root = GetRootItem();
    const CString rootTitle = root ? GetItemText(root) : CString();
    DeleteAllItems();
    m_items.clear();
    if (root)
        UpdateRootTitle(rootTitle.c_str());
    AddItems(ids);
}

int CZOVRGProjView::GetReportGroupAreas(DWORD_PTR reportGroupId, CIdList& ids) const
{
    const HTREEITEM group = FindItem(reportGroupId);
    if (!group)
        return 0;
    for (HTREEITEM child = GetChildItem(group); child; child = GetNextSiblingItem(child))
        ids.AddTail(GetItemData(child));
    return 1;
}
