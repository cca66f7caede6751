// SK_View: drag and drop. Components dropped in the framework's private format are pasted
// where the drop feedback (a sliding rectangle of the dragged item's size) ends; the view's own
// selection dropped on itself is moved; a selection dragged out of the window is offered to
// other views and programs, and deleted here only when the target took it as a move.
//
// Dropped data comes from any process: it is read only through the paste's checked reader
// (ReadComponents), and an Object Descriptor that does not fit counts as none.
#include "diagram/SKVIEW.h"

#include "diagram/COMP.h"
#include "diagram/COMPLIST.h"
#include "diagram/EDITACT.h"
#include "diagram/GEOMACT.h"
#include "diagram/GRAPHIC.h"
#include "diagram/MANIP.h"
#include "diagram/Manips.h"
#include "diagram/RUBRECT.h"
#include "diagram/SKDOC.h"
#include "diagram/SKITEM.h"
#include "diagram/SLCTION.h"

#include "platform/clientdc.h"
#include "platform/clipboard.h"
#include "platform/dc.h"
#include "platform/placement.h"

#include <algorithm>
#include <memory>

namespace {

// More than any descriptor's fixed part and names.
constexpr std::size_t kMaxDescriptorBytes = 64u * 1024u;
// The feedback moves only horizontally or vertically while Shift is held, and every point is
// kept on the page and snapped to the grid.
constexpr unsigned kFeedbackConstraint = SK_DragManip::kAxisOnly | SK_DragManip::kConstrainToView;

UINT g_objectDescriptorFormat = 0;

// Dropped shapes reach at most this far from the origin, in logical units: far beyond any drawing,
// and near enough that zooming in and the margins of a repaint stay within the window's
// coordinates. A damaged or hostile payload can hold shapes anywhere.
constexpr LONG kDropCoordinateLimit = 1L << 24;

bool WithinDrawingRange(SK_CompList& components)
{
    for (POSITION pos = components.GetHeadPosition(); pos;) {
        SK_Graphic* graphic = components.GetNextComponent(pos)->GetGraphic();
        if (!graphic)
            continue;
        CRect bounds;
        graphic->GetBoundsRect(bounds);
        for (const LONG edge : {bounds.left, bounds.top, bounds.right, bounds.bottom})
            if (edge < -kDropCoordinateLimit || edge > kDropCoordinateLimit)
                return false;
    }
    return true;
}

// HIMETRIC to pixels of the screen.
LONG ScreenPixels(LONG himetric)
{
    return MulDiv(himetric, platform::GetScreenDpi(), kHimetricPerInch);
}

void ToScreen(CWnd& window, CRect& rect)
{
    CPoint corners[2] = {rect.TopLeft(), rect.BottomRight()};
    for (CPoint& corner : corners)
        ::ClientToScreen(window.GetSafeHwnd(), &corner);
    rect = CRect(corners[0], corners[1]);
}

SK_DragManip* AsDragManip(SK_Manipulator* manipulator)
{
    return manipulator && manipulator->IsA(SK_Manipulator::kDragManip) ? static_cast<SK_DragManip*>(manipulator)
                                                                       : nullptr;
}

// Passes the drag events over the view's window on to the view.
class ViewDropTarget final : public COleDropTarget
{
public:
    explicit ViewDropTarget(SK_View& view) : m_view(view) {}
    DROPEFFECT OnDragEnter(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) override
    {
        return m_view.OnDragEnter(data, keyState, point);
    }
    DROPEFFECT OnDragOver(CWnd*, COleDataObject* data, DWORD keyState, CPoint point) override
    {
        return m_view.OnDragOver(data, keyState, point);
    }
    void OnDragLeave(CWnd*) override { m_view.OnDragLeave(); }
    BOOL OnDrop(CWnd*, COleDataObject* data, DROPEFFECT effect, CPoint point) override
    {
        return m_view.OnDrop(data, effect, point);
    }

private:
    SK_View& m_view;
};

} // namespace

void SK_View::RegisterDropTarget()
{
    m_dropTarget = std::make_unique<ViewDropTarget>(*this);
    m_dropTarget->Register(this);
}

void SK_View::RegisterObjectDescriptorFormat()
{
    if (!g_objectDescriptorFormat)
        g_objectDescriptorFormat = RegisterClipboardFormat(platform::kObjectDescriptorFormatName);
}

UINT SK_View::GetObjectDescriptorFormat() { return g_objectDescriptorFormat; }

// ------------------------------------------------------------------------ dropping

DROPEFFECT SK_View::OnDragEnter(COleDataObject* data, DWORD keyState, CPoint point)
{
    if (!data || !data->IsDataAvailable(SK_Document::GetClipboardFormat()))
        return DROPEFFECT_NONE;
    ReadObjectDescriptor(data, m_dragSize, m_dragOffset);
    POINT size{ScreenPixels(m_dragSize.cx), ScreenPixels(m_dragSize.cy)};
    POINT offset{ScreenPixels(m_dragOffset.cx), ScreenPixels(m_dragOffset.cy)};
    ZoomPoint(size);
    ZoomPoint(offset);
    m_dragSize = CSize(size.x, size.y);
    m_dragOffset = CSize(offset.x, offset.y);
    BeginDropFeedback(point + GetDeviceScrollPosition());
    return OnDragOver(data, keyState, point);
}

BOOL SK_View::ReadObjectDescriptor(COleDataObject* data, CSize& size, CSize& offset)
{
    size = CSize(0, 0);
    offset = CSize(0, 0);
    const std::optional<std::vector<BYTE>> block =
        data ? data->GetGlobalData(GetObjectDescriptorFormat(), kMaxDescriptorBytes) : std::nullopt;
    const std::optional<platform::ObjectDescriptor> descriptor =
        block ? platform::ReadObjectDescriptor(*block) : std::nullopt;
    if (!descriptor)
        return FALSE;
    size = CSize(descriptor->size.cx, descriptor->size.cy);
    offset = CSize(descriptor->hotSpot.x, descriptor->hotSpot.y);
    return TRUE;
}

void SK_View::EndManipulatorAt(const POINT& point)
{
    if (!m_manipulator)
        return;
    SK_Event release;
    release.type = SK_Event::kRelease;
    release.point = point;
    m_manipulator->Effect(release);
    m_manipulator.reset();
}

void SK_View::BeginDropFeedback(POINT point)
{
    EndManipulatorAt(point);
    auto transformer = std::make_unique<SK_Transformer>();
    GetViewTransformer(*transformer);
    POINT constrained = point;
    ConstrainPoint(constrained);
    const CPoint corner0(constrained.x - m_dragOffset.cx, constrained.y - m_dragOffset.cy);
    const CPoint corner1(corner0.x + m_dragSize.cx, corner0.y + m_dragSize.cy);
    auto* band = new SK_SlidingRect(nullptr, nullptr, corner0, corner1, constrained);
    m_manipulator = std::make_unique<SK_DragManip>(this, band, transformer.release(), nullptr, kFeedbackConstraint, 0);
    SK_Event press;
    press.type = SK_Event::kPress;
    press.point = point;
    m_dropPoint = point;
    m_manipulator->Grasp(press);
}

DROPEFFECT SK_View::DropEffectFor(DWORD keyState) const
{
    const bool ctrl = (keyState & MK_CONTROL) != 0, shift = (keyState & MK_SHIFT) != 0;
    if (ctrl && shift)
        return DROPEFFECT_NONE;
    if (ctrl)
        return DROPEFFECT_COPY;
    if (keyState & MK_ALT)
        return DROPEFFECT_MOVE;
    return m_dragOut ? DROPEFFECT_MOVE : DROPEFFECT_COPY;
}

DROPEFFECT SK_View::OnDragOver(COleDataObject*, DWORD keyState, CPoint point)
{
    if (!m_manipulator)
        return DROPEFFECT_NONE;
    UpdateWindow();
    const DROPEFFECT effect = DropEffectFor(keyState);
    SK_Event move;
    move.type = SK_Event::kMove;
    move.point = point + GetDeviceScrollPosition();
    m_dropPoint = move.point;
    m_manipulator->Manipulating(move);
    m_lastDropEffect = effect;
    return effect;
}

void SK_View::OnDragLeave()
{
    EndManipulatorAt(m_dropPoint);
    m_lastDropEffect = DROPEFFECT_NONE;
}

void SK_View::EraseDropFeedback()
{
    SK_DragManip* drag = AsDragManip(m_manipulator.get());
    if (drag && drag->GetRubberband())
        drag->GetRubberband()->Erase();
}

CPoint SK_View::DropCorner()
{
    CPoint corner = m_dropPoint;
    SK_DragManip* drag = AsDragManip(m_manipulator.get());
    if (auto* band = drag ? dynamic_cast<SK_RubberRect*>(drag->GetRubberband()) : nullptr) {
        CPoint p0, p1;
        band->GetCurrentCorners(p0, p1);
        corner = CPoint(std::min(p0.x, p1.x), std::min(p0.y, p1.y));
    }
    UnzoomPoints(&corner, 1);
    return corner;
}

BOOL SK_View::OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint)
{
    EraseDropFeedback();
    BOOL dropped = FALSE;
    if ((effect & DROPEFFECT_MOVE) && m_dragOut)
        dropped = MoveSelectionToDrop();
    else
        dropped = PasteDrop(data);
    m_lastDropEffect = DROPEFFECT_NONE;
    return dropped;
}

BOOL SK_View::MoveSelectionToDrop()
{
    m_dragOut = 0;
    CRect bounds(0, 0, 0, 0);
    if (m_selection)
        m_selection->GetBounds(bounds);
    const CPoint corner = DropCorner();
    OnDragLeave();
    Act(new SK_MoveAct(this, static_cast<float>(corner.x - bounds.left), static_cast<float>(corner.y - bounds.top)));
    return TRUE;
}

BOOL SK_View::PasteDrop(COleDataObject* data)
{
    std::unique_ptr<SK_CompList> components(ReadComponents(data));
    EraseDropFeedback();
    SK_Document* document = GetDocument();
    // A drop whose list holds no component pastes nothing.
    SK_Component* first = components && !components->IsEmpty() ? components->GetHeadComponent() : nullptr;
    if (!document || !first || !first->GetGraphic()) {
        OnDragLeave();
        return FALSE;
    }
    const CPoint corner = DropCorner();
    CRect firstBounds;
    first->GetGraphic()->GetBoundsRect(firstBounds);
    const float dx = static_cast<float>(corner.x - firstBounds.left);
    const float dy = static_cast<float>(corner.y - firstBounds.top);
    for (POSITION pos = components->GetHeadPosition(); pos;)
        if (SK_Graphic* graphic = components->GetNextComponent(pos)->GetGraphic())
            graphic->Translate(dx, dy);
    if (!WithinDrawingRange(*components)) {
        components->DeleteAll();
        OnDragLeave();
        return FALSE;
    }
    // The pasted components arrive without taking this view's selection.
    document->DoAction(new SK_PasteAct(this, components.release()));
    OnDragLeave();
    return TRUE;
}

// ------------------------------------------------------------------- dragging out

void SK_View::DragSelectionOut(SK_Event& event)
{
    SK_Document* document = GetDocument();
    if (!document || !m_selection || m_selection->IsEmpty())
        return;
    CRect bounds;
    m_selection->GetBounds(bounds);
    const CPoint travelled = StopDragAt(event, bounds);

    POINT point = event.point;
    ConstrainPoint(point);
    bounds.OffsetRect(travelled);
    UnzoomPoints(&point, 1);
    const CPoint hotSpot(point.x - bounds.left, point.y - bounds.top);

    // The item rectangle has the selection's size in document units: the receiving view
    // scales it by its own zoom.
    CRect item = bounds;
    {
        CClientDC dc(this);
        OnPrepareDC(&dc, nullptr);
        dc.LPtoDP(&item);
    }
    CRect start(item.TopLeft(), item.TopLeft());
    ToScreen(*this, item);
    ToScreen(*this, start);

    auto* dragged = new SK_CompList;
    dragged->Assign(m_selection.get());
    SK_CompItem transfer(document, dragged);
    m_dragOut = 1;
    const DROPEFFECT effect =
        transfer.DoDragDrop(&item, hotSpot, TRUE, DROPEFFECT_COPY | DROPEFFECT_MOVE, &start);
    if (!m_dragOut) {
        // Dropped on this view, which moved the selection itself.
        ResetToSelectTool(0);
        return;
    }
    m_dragOut = 0;
    if (effect & DROPEFFECT_MOVE)
        document->DoAction(new SK_DeleteAct(this, dragged->Duplicate()));
    ResetToSelectTool(0);
}

CPoint SK_View::StopDragAt(SK_Event& event, const CRect& bounds)
{
    if (!m_manipulator)
        return CPoint(0, 0);
    CPoint travelled(0, 0);
    SK_DragManip* drag = AsDragManip(m_manipulator.get());
    if (drag && drag->GetRubberband()) {
        CRect band;
        drag->GetRubberband()->GetBounds(band);
        UnzoomRect(band);
        travelled = band.TopLeft() - bounds.TopLeft();
    }
    SK_Event release = event;
    release.type = SK_Event::kRelease;
    m_manipulator->Effect(release);
    m_manipulator.reset();
    m_interpreter.Interpret(release, GetMessageTime());
    return travelled;
}
