// Dragging an item of a basis tree onto a new parent: which items may go where, the drag with
// its image, cursors and auto-scroll, and the drop that moves the item with its subtree.
#include "basis/basisedit.h"
#include "basis/gentree.h"
#include "basis/zovtreeview.h"
#include "controller/basissection.h"
#include "imports/project_model/project.h"
#include "platform/cursor.h"
#include "platform/imagelist.h"
#include "platform/msgbox.h"
#include "platform/placement.h"

#include <algorithm>
#include <optional>

namespace {

// Auto-scroll: near an edge the tree scrolls a line every sixth tick, one tick sooner for each
// 20 pixels beyond the edge, down to every tick.
constexpr int kEdgeMargin = 10;
constexpr int kSlowestStep = 6;
constexpr int kPixelsPerStep = 20;

// The kinds the drop rules tell apart. Root goes by position in the tree, the rest by the record's
// class, and a unit substation is split in two by its number. Other covers items without a record
// and records of classes the rules do not name, links among them.
enum class DragKind { None, Root, Contractor, Line, Main, Unit, SubUnit, OperatorCenter, Center, PanelBoard, Other };

// The order of the tests matters: a top item is Root whatever record it carries, and the record is
// tested for null before its class is asked.
DragKind DragKindOf(const CTreeCtrl& tree, HTREEITEM item)
{
    if (!item)
        return DragKind::None;
    if (!tree.GetParentItem(item))
        return DragKind::Root;
    const CGenTree* record = RecordOf(tree, item);
    if (!record)
        return DragKind::Other;
    if (record->IsKindOf(RUNTIME_CLASS(CContractor)))
        return DragKind::Contractor;
    if (record->IsKindOf(RUNTIME_CLASS(CPDTransmissionLine)))
        return DragKind::Line;
    if (record->IsKindOf(RUNTIME_CLASS(CPDMainSubstation)))
        return DragKind::Main;
    // A unit's number is ten times its identifier plus its subordinate number, so 120 is unit 12
    // itself and 123 is its sub-unit 3.
    if (record->IsKindOf(RUNTIME_CLASS(CPDUnitSubstation)))
        return record->number % 10 == 0 ? DragKind::Unit : DragKind::SubUnit;
    if (record->IsKindOf(RUNTIME_CLASS(CPCOpsCenter)))
        return DragKind::OperatorCenter;
    if (record->IsKindOf(RUNTIME_CLASS(CPCCtlCenter)) || record->IsKindOf(RUNTIME_CLASS(CPCPLCCenter)) ||
        record->IsKindOf(RUNTIME_CLASS(CPCSPCCenter)))
        return DragKind::Center;
    if (record->IsKindOf(RUNTIME_CLASS(CPBLightingPanelBoard)))
        return DragKind::PanelBoard;
    return DragKind::Other;
}

bool IsUnit(DragKind kind) { return kind == DragKind::Unit || kind == DragKind::SubUnit; }

int SubUnitCount(const CTreeCtrl& tree, HTREEITEM unit)
{
    int count = 0;
    for (HTREEITEM child = tree.GetChildItem(unit); child; child = tree.GetNextSiblingItem(child))
        count += DragKindOf(tree, child) == DragKind::SubUnit ? 1 : 0;
    return count;
}

// Whether the section lets the dragged kind go under the target kind. Targets the section does
// not know answer nothing either way (null): the cursor then stays as it is.
std::optional<bool> Allows(BasisSection section, DragKind dragged, DragKind target)
{
    // False and null differ for the user: false shows the refusal cursor, null leaves the cursor
    // alone. Only the power distribution section answers null, for targets such as a link hanging
    // under a unit.
    switch (section) {
    case BasisSection::Contractors: return target == DragKind::Contractor && dragged == DragKind::Contractor;
    case BasisSection::PowerDistribution:
        switch (target) {
        case DragKind::Root:
        case DragKind::Line: return dragged == DragKind::Main || dragged == DragKind::Unit;
        case DragKind::Main: return dragged == DragKind::Unit;
        case DragKind::Unit: return dragged == DragKind::SubUnit;
        case DragKind::SubUnit: return false;
        default: return std::nullopt;
        }
    case BasisSection::ProcessControl:
        return (target == DragKind::Root || target == DragKind::OperatorCenter) && dragged == DragKind::Center;
    case BasisSection::PanelBoards: return IsUnit(target) && dragged == DragKind::PanelBoard;
    case BasisSection::ContractsScope:
    case BasisSection::None: break;
    }
    return false;
}

} // namespace

// Gates the start of a drag with the kinds that Allows can accept as dragged in the same section.
// A kind added in one place needs the other too, or it can be picked up but dropped nowhere.
BOOL CZOVTreeView::CanDragItem(HTREEITEM item) const
{
    const DragKind kind = DragKindOf(GetTreeCtrl(), item);
    switch (CurrentBasisSection()) {
    case BasisSection::Contractors: return kind == DragKind::Contractor;
    case BasisSection::PowerDistribution: return kind == DragKind::Main || IsUnit(kind);
    case BasisSection::ProcessControl: return kind == DragKind::Center;
    case BasisSection::PanelBoards: return kind == DragKind::PanelBoard;
    default: return FALSE;
    }
}

// Returns the item if the dragged one may go there, otherwise null, and sets the cursor on the
// way. Only kinds and the sub-unit limit count here; whether the target lies inside the dragged
// subtree is settled at the drop.
HTREEITEM CZOVTreeView::CheckDropTarget(HTREEITEM item)
{
    const CTreeCtrl& tree = GetTreeCtrl();
    const DragKind dragged = DragKindOf(tree, m_dragItem);
    const DragKind target = DragKindOf(tree, item);
    std::optional<bool> allowed = Allows(CurrentBasisSection(), dragged, target);
    if (!allowed)
        return nullptr;
    // A unit has nine sub-units at most; one moving within its own unit takes no new place.
    if (*allowed && dragged == DragKind::SubUnit && tree.GetParentItem(m_dragItem) != item &&
        SubUnitCount(tree, item) >= kMostSubUnits)
        allowed = false;
    ::SetCursor(*allowed ? m_permissionCursor : m_refusalCursor);
    return *allowed ? item : nullptr;
}

// Mouse messages arrive in the view's client coordinates while the tree's hit test wants its own,
// so the point goes through screen coordinates.
CPoint CZOVTreeView::TreePoint(CPoint viewPoint) const
{
    POINT at{viewPoint.x, viewPoint.y};
    ClientToScreen(m_hWnd, &at);
    ScreenToClient(GetTreeCtrl().m_hWnd, &at);
    return CPoint(at.x, at.y);
}

// The item is remembered and selected even if it may not be dragged. The drag proper begins only
// when m_dragging is set, which the mouse, timer and key handlers test first.
void CZOVTreeView::OnBeginDrag(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    const auto* drag = reinterpret_cast<const NMTREEVIEW*>(hdr);
    CTreeCtrl& tree = GetTreeCtrl();
    m_dragItem = drag->itemNew.hItem;
    m_dropTarget = nullptr;
    tree.SelectItem(m_dragItem);
    if (!CanDragItem(m_dragItem))
        return;
    // The tree hands over a new image list that the caller must free; m_dragImage keeps it until
    // EndDrag. Without an image there is no drag.
    m_dragImage.reset(tree.CreateDragImage(m_dragItem));
    if (!m_dragImage)
        return;
    SetTimer(kAutoScrollTimer, kAutoScrollElapse);
    m_timerTicks = 0;
    m_dragging = true;
    m_dragImage->BeginDrag(0, POINT{0, 0});
    // The notification gives the point in the tree's client coordinates. DragEnter without a
    // window takes screen coordinates, and m_lastPoint is kept in the view's, as OnMouseMove
    // stores it.
    POINT screen = drag->ptDrag;
    ClientToScreen(tree.m_hWnd, &screen);
    POINT own = screen;
    ScreenToClient(m_hWnd, &own);
    m_lastPoint = CPoint(own.x, own.y);
    CImageList::DragEnter(nullptr, screen);
    // With the capture, moves and the button release reach the view even when the mouse is outside
    // it, which is how the pointer can be far enough beyond an edge to speed up the scrolling.
    SetCapture();
}

void CZOVTreeView::OnMouseMove(UINT flags, CPoint point)
{
    if (!m_dragging) {
        CTreeView::OnMouseMove(flags, point);
        return;
    }
    // The timer message carries no position, so OnTimer works from this point while the mouse
    // rests.
    m_lastPoint = point;
    POINT screen{point.x, point.y};
    ClientToScreen(m_hWnd, &screen);
    CImageList::DragMove(screen);
    CTreeCtrl& tree = GetTreeCtrl();
    UINT hit = 0;
    const HTREEITEM item = tree.HitTest(TreePoint(point), &hit);
    if (!item)
        return;
    // The drag image is hidden while the tree repaints its highlight and shown again afterwards;
    // otherwise the repaint would leave traces of the image.
    CImageList::DragShowNolock(FALSE);
    m_dropTarget = CheckDropTarget(item);
    if (m_dropTarget)
        tree.SelectDropTarget(m_dropTarget);
    CImageList::DragShowNolock(TRUE);
}

void CZOVTreeView::OnTimer(UINT_PTR id)
{
    if (id != kAutoScrollTimer || !m_dragging) {
        CTreeView::OnTimer(id);
        return;
    }
    ++m_timerTicks;
    POINT screen{m_lastPoint.x, m_lastPoint.y};
    ClientToScreen(m_hWnd, &screen);
    CImageList::DragMove(screen);
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM firstVisible = tree.GetFirstVisibleItem();
    CRect client;
    GetClientRect(&client);
    const int y = m_lastPoint.y;
    // The distance is counted from the margin line. At 45 pixels the step is 6 - 45 / 20 = 4, so
    // every fourth tick scrolls. From 100 pixels on it is 1, and the lower bound keeps the modulo
    // from dividing by zero at 120.
    const auto due = [&](int beyond) {
        const int step = std::max(1, kSlowestStep - beyond / kPixelsPerStep);
        return m_timerTicks % step == 0;
    };
    HTREEITEM reached = nullptr;
    if (y < client.top + kEdgeMargin) {
        // Ticks that are not due leave before the image is hidden, so each hide is matched by the
        // show at the end.
        if (!due(client.top + kEdgeMargin - y))
            return;
        CImageList::DragShowNolock(FALSE);
        if (const HTREEITEM above = firstVisible ? tree.GetPrevVisibleItem(firstVisible) : nullptr)
            tree.EnsureVisible(above);
        reached = firstVisible;
    } else if (y > client.bottom - kEdgeMargin) {
        if (!due(y - client.bottom + kEdgeMargin))
            return;
        CImageList::DragShowNolock(FALSE);
        // As many steps as there are visible lines lead from the first visible item to the first
        // one below the window: with 10 lines, the eleventh item. Null means the list ends sooner
        // and nothing scrolls.
        reached = firstVisible;
        const int lines = static_cast<int>(tree.GetVisibleCount());
        for (int line = 0; reached && line < lines; ++line)
            reached = tree.GetNextVisibleItem(reached);
        if (reached)
            tree.EnsureVisible(reached);
        // The target is the item that came into the last line.
        reached = firstVisible;
        for (int line = 0; reached && line < lines - 1; ++line)
            reached = tree.GetNextVisibleItem(reached);
    } else {
        return;
    }
    m_dropTarget = reached ? CheckDropTarget(reached) : nullptr;
    if (m_dropTarget)
        tree.SelectDropTarget(m_dropTarget);
    CImageList::DragShowNolock(TRUE);
}

// Shared by the drop and by Escape. It leaves m_dropTarget and m_dragItem alone, because
// OnLButtonUp reads both after calling it.
void CZOVTreeView::EndDrag()
{
    KillTimer(kAutoScrollTimer);
    m_dragging = false;
    CImageList::DragLeave(nullptr);
    CImageList::EndDrag();
    ReleaseCapture();
    m_dragImage.reset();
    GetTreeCtrl().SelectDropTarget(nullptr);
}

void CZOVTreeView::OnLButtonUp(UINT flags, CPoint point)
{
    if (!m_dragging) {
        CTreeView::OnLButtonUp(flags, point);
        return;
    }
    // Image, timer and capture go before the move, which may open a message box.
    EndDrag();
    CTreeCtrl& tree = GetTreeCtrl();
    const HTREEITEM target = m_dropTarget;
    m_dropTarget = nullptr;
    // An item cannot go under itself or its own descendants: the copy would land in the branch
    // being copied and be deleted with it.
    if (!target || target == m_dragItem || IsInSubtree(target, m_dragItem))
        return;
    tree.Expand(target, TVE_EXPAND);
    // MoveSubtree only copies; the old branch is removed here, and only if a copy came back. After
    // a refusal the original stays where it was.
    if (const HTREEITEM moved = MoveSubtree(m_dragItem, target, TVI_LAST)) {
        // The selection leaves the old item before it goes.
        tree.SelectItem(moved);
        ::ReleaseItemRecords(tree, m_dragItem);
        tree.DeleteItem(m_dragItem);
    }
    m_dragItem = nullptr;
}

// Climbs from the item's parent, so an item does not count as inside its own subtree; the caller
// compares the two separately.
bool CZOVTreeView::IsInSubtree(HTREEITEM item, HTREEITEM top) const
{
    const CTreeCtrl& tree = GetTreeCtrl();
    for (HTREEITEM above = tree.GetParentItem(item); above; above = tree.GetParentItem(above))
        if (above == top)
            return true;
    return false;
}

void CZOVTreeView::OnTreeKeyDown(NMHDR* hdr, LRESULT* result)
{
    if (result)
        *result = 0;
    const auto* key = reinterpret_cast<const NMTVKEYDOWN*>(hdr);
    if (m_dragging && key->wVKey == VK_ESCAPE)
        EndDrag();
}

// Catches Escape before it is dispatched to whichever window has the focus, and swallows it so
// that it only cancels the drag.
BOOL CZOVTreeView::PreTranslateMessage(MSG* pMsg)
{
    if (m_dragging && pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        EndDrag();
        return TRUE;
    }
    return CTreeView::PreTranslateMessage(pMsg);
}
