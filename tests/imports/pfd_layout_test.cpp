// The process flow layout engine: placements without overlap, ports on the sides of the outside
// box, orthogonal quick routes, paths that a moved block leaves behind, and the port tolerance.
#include "imports/pfd_layout/pfddrawing.h"

#include <gtest/gtest.h>

#include <vector>

namespace pfd_layout_test {

using Id = CPfdDrawing::Id;

// Y grows downwards in the drawing, so bottom holds the larger y and top the smaller one; a port
// on the kHiY side is expected at box.bottom. The order of the fields is the order in which
// GetBlockOutsideInfo takes them.
struct Box
{
    int left, bottom, right, top;
};

// Uses EXPECT because ASSERT needs a function that returns void; when the lookup fails, the test
// is marked as failed but goes on with the box as it stands.
Box Outside(const CPfdDrawing& drawing, Id block)
{
    Box box{};
    EXPECT_TRUE(drawing.GetBlockOutsideInfo(block, box.left, box.bottom, box.right, box.top));
    return box;
}

// Three blocks asked for at the same place, each with a port on every side and one inside.
class PfdLayoutTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_drawing.InitializeDrawing(2000, 1500, 40);
        for (Id block : {1u, 2u, 3u}) {
            int cx = 200, cy = 200, w = 30, h = 50;
            // The search writes the place it chose back into cx and cy, so the ports must be added
            // after it. Offsets from the asked 200, 200 would put the ports of blocks 2 and 3 on
            // block 1.
            m_drawing.AddOptimalBlockToMaster(block, cx, cy, w, h);
            // Symbol points: left middle, bottom, right, top, and a point near the right edge.
            m_drawing.AddNewPort(block, 1, 1, cx - 15, cy);
            m_drawing.AddNewPort(block, 2, 2, cx, cy + 25);
            m_drawing.AddNewPort(block, 3, 0, cx + 15, cy - 5);
            m_drawing.AddNewPort(block, 4, 0, cx + 2, cy - 25);
            // This point is inside the symbol: 15 - 12 = 3 from the right edge, against 24 from
            // the bottom, 26 from the top and 27 from the left, so its side is kHiX.
            m_drawing.AddNewPort(block, 5, 0, cx + 12, cy + 1);
        }
    }

    CPfdDrawing m_drawing;
};

TEST_F(PfdLayoutTest, OptimalPlacementsTakeGridPlacesWithoutOverlap)
{
    std::vector<Box> boxes;
    for (Id block : {1u, 2u, 3u}) {
        int cx = 0, cy = 0, w = 0, h = 0;
        ASSERT_TRUE(m_drawing.GetBlockInfo(block, cx, cy, w, h));
        // 40 is the last argument of InitializeDrawing. The asked 200 is 5 * 40, which is why
        // block 1 can keep its place exactly.
        EXPECT_EQ(cx % 40, 0);
        EXPECT_EQ(cy % 40, 0);
        EXPECT_EQ(w, 30);
        EXPECT_EQ(h, 50);
        boxes.push_back(Outside(m_drawing, block));
    }
    int cx = 0, cy = 0, w = 0, h = 0;
    m_drawing.GetBlockInfo(1, cx, cy, w, h);
    EXPECT_EQ(cx, 200) << "the first block takes the asked place";
    EXPECT_EQ(cy, 200);
    for (std::size_t a = 0; a < boxes.size(); ++a)
        for (std::size_t b = a + 1; b < boxes.size(); ++b) {
            // Two boxes overlap only when they overlap in both axes, so a gap in one axis is
            // enough. With <=, boxes that share an edge count as apart.
            const bool apartX = boxes[a].right <= boxes[b].left || boxes[b].right <= boxes[a].left;
            const bool apartY = boxes[a].bottom <= boxes[b].top || boxes[b].bottom <= boxes[a].top;
            EXPECT_TRUE(apartX || apartY) << "blocks " << a + 1 << " and " << b + 1 << " overlap";
        }
    // A move onto another block is carried to a free place too.
    int tx = 0, ty = 0;
    m_drawing.GetBlockInfo(2, tx, ty, w, h);
    // Block 1 still stands at 200, 200, so the move succeeds but mx and my come back with another
    // place, which must not be that of block 2 either.
    int mx = 200, my = 200;
    ASSERT_TRUE(m_drawing.MoveOptimalBlockWithinMaster(3, mx, my));
    EXPECT_FALSE(mx == 200 && my == 200);
    EXPECT_FALSE(mx == tx && my == ty);
}

TEST_F(PfdLayoutTest, SurfacePointsLieOnTheReportedSideOfTheOutsideBox)
{
    struct Case
    {
        int port, side;
    };
    const Case cases[] = {{1, CPfdDrawing::kLoX}, {2, CPfdDrawing::kHiY}, {3, CPfdDrawing::kHiX}, {4, CPfdDrawing::kLoY},
                          {5, CPfdDrawing::kHiX}};
    for (Id block : {1u, 2u, 3u}) {
        const Box box = Outside(m_drawing, block);
        for (const Case& c : cases) {
            SCOPED_TRACE("block " + std::to_string(block) + " port " + std::to_string(c.port));
            // stream starts at -1 so that the 0 expected below must have been written; no stream
            // has been added here, and 0 is the answer for such a port.
            int ox = 0, oy = 0, direction = -1, side = 0, sx = 0, sy = 0, surfaceSide = 0, stream = -1;
            ASSERT_TRUE(m_drawing.GetOrigPortInfo(block, c.port, ox, oy, direction, side));
            ASSERT_TRUE(m_drawing.GetSurfPortInfo(block, c.port, sx, sy, surfaceSide, stream));
            EXPECT_EQ(side, c.side);
            EXPECT_EQ(surfaceSide, c.side);
            EXPECT_EQ(stream, 0);
            EXPECT_EQ(m_drawing.IsLoXPort(block, c.port), c.side == CPfdDrawing::kLoX);
            EXPECT_EQ(m_drawing.IsHiYPort(block, c.port), c.side == CPfdDrawing::kHiY);
            EXPECT_EQ(m_drawing.IsHiXPort(block, c.port), c.side == CPfdDrawing::kHiX);
            // The surface point is the port carried straight out to the outside box: one
            // coordinate comes from the box edge, the other stays that of the port. Ports 3 and 4
            // are off centre, so a point put at the middle of the side would fail.
            switch (c.side) {
            case CPfdDrawing::kLoX: EXPECT_EQ(sx, box.left); EXPECT_EQ(sy, oy); break;
            case CPfdDrawing::kHiX: EXPECT_EQ(sx, box.right); EXPECT_EQ(sy, oy); break;
            case CPfdDrawing::kHiY: EXPECT_EQ(sy, box.bottom); EXPECT_EQ(sx, ox); break;
            default: EXPECT_EQ(sy, box.top); EXPECT_EQ(sx, ox); break;
            }
        }
    }
    int x = 0, y = 0, direction = 0, side = 0;
    // SetUp made blocks 1 to 3 with ports 1 to 5, so 9 is unknown both as a port and as a block.
    EXPECT_FALSE(m_drawing.GetOrigPortInfo(1, 9, x, y, direction, side));
    EXPECT_FALSE(m_drawing.GetOrigPortInfo(9, 1, x, y, direction, side));
}

TEST_F(PfdLayoutTest, QuickRoutesAreOrthogonalFromSurfaceToSurface)
{
    for (int sourcePort = 1; sourcePort <= 5; ++sourcePort)
        for (int sinkPort = 1; sinkPort <= 5; ++sinkPort)
            for (Id sink : {2u, 3u}) {
                SCOPED_TRACE("ports " + std::to_string(sourcePort) + " to " + std::to_string(sinkPort));
                int n = 0;
                int xs[256], ys[256];
                ASSERT_TRUE(m_drawing.GetQuickRoute(1, sourcePort, sink, sinkPort, n, xs, ys));
                // Two points make one straight segment and six make five, so a quick route has at
                // most four bends.
                ASSERT_GE(n, 2);
                ASSERT_LE(n, 6);
                for (int i = 0; i + 1 < n; ++i)
                    EXPECT_TRUE(xs[i] == xs[i + 1] || ys[i] == ys[i + 1]) << "segment " << i;
                int sx = 0, sy = 0, side = 0, stream = 0;
                m_drawing.GetSurfPortInfo(1, sourcePort, sx, sy, side, stream);
                // A route begins and ends at the surface points on the outside box, not at the
                // ports' own places on the symbol.
                EXPECT_EQ(xs[0], sx);
                EXPECT_EQ(ys[0], sy);
                m_drawing.GetSurfPortInfo(sink, sinkPort, sx, sy, side, stream);
                EXPECT_EQ(xs[n - 1], sx);
                EXPECT_EQ(ys[n - 1], sy);
            }
    // n starts at 7 so that the 0 afterwards proves that a refused route resets the count.
    int n = 7;
    int xs[256], ys[256];
    EXPECT_FALSE(m_drawing.GetQuickRoute(1, 1, 1, 1, n, xs, ys)) << "a port to itself";
    EXPECT_EQ(n, 0);
    EXPECT_FALSE(m_drawing.GetQuickRoute(1, 1, 2, 9, n, xs, ys)) << "an unknown port";
}

TEST_F(PfdLayoutTest, AMovedBlockLeavesItsStreamsPathsAway)
{
    int n = 0;
    int xs[256], ys[256];
    ASSERT_TRUE(m_drawing.GetQuickRoute(1, 3, 2, 1, n, xs, ys));
    // The quick route is stored unchanged, so its ends match both ports and PortsAwayFromStream
    // answers 0 until a block moves.
    ASSERT_TRUE(m_drawing.AddNewStream(5001, 3105, 1, 3, 2, 1, n, xs, ys));
    EXPECT_EQ(m_drawing.GetChildStreamId(1, 3), 5001u);
    EXPECT_EQ(m_drawing.GetChildStreamId(2, 1), 5001u);
    EXPECT_EQ(m_drawing.PortsAwayFromStream(1, 3, 2, 1, 2), 0);
    EXPECT_EQ(m_drawing.IsDanglingStream(5001), 0);

    int cx = 0, cy = 0, w = 0, h = 0;
    m_drawing.GetBlockInfo(2, cx, cy, w, h);
    // This move takes the place it is given, without a search or the grid: cx + 3 is no multiple
    // of 40. The stream keeps its stored path, so its sink end is now 3 away from the port, more
    // than the 2 passed to PortsAwayFromStream.
    ASSERT_TRUE(m_drawing.MoveBlockWithinMaster(2, cx + 3, cy));
    EXPECT_EQ(m_drawing.PortsAwayFromStream(1, 3, 2, 1, 2), 1);
    int ox = 0, oy = 0, direction = 0, side = 0;
    m_drawing.GetOrigPortInfo(2, 1, ox, oy, direction, side);
    EXPECT_EQ(ox, cx + 3 - 15) << "the port moves with its block";

    // The block goes: the stream loses that end and then names a port no longer known.
    Id ids[256];
    int count = 0;
    ASSERT_TRUE(m_drawing.DisconnectBlockFromStreams(2, 256, count, ids));
    ASSERT_EQ(count, 1);
    EXPECT_EQ(ids[0], 5001u);
    // The source end is still tied to block 1, so losing one end does not make the stream a
    // disconnected one.
    EXPECT_EQ(m_drawing.IsDisconnectedStream(5001), 0);
    // kb and kp start at 9 so that the zeros expected below must come from the call; 0 marks an
    // end without a port.
    Id sb = 0, kb = 9;
    int sp = 0, kp = 9;
    ASSERT_TRUE(m_drawing.GetStreamPorts(5001, sb, sp, kb, kp));
    EXPECT_EQ(sb, 1u);
    EXPECT_EQ(kb, 0u);
    EXPECT_EQ(kp, 0);
    // Block 1 is deleted without DisconnectBlockFromStreams, so the stream goes on naming its port
    // 3, and that is what makes it dangling.
    ASSERT_TRUE(m_drawing.DeleteBlock(1));
    EXPECT_EQ(m_drawing.IsDanglingStream(5001), 1);
}

TEST_F(PfdLayoutTest, APortIsFoundWithinTheToleranceOnly)
{
    int ox = 0, oy = 0, direction = 0, side = 0;
    // Block 1 stands at x = 200, so its port is at 200 - 15 = 185. A point at 165 is exactly 20
    // away and is found, one at 164 is not.
    ASSERT_TRUE(m_drawing.GetOrigPortInfo(1, 1, ox, oy, direction, side));
    int port = -1;
    // Port 1 sits on the left; 20 further left is still it, 21 is nothing.
    EXPECT_TRUE(m_drawing.GetIdNearestPort(1, ox - 20, oy, 20.0, port));
    EXPECT_EQ(port, 1);
    port = -1;
    EXPECT_FALSE(m_drawing.GetIdNearestPort(1, ox - 21, oy, 20.0, port));
    EXPECT_EQ(port, -1);
    Id block = 0;
    // The shell reaches 10 beyond the symbol with its edge included: x = 175 is a hit and x = 174
    // is not.
    EXPECT_TRUE(m_drawing.GetIdOfOccupyingBlkOuter(0, ox - 10, oy, block)) << "the shell belongs to the block";
    EXPECT_EQ(block, 1u);
    EXPECT_FALSE(m_drawing.GetIdOfOccupyingBlkOuter(0, ox - 11, oy, block));
}

} // namespace pfd_layout_test
