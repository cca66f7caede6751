/*
 * Sizes the pin markers and draws them. Both bands end in the same drawing function: the fixed one
 * passes its stored centre and radius, the sliding one the centre and radii its ellipse base gives
 * for the current point. Radii are in view units by then, so drawing needs no transformation.
 */
#include "diagram/RUBPIN.h"

#include "diagram/GRMATRIX.h"
#include "diagram/SKGLBLS.h"

#include "platform/dc.h"

#include <climits>
#include <cmath>
#include <cstdint>

int sk_pin_marker_radius(const SK_Transformer* transformer)
{
    constexpr float kRadius = 4.0f;
    if (!transformer)
        return static_cast<int>(kRadius);
    float x4, y4, x0, y0;
    // Subtracting the transformed origin cancels any translation, and the absolute value keeps a
    // mirrored x axis from giving a negative radius: a scale of 2.5 or -2.5 gives 10.
    transformer->Transform(kRadius, 0, x4, y4);
    transformer->Transform(0, 0, x0, y0);
    return sk_round(std::fabs(x4 - x0));
}

namespace {

// Whether a coordinate and the reach either side of it are all device coordinates.
bool ReachFits(LONG centre, int reach)
{
    // Summed in 64 bits, because centre plus reach can pass the range of int, which is the very
    // case being tested.
    const std::int64_t low = std::int64_t{centre} - reach;
    const std::int64_t high = std::int64_t{centre} + reach;
    return low >= INT_MIN && low <= INT_MAX && high >= INT_MIN && high <= INT_MAX;
}

} // namespace

void sk_draw_pin_marker(CDC* dc, CPoint centre, int rx, int ry)
{
    // A pin carried to the edge of the device coordinates (a transformation far out of range)
    // shows on no device.
    if (!ReachFits(centre.x, rx) || !ReachFits(centre.y, ry))
        return;
    dc->Ellipse(centre.x - rx, centre.y - ry, centre.x + rx, centre.y + ry);
    dc->MoveTo(centre.x, centre.y - ry);
    dc->LineTo(centre.x, centre.y + ry);
    dc->MoveTo(centre.x - rx, centre.y);
    dc->LineTo(centre.x + rx, centre.y);
}

SK_FixedPin::SK_FixedPin(CPen* pen, CWnd* window, CPoint centre, int radius)
    : SK_Rubberband(pen, window), m_centre(centre), m_radius(radius)
{
}

void SK_FixedPin::GetBounds(CRect& r) const
{
    r.SetRect(m_centre.x - m_radius, m_centre.y - m_radius, m_centre.x + m_radius, m_centre.y + m_radius);
}

void SK_FixedPin::GetOriginal(CPoint& centre, int& radius) const
{
    centre = m_centre;
    radius = m_radius;
}

void SK_FixedPin::DrawShape(CDC* dc) { sk_draw_pin_marker(dc, m_centre, m_radius, m_radius); }

SK_SlidingPin::SK_SlidingPin(CPen* pen, CWnd* window, CPoint centre, int radius, CPoint current)
    : SK_SlidingEllipse(pen, window, centre, CPoint(radius, radius), current)
{
}

void SK_SlidingPin::DrawShape(CDC* dc)
{
    CPoint centre, radii;
    GetCurrent(centre, radii);
    sk_draw_pin_marker(dc, centre + GetOffset(), radii.x, radii.y);
}
