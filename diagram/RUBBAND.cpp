/*
 * Draws feedback over a window by inverting pixels, so that the same drawing done twice restores
 * the picture. Everything rests on the drawn mark and the tracked point: an image can only be
 * removed by repeating it with the point, pen and offset it was drawn with. Track therefore
 * erases, changes the point and draws, in that order. The handles go through the same prepared
 * context but invert whole squares, which lets them move one square without touching the others.
 */
#include "diagram/RUBBAND.h"

#include "diagram/RUBLINE.h"

#include "platform/clientdc.h"
#include "platform/dc.h"
#include "platform/scrollview.h"

#include <algorithm>

SK_Rubberband::SK_Rubberband(CPen* pen, CWnd* window, CPoint offset) : m_pen(pen), m_window(window), m_offset(offset) {}

void SK_Rubberband::Draw()
{
    // Drawing a band that is already on the screen would remove it while the mark said the
    // opposite.
    if (m_drawn || !m_window || !HasFigure())
        return;
    DrawInWindow();
    m_drawn = 1;
}

void SK_Rubberband::Redraw()
{
    // The repaint has already wiped the image, so calling Erase here would draw a stray one.
    m_drawn = 0;
    Draw();
}

void SK_Rubberband::Erase()
{
    if (!m_drawn)
        return;
    m_drawn = 0;
    DrawInWindow();   // the second XOR drawing removes the image
}

void SK_Rubberband::Track(CPoint point)
{
    if (point == m_current)
        return;
    // Must precede the new point, because DrawShape reads m_current to repeat the old image.
    Erase();
    m_current = point;
    Draw();
}

void SK_Rubberband::DrawInWindow()
{
    PaintInWindow([this](CDC* dc) { DrawShape(dc); });
}

void SK_Rubberband::PaintInWindow(const std::function<void(CDC*)>& draw)
{
    if (!m_window)
        return;
    CClientDC dc(m_window);
    // A scroll view shifts the origin and sets its mapping here; without it the band would ignore
    // the scroll position.
    if (auto* view = dynamic_cast<CScrollView*>(m_window))
        view->OnPrepareDC(&dc, nullptr);
    // In this mode a black pen inverts the pixels beneath and a white one leaves them as they are.
    dc.SetROP2(R2_NOTXORPEN);
    CPen* previousPen = m_pen ? dc.SelectObject(m_pen) : nullptr;
    CGdiObject* previousBrush = dc.SelectStockObject(NULL_BRUSH);
    draw(&dc);
    // The old objects go back in before the context is destroyed, so that the band's pen is not
    // left selected in it.
    if (previousBrush)
        dc.SelectObject(previousBrush);
    if (previousPen)
        dc.SelectObject(previousPen);
}

SK_RubberHandles::SK_RubberHandles(CPen* pen, CWnd* window, const POINT* points, int count, int moving,
                                   int handleSize, CPoint offset)
    : SK_Rubberband(pen, window, offset), m_moving(moving), m_handleSize(handleSize)
{
    if (points && count > 0)
        m_points.assign(points, points + count);
    // With an index outside the list no handle moves, and the tracked point keeps its start value
    // of (0, 0).
    if (moving >= 0 && moving < static_cast<int>(m_points.size()))
        SetCurrentPoint(m_points[static_cast<std::size_t>(moving)]);
}

CPoint SK_RubberHandles::HandleAt(std::size_t index) const
{
    return static_cast<int>(index) == m_moving ? GetCurrentPoint() : CPoint(m_points[index]);
}

CRect SK_RubberHandles::HandleRect(const POINT& p) const
{
    const CPoint offset = GetOffset();
    // Halving drops the remainder: sizes 6 and 7 both give h = 3, so a point at (20, 10) without
    // offset gets the square (17, 7) to (23, 13).
    const int h = GetHalfSize();
    return CRect(p.x + offset.x - h, p.y + offset.y - h, p.x + offset.x + h, p.y + offset.y + h);
}

void SK_RubberHandles::GetBounds(CRect& r) const
{
    // sk_point_bounds reads the first point unconditionally, so an empty list has to be caught
    // here.
    if (m_points.empty()) {
        r.SetRectEmpty();
        return;
    }
    const std::vector<CPoint> points(m_points.begin(), m_points.end());
    CPoint min, max;
    sk_point_bounds(points.data(), static_cast<int>(points.size()), min, max);
    r.SetRect(min.x, min.y, max.x, max.y);
}

void SK_RubberHandles::GetPoints(POINT*& points, int& count, int& tracked) const
{
    count = static_cast<int>(m_points.size());
    points = new POINT[m_points.size()];
    for (std::size_t i = 0; i < m_points.size(); ++i)
        points[i] = HandleAt(i);
    tracked = m_moving;
}

void SK_RubberHandles::DrawShape(CDC* dc)
{
    // Solid squares that invert what lies beneath (black under R2_NOTXORPEN), so a second
    // drawing restores the picture.
    for (std::size_t i = 0; i < m_points.size(); ++i)
        dc->InvertRect(HandleRect(HandleAt(i)));
}

void SK_RubberHandles::Track(CPoint point)
{
    if (point == GetCurrentPoint() || !GetWindow())
        return;
    // The moving square is inverted exactly as Draw inverts it, so that Erase (which draws all
    // squares once more) removes it; an outline in the band's dotted pen would leave its gaps.
    const bool wasDrawn = IsDrawn() != 0;
    PaintInWindow([&](CDC* dc) {
        if (wasDrawn)
            dc->InvertRect(HandleRect(GetCurrentPoint()));
        SetCurrentPoint(point);
        dc->InvertRect(HandleRect(point));
    });
    SetDrawn(1);
}
