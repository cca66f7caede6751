// CTreeCtrl on QTreeWidget: what the tree shows. The selection (one item, or several in the order
// they were picked), expansion and scrolling an item into view, item rectangles and hit testing,
// the scroll range, painting the whole tree into a device context, and the image lists and
// tooltips.
#include "platform/treectrl.h"

#include "platform/src/dc_qt.h"
#include "platform/src/gdi_qt.h"
#include "platform/src/treectrl_qt.h"
#include "platform/syscolor.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QTreeWidgetItemIterator>

#include <algorithm>

// Handles the line steps of WM_VSCROLL by driving the tree's own scroll bar. Any other scroll code
// moves nothing and returns 0 as well, while other messages, or a control whose widget is not a
// tree, go to CWnd.
LRESULT CTreeCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    TreeWidget* tree = message == WM_VSCROLL ? TreeOf(*this) : nullptr;
    if (!tree)
        return CWnd::DefWindowProc(message, wParam, lParam);
    if (LOWORD(wParam) == SB_LINEUP)
        tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepSub);
    else if (LOWORD(wParam) == SB_LINEDOWN)
        tree->verticalScrollBar()->triggerAction(QAbstractSlider::SliderSingleStepAdd);
    return 0;
}

// Makes the item current, or clears the selection when the handle is null; a handle of no item
// fails. The parent is asked with TVN_SELCHANGING first, and a nonzero answer leaves everything as
// it was and returns FALSE.
BOOL CTreeCtrl::SelectItem(HTREEITEM hItem)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = nullptr;
    if (!tree || !tree->FindOrNone(hItem, item))
        return FALSE;
    QTreeWidgetItem* previous = tree->currentItem();
    // Choosing the current item again, or none when none is current, succeeds without telling the
    // parent.
    if (item == previous)
        return TRUE;
    NMTREEVIEW change;
    change.action = TVC_UNKNOWN;
    change.itemOld = NotifyItem(previous);
    change.itemNew = NotifyItem(item);
    if (tree->Notify(TVN_SELCHANGING, change.hdr) != 0)
        return FALSE;
    {
        // The block ends the quiet change before TVN_SELCHANGED goes out, so the parent's handler
        // runs outside it.
        platform::QuietChange quiet(*this);
        if (item) {
            // Opens the ancestors only; the item's own branch stays open or closed as it was.
            for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
                parent->setExpanded(true);
            tree->setCurrentItem(item);
        } else {
            tree->setCurrentItem(nullptr);
            // Qt keeps the current item and the selection apart, so choosing none has to clear
            // both.
            tree->clearSelection();
        }
    }
    // Sends the structure filled before the change, so itemOld still names the item that was
    // current then.
    tree->Notify(TVN_SELCHANGED, change.hdr);
    return TRUE;
}

// Answers with the view's current item. With multiple selection that item need not be selected;
// GetSelectedItems lists those that are.
HTREEITEM CTreeCtrl::GetSelectedItem() const
{
    TreeWidget* tree = TreeOf(*this);
    return tree ? ItemHandle(tree->currentItem()) : nullptr;
}

// The setting is kept as the view's selection mode, which IsMultipleSelection reads back.
void CTreeCtrl::EnableMultipleSelection(BOOL bEnable)
{
    if (TreeWidget* tree = TreeOf(*this))
        tree->setSelectionMode(bEnable ? QAbstractItemView::ExtendedSelection : QAbstractItemView::SingleSelection);
}

BOOL CTreeCtrl::IsMultipleSelection() const
{
    TreeWidget* tree = TreeOf(*this);
    return tree && tree->selectionMode() == QAbstractItemView::ExtendedSelection ? TRUE : FALSE;
}

// With single selection this goes through SelectItem, so the parent is asked and may refuse. With
// multiple selection just this item's flag changes: the other items keep theirs, and no selection
// notification is sent from here.
BOOL CTreeCtrl::SetItemSelected(HTREEITEM hItem, BOOL bSelected)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    if (!IsMultipleSelection()) {
        if (bSelected)
            return SelectItem(hItem);
        // Deselecting the current item means selecting none; any other item is not the selected
        // one, so there is nothing to do and that counts as success.
        return item == tree->currentItem() ? SelectItem(nullptr) : TRUE;
    }
    platform::QuietChange quiet(*this);
    item->setSelected(bSelected != FALSE);
    return TRUE;
}

std::vector<HTREEITEM> CTreeCtrl::GetSelectedItems() const
{
    std::vector<HTREEITEM> selected;
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return selected;
    if (!IsMultipleSelection()) {
        if (HTREEITEM item = GetSelectedItem())
            selected.push_back(item);
        return selected;
    }
    // The order list is checked against the tree, so a handle whose item is gone or no longer
    // selected is passed over. If the list holds A, B, C and B is no longer selected, the result
    // is A, C.
    for (HTREEITEM handle : tree->selectionOrder)
        if (const QTreeWidgetItem* item = tree->Find(handle); item && item->isSelected())
            selected.push_back(handle);
    return selected;
}
// Returns TRUE even if the branch was already as asked, and FALSE for a handle of no item or a
// code without an action. It sends no expansion notification of its own.
BOOL CTreeCtrl::Expand(HTREEITEM hItem, UINT nCode)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    platform::QuietChange quiet(*this);
    // With redrawing off, the view lays the tree out once redrawing is back instead of moving
    // every row below the branch for each one opened or closed.
    tree->BeforeItemChange();
    // TVE_TOGGLE is the collapse and expand bits together (1 | 2 = 3 in the Windows values), so
    // the mask drops modifier flags. TVE_COLLAPSE with TVE_COLLAPSERESET, 0x8001, becomes 1: the
    // branch closes and keeps its children.
    switch (nCode & TVE_TOGGLE) {
    case TVE_EXPAND:
        item->setExpanded(true);
        return TRUE;
    case TVE_COLLAPSE:
        item->setExpanded(false);
        return TRUE;
    case TVE_TOGGLE:
        item->setExpanded(!item->isExpanded());
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CTreeCtrl::IsExpanded(HTREEITEM hItem) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    return item && item->isExpanded() ? TRUE : FALSE;
}

BOOL CTreeCtrl::EnsureVisible(HTREEITEM hItem)
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item)
        return FALSE;
    platform::QuietChange quiet(*this);
    // The ancestors are opened before scrolling, so that the item has a row to scroll to.
    for (QTreeWidgetItem* parent = item->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
    // The default hint scrolls no further than needed, so an item already in view stays where it
    // is.
    tree->scrollToItem(item);
    return TRUE;
}

// Gives the rectangle in viewport coordinates, where a scrolled tree can yield negative values. On
// failure lpRect is left untouched.
BOOL CTreeCtrl::GetItemRect(HTREEITEM hItem, LPRECT lpRect, BOOL bTextOnly) const
{
    TreeWidget* tree = TreeOf(*this);
    QTreeWidgetItem* item = tree ? tree->Find(hItem) : nullptr;
    if (!item || !lpRect)
        return FALSE;
    QRect r = tree->visualItemRect(item);
    // An item inside a collapsed branch has no row, and its rectangle is empty.
    if (r.isEmpty())
        return FALSE;
    if (bTextOnly) {
        // The label starts after the icon and a gap of 4, and is 6 wider than its text. With the
        // cell at 40, a 16 wide icon and 50 of text, it runs from 60 to 116. HitTest and
        // ContentSize use the same 4 and 6, so the three must change together.
        if (!item->icon(0).isNull())
            r.setLeft(r.left() + tree->iconSize().width() + 4);
        r.setWidth(tree->fontMetrics().horizontalAdvance(item->text(0)) + 6);
    } else {
        // The full row spans the viewport rather than the indented cell. QRect's right edge is
        // inclusive and RECT's is not: for a viewport 200 wide, 199 here becomes 200 in the
        // result.
        r.setLeft(0);
        r.setRight(tree->viewport()->width() - 1);
    }
    *lpRect = RECT{r.left(), r.top(), r.right() + 1, r.bottom() + 1};
    return TRUE;
}

HTREEITEM CTreeCtrl::HitTest(POINT pt, UINT* pFlags) const
{
    TVHITTESTINFO info;
    info.pt = pt;
    HTREEITEM hit = HitTest(&info);
    if (pFlags)
        *pFlags = info.flags;
    return hit;
}

// Takes a point in viewport coordinates and reports the item with the part of its row that was
// hit. A point outside gets the flags of the sides it lies beyond and no item.
HTREEITEM CTreeCtrl::HitTest(TVHITTESTINFO* pHitTestInfo) const
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree || !pHitTestInfo)
        return nullptr;
    const QPoint point(pHitTestInfo->pt.x, pHitTestInfo->pt.y);
    const QRect area = tree->viewport()->rect();
    // Both results are reset before the tests, so a structure used again does not keep its last
    // hit.
    pHitTestInfo->hItem = nullptr;
    pHitTestInfo->flags = 0;
    // The side flags can combine: (-5, -3) is both above and to the left. In a viewport 100 high,
    // y = 99 is still inside and y = 100 is below.
    if (point.y() < 0)
        pHitTestInfo->flags |= TVHT_ABOVE;
    if (point.y() >= area.height())
        pHitTestInfo->flags |= TVHT_BELOW;
    if (point.x() < 0)
        pHitTestInfo->flags |= TVHT_TOLEFT;
    if (point.x() >= area.width())
        pHitTestInfo->flags |= TVHT_TORIGHT;
    if (pHitTestInfo->flags)
        return nullptr;
    QTreeWidgetItem* item = tree->itemAt(point);
    if (!item) {
        pHitTestInfo->flags = TVHT_NOWHERE;
        return nullptr;
    }
    pHitTestInfo->hItem = ItemHandle(item);
    // The cell begins after the indentation, and the row is divided from there. With the cell at
    // 40, indentation 20, a 16 wide icon and 50 of text, the button is 20 to 39, the icon 40 to
    // 59, the label 60 to 115, and the rest lies to the right.
    const QRect cell = tree->visualItemRect(item);
    const bool hasIcon = !item->icon(0).isNull();
    const int iconRight = cell.left() + (hasIcon ? tree->iconSize().width() + 4 : 0);
    const int textRight = iconRight + tree->fontMetrics().horizontalAdvance(item->text(0)) + 6;
    // Only an item with children has a button, in the one indentation step just before its cell;
    // anything further left is plain indent.
    if (point.x() < cell.left())
        pHitTestInfo->flags = (item->childCount() > 0 && point.x() >= cell.left() - tree->indentation())
                                  ? TVHT_ONITEMBUTTON
                                  : TVHT_ONITEMINDENT;
    else if (point.x() < iconRight)
        pHitTestInfo->flags = TVHT_ONITEMICON;
    else if (point.x() < textRight)
        pHitTestInfo->flags = TVHT_ONITEMLABEL;
    else
        pHitTestInfo->flags = TVHT_ONITEMRIGHT;
    return pHitTestInfo->hItem;
}

int CTreeCtrl::GetItemHeight() const
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return 0;
    QTreeWidgetItem* first = tree->topLevelItem(0);
    const QRect r = first ? tree->visualItemRect(first) : QRect();
    // Rows are uniform, so the first one speaks for all. An empty tree gets an estimate: with a 15
    // high font and 16 high icons, 16 + 2 = 18.
    return r.height() > 0 ? r.height() : std::max(tree->fontMetrics().height(), tree->iconSize().height()) + 2;
}

namespace {

// Whether every ancestor of the item is expanded, so that the tree shows it.
bool IsShown(const QTreeWidgetItem* item)
{
    // The item's own expansion does not matter, and a top-level item has no parent to hide it.
    for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
        if (!up->isExpanded())
            return false;
    return true;
}

// The size of everything the tree shows with nothing scrolled: the right edge of its widest
// label and the height of its shown rows.
QSize ContentSize(const TreeWidget& tree)
{
    int widest = 0;
    int rows = 0;
    const int iconWidth = tree.iconSize().width() + 4;
    // The iterator also visits items inside collapsed branches, hence the test of each one's
    // ancestors.
    for (QTreeWidgetItemIterator it(const_cast<TreeWidget*>(&tree)); *it; ++it) {
        const QTreeWidgetItem* item = *it;
        if (!IsShown(item))
            continue;
        ++rows;
        // Counts indentation steps: one for the root's decoration, if drawn, and one for each
        // ancestor. A child of a top-level item has depth 2, so with indentation 20, an icon and
        // 50 of text its right edge is 40 + 20 + 50 + 6 = 116.
        int depth = tree.rootIsDecorated() ? 1 : 0;
        for (const QTreeWidgetItem* up = item->parent(); up; up = up->parent())
            ++depth;
        const int right = depth * tree.indentation() + (item->icon(0).isNull() ? 0 : iconWidth) +
                          tree.fontMetrics().horizontalAdvance(item->text(0)) + 6;
        widest = std::max(widest, right);
    }
    const QTreeWidgetItem* first = tree.topLevelItem(0);
    const int rowHeight = first ? tree.visualItemRect(first).height() : 0;
    // The width is at least that of the header's column. An empty tree has no rows and so height
    // 0.
    return QSize(std::max(widest, tree.header()->length()), rows * std::max(rowHeight, 1));
}

// Sends the resize a hidden widget keeps pending, so that it lays itself out at its new size
// before it is painted.
void SendPendingResize(QWidget& widget, const QSize& old)
{
    // Without the mark no resize is waiting, and sending one would lay the widget out twice.
    if (!widget.testAttribute(Qt::WA_PendingResizeEvent))
        return;
    QResizeEvent event(widget.size(), old);
    QCoreApplication::sendEvent(&widget, &event);
    // Clearing the mark keeps Qt from sending the same resize again when the widget is shown.
    widget.setAttribute(Qt::WA_PendingResizeEvent, false);
}

} // namespace

// Works the range out in pixels from the items, not from the scroll bars, walking the whole tree
// on each call.
BOOL CTreeCtrl::GetScrollRange(int nBar, LPINT lpMinPos, LPINT lpMaxPos) const
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree || (nBar != SB_HORZ && nBar != SB_VERT))
        return FALSE;
    const QSize content = ContentSize(*tree);
    const QSize shown = tree->viewport()->size();
    const int extent = nBar == SB_HORZ ? content.width() : content.height();
    const int window = nBar == SB_HORZ ? shown.width() : shown.height();
    if (lpMinPos)
        *lpMinPos = 0;
    // The maximum is the last pixel of the content: 540 of rows in a window of 200 gives 539.
    // Content that fits gives 0.
    if (lpMaxPos)
        *lpMaxPos = extent > window ? extent - 1 : 0;
    return TRUE;
}

// Bad arguments are refused before the tree is touched; past that point every setting changed has
// to be restored below.
BOOL CTreeCtrl::PaintWhole(CDC* pDC, SIZE size) const
{
    TreeWidget* tree = TreeOf(*this);
    QImage* surface = pDC ? platform::gdi::SurfaceOf(*pDC) : nullptr;
    if (!tree || !surface || size.cx <= 0 || size.cy <= 0)
        return FALSE;
    // The tree is laid out at the size asked for, painted, and put back as it was, all before
    // the screen is next painted.
    const QSize shownSize = tree->size();
    const QSize shownViewport = tree->viewport()->size();
    const QPalette shownPalette = tree->palette();
    const Qt::ScrollBarPolicy horizontal = tree->horizontalScrollBarPolicy();
    const Qt::ScrollBarPolicy vertical = tree->verticalScrollBarPolicy();
    const int across = tree->horizontalScrollBar()->value();
    const int down = tree->verticalScrollBar()->value();

    // Prints in the system window colours whatever palette the tree has on screen.
    QPalette printing = shownPalette;
    printing.setColor(QPalette::Base, QColor::fromRgb(platform::gdi::ToQRgb(GetSysColor(COLOR_WINDOW))));
    printing.setColor(QPalette::Text, QColor::fromRgb(platform::gdi::ToQRgb(GetSysColor(COLOR_WINDOWTEXT))));
    tree->setPalette(printing);
    tree->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    tree->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The frame is added on both sides so that the viewport itself gets the size asked for: 300 by
    // 500 with a frame of 1 needs a tree of 302 by 502.
    const int frame = 2 * tree->frameWidth();
    tree->resize(size.cx + frame, size.cy + frame);
    // The tree goes first, since its resize is what gives the viewport its new size.
    SendPendingResize(*tree, shownSize);
    SendPendingResize(*tree->viewport(), shownViewport);
    tree->horizontalScrollBar()->setValue(0);
    tree->verticalScrollBar()->setValue(0);
    {
        // The block ends the painter, releasing the surface, before the tree is put back.
        QPainter painter(surface);
        tree->viewport()->render(&painter, QPoint(0, 0), QRegion(0, 0, size.cx, size.cy));
    }
    tree->setPalette(shownPalette);
    tree->setHorizontalScrollBarPolicy(horizontal);
    tree->setVerticalScrollBarPolicy(vertical);
    tree->resize(shownSize);
    SendPendingResize(*tree, QSize(size.cx + frame, size.cy + frame));
    // A scroll bar clamps its value to its range, so the positions return only after the tree has
    // its old size.
    tree->horizontalScrollBar()->setValue(across);
    tree->verticalScrollBar()->setValue(down);
    return TRUE;
}

// The tree keeps the pointer without owning it: the caller must keep the list alive while it is
// set, and gets the previous one back.
CImageList* CTreeCtrl::SetImageList(CImageList* pImageList, int nImageListType)
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return nullptr;
    if (nImageListType == TVSIL_STATE) {
        CImageList* previous = tree->stateImageList;
        tree->stateImageList = pImageList;
        return previous;
    }
    if (nImageListType != TVSIL_NORMAL)
        return nullptr;
    CImageList* previous = tree->imageList;
    tree->imageList = pImageList;
    // The items' image indexes now refer to another list, so each icon is chosen anew; a null list
    // clears them.
    for (const auto& [handle, item] : tree->items)
        tree->ShowImage(item);
    return previous;
}

CImageList* CTreeCtrl::GetImageList(int nImageListType) const
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return nullptr;
    if (nImageListType == TVSIL_STATE)
        return tree->stateImageList;
    return nImageListType == TVSIL_NORMAL ? tree->imageList : nullptr;
}

// The tree's own tooltip is made on the first call, unless the style forbids it.
CToolTipCtrl* CTreeCtrl::GetToolTips() const
{
    TreeWidget* tree = TreeOf(*this);
    if (!tree)
        return nullptr;
    if (!tree->toolTipsChosen) {
        // Set before the attempt, so a forbidden or failed tooltip stays null instead of being
        // tried again on each call.
        tree->toolTipsChosen = true;
        if (!(GetStyle() & TVS_NOTOOLTIPS)) {
            tree->ownToolTips = std::make_unique<CToolTipCtrl>();
            if (tree->ownToolTips->Create(const_cast<CTreeCtrl*>(this)))
                tree->toolTips = tree->ownToolTips.get();
        }
    }
    return tree->toolTips;
}

CToolTipCtrl* CTreeCtrl::SetToolTips(CToolTipCtrl* pWndTip)
{
    // Asking first settles the default, so a null set here is not replaced by the tree's own
    // tooltip later. That tooltip stays owned by the widget after being replaced.
    CToolTipCtrl* previous = GetToolTips();
    if (TreeWidget* tree = TreeOf(*this))
        tree->toolTips = pWndTip;
    return previous;
}
