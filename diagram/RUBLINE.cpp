/*
 * Implements the bands made of straight lines, for a single line and for lists of points. The
 * single lines keep their original ends and work out the current ones in GetCurrent whenever they
 * are drawn or measured, so variants override only that method. The point lists differ in what
 * they store: a sliding list shifts its own points, while scaling and rotating lists keep the
 * originals and refill a second list on each Track. In all of them the old image must be erased
 * before the points or the tracked point change.
 */
#include "diagram/RUBLINE.h"

#include "diagram/RUBRECT.h"

#include "platform/dc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

int NearestInt(double value) { return static_cast<int>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5)); }

CPoint ScaledAbout(CPoint p, CPoint centre, float s)
{
    // Scales the distance from the centre, not the coordinate itself, so the centre stays put.
    // With centre 10 and s = 1.5, 13 becomes 10 + 4.5 rounded to 5, which is 15.
    return CPoint(centre.x + NearestInt(static_cast<float>(p.x - centre.x) * s),
                  centre.y + NearestInt(static_cast<float>(p.y - centre.y) * s));
}

CRect BoundsOf(const std::vector<CPoint>& points)
{
    if (points.empty())
        return CRect(0, 0, 0, 0);
    CPoint min, max;
    sk_point_bounds(points.data(), static_cast<int>(points.size()), min, max);
    return CRect(min.x, min.y, max.x, max.y);
}

void DrawPolyline(CDC* dc, const std::vector<CPoint>& points, CPoint offset)
{
    if (points.empty())
        return;
    // Works on a copy, so the offset affects the drawing only and does not build up in the band's
    // points. Polyline does not close the figure; a closed outline has to repeat its first point
    // at the end.
    std::vector<POINT> moved(points.begin(), points.end());
    for (POINT& p : moved) {
        p.x += offset.x;
        p.y += offset.y;
    }
    dc->Polyline(moved.data(), static_cast<int>(moved.size()));
}

} // namespace

void sk_point_bounds(const CPoint* points, int count, CPoint& min, CPoint& max)
{
    // Starts from the first point, so count must be at least 1; callers with a possibly empty list
    // check before calling.
    min = max = points[0];
    for (int i = 1; i < count; ++i) {
        min.x = std::min(min.x, points[i].x);
        min.y = std::min(min.y, points[i].y);
        max.x = std::max(max.x, points[i].x);
        max.y = std::max(max.y, points[i].y);
    }
}

// ---- Lines ----

SK_RubberLine::SK_RubberLine(CPen* pen, CWnd* window, CPoint p0, CPoint p1, CPoint offset)
    : SK_Rubberband(pen, window, offset), m_p0(p0), m_p1(p1)
{
    // The tracked point starts at the second end, so the first image is the original line.
    SetCurrentPoint(p1);
}

void SK_RubberLine::GetOriginal(CPoint& p0, CPoint& p1) const
{
    p0 = m_p0;
    p1 = m_p1;
}

void SK_RubberLine::GetCurrent(CPoint& p0, CPoint& p1) const
{
    p0 = m_p0;
    p1 = GetCurrentPoint();
}

void SK_RubberLine::GetBounds(CRect& r) const
{
    CPoint p0, p1;
    // The virtual call gives each variant's own ends, and the minimum and maximum keep the
    // rectangle in order whichever way the line runs.
    GetCurrent(p0, p1);
    const CPoint offset = GetOffset();
    r = CRect(std::min(p0.x, p1.x) + offset.x, std::min(p0.y, p1.y) + offset.y, std::max(p0.x, p1.x) + offset.x,
              std::max(p0.y, p1.y) + offset.y);
}

void SK_RubberLine::DrawShape(CDC* dc)
{
    CPoint p0, p1;
    GetCurrent(p0, p1);
    dc->MoveTo(p0 + GetOffset());
    dc->LineTo(p1 + GetOffset());
}

void SK_RubberAxis::GetCurrent(CPoint& p0, CPoint& p1) const
{
    p0 = P0();
    const CPoint current = GetCurrentPoint();
    // The axis with the larger travel wins, and a tie goes to the horizontal. From (0, 0), a
    // pointer at (3, 8) gives (0, 8), and one at (5, 5) gives (5, 0).
    p1 = std::abs(p0.x - current.x) < std::abs(p0.y - current.y) ? CPoint(p0.x, current.y) : CPoint(current.x, p0.y);
}

SK_SlidingLine::SK_SlidingLine(CPen* pen, CWnd* window, CPoint p0, CPoint p1, CPoint grab, CPoint offset)
    : SK_RubberLine(pen, window, p0, p1, offset), m_grab(grab)
{
    // Replaces the second end set by the base constructor, so that the travel starts at zero.
    SetCurrentPoint(grab);
}

void SK_SlidingLine::GetCurrent(CPoint& p0, CPoint& p1) const
{
    // Travel is measured from the grab point, and both ends take the same amount, which keeps
    // length and direction.
    const CSize travel = GetCurrentPoint() - m_grab;
    p0 = P0() + travel;
    p1 = P1() + travel;
}

SK_ScalingLine::SK_ScalingLine(CPen* pen, CWnd* window, CPoint p0, CPoint p1, CPoint centre, CPoint offset)
    : SK_RubberLine(pen, window, p0, p1, offset), m_centre(centre), m_size(std::abs(p0.x - p1.x), std::abs(p0.y - p1.y))
{
}

// The factor is computed from the line's original extents, which are fixed at construction, so it
// does not feed back on itself as the line grows.
float SK_ScalingLine::GetScaling() const { return sk_scaling_factor(GetCurrentPoint(), m_centre, m_size.cx, m_size.cy); }

void SK_ScalingLine::GetCurrent(CPoint& p0, CPoint& p1) const
{
    const float s = GetScaling();
    p0 = ScaledAbout(P0(), m_centre, s);
    p1 = ScaledAbout(P1(), m_centre, s);
}

SK_RotatingLine::SK_RotatingLine(CPen* pen, CWnd* window, CPoint p0, CPoint p1, CPoint centre, CPoint reference,
                                 CPoint offset)
    : SK_RubberLine(pen, window, p0, p1, offset), m_centre(centre), m_reference(reference)
{
}

void SK_RotatingLine::GetCurrent(CPoint& p0, CPoint& p1) const
{
    const double ax = m_reference.x - m_centre.x, ay = m_reference.y - m_centre.y;
    const double cx = GetCurrentPoint().x - m_centre.x, cy = GetCurrentPoint().y - m_centre.y;
    // The product of the two arm lengths, from the centre to the reference and from the centre to
    // the pointer. It is zero when either point lies on the centre; no angle is defined then, and
    // the line is shown unturned.
    const double e = std::sqrt((ax * ax + ay * ay) * (cx * cx + cy * cy));
    p0 = CPoint(P0().x - m_centre.x, P0().y - m_centre.y);
    p1 = CPoint(P1().x - m_centre.x, P1().y - m_centre.y);
    if (e != 0) {
        // Dot and cross product over the lengths give the cosine and sine directly, without
        // computing an angle. With the centre at (0, 0), reference (10, 0) and pointer (0, 10), e
        // is 100, the cosine 0 and the sine 1, so an end at (5, 0) turns to (0, 5).
        const double cosine = (ax * cx + ay * cy) / e;
        const double sine = (ax * cy - cx * ay) / e;
        for (CPoint* p : {&p0, &p1})
            *p = CPoint(NearestInt(cosine * p->x - sine * p->y), NearestInt(sine * p->x + cosine * p->y));
    }
    // The ends were made relative to the centre for the turn and are moved back here, whether or
    // not they were turned.
    p0 += m_centre;
    p1 += m_centre;
}

float SK_RotatingLine::GetOriginalAngle() const { return sk_point_angle(P0(), P1()); }

// The angle of the turned line itself, taken from its rounded ends, and not that of the pointer
// about the centre.
float SK_RotatingLine::GetCurrentAngle() const
{
    CPoint p0, p1;
    GetCurrent(p0, p1);
    return sk_point_angle(p0, p1);
}

// ---- Point lists ----

SK_RubberPointList::SK_RubberPointList(CPen* pen, CWnd* window, const POINT* points, int count, CPoint offset)
    : SK_Rubberband(pen, window, offset)
{
    if (points && count > 0)
        m_points.assign(points, points + count);
}

SK_RubberVertex::SK_RubberVertex(CPen* pen, CWnd* window, const POINT* points, int count, int index, CPoint offset)
    : SK_RubberPointList(pen, window, points, count, offset), m_index(index)
{
    // An index outside the list leaves the tracked point at (0, 0), and GetCurrent then returns
    // the points unchanged.
    if (index >= 0 && index < GetCount())
        SetCurrentPoint(m_points[static_cast<std::size_t>(index)]);
}

void SK_RubberVertex::GetBounds(CRect& r) const { r = BoundsOf(m_points); }

std::vector<CPoint> SK_RubberVertex::GetOriginal(int& index) const
{
    index = m_index;
    return m_points;
}

std::vector<CPoint> SK_RubberVertex::GetCurrent(int& index) const
{
    index = m_index;
    // The move is applied to a copy; m_points keeps the original vertex for GetOriginal.
    std::vector<CPoint> points = m_points;
    if (m_index >= 0 && m_index < GetCount())
        points[static_cast<std::size_t>(m_index)] = GetCurrentPoint();
    return points;
}

SK_SlidingPointList::SK_SlidingPointList(CPen* pen, CWnd* window, const POINT* points, int count, CPoint grab,
                                         CPoint offset)
    : SK_RubberPointList(pen, window, points, count, offset), m_grab(grab)
{
    SetCurrentPoint(grab);
}

void SK_SlidingPointList::Track(CPoint point)
{
    if (point == GetCurrentPoint())
        return;
    // The step since the last point, not the whole travel, because m_points already holds the
    // earlier steps. Grabbed at (10, 10) and tracked to (13, 10) and (15, 12), the points move by
    // (3, 0) and then (2, 2).
    const CSize delta = point - GetCurrentPoint();
    // Erase redraws from m_points, so it has to run before they shift.
    Erase();
    for (CPoint& p : m_points)
        p += delta;
    SetCurrentPoint(point);
    Draw();
}

void SK_SlidingPointList::GetBounds(CRect& r) const { r = BoundsOf(m_points); }

std::vector<CPoint> SK_SlidingPointList::GetOriginal() const
{
    // The steps add up to the tracked point minus the grab point, so taking that off restores the
    // starting points exactly; the integer sums lose nothing.
    const CSize travel = GetCurrentPoint() - m_grab;
    std::vector<CPoint> points = m_points;
    for (CPoint& p : points)
        p -= travel;
    return points;
}

std::vector<CPoint> SK_SlidingPointList::GetCurrent() const { return m_points; }

void SK_SlidingLineList::DrawShape(CDC* dc) { DrawPolyline(dc, m_points, GetOffset()); }

SK_TransformingLineList::SK_TransformingLineList(CPen* pen, CWnd* window, const POINT* points, int count, CPoint offset)
    : SK_RubberPointList(pen, window, points, count, offset), m_current(m_points)
{
}

void SK_TransformingLineList::Track(CPoint point)
{
    if (point == GetCurrentPoint())
        return;
    Erase();
    SetCurrentPoint(point);
    // Needs the new tracked point and must follow Erase, which still draws the old m_current.
    UpdatePoints();
    Draw();
}

void SK_TransformingLineList::GetBounds(CRect& r) const { r = BoundsOf(m_current); }
void SK_TransformingLineList::DrawShape(CDC* dc) { DrawPolyline(dc, m_current, CPoint(0, 0)); }

SK_ScalingLineList::SK_ScalingLineList(CPen* pen, CWnd* window, const POINT* points, int count, CPoint centre,
                                       CPoint offset)
    : SK_TransformingLineList(pen, window, points, count, offset), m_centre(centre)
{
    if (!m_points.empty()) {
        CPoint min, max;
        sk_point_bounds(m_points.data(), GetCount(), min, max);
        // Measured once from the original points, so the scaling factor refers to the original
        // size throughout the drag.
        m_size = CSize(max.x - min.x, max.y - min.y);
    }
}

float SK_ScalingLineList::GetScaling() const { return sk_scaling_factor(GetCurrentPoint(), m_centre, m_size.cx, m_size.cy); }

void SK_ScalingLineList::UpdatePoints()
{
    const float s = GetScaling();
    // Each pass starts from the original points, so rounding errors do not pile up over a long
    // drag.
    for (std::size_t i = 0; i < m_points.size(); ++i)
        m_current[i] = ScaledAbout(m_points[i], m_centre, s);
}

SK_RotatingLineList::SK_RotatingLineList(CPen* pen, CWnd* window, const POINT* points, int count, CPoint centre,
                                         CPoint reference, CPoint offset)
    : SK_TransformingLineList(pen, window, points, count, offset), m_centre(centre), m_reference(reference)
{
}

// Both angles are those of an arm from the centre, to the reference here and to the pointer in
// GetCurrentAngle; their difference is the turn.
float SK_RotatingLineList::GetOriginalAngle() const { return sk_point_angle(m_centre, m_reference); }
float SK_RotatingLineList::GetCurrentAngle() const { return sk_point_angle(m_centre, GetCurrentPoint()); }

void SK_RotatingLineList::UpdatePoints()
{
    // Converts the turn from degrees to radians: from 30 to 75 degrees is 45, or about 0.785. A
    // difference beyond a full turn needs no correction, as sine and cosine repeat.
    const float theta = (GetCurrentAngle() - GetOriginalAngle()) * 3.1415927f / 180.0f;
    const auto c = static_cast<float>(std::cos(static_cast<double>(theta)));
    const auto s = static_cast<float>(std::sin(static_cast<double>(theta)));
    for (std::size_t i = 0; i < m_points.size(); ++i) {
        const auto dx = static_cast<float>(m_points[i].x - m_centre.x);
        const auto dy = static_cast<float>(m_points[i].y - m_centre.y);
        // Turns the original point's distance from the centre and adds the centre back, rounding
        // only the final distance.
        m_current[i] = CPoint(m_centre.x + NearestInt(c * dx - s * dy), m_centre.y + NearestInt(s * dx + c * dy));
    }
}
