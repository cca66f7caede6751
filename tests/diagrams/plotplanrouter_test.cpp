// Routing a plot-plan line between the rectangles of its two items: the worked routes, the
// snapping of end points onto rectangles, the cases without a route, and over many random
// rectangle pairs the promises every route keeps.
#include "tests/diagrams/band_view.h"

#include "diagrams/plotplanrouter.h"

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Feeds end points, rectangles and a clearance to PlotPlanLineRouter and compares the corner
// points it returns. Route does the setting up and the call, and hands back a vector that is empty
// when there is no route; Text turns such a vector into a string, so that a whole route is
// compared at once and can be read in a failure message. Fixed cases pin exact corners, while the
// last test draws rectangle pairs from a seeded generator and checks rules that hold for whatever
// route comes back. This clearance is the default for Route and also sets how far apart the random
// pairs must be.
constexpr int kDocumentClearance = 20;

struct Rect
{
    int left, top, right, bottom;
};

// Sets everything the router needs before asking, since a second GetRoute answers with a count of
// 0. Both counts start at -1, so a count the router failed to write would give an empty route in
// the first call and a failed check in the second.
std::vector<POINT> Route(const Rect& from, POINT start, const Rect& to, POINT end, int clearance = kDocumentClearance)
{
    PlotPlanLineRouter router;
    router.SetEndPoints(start.x, start.y, end.x, end.y);
    router.SetStartRect(from.left, from.top, from.right, from.bottom);
    router.SetEndRect(to.left, to.top, to.right, to.bottom);
    router.SetClearance(clearance);
    int x[kMaxRoutePoints];
    int y[kMaxRoutePoints];
    int count = -1;
    router.GetRoute(count, x, y);
    std::vector<POINT> route;
    for (int k = 0; k < count; ++k)
        route.push_back(POINT{x[k], y[k]});
    int again = -1;
    router.GetRoute(again, x, y);
    EXPECT_EQ(again, 0) << "a router answers once";
    return route;
}

std::string Text(const std::vector<POINT>& route)
{
    std::ostringstream text;
    for (const POINT& p : route)
        text << "(" << p.x << "," << p.y << ")";
    return text.str();
}

TEST(PlotPlanRouter, TheWorkedRoutes)
{
    const Rect small{0, 0, 40, 20};
    // The start leaves to the right at x = 40 and the end is entered from the left at x = 200, so
    // the upright leg runs at (40 + 200) / 2 = 120.
    EXPECT_EQ(Text(Route(small, {40, 10}, {200, 100, 240, 120}, {200, 110})), "(40,10)(120,10)(120,110)(200,110)")
        << "facing sides: two corners through the middle";
    const Rect far{100, 100, 140, 120};
    // One corner is enough here: the line leaves downwards at x = 20 and reaches the left side at
    // y = 110, so the two legs meet at (20, 110).
    EXPECT_EQ(Text(Route(small, {20, 20}, far, {100, 110})), "(20,20)(20,110)(100,110)") << "perpendicular exits";
    // Both ends leave upwards, so the cross leg runs one clearance above the higher of the two
    // tops: 0 - 20 = -20.
    EXPECT_EQ(Text(Route(small, {20, 0}, far, {120, 100})), "(20,0)(20,-20)(120,-20)(120,100)") << "both upwards";
    // Both ends face right, so the upright leg lies one clearance beyond the farther right side:
    // 140 + 20 = 160.
    EXPECT_EQ(Text(Route(small, {40, 10}, far, {140, 110})), "(40,10)(160,10)(160,110)(140,110)")
        << "around the far side";
}

TEST(PlotPlanRouter, NoRouteTooCloseOnOneItemOrFromBadInput)
{
    const Rect small{0, 0, 40, 20};
    EXPECT_TRUE(Route(small, {40, 10}, {55, 0, 95, 20}, {55, 10}).empty()) << "facing sides 15 apart";
    // The gap is 60 - 40 = 20, equal to the clearance, so the limit itself still counts as far
    // enough.
    EXPECT_FALSE(Route(small, {40, 10}, {60, 0, 100, 20}, {60, 10}).empty()) << "20 apart is enough";
    EXPECT_TRUE(Route(small, {40, 10}, small, {0, 10}).empty()) << "both ends on one item";
    EXPECT_TRUE(Route(small, {50, 10}, {200, 100, 240, 120}, {200, 110}).empty()) << "start outside its rectangle";
    EXPECT_TRUE(Route({40, 0, 0, 20}, {20, 10}, {200, 100, 240, 120}, {200, 110}).empty()) << "malformed rectangle";
    EXPECT_TRUE(Route(small, {40, 10}, {200, 100, 240, 120}, {200, 110}, -1).empty()) << "negative clearance";

    // This router gets its end points but no rectangles and no clearance, and must answer with no
    // points.
    PlotPlanLineRouter unprepared;
    unprepared.SetEndPoints(0, 0, 10, 10);
    int x[kMaxRoutePoints];
    int y[kMaxRoutePoints];
    int count = -1;
    unprepared.GetRoute(count, x, y);
    EXPECT_EQ(count, 0);
}

TEST(PlotPlanRouter, WithoutClearanceTheLegsStartAtTheExits)
{
    // Both ends leave upwards, and with clearance 0 the cross leg lies at y = 0, the height of the
    // start itself. The first leg then has no length, and the start must appear once in the route,
    // not twice.
    EXPECT_EQ(Text(Route({0, 0, 40, 20}, {20, 0}, {100, 100, 140, 120}, {120, 100}, 0)), "(20,0)(120,0)(120,100)");
}

TEST(PlotPlanRouter, SnappingOntoARectangle)
{
    struct Case
    {
        POINT point, snapped;
    };
    // A point inside moves to its nearest edge: (98, 8) is 2 from the right and 8 from the top, so
    // x becomes 100. A tie between opposite edges leaves it where it is, even when another edge is
    // nearer, as for (50, 3), which is 3 from the top. Outside, the tie does not hold the point
    // back: (-10, 10) is halfway down and still goes to the left edge.
    const Case cases[] = {
        {{-10, 10}, {0, 10}}, {{40, 3}, {40, 0}},   {{50, 3}, {50, 3}},  // left and right equally near
        {{97, 10}, {97, 10}},                                              // top and bottom equally near
        {{98, 8}, {100, 8}},  {{60, 17}, {60, 20}}, {{-5, 1}, {0, 0}},    // outside near the top: the corner
    };
    for (const Case& c : cases) {
        const POINT snapped = SnapToRect(c.point, POINT{0, 0}, POINT{100, 20});
        EXPECT_EQ(snapped.x, c.snapped.x) << c.point.x << "," << c.point.y;
        EXPECT_EQ(snapped.y, c.snapped.y) << c.point.x << "," << c.point.y;
    }
    const POINT reversed = SnapToRect(POINT{98, 8}, POINT{100, 20}, POINT{0, 0});
    EXPECT_EQ(reversed.x, 100) << "corners in any order";
}

TEST(PlotPlanRouter, CornerStartsLeaveLeftBeforeTopAndRightBeforeBottom)
{
    // Each start tried is a corner and so lies on two sides at once; the result shows which side
    // wins. The end point is the middle of its rectangle, not on its outline, which does not keep
    // the router from naming the start side.
    const auto startSide = [](POINT start) {
        PlotPlanLineRouter router;
        router.SetEndPoints(start.x, start.y, 300, 300);
        router.SetStartRect(0, 0, 40, 20);
        router.SetEndRect(280, 280, 320, 320);
        router.SetClearance(kDocumentClearance);
        return router.GetStartSide();
    };
    EXPECT_EQ(startSide(POINT{0, 0}), kRouteLeft);
    EXPECT_EQ(startSide(POINT{40, 20}), kRouteRight);
}

// A point on the rectangle's outline.
POINT OnOutline(const Rect& r, std::mt19937& random)
{
    // The distributions include both limits, so corners are drawn too, and from two of the four
    // sides each.
    std::uniform_int_distribution<int> side(0, 3);
    std::uniform_int_distribution<int> across(r.left, r.right);
    std::uniform_int_distribution<int> down(r.top, r.bottom);
    switch (side(random)) {
    case 0: return POINT{r.left, down(random)};
    case 1: return POINT{across(random), r.top};
    case 2: return POINT{r.right, down(random)};
    default: return POINT{across(random), r.bottom};
    }
}

// Sizes start at 1, so left < right and top < bottom hold for each rectangle and none is turned
// away as malformed.
Rect RandomRect(std::mt19937& random)
{
    std::uniform_int_distribution<int> corner(-300, 300);
    std::uniform_int_distribution<int> size(1, 120);
    const int left = corner(random);
    const int top = corner(random);
    return Rect{left, top, left + size(random), top + size(random)};
}

// Apart by twice the clearance along one axis at least, so that the grown rectangles the legs
// follow do not overlap; closer items can be routed through each other.
bool ClearlyApart(const Rect& a, const Rect& b)
{
    // A gap is negative when the rectangles overlap on that axis. The larger of the two decides,
    // so a pair 40 apart sideways passes even if it overlaps in height.
    const int gapX = std::max(b.left - a.right, a.left - b.right);
    const int gapY = std::max(b.top - a.bottom, a.top - b.bottom);
    return std::max(gapX, gapY) >= 2 * kDocumentClearance;
}

// The comparisons are strict, so a leg that runs along an edge or ends on it does not count as
// entering. The last return takes the leg to be upright, which holds because the caller first
// asserts that each leg is level or upright.
bool EntersInterior(const POINT& a, const POINT& b, const Rect& r)
{
    if (a.y == b.y)
        return a.y > r.top && a.y < r.bottom && std::max(a.x, b.x) > r.left && std::min(a.x, b.x) < r.right;
    return a.x > r.left && a.x < r.right && std::max(a.y, b.y) > r.top && std::min(a.y, b.y) < r.bottom;
}

TEST(PlotPlanRouter, EveryRouteFoundIsOrthogonalShortAndStaysOutOfBothRectangles)
{
    // The fixed seed makes a failing trial repeatable with the same standard library; another
    // library's distributions may draw other rectangles from it.
    std::mt19937 random(20261215);
    int routed = 0;
    for (int trial = 0; trial < 3000; ++trial) {
        const Rect from = RandomRect(random);
        const Rect to = RandomRect(random);
        if (!ClearlyApart(from, to))
            continue;
        const POINT start = OnOutline(from, random);
        const POINT end = OnOutline(to, random);
        const std::vector<POINT> route = Route(from, start, to, end);
        if (route.empty())
            continue;
        ++routed;
        // Built before the checks, so that each failure names the trial, both rectangles, both end
        // points and the route.
        const std::string where = "trial " + std::to_string(trial) + " from " + Text({{from.left, from.top}, {from.right, from.bottom}}) +
                                  " at " + Text({start}) + " to " + Text({{to.left, to.top}, {to.right, to.bottom}}) + " at " +
                                  Text({end}) + ": " + Text(route);
        ASSERT_LE(route.size(), static_cast<std::size_t>(kMaxRoutePoints)) << where;
        EXPECT_TRUE(route.front() == start && route.back() == end) << where;
        for (std::size_t k = 0; k + 1 < route.size(); ++k) {
            const POINT& a = route[k];
            const POINT& b = route[k + 1];
            ASSERT_TRUE(a.x == b.x || a.y == b.y) << where;
            EXPECT_FALSE(EntersInterior(a, b, from)) << where;
            EXPECT_FALSE(EntersInterior(a, b, to)) << where;
            // Three neighbouring points on one line would mean a needless corner or a leg that
            // doubles back. A repeated point is caught as well when another point follows it.
            if (k + 2 < route.size()) {
                const POINT& c = route[k + 2];
                EXPECT_FALSE((a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y)) << where;
            }
        }
    }
    // Pairs too close and pairs without a route are skipped above, so without this count a router
    // that never found a route would pass.
    EXPECT_GT(routed, 1000) << "most pairs apart have a route";
}

} // namespace
