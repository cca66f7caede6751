// CTreeCtrl on QTreeWidget: its items and their storage. Item handles are numbers kept in a
// table on the widget, so a handle of a deleted item finds nothing instead of touching freed
// memory, and a member that takes over a template's tree (SubclassWindow) finds its items with
// it. Inserting, deleting, walking and sorting the items and their text, data, images and state
// are here; the other concerns are in the files that treectrl_qt.h names.
#include "platform/treectrl.h"

#include "platform/src/treectrl_qt.h"

#include <algorithm>
#include <unordered_set>

IMPLEMENT_DYNAMIC(CTreeCtrl, CWnd)

namespace {

// The item's place under parent, and the place noted for the next walk step.
int IndexInParent(const QTreeWidgetItem* parent, const QTreeWidgetItem* item)
{
    // The noted index is a hint only: it may be stale after siblings came or went, so it counts
    // only if the child at that place is this very item. Otherwise the siblings are searched and
    // the hint is renewed.
    TreeItem* tracked = Tracked(item);
    if (tracked && tracked->indexHint >= 0 && tracked->indexHint < parent->childCount() &&
        parent->child(tracked->indexHint) == item)
        return tracked->indexHint;
    const int index = parent->indexOfChild(const_cast<QTreeWidgetItem*>(item));
    if (tracked)
        tracked->indexHint = index;
    return index;
}

QTreeWidgetItem* ChildAt(const QTreeWidgetItem* parent, int index)
{
    QTreeWidgetItem* child = parent->child(index);
    // Noting the index here lets the next step of a sibling walk skip the search in IndexInParent,
    // so walking n children does not cost n searches.
    if (TreeItem* tracked = Tracked(child))
        tracked->indexHint = index;
    return child;
}

void ForgetSubtree(TreeWidget& tree, const CTreeCtrl* control, QTreeWidgetItem* item)
{
    // Children are forgotten before their parent, and nothing is taken out of the tree here, so
    // childCount() stays the same during the loop.
    for (int i = 0; i < item->childCount(); ++i)
        ForgetSubtree(tree, control, item->child(i));
    if (control) {
        NMTREEVIEW deleted;
        // Sent while the item is still in the handle table, so the receiver can still use the
        // handle, for instance to free the data it hung on the item.
        deleted.itemOld = NotifyItem(item);
        platform::NotifyParent(control->m_hWnd, TVN_DELETEITEM, deleted.hdr);
    }
    // Pointers and handles kept beside the table must go too, or they would outlive the item.
    if (tree.dropTarget == item)
        tree.dropTarget = nullptr;
    std::erase(tree.selectionOrder, ItemHandle(item));
    tree.items.erase(reinterpret_cast<std::uintptr_t>(ItemHandle(item)));
}

// Removes an item's handles from the table, children first, telling the parent of each. The
// control is found once for the whole subtree: finding a widget's window reads a property by
// name, which costs more than the rest of forgetting an item.
void Forget(TreeWidget& tree, QTreeWidgetItem* item)
{
    ForgetSubtree(tree, TreeControlOf(&tree), item);
}

bool LessByText(const QTreeWidgetItem* a, const QTreeWidgetItem* b)
{
    // Ignores case, so "Alpha" and "alpha" count as equal and keep the order they had under a
    // stable sort.
    return QString::compare(a->text(0), b->text(0), Qt::CaseInsensitive) < 0;
}

// Puts the children of parent into the order given, keeping their subtrees and expansion.
void Reorder(TreeWidget& tree, QTreeWidgetItem* parent, std::vector<QTreeWidgetItem*> ordered)
{
    // Taking the children out of the tree loses their expansion, so it is noted first and given
    // back after they are in again.
    const std::unordered_set<const QTreeWidgetItem*> expanded = tree.ExpandedChildren(parent);
    (void)parent->takeChildren();
    // One by one at the end, each then looked up where it is found at once: the item keeps its
    // row in mind, and later changes of the item find it without searching its siblings. The
    // view lays the children out once afterwards.
    tree.PostponeLayout();
    for (QTreeWidgetItem* child : ordered) {
        parent->addChild(child);
        tree.NoteLastRow(child);
    }
    for (std::size_t i = 0; i < ordered.size(); ++i) {
        if (expanded.count(ordered[i]))
            ordered[i]->setExpanded(true);
        if (TreeItem* tracked = Tracked(ordered[i]))
            tracked->indexHint = static_cast<int>(i);
    }
}

bool InOrder(const QTreeWidgetItem* parent, const std::vector<QTreeWidgetItem*>& ordered)
{
    // Expects the same children in another order, as many as parent has; only their places are
    // compared.
    for (std::size_t i = 0; i < ordered.size(); ++i)
        if (parent->child(static_cast<int>(i)) != ordered[i])
            return false;
    return true;
}

// Puts the children into the order given; the selection stays on its item and nobody is told.
void ApplyOrder(CTreeCtrl& control, TreeWidget& tree, QTreeWidgetItem* parent, std::vector<QTreeWidgetItem*> children)
{
    // Children already in order are left in the tree, which spares the view a new layout and keeps
    // the selection untouched.
    if (InOrder(parent, children))
        return;
    platform::QuietChange quiet(control);
    // Taking the children out can move the current item, so it is remembered here and set again
    // inside the quiet scope.
    QTreeWidgetItem* current = tree.currentItem();
    Reorder(tree, parent, std::move(children));
    tree.setCurrentItem(current);
}

// A copy of the list, which callers can sort, or walk while the tree itself changes.
std::vector<QTreeWidgetItem*> ChildrenOf(QTreeWidgetItem* parent)
{
    std::vector<QTreeWidgetItem*> children;
    children.reserve(static_cast<std::size_t>(parent->childCount()));
    for (int i = 0; i < parent->childCount(); ++i)
        children.push_back(parent->child(i));
    return children;
}

} // namespace

CTreeCtrl::CTreeCtrl()
{
    // Hooks for the window creation, which runs later: the factory makes the widget, and the
    // others set its style and prepare it. A tree has no caption, so setting the window text does
    // nothing.
    Impl& impl = WndImpl();
    impl.makeWidget = [](QWidget* parent) -> QWidget* { return new TreeWidget(parent); };
    impl.applyStyle = &platform::tree::ApplyTreeStyle;
    impl.prepareWidget = &platform::tree::PrepareTree;
    impl.applyText = [](QWidget*, const QString&) {};
}

CTreeCtrl::~CTreeCtrl() = default;

BOOL CTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID)
{
    // WS_CHILD is added for the caller, as the control lives inside a parent window.
    return CWnd::Create(nullptr, nullptr, dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

void CTreeCtrl::PreSubclassWindow()
{
}

namespace {

QTreeWidgetItem* ParentFor(const TreeWidget& tree, HTREEITEM hParent)
{
    // A null handle means the top level, like TVI_ROOT. A handle that is not in the table yields
    // no parent, and the insertion then fails.
    return (hParent == TVI_ROOT || !hParent) ? tree.invisibleRootItem() : tree.Find(hParent);
}

// A new item with its own handle, complete before it joins the tree, so that the view lays it
// out once.
TreeItem* NewItem(const TreeWidget& tree, bool editable, LPCTSTR text, int image, int selectedImage)
{
    auto* item = new TreeItem;
    item->setText(0, platform::ToQt(text));
    // The handle is a fresh number and not the item's address, so it says nothing about where the
    // item lives in memory.
    item->handle = TreeWidget::NextHandle();
    item->image = image;
    item->selectedImage = selectedImage;
    if (editable)
        item->setFlags(item->flags() | Qt::ItemIsEditable);
    tree.ShowImage(item, false);
    return item;
}

// Where under parent an item goes after hInsertAfter: TVI_FIRST, TVI_LAST, TVI_SORT (in place
// by the item's text) or a sibling; the end for anything else.
int InsertPosition(const TreeWidget& tree, QTreeWidgetItem* parent, HTREEITEM hInsertAfter, const QTreeWidgetItem* item)
{
    if (hInsertAfter == TVI_FIRST)
        return 0;
    if (hInsertAfter == TVI_SORT) {
        int position = 0;
        // Goes behind items of equal text and relies on the children being sorted already: "B"
        // between "a" and "c" stops at position 1.
        while (position < parent->childCount() && !LessByText(item, parent->child(position)))
            ++position;
        return position;
    }
    if (hInsertAfter != TVI_LAST && hInsertAfter) {
        QTreeWidgetItem* sibling = tree.Find(hInsertAfter);
        // Qt reports no parent for a top-level item although it sits under the invisible root,
        // hence the translation. A sibling that is unknown or under another parent falls through
        // to the end.
        if (sibling && sibling->parent() == (parent == tree.invisibleRootItem() ? nullptr : parent))
            return IndexInParent(parent, sibling) + 1;
    }
    return parent->childCount();
}

// Puts the items into the handle table, each noting its row from position on.
void Register(TreeWidget& tree, const QList<QTreeWidgetItem*>& items, int position)
{
    // Overwrites the hints with the final rows: position 2 and three items give 2, 3 and 4. The
    // items must stand next to each other under one parent.
    for (QTreeWidgetItem* item : items) {
        TreeItem* tracked = Tracked(item);
        tracked->indexHint = position++;
        tree.items[tracked->handle] = item;
    }
}

} // namespace

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, int nImage, int nSelectedImage, HTREEITEM hParent,
                                HTREEITEM hInsertAfter)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* parent = tree ? ParentFor(*tree, hParent) : nullptr;
    if (!parent)
        return nullptr;
    // The parent is checked first, so a refused insertion creates no item that would have to be
    // deleted.
    TreeItem* item = NewItem(*tree, (GetStyle() & TVS_EDITLABELS) != 0, lpszItem, nImage, nSelectedImage);
    const int position = InsertPosition(*tree, parent, hInsertAfter, item);
    platform::QuietChange quiet(*this);
    parent->insertChild(position, item);
    // Only an item at the end qualifies as the last row; for one put in the middle the row is left
    // to be found later.
    if (position == parent->childCount() - 1)
        tree->NoteLastRow(item);
    // From here on the handle can be found; the table also feeds GetCount.
    Register(*tree, {item}, position);
    return reinterpret_cast<HTREEITEM>(item->handle);
}

BOOL CTreeCtrl::InsertItems(HTREEITEM hParent, HTREEITEM hInsertAfter, const TVBATCHITEM* pItems, std::size_t count,
                            HTREEITEM* phItems)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* parent = tree ? ParentFor(*tree, hParent) : nullptr;
    // Sorted insertion needs a place for each item on its own, while a batch takes one run of
    // rows, so TVI_SORT is refused. An empty batch succeeds even with null arrays.
    if (!parent || hInsertAfter == TVI_SORT || (count > 0 && (!pItems || !phItems)))
        return FALSE;
    const bool editable = (GetStyle() & TVS_EDITLABELS) != 0;
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<qsizetype>(count));
    for (std::size_t i = 0; i < count; ++i) {
        TreeItem* item = NewItem(*tree, editable, pItems[i].pszText, pItems[i].iImage, pItems[i].iSelectedImage);
        item->data = pItems[i].lParam;
        // The handles are handed back in the order of the input, so phItems must have room for
        // count entries.
        phItems[i] = reinterpret_cast<HTREEITEM>(item->handle);
        items.append(item);
    }
    // The item may be null, as it is read for TVI_SORT alone, which was refused above.
    const int position = InsertPosition(*tree, parent, hInsertAfter, nullptr);
    platform::QuietChange quiet(*this);
    if (parent->childCount() == 0) {
        // Gathered first under a holder outside the tree, where each is the last child as it
        // comes and so finds its row at once and keeps it in mind; the rows stay the same when
        // all of them join the parent in one insertion.
        QTreeWidgetItem holder;
        for (QTreeWidgetItem* item : items) {
            holder.addChild(item);
            tree->NoteLastRow(item);
        }
        (void)holder.takeChildren();
        // An empty parent makes position 0, whatever hInsertAfter says, so the rows match those
        // that Register notes below.
        parent->insertChildren(0, items);
    } else {
        for (qsizetype i = 0; i < items.size(); ++i) {
            // Each item goes one row further down, which keeps the batch in its given order.
            parent->insertChild(position + static_cast<int>(i), items[i]);
            if (position + i == parent->childCount() - 1)
                tree->NoteLastRow(items[i]);
        }
    }
    Register(*tree, items, position);
    return TRUE;
}

HTREEITEM CTreeCtrl::InsertItem(LPCTSTR lpszItem, HTREEITEM hParent, HTREEITEM hInsertAfter)
{
    // Without image numbers both images are 0, the first of the list.
    return InsertItem(lpszItem, 0, 0, hParent, hInsertAfter);
}

BOOL CTreeCtrl::DeleteItem(HTREEITEM hItem)
{
    // TVI_ROOT stands for the whole tree and is no entry in the table, so it is handled before the
    // lookup.
    if (hItem == TVI_ROOT)
        return DeleteAllItems();
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    QTreeWidgetItem* selected = tree->currentItem();
    bool selectionGoes = false;
    // Climbs from the current item to the top: the selection goes if the deleted item is the
    // current one or one of its ancestors.
    for (QTreeWidgetItem* at = selected; at && !selectionGoes; at = at->parent())
        selectionGoes = at == item;
    // Taken now, because after the deletion the old item's handle and data could no longer be
    // read.
    const TVITEM old = NotifyItem(selected);
    // The deletion notices go out before the quiet scope starts and while the subtree is still
    // whole.
    Forget(*tree, item);
    {
        platform::QuietChange quiet(*this);
        // Taken out of the tree whole first: a view that moves its current item away from one
        // being destroyed would meet it half torn down.
        if (QTreeWidgetItem* parent = item->parent())
            parent->removeChild(item);
        else
            tree->takeTopLevelItem(tree->indexOfTopLevelItem(item));
        // Deleting the item deletes its children with it; their table entries are already gone.
        delete item;
    }
    // A selection that went with the item has moved where the tree put it.
    if (selectionGoes) {
        // The quiet scope has ended, so the parent hears of the change once, with the final
        // selection as the new item.
        NMTREEVIEW change;
        change.itemOld = old;
        change.itemNew = NotifyItem(tree->currentItem());
        tree->Notify(TVN_SELCHANGED, change.hdr);
    }
    return TRUE;
}

BOOL CTreeCtrl::DeleteAllItems()
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return FALSE;
    const CTreeCtrl* control = TreeControlOf(tree);
    // Notifies for each item, children first, as DeleteItem does, but sends no selection change
    // afterwards.
    for (QTreeWidgetItem* top : ChildrenOf(tree->invisibleRootItem()))
        ForgetSubtree(*tree, control, top);
    platform::QuietChange quiet(*this);
    // The table and the drop target are emptied before the widget deletes the items, so no lookup
    // can reach one that is being destroyed.
    tree->items.clear();
    tree->dropTarget = nullptr;
    tree->clear();
    return TRUE;
}

UINT CTreeCtrl::GetCount() const
{
    TreeWidget* tree = TreeOf(*this);
    // Counts the items at all levels, whether their parents are expanded or not.
    return tree ? static_cast<UINT>(tree->items.size()) : 0;
}

HTREEITEM CTreeCtrl::GetRootItem() const
{
    TreeWidget* tree = TreeOf(*this);
    return tree ? ItemHandle(tree->topLevelItem(0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetChildItem(HTREEITEM hItem) const
{
    // A null handle is taken as the root, so a walk may start without a handle.
    if (hItem == TVI_ROOT || !hItem)
        return GetRootItem();
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item && item->childCount() > 0 ? ItemHandle(ChildAt(item, 0)) : nullptr;
}

HTREEITEM CTreeCtrl::GetNextSiblingItem(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return nullptr;
    // parent() is null for a top-level item, whose siblings are the children of the invisible
    // root.
    QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
    // IndexInParent checks the hint that ChildAt left on the previous step, so going on to the
    // next sibling usually needs no search.
    const int next = IndexInParent(parent, item) + 1;
    return next < parent->childCount() ? ItemHandle(ChildAt(parent, next)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevSiblingItem(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return nullptr;
    QTreeWidgetItem* parent = item->parent() ? item->parent() : tree->invisibleRootItem();
    const int index = IndexInParent(parent, item);
    return index > 0 ? ItemHandle(ChildAt(parent, index - 1)) : nullptr;
}

HTREEITEM CTreeCtrl::GetParentItem(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item ? ItemHandle(item->parent()) : nullptr;
}

HTREEITEM CTreeCtrl::GetFirstVisibleItem() const
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return nullptr;
    // The item just inside the top left corner is the first one on screen. When that point hits no
    // item, the first top-level item is used instead.
    QTreeWidgetItem* top = tree->itemAt(QPoint(1, 1));
    return ItemHandle(top ? top : tree->topLevelItem(0));
}

HTREEITEM CTreeCtrl::GetNextVisibleItem(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    // itemBelow follows the rows as displayed: it goes into expanded items and passes over the
    // children of collapsed ones.
    return item ? ItemHandle(tree->itemBelow(item)) : nullptr;
}

HTREEITEM CTreeCtrl::GetPrevVisibleItem(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item ? ItemHandle(tree->itemAbove(item)) : nullptr;
}

UINT CTreeCtrl::GetVisibleCount() const
{
    TreeWidget* tree = TreeOf(*this);
    const int itemHeight = GetItemHeight();
    // Whole rows only, from the viewport's height and not from the number of items: 205 pixels at
    // 20 a row give 10. A height of 0 is caught before the division.
    return tree && itemHeight > 0 ? static_cast<UINT>(tree->viewport()->height() / itemHeight) : 0;
}

HTREEITEM CTreeCtrl::GetNextItem(HTREEITEM hItem, UINT nCode) const
{
    // The root, first visible, drop target and caret codes ignore hItem; an unknown code gives
    // null.
    switch (nCode) {
    case TVGN_ROOT: return GetRootItem();
    case TVGN_NEXT: return GetNextSiblingItem(hItem);
    case TVGN_PREVIOUS: return GetPrevSiblingItem(hItem);
    case TVGN_PARENT: return GetParentItem(hItem);
    case TVGN_CHILD: return GetChildItem(hItem);
    case TVGN_FIRSTVISIBLE: return GetFirstVisibleItem();
    case TVGN_NEXTVISIBLE: return GetNextVisibleItem(hItem);
    case TVGN_PREVIOUSVISIBLE: return GetPrevVisibleItem(hItem);
    case TVGN_DROPHILITE: return GetDropHilightItem();
    case TVGN_CARET: return GetSelectedItem();
    default: return nullptr;
    }
}

BOOL CTreeCtrl::ItemHasChildren(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item && item->childCount() > 0 ? TRUE : FALSE;
}

CString CTreeCtrl::GetItemText(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item ? platform::FromQt(item->text(0)) : CString();
}

BOOL CTreeCtrl::SetItemText(HTREEITEM hItem, LPCTSTR lpszItem)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    // Must come before the text changes, here as in SetItem.
    tree->BeforeItemChange();
    item->setText(0, platform::ToQt(lpszItem));
    return TRUE;
}

void CTreeCtrl::SetRedraw(BOOL bRedraw)
{
    if (TreeWidget* tree = TreeOf(*this))
        tree->SetRedraw(bRedraw != FALSE);
}

DWORD_PTR CTreeCtrl::GetItemData(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    // An unknown handle passes a null item on to DataOf, so the result alone does not tell a
    // missing item from one without data.
    return static_cast<DWORD_PTR>(DataOf(item));
}

BOOL CTreeCtrl::SetItemData(HTREEITEM hItem, DWORD_PTR dwData)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    Tracked(item)->data = static_cast<LPARAM>(dwData);
    return TRUE;
}

BOOL CTreeCtrl::GetItemImage(HTREEITEM hItem, int& nImage, int& nSelectedImage) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    // Both numbers are left as they were when the handle is unknown, so callers have to look at
    // the return value.
    nImage = Tracked(item)->image;
    nSelectedImage = Tracked(item)->selectedImage;
    return TRUE;
}

BOOL CTreeCtrl::SetItemImage(HTREEITEM hItem, int nImage, int nSelectedImage)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    Tracked(item)->image = nImage;
    Tracked(item)->selectedImage = nSelectedImage;
    // The stored numbers alone change nothing on screen; this puts the picture on the item.
    tree->ShowImage(item);
    return TRUE;
}

UINT CTreeCtrl::GetItemState(HTREEITEM hItem, UINT nStateMask) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return 0;
    // The cut mark and the state image are the stored bits; selection, expansion, bold and drop
    // target are read from the widget, so they follow what the user does.
    UINT state = Tracked(item)->state & (TVIS_CUT | TVIS_STATEIMAGEMASK);
    // With multiple selection the focused item may be one the user took out of the selection.
    if (item->isSelected() || (item == tree->currentItem() && !IsMultipleSelection()))
        state |= TVIS_SELECTED;
    if (item->isExpanded())
        state |= TVIS_EXPANDED;
    if (item->font(0).bold())
        state |= TVIS_BOLD;
    if (item == tree->dropTarget)
        state |= TVIS_DROPHILITED;
    // A check box tree without a stored state image derives one from the box: checked is image 2
    // (0x2000), unchecked is image 1 (0x1000).
    if ((GetStyle() & TVS_CHECKBOXES) && !(state & TVIS_STATEIMAGEMASK))
        state |= INDEXTOSTATEIMAGEMASK(item->checkState(0) == Qt::Checked ? 2 : 1);
    return state & nStateMask;
}

BOOL CTreeCtrl::SetItemState(HTREEITEM hItem, UINT nState, UINT nStateMask)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    // With multiple selection the item's own mark changes; otherwise the selection is the current
    // item. Clearing the mark of an item that is not current then does nothing, so the real
    // selection survives.
    if ((nStateMask & TVIS_SELECTED) && IsMultipleSelection()) {
        SetItemSelected(hItem, (nState & TVIS_SELECTED) != 0);
    } else if (nStateMask & TVIS_SELECTED) {
        if (nState & TVIS_SELECTED)
            SelectItem(hItem);
        else if (item == tree->currentItem())
            SelectItem(nullptr);
    }
    // Goes through Expand, so the state call and a direct call take the same path.
    if (nStateMask & TVIS_EXPANDED)
        Expand(hItem, (nState & TVIS_EXPANDED) ? TVE_EXPAND : TVE_COLLAPSE);
    if (nStateMask & TVIS_BOLD) {
        QFont font = item->font(0);
        font.setBold((nState & TVIS_BOLD) != 0);
        item->setFont(0, font);
    }
    // Clearing the mark drops the tree's one drop target, even if that is another item than this
    // one.
    if (nStateMask & TVIS_DROPHILITED)
        SelectDropTarget((nState & TVIS_DROPHILITED) ? hItem : nullptr);
    const UINT kept = TVIS_CUT | TVIS_STATEIMAGEMASK;
    if (nStateMask & kept) {
        const UINT old = Tracked(item)->state;
        // Bits outside the mask keep their old value: old 0x1004 with mask 0xF000 and state 0x2000
        // gives 0x0004 | 0x2000 = 0x2004, so the cut mark stays.
        const UINT updated = (old & ~(nStateMask & kept)) | (nState & nStateMask & kept);
        Tracked(item)->state = updated;
        // An empty brush takes the grey off and returns the item to the default text colour.
        item->setForeground(0, (updated & TVIS_CUT) ? QBrush(Qt::gray) : QBrush());
        // The image number sits in bits 12 to 15: 0x2000 >> 12 is 2, a ticked box; other numbers
        // clear it. This keeps the box in step with the stored bits.
        if ((GetStyle() & TVS_CHECKBOXES) && (nStateMask & TVIS_STATEIMAGEMASK))
            item->setCheckState(0, ((updated & TVIS_STATEIMAGEMASK) >> 12) == 2 ? Qt::Checked : Qt::Unchecked);
    }
    return TRUE;
}

BOOL CTreeCtrl::GetItem(TVITEM* pItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree && pItem ? tree->Find(pItem->hItem) : nullptr;
    if (!item)
        return FALSE;
    if (pItem->mask & TVIF_TEXT) {
        // A text request without a usable buffer fails the whole call before the other fields are
        // filled.
        if (!pItem->pszText || pItem->cchTextMax <= 0)
            return FALSE;
        const std::string text = item->text(0).toStdString();
        // One place is kept for the terminator, which copy() does not write: a buffer of 5 gets
        // "fold" from "folder".
        const std::size_t length = std::min<std::size_t>(text.size(), static_cast<std::size_t>(pItem->cchTextMax - 1));
        text.copy(pItem->pszText, length);
        pItem->pszText[length] = '\0';
    }
    if (pItem->mask & TVIF_IMAGE)
        pItem->iImage = Tracked(item)->image;
    if (pItem->mask & TVIF_SELECTEDIMAGE)
        pItem->iSelectedImage = Tracked(item)->selectedImage;
    if (pItem->mask & TVIF_PARAM)
        pItem->lParam = DataOf(item);
    // stateMask is read from the caller's structure, so it must be set before the call.
    if (pItem->mask & TVIF_STATE)
        pItem->state = GetItemState(pItem->hItem, pItem->stateMask);
    // An item counts as having children when they exist or when it was marked so through SetItem
    // before they were inserted.
    if (pItem->mask & TVIF_CHILDREN)
        pItem->cChildren = item->childCount() > 0 || item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator ? 1 : 0;
    return TRUE;
}

BOOL CTreeCtrl::SetItem(TVITEM* pItem)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree && pItem ? tree->Find(pItem->hItem) : nullptr;
    if (!item)
        return FALSE;
    // A null text is passed over and the remaining fields are still set.
    if ((pItem->mask & TVIF_TEXT) && pItem->pszText) {
        tree->BeforeItemChange();
        item->setText(0, platform::ToQt(pItem->pszText));
    }
    // Images may be changed one at a time; the other keeps its number, and the item is redrawn
    // once for both.
    if (pItem->mask & (TVIF_IMAGE | TVIF_SELECTEDIMAGE)) {
        if (pItem->mask & TVIF_IMAGE)
            Tracked(item)->image = pItem->iImage;
        if (pItem->mask & TVIF_SELECTEDIMAGE)
            Tracked(item)->selectedImage = pItem->iSelectedImage;
        tree->ShowImage(item);
    }
    if (pItem->mask & TVIF_PARAM)
        Tracked(item)->data = pItem->lParam;
    if (pItem->mask & TVIF_STATE)
        SetItemState(pItem->hItem, pItem->state, pItem->stateMask);
    // An item marked as having children shows its button before they are inserted, so that
    // expanding it can insert them.
    if (pItem->mask & TVIF_CHILDREN)
        item->setChildIndicatorPolicy(pItem->cChildren ? QTreeWidgetItem::ShowIndicator
                                                       : QTreeWidgetItem::DontShowIndicatorWhenChildless);
    return TRUE;
}

BOOL CTreeCtrl::GetCheck(HTREEITEM hItem) const
{
    // Image 2 is the ticked box, the convention GetItemState and SetItemState share. An unknown
    // handle has state 0 and so reads as unchecked.
    return ((GetItemState(hItem, TVIS_STATEIMAGEMASK) >> 12) == 2) ? TRUE : FALSE;
}

BOOL CTreeCtrl::SetCheck(HTREEITEM hItem, BOOL fCheck)
{
    // Goes through the state image bits, so the stored state and the visible box change together.
    return SetItemState(hItem, INDEXTOSTATEIMAGEMASK(fCheck ? 2 : 1), TVIS_STATEIMAGEMASK);
}

BOOL CTreeCtrl::SortChildren(HTREEITEM hItem)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* parent = !tree ? nullptr : (hItem == TVI_ROOT || !hItem) ? tree->invisibleRootItem() : tree->Find(hItem);
    if (!parent)
        return FALSE;
    // Sorts a copy and only then rearranges the tree, one level deep: grandchildren move along
    // with their parents in unchanged order.
    std::vector<QTreeWidgetItem*> children = ChildrenOf(parent);
    std::stable_sort(children.begin(), children.end(), LessByText);
    ApplyOrder(*this, *tree, parent, std::move(children));
    return TRUE;
}

BOOL CTreeCtrl::SortChildrenCB(LPTVSORTCB pSort)
{
    TreeWidget* tree = TreeOf(*this);
    // The handle in pSort picks the parent; the comparison function is required, since there is no
    // fallback to sorting by text.
    if (!tree || !pSort || !pSort->lpfnCompare)
        return FALSE;
    QTreeWidgetItem* parent = (pSort->hParent == TVI_ROOT || !pSort->hParent) ? tree->invisibleRootItem()
                                                                              : tree->Find(pSort->hParent);
    if (!parent)
        return FALSE;
    std::vector<QTreeWidgetItem*> children = ChildrenOf(parent);
    std::stable_sort(children.begin(), children.end(), [pSort](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        // The function gets the data of the items, not their handles, and lParam as given. Its
        // sign must describe one consistent order, as std::stable_sort requires; 0 keeps two items
        // in their present order.
        return pSort->lpfnCompare(DataOf(a), DataOf(b), pSort->lParam) < 0;
    });
    ApplyOrder(*this, *tree, parent, std::move(children));
    return TRUE;
}
