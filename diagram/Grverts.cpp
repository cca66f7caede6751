/*
 * Holds a point array in its own coordinates, measures it, and draws and hit-tests the open
 * polyline through it. GetExtent scans the points when no extent is cached and keeps the result
 * untransformed; ReportExtent then maps it under the state of each call, so one cached extent
 * serves different transformations. The polyline's hit tests reject by the bounds first and only
 * then hand the points to SK_MultiLineObj.
 */
#include "diagram/Grverts.h"

#include "diagram/GRUTILS.h"

#include "platform/dc.h"

#include <algorithm>

// ---- SK_Vertices ----

SK_Vertices::SK_Vertices(const POINT* points, int count, const SK_Graphic* state)
    : SK_Graphic(state), m_points(points, points + std::max(count, 0))
{
}

SK_Vertices::SK_Vertices(std::vector<POINT>&& points, const SK_Graphic* state)
    : SK_Graphic(state), m_points(std::move(points))
{
}

// The copy starts without a cached extent and measures itself when first asked.
SK_Graphic* SK_Vertices::Clone() const { return new SK_Vertices(m_points.data(), GetCount(), this); }

int SK_Vertices::IsExtentCached() const { return IsExtentCacheEnabled() && m_cached ? 1 : 0; }

void SK_Vertices::CacheExtent(float minX, float minY, float cx, float cy, float tolerance)
{
    if (!IsExtentCacheEnabled())
        return;
    m_cached = SK_Extent{minX, minY, cx, cy, tolerance};
    CountCachedExtent();
}

void SK_Vertices::GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state)
{
    // With no points the outputs stay as the caller left them.
    if (m_points.empty())
        return;
    if (!IsExtentCached()) {
        float x0 = static_cast<float>(m_points[0].x), y0 = static_cast<float>(m_points[0].y);
        float x1 = x0, y1 = y0;
        for (const POINT& p : m_points) {
            x0 = std::min(x0, static_cast<float>(p.x));
            y0 = std::min(y0, static_cast<float>(p.y));
            x1 = std::max(x1, static_cast<float>(p.x));
            y1 = std::max(y1, static_cast<float>(p.y));
        }
        // The pen tolerance is cached along with the box, so later calls report the value from
        // this state until UncacheExtent runs.
        const SK_Extent computed{x0, y0, (x0 + x1) / 2, (y0 + y1) / 2, static_cast<float>(sk_pen_tolerance(state))};
        CacheExtent(computed.minX, computed.minY, computed.centerX, computed.centerY, computed.tolerance);
        // CacheExtent stores nothing while caching is off, so m_cached may be empty here and must
        // not be dereferenced.
        if (!IsExtentCached())
            return ReportExtent(computed, minX, minY, cx, cy, tolerance, state);
    }
    ReportExtent(*m_cached, minX, minY, cx, cy, tolerance, state);
}

void SK_Vertices::ReportExtent(const SK_Extent& local, float& minX, float& minY, float& cx, float& cy, float& tolerance,
                               SK_Graphic* state)
{
    float x0 = local.minX, y0 = local.minY;
    // An extent holds the minimum and the centre, and the far corner is rebuilt from them: minimum
    // 10 and centre 25 give 40.
    float x1 = 2 * local.centerX - local.minX, y1 = 2 * local.centerY - local.minY;
    TransformRect(x0, y0, x1, y1, state);
    minX = std::min(x0, x1);
    minY = std::min(y0, y1);
    Transform(local.centerX, local.centerY, cx, cy, state);
    tolerance = local.tolerance;
}

int SK_Vertices::GetVertices(const POINT*& points) const
{
    // The pointer refers to m_points itself, so it is valid only while the graphic lives and its
    // points are not reallocated.
    points = m_points.data();
    return GetCount();
}

bool SK_Vertices::operator==(const SK_Vertices& other) const
{
    // Both end iterators are passed, so arrays of different length compare unequal. Pens and
    // transformations take no part.
    return std::equal(m_points.begin(), m_points.end(), other.m_points.begin(), other.m_points.end(),
                      [](const POINT& a, const POINT& b) { return a.x == b.x && a.y == b.y; });
}

// ---- SK_MultiLine ----

SK_MultiLine::SK_MultiLine(const POINT* points, int count, const SK_Graphic* state) : SK_Vertices(points, count, state)
{
    if (state)
        SetPen(state->GetPen());
}

SK_MultiLine::SK_MultiLine(std::vector<POINT>&& points) : SK_Vertices(std::move(points)) {}

void SK_MultiLine::SetPen(CPen* pen) { sk_store_pen(*this, m_pen, pen); }

SK_Graphic* SK_MultiLine::Clone() const { return new SK_MultiLine(m_points.data(), GetCount(), this); }

void SK_MultiLine::DrawWithState(CDC* dc, SK_Graphic* state)
{
    if (!sk_has_usable_pen(state) || m_points.empty())
        return;
    std::vector<POINT> mapped(m_points.size());
    TransformPointsTo(m_points.data(), GetCount(), mapped.data(), state);
    PrepareDC(dc, state);
    // Selected after PrepareDC so that it is the last pen chosen: a printed polyline is black
    // whatever pen the state holds.
    if (dc->IsPrinting())
        dc->SelectStockObject(BLACK_PEN);
    dc->Polyline(mapped.data(), GetCount());
    RestoreDC(dc);
}

BOOL SK_MultiLine::ContainsWithState(const POINT& p, SK_Graphic* state)
{
    if (m_points.empty())
        return FALSE;
    CRect bounds;
    GetBoundsRectWithState(bounds, state);
    // The left and top edges count as inside, the right and bottom edges do not.
    if (!(bounds.left <= p.x && p.x < bounds.right && bounds.top <= p.y && p.y < bounds.bottom))
        return FALSE;
    POINT local = p;
    InvTransformPoint(local, state);
    return SK_MultiLineObj(m_points.data(), GetCount()).Contains(local);
}

BOOL SK_MultiLine::IntersectsWithState(const RECT& r, SK_Graphic* state)
{
    if (m_points.empty())
        return FALSE;
    CRect bounds;
    GetBoundsRectWithState(bounds, state);
    if (!sk_rects_overlap(r, bounds))
        return FALSE;
    // The points are mapped here rather than the rectangle, which would no longer be upright once
    // a rotation was undone.
    std::vector<POINT> mapped(m_points.size());
    TransformPointsTo(m_points.data(), GetCount(), mapped.data(), state);
    return SK_MultiLineObj(mapped.data(), GetCount()).Intersects(sk_segment_of(r));
}
