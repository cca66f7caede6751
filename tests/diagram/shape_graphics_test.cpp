// Point, line, polyline, rectangle, polygon and ellipse graphics: the exact integer geometry
// under their hit tests, their stored geometry, extents, containment, and how they are drawn.
#include "diagram_fixtures.h"

#include "diagram/GRLINES.h"
#include "diagram/GRPOLY.h"
#include "diagram/GRUTILS.h"
#include "diagram/Grelps.h"
#include "diagram/Grverts.h"

#include <algorithm>
#include <vector>

namespace {

// ---- Geometry ----

TEST(Geometry, SegmentContainsOnlyExactPoints)
{
    // The segment rises 1 for each 2 across. (3, 1) gives 3*5 - 1*10 = 5, not 0, so it is off the
    // line. (12, 6) and (-2, -1) are on the line but beyond the ends.
    const SK_Segment s = sk_make_segment(0, 0, 10, 5);
    struct Case
    {
        POINT p;
        bool inside;
    } cases[] = {{{2, 1}, true}, {{3, 1}, false}, {{0, 0}, true}, {{10, 5}, true}, {{12, 6}, false}, {{-2, -1}, false}};
    for (const Case& c : cases)
        EXPECT_EQ(sk_segment_contains(s, c.p), c.inside) << c.p.x << "," << c.p.y;
}

TEST(Geometry, OrientationByTurnAndAlongTheLine)
{
    // On a turn the sign of d decides: for (5, -5), d = 0*5 - 10*(-5) = 50, which gives 1. When d
    // is 0 the position along the line decides, and 0 is left for points on the segment.
    struct Case
    {
        POINT p2;
        int expected;
    } cases[] = {
        {{5, 5}, -1},    // below the x axis in screen terms: d = 0*5 - 10*5 < 0
        {{5, -5}, 1},
        {{-3, 0}, -1},   // collinear, behind the start
        {{15, 0}, 1},    // collinear, beyond the end
        {{5, 0}, 0},     // collinear, on the segment
    };
    for (const Case& c : cases)
        EXPECT_EQ(sk_orientation({0, 0}, {10, 0}, c.p2), c.expected) << c.p2.x << "," << c.p2.y;
}

TEST(Geometry, SegmentsIntersectWhenTheyTouchButNotAcrossAGap)
{
    EXPECT_TRUE(sk_segments_intersect(sk_make_segment(0, 0, 10, 10), sk_make_segment(0, 10, 10, 0)));
    // Sharing the end point (5, 5) is enough to intersect. The next pair lies on one line with a
    // gap from x = 4 to x = 6, so being collinear alone must not count.
    EXPECT_TRUE(sk_segments_intersect(sk_make_segment(0, 0, 5, 5), sk_make_segment(5, 5, 9, 0)));
    EXPECT_FALSE(sk_segments_intersect(sk_make_segment(0, 0, 4, 0), sk_make_segment(6, 0, 10, 0)));
    EXPECT_FALSE(sk_segments_intersect(sk_make_segment(0, 0, 10, 0), sk_make_segment(0, 1, 10, 1)));
}

TEST(Geometry, RectangleHitsASegmentByEndPointOrEdge)
{
    const SK_Segment rect = sk_make_segment(0, 0, 10, 10);
    EXPECT_TRUE(sk_rect_hits_segment(rect, sk_make_segment(5, 5, 50, 50)));      // end inside
    EXPECT_TRUE(sk_rect_hits_segment(rect, sk_make_segment(-5, 5, 15, 5)));      // crosses
    EXPECT_TRUE(sk_rect_hits_segment(rect, sk_make_segment(10, 10, 20, 20)));    // touches the corner
    // One unit to the right of the edge at x = 10, so there is no tolerance around the rectangle.
    EXPECT_FALSE(sk_rect_hits_segment(rect, sk_make_segment(11, 0, 11, 10)));
}

TEST(Geometry, LowestPointTakesSmallestYThenX)
{
    // Three points have the smallest y, 1. Of these, indices 2 and 4 share the smallest x, and the
    // first of the two equal points wins.
    const POINT points[] = {{5, 3}, {2, 1}, {1, 1}, {0, 4}, {1, 1}};
    EXPECT_EQ(sk_lowest_point(points, 5), 2);
}

TEST(Geometry, FilledRingContainsCornersAndEdgesOnly)
{
    const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}};
    SK_FillPolygonObj ring(square, 4);
    // The list ends with (5, 5), which is neither a corner nor an edge point: the inside of the
    // ring counts as well.
    for (const POINT p : {POINT{0, 0}, POINT{10, 0}, POINT{10, 10}, POINT{0, 10}, POINT{5, 0}, POINT{10, 5}, POINT{5, 5}})
        EXPECT_TRUE(ring.Contains(p)) << p.x << "," << p.y;
    // Right of an edge's end on the same horizontal: the crossings pair up.
    for (const POINT p : {POINT{15, 10}, POINT{15, 0}, POINT{-1, 5}, POINT{5, 11}})
        EXPECT_FALSE(ring.Contains(p)) << p.x << "," << p.y;
}

TEST(Geometry, ConcaveRingExcludesItsNotch)
{
    // A U with arms at x 0 to 10 and 20 to 30. To the right of (15, 20) lie two edges, at x = 20
    // and x = 30, an even number, so the point is outside. From (5, 20) there are three, so it is
    // inside.
    const POINT u[] = {{0, 0}, {30, 0}, {30, 30}, {20, 30}, {20, 10}, {10, 10}, {10, 30}, {0, 30}};
    SK_FillPolygonObj ring(u, 8);
    EXPECT_TRUE(ring.Contains({5, 20}));
    EXPECT_TRUE(ring.Contains({25, 20}));
    EXPECT_FALSE(ring.Contains({15, 20}));
}

TEST(Geometry, NormalizeDropsTheClosingDuplicateAndStartsAtTheLowestPoint)
{
    const POINT closed[] = {{10, 10}, {0, 10}, {5, 0}, {10, 10}};
    SK_FillPolygonObj ring(closed, 4);
    ring.Normalize();
    const std::vector<POINT>& r = ring.GetRing();
    // Without the closing duplicate three points remain. The lowest, (5, 0), sits at index 1;
    // index 0 repeats the last point and index 4 the first, so code walking indices 1 to 3 finds
    // both neighbours without wrapping round.
    ASSERT_EQ(r.size(), 5u);   // 3 points + 2
    const POINT expected[] = {{0, 10}, {5, 0}, {10, 10}, {0, 10}, {5, 0}};
    for (std::size_t i = 0; i < r.size(); ++i)
        EXPECT_TRUE(r[i].x == expected[i].x && r[i].y == expected[i].y) << i;
}

TEST(Geometry, StraightPolylinesContainTheirOwnPoints)
{
    // A straight poly-line has a box with no height or no width, so a box test that excluded its
    // borders would reject points on the line. (13, 5) lies between two vertices, and (13, 6)
    // misses by one unit.
    const POINT horizontal[] = {{0, 5}, {10, 5}, {20, 5}};
    const SK_MultiLineObj h(horizontal, 3);
    EXPECT_TRUE(h.Contains({0, 5}));
    EXPECT_TRUE(h.Contains({20, 5}));
    EXPECT_TRUE(h.Contains({13, 5}));
    EXPECT_FALSE(h.Contains({13, 6}));
    const POINT vertical[] = {{3, 0}, {3, 9}};
    EXPECT_TRUE(SK_MultiLineObj(vertical, 2).Contains({3, 9}));
}

TEST(Geometry, ClosedSplineOverASquareIsAClosedRoundedOutline)
{
    const POINT square[] = {{0, 0}, {50, 0}, {100, 0}, {100, 50}, {100, 100}, {50, 100}, {0, 100}, {0, 50}};
    SK_MultiLineObj spline;
    spline.SplineClosed(square, 8);
    // The curves are flattened into short segments, so there are more points than the 8 control
    // points.
    ASSERT_GT(spline.GetCount(), 8);
    const POINT* p = spline.GetPoints();
    // The first Bezier starts at the mid of (2*(0,0)+(0,50))/3 and (2*(0,0)+(50,0))/3.
    EXPECT_EQ(p[0].x, 8);
    // 50/3 is 16.67, and half of that is 8.33, which becomes 8.
    EXPECT_EQ(p[0].y, 8);
    EXPECT_EQ(p[spline.GetCount() - 1].x, p[0].x);
    EXPECT_EQ(p[spline.GetCount() - 1].y, p[0].y);
    // Straight runs of control points keep the outline on the square's edges; corners are cut.
    SK_Segment box;
    spline.GetBox(box);
    EXPECT_EQ(box.x0, 0);
    EXPECT_EQ(box.x1, 100);
    EXPECT_FALSE(spline.Contains({0, 0}));
}

// ---- Shapes ----

class ShapeTest : public DocumentTest
{
protected:
    CPen thin{PS_SOLID, 1, RGB(0, 0, 0)};
    // Differs from the thin pen in both width and colour, so a drawing that ignores either one
    // shows in the pixels.
    CPen wide{PS_SOLID, 5, RGB(255, 0, 0)};
    CPen none{PS_NULL, 1, RGB(0, 0, 0)};
    CBrush solid{RGB(0, 0, 255)};
    CBrush hollow;

    void SetUp() override
    {
        DocumentTest::SetUp();
        LOGBRUSH description{BS_NULL, 0, 0};
        // A null brush cannot be made from a colour, so it is built from a description before the
        // tests use it.
        hollow.CreateBrushIndirect(&description);
    }

    static float ToleranceOf(SK_Graphic& g)
    {
        // The start value of -1 is no valid tolerance, so a GetExtent that failed to set it would
        // not pass for 0. The graphic is passed as its own state.
        float x0, y0, cx, cy, tolerance = -1;
        g.GetExtent(x0, y0, cx, cy, tolerance, &g);
        return tolerance;
    }
};

TEST_F(ShapeTest, RectangleStoresOrderedCorners)
{
    // The corners come in as bottom left and top right. Each axis is ordered separately, which
    // gives (10, 5) and (30, 40).
    SK_Rect rect({10, 40}, {30, 5});
    POINT a, b;
    rect.GetOriginal(a, b);
    EXPECT_EQ(a.x, 10);
    EXPECT_EQ(a.y, 5);
    EXPECT_EQ(b.x, 30);
    EXPECT_EQ(b.y, 40);
}

TEST_F(ShapeTest, EllipseControlPointsRoundTheirOffsetsFirst)
{
    SK_Ellipse ellipse({100, 100}, 100, 50);
    const POINT* p = ellipse.ComputeControlPoints(nullptr);
    EXPECT_EQ(p[0].x, 142);
    EXPECT_EQ(p[0].y, 151);
    // Points 2 and 6 mirror each other about the centre: 100 - 103 = -3 and 100 + 103 = 203, and
    // in y 100 + 21 and 100 - 21. Each offset is made an integer before it is added or subtracted.
    // Rounding the sums instead could break the symmetry.
    EXPECT_EQ(p[2].x, -3);
    EXPECT_EQ(p[2].y, 121);
    EXPECT_EQ(p[6].x, 203);
    EXPECT_EQ(p[6].y, 79);
}

TEST_F(ShapeTest, PenWidthGivesTheTolerance)
{
    SK_Rect rect({0, 0}, {10, 10});
    SK_Ellipse ellipse({0, 0}, 10, 10);
    SK_Line line({0, 0}, {10, 10});
    const POINT points[] = {{0, 0}, {5, 5}};
    SK_MultiLine polyline(points, 2);
    rect.SetPen(&thin);
    ellipse.SetPen(&thin);
    line.SetPen(&thin);
    polyline.SetPen(&thin);
    EXPECT_EQ(ToleranceOf(rect), 0.0f);
    EXPECT_EQ(ToleranceOf(ellipse), 0.0f);
    EXPECT_EQ(ToleranceOf(line), 0.0f);
    rect.SetPen(&wide);
    ellipse.SetPen(&wide);
    line.SetPen(&wide);
    polyline.SetPen(&wide);   // drops the cached extent
    EXPECT_EQ(ToleranceOf(rect), 2.0f);
    // The ellipse keeps the half unit, 5/2 = 2.5, while the other shapes get 2. A pen of width 1
    // gives 0 for the ellipse too, not 0.5.
    EXPECT_EQ(ToleranceOf(ellipse), 2.5f);
    EXPECT_EQ(ToleranceOf(line), 2.0f);
    EXPECT_EQ(ToleranceOf(polyline), 2.0f);
}

TEST_F(ShapeTest, CircleContainsItsOutlineOrItsDisc)
{
    SK_Circle circle({0, 0}, 5);
    circle.SetBrush(&hollow);
    // (3, 4) is exactly on the circle, since 9 + 16 = 25. With the hollow brush (1, 1) misses,
    // because only the outline counts. With the solid brush it hits, but (4, 4) is still outside,
    // as 16 + 16 = 32 is more than 25.
    for (const POINT p : {POINT{5, 0}, POINT{0, -5}, POINT{3, 4}})
        EXPECT_TRUE(circle.ContainsWithState(p, &circle)) << p.x << "," << p.y;
    EXPECT_FALSE(circle.ContainsWithState({1, 1}, &circle));
    circle.SetBrush(&solid);
    EXPECT_TRUE(circle.ContainsWithState({1, 1}, &circle));
    EXPECT_FALSE(circle.ContainsWithState({4, 4}, &circle));
}

TEST_F(ShapeTest, RectangleContainsItsEdgesOrItsArea)
{
    SK_Rect rect({0, 0}, {10, 10});
    rect.SetBrush(&hollow);
    EXPECT_TRUE(rect.ContainsWithState({10, 10}, &rect));
    EXPECT_TRUE(rect.ContainsWithState({0, 5}, &rect));
    // The centre is missed while the brush is hollow and hit once it is solid. The edges count in
    // both cases, including the right and bottom ones at 10.
    EXPECT_FALSE(rect.ContainsWithState({5, 5}, &rect));
    rect.SetBrush(&solid);
    EXPECT_TRUE(rect.ContainsWithState({5, 5}, &rect));
    EXPECT_TRUE(rect.ContainsWithState({10, 5}, &rect));
    EXPECT_FALSE(rect.ContainsWithState({11, 5}, &rect));
}

TEST_F(ShapeTest, HollowPolygonIsHitOnItsClosingEdge)
{
    const POINT triangle[] = {{0, 0}, {20, 0}, {0, 20}};
    SK_Polygon polygon(triangle, 3);
    polygon.SetBrush(&hollow);
    // On the slanted edge from (20, 0) to (0, 20), where x + y = 20. (5, 5) adds up to 10 and lies
    // inside, so it is hit when the brush is solid and missed when it is hollow.
    EXPECT_TRUE(polygon.ContainsWithState({10, 10}, &polygon));
    EXPECT_TRUE(polygon.ContainsWithState({0, 10}, &polygon));   // the closing edge
    EXPECT_FALSE(polygon.ContainsWithState({5, 5}, &polygon));
    polygon.SetBrush(&solid);
    EXPECT_TRUE(polygon.ContainsWithState({5, 5}, &polygon));
}

TEST_F(ShapeTest, LinePointAndVerticesHitTests)
{
    SK_Line line({0, 0}, {10, 10});
    EXPECT_TRUE(line.ContainsWithState({5, 5}, &line));
    // A point one unit off the line is missed; the hit test adds no tolerance here.
    EXPECT_FALSE(line.ContainsWithState({5, 6}, &line));
    SK_Point point({3, 4});
    EXPECT_TRUE(point.ContainsWithState({3, 4}, &point));
    EXPECT_FALSE(point.ContainsWithState({4, 4}, &point));

    const POINT a[] = {{0, 0}, {5, 5}};
    const POINT b[] = {{5, 5}, {0, 0}};
    EXPECT_TRUE(SK_Vertices(a, 2) == SK_Vertices(a, 2));
    // The same two points in reverse order are not equal: the comparison depends on direction.
    EXPECT_TRUE(SK_Vertices(a, 2) != SK_Vertices(b, 2));
}

TEST_F(ShapeTest, LineExtentUnderIdentity)
{
    SK_Line line({0, 0}, {10, 10});
    line.SetPen(&wide);
    float x0, y0, cx, cy, tolerance;
    line.GetExtent(x0, y0, cx, cy, tolerance, &line);
    EXPECT_EQ(x0, 0.0f);
    EXPECT_EQ(y0, 0.0f);
    // Half of the 10 units the line spans, not the full size.
    EXPECT_EQ(cx, 5.0f);
    EXPECT_EQ(cy, 5.0f);
    EXPECT_EQ(tolerance, 2.0f);
}

// ---- Drawing ----

class ShapeDrawingTest : public ShapeTest
{
protected:
    // Lists the pixels row by row, so two images of the same size can be compared whole with ==.
    static std::vector<COLORREF> Pixels(CImageDC& dc)
    {
        std::vector<COLORREF> pixels;
        for (int y = 0; y < dc.GetHeight(); ++y)
            for (int x = 0; x < dc.GetWidth(); ++x)
                pixels.push_back(dc.GetDevicePixel(x, y));
        return pixels;
    }

    // The graphic drawn into a fresh image.
    static std::vector<COLORREF> Render(SK_Graphic& g, bool printing = false)
    {
        // The same size as the image in RenderDirect, because the pixel lists are compared one to
        // one.
        CImageDC dc(120, 120);
        dc.m_bPrinting = printing;
        g.Draw(&dc);
        return Pixels(dc);
    }

    // The same pen and brush selected, then draw is called on a fresh image. Call it after the
    // graphic has drawn: drawing gives the pen and brush the state's colours.
    template <typename Fn>
    std::vector<COLORREF> RenderDirect(CPen* pen, CBrush* brush, Fn draw)
    {
        CImageDC dc(120, 120);
        CPen* oldPen = dc.SelectObject(pen);
        CBrush* oldBrush = dc.SelectObject(brush);
        draw(dc);
        // The old pen and brush go back in before the image is destroyed, so the test's own
        // objects are not left selected and can be used again.
        dc.SelectObject(oldPen);
        dc.SelectObject(oldBrush);
        return Pixels(dc);
    }

    // The box of two corners mapped by the graphic's transformer.
    static RECT MappedBox(SK_Graphic& g, POINT a, POINT b)
    {
        // a and b are copies, so transforming them in place does not touch the caller's points. A
        // turn can swap left with right or top with bottom, hence the minimum and maximum below.
        g.TransformPoint(a, &g);
        g.TransformPoint(b, &g);
        return RECT{std::min(a.x, b.x), std::min(a.y, b.y), std::max(a.x, b.x), std::max(a.y, b.y)};
    }

    static void Turn(SK_Graphic& g, float degrees)
    {
        // Turns about the centre of the 120 by 120 image, which is also the centre of the shapes
        // turned in these tests, so they stay in view.
        g.Rotate(degrees, 60, 60);
    }
};

TEST_F(ShapeDrawingTest, QuarterTurnDrawsTheBoxPrimitives)
{
    SK_Rect rect({30, 40}, {90, 80});
    rect.SetPen(&thin);
    rect.SetBrush(&solid);
    Turn(rect, 90);
    const RECT box = MappedBox(rect, {30, 40}, {90, 80});
    // The 60 by 40 rectangle stands on its short side after the quarter turn, so its width is now
    // 40.
    EXPECT_EQ(box.right - box.left, 40);
    // Rendered before the direct drawing because this gives the pen and brush their final colours.
    // In the other order the two images could differ in colour alone.
    const auto drawn = Render(rect);
    EXPECT_EQ(drawn, RenderDirect(&thin, &solid, [&](CDC& dc) { dc.Rectangle(&box); }));

    SK_Ellipse ellipse({60, 60}, 30, 15);
    ellipse.SetPen(&thin);
    ellipse.SetBrush(&solid);
    Turn(ellipse, 90);
    // The unturned box of the ellipse: 60 - 30 to 60 + 30 across and 60 - 15 to 60 + 15 down.
    const RECT ellipseBox = MappedBox(ellipse, {30, 45}, {90, 75});
    const auto drawnEllipse = Render(ellipse);
    EXPECT_EQ(drawnEllipse, RenderDirect(&thin, &solid, [&](CDC& dc) { dc.Ellipse(&ellipseBox); }));
}

TEST_F(ShapeDrawingTest, FortyFiveDegreesDrawsPolygons)
{
    SK_Rect rect({30, 40}, {90, 80});
    rect.SetPen(&thin);
    rect.SetBrush(&solid);
    Turn(rect, 45);
    const POINT corners[4] = {{30, 40}, {30, 80}, {90, 80}, {90, 40}};
    POINT mapped[5];
    rect.TransformPointsTo(corners, 4, mapped, &rect);
    // Repeats the first corner, so the polygon is passed with five points.
    mapped[4] = mapped[0];
    const auto drawn = Render(rect);
    EXPECT_EQ(drawn, RenderDirect(&thin, &solid, [&](CDC& dc) { dc.Polygon(mapped, 5); }));

    SK_Ellipse ellipse({60, 60}, 30, 15);
    ellipse.SetPen(&thin);
    ellipse.SetBrush(&solid);
    Turn(ellipse, 45);
    int count = 0;
    const POINT* controls = sk_ellipse_points(&ellipse, count);
    SK_MultiLineObj outline;
    // Builds the expected outline from the ellipse's control points with the closed spline, so
    // this checks which polygon is drawn and not the shape of the curve itself.
    outline.SplineClosed(controls, count);
    std::vector<POINT> flattened(outline.GetPoints(), outline.GetPoints() + outline.GetCount());
    const auto drawnEllipse = Render(ellipse);
    EXPECT_EQ(drawnEllipse,
              RenderDirect(&thin, &solid, [&](CDC& dc) { dc.Polygon(flattened.data(), static_cast<int>(flattened.size())); }));
}

TEST_F(ShapeDrawingTest, PrintingDrawsAWideRedLineWithTheThinBlackPen)
{
    SK_Line line({10, 60}, {110, 60});
    line.SetPen(&wide);
    const std::vector<COLORREF> printed = Render(line, true);
    // Printing replaces both the width of 5 and the red colour. The brush passed below has no
    // effect on a line.
    CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    EXPECT_EQ(printed, RenderDirect(&black, &solid, [](CDC& dc) {
                  dc.MoveTo(10, 60);
                  dc.LineTo(110, 60);
              }));
    // The screen drawing must differ; otherwise the comparison above would also hold if printing
    // changed nothing.
    EXPECT_NE(Render(line, false), printed);
}

TEST_F(ShapeDrawingTest, PrintingOutlinesARectangleWithTheThinBlackPenButAnEllipseWithItsOwn)
{
    SK_Rect rect({20, 30}, {100, 90});
    rect.SetPen(&wide);
    rect.SetBrush(&solid);
    const std::vector<COLORREF> printed = Render(rect, true);
    CPen black(PS_SOLID, 0, RGB(0, 0, 0));
    // The fill is kept in print; only the outline changes to the thin black pen.
    EXPECT_EQ(printed, RenderDirect(&black, &solid, [](CDC& dc) { dc.Rectangle(20, 30, 100, 90); }));
    EXPECT_NE(Render(rect, false), printed);

    SK_Ellipse ellipse({60, 60}, 40, 25);
    ellipse.SetPen(&wide);
    ellipse.SetBrush(&solid);
    // An ellipse takes no notice of printing and keeps its wide red outline, unlike the rectangle.
    EXPECT_EQ(Render(ellipse, true), Render(ellipse, false));
}

TEST_F(ShapeDrawingTest, NullPenDrawsNothing)
{
    SK_Point point({10, 10});
    point.SetPen(&none);
    SK_Line line({0, 0}, {50, 50});
    line.SetPen(&none);
    const POINT points[] = {{0, 0}, {40, 40}, {80, 0}};
    SK_MultiLine polyline(points, 3);
    // An untouched image serves as the reference, so a single stray pixel fails the comparison.
    CImageDC empty(120, 120);
    const std::vector<COLORREF> white = Pixels(empty);
    EXPECT_EQ(Render(point), white);
    EXPECT_EQ(Render(line), white);
    EXPECT_EQ(Render(polyline), white);   // no pen anywhere on its path
}

} // namespace
