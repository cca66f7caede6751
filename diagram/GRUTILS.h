// Geometry and drawing helpers shared by the graphics: exact integer tests on segments and
// rectangles, the polyline and filled-polygon hit-test objects (with the flattening of closed
// B-splines), and queries on pens, brushes and fonts.
#pragma once

#include "platform/geometry.h"

#include <vector>

class CBrush;
class CFont;
class CPen;
class SK_Graphic;
template <class T>
class SK_BoundsValue;

// A segment from (x0, y0) to (x1, y1); the same four ints also serve as a rectangle (left, top,
// right, bottom).
struct SK_Segment
{
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

SK_Segment sk_make_segment(int x0, int y0, int x1, int y1);
SK_Segment sk_segment_from_points(const POINT& p, const POINT& q);

// p lies on the segment exactly (end points included).
bool sk_segment_contains(const SK_Segment& s, const POINT& p);
// The turn from p0-p1 to p0-p2: -1 or +1 by the side of p2; for collinear points -1 when p2
// lies behind p0, +1 when beyond p1, 0 when on the segment.
int sk_orientation(const POINT& p0, const POINT& p1, const POINT& p2);
// The segments meet (touching counts).
bool sk_segments_intersect(const SK_Segment& s, const SK_Segment& t);
// An end point of s lies in the rectangle (half-open) or s meets one of its edges.
bool sk_rect_hits_segment(const SK_Segment& rect, const SK_Segment& s);
// The index of the point with the smallest y, then the smallest x; the first such.
int sk_lowest_point(const POINT* points, int count);
// Two rectangles overlap or touch (edges included).
bool sk_rects_overlap(const SK_Segment& a, const SK_Segment& b);
bool sk_rects_overlap(const RECT& a, const RECT& b);
SK_Segment sk_segment_of(const RECT& rect);

// An open polyline for hit tests, over an array it neither copies nor frees; after a spline
// flattening it works on a buffer of its own. Built over at least one point.
class SK_MultiLineObj
{
public:
    SK_MultiLineObj(const POINT* points = nullptr, int count = 0);
    virtual ~SK_MultiLineObj() = default;
    SK_MultiLineObj(const SK_MultiLineObj&) = delete;
    SK_MultiLineObj& operator=(const SK_MultiLineObj&) = delete;

    const POINT* GetPoints() const { return m_points; }
    int GetCount() const { return m_count; }

    void GetBox(SK_Segment& box) const;
    // The box pre-test includes its edges, so a horizontal or vertical polyline contains its
    // own points.
    bool Contains(const POINT& p) const;
    bool IntersectsSegment(const SK_Segment& s) const;
    bool Intersects(const SK_Segment& rect) const;
    bool Within(const SK_Segment& rect) const;
    // With more than 2 points, flattens the closed uniform cubic B-spline over them into the
    // buffer and works on it; otherwise works on the points as given.
    void SplineClosed(const POINT* points, int count);

protected:
    struct DPoint
    {
        double x, y;
        bool operator==(const DPoint&) const = default;
    };
    void AddBSplineSegment(const POINT& a, const POINT& b, const POINT& c, const POINT& d);
    void AddBezier(DPoint p0, DPoint p1, DPoint p2, DPoint p3, int depth = 0);
    static bool IsFlat(const DPoint& a, const DPoint& b, const DPoint& c);
    void AddLine(const DPoint& p, const DPoint& q);

    std::vector<POINT> m_buffer;
    const POINT* m_points = nullptr;
    int m_count = 0;
};

// A filled polygon (closed implicitly) for hit tests; the boundary belongs to it.
class SK_FillPolygonObj : public SK_MultiLineObj
{
public:
    using SK_MultiLineObj::SK_MultiLineObj;

    // Builds the ring: the points without a closing duplicate, starting at the lowest point,
    // with the last point before and the first after.
    void Normalize();
    const std::vector<POINT>& GetRing() const { return m_ring; }
    bool Contains(const POINT& p);
    bool IntersectsSegment(const SK_Segment& s);
    bool Intersects(const SK_Segment& rect);

private:
    std::vector<POINT> m_ring;
};

// Pen, brush and font queries; a missing object gives the defaults stated.
bool sk_is_null_pen(const CPen* pen);
bool sk_is_hollow_brush(const CBrush* brush);
int sk_pen_width(const CPen* pen);
COLORREF sk_pen_color(const CPen* pen);   // black when missing
// Stores the pen in a graphic's slot; a changed pen drops the graphic's cached extents, as its
// width is part of them.
void sk_store_pen(SK_Graphic& graphic, SK_BoundsValue<CPen*>& slot, CPen* pen);
// The state has a pen that draws (one not of style PS_NULL).
bool sk_has_usable_pen(const SK_Graphic* state);
// The hit tolerance of a line drawn with the state's pen: half its width, 0 below 2.
int sk_pen_tolerance(const SK_Graphic* state);
// Measured on a screen context; length -1 takes the whole text; (0, 0) without font or text.
SIZE sk_text_extent(CFont* font, const char* text, int length);
// Text height plus external leading; 0 without a font.
int sk_font_line_height(CFont* font);
