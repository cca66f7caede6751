/*
 * Draws temporary figures over a window by XOR, so that a second identical drawing takes the first
 * one away. The base keeps the window and the active and drawn flags, and DrawFigure prepares the
 * device context for the drawing callback of each band. Draw and Erase both run that same callback
 * and differ in the drawn flag, which stops a figure from being drawn twice or erased when absent.
 * Geometry may therefore change only between Erase and Draw, the pattern the Track methods follow.
 */
#include "diagrams/vgrubber.h"

#include "diagrams/orthopath.h"

#include "platform/clientdc.h"
#include "platform/dc.h"
#include "platform/gdiobjects.h"
#include "platform/scrollview.h"
#include "platform/wnd.h"

#include <algorithm>
#include <cstdlib>

namespace {

// The ends of a line band: a circle and a cross this far from the point, in logical units.
constexpr int kEndMarkRadius = 4;
// A press this close to the grab point (in each direction) is still at it.
constexpr int kGrabTolerance = 4;

// Takes its own copy of the point, so the stored device coordinates stay as they are; the context
// must already have its mapping set.
POINT ToLogical(const CDC& dc, POINT p)
{
    dc.DPtoLP(&p, 1);
    return p;
}

void DrawEndMark(CDC& dc, POINT p)
{
    dc.Ellipse(p.x - kEndMarkRadius, p.y - kEndMarkRadius, p.x + kEndMarkRadius, p.y + kEndMarkRadius);
    dc.MoveTo(p.x, p.y - kEndMarkRadius);
    dc.LineTo(p.x, p.y + kEndMarkRadius);
    dc.MoveTo(p.x - kEndMarkRadius, p.y);
    dc.LineTo(p.x + kEndMarkRadius, p.y);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// CVgRubberBase

CVgRubberBase::CVgRubberBase() = default;

CVgRubberBase::CVgRubberBase(CWnd* window)
{
    SetWindow(window);
}

void CVgRubberBase::Reset()
{
    m_active = 0;
    m_drawn = 0;
    m_hasWindow = 0;
    m_window = nullptr;
    m_handle = nullptr;
}

void CVgRubberBase::SetWindow(CWnd* window)
{
    m_window = window;
    // The handle is taken now, so a window that has no handle yet is dropped at the next
    // KeepLiveWindow.
    m_handle = window ? window->GetSafeHwnd() : nullptr;
    m_hasWindow = window ? 1 : 0;
}

bool CVgRubberBase::KeepLiveWindow()
{
    // IsWindow looks at the saved handle without touching m_window, and FromHandle then catches a
    // handle that the system has reused for another window.
    if (m_window && ::IsWindow(m_handle) && CWnd::FromHandle(m_handle) == m_window)
        return true;
    SetWindow(nullptr);
    return false;
}

void CVgRubberBase::InvalidateWindow()
{
    if (!m_active || !m_hasWindow || !KeepLiveWindow())
        return;
    if (auto* view = dynamic_cast<CScrollView*>(m_window))
        view->Invalidate(TRUE);
    else
        m_window->Invalidate(TRUE);
}

bool CVgRubberBase::DrawFigure(const Figure& figure)
{
    if (!KeepLiveWindow())
        return false;
    CClientDC dc(m_window);
    // The view sets its mapping mode and origin here, before the figure converts device points to
    // logical ones; the null print info means drawing on screen.
    if (auto* view = dynamic_cast<CView*>(m_window))
        view->OnPrepareDC(&dc, nullptr);
    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    CPen* previousPen = dc.SelectObject(&dotted);
    // Without the hollow brush, the ellipses and rectangles would fill their insides as well.
    CGdiObject* previousBrush = dc.SelectStockObject(NULL_BRUSH);
    const int previousMode = dc.SetROP2(R2_NOTXORPEN);
    figure(dc);
    // The old mode and objects go back before the function ends, since the dotted pen is destroyed
    // before the context and must not be selected in it by then.
    dc.SetROP2(previousMode);
    if (previousBrush)
        dc.SelectObject(previousBrush);
    if (previousPen)
        dc.SelectObject(previousPen);
    return true;
}

// ---------------------------------------------------------------------------------------------
// CVgRubberLine

CVgRubberLine::CVgRubberLine()
{
    // Named with its class, so the call does not depend on virtual dispatch during construction;
    // it also gives the two points their first values.
    CVgRubberLine::Reset();
}

CVgRubberLine::CVgRubberLine(CWnd* window) : CVgRubberLine()
{
    SetWindow(window);
}

CVgRubberLine::~CVgRubberLine()
{
    // Takes a figure that is still showing off the window, which the base destructor does not do.
    CVgRubberLine::Erase(0);
}

void CVgRubberLine::Reset()
{
    if (IsActive() || IsDrawn())
        return;
    CVgRubberBase::Reset();
    m_started = 0;
    m_ended = 0;
    m_start = POINT{};
    m_end = POINT{};
}

void CVgRubberLine::DrawLine()
{
    DrawFigure([this](CDC& dc) {
        const POINT start = ToLogical(dc, m_start);
        const POINT end = ToLogical(dc, m_end);
        dc.MoveTo(start.x, start.y);
        dc.LineTo(end.x, end.y);
        DrawEndMark(dc, start);
        DrawEndMark(dc, end);
    });
}

void CVgRubberLine::Draw()
{
    if (!IsActive() || !HasWindow() || !m_started || !m_ended || IsDrawn())
        return;
    DrawLine();
    // DrawFigure drops a window that is gone, so the flag is set only if a window is still there
    // after drawing.
    if (HasWindow())
        SetDrawn(1);
}

void CVgRubberLine::Erase(int invalidate)
{
    if (!IsActive() || !HasWindow() || !m_started || !m_ended || !IsDrawn())
        return;
    DrawLine();
    SetDrawn(0);
    if (invalidate)
        InvalidateWindow();
}

void CVgRubberLine::End()
{
    Erase(1);
    // Reset refuses while the band is active, and Deactivate comes after it; that order keeps the
    // start and end readable after the first End.
    Reset();
    Deactivate();
}

void CVgRubberLine::SetStart(POINT p)
{
    if (m_started)
        return;
    m_started = 1;
    m_start = p;
}

void CVgRubberLine::SetEnd(POINT p)
{
    if (!m_started)
        return;
    m_ended = 1;
    m_end = p;
}

void CVgRubberLine::Track(POINT p)
{
    if (!IsActive() || !HasWindow())
        return;
    Erase(0);
    // SetStart ignores later calls, so the anchor stays at the first tracked point; SetEnd needs
    // it set and therefore comes second. The first track gives a line of zero length.
    SetStart(p);
    SetEnd(p);
    Draw();
}

// ---------------------------------------------------------------------------------------------
// CVgRubberPoly

CVgRubberPoly::CVgRubberPoly()
{
    ResetPoly();
}

CVgRubberPoly::CVgRubberPoly(CWnd* window) : CVgRubberPoly()
{
    SetWindow(window);
}

CVgRubberPoly::~CVgRubberPoly()
{
    CVgRubberPoly::Erase(0);
}

// Forgets the drawn flag without drawing, so a figure still on screen has to be erased before this
// is called.
void CVgRubberPoly::ResetPoly()
{
    CVgRubberBase::Reset();
    m_drawable = 0;
    m_moved = 0;
    m_points.clear();
    m_points.shrink_to_fit();
    m_grab = POINT{};
}

void CVgRubberPoly::Reset()
{
    ResetPoly();
}

// The points must not lie in the band's own vector, as assign does not allow that; count must not
// be negative.
void CVgRubberPoly::CopyPoints(int count, const POINT* points)
{
    m_points.assign(points, points + count);
    UpdateDrawable();
    m_moved = 0;
}

bool CVgRubberPoly::StartFromPathEnd(POINT p, int count, const POINT* points)
{
    if (IsActive() || IsDrawn() || !IsOrthogonalPath(count, points))
        return false;
    POINT nearest;
    int segment = 0;
    int vertex = 0;
    // Being near the path is not enough: the vertex found must be its first or its last.
    if (!LocateOnPath(p, count, points, nearest, segment, vertex) || (vertex != 0 && vertex != count - 1))
        return false;
    const bool fromFirst = IsInFirstHalfOfPath(p, count, points);
    // Drops the window along with the old points, so the owner has to set the window again after a
    // successful start.
    Reset();
    CopyPoints(count, points);
    if (fromFirst)
        std::reverse(m_points.begin(), m_points.end());
    // The end is pulled to the located point: (0,0), (100,0), (100,50) taken by its first end at
    // (10,0) becomes (100,50), (100,0), (10,0).
    m_points.back() = nearest;
    Activate();
    return true;
}

// The last point is the free end that Track moves. Beginning with p twice gives a fixed anchor and
// a free end on top of it; appending fixes the old end and adds a new free one.
void CVgRubberPoly::AppendOrBegin(POINT p)
{
    if (IsActive()) {
        AppendPoint(p, false);
        return;
    }
    m_points.assign({p, p});
    UpdateDrawable();
    Activate();
}

void CVgRubberPoly::Start(int count, const POINT* points)
{
    if (!m_points.empty() || IsActive() || IsDrawn())
        return;
    Reset();
    if (points && count > 0)
        CopyPoints(count, points);
}

void CVgRubberPoly::DrawPolyline()
{
    DrawFigure([this](CDC& dc) {
        // DPtoLP converts in place, so it works on a copy; m_points must stay in device
        // coordinates to survive scrolling and zooming.
        std::vector<POINT> logical(m_points);
        dc.DPtoLP(logical.data(), static_cast<int>(logical.size()));
        dc.Polyline(logical.data(), static_cast<int>(logical.size()));
    });
}

void CVgRubberPoly::Draw()
{
    if (!HasWindow() || !m_drawable || IsDrawn())
        return;
    DrawPolyline();
    if (HasWindow())
        SetDrawn(1);
}

// The argument has no effect here. The points have to be the ones last drawn, or the old line
// stays and a new one appears, so edits belong after this call.
void CVgRubberPoly::Erase(int)
{
    if (!IsDrawn() || !HasWindow())
        return;
    DrawPolyline();
    SetDrawn(0);
}

void CVgRubberPoly::End()
{
    // Erasing needs the points, so it comes before Clear. Deactivate is still needed at the end
    // because an overridden Reset may refuse to act while the band is active.
    Erase(0);
    Clear();
    Reset();
    Deactivate();
}

bool CVgRubberPoly::InsertPoint(int index, POINT p)
{
    // An index equal to the count is accepted and appends.
    if (index < 0 || index > GetPointCount())
        return false;
    m_points.insert(m_points.begin() + index, p);
    UpdateDrawable();
    return true;
}

bool CVgRubberPoly::AppendPoint(POINT p, bool check)
{
    if (check && !m_points.empty()) {
        if (!IsOrthogonalPair(m_points.back(), p))
            return false;
        // The path already held is tested too, so a checked append fails on a band whose earlier
        // points are not orthogonal.
        if (m_points.size() >= 2 && !IsOrthogonalPath(GetPointCount(), m_points.data()))
            return false;
    }
    return InsertPoint(GetPointCount(), p);
}

bool CVgRubberPoly::RemovePoint(int index)
{
    if (index < 0 || index >= GetPointCount())
        return false;
    m_points.erase(m_points.begin() + index);
    UpdateDrawable();
    return true;
}

bool CVgRubberPoly::RemoveLastPoint()
{
    // On an empty band the index is -1, which RemovePoint refuses.
    return RemovePoint(GetPointCount() - 1);
}

bool CVgRubberPoly::SetPoint(int index, POINT p)
{
    if (index < 0 || index >= GetPointCount())
        return false;
    PointAt(index) = p;
    return true;
}

bool CVgRubberPoly::IsNearGrabPoint(POINT p) const
{
    // The limits are inclusive and apply to x and y separately: with the grab at (10,10), (14,6)
    // is near and (15,10) is not.
    return std::abs(p.x - m_grab.x) <= kGrabTolerance && std::abs(p.y - m_grab.y) <= kGrabTolerance;
}

void CVgRubberPoly::Clear()
{
    m_points.clear();
    m_points.shrink_to_fit();
    Reset();
}

bool CVgRubberPoly::GetPoints(int capacity, int& count, POINT* points) const
{
    // Set before the checks, so a failed call reports zero points and leaves the buffer untouched.
    count = 0;
    if (m_points.empty() || !points || capacity < GetPointCount())
        return false;
    std::copy(m_points.begin(), m_points.end(), points);
    count = GetPointCount();
    return true;
}

// ---------------------------------------------------------------------------------------------
// CVgSlidingRect

CVgSlidingRect::CVgSlidingRect()
{
    CVgSlidingRect::Reset();
}

CVgSlidingRect::CVgSlidingRect(CWnd* window) : CVgSlidingRect()
{
    SetWindow(window);
}

CVgSlidingRect::~CVgSlidingRect()
{
    CVgSlidingRect::Erase(0);
}

void CVgSlidingRect::Reset()
{
    // Unlike the line band, this one may be reset while active, so End clears the rectangle as
    // soon as Erase has removed it.
    if (IsDrawn())
        return;
    CVgRubberBase::Reset();
    m_centre = POINT{};
    m_width = 0;
    m_height = 0;
}

RECT CVgSlidingRect::GetRect() const
{
    // Integer halves keep the centre exact but round an odd size down: a width of 5 gives 2 on
    // each side, so the rectangle is 4 wide.
    const int halfWidth = m_width / 2;
    const int halfHeight = m_height / 2;
    return RECT{m_centre.x - halfWidth, m_centre.y - halfHeight, m_centre.x + halfWidth, m_centre.y + halfHeight};
}

void CVgSlidingRect::DrawRect()
{
    DrawFigure([this](CDC& dc) {
        RECT rect = GetRect();
        dc.DPtoLP(&rect);
        dc.Rectangle(&rect);
    });
}

void CVgSlidingRect::Draw()
{
    if (!HasWindow() || !IsActive() || IsDrawn())
        return;
    DrawRect();
    if (HasWindow())
        SetDrawn(1);
}

void CVgSlidingRect::Erase(int invalidate)
{
    if (!IsActive() || !HasWindow() || !IsDrawn())
        return;
    DrawRect();
    SetDrawn(0);
    if (invalidate)
        InvalidateWindow();
}

void CVgSlidingRect::End()
{
    Erase(1);
    Reset();
    Deactivate();
}

// Does not redraw, so while the rectangle is showing it has to be called between Erase and Draw,
// as Track does.
void CVgSlidingRect::SetRect(POINT centre, int width, int height)
{
    m_centre = centre;
    m_width = width;
    m_height = height;
}

void CVgSlidingRect::Track(POINT centre, int width, int height)
{
    if (!IsActive() || !HasWindow())
        return;
    Erase(0);
    SetRect(centre, width, height);
    Draw();
}

void CVgSlidingRect::Move(POINT centre)
{
    if (!IsActive() || !HasWindow())
        return;
    Erase(0);
    m_centre = centre;
    Draw();
}
