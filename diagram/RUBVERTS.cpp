/*
 * Keeps an editable list of vertices in which one entry, m_moving, follows the pointer. In a
 * growing band that entry lies just past the m_count real vertices, so the drawn figure has one
 * point more than the vertex list. Each drawing first copies the current point into the moving
 * entry and then hands the points to DrawFigure, which the subclasses draw as an open line or a
 * polygon. Edits that change the counts finish with Reserve, which keeps both the moving entry and
 * the one after the last vertex in existence.
 */
#include "diagram/RUBVERTS.h"

#include "diagram/GRUTILS.h"
#include "diagram/Grelps.h"

#include "platform/dc.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr int kOnSegmentDetour = 3;

} // namespace

bool sk_point_on_segment(CPoint a, CPoint b, CPoint point)
{
    // How much longer the way from a to b becomes through the point. The cast drops the fraction,
    // so a detour below 3 counts as a hit. On a segment 100 long, a point 10 beside the middle
    // adds about 1.98 and hits, while one 13 beside it adds about 3.3 and misses.
    const float detour = sk_point_distance(a, point) + sk_point_distance(b, point) - sk_point_distance(a, b);
    return std::abs(static_cast<int>(detour)) < kOnSegmentDetour;
}

SK_GrowingVertices::SK_GrowingVertices(CPen* pen, CWnd* window, const POINT* points, int count, int index, int handleSize)
    : SK_Rubberband(pen, window), m_count(std::max(count, 0)), m_handleSize(handleSize)
{
    if (points && m_count > 0)
        m_points.assign(points, points + m_count);
    m_initialCount = m_count;
    // A negative index asks for a growing band: the moving entry is then the one after the last
    // vertex.
    m_moving = index < 0 ? m_count : index;
    m_initialIndex = m_moving;
    m_points.reserve(m_count * 2 <= 50 ? 50 : static_cast<std::size_t>(m_count) * 2);
    Reserve();
    if (m_count > 0)
        SetCurrentPoint(m_points[static_cast<std::size_t>(m_count) - 1]);
}

void SK_GrowingVertices::Reserve()
{
    const std::size_t needed = static_cast<std::size_t>(std::max(m_count, m_moving)) + 1;
    if (m_points.size() < needed)
        m_points.resize(needed);
}

void SK_GrowingVertices::PlaceMovingVertex()
{
    Reserve();
    m_points[static_cast<std::size_t>(m_moving)] = GetCurrentPoint();
}

void SK_GrowingVertices::Draw()
{
    if (IsDrawn())
        return;
    PlaceMovingVertex();
    SK_Rubberband::Draw();
}

void SK_GrowingVertices::DrawShape(CDC* dc)
{
    PlaceMovingVertex();
    // Three vertices with the moving entry at 3 draw four points; with it at 1 they draw three.
    const int n = std::max(m_moving + 1, m_count);
    DrawFigure(dc, m_points.data(), n);
    DrawHandles(dc);
}

void SK_GrowingVertices::DrawHandles(CDC* dc)
{
    if (m_handleSize <= 0)
        return;
    const int h = m_handleSize / 2;
    const COLORREF colour = sk_pen_color(GetPen());
    CPen pen(PS_SOLID, 1, colour);
    CBrush brush(colour);
    CPen* oldPen = dc->SelectObject(&pen);
    CBrush* oldBrush = dc->SelectObject(&brush);
    for (int i = 0; i < m_count; ++i) {
        if (i == m_moving)
            continue;
        const CPoint& p = m_points[static_cast<std::size_t>(i)];
        dc->Rectangle(p.x - h, p.y - h, p.x + h, p.y + h);
    }
    // The old objects go back before pen and brush are destroyed at the end of the function, since
    // a GDI object must not be deleted while selected.
    dc->SelectObject(oldBrush);
    dc->SelectObject(oldPen);
}

void SK_GrowingVertices::GetBounds(CRect& r) const
{
    if (m_count <= 0) {
        r = CRect(0, 0, 0, 0);
        return;
    }
    // Only real vertices count, so the tracked end of a growing band is not in the bounds.
    const auto first = m_points.begin(), last = m_points.begin() + m_count;
    const auto [minX, maxX] = std::minmax_element(first, last, [](const CPoint& a, const CPoint& b) { return a.x < b.x; });
    const auto [minY, maxY] = std::minmax_element(first, last, [](const CPoint& a, const CPoint& b) { return a.y < b.y; });
    r = CRect(minX->x, minY->y, maxX->x, maxY->y);
}

void SK_GrowingVertices::AddVertex(CPoint point)
{
    const int wasDrawn = IsDrawn();
    Erase();
    // The moving vertex stays where the pointer last put it, also when the band was not drawn
    // since it was made (a click without a move) and its entry was never filled.
    PlaceMovingVertex();
    // With two vertices and the moving entry at 2, entry 2 has just become the third vertex; the
    // passed point goes in at 3 as the new moving entry, which the next drawing overwrites with
    // the current point.
    ++m_moving;
    Reserve();
    m_points.insert(m_points.begin() + m_moving, point);
    ++m_count;
    Reserve();
    if (wasDrawn)
        Draw();
}

void SK_GrowingVertices::RemoveLastVertex()
{
    const int wasDrawn = IsDrawn();
    Erase();
    m_count = std::max(0, m_count - 1);
    m_moving = std::max(0, m_moving - 1);
    // The index has already stepped back, so in a growing band this removes the last vertex and
    // the tracked end slides into its place: with three vertices entry 2 goes and entry 3 becomes
    // entry 2.
    if (static_cast<std::size_t>(m_moving) < m_points.size())
        m_points.erase(m_points.begin() + m_moving);
    Reserve();
    if (wasDrawn)
        Draw();
}

void SK_GrowingVertices::RemoveVertex(int index)
{
    if (index < 0 || index >= m_count)
        return;
    // Nothing is redrawn here, so a visible band has to be erased before the call.
    --m_count;
    m_points.erase(m_points.begin() + index);
    Reserve();
}

int SK_GrowingVertices::SegmentAt(CPoint point) const
{
    // The first matching segment wins where several pass near the point, and the segment to the
    // tracked end is not searched.
    for (int i = 0; i + 1 < m_count; ++i)
        if (sk_point_on_segment(m_points[static_cast<std::size_t>(i)], m_points[static_cast<std::size_t>(i) + 1], point))
            return i;
    return -1;
}

void SK_GrowingVertices::InsertAt(int index, CPoint point)
{
    m_points.insert(m_points.begin() + index, point);
    ++m_count;
    Reserve();
}

void SK_GrowingVertices::InsertVertex(CPoint point)
{
    const int segment = SegmentAt(point);
    // A hit on segment 1, between vertices 1 and 2, makes the point the new vertex 2. A point near
    // no segment changes nothing.
    if (segment >= 0)
        InsertAt(segment + 1, point);
}

std::vector<CPoint> SK_GrowingVertices::GetOriginal(int& index) const
{
    index = m_initialIndex;
    return std::vector<CPoint>(m_points.begin(), m_points.begin() + std::min<int>(m_initialCount, static_cast<int>(m_points.size())));
}

std::vector<CPoint> SK_GrowingVertices::GetCurrent(int& index) const
{
    index = m_moving;
    return std::vector<CPoint>(m_points.begin(), m_points.begin() + m_count);
}

void SK_GrowingMultiLine::DrawFigure(CDC* dc, const CPoint* points, int n)
{
    std::vector<POINT> copy(points, points + n);
    dc->Polyline(copy.data(), n);
}

void SK_GrowingPolygon::DrawFigure(CDC* dc, const CPoint* points, int n)
{
    if (n == 2) {
        dc->MoveTo(points[0]);
        dc->LineTo(points[1]);
        return;
    }
    std::vector<POINT> copy(points, points + n);
    dc->Polygon(copy.data(), n);
}

void SK_GrowingPolygon::InsertVertex(CPoint point)
{
    // The closing edge has no segment index, so it is tested first; its new vertex goes after the
    // last one, which keeps the order round the figure.
    if (m_count > 0 && sk_point_on_segment(m_points[0], m_points[static_cast<std::size_t>(m_count) - 1], point)) {
        InsertAt(m_count, point);
        return;
    }
    SK_GrowingVertices::InsertVertex(point);
}

SK_GrowingMultiLine* sk_vertex_edit_band(const POINT* vertices, int count, int grabbed, const POINT& press,
                                         int handleSize)
{
    constexpr float kInsertDistance = 6.0f;
    auto* band = new SK_GrowingMultiLine(nullptr, nullptr, vertices, count, -1, handleSize);
    // A press 6 or more units from the grabbed vertex adds a bend, if it lies on a segment; a
    // nearer one removes that vertex, but never from a line of two. The vertices are read here
    // unchecked, so grabbed must be a valid index. The caller owns the returned band.
    if (sk_point_distance(press, vertices[grabbed]) >= kInsertDistance)
        band->InsertVertex(press);
    else if (count > 2)
        band->RemoveVertex(grabbed);
    return band;
}
