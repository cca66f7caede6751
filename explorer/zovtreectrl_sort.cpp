// The order of the explorer tree's items: by order number, then reference number, then last;
// where a single item goes among its siblings, sorting a branch, and the order a batch is
// inserted in so that the sort after it only has to check.
#include "explorer/zovtreectrl.h"

#include "explorer/itemlistinfo.h"
#include "imports/object_tree/objtree.h"

#include <algorithm>
#include <cstdlib>
#include <unordered_map>
#include <unordered_set>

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
        const CZOVObjTreeNode* dropNode = GetNode(GetItemId(m_dropItem));
        const bool itemKind = dropNode && (dropNode->IsVelmarComp() || dropNode->IsSimModel());
        return itemKind && CTreeCtrl::GetParentItem(m_dropItem) == parent ? m_dropItem : TVI_LAST;
    }
    const CZOVItemListInfo* info = ListInfoOf(id);
    if (!info)
        return TVI_LAST;
    bool fromOrder = true;
    const int key = ZovTreeOrderKey(info, &fromOrder);
    HTREEITEM position = TVI_FIRST;
    for (HTREEITEM sibling = parent ? GetChildItem(parent) : nullptr; sibling; sibling = GetNextSiblingItem(sibling)) {
        const CZOVItemListInfo* siblingInfo = ListInfoOf(GetItemId(sibling));
        if (siblingInfo) {
            const CString& number = fromOrder ? siblingInfo->GetOrderNumber() : siblingInfo->GetReferenceNumber();
            if (HasText(number) && key < ReadNumber(number))
                break;
        }
        position = sibling;
    }
    return position;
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
    std::vector<HTREEITEM> children;
    std::vector<ItemSortKey> keys;
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
        children.push_back(child);
        keys.push_back(SortKeyOf(*this, GetItemId(child)));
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

// The ids a batch adds under one parent, and whether their sorted order is known beforehand:
// the parent has no children yet, so the sort after the batch orders just these.
struct BatchGroup
{
    bool startsEmpty = true;
    std::vector<ItemSortKey> members;
};

} // namespace

std::vector<DWORD_PTR> CZOVTreeCtrl::OrderBatch(const CIdList& ids, std::size_t& lastListed)
{
    // The items that parents found in the tree had before the batch, by parent id.
    std::unordered_map<DWORD_PTR, HTREEITEM> parentItems;
    std::unordered_map<DWORD_PTR, BatchGroup> groups;
    std::vector<BatchGroup*> groupOrder;   // by the place of each group's first id
    std::unordered_set<DWORD_PTR> added;
    BatchGroup* lastGroup = nullptr;
    for (int index = 0; index < ids.GetCount(); ++index) {
        const DWORD_PTR id = ids.GetAt(index);
        if (!ShowsNode(id))
            continue;
        const DWORD_PTR parentId = GetParentId(id);
        auto [found, first] = parentItems.try_emplace(parentId, nullptr);
        if (first)
            found->second = parentId == 0 ? m_root : FindItem(parentId);
        const HTREEITEM parentItem = found->second;
        // A child listed before its parent, under no item already there, is not added.
        if (!parentItem && (parentId == 0 || !added.count(parentId)))
            continue;
        auto [group, isNew] = groups.try_emplace(parentId);
        if (isNew) {
            group->second.startsEmpty = !parentItem || !ItemHasChildren(parentItem);
            groupOrder.push_back(&group->second);
        }
        group->second.members.push_back(SortKeyOf(*this, id));
        added.insert(id);
        lastGroup = &group->second;
    }
    std::vector<DWORD_PTR> ordered;
    ordered.reserve(added.size());
    for (BatchGroup* group : groupOrder) {
        std::vector<ItemSortKey>& members = group->members;
        // The list's last id is its group's last before sorting; a repeat of it stays the last
        // of its equals.
        const DWORD_PTR lastId = group == lastGroup ? members.back().id : 0;
        if (group->startsEmpty && KeysCompareOnTheirOwn(members))
            std::stable_sort(members.begin(), members.end(), RankThenKey);
        for (const ItemSortKey& member : members) {
            if (group == lastGroup && member.id == lastId)
                lastListed = ordered.size();
            ordered.push_back(member.id);
        }
    }
    return ordered;
}
