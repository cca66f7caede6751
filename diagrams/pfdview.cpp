/*
 * Turns mouse messages into picks, drags, rubber bands and cursors for the process flow diagram.
 * The state of a gesture lies in the document, which the view fetches anew in each handler. A
 * mouse point is used in two forms: converted to logical coordinates for hit tests and picks, and
 * as it came, in device coordinates, for the bands. The handlers call HitTest and then read the
 * overBlock and overStream flags, so the flags belong to the latest point tested. A press is
 * offered to the modes before anything else, moves feed the band of the current state, and the
 * release ends a segment drag.
 */
#include "diagrams/pfdview.h"

#include "diagrams/pfddiagramdoc.h"
#include "diagrams/vgorthobands.h"
#include "diagrams/vgrubber.h"

#include "platform/cursor.h"

#include <vector>

IMPLEMENT_DYNCREATE(CPFDView, VL_View)

BEGIN_MESSAGE_MAP(CPFDView, VL_View)
    ON_WM_LBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_RBUTTONUP()
    ON_WM_SETCURSOR()
    ON_WM_HSCROLL()
    ON_WM_VSCROLL()
END_MESSAGE_MAP()

namespace {

POINT PfdViewToLogical(CPFDView* view, POINT p)
{
    POINT q{};
    vl_device_to_logical(view, p, q);
    return q;
}

} // namespace

// The result is null when the view has no document or one of another class, and callers test for
// that before they use it.
CPFDDoc* CPFDView::GetPfdDocument() const
{
    return dynamic_cast<CPFDDoc*>(GetDocument());
}

void CPFDView::OnInitialUpdate()
{
    VL_View::OnInitialUpdate();
    SetPinsVisible(1);
}

// A band ended here can come back in the same gesture: TrackBandLine and TrackSnappedBlock start
// an inactive one on the next move.
void CPFDView::EndRubberBands()
{
    CPFDDoc* document = GetPfdDocument();
    if (!document)
        return;
    if (document->RubberLine().IsActive())
        document->RubberLine().End();
    if (document->SlidingRect().IsActive())
        document->SlidingRect().End();
    if (document->OrthoPoly().IsActive())
        document->OrthoPoly().End();
}

void CPFDView::ShowDocumentCursor(CPFDDoc& document, POINT q)
{
    // An id of 0 stands for the plain arrow; other ids name a cursor in the program's resources.
    // OnSetCursor keeps what is set here from being replaced.
    const int id = document.UpdateCursor(q);
    ::SetCursor(id ? LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(static_cast<UINT>(id))) : LoadCursor(nullptr, IDC_ARROW));
}

// ---------------------------------------------------------------- clicks

int CPFDView::HandleStreamModeClick(POINT q)
{
    CPFDDoc* document = GetPfdDocument();
    if (!document || !document->StreamDrawing().on)
        return 0;
    PfdStreamDrawing& drawing = document->StreamDrawing();
    // The answer is taken once, before the pick, and the test after the pick uses this same value.
    // A first click finds sourcePicked clear and goes to PickSource, a later one goes to PickSink.
    const int valid = document->IsStreamPickValid();
    if (valid) {
        if (!drawing.sourcePicked)
            document->PickSource(q);
        else
            document->PickSink(q);
    }
    // abort is read after the pick, so a pick that raises it ends the mode within the same click.
    // The click still counts as handled and does not go on to select anything.
    if (drawing.abort || !valid) {
        document->ResetStreamMode();
        return 1;
    }
    if (drawing.sinkPicked)
        document->CompleteStream();   // which resets the mode
    return 1;
}

int CPFDView::HandleReconnectClick(POINT q)
{
    CPFDDoc* document = GetPfdDocument();
    if (!document || !document->Reconnection().on)
        return 0;
    // The click is used up while the mode is on, whatever came of it.
    document->OnReconnectClick(q);
    return 1;
}

int CPFDView::HandleBlockSnapClick(POINT q)
{
    CPFDDoc* document = GetPfdDocument();
    if (!document || !document->BlockSnap().on)
        return 0;
    if (document->OnBlockSnapClick(q))
        return 1;
    // A click the document does not take ends the mode and returns 0, so OnLButtonDown goes on
    // with the same click as an ordinary one.
    document->ResetBlockSnap();
    return 0;
}

void CPFDView::StartSegmentDrag(CPFDDoc& document, int streamId, POINT p)
{
    // The drag is marked active before the path is read, so that the release goes to
    // FinishSegmentDrag and clears the mark even when no path was found.
    document.SegmentDrag().active = 1;
    document.SegmentDrag().streamId = streamId;
    int count = 0;
    int xs[kPfdMaxPathPoints], ys[kPfdMaxPathPoints];
    if (!document.Engine().GetStreamCoords(static_cast<CPfdDrawing::Id>(streamId), kPfdMaxPathPoints, count, xs, ys))
        return;
    // The engine holds the path in logical coordinates, but the band works in device coordinates,
    // like the mouse point p.
    std::vector<POINT> points;
    for (int i = 0; i < count; ++i) {
        POINT point{xs[i], ys[i]};
        LogicalToDevice(point);
        points.push_back(point);
    }
    CVgRubberOrthoPoly& band = document.OrthoPoly();
    // Ending the band first drops what an earlier drag may have left in it.
    band.End();
    band.Start(count, points.data());
    band.SetWindow(this);
    band.StartOnPath(p);
}

void CPFDView::OnLButtonDown(UINT flags, CPoint point)
{
    CPFDDoc* document = GetPfdDocument();
    if (!document) {
        SK_View::OnLButtonDown(flags, point);
        return;
    }
    const POINT q = PfdViewToLogical(this, point);
    // The order matters: the first handler that returns 1 stops the others, and each returns 0 at
    // once when its mode is off.
    if (HandleStreamModeClick(q) || HandleBlockSnapClick(q) || HandleReconnectClick(q))
        return;
    int streamId = 0, blockId = 0;
    if (document->CommonEdit().editConnectivity) {
        document->HitTest(q, streamId, blockId);
        // A press on empty paper leaves connectivity editing and disarms both modes that hovering
        // may have armed. The press then goes to the framework in either case.
        if (!document->CommonEdit().overBlock && !document->CommonEdit().overStream) {
            document->CommonEdit().editConnectivity = 0;
            document->ResetReconnect();
            document->ResetBlockSnap();
        }
        SK_View::OnLButtonDown(flags, point);
        return;
    }
    document->HitTest(q, streamId, blockId);
    // A press on a stream is kept from the framework, which would otherwise start its own
    // selection or drag alongside the segment drag.
    if (document->CommonEdit().overStream) {
        StartSegmentDrag(*document, streamId, point);
        return;
    }
    // While this is set, OnMouseMove leaves the cursor alone, as the framework may be dragging the
    // block.
    if (document->CommonEdit().overBlock)
        document->SegmentDrag().blockPressed = 1;
    SK_View::OnLButtonDown(flags, point);
}

// ---------------------------------------------------------------- moves

void CPFDView::SnapToPort(CPFDDoc& document, POINT q, int engineBlock, bool surface, POINT& p)
{
    int port = 0;
    // Every failure returns with p unchanged, so the band simply follows the mouse where there is
    // no port to snap to.
    if (!engineBlock || !document.NearestPort(engineBlock, q, kPfdPortTolerance, port))
        return;
    int x = 0, y = 0, side = 0, third = 0;
    const auto block = static_cast<CPfdDrawing::Id>(engineBlock);
    // The two calls return the side in different places: fifth for the surface point, where the
    // stream follows it, and sixth for the symbol point, after the direction. The value in third
    // is not used.
    const int known = surface ? document.Engine().GetSurfPortInfo(block, port, x, y, side, third)
                              : document.Engine().GetOrigPortInfo(block, port, x, y, third, side);
    if (!known)
        return;
    POINT snapped{x, y};
    LogicalToDevice(snapped);
    p = snapped;
}

// The first move with an anchor only starts the line there; the end follows the mouse from the
// next move on. Without an anchor nothing is drawn.
void CPFDView::TrackBandLine(CPFDDoc& document, POINT q, POINT p)
{
    CVgRubberLine& line = document.RubberLine();
    POINT anchor{};
    if (line.IsActive()) {
        int blockId = 0;
        document.CommonEdit().overBlock = document.EngineBlockAtPoint(q, blockId);
        SnapToPort(document, q, blockId, false, p);
        line.Track(p);
    } else if (document.GetBandAnchor(anchor)) {
        line.End();
        line.End();
        line.Activate();
        line.SetWindow(this);
        LogicalToDevice(anchor);
        line.SetStart(anchor);
    }
}

void CPFDView::TrackSnappedBlock(CPFDDoc& document, POINT p)
{
    int cx = 0, cy = 0, width = 0, height = 0;
    document.Engine().GetBlockInfo(static_cast<CPfdDrawing::Id>(document.BlockSnap().blockId), cx, cy, width, height);
    CVgSlidingRect& rect = document.SlidingRect();
    if (rect.IsActive()) {
        const float zoom = GetZoom();
        // The block's size is in drawing units and must be scaled for the screen: 40 wide at a
        // zoom of 1.5 is tracked as 60.
        rect.Track(p, static_cast<int>(width * zoom), static_cast<int>(height * zoom));
    } else {
        rect.Activate();
        rect.SetRect(p, width, height);
        rect.SetWindow(this);
    }
}

// Runs on each move during connectivity editing, so that the mode fitting the item under the mouse
// is already on when the button goes down. Arming one mode resets the other, because a click is
// offered to both handlers in turn. Over empty paper both are reset.
void CPFDView::ArmFromHover(CPFDDoc& document, POINT q)
{
    int streamId = 0, blockId = 0;
    document.HitTest(q, streamId, blockId);
    if (document.CommonEdit().overStream) {
        document.EnterReconnectFromHover();
        document.ResetBlockSnap();
        document.CommonEdit().modeFlag = 1;
    } else if (document.CommonEdit().overBlock) {
        document.EnterBlockSnapFromHover();
        document.BlockSnap().blockId = blockId;
        document.ResetReconnect();
        document.CommonEdit().modeFlag = 1;
    } else {
        document.ResetReconnect();
        document.ResetBlockSnap();
    }
}

void CPFDView::TrackCommonTail(CPFDDoc& document, POINT q, POINT p)
{
    ShowDocumentCursor(document, q);
    int streamId = 0, blockId = 0;
    document.HitTest(q, streamId, blockId);
    // Here the line snaps to the surface point of a port, where TrackBandLine uses the point on
    // the symbol.
    if (document.CommonEdit().overBlock)
        SnapToPort(document, q, blockId, true, p);
    document.RubberLine().Track(p);
}

void CPFDView::OnMouseMove(UINT flags, CPoint point)
{
    CPFDDoc* document = GetPfdDocument();
    if (!document) {
        SK_View::OnMouseMove(flags, point);
        return;
    }
    const POINT q = PfdViewToLogical(this, point);
    const POINT p = point;
    PfdStreamDrawing& drawing = document->StreamDrawing();
    PfdReconnection& reconnect = document->Reconnection();
    // The states are tested from the most advanced to the least: a picked end or block comes
    // before the modes that still wait for a pick, since those tests would also match.
    if ((drawing.on && drawing.sourcePicked) || (reconnect.on && reconnect.streamPicked)) {
        ShowDocumentCursor(*document, q);
        TrackBandLine(*document, q, p);
        if (drawing.on)
            document->HighlightBlockForStream(q);
        else
            document->HighlightHoveredBlock(q);
        return;
    }
    if (document->BlockSnap().on && document->BlockSnap().blockPicked) {
        ShowDocumentCursor(*document, q);
        TrackSnappedBlock(*document, p);
        return;
    }
    if (document->CommonEdit().editConnectivity) {
        ArmFromHover(*document, q);
        TrackCommonTail(*document, q, p);
        return;
    }
    if (drawing.on) {
        ShowDocumentCursor(*document, q);
        POINT snapped = p;
        int streamId = 0, blockId = 0;
        document->HitTest(q, streamId, blockId);
        if (document->CommonEdit().overBlock)
            SnapToPort(*document, q, blockId, true, snapped);
        document->RubberLine().Track(snapped);
        document->HighlightBlockForStream(q);
        return;
    }
    if (!reconnect.on) {
        // A segment drag takes the move for itself; the framework does not see it.
        if (document->SegmentDrag().active) {
            document->OrthoPoly().Track(p);
            return;
        }
        if (!document->SegmentDrag().blockPressed)
            ShowDocumentCursor(*document, q);
        SK_View::OnMouseMove(flags, point);
        return;
    }
    // Only reconnecting with no stream picked yet gets this far.
    TrackCommonTail(*document, q, p);
}

// ---------------------------------------------------------------- release

void CPFDView::FinishSegmentDrag(CPFDDoc& document)
{
    CVgRubberOrthoPoly& band = document.OrthoPoly();
    // A press and release without movement changes nothing in the stream.
    if (band.IsMoved()) {
        std::vector<POINT> points(static_cast<std::size_t>(band.GetPointCount()));
        int count = 0;
        // A path over the room of a path is refused before anything changes.
        if (!points.empty() && band.GetPoints(kPfdMaxPathPoints, count, points.data())) {
            // This undoes the conversion of StartSegmentDrag, as the document keeps paths in
            // logical coordinates.
            DevicesToLogical(points.data(), count);
            document.ApplyDraggedPath(document.SegmentDrag().streamId, count, points.data());
        }
    }
    // The band and the mark are cleared whether or not the path was applied, so that the next move
    // is not taken for a drag.
    band.End();
    document.SegmentDrag().active = 0;
}

void CPFDView::OnLButtonUp(UINT flags, CPoint point)
{
    CPFDDoc* document = GetPfdDocument();
    if (!document) {
        SK_View::OnLButtonUp(flags, point);
        return;
    }
    // In these modes the press did the work, so the release is not passed to the framework.
    if (document->CommonEdit().editConnectivity || document->BlockSnap().on || document->Reconnection().on) {
        document->SegmentDrag().blockPressed = 0;
        return;
    }
    if (document->SegmentDrag().active)
        FinishSegmentDrag(*document);
    else
        SK_View::OnLButtonUp(flags, point);
    document->SegmentDrag().blockPressed = 0;
}

// The message is not passed on, so the default handling, which would ask for a context menu, does
// not run.
void CPFDView::OnRButtonUp(UINT, CPoint) {}

BOOL CPFDView::OnSetCursor(CWnd*, UINT, UINT)
{
    // TRUE tells Windows that the cursor has been dealt with; otherwise the window's default
    // cursor would replace the one ShowDocumentCursor set.
    return TRUE;
}

void CPFDView::OnHScroll(UINT code, UINT position, CScrollBar* bar)
{
    // The bands hold device points, which no longer lie over the same part of the drawing once it
    // scrolls, so they end before the scroll.
    EndRubberBands();
    CScrollView::OnHScroll(code, position, bar);
}

void CPFDView::OnVScroll(UINT code, UINT position, CScrollBar* bar)
{
    // As in OnHScroll, the bands must be gone before the drawing moves under them.
    EndRubberBands();
    CScrollView::OnVScroll(code, position, bar);
}
