// The explorer tree's items: adding in order-number order, updating, deleting with their
// records, finding by id through an index, rebuilding and the root item.
#include "explorer/zovtreectrl.h"

#include "controller/itemlistinfo.h"
#include "controller/zovshell.h"
#include "controller/dragpayload.h"
#include "imports/object_tree/objtree.h"
#include "platform/clipboard.h"
#include "platform/imagelist.h"
#include "resources/explorer_images.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CZOVTreeCtrl, CTreeCtrl)

namespace {

constexpr const char* kBasisViewTitle = "Project Basis View";

} // namespace

CZOVTreeCtrl::CZOVTreeCtrl(ZovShell* shell, BOOL dropTarget)
    : m_shell(shell), m_dropTarget(dropTarget), m_internalFormat(RegisterClipboardFormat(dragpayload::kInternalFormat)),
      m_equipmentFormat(RegisterClipboardFormat(dragpayload::kEquipmentFormat))
{
}

CZOVTreeCtrl::~CZOVTreeCtrl() = default;

// ---- Records and the id index ----

const CZOVObjTreeNode* CZOVTreeCtrl::GetNode(DWORD_PTR id) const
{
    const CZOVObjTree* tree = m_shell ? m_shell->GetObjTree() : nullptr;
    return tree ? tree->GetNode(id) : nullptr;
}

// The node's data pointer is read as list info without a check of its type. Null comes back for an
// unknown node or one without data, so callers must test the result.
const CZOVItemListInfo* CZOVTreeCtrl::ListInfoOf(DWORD_PTR id) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    return node ? reinterpret_cast<const CZOVItemListInfo*>(node->GetData()) : nullptr;
}

// Looks the handle up in the map instead of following the item's data pointer, so an item without
// a record, such as the root, gives null. The cast lets callers change the record through this
// const method.
ZovTreeItemData* CZOVTreeCtrl::GetItemRecord(HTREEITEM item) const
{
    if (!item)
        return nullptr;
    const auto found = m_records.find(item);
    return found == m_records.end() ? nullptr : const_cast<ZovTreeItemData*>(&found->second);
}

DWORD_PTR CZOVTreeCtrl::GetItemId(HTREEITEM item) const
{
    const ZovTreeItemData* record = GetItemRecord(item);
    return record ? record->GetId() : 0;
}

// A report group's id is not a node id, so it is reported as 0 and cannot be taken for a node;
// GetItemId returns it as it is.
DWORD_PTR CZOVTreeCtrl::GetNodeId(HTREEITEM item) const
{
    const ZovTreeItemData* record = GetItemRecord(item);
    return record && !record->IsReportGroup() ? record->GetId() : 0;
}

// One id can stand at several items, so the result is a range, which is empty for an unknown id.
CZOVTreeCtrl::ItemRange CZOVTreeCtrl::ItemsOf(DWORD_PTR id) const
{
    return m_itemsById.equal_range(id);
}

HTREEITEM CZOVTreeCtrl::InsertNodeItem(DWORD_PTR id, const CString& text, int image, int selectedImage,
                                       HTREEITEM parent, HTREEITEM after)
{
    return InsertRecordItem(ZovTreeItemData(id), text, image, selectedImage, parent, after);
}

HTREEITEM CZOVTreeCtrl::InsertRecordItem(const ZovTreeItemData& record, const CString& text, int image,
                                         int selectedImage, HTREEITEM parent, HTREEITEM after)
{
    const HTREEITEM item = InsertItem(text.c_str(), image, selectedImage, parent, after);
    if (!item)
        return nullptr;
    // The record lives in the map's node, which stays where it is while the map grows.
    ZovTreeItemData& kept = m_records.try_emplace(item, record).first->second;
    SetItemData(item, reinterpret_cast<DWORD_PTR>(&kept));
    // Report groups are found through their view, never by id among the nodes.
    if (!record.IsReportGroup())
        m_itemsById.emplace(record.GetId(), item);
    return item;
}

// Inserts all ids as the last children of one parent in a single call and returns the handles in
// the order of the ids, or an empty vector if the insertion fails. It makes plain node records
// only, so report groups have to go through InsertRecordItem.
std::vector<HTREEITEM> CZOVTreeCtrl::InsertNodeItems(HTREEITEM parent, const std::vector<DWORD_PTR>& ids)
{
    std::vector<CString> texts;
    texts.reserve(ids.size());
    for (DWORD_PTR id : ids)
        texts.push_back(GetNodeText(id));
    // The batch holds pointers into texts, so they are taken once texts is complete, and texts has
    // to outlive the InsertItems call.
    std::vector<TVBATCHITEM> batch(ids.size());
    for (std::size_t i = 0; i < ids.size(); ++i) {
        batch[i].pszText = texts[i].c_str();
        batch[i].iImage = std::max(0, GetNodeImage(ids[i]));
        batch[i].iSelectedImage = SelectedImageOf(batch[i].iImage);
    }
    std::vector<HTREEITEM> items(ids.size());
    if (!InsertItems(parent, TVI_LAST, batch.data(), batch.size(), items.data()))
        return {};
    for (std::size_t i = 0; i < ids.size(); ++i) {
        ZovTreeItemData& record = m_records.try_emplace(items[i], ids[i]).first->second;
        SetItemData(items[i], reinterpret_cast<DWORD_PTR>(&record));
        m_itemsById.emplace(ids[i], items[i]);
    }
    return items;
}

// Takes the item out of both maps. The record is erased last because its id is needed to search
// the index. A report group has no index entry, and comparing handles keeps a node with the same
// id from losing its own.
void CZOVTreeCtrl::ForgetRecord(HTREEITEM item)
{
    const auto found = m_records.find(item);
    if (found == m_records.end())
        return;
    for (auto [byId, end] = m_itemsById.equal_range(found->second.GetId()); byId != end; ++byId)
        if (byId->second == item) {
            m_itemsById.erase(byId);
            // The erased iterator must not be advanced, and there is one entry per item.
            break;
        }
    m_records.erase(found);
}

// ---- Finding ----

HTREEITEM CZOVTreeCtrl::FindChildItem(HTREEITEM parent, DWORD_PTR id) const
{
    if (!parent)
        return nullptr;
    // The index gives the candidates; among several under this parent the first in display
    // order wins, which only a duplicate add makes necessary to look for.
    const HTREEITEM parentItem = parent == TVI_ROOT ? nullptr : parent;
    HTREEITEM only = nullptr;
    int under = 0;
    for (auto [at, end] = ItemsOf(id); at != end; ++at)
        if (CTreeCtrl::GetParentItem(at->second) == parentItem) {
            only = at->second;
            ++under;
        }
    if (under <= 1)
        return only;
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child))
        if (GetItemId(child) == id)
            return child;
    return nullptr;
}

// Goes down from the root along the id's chain of parents rather than taking any item with that
// id. If 9 lies under 4 and 4 under 2, the ancestors are gathered as 4, 2 and walked backwards:
// root, 2, 4, then 9 among the children of 4.
HTREEITEM CZOVTreeCtrl::FindItem(DWORD_PTR id) const
{
    if (!m_root)
        return nullptr;
    const DWORD_PTR parentId = GetParentId(id);
    if (parentId == 0)
        return FindChildItem(m_root, id);
    std::vector<DWORD_PTR> ancestors;
    // The limit of 64 ends the walk should the parent ids ever form a loop.
    for (DWORD_PTR ancestor = parentId; ancestor != 0 && ancestors.size() < 64; ancestor = GetParentId(ancestor))
        ancestors.push_back(ancestor);
    HTREEITEM current = m_root;
    for (auto ancestor = ancestors.rbegin(); ancestor != ancestors.rend(); ++ancestor) {
        const HTREEITEM next = FindChildItem(current, *ancestor);
        // An ancestor that is not in the tree ends the descent, and the id is then looked for
        // under the deepest one found.
        if (!next)
            break;
        current = next;
    }
    return FindChildItem(current, id);
}

// Takes an id and hides the base method that takes a handle, which is why the base is called by
// its full name elsewhere. Null means that the parent is not shown.
HTREEITEM CZOVTreeCtrl::GetParentItem(DWORD_PTR id)
{
    const DWORD_PTR parentId = GetParentId(id);
    return parentId == 0 ? m_root : FindItem(parentId);
}

// ---- Adding ----

void CZOVTreeCtrl::InsertRoot()
{
    if (CTreeCtrl::GetRootItem())
        return;
    CString title;
    GetViewTitle(title, nullptr);
    // The basis view gets no root here; m_root stays null, and FindItem then finds nothing.
    if (title.Find(kBasisViewTitle) >= 0)
        return;
    const int image = GetRootImage();
    m_root = InsertItem(title.c_str(), image, image, TVI_ROOT, TVI_LAST);
}

int CZOVTreeCtrl::AddItems(const CIdList* ids)
{
    InsertRoot();
    if (!ids)
        return 0;
    // A single id goes through AddItem, which finds its place among the siblings and shows it at
    // once. The result is 1 even if the view does not take the item.
    if (ids->GetCount() <= 1) {
        for (int index = 0; index < ids->GetCount(); ++index)
            AddItem(ids->GetAt(index));
        return 1;
    }
    m_batchInsert = TRUE;
    m_records.reserve(m_records.size() + static_cast<std::size_t>(ids->GetCount()));
    m_itemsById.reserve(m_itemsById.size() + static_cast<std::size_t>(ids->GetCount()));
    // Each parent's new children go in at its end in one insertion, in the order the sort will
    // keep where that is known beforehand, so that the sort at the end only has to check.
    const BatchOrder order = OrderBatch(*ids);
    for (std::size_t index = 0; index < order.groups.size(); ++index) {
        const BatchGroup& group = order.groups[index];
        // The parent must already be in the tree when its group's turn comes; otherwise the group
        // is skipped with all its ids.
        const HTREEITEM parent = group.parentId == 0 ? m_root : FindItem(group.parentId);
        const std::vector<HTREEITEM> items = parent ? InsertNodeItems(parent, group.ids) : std::vector<HTREEITEM>();
        if (items.empty())
            continue;
        m_batchParents.insert(parent);
        if (group.settled)
            m_settledBranches.insert(parent);
        // Remembers the handle of the item that ShowBatch scrolls to at the end.
        if (index == order.lastGroup)
            m_batchLast = items[order.lastInGroup];
    }
    SortBranch(TVI_ROOT);
    // The settled marks hold for this batch's sort only; kept longer, they would vouch for
    // branches that have changed since.
    m_settledBranches.clear();
    m_batchInsert = FALSE;
    ShowBatch();
    return 1;
}

// Returns 0 when the view does not show the node, its parent is missing or the insertion fails.
int CZOVTreeCtrl::AddItem(DWORD_PTR id)
{
    if (!ShowsNode(id))
        return 0;
    const HTREEITEM parent = GetParentItem(id);
    if (!parent)
        return 0;
    // A negative image index is raised to 0, so -1 becomes image 0.
    const int image = std::max(0, GetNodeImage(id));
    const HTREEITEM item = InsertNodeItem(id, GetNodeText(id), image, SelectedImageOf(image), parent,
                                          GetInsertPosition(id));
    if (!item)
        return 0;
    NotePlacedItem(parent, item, id);
    ShowPlacedItem(item);
    return 1;
}

// The selected picture follows the normal one, as 4 follows 3; the root image serves for both
// states.
int CZOVTreeCtrl::SelectedImageOf(int image) const
{
    return image == GetRootImage() ? image : image + 1;
}

void CZOVTreeCtrl::ShowBatch()
{
    // The branches open with redrawing off, laid out once afterwards: opened one by one, each
    // would move the rows of all the branches below it.
    if (!m_batchParents.empty()) {
        SetRedraw(FALSE);
        // From each parent the climb stops at the first item already open, so ancestors shared by
        // several parents are opened once.
        for (HTREEITEM parent : m_batchParents)
            for (HTREEITEM item = parent; item && !IsExpanded(item); item = CTreeCtrl::GetParentItem(item))
                Expand(item, TVE_EXPAND);
        SetRedraw(TRUE);
    }
    // Scrolling waits until redrawing is on again. The record lookup confirms that the item is
    // still in the tree.
    if (m_batchLast && GetItemRecord(m_batchLast))
        EnsureVisible(m_batchLast);
    m_batchParents.clear();
    m_batchLast = nullptr;
}

// ---- Updating and deleting ----

int CZOVTreeCtrl::UpdateItems(const CIdList* ids)
{
    if (!ids)
        return 0;
    // Shown together: the view lays the tree out once instead of looking for each item's row.
    SetRedraw(FALSE);
    for (int index = 0; index < ids->GetCount(); ++index)
        UpdateItem(ids->GetAt(index));
    SetRedraw(TRUE);
    return 1;
}

int CZOVTreeCtrl::UpdateItem(DWORD_PTR id)
{
    if (!ShowsNode(id))
        return 0;
    const HTREEITEM item = FindItem(id);
    if (!item)
        return 0;
    const int image = GetNodeImage(id);
    SetItemImage(item, image, image + 1);
    SetItemText(item, GetNodeText(id).c_str());
    return 1;
}

int CZOVTreeCtrl::DeleteItems(const CIdList* ids)
{
    if (!ids)
        return 0;
    // If a parent earlier in the list took its children along, their own ids are no longer found
    // there and the loop simply goes on.
    for (int index = 0; index < ids->GetCount(); ++index)
        DeleteItem(ids->GetAt(index));
    return 1;
}

int CZOVTreeCtrl::DeleteItem(DWORD_PTR id)
{
    if (!ShowsNode(id))
        return 0;
    const HTREEITEM item = FindItem(id);
    if (!item)
        return 0;
    DeleteBranch(item);
    return 1;
}

// Removes the children before the item itself, so that every item of the branch gives up its
// record and its index entry.
void CZOVTreeCtrl::DeleteBranch(HTREEITEM item)
{
    for (HTREEITEM child = GetChildItem(item); child;) {
        // The next sibling is read first, because a deleted item can no longer be asked for it.
        const HTREEITEM next = GetNextSiblingItem(child);
        DeleteBranch(child);
        child = next;
    }
    // The record must not outlive its item: if a new item received the same handle, try_emplace
    // would keep the old record.
    ForgetRecord(item);
    if (item == m_root)
        m_root = nullptr;
    CTreeCtrl::DeleteItem(item);
}

void CZOVTreeCtrl::ClearTree()
{
    // With the maps emptied first, a lookup made while the control deletes its items finds no
    // record.
    m_records.clear();
    m_itemsById.clear();
    m_root = nullptr;
    DeleteAllItems();
}

// The ids are read from the items, so they have to be collected before the tree is cleared.
// AddItems then puts the root back and sorts the items anew.
int CZOVTreeCtrl::Rebuild()
{
    CIdList ids;
    CollectIds(ids);
    ClearTree();
    return AddItems(&ids);
}

void CZOVTreeCtrl::CollectIds(CIdList& ids) const
{
    // Each item, then its children, in display order.
    std::vector<HTREEITEM> pending;
    for (HTREEITEM top = CTreeCtrl::GetRootItem(); top; top = GetNextSiblingItem(top))
        pending.push_back(top);
    // The stack is popped from its end, so the items are pushed in reverse. For children B and C,
    // C goes in first and B is taken next, with its own branch before C.
    std::reverse(pending.begin(), pending.end());
    while (!pending.empty()) {
        const HTREEITEM item = pending.back();
        pending.pop_back();
        // A report group's own id is left out, but its children are still collected. An item
        // without a record, such as the root, enters the list as id 0.
        if (const ZovTreeItemData* record = GetItemRecord(item); !record || !record->IsReportGroup())
            ids.AddTail(GetItemId(item));
        std::vector<HTREEITEM> children;
        for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
            children.push_back(child);
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
}

// ---- Texts, images and titles ----

BOOL CZOVTreeCtrl::GetViewTitle(CString& title, const char* name) const
{
    // A given name takes precedence over the project's caption. If neither is there, title is left
    // untouched and the result is FALSE.
    CString caption;
    if (name && *name)
        caption = name;
    else if (!m_shell || !m_shell->GetProjectCaption(caption))
        return FALSE;
    title = caption;
    return TRUE;
}

CString CZOVTreeCtrl::GetNodeText(DWORD_PTR id) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    if (!node)
        return CString();
    // The source is recognised by its name in upper or lower case and gets a fixed text whatever
    // its display name.
    if (node->IsSource() && CString(node->Name()).CompareNoCase("PROJ") == 0)
        return "Main Project";
    return node->DisplayName() && *node->DisplayName() ? CString(node->DisplayName()) : CString(node->Name());
}

// Returns the unselected picture; for images other than the root's, SelectedImageOf adds one. The
// simulator origin is tested before user and import, and unknown nodes and sources get the root
// image.
int CZOVTreeCtrl::GetNodeImage(DWORD_PTR id) const
{
    const CZOVObjTreeNode* node = GetNode(id);
    if (!node)
        return GetRootImage();
    if (node->IsSource())
        return GetRootImage();
    if (node->IsArea()) {
        if (node->IsOriginSimulator())
            return 5;
        if (node->IsOriginUser() || node->IsOriginImport())
            return 3;
        return GetRootImage();
    }
    if (node->IsSimModel())
        return node->HasLinks() ? 9 : 7;
    if (node->IsVelmarComp()) {
        if (node->IsOriginSimulator())
            return 11;
        if (node->IsOriginUser() || node->IsOriginImport())
            return 13;
        // With none of the three origins set, a component that has a creator gets the simulator's
        // image and one without gets the user's.
        return node->Creator() ? 11 : 13;
    }
    return GetRootImage();
}

void CZOVTreeCtrl::UpdateRootTitle(const char* name)
{
    const HTREEITEM top = CTreeCtrl::GetRootItem();
    if (!top)
        return;
    CString title;
    GetViewTitle(title, name);
    SetItemText(top, title.c_str());
}

int CZOVTreeCtrl::EnsureRootVisible()
{
    const HTREEITEM top = CTreeCtrl::GetRootItem();
    return top ? EnsureVisible(top) : 0;
}

void CZOVTreeCtrl::CreateImageList()
{
    // The control only refers to the image list, so the member has to keep it alive for as long as
    // the tree uses it.
    m_imageList = std::make_unique<CImageList>();
    m_imageList->Create(16, 16, ILC_MASK | ILC_COLOR24, kImageCount, kImageCount);
    resources::AddExplorerImages(*m_imageList);
    SetImageList(m_imageList.get(), TVSIL_NORMAL);
}

// ---- Expanding and collapsing ----

void CZOVTreeCtrl::ExpandBranch(HTREEITEM item)
{
    if (ItemHasChildren(item)) {
        Expand(item, TVE_EXPAND);
        for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
            ExpandBranch(child);
    }
    // Opening branches moves the rows below them, so the selected item is scrolled back into view.
    if (const HTREEITEM selected = GetSelectedItem())
        EnsureVisible(selected);
}

void CZOVTreeCtrl::CollapseBranch(HTREEITEM item)
{
    if (!ItemHasChildren(item))
        return;
    // The descendants are closed as well, so that opening the item again shows its direct children
    // only.
    Expand(item, TVE_COLLAPSE);
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        CollapseBranch(child);
}

void CZOVTreeCtrl::ExpandBranchToAreas(HTREEITEM item)
{
    // The root has no node, so it is exempt from the test that stops at areas and at items without
    // a node. Areas therefore become visible but stay as they were, open or closed.
    if (item != m_root) {
        const CZOVObjTreeNode* node = GetNode(GetItemId(item));
        if (!node || node->IsArea())
            return;
    }
    Expand(item, TVE_EXPAND);
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        ExpandBranchToAreas(child);
}

int CZOVTreeCtrl::ExpandAll(DWORD_PTR id)
{
    const HTREEITEM item = FindItem(id);
    if (!item)
        return 0;
    ExpandBranch(item);
    return 1;
}

int CZOVTreeCtrl::CollapseAll(DWORD_PTR id)
{
    HTREEITEM item = FindItem(id);
    if (!item)
        return 0;
    // Goes on through the siblings that follow, unlike ExpandAll: with A, B and C side by side,
    // the id of B collapses B and C and leaves A.
    for (; item; item = GetNextSiblingItem(item))
        CollapseBranch(item);
    return 1;
}

// Returns 0 if the id has no item; an id that names an area opens nothing, because the branch walk
// stops there.
int CZOVTreeCtrl::ExpandToAreas(DWORD_PTR id)
{
    const HTREEITEM item = FindItem(id);
    if (!item)
        return 0;
    ExpandBranchToAreas(item);
    return 1;
}
