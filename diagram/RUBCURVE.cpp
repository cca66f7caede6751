/*
 * Implements ellipse bands that share one drawing path: DrawShape asks GetBounds, which asks the
 * virtual GetCurrent and GetCurrentRadii. The sliding ellipse and the circle change only those
 * answers and inherit the drawing. The base class keeps the centre and an initial value, and the
 * pointer arrives through the tracked point of SK_Rubberband.
 */
#include "diagram/RUBCURVE.h"

#include "platform/dc.h"

#include <cmath>
#include <cstdlib>

namespace {

int Radius(CPoint from, CPoint to)
{
    // Doubles keep the squares from overflowing int. The distance is rounded to the nearest whole
    // unit: (3, 4) gives 5, and (1, 1) gives 1.
    const double dx = to.x - from.x, dy = to.y - from.y;
    return static_cast<int>(std::floor(std::sqrt(dx * dx + dy * dy) + 0.5));
}

} // namespace

SK_RubberEllipse::SK_RubberEllipse(CPen* pen, CWnd* window, CPoint centre, CPoint point, CPoint offset)
    : SK_Rubberband(pen, window, offset), m_centre(centre), m_initial(point)
{
    SetCurrentPoint(point);
}

void SK_RubberEllipse::GetOriginal(CPoint& centre, CPoint& point) const
{
    centre = m_centre;
    point = m_initial;
}

void SK_RubberEllipse::GetCurrent(CPoint& centre, CPoint& point) const
{
    centre = m_centre;
    point = GetCurrentPoint();
}

void SK_RubberEllipse::GetOriginalRadii(CPoint& radii) const
{
    radii = CPoint(std::abs(m_initial.x - m_centre.x), std::abs(m_initial.y - m_centre.y));
}

void SK_RubberEllipse::GetCurrentRadii(CPoint& radii) const
{
    const CPoint current = GetCurrentPoint();
    radii = CPoint(std::abs(current.x - m_centre.x), std::abs(current.y - m_centre.y));
}

void SK_RubberEllipse::GetBounds(CRect& r) const
{
    CPoint centre, unused, radii;
    GetCurrent(centre, unused);
    GetCurrentRadii(radii);
    // Only the centre takes the offset, since radii are distances. Centre (50, 50) with the
    // pointer at (60, 45) gives radii 10 and 5, hence the box (40, 45) to (60, 55).
    const CPoint c = centre + GetOffset();
    r = CRect(c.x - radii.x, c.y - radii.y, c.x + radii.x, c.y + radii.y);
}

void SK_RubberEllipse::DrawShape(CDC* dc)
{
    CRect r;
    GetBounds(r);
    dc->Ellipse(r.left, r.top, r.right, r.bottom);
}

SK_SlidingEllipse::SK_SlidingEllipse(CPen* pen, CWnd* window, CPoint centre, CPoint radii, CPoint grab, CPoint offset)
    : SK_RubberEllipse(pen, window, centre, radii, offset), m_grab(grab)
{
    // The base constructor has just set the tracked point to the radii; it must start at the grab
    // point so that the travel begins at zero.
    SetCurrentPoint(grab);
}

void SK_SlidingEllipse::GetCurrent(CPoint& centre, CPoint& radii) const
{
    // Grabbed at (10, 10) and tracked to (14, 7), the centre shifts by (4, -3). The second result
    // holds the radii here, not a point on the ellipse.
    centre = Centre() + (GetCurrentPoint() - m_grab);
    radii = Initial();
}

void SK_RubberCircle::GetOriginalRadii(CPoint& radii) const
{
    const int r = Radius(Centre(), Initial());
    radii = CPoint(r, r);
}

void SK_RubberCircle::GetCurrentRadii(CPoint& radii) const
{
    const int r = Radius(Centre(), GetCurrentPoint());
    radii = CPoint(r, r);
}
