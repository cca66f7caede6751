// Orthogonal path geometry: where a point lies on a path, how far along it, and which end is
// nearer — what decides whether a press on a line extends it or drags a segment.
#include "tests/diagrams/band_view.h"

#include "diagrams/orthopath.h"

#include <gtest/gtest.h>

namespace {

const POINT kLShapedPath[] = {{0, 0}, {0, 100}, {100, 100}};

TEST(OrthoPath, LocatesPointsOnAnLShapedPath)
{
    struct Case
    {
        POINT p;
        POINT nearest;
        int segment, vertex, length;
    };
    const Case cases[] = {
        {{10, 40}, {0, 40}, 0, 0, 40},
        {{50, 90}, {50, 100}, 1, 2, 150},    // the middle of a segment belongs to its second vertex
        {{-5, 120}, {0, 100}, 0, 1, 100},    // equally near both segments: the first wins
        {{0, 0}, {0, 0}, 0, 0, 0},
        {{200, 100}, {100, 100}, 1, 2, 200},
    };
    for (const Case& c : cases) {
        POINT nearest{-1, -1};
        int segment = -1;
        int vertex = -1;
        ASSERT_TRUE(LocateOnPath(c.p, 3, kLShapedPath, nearest, segment, vertex)) << c.p.x << "," << c.p.y;
        EXPECT_TRUE(nearest == c.nearest) << c.p.x << "," << c.p.y;
        EXPECT_EQ(segment, c.segment) << c.p.x << "," << c.p.y;
        EXPECT_EQ(vertex, c.vertex) << c.p.x << "," << c.p.y;
        EXPECT_EQ(PathLengthTo(c.p, 3, kLShapedPath), c.length) << c.p.x << "," << c.p.y;
    }
    EXPECT_TRUE(IsInFirstHalfOfPath(POINT{10, 40}, 3, kLShapedPath));
    EXPECT_FALSE(IsInFirstHalfOfPath(POINT{0, 100}, 3, kLShapedPath));
}

TEST(OrthoPath, OnePointAndDiagonalPathsHaveNoNearestPoint)
{
    const POINT single[] = {{5, 5}};
    POINT nearest;
    int segment = 7;
    int vertex = 7;
    EXPECT_FALSE(NearestOnPath(POINT{5, 5}, 1, single, nearest));
    EXPECT_FALSE(LocateOnPath(POINT{5, 5}, 1, single, nearest, segment, vertex));
    EXPECT_EQ(segment, 0);
    EXPECT_EQ(PathLengthTo(POINT{5, 5}, 1, single), 0);
    EXPECT_FALSE(IsOrthogonalPath(1, single));

    // The diagonal comes after a segment the point lies on: the search still fails.
    const POINT diagonal[] = {{0, 0}, {0, 10}, {10, 20}};
    EXPECT_FALSE(NearestOnPath(POINT{0, 5}, 3, diagonal, nearest));
    EXPECT_FALSE(IsOrthogonalPath(3, diagonal));
    int dx = 0;
    int dy = 0;
    EXPECT_FALSE(SegmentDistance(POINT{0, 0}, diagonal[1], diagonal[2], dx, dy));
}

TEST(OrthoPath, SegmentDistancesAndTheFirstHalfOfAShortPath)
{
    int dx = 0;
    int dy = 0;
    ASSERT_TRUE(SegmentDistance(POINT{3, -4}, POINT{0, 0}, POINT{0, 10}, dx, dy));
    EXPECT_EQ(dx, 3);
    EXPECT_EQ(dy, 4);
    ASSERT_TRUE(SegmentDistance(POINT{15, 2}, POINT{10, 0}, POINT{0, 0}, dx, dy));
    EXPECT_EQ(dx, 5);
    EXPECT_EQ(dy, 2);
    POINT nearest;
    ASSERT_TRUE(NearestOnSegment(POINT{7, 7}, POINT{5, 5}, POINT{5, 5}, nearest));   // no length: vertical
    EXPECT_TRUE(nearest == (POINT{5, 5}));

    const POINT unit[] = {{0, 0}, {1, 0}};
    EXPECT_FALSE(IsInFirstHalfOfPath(POINT{0, 0}, 2, unit));   // 0 < 1 / 2 fails
    EXPECT_TRUE(IsOrthogonalPair(POINT{1, 2}, POINT{1, 2}));
}

TEST(OrthoPath, InflatingGrowsOnlyByAPositiveMargin)
{
    const RECT rect{10, 20, 30, 40};
    const RECT same = InflateRectBy(rect, 0);
    EXPECT_EQ(same.left, 10);
    EXPECT_EQ(same.bottom, 40);
    EXPECT_EQ(InflateRectBy(rect, -5).left, 10);
    const RECT grown = InflateRectBy(rect, 5);
    EXPECT_EQ(grown.left, 5);
    EXPECT_EQ(grown.top, 15);
    EXPECT_EQ(grown.right, 35);
    EXPECT_EQ(grown.bottom, 45);
}

} // namespace
