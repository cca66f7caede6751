/*
 * Draws, measures and hit-tests single points and straight segments. Both types keep their
 * geometry in their own coordinates and take pen and transformer from the state passed to each
 * call. Drawing, measuring and rectangle tests map the geometry forward, while point tests map the
 * tested point back. A clone is built from the same geometry with the original as its state, which
 * is how it gets the pen.
 */
#include "diagram/GRLINES.h"

#include "diagram/GRUTILS.h"

#include "platform/dc.h"

#include <algorithm>

// ---- SK_Point ----

SK_Point::SK_Point(const POINT& point, const SK_Graphic* state) : SK_Graphic(state), m_point(point)
{
    if (state)
        SetPen(state->GetPen());
}

void SK_Point::SetPen(CPen* pen) { sk_store_pen(*this, m_pen, pen); }

SK_Graphic* SK_Point::Clone() const { return new SK_Point(m_point, this); }

void SK_Point::DrawWithState(CDC* dc, SK_Graphic* state)
{
    // Without a usable pen nothing is drawn, and the context is left untouched.
    if (!sk_has_usable_pen(state))
        return;
    POINT mapped;
    TransformPointTo(m_point, mapped, state);
    PrepareDC(dc, state);
    dc->MoveTo(mapped);
    dc->LineTo(mapped);
    RestoreDC(dc);
}

void SK_Point::GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state)
{
    tolerance = static_cast<float>(sk_pen_tolerance(state));
    Transform(static_cast<float>(m_point.x), static_cast<float>(m_point.y), cx, cy, state);
    // The minimum equals the centre, so the extent has no size of its own and only the tolerance
    // gives it width.
    minX = cx;
    minY = cy;
}

BOOL SK_Point::ContainsWithState(const POINT& p, SK_Graphic* state)
{
    POINT local = p;
    InvTransformPoint(local, state);
    // An exact match after mapping back: the pen's width does not enlarge the target.
    return local.x == m_point.x && local.y == m_point.y;
}

BOOL SK_Point::IntersectsWithState(const RECT& r, SK_Graphic* state)
{
    POINT mapped;
    TransformPointTo(m_point, mapped, state);
    // Left and top edges count, right and bottom do not: a rectangle from 0 to 10 takes x = 0 but
    // not x = 10.
    return r.left <= mapped.x && mapped.x < r.right && r.top <= mapped.y && mapped.y < r.bottom;
}

// ---- SK_Line ----

SK_Line::SK_Line(const POINT& first, const POINT& second, const SK_Graphic* state)
    : SK_Graphic(state), m_first(first), m_second(second)
{
    if (state)
        SetPen(state->GetPen());
}

void SK_Line::SetPen(CPen* pen) { sk_store_pen(*this, m_pen, pen); }

SK_Graphic* SK_Line::Clone() const { return new SK_Line(m_first, m_second, this); }

void SK_Line::GetPoints(POINT& first, POINT& second) const
{
    first = m_first;
    second = m_second;
}

void SK_Line::DrawWithState(CDC* dc, SK_Graphic* state)
{
    if (!sk_has_usable_pen(state))
        return;
    POINT first, second;
    TransformPointTo(m_first, first, state);
    TransformPointTo(m_second, second, state);
    PrepareDC(dc, state);
    // A printed line is black whatever pen the state has. The selection follows PrepareDC so that
    // it has the last word.
    if (dc->IsPrinting())
        dc->SelectStockObject(BLACK_PEN);
    dc->MoveTo(first);
    dc->LineTo(second);
    RestoreDC(dc);
}

void SK_Line::GetExtent(float& minX, float& minY, float& cx, float& cy, float& tolerance, SK_Graphic* state)
{
    tolerance = static_cast<float>(sk_pen_tolerance(state));
    // The midpoint is taken in float, so ends at 0 and 5 give 2.5, not 2.
    Transform((static_cast<float>(m_first.x) + static_cast<float>(m_second.x)) / 2,
              (static_cast<float>(m_first.y) + static_cast<float>(m_second.y)) / 2, cx, cy, state);
    float x0, y0, x1, y1;
    Transform(static_cast<float>(m_first.x), static_cast<float>(m_first.y), x0, y0, state);
    Transform(static_cast<float>(m_second.x), static_cast<float>(m_second.y), x1, y1, state);
    // The minimum is taken after mapping, because a rotation or mirroring can change which end is
    // leftmost or topmost.
    minX = std::min(x0, x1);
    minY = std::min(y0, y1);
}

BOOL SK_Line::ContainsWithState(const POINT& p, SK_Graphic* state)
{
    POINT local = p;
    InvTransformPoint(local, state);
    return sk_segment_contains(sk_segment_from_points(m_first, m_second), local);
}

BOOL SK_Line::IntersectsWithState(const RECT& r, SK_Graphic* state)
{
    POINT first, second;
    TransformPointTo(m_first, first, state);
    TransformPointTo(m_second, second, state);
    // The segment is mapped rather than the rectangle, which a rotation would leave no longer
    // upright.
    return sk_rect_hits_segment(sk_segment_of(r), sk_segment_from_points(first, second));
}
