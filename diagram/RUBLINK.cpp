/*
 * Routes the open end of a link to the pointer and carries optional markers at its two ends. The
 * vertices fill the first m_count entries of m_points, and the entry after them is the tracked
 * end, which Route writes and both the polyline and the sliding marker read. Tracking, drawing and
 * adding a bend all go through Route, so line and marker agree on where the link ends.
 */
#include "diagram/RUBLINK.h"

#include "diagram/RUBPIN.h"

#include "platform/dc.h"

#include <cstdlib>

SK_RubberLink::SK_RubberLink(CPen* pen, CWnd* window, const POINT* points, int count, int orthogonal,
                             SK_FixedPin* fixedPin, SK_SlidingPin* slidingPin)
    : SK_GrowingVertices(pen, window, points, count, -1, -1), m_orthogonal(orthogonal), m_fixedPin(fixedPin),
      m_slidingPin(slidingPin)
{
    // The tracked end starts on the last vertex, so the end segment has no length until the
    // pointer moves.
    if (m_count > 0)
        m_points[static_cast<std::size_t>(m_count)] = m_points[static_cast<std::size_t>(m_count) - 1];
    if (m_fixedPin) {
        m_fixedPin->SetPen(pen);
        m_fixedPin->SetWindow(window);
    }
    if (m_slidingPin) {
        m_slidingPin->SetPen(pen);
        m_slidingPin->SetWindow(window);
    }
}

SK_RubberLink::~SK_RubberLink() = default;

CPoint SK_RubberLink::GetRoutedEnd() const { return m_points[static_cast<std::size_t>(m_count)]; }

void SK_RubberLink::Route(CPoint point)
{
    if (m_points.size() < static_cast<std::size_t>(m_count) + 1)
        m_points.resize(static_cast<std::size_t>(m_count) + 1);
    CPoint& end = m_points[static_cast<std::size_t>(m_count)];
    if (!m_orthogonal || m_count <= 0) {
        end = point;
        return;
    }
    CPoint& last = m_points[static_cast<std::size_t>(m_count) - 1];
    const CPoint* before = m_count > 1 ? &m_points[static_cast<std::size_t>(m_count) - 2] : nullptr;
    // An upright last segment keeps its x while the bend moves to the pointer's height: with
    // before (0,0), last (0,10) and pointer (30,25), the bend becomes (0,25) and the end (30,25).
    // A segment of no length is also treated as upright.
    if (before && before->x == last.x) {
        end = point;
        last.y = point.y;
    } else if (before && before->y == last.y) {
        end = point;
        last.x = point.x;
    } else if (std::abs(point.x - last.x) >= std::abs(point.y - last.y)) {
        // With no level or upright segment before it, the bend stays and the end follows the
        // longer axis, a tie going level: from (0,0), pointer (30,10) gives (30,0).
        end = CPoint(point.x, last.y);
    } else {
        end = CPoint(last.x, point.y);
    }
}

void SK_RubberLink::DrawShape(CDC* dc)
{
    Route(GetCurrentPoint());
    dc->Polyline(m_points.data(), m_count + 1);
}

void SK_RubberLink::Draw()
{
    if (IsDrawn() || m_count <= 0 || !GetWindow())
        return;
    // The growing band's own Draw is passed over, as it would write the raw pointer into the
    // tracked end.
    SK_Rubberband::Draw();
    if (m_fixedPin)
        m_fixedPin->Draw();
    if (m_slidingPin)
        m_slidingPin->Draw();
}

void SK_RubberLink::Erase()
{
    SK_Rubberband::Erase();
    if (m_fixedPin)
        m_fixedPin->Erase();
    if (m_slidingPin)
        m_slidingPin->Erase();
}

void SK_RubberLink::Track(CPoint point)
{
    SK_Rubberband::Track(point);
    if (m_slidingPin) {
        Route(point);
        m_slidingPin->Track(GetRoutedEnd());
    }
}

void SK_RubberLink::SetPen(CPen* pen)
{
    SK_Rubberband::SetPen(pen);
    if (m_fixedPin)
        m_fixedPin->SetPen(pen);
    if (m_slidingPin)
        m_slidingPin->SetPen(pen);
}

void SK_RubberLink::SetWindow(CWnd* window)
{
    SK_Rubberband::SetWindow(window);
    if (m_fixedPin)
        m_fixedPin->SetWindow(window);
    if (m_slidingPin)
        m_slidingPin->SetWindow(window);
}

void SK_RubberLink::AddVertex(CPoint point)
{
    // Erased before the route changes the picture, so that the erasing drawing matches.
    const int wasDrawn = IsDrawn();
    Erase();
    Route(point);
    const CPoint routed = GetRoutedEnd();
    SetCurrentPoint(routed);   // what the growing band freezes as the new bend
    SK_GrowingVertices::AddVertex(routed);
    SetCurrentPoint(point);    // the next drawing routes from the new bend to the pointer
    if (wasDrawn)
        Draw();
}

void SK_RubberLink::SetOrthogonal(int flag)
{
    if (flag == m_orthogonal)
        return;
    const int wasDrawn = IsDrawn();
    // Erased under the old flag, since DrawShape routes by it.
    Erase();
    m_orthogonal = flag;
    if (wasDrawn)
        Draw();
}
