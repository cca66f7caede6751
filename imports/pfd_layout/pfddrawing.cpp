/*
 * Keeps blocks and streams in two maps ordered by id and computes the geometry of a flow diagram
 * from them. A block owns its ports as offsets from its centre, so moving the centre moves the
 * ports, while a stream refers to blocks and ports by id only and keeps its own copy of the path.
 * Nothing ties the two maps together: deleting or moving a block leaves stream ends and paths as
 * they were, and the stream queries report the mismatch. Port questions pass through FindPort and
 * Surface, and optimal placements through NearestFreePlace. InitializeDrawing sets the extent and
 * grid that later placements, tags and ranges use.
 */
#include "imports/pfd_layout/pfddrawing.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

// The width of one character of a tag, as a share of its height.
constexpr int kCharWidthTenths = 6;
// How far a tag keeps from the box it belongs to.
constexpr int kTagGap = 2;
// How many grid rings the placement searches at most before it keeps the asked place.
constexpr int kMaxPlacementRings = 4096;

// Compares each axis on its own, so the accepted area is a square: with tolerance 5 an offset of
// (5, 5) passes, though its straight distance is about 7.07.
bool Near(int ax, int ay, int bx, int by, int tolerance)
{
    return std::abs(ax - bx) <= tolerance && std::abs(ay - by) <= tolerance;
}

// Floor rather than truncation keeps the rounding even across zero, with halves going up: on a
// grid of 40, 60 gives 80 and -60 gives -40. The grid must not be 0, which InitializeDrawing
// ensures by raising it to at least 1.
int RoundToGrid(int value, int grid)
{
    const double steps = std::floor(static_cast<double>(value) / grid + 0.5);
    return static_cast<int>(steps) * grid;
}

// Moves (x, y) by distance outward from a box across the side.
void Outward(int side, int distance, int& x, int& y)
{
    switch (side) {
    case CPfdDrawing::kLoX: x -= distance; break;
    case CPfdDrawing::kHiY: y += distance; break;
    case CPfdDrawing::kHiX: x += distance; break;
    // kLoY lands here; y grows downward, so outward from the top side means a smaller y.
    default: y -= distance; break;
    }
}

bool IsXSide(int side)
{
    return side == CPfdDrawing::kLoX || side == CPfdDrawing::kHiX;
}

} // namespace

void CPfdDrawing::InitializeDrawing(int width, int height, int grid)
{
    m_width = std::max(0, width);
    m_height = std::max(0, height);
    m_grid = std::max(1, grid);
}

// ---------------------------------------------------------------- blocks

int CPfdDrawing::AddBlockToMaster(Id block, int cx, int cy, int width, int height)
{
    // The whole entry is replaced, so a block added again under its id starts without ports. Sizes
    // below 0 become 0, which keeps left <= right and top <= bottom in the boxes derived from it.
    m_blocks[block] = Block{cx, cy, std::max(0, width), std::max(0, height), {}};
    return 1;
}

// The corrected size and the chosen centre go back through the references. When the search finds
// no free place, cx and cy stay as asked and the block is still added there.
int CPfdDrawing::AddOptimalBlockToMaster(Id block, int& cx, int& cy, int& width, int& height)
{
    width = std::max(0, width);
    height = std::max(0, height);
    m_blocks.erase(block);
    NearestFreePlace(block, width, height, cx, cy);
    return AddBlockToMaster(block, cx, cy, width, height);
}

int CPfdDrawing::AddNewPort(Id block, int port, int direction, int x, int y)
{
    const auto found = m_blocks.find(block);
    if (found == m_blocks.end())
        return 0;
    auto& ports = found->second.ports;
    // Storing the offset from the centre is what lets a block move without touching its ports. A
    // port known by the same id is overwritten in its slot, so the indexes BlkPortID uses do not
    // shift.
    const Port added{port, direction, x - found->second.cx, y - found->second.cy};
    const auto same = std::find_if(ports.begin(), ports.end(), [&](const Port& kept) { return kept.id == port; });
    if (same != ports.end())
        *same = added;
    else
        ports.push_back(added);
    return 1;
}

int CPfdDrawing::DeleteBlock(Id block)
{
    return m_blocks.erase(block) ? 1 : 0;
}

// The pointer goes into the map and stays valid until that block is erased; adding other blocks
// does not move it.
const CPfdDrawing::Block* CPfdDrawing::FindBlock(Id block) const
{
    const auto found = m_blocks.find(block);
    return found == m_blocks.end() ? nullptr : &found->second;
}

// A non-null answer also proves that the block exists, which is why callers dereference FindBlock
// without a check afterwards. The pointer goes into the block's port vector, so adding a port to
// that block can invalidate it.
const CPfdDrawing::Port* CPfdDrawing::FindPort(Id block, int port) const
{
    const Block* owner = FindBlock(block);
    if (!owner)
        return nullptr;
    const auto found = std::find_if(owner->ports.begin(), owner->ports.end(), [&](const Port& kept) { return kept.id == port; });
    return found == owner->ports.end() ? nullptr : &*found;
}

// Halves are integer divisions, so an odd size loses one unit: a width of 45 gives 22 on each side
// and, with the shell, a box 64 wide. A 100 by 60 block at (200, 100) gives left 140, top 60,
// right 260, bottom 140.
CPfdDrawing::Box CPfdDrawing::OutsideBox(const Block& block) const
{
    const int left = block.cx - block.width / 2 - kShellThickness;
    const int top = block.cy - block.height / 2 - kShellThickness;
    const int right = block.cx + block.width / 2 + kShellThickness;
    const int bottom = block.cy + block.height / 2 + kShellThickness;
    return {left, top, right, bottom};
}

bool CPfdDrawing::Overlaps(Id block, const Box& box) const
{
    for (const auto& [id, other] : m_blocks) {
        if (id == block)
            continue;
        const Box kept = OutsideBox(other);
        // Strict comparison lets boxes share an edge. Two blocks 20 wide have outside boxes 40
        // wide, so on a grid of 40 they can stand on neighbouring places.
        if (std::min(box.right, kept.right) > std::max(box.left, kept.left) &&
            std::min(box.bottom, kept.bottom) > std::max(box.top, kept.top))
            return true;
    }
    return false;
}

// Searches square rings of grid places around the asked point rounded to the grid, and keeps the
// best free one. The distance is measured from the asked point itself, not the rounded one, so a
// place in a later ring can still win. If no place is free, cx and cy are left alone.
void CPfdDrawing::NearestFreePlace(Id block, int width, int height, int& cx, int& cy) const
{
    const int gx = RoundToGrid(cx, m_grid);
    const int gy = RoundToGrid(cy, m_grid);
    bool found = false;
    // Best by distance, then y, then x, so that equal distances always give the same place.
    std::tuple<long long, int, int> best{};
    for (int ring = 0; ring <= kMaxPlacementRings; ++ring) {
        // Every place of a later ring lies at least (ring - 1) grid steps from the asked point.
        if (found) {
            const long long nearest = static_cast<long long>(ring - 1) * m_grid;
            // Only a strictly larger bound ends the search, so places at an equal distance still
            // reach the tie rule. On a grid of 40 with a best distance of 40, ring 2 has the bound
            // 40 and is searched, while ring 3 has the bound 80 and stops the loop.
            if (nearest > 0 && nearest * nearest > std::get<0>(best))
                break;
        }
        for (int i = -ring; i <= ring; ++i)
            for (int j = -ring; j <= ring; ++j) {
                // The loops cover the full square, and this keeps just its border, since the inner
                // places belonged to earlier rings.
                if (std::max(std::abs(i), std::abs(j)) != ring)
                    continue;
                const int x = gx + i * m_grid;
                const int y = gy + j * m_grid;
                const Box box{x - width / 2 - kShellThickness, y - height / 2 - kShellThickness,
                              x + width / 2 + kShellThickness, y + height / 2 + kShellThickness};
                // Places past the left or top edge are refused, but there is no limit to the right
                // or below: a crowded drawing grows beyond its width and height.
                if (box.left < 0 || box.top < 0 || Overlaps(block, box))
                    continue;
                const long long dx = x - cx, dy = y - cy;
                const std::tuple<long long, int, int> place{dx * dx + dy * dy, y, x};
                if (!found || place < best) {
                    best = place;
                    found = true;
                }
            }
    }
    if (found) {
        cy = std::get<1>(best);
        cx = std::get<2>(best);
    }
}

int CPfdDrawing::GetBlockInfo(Id block, int& cx, int& cy, int& width, int& height) const
{
    const Block* found = FindBlock(block);
    if (!found)
        return 0;
    cx = found->cx;
    cy = found->cy;
    width = found->width;
    height = found->height;
    return 1;
}

int CPfdDrawing::GetBlockInsideInfo(Id block, int& left, int& bottom, int& right, int& top) const
{
    const Block* found = FindBlock(block);
    if (!found)
        return 0;
    left = found->cx - found->width / 2;
    right = found->cx + found->width / 2;
    top = found->cy - found->height / 2;
    bottom = found->cy + found->height / 2;
    return 1;
}

int CPfdDrawing::GetBlockOutsideInfo(Id block, int& left, int& bottom, int& right, int& top) const
{
    const Block* found = FindBlock(block);
    if (!found)
        return 0;
    const Box box = OutsideBox(*found);
    left = box.left;
    bottom = box.bottom;
    right = box.right;
    top = box.top;
    return 1;
}

// Ports follow through their offsets, but the paths of attached streams are not changed; they need
// UpdateStreamPath.
int CPfdDrawing::MoveBlockWithinMaster(Id block, int cx, int cy)
{
    const auto found = m_blocks.find(block);
    if (found == m_blocks.end())
        return 0;
    found->second.cx = cx;
    found->second.cy = cy;
    return 1;
}

int CPfdDrawing::MoveOptimalBlockWithinMaster(Id block, int& cx, int& cy)
{
    const Block* found = FindBlock(block);
    if (!found)
        return 0;
    // The block's own present box is skipped by id in Overlaps, so it may stay where it is or move
    // to a place that overlaps its old one.
    NearestFreePlace(block, found->width, found->height, cx, cy);
    return MoveBlockWithinMaster(block, cx, cy);
}

int CPfdDrawing::GenerateBlkTagPos(Id block, int charHeight, int textLength, int& x, int& y) const
{
    const Block* found = FindBlock(block);
    if (!found)
        return 0;
    // The width is an estimate from the character height, with a height below 1 counted as 1: 8
    // characters of height 10 give 8 * 10 * 6 / 10 = 48. In a drawing 100 wide, a block centred at
    // x = 90 would put the tag at 66, and the right edge pulls it back to 52.
    const int textWidth = std::max(0, textLength) * std::max(1, charHeight) * kCharWidthTenths / 10;
    // Centred under the block, but never past the drawing's left edge, nor its right one when
    // the drawing is wide enough for the text.
    x = std::max(0, found->cx - textWidth / 2);
    if (m_width > textWidth)
        x = std::min(x, m_width - textWidth);
    y = OutsideBox(*found).bottom + kTagGap;
    return 1;
}

// ---------------------------------------------------------------- ports

int CPfdDrawing::NumBlkPorts(Id block) const
{
    const Block* found = FindBlock(block);
    return found ? static_cast<int>(found->ports.size()) : 0;
}

int CPfdDrawing::BlkPortID(Id block, int index) const
{
    const Block* found = FindBlock(block);
    if (!found || index < 0 || index >= static_cast<int>(found->ports.size()))
        return 0;
    return found->ports[static_cast<std::size_t>(index)].id;
}

bool CPfdDrawing::Surface(const Block& block, const Port& port, int& x, int& y, int& side) const
{
    const Box box = OutsideBox(block);
    const int ox = block.cx + port.dx;
    const int oy = block.cy + port.dy;
    // The nearest side; ties go to the side named first.
    const std::pair<int, int> distances[] = {{ox - box.left, kLoX}, {box.bottom - oy, kHiY}, {box.right - ox, kHiX}, {oy - box.top, kLoY}};
    side = std::min_element(std::begin(distances), std::end(distances),
                            [](const auto& a, const auto& b) { return a.first < b.first; })->second;
    x = IsXSide(side) ? (side == kLoX ? box.left : box.right) : std::clamp(ox, box.left, box.right);
    y = IsXSide(side) ? std::clamp(oy, box.top, box.bottom) : (side == kHiY ? box.bottom : box.top);
    return true;
}

// Answers 0 for an unknown port, which equals none of the Side values, so the IsLoXPort family is
// then false.
int CPfdDrawing::SideOf(Id block, int port) const
{
    const Port* found = FindPort(block, port);
    int x = 0, y = 0, side = 0;
    return found && Surface(*FindBlock(block), *found, x, y, side) ? side : 0;
}

int CPfdDrawing::GetOrigPortInfo(Id block, int port, int& x, int& y, int& direction, int& side) const
{
    const Port* found = FindPort(block, port);
    if (!found)
        return 0;
    const Block& owner = *FindBlock(block);
    x = owner.cx + found->dx;
    y = owner.cy + found->dy;
    direction = found->direction;
    side = SideOf(block, port);
    return 1;
}

int CPfdDrawing::GetSurfPortInfo(Id block, int port, int& x, int& y, int& side, int& stream) const
{
    const Port* found = FindPort(block, port);
    if (!found)
        return 0;
    Surface(*FindBlock(block), *found, x, y, side);
    stream = static_cast<int>(GetChildStreamId(block, port));
    return 1;
}

// The route has at most six points, and no capacity is passed, so xs and ys must have room for
// six.
int CPfdDrawing::GetQuickRoute(Id sourceBlock, int sourcePort, Id sinkBlock, int sinkPort, int& count, int* xs, int* ys) const
{
    count = 0;
    const Port* source = FindPort(sourceBlock, sourcePort);
    const Port* sink = FindPort(sinkBlock, sinkPort);
    if (!source || !sink || !xs || !ys || (sourceBlock == sinkBlock && sourcePort == sinkPort))
        return 0;
    int sx = 0, sy = 0, sourceSide = 0, tx = 0, ty = 0, sinkSide = 0;
    Surface(*FindBlock(sourceBlock), *source, sx, sy, sourceSide);
    Surface(*FindBlock(sinkBlock), *sink, tx, ty, sinkSide);
    int ax = sx, ay = sy, bx = tx, by = ty;
    Outward(sourceSide, kShellThickness, ax, ay);
    Outward(sinkSide, kShellThickness, bx, by);
    std::vector<std::pair<int, int>> points{{sx, sy}, {ax, ay}};
    // The source side alone decides the direction of the middle joint: out of a left or right side
    // the route runs along x to the midpoint, then along y. From (260, 100) on kHiX to (400, 200)
    // on kLoX, the stubs end at x = 270 and x = 390, so the joint is at x = 330.
    if (IsXSide(sourceSide)) {
        const int mx = (ax + bx) / 2;
        points.insert(points.end(), {{mx, ay}, {mx, by}});
    } else {
        const int my = (ay + by) / 2;
        points.insert(points.end(), {{ax, my}, {bx, my}});
    }
    points.insert(points.end(), {{bx, by}, {tx, ty}});
    // Repeated points and the middle of straight runs go.
    std::vector<std::pair<int, int>> kept;
    // Each point is compared with the last two kept, and the middle one of three on a line is
    // dropped. The route from (260, 100) to (400, 200) shrinks from six points to (260, 100),
    // (330, 100), (330, 200) and (400, 200).
    for (const auto& point : points) {
        if (!kept.empty() && kept.back() == point)
            continue;
        if (kept.size() >= 2) {
            const auto& a = kept[kept.size() - 2];
            const auto& b = kept.back();
            if ((a.first == b.first && b.first == point.first) || (a.second == b.second && b.second == point.second))
                kept.pop_back();
        }
        kept.push_back(point);
    }
    count = static_cast<int>(kept.size());
    for (std::size_t i = 0; i < kept.size(); ++i) {
        xs[i] = kept[i].first;
        ys[i] = kept[i].second;
    }
    return 1;
}

// ---------------------------------------------------------------- streams

int CPfdDrawing::AddNewStream(Id stream, int type, Id sourceBlock, int sourcePort, Id sinkBlock, int sinkPort, int count,
                              const int* xs, const int* ys)
{
    Stream added;
    added.type = type;
    // The port of a free end is forced to 0, so such an end equals a default End. The block and
    // port ids are not checked here; IsDanglingStream tells whether they are known.
    added.source = {sourceBlock, sourceBlock ? sourcePort : 0};
    added.sink = {sinkBlock, sinkBlock ? sinkPort : 0};
    m_streams[stream] = added;
    return UpdateStreamPath(stream, count, xs, ys);
}

int CPfdDrawing::UpdateStreamPath(Id stream, int count, const int* xs, const int* ys)
{
    const auto found = m_streams.find(stream);
    if (found == m_streams.end())
        return 0;
    // Both vectors are cleared and filled together, so they have equal lengths, and other methods
    // rely on that when they index ys by the size of xs. A null array or a count of 0 or less
    // leaves an empty path and still answers 1.
    found->second.xs.clear();
    found->second.ys.clear();
    if (xs && ys && count > 0) {
        found->second.xs.assign(xs, xs + count);
        found->second.ys.assign(ys, ys + count);
    }
    return 1;
}

int CPfdDrawing::DeleteStream(Id stream)
{
    return m_streams.erase(stream) ? 1 : 0;
}

const CPfdDrawing::Stream* CPfdDrawing::FindStream(Id stream) const
{
    const auto found = m_streams.find(stream);
    return found == m_streams.end() ? nullptr : &found->second;
}

int CPfdDrawing::GetStreamCoords(Id stream, int capacity, int& count, int* xs, int* ys) const
{
    count = 0;
    const Stream* found = FindStream(stream);
    // A path longer than capacity is not cut short: nothing is written, count stays 0 and the
    // answer is 0.
    if (!found || !xs || !ys || static_cast<int>(found->xs.size()) > capacity)
        return 0;
    count = static_cast<int>(found->xs.size());
    std::copy(found->xs.begin(), found->xs.end(), xs);
    std::copy(found->ys.begin(), found->ys.end(), ys);
    return 1;
}

int CPfdDrawing::GetStreamPorts(Id stream, Id& sourceBlock, int& sourcePort, Id& sinkBlock, int& sinkPort) const
{
    const Stream* found = FindStream(stream);
    if (!found)
        return 0;
    sourceBlock = found->source.block;
    sourcePort = found->source.port;
    sinkBlock = found->sink.block;
    sinkPort = found->sink.port;
    return 1;
}

int CPfdDrawing::GetStreamType(Id stream) const
{
    const Stream* found = FindStream(stream);
    return found ? found->type : 0;
}

CPfdDrawing::Id CPfdDrawing::GetChildStreamId(Id block, int port) const
{
    // Free ends are stored as block 0, so without this test a query for block 0 and port 0 would
    // match them. If several streams share a port, the one with the smallest id is answered.
    if (!block)
        return 0;
    for (const auto& [id, stream] : m_streams)
        if ((stream.source.block == block && stream.source.port == port) || (stream.sink.block == block && stream.sink.port == port))
            return id;
    return 0;
}

int CPfdDrawing::StreamAttachedToPort(Id block, int port, Id& stream) const
{
    stream = GetChildStreamId(block, port);
    return stream ? 1 : 0;
}

int CPfdDrawing::StreamsAttachedToBlock(Id block, int& count) const
{
    count = 0;
    // A stream with both ends on the block counts once.
    for (const auto& [id, stream] : m_streams)
        if (block && (stream.source.block == block || stream.sink.block == block))
            ++count;
    return count ? 1 : 0;
}

int CPfdDrawing::GetAttachedStreams(Id block, int capacity, int& count, Id* ids) const
{
    count = 0;
    // Once capacity is reached, further streams are left out without notice;
    // StreamsAttachedToBlock gives the full number.
    for (const auto& [id, stream] : m_streams)
        if (block && (stream.source.block == block || stream.sink.block == block) && count < capacity && ids)
            ids[count++] = id;
    return count ? 1 : 0;
}

int CPfdDrawing::DisconnectBlockFromStreams(Id block, int capacity, int& count, Id* ids)
{
    count = 0;
    if (!block)
        return 0;
    for (auto& [id, stream] : m_streams) {
        bool touched = false;
        // Both ends are tested, so a stream looping back to the same block is freed at both but
        // listed once. Capacity limits only the list: streams beyond it lose their end too. Paths
        // are kept.
        for (End* end : {&stream.source, &stream.sink})
            if (end->block == block) {
                *end = End{};
                touched = true;
            }
        if (touched && ids && count < capacity)
            ids[count++] = id;
    }
    return count ? 1 : 0;
}

int CPfdDrawing::IsDisconnectedStream(Id stream) const
{
    const Stream* found = FindStream(stream);
    return found && !found->source.block && !found->sink.block ? 1 : 0;
}

int CPfdDrawing::IsShortStream(Id stream) const
{
    const Stream* found = FindStream(stream);
    if (!found)
        return 0;
    // Comparing with the first point is enough, as one differing point already makes two distinct
    // ones. An empty or one-point path counts as short, an unknown stream does not.
    for (std::size_t i = 1; i < found->xs.size(); ++i)
        if (found->xs[i] != found->xs[0] || found->ys[i] != found->ys[0])
            return 0;
    return 1;
}

bool CPfdDrawing::PortKnown(const End& end) const
{
    // A free end counts as known. An end on a deleted block does not, since FindPort fails without
    // its block.
    return !end.block || FindPort(end.block, end.port);
}

int CPfdDrawing::IsDanglingStream(Id stream) const
{
    const Stream* found = FindStream(stream);
    return found && (!PortKnown(found->source) || !PortKnown(found->sink)) ? 1 : 0;
}

// Accepts either the symbol point or the surface point, because a path may be drawn from the
// symbol itself or from the outside box. A port that cannot be found is never near.
bool CPfdDrawing::NearEnd(const End& end, int x, int y, int tolerance) const
{
    const Port* port = FindPort(end.block, end.port);
    if (!port)
        return false;
    const Block& owner = *FindBlock(end.block);
    int sx = 0, sy = 0, side = 0;
    Surface(owner, *port, sx, sy, side);
    return Near(x, y, owner.cx + port->dx, owner.cy + port->dy, tolerance) || Near(x, y, sx, sy, tolerance);
}

int CPfdDrawing::PortsAwayFromStream(Id sourceBlock, int sourcePort, Id sinkBlock, int sinkPort, int tolerance) const
{
    // The ports given only serve to find the stream, by the source first and then by the sink. The
    // checks below use the ends stored in the stream, which may differ from the arguments.
    Id id = GetChildStreamId(sourceBlock, sourcePort);
    if (!id)
        id = GetChildStreamId(sinkBlock, sinkPort);
    const Stream* stream = FindStream(id);
    if (!stream)
        return 0;
    if (stream->xs.empty())
        return 1;
    if (stream->source.block && !NearEnd(stream->source, stream->xs.front(), stream->ys.front(), tolerance))
        return 1;
    if (stream->sink.block && !NearEnd(stream->sink, stream->xs.back(), stream->ys.back(), tolerance))
        return 1;
    return 0;
}

int CPfdDrawing::GetIdNearestPort(Id block, int x, int y, double tolerance, int& port) const
{
    const Block* found = FindBlock(block);
    if (!found)
        return 0;
    double nearest = tolerance;
    bool any = false;
    for (const Port& candidate : found->ports) {
        const double distance = std::hypot(found->cx + candidate.dx - x, found->cy + candidate.dy - y);
        // The first hit may lie exactly at the tolerance, later ones must be strictly nearer, so
        // of equally near ports the one added first wins. Without a hit, port is not written.
        if (distance <= nearest && (!any || distance < nearest)) {
            nearest = distance;
            port = candidate.id;
            any = true;
        }
    }
    return any ? 1 : 0;
}

int CPfdDrawing::GetIdOfOccupyingBlkOuter(int, int x, int y, Id& block) const
{
    for (const auto& [id, kept] : m_blocks) {
        const Box box = OutsideBox(kept);
        // Edges are included here, unlike in Overlaps, so a point on an edge shared by two boxes
        // belongs to the block with the smaller id.
        if (box.left <= x && x <= box.right && box.top <= y && y <= box.bottom) {
            block = id;
            return 1;
        }
    }
    return 0;
}

int CPfdDrawing::IsPointNearStreamSource(Id stream, int x, int y, int tolerance) const
{
    const Stream* found = FindStream(stream);
    // The distance is straight here, so the tolerance is a circle around the first path point
    // rather than the square Near uses.
    return found && !found->xs.empty() && std::hypot(found->xs.front() - x, found->ys.front() - y) <= tolerance ? 1 : 0;
}

int CPfdDrawing::IsPointNearStreamSink(Id stream, int x, int y, int tolerance) const
{
    const Stream* found = FindStream(stream);
    return found && !found->xs.empty() && std::hypot(found->xs.back() - x, found->ys.back() - y) <= tolerance ? 1 : 0;
}

int CPfdDrawing::GetDistBetweenTwoPorts(Id block1, int port1, Id block2, int port2, double& distance) const
{
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0, direction = 0, side = 0;
    // Measures between the symbol points, not the surface points; direction and side are only
    // there to fill the parameters.
    if (!GetOrigPortInfo(block1, port1, x1, y1, direction, side) || !GetOrigPortInfo(block2, port2, x2, y2, direction, side))
        return 0;
    distance = std::hypot(x2 - x1, y2 - y1);
    return 1;
}

int CPfdDrawing::GetMasterGroupRanges(int& left, int& width, int& top, int& height) const
{
    // Starting from the extent means the box never shrinks below the drawing. In one 1000 wide, a
    // block whose outside box begins at -20 gives left -20 and width 1000 + 20 + 1 = 1021.
    int minX = 0, minY = 0, maxX = m_width, maxY = m_height;
    for (const auto& [id, block] : m_blocks) {
        const Box box = OutsideBox(block);
        minX = std::min(minX, box.left);
        minY = std::min(minY, box.top);
        maxX = std::max(maxX, box.right);
        maxY = std::max(maxY, box.bottom);
    }
    left = minX;
    top = minY;
    // One more than the span, so that the sum of width and height exceeds every distance inside.
    width = maxX - minX + 1;
    height = maxY - minY + 1;
    return 1;
}
