#include "diagram/RUBBAND.h"

#include "platform/clientdc.h"
#include "platform/dc.h"
#include "platform/scrollview.h"

#include <algorithm>

SK_Rubberband::SK_Rubberband(CPen* pen, CWnd* window, CPoint offset) : m_pen(pen), m_window(window), m_offset(offset) {}

void SK_Rubberband::Draw()
{
    if (m_drawn || !m_window)
        return;
    DrawInWindow();
    m_drawn = 1;
}

void SK_Rubberband::Redraw()
{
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
    Erase();
    m_current = point;
    Draw();
}

void SK_Rubberband::DrawInWindow()
{
    if (!m_window)
        return;
    CClientDC dc(m_window);
    if (auto* view = dynamic_cast<CScrollView*>(m_window))
        view->OnPrepareDC(&dc, nullptr);
    dc.SetROP2(R2_NOTXORPEN);
    CPen* previousPen = m_pen ? dc.SelectObject(m_pen) : nullptr;
    CGdiObject* previousBrush = dc.SelectStockObject(NULL_BRUSH);
    DrawShape(&dc);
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
}

CRect SK_RubberHandles::HandleRect(const POINT& p) const
{
    const CPoint offset = GetOffset();
    const int left = p.x + offset.x - GetHalfSize();
    const int top = p.y + offset.y - GetHalfSize();
    return CRect(left, top, left + m_handleSize, top + m_handleSize);
}

void SK_RubberHandles::GetBounds(CRect& r) const
{
    r.SetRectEmpty();
    for (const POINT& p : m_points)
        r.UnionRect(&r, HandleRect(p));
}

void SK_RubberHandles::GetPoints(POINT*& points, int& count, int& tracked) const
{
    count = static_cast<int>(m_points.size());
    points = new POINT[m_points.size()];
    std::copy(m_points.begin(), m_points.end(), points);
    tracked = m_moving;
}

void SK_RubberHandles::DrawShape(CDC* dc)
{
    // Solid squares that invert what lies beneath (black under R2_NOTXORPEN), so a second
    // drawing restores the picture.
    for (const POINT& p : m_points)
        dc->InvertRect(HandleRect(p));
}
