/*
 * Decides whether integer points, segments, rectangles, polylines and filled polygons touch or
 * contain one another, flattens closed splines into polylines for those tests, and reads pen,
 * brush and font properties. The segment tests multiply in 128-bit integers, so their answers are
 * exact; the spline flattening works in doubles and rounds each resulting point. Polyline and
 * polygon tests compare bounding boxes first and then walk the edges through the segment tests. A
 * polygon builds its ring of points on the first containment or segment test and keeps it, so
 * SplineClosed has to come before those tests.
 */
#include "diagram/GRUTILS.h"

#include "diagram/GRAPHIC.h"

#include "platform/dc.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace {

// A difference of two coordinates takes 33 bits and a product of two such 66, so the
// geometry below works in 128 bits where it multiplies.
using Wide = __int128;

// Halves go away from zero on both sides, 2.5 to 3 and -2.5 to -3, so a curve mirrored about the
// origin rounds to mirrored points.
int RoundAway(double value) { return static_cast<int>(value < 0 ? std::ceil(value - 0.5) : std::floor(value + 0.5)); }

// The rectangle's four edges in the order the hit tests take them.
void EdgesOf(const SK_Segment& r, SK_Segment edges[4])
{
    edges[0] = {r.x0, r.y1, r.x1, r.y1};
    edges[1] = {r.x1, r.y1, r.x1, r.y0};
    edges[2] = {r.x0, r.y0, r.x1, r.y0};
    edges[3] = {r.x0, r.y0, r.x0, r.y1};
}

// Both tests need x0 <= x1 and y0 <= y1; a rectangle with swapped edges contains nothing. The
// half-open one leaves out the right and bottom edges, so a rectangle of zero width has no points
// in it.
bool InHalfOpen(const SK_Segment& r, const POINT& p) { return r.x0 <= p.x && p.x < r.x1 && r.y0 <= p.y && p.y < r.y1; }
bool InClosed(const SK_Segment& r, const POINT& p) { return r.x0 <= p.x && p.x <= r.x1 && r.y0 <= p.y && p.y <= r.y1; }

} // namespace

SK_Segment sk_make_segment(int x0, int y0, int x1, int y1) { return {x0, y0, x1, y1}; }
SK_Segment sk_segment_from_points(const POINT& p, const POINT& q) { return {p.x, p.y, q.x, q.y}; }
SK_Segment sk_segment_of(const RECT& rect) { return {rect.left, rect.top, rect.right, rect.bottom}; }

bool sk_segment_contains(const SK_Segment& s, const POINT& p)
{
    // Confines p to the span between the ends, since the product test below accepts the whole
    // infinite line. For a zero-length segment both products are 0, and this check alone decides.
    if (p.x < std::min(s.x0, s.x1) || p.x > std::max(s.x0, s.x1) || p.y < std::min(s.y0, s.y1) || p.y > std::max(s.y0, s.y1))
        return false;
    // Slopes are compared by cross multiplication, which needs no division and so works for
    // vertical segments. On (0,0)-(10,4) the point (5,2) gives 20 == 20, while (5,3) gives 30
    // against 20.
    return (Wide{p.y} - s.y0) * (Wide{s.x1} - s.x0) == (Wide{s.y1} - s.y0) * (Wide{p.x} - s.x0);
}

int sk_orientation(const POINT& p0, const POINT& p1, const POINT& p2)
{
    const Wide dx1 = Wide{p1.x} - p0.x, dy1 = Wide{p1.y} - p0.y;
    const Wide dx2 = Wide{p2.x} - p0.x, dy2 = Wide{p2.y} - p0.y;
    // The cross product's sign tells the side: with p0 (0,0) and p1 (10,0), the point (5,5) gives
    // -50 and so -1, and (5,-5) gives 50 and so +1.
    const Wide d = dy1 * dx2 - dx1 * dy2;
    if (d < 0)
        return -1;
    if (d > 0)
        return 1;
    // From here the points are collinear. A negative product means p2 points away from p1 as seen
    // from p0; otherwise the squared lengths tell whether p2 lies beyond p1.
    if (dx1 * dx2 < 0 || dy1 * dy2 < 0)
        return -1;
    return dx1 * dx1 + dy1 * dy1 < dx2 * dx2 + dy2 * dy2 ? 1 : 0;
}

bool sk_segments_intersect(const SK_Segment& s, const SK_Segment& t)
{
    const POINT s0{s.x0, s.y0}, s1{s.x1, s.y1}, t0{t.x0, t.y0}, t1{t.x1, t.y1};
    // A product of at most 0 means the ends of one segment are on different sides of the other, or
    // one of them is on it. Both directions are needed, as one alone accepts a segment that merely
    // crosses the other's extension. The collinear results fit in: (-5,0)-(15,0) covers
    // (0,0)-(10,0) and gives -1 times 1.
    return sk_orientation(s0, s1, t0) * sk_orientation(s0, s1, t1) <= 0 &&
           sk_orientation(t0, t1, s0) * sk_orientation(t0, t1, s1) <= 0;
}

bool sk_rect_hits_segment(const SK_Segment& rect, const SK_Segment& s)
{
    // Finds a segment lying wholly inside, which meets no edge. One that passes right through has
    // both ends outside and is left to the edge tests, as is one touching just the right or bottom
    // edge.
    if (InHalfOpen(rect, POINT{s.x0, s.y0}) || InHalfOpen(rect, POINT{s.x1, s.y1}))
        return true;
    SK_Segment edges[4];
    EdgesOf(rect, edges);
    return std::any_of(edges, edges + 4, [&s](const SK_Segment& edge) { return sk_segments_intersect(edge, s); });
}

int sk_lowest_point(const POINT* points, int count)
{
    // Strict comparisons keep the first of equal points. A count of 0 also returns 0, so the
    // caller has to know that there is a point.
    int lowest = 0;
    for (int i = 1; i < count; ++i)
        if (points[i].y < points[lowest].y || (points[i].y == points[lowest].y && points[i].x < points[lowest].x))
            lowest = i;
    return lowest;
}

bool sk_rects_overlap(const SK_Segment& a, const SK_Segment& b)
{
    // Both rectangles need their edges in order. Spans 0 to 10 and 10 to 20 count as overlapping
    // because the comparisons include equality.
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

bool sk_rects_overlap(const RECT& a, const RECT& b) { return sk_rects_overlap(sk_segment_of(a), sk_segment_of(b)); }

// ---- SK_MultiLineObj ----

SK_MultiLineObj::SK_MultiLineObj(const POINT* points, int count) : m_points(points), m_count(count) {}

void SK_MultiLineObj::GetBox(SK_Segment& box) const
{
    // Starts from the first point, so the polyline must not be empty.
    box = {m_points[0].x, m_points[0].y, m_points[0].x, m_points[0].y};
    for (int i = 1; i < m_count; ++i) {
        box.x0 = std::min<int>(box.x0, m_points[i].x);
        box.y0 = std::min<int>(box.y0, m_points[i].y);
        box.x1 = std::max<int>(box.x1, m_points[i].x);
        box.y1 = std::max<int>(box.y1, m_points[i].y);
    }
}

bool SK_MultiLineObj::Contains(const POINT& p) const
{
    SK_Segment box;
    GetBox(box);
    if (!InClosed(box, p))
        return false;
    // A polyline of one point has no segments, so it contains nothing, not even that point.
    for (int i = 1; i < m_count; ++i)
        if (sk_segment_contains(sk_segment_from_points(m_points[i - 1], m_points[i]), p))
            return true;
    return false;
}

bool SK_MultiLineObj::IntersectsSegment(const SK_Segment& s) const
{
    SK_Segment box;
    GetBox(box);
    if (!sk_rect_hits_segment(box, s))
        return false;
    for (int i = 1; i < m_count; ++i)
        if (sk_segments_intersect(sk_segment_from_points(m_points[i - 1], m_points[i]), s))
            return true;
    return false;
}

bool SK_MultiLineObj::Intersects(const SK_Segment& rect) const
{
    SK_Segment box;
    GetBox(box);
    if (!sk_rects_overlap(rect, box))
        return false;
    for (int i = 1; i < m_count; ++i)
        if (sk_rect_hits_segment(rect, sk_segment_from_points(m_points[i - 1], m_points[i])))
            return true;
    return false;
}

bool SK_MultiLineObj::Within(const SK_Segment& rect) const
{
    SK_Segment box;
    GetBox(box);
    // Comparing the box is enough, because segments never leave the box of their end points.
    return rect.x0 <= box.x0 && box.x1 <= rect.x1 && rect.y0 <= box.y0 && box.y1 <= rect.y1;
}

void SK_MultiLineObj::SplineClosed(const POINT* points, int count)
{
    // Here the caller's array is borrowed and has to outlive the tests.
    if (count <= 2) {
        m_points = points;
        m_count = count;
        return;
    }
    // The input must not point into this object's own buffer, which is emptied before the points
    // are read.
    m_buffer.clear();
    if (m_buffer.capacity() < 200)
        m_buffer.reserve(200);
    // Each span takes four neighbouring points, with indices wrapping round. With 4 points, span 0
    // uses points 3, 0, 1 and 2, and the last span ends where the first began.
    for (int k = 0; k < count; ++k)
        AddBSplineSegment(points[(k + count - 1) % count], points[k], points[(k + 1) % count], points[(k + 2) % count]);
    // Set after the last span, since the buffer may move while it grows.
    m_points = m_buffer.data();
    m_count = static_cast<int>(m_buffer.size());
}

void SK_MultiLineObj::AddBSplineSegment(const POINT& a, const POINT& b, const POINT& c, const POINT& d)
{
    // Converts one B-spline span to Bezier form. The inner controls divide b-c into thirds, and
    // the ends come to (a + 4b + c) / 6 and (b + 4c + d) / 6, so neighbouring spans join. For x
    // values 0, 6, 12, 12 the controls are 6, 8, 10, 11.
    const DPoint first{(2.0 * b.x + a.x) / 3, (2.0 * b.y + a.y) / 3};
    const DPoint c1{(2.0 * b.x + c.x) / 3, (2.0 * b.y + c.y) / 3};
    const DPoint c2{(2.0 * c.x + b.x) / 3, (2.0 * c.y + b.y) / 3};
    const DPoint last{(2.0 * c.x + d.x) / 3, (2.0 * c.y + d.y) / 3};
    const DPoint start{(first.x + c1.x) / 2, (first.y + c1.y) / 2};
    const DPoint end{(last.x + c2.x) / 2, (last.y + c2.y) / 2};
    AddBezier(start, c1, c2, end);
}

void SK_MultiLineObj::AddBezier(DPoint p0, DPoint p1, DPoint p2, DPoint p3, int depth)
{
    // Halving stops making progress long before this depth; the limit only bounds the stack
    // for curves of extreme coordinates.
    constexpr int kMaxDepth = 40;
    auto mid = [](const DPoint& a, const DPoint& b) { return DPoint{(a.x + b.x) / 2, (a.y + b.y) / 2}; };
    // Repeated midpoints split the curve at its middle into p0, m01, m012, m and m, m123, m23, p3.
    // The left half is handled first, so points reach the buffer in curve order. A half equal to
    // the whole curve is dropped, as halving it again would change nothing.
    const DPoint m01 = mid(p0, p1), m12 = mid(p1, p2), m23 = mid(p2, p3);
    const DPoint m012 = mid(m01, m12), m123 = mid(m12, m23);
    const DPoint m = mid(m012, m123);
    if (IsFlat(p0, m012, m) || depth >= kMaxDepth)
        AddLine(p0, m);
    else if (!(m01 == p1 && m012 == p2 && m == p3))
        AddBezier(p0, m01, m012, m, depth + 1);
    if (IsFlat(m, m23, p3) || depth >= kMaxDepth)
        AddLine(m, p3);
    else if (!(m == p0 && m123 == p1 && m23 == p2))
        AddBezier(m, m123, m23, p3, depth + 1);
}

bool SK_MultiLineObj::IsFlat(const DPoint& a, const DPoint& b, const DPoint& c)
{
    // k is twice the triangle's area, that is, chord length times the height of b. The test
    // therefore passes when b is at most 1 unit from the line a-c: with a chord of 10 and height
    // 2, k is 20 and 100 >= 400 fails.
    const double k = a.x * b.y - b.x * a.y + b.x * c.y - c.x * b.y + c.x * a.y - a.x * c.y;
    return 1.0 * ((c.x - a.x) * (c.x - a.x) + (c.y - a.y) * (c.y - a.y)) >= k * k;
}

void SK_MultiLineObj::AddLine(const DPoint& p, const DPoint& q)
{
    if (m_buffer.size() == m_buffer.capacity())
        m_buffer.reserve(m_buffer.empty() ? 200 : m_buffer.capacity() * 2);
    // The start is stored just once; later calls rely on p being the previous call's q.
    if (m_buffer.empty())
        m_buffer.push_back(POINT{RoundAway(p.x), RoundAway(p.y)});
    m_buffer.push_back(POINT{RoundAway(q.x), RoundAway(q.y)});
}

// ---- SK_FillPolygonObj ----

void SK_FillPolygonObj::Normalize()
{
    if (m_count <= 0)
        return;
    // A closing duplicate would add a zero-length edge to the ring, so it is left out.
    int m = m_count;
    if (m > 1 && m_points[m - 1].x == m_points[0].x && m_points[m - 1].y == m_points[0].y)
        --m;
    const int k = sk_lowest_point(m_points, m);
    m_ring.assign(static_cast<std::size_t>(m) + 2, POINT{});
    for (int i = 0; i < m; ++i)
        m_ring[static_cast<std::size_t>(i) + 1] = m_points[(k + i) % m];
    // For points A, B, C with A lowest the ring is C, A, B, C, A. Walking it up to the second-last
    // entry passes each edge once.
    m_ring[static_cast<std::size_t>(m) + 1] = m_ring[1];
    m_ring[0] = m_ring[static_cast<std::size_t>(m)];
}

bool SK_FillPolygonObj::Contains(const POINT& p)
{
    if (m_ring.empty())
        Normalize();
    if (m_ring.empty())
        return false;
    int crossings = 0;
    // Counts the edges crossed by a ray from p towards larger x. A vertex level with p counts as
    // above, so a ray through a vertex does not count both edges that pass through it.
    bool above = m_ring[0].y >= p.y;
    for (std::size_t i = 0; i + 2 < m_ring.size(); ++i) {
        const Wide ax = Wide{m_ring[i].x} - p.x, ay = Wide{m_ring[i].y} - p.y;
        const Wide bx = Wide{m_ring[i + 1].x} - p.x, by = Wide{m_ring[i + 1].y} - p.y;
        if (sk_segment_contains(sk_segment_from_points(m_ring[i], m_ring[i + 1]), p))
            return true;
        const bool nowAbove = by >= 0;
        if (nowAbove != above) {
            if (ax >= 0 && bx >= 0) {
                ++crossings;
            } else if ((ax >= 0) != (bx >= 0)) {
                // The edge spans p's column, so the crossing's x is compared with p without
                // dividing; the sign of dy turns the inequality. From (-2,-4) to (6,4) relative to
                // p, -16 > -32 holds, matching a crossing at x = 2.
                const Wide dx = bx - ax, dy = by - ay;
                if ((dy >= 0 && ax * dy > ay * dx) || (dy < 0 && ax * dy < ay * dx))
                    ++crossings;
            }
        }
        above = nowAbove;
    }
    return crossings % 2 == 1;
}

bool SK_FillPolygonObj::IntersectsSegment(const SK_Segment& s)
{
    if (m_ring.empty())
        Normalize();
    SK_Segment box;
    GetBox(box);
    if (!sk_rect_hits_segment(box, s))
        return false;
    const SK_MultiLineObj closed(m_ring.data(), static_cast<int>(m_ring.size()) - 1);
    // A segment wholly inside meets no boundary edge, so its ends are tested too.
    return closed.IntersectsSegment(s) || Contains(POINT{s.x0, s.y0}) || Contains(POINT{s.x1, s.y1});
}

bool SK_FillPolygonObj::Intersects(const SK_Segment& rect)
{
    SK_Segment box;
    GetBox(box);
    if (!sk_rects_overlap(rect, box))
        return false;
    if (rect.x0 <= box.x0 && box.x1 <= rect.x1 && rect.y0 <= box.y0 && box.y1 <= rect.y1)
        return true;
    const SK_Segment edges[4] = {{rect.x0, rect.y1, rect.x1, rect.y1},
                                 {rect.x1, rect.y0, rect.x1, rect.y1},
                                 {rect.x0, rect.y0, rect.x1, rect.y0},
                                 {rect.x0, rect.y0, rect.x0, rect.y1}};
    // IntersectsSegment also looks for edge ends inside the polygon, which finds a rectangle that
    // the polygon surrounds.
    return std::any_of(edges, edges + 4, [this](const SK_Segment& edge) { return IntersectsSegment(edge); });
}

// ---- Pens, brushes and fonts ----

bool sk_is_null_pen(const CPen* pen)
{
    LOGPEN description;
    // A missing pen, or one whose description cannot be read, is not reported as null;
    // sk_has_usable_pen checks for a missing pen itself.
    return pen && pen->GetObject(sizeof description, &description) && (description.lopnStyle & PS_STYLE_MASK) == PS_NULL;
}

bool sk_is_hollow_brush(const CBrush* brush)
{
    LOGBRUSH description;
    return brush && brush->GetObject(sizeof description, &description) && description.lbStyle == BS_NULL;
}

int sk_pen_width(const CPen* pen)
{
    LOGPEN description;
    return pen && pen->GetObject(sizeof description, &description) ? description.lopnWidth.x : 0;
}

COLORREF sk_pen_color(const CPen* pen)
{
    LOGPEN description;
    return pen && pen->GetObject(sizeof description, &description) ? description.lopnColor : RGB(0, 0, 0);
}

void sk_store_pen(SK_Graphic& graphic, SK_BoundsValue<CPen*>& slot, CPen* pen)
{
    // Storing the same pen again keeps the cached extents.
    if (pen == slot)
        return;
    graphic.SetBounds(slot, pen);
    graphic.InvalidateCaches();
}

bool sk_has_usable_pen(const SK_Graphic* state)
{
    const CPen* pen = state ? state->GetPen() : nullptr;
    return pen && pen->GetSafeHandle() && !sk_is_null_pen(pen);
}

int sk_pen_tolerance(const SK_Graphic* state)
{
    const int width = sk_pen_width(state ? state->GetPen() : nullptr);
    // Integer halving: width 5 gives 2.
    return width < 2 ? 0 : width / 2;
}

SIZE sk_text_extent(CFont* font, const char* text, int length)
{
    if (!font || !text)
        return SIZE{0, 0};
    if (length < 0)
        length = static_cast<int>(std::strlen(text));
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CFont* old = screen.SelectObject(font);
    const CSize size = screen.GetTextExtent(text, length);
    // The font is deselected before the context goes away, so the caller's font is not left
    // selected in it.
    if (old)
        screen.SelectObject(old);
    return size;
}

int sk_font_line_height(CFont* font)
{
    if (!font)
        return 0;
    CDC screen;
    screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr);
    CFont* old = screen.SelectObject(font);
    TEXTMETRIC metrics;
    const BOOL read = screen.GetTextMetrics(&metrics);
    if (old)
        screen.SelectObject(old);
    // The metrics are filled in just when the call succeeds, hence 0 on failure.
    return read ? metrics.tmHeight + metrics.tmExternalLeading : 0;
}
