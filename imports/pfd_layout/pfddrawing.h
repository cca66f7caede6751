// CPfdDrawing: the layout engine of one process flow diagram. It keeps the blocks (centre and
// size), their ports (a point on the symbol and a flow direction) and the streams (their ends
// and their path), places blocks on a grid without overlap, and answers the geometric questions
// the diagram asks. Coordinates are integer diagram units, y grows downward. README.md gives
// the rules.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

class CPfdDrawing
{
public:
    using Id = std::uint32_t;

    // Sides of a block's outside box on which a port's stream leaves.
    enum Side { kLoX = 1, kHiY = 2, kHiX = 3, kLoY = 4 };
    // The distance by which the outside box of a block stands off its inside box.
    static constexpr int kShellThickness = 10;
    static constexpr int kDefaultGrid = 40;

    CPfdDrawing() = default;

    // The drawing's extent and the grid step of the optimal placements (at least 1).
    void InitializeDrawing(int width, int height, int grid);

    // A block centred at (cx, cy); a block of the same id is replaced. Answers 1.
    int AddBlockToMaster(Id block, int cx, int cy, int width, int height);
    // The block at the nearest free grid position to (cx, cy), which comes back; the size is
    // kept. Answers 1.
    int AddOptimalBlockToMaster(Id block, int& cx, int& cy, int& width, int& height);
    // A port at (x, y) in diagram units; its offset from the block's centre moves with the
    // block. 0 for an unknown block.
    int AddNewPort(Id block, int port, int direction, int x, int y);
    // A stream with its ends (block 0 for a free end) and path; a second call replaces the first.
    int AddNewStream(Id stream, int type, Id sourceBlock, int sourcePort, Id sinkBlock, int sinkPort, int count,
                     const int* xs, const int* ys);
    int UpdateStreamPath(Id stream, int count, const int* xs, const int* ys);
    int DeleteStream(Id stream);
    // Forgets the block with its ports; the streams keep their ends as they are.
    int DeleteBlock(Id block);

    int GetBlockInfo(Id block, int& cx, int& cy, int& width, int& height) const;
    // Boxes as left, bottom, right, top (bottom the larger y): the block itself, and the block
    // grown by the shell thickness on every side.
    int GetBlockInsideInfo(Id block, int& left, int& bottom, int& right, int& top) const;
    int GetBlockOutsideInfo(Id block, int& left, int& bottom, int& right, int& top) const;
    int MoveBlockWithinMaster(Id block, int cx, int cy);
    int MoveOptimalBlockWithinMaster(Id block, int& cx, int& cy);
    // A block tag: centred under the outside box, kept within the drawing's width.
    int GenerateBlkTagPos(Id block, int charHeight, int textLength, int& x, int& y) const;

    // The block's ports in the order they were added.
    int NumBlkPorts(Id block) const;
    int BlkPortID(Id block, int index) const;
    // The port's point on the symbol, its flow direction and its side.
    int GetOrigPortInfo(Id block, int port, int& x, int& y, int& direction, int& side) const;
    // Where a stream leaves the outside box (the symbol point carried to the nearest side), the
    // side, and the stream attached to the port (0 none).
    int GetSurfPortInfo(Id block, int port, int& x, int& y, int& side, int& stream) const;
    int IsLoXPort(Id block, int port) const { return SideOf(block, port) == kLoX; }
    int IsHiYPort(Id block, int port) const { return SideOf(block, port) == kHiY; }
    int IsHiXPort(Id block, int port) const { return SideOf(block, port) == kHiX; }
    int GetMasterShellThickness() const { return kShellThickness; }
    // Surface point, a shell thickness out along its side, a middle joint, and the same at the
    // sink: always orthogonal. count 0 when either port is unknown or both are the same.
    int GetQuickRoute(Id sourceBlock, int sourcePort, Id sinkBlock, int sinkPort, int& count, int* xs, int* ys) const;

    int GetStreamCoords(Id stream, int capacity, int& count, int* xs, int* ys) const;
    int GetStreamPorts(Id stream, Id& sourceBlock, int& sourcePort, Id& sinkBlock, int& sinkPort) const;
    int GetStreamType(Id stream) const;
    Id GetChildStreamId(Id block, int port) const;
    int StreamAttachedToPort(Id block, int port, Id& stream) const;
    int StreamsAttachedToBlock(Id block, int& count) const;
    // Streams with an end on the block, in stream id order, at most capacity.
    int GetAttachedStreams(Id block, int capacity, int& count, Id* ids) const;
    // The block's streams lose their end on it; the ids of those streams come back.
    int DisconnectBlockFromStreams(Id block, int capacity, int& count, Id* ids);
    // Neither end on a port.
    int IsDisconnectedStream(Id stream) const;
    // Fewer than two distinct points.
    int IsShortStream(Id stream) const;
    // An end names a port the engine does not know.
    int IsDanglingStream(Id stream) const;
    // Nonzero when the path of the stream at these ports does not begin within tolerance of the
    // source port (its symbol or surface point) or does not end within tolerance of the sink
    // port; a free end is not looked at. 0 when no stream is at the ports.
    int PortsAwayFromStream(Id sourceBlock, int sourcePort, Id sinkBlock, int sinkPort, int tolerance) const;
    // The port of the block whose symbol point is nearest (x, y), when within tolerance.
    int GetIdNearestPort(Id block, int x, int y, double tolerance, int& port) const;
    // The first block (by id) whose outside box holds the point, edges included; the first
    // argument is accepted for the callers' form.
    int GetIdOfOccupyingBlkOuter(int reserved, int x, int y, Id& block) const;
    int IsPointNearStreamSource(Id stream, int x, int y, int tolerance) const;
    int IsPointNearStreamSink(Id stream, int x, int y, int tolerance) const;
    int GetDistBetweenTwoPorts(Id block1, int port1, Id block2, int port2, double& distance) const;
    // Left, width, top and height of a box holding the extent and every block's outside box.
    int GetMasterGroupRanges(int& left, int& width, int& top, int& height) const;

    int GetBlockCount() const { return static_cast<int>(m_blocks.size()); }
    int GetStreamCount() const { return static_cast<int>(m_streams.size()); }

private:
    struct Port
    {
        int id;
        int direction;
        int dx, dy;   // symbol point minus the block's centre
    };
    struct Block
    {
        int cx, cy, width, height;
        std::vector<Port> ports;
    };
    struct End
    {
        Id block = 0;
        int port = 0;
    };
    struct Stream
    {
        int type = 0;
        End source, sink;
        std::vector<int> xs, ys;
    };
    struct Box
    {
        int left, top, right, bottom;
    };

    const Block* FindBlock(Id block) const;
    const Port* FindPort(Id block, int port) const;
    const Stream* FindStream(Id stream) const;
    Box OutsideBox(const Block& block) const;
    int SideOf(Id block, int port) const;
    // The surface point and side of a port.
    bool Surface(const Block& block, const Port& port, int& x, int& y, int& side) const;
    bool PortKnown(const End& end) const;
    bool NearEnd(const End& end, int x, int y, int tolerance) const;
    // The nearest grid centre to (cx, cy) where a block of that size overlaps no other block.
    void NearestFreePlace(Id block, int width, int height, int& cx, int& cy) const;
    bool Overlaps(Id block, const Box& box) const;

    int m_width = 0;
    int m_height = 0;
    int m_grid = kDefaultGrid;
    std::map<Id, Block> m_blocks;
    std::map<Id, Stream> m_streams;
};
