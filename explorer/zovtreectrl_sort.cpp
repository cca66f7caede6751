// The order of the explorer tree's items: by order number, then reference number, then last;
// where a single item goes among its siblings, sorting a branch, and the order a batch is
// inserted in so that the sort after it only has to check.
#include "explorer/zovtreectrl.h"

#include "controller/itemlistinfo.h"
#include "imports/object_tree/objtree.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>

namespace {

bool HasText(const CString& text) { return !text.IsEmpty(); }

int ReadNumber(const CString& text) { return std::atoi(text.c_str()); }

int NumberOrLast(const CString& number) { return HasText(number) ? ReadNumber(number) : CZOVTreeCtrl::kLastKey; }

} // namespace

int ZovTreeOrderKey(const CZOVItemListInfo* info, bool* fromOrder)
{
    if (fromOrder)
        *fromOrder = true;
    if (!info)
        return CZOVTreeCtrl::kLastKey;
    const CString& order = info->GetOrderNumber();
    if (HasText(order) && order != "0")
        return ReadNumber(order);
    if (fromOrder)
        *fromOrder = false;
    const CString& reference = info->GetReferenceNumber();
    return HasText(reference) ? ReadNumber(reference) : CZOVTreeCtrl::kLastKey;
}

HTREEITEM CZOVTreeCtrl::GetInsertPosition(DWORD_PTR id)
{
    const HTREEITEM parent = GetParentItem(id);
    if (m_dropItem) {
        const CZOVObjTreeNode* dropNode = GetNode(GetNodeId(m_dropItem));
        const bool itemKind = dropNode && (dropNode->IsVelmarComp() || dropNode->IsSimModel());
        return itemKind && CTreeCtrl::GetParentItem(m_dropItem) == parent ? m_dropItem : TVI_LAST;
    }
    const CZOVItemListInfo* info = ListInfoOf(id);
    if (!info)
        return TVI_LAST;
    bool fromOrder = true;
    const int key = ZovTreeOrderKey(info, &fromOrder);
    // No sibling numbered past the key: the walk below would end at the last one.
    if (const ZovSiblingBounds* bounds = PlacingBoundsOf(parent))
        if (key >= (fromOrder ? bounds->largestOrder : bounds->largestReference))
            return bounds->last ? bounds->last : TVI_FIRST;
    HTREEITEM position = TVI_FIRST;
    for (HTREEITEM sibling = parent ? GetChildItem(parent) : nullptr; sibling; sibling = GetNextSiblingItem(sibling)) {
        const CZOVItemListInfo* siblingInfo = ListInfoOf(GetNodeId(sibling));
        if (siblingInfo) {
            const CString& number = fromOrder ? siblingInfo->GetOrderNumber() : siblingInfo->GetReferenceNumber();
            if (HasText(number) && key < ReadNumber(number))
                break;
        }
        position = sibling;
    }
    return position;
}

namespace {

void RaiseZovSiblingBound(int& largest, const CString& number)
{
    if (HasText(number))
        largest = std::max(largest, ReadNumber(number));
}

} // namespace

const CZOVTreeCtrl::ZovSiblingBounds* CZOVTreeCtrl::PlacingBoundsOf(HTREEITEM parent)
{
    if (!m_placingRun || !parent)
        return nullptr;
    const auto found = m_placingBounds.find(parent);
    if (found != m_placingBounds.end()) {
        const HTREEITEM last = found->second.last;
        if (last ? !GetNextSiblingItem(last) : !GetChildItem(parent))
            return &found->second;
    }
    ZovSiblingBounds bounds;
    for (HTREEITEM child = GetChildItem(parent); child; child = GetNextSiblingItem(child)) {
        bounds.last = child;
        if (const CZOVItemListInfo* info = ListInfoOf(GetNodeId(child))) {
            RaiseZovSiblingBound(bounds.largestOrder, info->GetOrderNumber());
            RaiseZovSiblingBound(bounds.largestReference, info->GetReferenceNumber());
        }
    }
    return &(m_placingBounds[parent] = bounds);
}

void CZOVTreeCtrl::NotePlacedItem(HTREEITEM parent, HTREEITEM item, DWORD_PTR id)
{
    if (!m_placingRun)
        return;
    const auto found = m_placingBounds.find(parent);
    if (found == m_placingBounds.end())
        return;
    ZovSiblingBounds& bounds = found->second;
    if (const CZOVItemListInfo* info = ListInfoOf(id)) {
        RaiseZovSiblingBound(bounds.largestOrder, info->GetOrderNumber());
        RaiseZovSiblingBound(bounds.largestReference, info->GetReferenceNumber());
    }
    if (!GetNextSiblingItem(item))
        bounds.last = item;
}

bool CZOVTreeCtrl::AreBranchesAboveOpen(HTREEITEM item) const
{
    for (HTREEITEM parent = GetParentItem(item); parent; parent = GetParentItem(parent))
        if (!(GetItemState(parent, TVIS_EXPANDED) & TVIS_EXPANDED))
            return false;
    return true;
}

void CZOVTreeCtrl::ShowPlacedItem(HTREEITEM item)
{
    if (!m_placingRun) {
        EnsureVisible(item);
        return;
    }
    if (!AreBranchesAboveOpen(item))
        EnsureVisible(item);
    m_lastPlacedItem = item;
}

void CZOVTreeCtrl::EndPlacingRun()
{
    m_placingRun = false;
    m_placingBounds.clear();
    if (m_lastPlacedItem)
        EnsureVisible(m_lastPlacedItem);
    m_lastPlacedItem = nullptr;
}

// ---- Sorting ----

namespace {

// What sorting needs of an item, read from the project once per sort instead of at each of
// the n log n comparisons.
struct ItemSortKey
{
    DWORD_PTR id = 0;
    int rank = 2;   // 0: a node with a list-row record, 1: a node without, 2: no node
    bool fromOrder = true;
    int key = CZOVTreeCtrl::kLastKey;
    int orderNumber = CZOVTreeCtrl::kLastKey;       // as written; kLastKey when empty
    int referenceNumber = CZOVTreeCtrl::kLastKey;   // likewise

    // An item compares by the number its key came from: against an item keyed by its order
    // number by that item's order number, and likewise for reference numbers. An item with
    // neither number (or no record) is last in both ways.
    bool ByOrderNumber() const { return rank == 0 && fromOrder && !Neither(); }
    bool ByReferenceNumber() const { return rank == 0 && !fromOrder && !Neither(); }
    bool Neither() const { return orderNumber == CZOVTreeCtrl::kLastKey && referenceNumber == CZOVTreeCtrl::kLastKey; }
};

using SortKeys = std::unordered_map<LPARAM, ItemSortKey>;

ItemSortKey SortKeyOf(const CZOVTreeCtrl& tree, DWORD_PTR id)
{
    ItemSortKey sortKey;
    sortKey.id = id;
    const CZOVObjTreeNode* node = tree.GetNode(id);
    if (!node)
        return sortKey;
    const auto* info = reinterpret_cast<const CZOVItemListInfo*>(node->GetData());
    sortKey.rank = info ? 0 : 1;
    if (!info)
        return sortKey;
    sortKey.key = ZovTreeOrderKey(info, &sortKey.fromOrder);
    sortKey.orderNumber = NumberOrLast(info->GetOrderNumber());
    sortKey.referenceNumber = NumberOrLast(info->GetReferenceNumber());
    return sortKey;
}

// Items with nodes before items without, records before none; then the first item's key
// against the second's number of the same kind (order or reference).
int CompareSortKeys(const ItemSortKey& first, const ItemSortKey& second)
{
    if (first.id == second.id)
        return 0;
    if (first.rank != second.rank)
        return first.rank < second.rank ? -1 : 1;
    if (first.rank != 0)
        return 0;
    const int secondKey = first.fromOrder ? second.orderNumber : second.referenceNumber;
    return first.key < secondKey ? -1 : (first.key > secondKey ? 1 : 0);
}

int CompareItems(LPARAM first, LPARAM second, LPARAM keys)
{
    const auto& sortKeys = *reinterpret_cast<const SortKeys*>(keys);
    return CompareSortKeys(sortKeys.at(first), sortKeys.at(second));
}

// When no item is keyed by its order number while another is keyed by its reference number,
// CompareSortKeys amounts to comparing rank, then key: an order of its own, in which a stable
// sort leaves a sequence already in order as it is. Mixed, an item's place depends on which
// item it is compared with, and only the sort itself tells where it ends.
bool KeysCompareOnTheirOwn(const std::vector<ItemSortKey>& keys)
{
    const bool byOrder = std::any_of(keys.begin(), keys.end(), [](const ItemSortKey& k) { return k.ByOrderNumber(); });
    const bool byReference =
        std::any_of(keys.begin(), keys.end(), [](const ItemSortKey& k) { return k.ByReferenceNumber(); });
    return !(byOrder && byReference);
}

bool RankThenKey(const ItemSortKey& first, const ItemSortKey& second)
{
    return first.rank != second.rank ? first.rank < second.rank : first.key < second.key;
}

} // namespace

void CZOVTreeCtrl::SortBranch(HTREEITEM item)
{
    if (m_settledBranches.count(item))
        return;
    std::vector<HTREEITEM> children;
    std::vector<ItemSortKey> keys;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
        children.push_back(child);
        // A report group is no node: it keeps its place among its kind.
        const DWORD_PTR id = GetNodeId(child);
        keys.push_back(id ? SortKeyOf(*this, id) : ItemSortKey{});
    }
    const bool inOrder = KeysCompareOnTheirOwn(keys) && std::is_sorted(keys.begin(), keys.end(), RankThenKey);
    if (!inOrder) {
        SortKeys byData;
        byData.reserve(children.size());
        for (std::size_t i = 0; i < children.size(); ++i)
            byData.emplace(static_cast<LPARAM>(CTreeCtrl::GetItemData(children[i])), keys[i]);
        TVSORTCB sort;
        sort.hParent = item;
        sort.lpfnCompare = &CompareItems;
        sort.lParam = reinterpret_cast<LPARAM>(&byData);
        SortChildrenCB(&sort);
    }
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        if (ItemHasChildren(child))
            SortBranch(child);
}

// ---- The order of a batch ----

namespace {

// A parent of ids in a batch: its item before the batch, whether it was added by the batch,
// and the children the batch adds under it. Their sorted order is known beforehand when the
// parent starts without children: the sort after the batch orders just these.
struct ParentInBatch
{
    DWORD_PTR id = 0;
    HTREEITEM item = nullptr;
    bool startsEmpty = true;
    bool added = false;
    std::vector<ItemSortKey> children;
};

} // namespace

CZOVTreeCtrl::BatchOrder CZOVTreeCtrl::OrderBatch(const CIdList& ids)
{
    // The shown ids with their parents', in list order; a batch has few parents.
    std::vector<std::pair<DWORD_PTR, DWORD_PTR>> shown;
    shown.reserve(static_cast<std::size_t>(ids.GetCount()));
    std::unordered_map<DWORD_PTR, ParentInBatch> parents;
    for (int index = 0; index < ids.GetCount(); ++index) {
        const DWORD_PTR id = ids.GetAt(index);
        if (!ShowsNode(id))
            continue;
        const DWORD_PTR parentId = GetParentId(id);
        shown.emplace_back(id, parentId);
        auto [parent, first] = parents.try_emplace(parentId);
        if (first) {
            parent->second.id = parentId;
            parent->second.item = parentId == 0 ? m_root : FindItem(parentId);
            parent->second.startsEmpty = !parent->second.item || !ItemHasChildren(parent->second.item);
        }
    }
    // In list order: an id is added when its parent has an item before the batch or was added
    // earlier in it; a child listed before its parent is not.
    std::vector<ParentInBatch*> groupOrder;   // by the place of each group's first added id
    ParentInBatch* lastGroup = nullptr;
    for (const auto& [id, parentId] : shown) {
        ParentInBatch& parent = parents.at(parentId);
        if (!parent.item && (parentId == 0 || !parent.added))
            continue;
        if (const auto asParent = parents.find(id); asParent != parents.end())
            asParent->second.added = true;
        if (parent.children.empty())
            groupOrder.push_back(&parent);
        parent.children.push_back(SortKeyOf(*this, id));
        lastGroup = &parent;
    }
    BatchOrder order;
    order.groups.reserve(groupOrder.size());
    for (ParentInBatch* parent : groupOrder) {
        std::vector<ItemSortKey>& children = parent->children;
        // The list's last id is its group's last before sorting; a repeat of it stays the last
        // of its equals.
        const DWORD_PTR lastId = parent == lastGroup ? children.back().id : 0;
        const bool sorted = parent->startsEmpty && KeysCompareOnTheirOwn(children);
        if (sorted)
            std::stable_sort(children.begin(), children.end(), RankThenKey);
        BatchGroup& group = order.groups.emplace_back();
        group.parentId = parent->id;
        group.ids.reserve(children.size());
        bool childrenAreParents = false;
        for (const ItemSortKey& child : children) {
            if (parent == lastGroup && child.id == lastId) {
                order.lastGroup = order.groups.size() - 1;
                order.lastInGroup = group.ids.size();
            }
            group.ids.push_back(child.id);
            childrenAreParents = childrenAreParents || parents.count(child.id) > 0;
        }
        group.settled = sorted && !childrenAreParents;
    }
    return order;
}
