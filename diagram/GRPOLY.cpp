/*
 * Draws and hit-tests rectangles and closed polygons that are stored in their own coordinates and
 * mapped through the transformer of a state passed with each call. Drawing maps the points forward
 * and brackets the output between PrepareDC and RestoreDC. Point tests instead bring the point
 * back into shape coordinates, while rectangle tests compare mapped shapes with the pick area.
 * Whether the interior counts as a hit depends on the brush of the passed state, not on the
 * shape's own brush, so a null state leaves only the outline to hit.
 */
#include "diagram/GRPOLY.h"

#include "diagram/GRMATRIX.h"
#include "diagram/GRUTILS.h"

#include "platform/dc.h"

#include <algorithm>

namespace {

constexpr float kRotationTolerance = 1e-6f;

const SK_Transformer* TransformerOf(const SK_Graphic* state) { return state ? state->GetTransformer() : nullptr; }

} // namespace

bool sk_state_is_rotated(const SK_Graphic* state)
{
    const SK_Transformer* t = TransformerOf(state);
    // A quarter turn still maps a box to a box, so it counts as unrotated here, as does a null
    // state or a missing transformer.
    return t && t->IsRotated(kRotationTolerance) && !t->IsQuarterTurn(kRotationTolerance);
}

bool sk_state_is_filled(const SK_Graphic* state)
{
    const CBrush* brush = state ? state->GetBrush() : nullptr;
    return brush && !sk_is_hollow_brush(brush);
}

// ---- SK_Rect ----

SK_Rect::SK_Rect(const POINT& first, const POINT& second, const SK_Graphic* state)
    : SK_Graphic(state),
      m_first{std::min(first.x, second.x), std::min(first.y, second.y)},
      m_second{std::max(first.x, second.x), std::max(first.y, second.y)}
{
    // Virtual calls inside a constructor resolve to this class, so these reach SK_Rect's own
    // setters.
    if (state) {
        SetBrush(state->GetBrush());
        SetPen(state->GetPen());
    }
}

void SK_Rect::SetPen(CPen* pen) { sk_store_pen(*this, m_pen, pen); }

// Passing this as the state makes the constructor take over pen and brush; the brush pointer is
// shared, not duplicated.
SK_Graphic* SK_Rect::Clone() const { return new SK_Rect(m_first, m_second, this); }

void SK_Rect::GetOriginal(POINT& first, POINT& second) const
{
    first = m_first;
    second = m_second;
}

void SK_Rect::DrawWithState(CDC* dc, SK_Graphic* state)
{
    PrepareDC(dc, state);
    // Must follow PrepareDC, so that the stock pen is the one selected when the outline is drawn.
    if (dc->IsPrinting())
        dc->SelectStockObject(BLACK_PEN);
    if (sk_state_is_rotated(state)) {
        // The corners run around the perimeter; a diagonal order would draw a crossed shape.
        const POINT corners[4] = {m_first, {m_first.x, m_second.y}, m_second, {m_second.x, m_first.y}};
        POINT mapped[5];
        TransformPointsTo(corners, 4, mapped, state);
        mapped[4] = mapped[0];
        dc->Polygon(mapped, 5);
    } else {
        POINT a, b;
        TransformPointTo(m_first, a, state);
        TransformPointTo(m_second, b, state);
        // A mirroring transformer swaps the corners, so they are ordered again: x from 2 to 8
        // scaled by -1 gives -2 and -8, and -8 becomes the left side.
        dc->Rectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y));
    }
    RestoreDC(dc);
}

void SK_Rect::GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state)
{
    const int width = sk_pen_width(state ? state->GetPen() : nullptr);
    // Half the state's pen width in whole units: 5 gives 2, while 1 or less gives 0.
    tolerance = width > 1 ? static_cast<float>(width / 2) : 0.0f;
    float x0 = static_cast<float>(m_first.x), y0 = static_cast<float>(m_first.y);
    float x1 = static_cast<float>(m_second.x), y1 = static_cast<float>(m_second.y);
    const float midX = (x0 + x1) / 2, midY = (y0 + y1) / 2;
    TransformRect(x0, y0, x1, y1, state);
    minX = std::min(x0, x1);
    minY = std::min(y0, y1);
    // The centre is mapped from the untransformed midpoint, so it has to be computed before
    // TransformRect overwrites the corners.
    Transform(midX, midY, cx, cy, state);
}

BOOL SK_Rect::ContainsWithState(const POINT& p, SK_Graphic* state)
{
    POINT q = p;
    InvTransformPoint(q, state);
    // The interior is half-open, but the edge tests below include both ends, so a point on the
    // right or bottom edge still hits.
    if (sk_state_is_filled(state) && m_first.x <= q.x && q.x < m_second.x && m_first.y <= q.y && q.y < m_second.y)
        return TRUE;
    const bool onVertical = (q.x == m_first.x || q.x == m_second.x) && m_first.y <= q.y && q.y <= m_second.y;
    const bool onHorizontal = (q.y == m_first.y || q.y == m_second.y) && m_first.x <= q.x && q.x <= m_second.x;
    return onVertical || onHorizontal;
}

BOOL SK_Rect::IntersectsWithState(const RECT& r, SK_Graphic* state)
{
    const POINT corners[4] = {m_first, {m_second.x, m_first.y}, m_second, {m_first.x, m_second.y}};
    POINT mapped[5];
    TransformPointsTo(corners, 4, mapped, state);
    mapped[4] = mapped[0];
    const SK_Segment pick = sk_segment_of(r);
    if (sk_state_is_filled(state)) {
        const SK_Transformer* t = TransformerOf(state);
        // Unlike drawing, this does not exempt quarter turns; whatever IsRotated reports takes the
        // polygon path.
        if (t && t->IsRotated(kRotationTolerance))
            return SK_FillPolygonObj(mapped, 5).Intersects(pick);
        POINT a = m_first, b = m_second;
        if (t) {
            TransformPointTo(m_first, a, state);
            TransformPointTo(m_second, b, state);
        }
        const SK_Segment box{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
        return sk_rects_overlap(box, pick);
    }
    const SK_MultiLineObj outline(mapped, 5);
    // An outline lying wholly inside the pick area need not cross its border, hence the second
    // test.
    return outline.Intersects(pick) || outline.Within(pick);
}

// ---- SK_Polygon ----

SK_Polygon::SK_Polygon(const POINT* points, int count, const SK_Graphic* state) : SK_Vertices(points, count, state)
{
    if (state) {
        SetBrush(state->GetBrush());
        SetPen(state->GetPen());
    }
}

SK_Polygon::SK_Polygon(std::vector<POINT>&& points) : SK_Vertices(std::move(points)) {}

void SK_Polygon::SetPen(CPen* pen) { sk_store_pen(*this, m_pen, pen); }

SK_Graphic* SK_Polygon::Clone() const { return new SK_Polygon(m_points.data(), GetCount(), this); }

void SK_Polygon::DrawWithState(CDC* dc, SK_Graphic* state)
{
    // Returning before PrepareDC keeps it paired with RestoreDC.
    if (m_points.empty())
        return;
    PrepareDC(dc, state);
    if (TransformerOf(state)) {
        std::vector<POINT> mapped(m_points.size());
        TransformPointsTo(m_points.data(), GetCount(), mapped.data(), state);
        dc->Polygon(mapped.data(), GetCount());
    } else {
        dc->Polygon(m_points.data(), GetCount());
    }
    RestoreDC(dc);
}

BOOL SK_Polygon::ContainsWithState(const POINT& p, SK_Graphic* state)
{
    if (m_points.empty())
        return FALSE;
    CRect bounds;
    GetBoundsRectWithState(bounds, state);
    // The bounds are taken with the state applied, so they are compared with p before it is mapped
    // back.
    if (!(bounds.left <= p.x && p.x < bounds.right && bounds.top <= p.y && p.y < bounds.bottom))
        return FALSE;
    POINT q = p;
    InvTransformPoint(q, state);
    if (sk_state_is_filled(state) && SK_FillPolygonObj(m_points.data(), GetCount()).Contains(q))
        return TRUE;
    if (SK_MultiLineObj(m_points.data(), GetCount()).Contains(q))
        return TRUE;
    // The stored points do not repeat the first one, so the closing edge from last to first needs
    // its own test.
    return sk_segment_contains(sk_segment_from_points(m_points.back(), m_points.front()), q);
}

BOOL SK_Polygon::IntersectsWithState(const RECT& r, SK_Graphic* state)
{
    if (m_points.empty())
        return FALSE;
    CRect bounds;
    GetBoundsRectWithState(bounds, state);
    if (!sk_rects_overlap(r, bounds))
        return FALSE;
    // The extra slot is for the closing point. The filled test passes only GetCount() points and
    // never reads it; the outline test needs it set first, so a triangle becomes four points.
    std::vector<POINT> mapped(m_points.size() + 1);
    TransformPointsTo(m_points.data(), GetCount(), mapped.data(), state);
    if (sk_state_is_filled(state))
        return SK_FillPolygonObj(mapped.data(), GetCount()).Intersects(sk_segment_of(r));
    mapped.back() = mapped.front();
    return SK_MultiLineObj(mapped.data(), GetCount() + 1).Intersects(sk_segment_of(r));
}
