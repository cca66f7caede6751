/*
 * Computes where a rectangle lies for the current pointer and draws it there. The bands keep the
 * corners they were constructed with and derive the current ones afresh on each request, so
 * rounding does not build up while the pointer moves. SK_RubberRect draws and measures through the
 * virtual GetCurrentCorners, which its subclasses replace to slide, scale, square or stretch; the
 * rotating band needs four corners and so has its own drawing and bounds. Corners stay without the
 * offset until they are drawn or measured.
 */
#include "diagram/RUBRECT.h"

#include "diagram/SKGLBLS.h"

#include "platform/dc.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

// The arctangent of the slope covers only the half plane to the right, so 180 is added when dx is
// negative: (0,0) to (-10,10) has slope -1, giving -45 + 180 = 135. A dx of zero is handled apart
// because the slope would divide by it.
float sk_point_angle(CPoint from, CPoint to)
{
    const float dx = static_cast<float>(to.x - from.x);
    const float dy = static_cast<float>(to.y - from.y);
    float angle;
    if (dx != 0)
        angle = 57.29578f * static_cast<float>(std::atan(static_cast<double>(dy / dx)));
    else
        angle = dy < 0 ? -90.0f : 90.0f;
    if (dx < 0)
        angle += 180.0f;
    return angle;
}

float sk_scaling_factor(CPoint current, CPoint centre, int width, int height)
{
    const int dx = std::abs(current.x - centre.x), dy = std::abs(current.y - centre.y);
    // A width of 40 with the pointer 30 across and 5 down from the centre gives 2 * 30 / 40 = 1.5.
    // A band without width is measured by its height even if the pointer lies mostly sideways. A
    // pointer on the centre gives 0 when there is a height, which shrinks the figure to a point.
    if (width != 0 && dy < dx)
        return static_cast<float>(2.0 * dx / width);
    if (height != 0)
        return static_cast<float>(2.0 * dy / height);
    return 1.0f;
}

// The axes are swapped independently, so the results need not be corners that were passed in:
// (10,0) and (0,5) become (0,0) and (10,5).
void sk_order_corners(CPoint& a, CPoint& b)
{
    if (b.x < a.x)
        std::swap(a.x, b.x);
    if (b.y < a.y)
        std::swap(a.y, b.y);
}

void sk_order_bounds(int& x0, int& y0, int& x1, int& y1)
{
    if (x1 < x0)
        std::swap(x0, x1);
    if (y1 < y0)
        std::swap(y0, y1);
}

namespace {

// A rectangle of no width or height is drawn as the line between its corners.
void DrawRectangleOrLine(CDC* dc, CPoint p0, CPoint p1, CPoint offset)
{
    if (p0.x == p1.x || p0.y == p1.y) {
        dc->MoveTo(p0 + offset);
        dc->LineTo(p1 + offset);
        return;
    }
    sk_order_corners(p0, p1);
    dc->Rectangle(p0.x + offset.x, p0.y + offset.y, p1.x + offset.x, p1.y + offset.y);
}

} // namespace

// ---------------------------------------------------------------- SK_RubberRect

SK_RubberRect::SK_RubberRect(CPen* pen, CWnd* window, CPoint corner0, CPoint corner1, CPoint offset)
    : SK_Rubberband(pen, window, offset), m_corner0(corner0), m_corner1(corner1)
{
    // Makes the band show the constructed rectangle before any tracking. A scaling band whose
    // centre is the middle likewise starts at factor 1: corners (0,0) and (40,20) about (20,10)
    // give 2 * 20 / 40.
    SetCurrentPoint(corner1);
}

void SK_RubberRect::GetOriginalCorners(CPoint& p0, CPoint& p1) const
{
    p0 = m_corner0;
    p1 = m_corner1;
}

void SK_RubberRect::GetCurrentCorners(CPoint& p0, CPoint& p1) const
{
    p0 = m_corner0;
    p1 = GetCurrentPoint();
}

void SK_RubberRect::GetBounds(CRect& r) const
{
    CPoint p0, p1;
    GetCurrentCorners(p0, p1);
    sk_order_corners(p0, p1);
    const CPoint offset = GetOffset();
    r.SetRect(p0.x + offset.x, p0.y + offset.y, p1.x + offset.x, p1.y + offset.y);
}

void SK_RubberRect::DrawShape(CDC* dc)
{
    CPoint p0, p1;
    GetCurrentCorners(p0, p1);
    DrawRectangleOrLine(dc, p0, p1, GetOffset());
}

// ---------------------------------------------------------------- SK_SlidingRect

SK_SlidingRect::SK_SlidingRect(CPen* pen, CWnd* window, CPoint corner0, CPoint corner1, CPoint grab, CPoint offset)
    : SK_RubberRect(pen, window, corner0, corner1, offset), m_grab(grab)
{
    // Replaces the second corner set by the base constructor, so that the travel is zero until the
    // pointer moves.
    SetCurrentPoint(grab);
}

void SK_SlidingRect::GetCurrentCorners(CPoint& p0, CPoint& p1) const
{
    const CSize travel = GetCurrentPoint() - m_grab;
    p0 = Corner0() + travel;
    p1 = Corner1() + travel;
}

// ---------------------------------------------------------------- SK_ScalingRect

SK_ScalingRect::SK_ScalingRect(CPen* pen, CWnd* window, CPoint corner0, CPoint corner1, CPoint centre, CPoint offset)
    : SK_RubberRect(pen, window, corner0, corner1, offset), m_centre(centre),
      m_width(std::abs(corner0.x - corner1.x)), m_height(std::abs(corner0.y - corner1.y))
{
}

float SK_ScalingRect::GetScaling() const { return sk_scaling_factor(GetCurrentPoint(), m_centre, m_width, m_height); }

void SK_ScalingRect::GetCurrentCorners(CPoint& p0, CPoint& p1) const
{
    const double s = GetScaling();
    const auto scaled = [&](CPoint c) {
        // Only the distance from the centre is scaled and rounded, so the centre itself stays
        // fixed: centre 20, corner 0 and factor 1.5 give 20 - 30 = -10.
        return CPoint(m_centre.x + sk_round((c.x - m_centre.x) * s), m_centre.y + sk_round((c.y - m_centre.y) * s));
    };
    p0 = scaled(Corner0());
    p1 = scaled(Corner1());
}

// ---------------------------------------------------------------- SK_RotatingRect

SK_RotatingRect::SK_RotatingRect(CPen* pen, CWnd* window, CPoint corner0, CPoint corner1, CPoint centre,
                                 CPoint reference, CPoint offset)
    : SK_Rubberband(pen, window, offset), m_corner0(corner0), m_corner1(corner1), m_centre(centre),
      m_reference(reference)
{
    // A pointer on the centre has no direction, which GetCurrentCorners takes as no rotation, so
    // the band starts unturned.
    SetCurrentPoint(centre);
}

void SK_RotatingRect::GetOriginalCorners(CPoint& p0, CPoint& p1) const
{
    p0 = m_corner0;
    p1 = m_corner1;
}

void SK_RotatingRect::GetCurrentCorners(CPoint& c0, CPoint& c1, CPoint& c2, CPoint& c3) const
{
    const CPoint corners[4] = {{m_corner0.x, m_corner1.y}, {m_corner1.x, m_corner1.y}, {m_corner1.x, m_corner0.y},
                               {m_corner0.x, m_corner0.y}};
    const double ax = m_reference.x - m_centre.x, ay = m_reference.y - m_centre.y;
    const CPoint current = GetCurrentPoint();
    const double cx = current.x - m_centre.x, cy = current.y - m_centre.y;
    // The product of the two arm lengths, which turns the dot and cross products below into cosine
    // and sine. Reference arm (10,0) and pointer arm (0,10) give e = 100, cosine 0 and sine 1, so
    // a corner at (20,0) from the centre goes to (0,20). It is zero when either point is on the
    // centre, and then the corners are left unturned instead of dividing by it.
    const double e = std::sqrt((ax * ax + ay * ay) * (cx * cx + cy * cy));
    CPoint out[4];
    for (int i = 0; i < 4; ++i) {
        const double x = corners[i].x - m_centre.x, y = corners[i].y - m_centre.y;
        CPoint turned(static_cast<int>(x), static_cast<int>(y));
        if (e != 0) {
            // Turned by the signed angle from the reference direction to the pointer's.
            const double cosine = (ax * cx + ay * cy) / e, sine = (ax * cy - cx * ay) / e;
            turned = CPoint(sk_round(cosine * x - sine * y), sk_round(sine * x + cosine * y));
        }
        out[i] = turned + m_centre;
    }
    c0 = out[0];
    c1 = out[1];
    c2 = out[2];
    c3 = out[3];
}

float SK_RotatingRect::GetAngle() const
{
    CPoint c0, c1, c2, c3;
    GetCurrentCorners(c0, c1, c2, c3);
    // Read back from corners already rounded to whole units, so the angle is coarser for a short
    // edge than for a long one.
    return sk_point_angle(c0, c1);
}

void SK_RotatingRect::GetBounds(CRect& r) const
{
    CPoint c[4];
    GetCurrentCorners(c[0], c[1], c[2], c[3]);
    const CPoint offset = GetOffset();
    int x0 = c[0].x, y0 = c[0].y, x1 = c[0].x, y1 = c[0].y;
    for (const CPoint& p : c) {
        x0 = std::min<int>(x0, p.x);
        y0 = std::min<int>(y0, p.y);
        x1 = std::max<int>(x1, p.x);
        y1 = std::max<int>(y1, p.y);
    }
    r.SetRect(x0 + offset.x, y0 + offset.y, x1 + offset.x, y1 + offset.y);
}

void SK_RotatingRect::DrawShape(CDC* dc)
{
    CPoint c[4];
    GetCurrentCorners(c[0], c[1], c[2], c[3]);
    const CPoint offset = GetOffset();
    // A rectangle of no width or height, at any angle, is drawn as one line.
    const bool flat = (c[0].x == c[1].x && c[1].y != c[2].y) || (c[0].y == c[1].y && c[1].x != c[2].x) || c[1] == c[2];
    if (flat) {
        dc->MoveTo(c[0] + offset);
        dc->LineTo(c[2] + offset);
        return;
    }
    // The first corner is repeated because a polyline does not close itself.
    const POINT outline[5] = {c[0] + offset, c[1] + offset, c[2] + offset, c[3] + offset, c[0] + offset};
    dc->Polyline(outline, 5);
}

// ---------------------------------------------------------------- SK_RubberSquare

SK_RubberSquare::SK_RubberSquare(CPen* pen, CWnd* window, CPoint corner0, CPoint corner1, CPoint offset)
    : SK_RubberRect(pen, window, corner0, corner1, offset)
{
}

void SK_RubberSquare::GetCurrentCorners(CPoint& p0, CPoint& p1) const
{
    p0 = Corner0();
    const CPoint current = GetCurrentPoint();
    const int w = std::abs(current.x - p0.x), h = std::abs(current.y - p0.y);
    // The longer distance sets the side and the other axis supplies only a direction: from (0,0),
    // pointer (30,-10) gives (30,-30). With no distance on the other axis the square goes down or
    // to the left, so pointer (0,-20) gives (-20,-20).
    if (w > h) {
        p1.x = current.x;
        p1.y = current.y >= p0.y ? p0.y + w : p0.y - w;
    } else {
        p1.y = current.y;
        p1.x = current.x > p0.x ? p0.x + h : p0.x - h;
    }
}

// ---------------------------------------------------------------- SK_StretchingRect

SK_StretchingRect::SK_StretchingRect(CPen* pen, CWnd* window, CPoint corner0, CPoint corner1, int side, CPoint offset)
    : SK_RubberRect(pen, window, corner0, corner1, offset), m_side(side)
{
}

void SK_StretchingRect::GetCurrentCorners(CPoint& p0, CPoint& p1) const
{
    p0 = Corner0();
    p1 = Corner1();
    const CPoint current = GetCurrentPoint();
    // The moved side may cross the opposite one; the corners then come out reversed, and drawing
    // and bounds put them in order. A side outside 0 to 3 leaves the rectangle as constructed.
    switch (m_side) {
    case 0: p0.x = current.x; break;
    case 1: p1.x = current.x; break;
    case 2: p0.y = current.y; break;
    case 3: p1.y = current.y; break;
    default: break;
    }
}
