/*
 * Keeps one cubic Bezier curve as four control points in its own coordinates, and draws, measures
 * and hit-tests it under the state the caller passes. The hit tests run from cheap to costly: a
 * rectangle first meets the bounds, then a point or rectangle meets the hull quadrilateral, and
 * what remains goes to sk_spline_curve_hit, which solves the curve's cubics. The pen and
 * transformer used in these steps come from the state argument, not from the spline's own members.
 */
#include "diagram/Grspline.h"

#include "diagram/GRMATRIX.h"
#include "diagram/GRUTILS.h"
#include "diagram/Skmath.h"

#include "platform/dc.h"

#include <algorithm>
#include <cmath>

namespace {

const SK_Transformer* SplineTransformerOf(const SK_Graphic* state) { return state ? state->GetTransformer() : nullptr; }

SK_Segment SplineSegmentOf(const POINT& a, const POINT& b) { return sk_segment_from_points(a, b); }

// The cubic a t^3 + b t^2 + c t + d of one coordinate of the curve.
struct SplineCubic
{
    double a, b, c, d;
    static SplineCubic Of(long v0, long v1, long v2, long v3)
    {
        // Expands the Bezier form into powers of t. The values 0, 0, 10, 10 give a = -20, b = 30,
        // c = 0, d = 0, so At(0.5) is -2.5 + 7.5 = 5.
        return SplineCubic{static_cast<double>(-v0 + 3 * v1 - 3 * v2 + v3), static_cast<double>(3 * v0 - 6 * v1 + 3 * v2),
                     static_cast<double>(3 * v1 - 3 * v0), static_cast<double>(v0)};
    }
    double At(double t) const { return sk_cubic_value(a, b, c, d, t); }
};

// The parameter intervals of the root search: the whole curve, then its thirds.
void SplineIntervalOf(int k, double& t0, double& t1)
{
    constexpr double kThird = 0.33333;
    if (k == 0) {
        t0 = 0;
        t1 = 1;
        return;
    }
    // For k = 1, 2, 3 this gives 0 to 0.33334, 0.33333 to 0.66667 and 0.66666 to 1. Neighbours
    // overlap slightly, so a root at a seam still lies within an interval.
    t0 = (k - 1) * kThird;
    t1 = 1 - (3 - k) * kThird;
}

} // namespace

SK_Spline::SK_Spline(const POINT& p0, const POINT& p1, const POINT& p2, const POINT& p3, const SK_Graphic* state)
    : SK_Graphic(state), m_points{p0, p1, p2, p3}
{
    // Clone passes the spline itself as the state, which is how a copy gets its pen and brush.
    if (state) {
        SetPen(state->GetPen());
        SetBrush(state->GetBrush());
    }
}

void SK_Spline::SetPen(CPen* pen) { sk_store_pen(*this, m_pen, pen); }

SK_Graphic* SK_Spline::Clone() const { return new SK_Spline(m_points[0], m_points[1], m_points[2], m_points[3], this); }

void SK_Spline::GetControlPoints(POINT& p0, POINT& p1, POINT& p2, POINT& p3) const
{
    p0 = m_points[0];
    p1 = m_points[1];
    p2 = m_points[2];
    p3 = m_points[3];
}

std::array<POINT, 4> SK_Spline::GetHull(const SK_Transformer* t) const
{
    const auto& p = m_points;
    std::array<POINT, 4> hull;
    // Two segments that cross must be the diagonals, and the order then runs round them. If
    // neither test succeeds, p0-p1 and p2-p3 are taken as the diagonals.
    if (sk_segments_intersect(SplineSegmentOf(p[0], p[2]), SplineSegmentOf(p[1], p[3])))
        hull = {p[0], p[1], p[2], p[3]};
    else if (sk_segments_intersect(SplineSegmentOf(p[0], p[3]), SplineSegmentOf(p[1], p[2])))
        hull = {p[0], p[1], p[3], p[2]};
    else
        hull = {p[0], p[2], p[1], p[3]};
    if (t) {
        std::array<POINT, 4> mapped;
        t->TransformPointsTo(hull.data(), 4, mapped.data());
        return mapped;
    }
    return hull;
}

void SK_Spline::DrawWithState(CDC* dc, SK_Graphic* state)
{
    if (!state || !state->GetPen() || sk_is_null_pen(state->GetPen()))
        return;
    PrepareDC(dc, state);
    POINT mapped[4];
    sk_spline_transform_points(this, mapped, SplineTransformerOf(state));
    dc->PolyBezier(mapped, 4);
    RestoreDC(dc);
}

void SK_Spline::GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state)
{
    const int width = sk_pen_width(state ? state->GetPen() : nullptr);
    // The halving is done in integers: width 5 gives 2, and widths below 2 give 0.
    tolerance = width >= 2 ? static_cast<float>(width / 2) : 0.0f;
    long x0 = m_points[0].x, y0 = m_points[0].y, x1 = x0, y1 = y0;
    for (const POINT& p : m_points) {
        x0 = std::min<long>(x0, p.x);
        y0 = std::min<long>(y0, p.y);
        x1 = std::max<long>(x1, p.x);
        y1 = std::max<long>(y1, p.y);
    }
    float bx0 = static_cast<float>(x0), by0 = static_cast<float>(y0);
    float bx1 = static_cast<float>(x1), by1 = static_cast<float>(y1);
    TransformRect(bx0, by0, bx1, by1, state);
    // The mapping may swap the corners, so the smaller value is picked only afterwards.
    minX = std::min(bx0, bx1);
    minY = std::min(by0, by1);
    Transform((static_cast<float>(x0) + static_cast<float>(x1)) / 2, (static_cast<float>(y0) + static_cast<float>(y1)) / 2,
              cx, cy, state);
}

BOOL SK_Spline::ContainsWithState(const POINT& p, SK_Graphic* state)
{
    POINT q = p;
    InvTransformPoint(q, state);
    // The hull stays unmapped because q is already in the spline's coordinates. The curve test
    // below takes p instead, since it maps the control points by the state itself.
    const std::array<POINT, 4> hull = GetHull(nullptr);
    SK_FillPolygonObj outline(hull.data(), 4);
    if (!outline.Contains(q))
        return FALSE;
    return sk_spline_curve_hit(this, p, state, 0.1) ? TRUE : FALSE;
}

BOOL SK_Spline::IntersectsWithState(const RECT& r, SK_Graphic* state)
{
    CRect bounds;
    GetBoundsRectWithState(bounds, state);
    if (!sk_rects_overlap(bounds, r))
        return FALSE;
    const std::array<POINT, 4> hull = GetHull(SplineTransformerOf(state));
    SK_FillPolygonObj outline(hull.data(), 4);
    if (!outline.Intersects(sk_segment_of(r)))
        return FALSE;
    if (r.left <= bounds.left && r.top <= bounds.top && r.right >= bounds.right && r.bottom >= bounds.bottom)
        return TRUE;
    const POINT centre{r.left + (r.right - r.left) / 2, r.top + (r.bottom - r.top) / 2};
    // Half the longer side becomes the tolerance: a 20 by 10 rectangle at the origin is tested as
    // the point (10, 5) with tolerance 10.
    const double tolerance = std::max((r.right - r.left) / 2, (r.bottom - r.top) / 2);
    return sk_spline_curve_hit(this, centre, state, tolerance) ? TRUE : FALSE;
}

void sk_spline_points(const SK_Spline* spline, const POINT*& points, int& count)
{
    points = spline->GetPoints();
    count = 4;
}

void sk_spline_transform_points(const SK_Spline* spline, POINT out[4], const SK_Transformer* t)
{
    if (t)
        t->TransformPointsTo(spline->GetPoints(), 4, out);
    else
        std::copy_n(spline->GetPoints(), 4, out);
}

bool sk_spline_curve_hit(const SK_Spline* spline, const POINT& p, const SK_Graphic* state, double tolerance)
{
    POINT c[4];
    sk_spline_transform_points(spline, c, SplineTransformerOf(state));
    const SplineCubic x = SplineCubic::Of(c[0].x, c[1].x, c[2].x, c[3].x);
    const SplineCubic y = SplineCubic::Of(c[0].y, c[1].y, c[2].y, c[3].y);
    // Passes 0 to 3 solve for the point's x and compare y; passes 4 to 7 swap the axes. One search
    // yields a single t, but a cubic can reach the same value up to three times, hence the thirds
    // after the whole range.
    for (int i = 0; i < 8; ++i) {
        const bool solveX = i < 4;
        const SplineCubic& solved = solveX ? x : y;
        const SplineCubic& other = solveX ? y : x;
        const double target = solveX ? p.x : p.y, compared = solveX ? p.y : p.x;
        double t0, t1, t = 0;
        SplineIntervalOf(i % 4, t0, t1);
        // Subtracting the target from d turns the place where the curve reaches it into a root at
        // zero.
        if (!sk_cubic_root(solved.a, solved.b, solved.c, solved.d - target, 0.0001, t0, t1, &t, 1000))
            continue;
        if (std::fabs(other.At(t) - compared) <= tolerance)
            return true;
    }
    return false;
}
