// The ellipse, line, point-list, growing vertex and group rubber bands: what each reports as
// the pointer moves, and how the growing bands add, remove and insert vertices.
#include "diagram/RUBCURVE.h"
#include "diagram/RUBGROUP.h"
#include "diagram/RUBLINE.h"
#include "diagram/RUBVERTS.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// The typed parameters let a braced list of points stand for the expected vector; EXPECT_EQ would
// split such a list at its commas. Length and order both count.
bool Same(const std::vector<CPoint>& a, const std::vector<CPoint>& b) { return a == b; }

// Each band gets its figure first and the pointer second, through Track; the getters then write
// into the caller's points. The bands run with null for their first two arguments, so all that is
// checked is their arithmetic.
TEST(CurveBands, EllipseRadiiFollowThePointerAndASlidingOneKeepsThem)
{
    SK_RubberEllipse ellipse(nullptr, nullptr, CPoint(50, 50), CPoint(50, 50));
    ellipse.Track(CPoint(80, 50));
    CPoint radii;
    ellipse.GetCurrentRadii(radii);
    EXPECT_EQ(radii, CPoint(30, 0));   // level with the centre: a flat ellipse

    // The last point is where the figure was grasped, so the centre moves by the difference and
    // not to the pointer: (90, 70) less (60, 50) is (30, 20), which takes (50, 50) to (80, 70).
    SK_SlidingEllipse sliding(nullptr, nullptr, CPoint(50, 50), CPoint(20, 10), CPoint(60, 50));
    sliding.Track(CPoint(90, 70));
    CPoint centre;
    sliding.GetCurrent(centre, radii);
    EXPECT_EQ(centre, CPoint(80, 70));
    EXPECT_EQ(radii, CPoint(20, 10));

    // A circle has one radius for both axes, the distance from the centre: the root of 3 * 3 + 4 *
    // 4 is 5.
    SK_RubberCircle circle(nullptr, nullptr, CPoint(0, 0), CPoint(0, 0));
    circle.Track(CPoint(3, 4));
    circle.GetCurrentRadii(radii);
    EXPECT_EQ(radii, CPoint(5, 5));
}

TEST(CurveBands, BoundsOfLinesAndEllipsesIncludeTheOffset)
{
    SK_RubberLine line(nullptr, nullptr, CPoint(0, 0), CPoint(10, 5), CPoint(100, 100));
    CRect r;
    line.GetBounds(r);
    EXPECT_EQ(r, CRect(100, 100, 110, 105));
    // The second point gives the radii, 10 and 5, around a centre that the offset puts at (100,
    // 100). The box therefore spans 90 to 110 across and 95 to 105 down.
    SK_RubberEllipse ellipse(nullptr, nullptr, CPoint(0, 0), CPoint(10, 5), CPoint(100, 100));
    ellipse.GetBounds(r);
    EXPECT_EQ(r, CRect(90, 95, 110, 105));
    const POINT points[] = {{0, 0}, {10, 5}};
    // The vertex band is the contrast: built with the same offset, it reports the box of its
    // points as they were given.
    SK_RubberVertex vertex(nullptr, nullptr, points, 2, 1, CPoint(100, 100));
    vertex.GetBounds(r);
    EXPECT_EQ(r, CRect(0, 0, 10, 5));
}

TEST(LineBands, EachMemberReportsItsEnds)
{
    SK_RubberLine line(nullptr, nullptr, CPoint(0, 0), CPoint(10, 0));
    line.Track(CPoint(20, 30));
    CPoint p0, p1;
    line.GetCurrent(p0, p1);
    EXPECT_EQ(p0, CPoint(0, 0));
    EXPECT_EQ(p1, CPoint(20, 30));

    // Both ends move by the pointer's way from the grasp at (5, 0): (3, 4) is added to each, so
    // length and direction stay.
    SK_SlidingLine sliding(nullptr, nullptr, CPoint(0, 0), CPoint(10, 0), CPoint(5, 0));
    sliding.Track(CPoint(8, 4));
    sliding.GetCurrent(p0, p1);
    EXPECT_EQ(p0, CPoint(3, 4));
    EXPECT_EQ(p1, CPoint(13, 4));

    // The scaling is the ratio of distances from the centre (10, 0). The pointer at (30, 0) is 20
    // away where the end was 10 away, which gives 2 and puts the ends 20 to either side, at -10
    // and 30.
    SK_ScalingLine scaling(nullptr, nullptr, CPoint(0, 0), CPoint(20, 0), CPoint(10, 0));
    scaling.Track(CPoint(30, 0));
    EXPECT_FLOAT_EQ(scaling.GetScaling(), 2.0f);
    scaling.GetCurrent(p0, p1);
    EXPECT_EQ(p0, CPoint(-10, 0));
    EXPECT_EQ(p1, CPoint(30, 0));

    // The last two points are the centre and the grasp. Turning from (20, 0) to (10, 10) takes the
    // offset (10, 0) to (0, 10), and the opposite end's (-10, 0) to (0, -10).
    SK_RotatingLine rotating(nullptr, nullptr, CPoint(0, 0), CPoint(20, 0), CPoint(10, 0), CPoint(20, 0));
    rotating.Track(CPoint(10, 10));   // a quarter turn about the centre
    rotating.GetCurrent(p0, p1);
    EXPECT_EQ(p0, CPoint(10, -10));
    EXPECT_EQ(p1, CPoint(10, 10));
    // Only the difference of the two angles is checked, so the test does not depend on where the
    // band measures its zero from.
    EXPECT_FLOAT_EQ(rotating.GetCurrentAngle() - rotating.GetOriginalAngle(), 90.0f);

    // The axis keeps the larger of the two moves: 10 down outweighs 3 across, so x stays at the
    // start's 0.
    SK_RubberAxis axis(nullptr, nullptr, CPoint(0, 0), CPoint(0, 0));
    axis.Track(CPoint(3, 10));
    axis.GetCurrent(p0, p1);
    EXPECT_EQ(p1, CPoint(0, 10));
}

TEST(PointListBands, SlideScaleAndTurnTheWholeFigure)
{
    // The figure is closed by repeating its first point, hence five points for four corners.
    const POINT square[] = {{0, 0}, {10, 0}, {10, 10}, {0, 10}, {0, 0}};
    SK_SlidingLineList sliding(nullptr, nullptr, square, 5, CPoint(5, 5));
    sliding.Track(CPoint(25, 5));
    EXPECT_EQ(sliding.GetCurrent()[1], CPoint(30, 0));
    // Back at the grasp the move is zero, and the list must equal the original exactly, with
    // nothing left over from the first Track.
    sliding.Track(CPoint(5, 5));
    EXPECT_TRUE(Same(sliding.GetCurrent(), sliding.GetOriginal()));
    EXPECT_EQ(sliding.GetCurrent()[2], CPoint(10, 10));

    // Both points lie on the centre, so there is no original distance to divide by. The scaling
    // stays at 1 wherever the pointer goes.
    const POINT same[] = {{4, 4}, {4, 4}};
    SK_ScalingLineList degenerate(nullptr, nullptr, same, 2, CPoint(4, 4));
    degenerate.Track(CPoint(40, 40));
    EXPECT_FLOAT_EQ(degenerate.GetScaling(), 1.0f);

    SK_RotatingLineList rotating(nullptr, nullptr, square, 5, CPoint(5, 5), CPoint(15, 5));
    rotating.Track(CPoint(-5, 5));   // the far side of the centre: half a turn
    EXPECT_EQ(rotating.GetCurrent()[0], CPoint(10, 10));
    EXPECT_EQ(rotating.GetCurrent()[2], CPoint(0, 0));
}

TEST(GrowingBands, ClicksAddVerticesBehindThePointer)
{
    const POINT press{50, 50};
    // With -1 for the index no given vertex is being moved: the moving one is the next after the
    // last, so its index equals the count.
    SK_GrowingMultiLine band(nullptr, nullptr, &press, 1, -1, 6);
    EXPECT_EQ(band.GetCount(), 1);
    EXPECT_EQ(band.GetMovingIndex(), 1);
    band.Track(CPoint(150, 60));
    band.AddVertex(CPoint(150, 60));
    band.Track(CPoint(160, 150));
    band.AddVertex(CPoint(160, 150));
    int index = 0;
    // GetCurrent returns the fixed vertices alone and writes the moving index through its
    // argument. Index 3 with three points means that the moving vertex is not in the list yet.
    EXPECT_TRUE(Same(band.GetCurrent(index), {CPoint(50, 50), CPoint(150, 60), CPoint(160, 150)}));
    EXPECT_EQ(index, 3);
    band.RemoveLastVertex();
    EXPECT_TRUE(Same(band.GetCurrent(index), {CPoint(50, 50), CPoint(150, 60)}));

    // Removing the only vertex leaves an empty band, and the moving index falls to 0 with the
    // count.
    SK_GrowingMultiLine single(nullptr, nullptr, &press, 1, -1, 6);
    single.RemoveLastVertex();
    EXPECT_EQ(single.GetCount(), 0);
    EXPECT_EQ(single.GetMovingIndex(), 0);
}

TEST(GrowingBands, TheMovingVertexFollowsTheTrackWithoutAWindowAndAClickWithoutAMoveAddsThePress)
{
    // Reshaping the middle vertex of three: the band is never drawn, yet it carries the move.
    const POINT line[] = {{0, 0}, {50, 50}, {100, 0}};
    // Index 1 names a vertex that exists, so the pointer replaces it in place and the count stays
    // at three.
    SK_GrowingMultiLine reshape(nullptr, nullptr, line, 3, 1, 6);
    reshape.Track(CPoint(50, 80));
    int index = 0;
    EXPECT_TRUE(Same(reshape.GetCurrent(index), {CPoint(0, 0), CPoint(50, 80), CPoint(100, 0)}));
    EXPECT_EQ(index, 1);

    // A press that is clicked again without a move: the frozen vertex is the press point, not
    // an entry never filled.
    const POINT press{40, 40};
    SK_GrowingMultiLine fresh(nullptr, nullptr, &press, 1, -1, 6);
    fresh.Track(CPoint(40, 40));   // the grasp: the same point, no drawing
    fresh.AddVertex(CPoint(40, 40));
    EXPECT_TRUE(Same(fresh.GetCurrent(index), {CPoint(40, 40), CPoint(40, 40)}));
}

TEST(GrowingBands, InsertionWithinThreeUnitsOfDetour)
{
    // The detour is the way from one end to the point and on to the other, less the segment's
    // length. For (50, 13) that is 2 * 51.66 - 100 = 3.3, above the limit of three.
    const POINT line[] = {{0, 0}, {100, 0}, {100, 100}};
    struct Case
    {
        CPoint point;
        int count;
        int at;   // where the point lands, -1 for nowhere
    } cases[] = {
        {CPoint(40, 0), 4, 1},     // on the first segment
        {CPoint(50, 12), 4, 1},    // a detour of 2.9 units
        {CPoint(50, 13), 3, -1},   // 3.3 units: on no segment
        {CPoint(100, 60), 4, 2},
    };
    for (const Case& c : cases) {
        // A new band for each case, since a point inserted earlier would change the segments the
        // next one is measured against.
        SK_GrowingMultiLine band(nullptr, nullptr, line, 3, -1, 6);
        band.InsertVertex(c.point);
        int index = 0;
        const std::vector<CPoint> points = band.GetCurrent(index);
        EXPECT_EQ(static_cast<int>(points.size()), c.count) << c.point.x << "," << c.point.y;
        if (c.at >= 0) {
            EXPECT_EQ(points[static_cast<std::size_t>(c.at)], c.point);
        }
    }

    // The same three points, now closed: (50, 50) lies on neither drawn segment, and an insertion
    // on the closing edge goes to the end of the list.
    SK_GrowingPolygon polygon(nullptr, nullptr, line, 3, -1, 6);
    polygon.InsertVertex(CPoint(50, 50));   // on the closing edge from (100, 100) to (0, 0)
    int index = 0;
    EXPECT_EQ(polygon.GetCurrent(index).back(), CPoint(50, 50));
}

TEST(GroupBand, TracksEveryMemberAndReportsTheFirst)
{
    // Both bands are handed to the group and are not deleted here; the two pointers are kept only
    // to read the members after the group has tracked.
    auto* first = new SK_RubberLine(nullptr, nullptr, CPoint(0, 0), CPoint(0, 0));
    auto* second = new SK_RubberLine(nullptr, nullptr, CPoint(20, 20), CPoint(20, 20));
    SK_RubberGroup group(nullptr, nullptr);
    group.Add(first, second);
    EXPECT_EQ(group.GetFirst(), first);
    group.Track(CPoint(10, 30));
    EXPECT_EQ(first->GetCurrentPoint(), CPoint(10, 30));
    EXPECT_EQ(second->GetCurrentPoint(), CPoint(10, 30));
    CRect r;
    group.GetBounds(r);
    // The union of two boxes: the first line spans (0, 0) to (10, 30), the second (20, 20) to (10,
    // 30).
    EXPECT_EQ(r, CRect(0, 0, 20, 30));
    SK_RubberGroup empty(nullptr, nullptr);
    // r still holds the previous box, so the zeros show that an empty group writes its result and
    // does not leave the argument alone.
    empty.GetBounds(r);
    EXPECT_EQ(r, CRect(0, 0, 0, 0));
}

} // namespace
