// The routing area: orthogonal paths around solid rectangles with the fewest bends, free end
// heights, occupied paths, free places for rectangles and the place of a path's tag.
#include "imports/routing/routingarea.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace routing_area_test {

struct Path
{
    std::vector<int> xs, ys;
    int Bends() const { return static_cast<int>(xs.size()) - 2; }
};

Path Route(RoutingArea& area, int x1, int y1, int x2, int y2, int capacity = 256)
{
    area.InstallEndPoints(x1, y1, x2, y2);
    int count = 0;
    std::vector<int> xs(256), ys(256), zs(256, 7);
    const int found = area.GetSolutionPath(capacity, &count, xs.data(), ys.data(), zs.data());
    EXPECT_EQ(found != 0, count > 0);
    for (int i = 0; i < count; ++i)
        EXPECT_EQ(zs[static_cast<std::size_t>(i)], 0);
    xs.resize(static_cast<std::size_t>(count));
    ys.resize(static_cast<std::size_t>(count));
    return {xs, ys};
}

// Whether a segment runs through the rectangle's inside or along its edge.
bool Crosses(int ax, int ay, int bx, int by, const RoutingArea::Rect& rect)
{
    if (ay == by)
        return ay >= rect.top && ay <= rect.bottom && std::min(std::max(ax, bx), rect.right) > std::max(std::min(ax, bx), rect.left);
    return ax >= rect.left && ax <= rect.right && std::min(std::max(ay, by), rect.bottom) > std::max(std::min(ay, by), rect.top);
}

void ExpectOrthogonalAndClear(const Path& path, const std::vector<RoutingArea::Rect>& rects)
{
    for (std::size_t i = 0; i + 1 < path.xs.size(); ++i) {
        EXPECT_TRUE(path.xs[i] == path.xs[i + 1] || path.ys[i] == path.ys[i + 1]) << "segment " << i;
        for (const auto& rect : rects)
            EXPECT_FALSE(Crosses(path.xs[i], path.ys[i], path.xs[i + 1], path.ys[i + 1], rect)) << "segment " << i;
    }
}

TEST(RoutingArea, AStraightRunNeedsNoBend)
{
    RoutingArea area(400, 200);
    const Path path = Route(area, 10, 50, 300, 50);
    EXPECT_EQ(path.xs, (std::vector<int>{10, 300}));
    EXPECT_EQ(path.ys, (std::vector<int>{50, 50}));
}

TEST(RoutingArea, AnEndPointOutsideTheAreaIsTakenAtTheNearestPointOfItsEdge)
{
    struct Case
    {
        int x1, y1, x2, y2;
        std::vector<int> xs, ys;
    };
    const Case cases[] = {
        {10, 50, 450, 50, {10, 400}, {50, 50}},    // beyond the right edge
        {-30, 50, 300, 50, {0, 300}, {50, 50}},    // before the left edge
        {10, 50, 10, 260, {10, 10}, {50, 200}},    // below the bottom edge
        {300, -20, 300, 120, {300, 300}, {0, 120}},   // above the top edge
    };
    for (const Case& c : cases) {
        RoutingArea area(400, 200);
        const Path path = Route(area, c.x1, c.y1, c.x2, c.y2);
        EXPECT_EQ(path.xs, c.xs) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
        EXPECT_EQ(path.ys, c.ys) << c.x1 << "," << c.y1 << " to " << c.x2 << "," << c.y2;
    }
}

TEST(RoutingArea, APathGoesAroundARectangleInItsWayWithTheFewestBends)
{
    RoutingArea area(400, 200);
    area.AddSolidRect(80, 120, 60, 40);
    const Path path = Route(area, 10, 50, 300, 50);
    ASSERT_FALSE(path.xs.empty());
    ExpectOrthogonalAndClear(path, {{80, 40, 120, 60}});
    EXPECT_EQ(path.Bends(), 2);   // up (or down) at once, across above it, and back
    EXPECT_EQ(path.xs.front(), 10);
    EXPECT_EQ(path.xs.back(), 300);
}

TEST(RoutingArea, EndPointsOnBoxEdgesLeaveAndEnterAcrossTheEdges)
{
    // From the right edge of one box to the left edge of another at another height.
    RoutingArea area(400, 200);
    area.AddSolidRect(20, 60, 60, 40);
    area.AddSolidRect(200, 240, 140, 120);
    const Path path = Route(area, 60, 50, 200, 130);
    ASSERT_FALSE(path.xs.empty());
    ExpectOrthogonalAndClear(path, {{20, 40, 60, 60}, {200, 120, 240, 140}});
    EXPECT_EQ(path.Bends(), 2);
    EXPECT_GT(path.xs[1], 60);   // leaves to the right
}

TEST(RoutingArea, AFreeHeightIsChosenWhereTheRunIsStraight)
{
    RoutingArea area(400, 200);
    area.AddSolidRect(200, 240, 140, 120);
    const Path path = Route(area, 0, RoutingArea::kAnyHeight, 200, 130);
    EXPECT_EQ(path.xs, (std::vector<int>{0, 200}));
    EXPECT_EQ(path.ys, (std::vector<int>{130, 130}));
}

TEST(RoutingArea, NoPathWhenTheEndIsWalledInOrTheCapacityIsTooSmall)
{
    RoutingArea area(400, 200);
    // A ring of four boxes around (200, 100).
    area.AddSolidRect(150, 250, 60, 50);
    area.AddSolidRect(150, 250, 150, 140);
    area.AddSolidRect(150, 160, 150, 50);
    area.AddSolidRect(240, 250, 150, 50);
    EXPECT_TRUE(Route(area, 10, 10, 200, 100).xs.empty());

    RoutingArea open(400, 200);
    open.AddSolidRect(80, 120, 60, 40);
    EXPECT_TRUE(Route(open, 10, 50, 300, 50, 3).xs.empty());
}

TEST(RoutingArea, AnOccupiedRunIsAvoidedWhereAnEquallyGoodOneIsFree)
{
    RoutingArea area(400, 200);
    area.AddSolidRect(20, 60, 60, 40);
    area.AddSolidRect(200, 240, 160, 140);
    const Path first = Route(area, 60, 45, 200, 145);
    const Path second = Route(area, 60, 55, 200, 155);
    ASSERT_EQ(first.xs.size(), 4u);
    ASSERT_EQ(second.xs.size(), 4u);
    EXPECT_NE(first.xs[1], second.xs[1]);   // their vertical runs do not lie on one another
    area.RemovePath(static_cast<int>(first.xs.size()), first.xs.data(), first.ys.data());
    const Path again = Route(area, 60, 45, 200, 145);
    EXPECT_EQ(again.xs, first.xs);
}

TEST(RoutingArea, ARectangleIsAvailableInsideTheAreaWhereNoSolidOneOverlapsIt)
{
    RoutingArea area(1000, 500);
    area.AddSolidRect(80, 120, 60, 40);
    struct Case
    {
        const char* what;
        int left, right, y1, y2;
        int available;
    } cases[] = {
        {"overlapping", 100, 140, 70, 50, 0},
        {"touching an edge", 120, 160, 60, 40, 1},
        {"apart", 300, 340, 60, 40, 1},
        {"past the left edge", -10, 30, 60, 40, 0},
        {"past the bottom", 300, 340, 510, 490, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(area.AvailableRectArea(c.left, c.right, c.y1, c.y2), c.available) << c.what;
    area.ClearSolidRect(80, 120, 40, 60);
    EXPECT_EQ(area.AvailableRectArea(100, 140, 70, 50), 1);
}

TEST(RoutingArea, ATagGoesBesideTheLongestHorizontalRunClearOfTheBoxes)
{
    RoutingArea area(1000, 500);
    const int xs[] = {0, 50, 50, 400};
    const int ys[] = {100, 100, 200, 200};
    int x = 0, y = 0;
    ASSERT_TRUE(area.PlaceTag(4, xs, ys, 3, 5, &x, &y));
    EXPECT_GT(x, 50);
    EXPECT_LT(x, 400);
    EXPECT_EQ(y, 200 - 5 - 2);   // above the run

    area.AddSolidRect(40, 420, 199, 150);   // the place above is taken
    ASSERT_TRUE(area.PlaceTag(4, xs, ys, 3, 5, &x, &y));
    EXPECT_EQ(y, 202);   // below the run
}

TEST(RoutingArea, APathRoundTheNearBoxesThatRunsThroughFarOnesIsSoughtAgainRoundThemToo)
{
    // A wall across the area with its only gap at the very top. The wall's middle box lies near
    // the end points; the boxes above and below it lie farther off, so a path round the middle
    // box alone would run through one of them.
    RoutingArea area(2000, 400);
    const std::vector<RoutingArea::Rect> wall = {{980, 10, 1020, 75}, {980, 75, 1020, 330}, {980, 330, 1020, 400}};
    for (const auto& box : wall)
        area.AddSolidRect(box.left, box.right, box.top, box.bottom);
    struct Case
    {
        const char* what;
        int x1, y1, x2, y2;
    } cases[] = {
        {"between two fixed points", 10, 200, 1900, 200},
        {"from a free height at the left edge", 0, RoutingArea::kAnyHeight, 1900, 200},
        {"to a free height at the right edge", 10, 200, 1990, RoutingArea::kAnyHeight},
    };
    for (const Case& c : cases) {
        const Path path = Route(area, c.x1, c.y1, c.x2, c.y2);
        ASSERT_FALSE(path.xs.empty()) << c.what;
        ExpectOrthogonalAndClear(path, wall);
        EXPECT_EQ(path.xs.front(), c.x1) << c.what;
        EXPECT_EQ(path.xs.back(), c.x2) << c.what;
        if (c.y1 != RoutingArea::kAnyHeight) {
            EXPECT_EQ(path.ys.front(), c.y1) << c.what;
        }
        if (c.y2 != RoutingArea::kAnyHeight) {
            EXPECT_EQ(path.ys.back(), c.y2) << c.what;
        }
        // Over the top of the wall: up, across and down again between fixed points; a free
        // height starts or ends above the wall, one bend fewer.
        const int bends = c.y1 == RoutingArea::kAnyHeight || c.y2 == RoutingArea::kAnyHeight ? 1 : 2;
        EXPECT_EQ(path.Bends(), bends) << c.what;
        EXPECT_LT(*std::min_element(path.ys.begin(), path.ys.end()), 10) << c.what;
        area.RemovePath(static_cast<int>(path.xs.size()), path.xs.data(), path.ys.data());
    }
}

TEST(RoutingArea, AnEndThatCanOnlyBeEnteredAcrossItsEdgeIsReachedThatWay)
{
    // The end lies on the left edge of a box and the path comes from behind the box: it must
    // wind round the box to enter across that edge.
    RoutingArea area(600, 400);
    const std::vector<RoutingArea::Rect> boxes = {{300, 180, 340, 220}};
    area.AddSolidRect(300, 340, 180, 220);
    const Path path = Route(area, 500, 200, 300, 200);
    ASSERT_FALSE(path.xs.empty());
    ExpectOrthogonalAndClear(path, boxes);
    ASSERT_GE(path.xs.size(), 2u);
    const std::size_t last = path.xs.size() - 1;
    EXPECT_EQ(path.ys[last - 1], 200);   // the last run is level with the end
    EXPECT_LT(path.xs[last - 1], 300);   // and comes from the left
    EXPECT_EQ(path.Bends(), 3);          // up (or down), left past the box, back level, right
}

} // namespace routing_area_test
