/*
 * Draws and hit-tests ellipses and circles, either as upright shapes or, under a rotating state,
 * as a closed spline. The spline is controlled by eight points derived from the centre and radii,
 * which are mapped and kept in an array inside the ellipse; each new computation overwrites them,
 * so returned pointers show the latest one. Drawing and rectangle tests flatten the spline with
 * the polygon helpers, while a point test maps the point back and uses the ellipse equation.
 */
#include "diagram/Grelps.h"

#include "diagram/GRMATRIX.h"
#include "diagram/GRPOLY.h"
#include "diagram/GRUTILS.h"
#include "diagram/SKGLBLS.h"

#include "platform/dc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace {

const SK_Transformer* EllipseTransformerOf(const SK_Graphic* state) { return state ? state->GetTransformer() : nullptr; }

// Takes 64 bits because its argument is a product of two ints.
float Squared(std::int64_t value)
{
    const auto f = static_cast<float>(value);
    return f * f;
}

} // namespace

// Converts before multiplying: 50000 squared is 2,500,000,000, which does not fit in an int.
float sk_square(int value)
{
    const auto f = static_cast<float>(value);
    return f * f;
}

float sk_point_distance(const POINT& a, const POINT& b)
{
    return std::sqrt(sk_square(a.x - b.x) + sk_square(a.y - b.y));
}

const POINT* sk_ellipse_points(SK_Ellipse* ellipse, int& count)
{
    SK_Transformer total;
    ellipse->GetTotalTransformation(total);
    count = 8;
    return ellipse->ComputeControlPoints(&total);
}

// ---- SK_Ellipse ----

SK_Ellipse::SK_Ellipse(const POINT& center, int radiusX, int radiusY, const SK_Graphic* state)
    : SK_Graphic(state), m_center(center), m_radiusX(radiusX), m_radiusY(radiusY)
{
    // Clone passes the original as the state, so this is where a copy takes over its pen and
    // brush.
    if (state) {
        SetPen(state->GetPen());
        SetBrush(state->GetBrush());
    }
}

void SK_Ellipse::SetPen(CPen* pen) { sk_store_pen(*this, m_pen, pen); }

SK_Graphic* SK_Ellipse::Clone() const { return new SK_Ellipse(m_center, m_radiusX, m_radiusY, this); }

void SK_Ellipse::GetOriginal(POINT& center, int& radiusX, int& radiusY) const
{
    center = m_center;
    radiusX = m_radiusX;
    radiusY = m_radiusY;
}

// Places two control points on each side of the shape, in order round it, so the spline closes by
// wrapping. With both radii 200 the offsets are 84 and 205, and the curve's extreme is (84 +
// 23*205 + 23*205 + 84) / 48, very nearly 200. With a null transformer the points stay in the
// ellipse's own coordinates.
const POINT* SK_Ellipse::ComputeControlPoints(const SK_Transformer* t)
{
    constexpr float kInner = 0.42f;
    constexpr float kOuter = 1.025f;
    const float cx = static_cast<float>(m_center.x), cy = static_cast<float>(m_center.y);
    float a = static_cast<float>(m_radiusX) * kInner, b = static_cast<float>(m_radiusY) * kInner;
    float c = static_cast<float>(m_radiusX) * kOuter, d = static_cast<float>(m_radiusY) * kOuter;
    if (!t) {
        // Offsets are rounded before they are added, so the unmapped outline is symmetric.
        a = static_cast<float>(sk_round(a));
        b = static_cast<float>(sk_round(b));
        c = static_cast<float>(sk_round(c));
        d = static_cast<float>(sk_round(d));
    }
    const float points[8][2] = {{cx + a, cy + d}, {cx - a, cy + d}, {cx - c, cy + b}, {cx - c, cy - b},
                                {cx - a, cy - d}, {cx + a, cy - d}, {cx + c, cy - b}, {cx + c, cy + b}};
    for (int i = 0; i < 8; ++i) {
        float x = points[i][0], y = points[i][1];
        if (t)
            t->Transform(x, y, x, y);
        m_controls[i] = POINT{sk_round(x), sk_round(y)};
    }
    return m_controls;
}

void SK_Ellipse::DrawWithState(CDC* dc, SK_Graphic* state)
{
    // Unlike lines and rectangles, an ellipse keeps its own pen on paper.
    PrepareDC(dc, state);
    if (sk_state_is_rotated(state)) {
        SK_MultiLineObj outline;
        outline.SplineClosed(ComputeControlPoints(EllipseTransformerOf(state)), 8);
        dc->Polygon(outline.GetPoints(), outline.GetCount());
    } else {
        float minX = 0, minY = 0, cx = 0, cy = 0, tolerance = 0;
        GetExtent(minX, minY, cx, cy, tolerance, state);
        const int x0 = sk_round(minX), y0 = sk_round(minY);
        // GetExtent gives one corner and the centre, so the opposite corner is the reflection:
        // minX 10 and cx 60 give 110.
        const int x1 = sk_round(2 * cx - minX), y1 = sk_round(2 * cy - minY);
        dc->Ellipse(std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1));
    }
    RestoreDC(dc);
}

void SK_Ellipse::GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state)
{
    const int width = sk_pen_width(state ? state->GetPen() : nullptr);
    // Half the pen width as a fraction, so width 3 gives 1.5; widths 0 and 1 give none.
    tolerance = width > 1 ? static_cast<float>(width) / 2 : 0.0f;
    if (sk_state_is_rotated(state)) {
        // This is the box of the control points, slightly larger than the curve, which stays
        // within it.
        const POINT* points = ComputeControlPoints(EllipseTransformerOf(state));
        int x0 = points[0].x, y0 = points[0].y, x1 = x0, y1 = y0;
        for (int i = 1; i < 8; ++i) {
            x0 = std::min<int>(x0, points[i].x);
            y0 = std::min<int>(y0, points[i].y);
            x1 = std::max<int>(x1, points[i].x);
            y1 = std::max<int>(y1, points[i].y);
        }
        minX = static_cast<float>(x0);
        minY = static_cast<float>(y0);
        cx = static_cast<float>((x0 + x1) / 2);
        cy = static_cast<float>((y0 + y1) / 2);
        return;
    }
    float x0 = static_cast<float>(m_center.x - m_radiusX), y0 = static_cast<float>(m_center.y - m_radiusY);
    float x1 = static_cast<float>(m_center.x + m_radiusX), y1 = static_cast<float>(m_center.y + m_radiusY);
    TransformRect(x0, y0, x1, y1, state);
    minX = std::min(x0, x1);
    minY = std::min(y0, y1);
    Transform(static_cast<float>(m_center.x), static_cast<float>(m_center.y), cx, cy, state);
}

BOOL SK_Ellipse::ContainsWithState(const POINT& p, SK_Graphic* state)
{
    // Mapping the point back lets the test use the untransformed centre and radii.
    POINT q = p;
    InvTransformPoint(q, state);
    // The ellipse equation multiplied out to avoid dividing: with radii 5 and 3, offset (3,2)
    // gives 81 + 100 - 225 = -44, inside, and (5,0) gives 0, on the outline. An unfilled ellipse
    // accepts only 0.
    const float f = sk_square(m_radiusY) * sk_square(q.x - m_center.x) + sk_square(m_radiusX) * sk_square(q.y - m_center.y) -
                    Squared(static_cast<std::int64_t>(m_radiusX) * m_radiusY);
    return sk_state_is_filled(state) ? f <= 0 : f == 0;
}

BOOL SK_Ellipse::IntersectsWithState(const RECT& r, SK_Graphic* state)
{
    CRect bounds;
    GetBoundsRectWithState(bounds, state);
    if (!sk_rects_overlap(bounds, r))
        return FALSE;
    // Fetched after the bounds, because GetExtent refills the same array when the state is
    // rotated.
    const POINT* controls = ComputeControlPoints(EllipseTransformerOf(state));
    // The outline runs within the box of its control points. When that box lies inside r, the
    // outline's first point does, so the outline meets r filled or not: a redraw, whose clip
    // box holds most shapes whole, need not build it.
    SK_Segment controlBox;
    SK_MultiLineObj(controls, 8).GetBox(controlBox);
    if (r.left <= controlBox.x0 && controlBox.x1 < r.right && r.top <= controlBox.y0 && controlBox.y1 < r.bottom)
        return TRUE;
    SK_FillPolygonObj outline;
    outline.SplineClosed(controls, 8);
    const SK_Segment pick = sk_segment_of(r);
    // The filled test also finds a pick rectangle lying wholly inside the shape.
    if (sk_state_is_filled(state) && outline.Intersects(pick))
        return TRUE;
    // The qualified name selects the polyline test, which looks at the outline alone; the
    // unqualified one would treat an unfilled ellipse as solid.
    return outline.SK_MultiLineObj::Intersects(pick);
}

// ---- SK_Circle ----

SK_Circle::SK_Circle(const POINT& center, int radius, const SK_Graphic* state) : SK_Ellipse(center, radius, radius, state) {}

// Both radii are equal in a circle, so one is enough to rebuild it.
SK_Graphic* SK_Circle::Clone() const { return new SK_Circle(m_center, m_radiusX, this); }
