// The search runs over a sparse grid: the lines just outside the rectangles that shape it, the
// end points' own lines and the area's borders. Every orthogonal path around the rectangles with
// the fewest bends runs along such lines, so the grid loses no best path. The grid stays small
// because only the rectangles near the end points shape the first search; a rectangle that the
// path found then runs through joins the search, which runs again, until the path is clear of
// every rectangle. A path clear of all of them and best among some of them is best among all.
#include "imports/routing/routingarea.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <cstdlib>
#include <tuple>
#include <utility>

namespace {

// How far a path keeps from a rectangle it runs around.
constexpr int kClearance = 6;
// How far beyond the end points the rectangles that shape the first search reach.
constexpr int kNearWindow = 120;
// One bend outweighs any length, so the fewest bends win first.
constexpr std::int64_t kBendCost = std::int64_t{1} << 40;
// A tag keeps this far from its segment.
constexpr int kTagGap = 2;
constexpr int kDirections = 4;
constexpr int kNoDirection = 4;
constexpr int kStates = kDirections + 1;
// The steps of the four headings: right, left, down, up.
constexpr int kStepX[kDirections] = {1, -1, 0, 0};
constexpr int kStepY[kDirections] = {0, 0, 1, -1};

RoutingArea::Rect Normalised(int left, int right, int y1, int y2)
{
    return {std::min(left, right), std::min(y1, y2), std::max(left, right), std::max(y1, y2)};
}

bool StrictlyInside(const RoutingArea::Rect& rect, int x, int y)
{
    return rect.left < x && x < rect.right && rect.top < y && y < rect.bottom;
}

int Overlap(int a0, int a1, int b0, int b1)
{
    return std::max(0, std::min(a1, b1) - std::max(a0, b0));
}

// How a distance still to go along one axis stands: behind, none, ahead, or any (the free
// height of an end that may lie anywhere on its vertical line).
enum Remaining { kBehind, kNone, kAhead, kAny, kRemainingKinds };

Remaining RemainingOf(int distance)
{
    return distance < 0 ? kBehind : (distance == 0 ? kNone : kAhead);
}

// The fewest bends of a path, around no rectangle at all, from a heading (kNoDirection before
// the first step) to an end that lies as the two remainders say and is entered in the given
// heading. Found once by trying every sequence of headings of up to kMostRuns runs: a
// sequence can make a distance when it has a run that way, or none or runs both ways for none.
class BendTable
{
public:
    BendTable()
    {
        for (auto& byFinal : m_least)
            for (auto& byX : byFinal)
                for (auto& byY : byX)
                    for (int& least : byY)
                        least = kMostRuns - 1;   // more runs need at least this many bends
        std::vector<int> runs;
        AddSequences(runs);
    }
    int Least(int heading, int final, Remaining x, Remaining y) const { return m_least[heading][final][x][y]; }

private:
    static constexpr int kMostRuns = 6;

    void AddSequences(std::vector<int>& runs)
    {
        if (!runs.empty())
            Record(runs);
        if (static_cast<int>(runs.size()) == kMostRuns)
            return;
        for (int heading = 0; heading < kDirections; ++heading) {
            if (!runs.empty() && runs.back() == heading)
                continue;
            runs.push_back(heading);
            AddSequences(runs);
            runs.pop_back();
        }
    }
    void Record(const std::vector<int>& runs)
    {
        bool has[kDirections] = {};
        for (int heading : runs)
            has[heading] = true;
        // Headings: right, left, down, up.
        const auto makes = [](bool ahead, bool behind, Remaining remaining) {
            switch (remaining) {
            case kAhead: return ahead;
            case kBehind: return behind;
            case kNone: return ahead == behind;
            default: return true;
            }
        };
        for (int heading = 0; heading < kStates; ++heading) {
            const int bends = static_cast<int>(runs.size()) - 1 + (heading != kNoDirection && heading != runs.front() ? 1 : 0);
            for (int x = 0; x < kAny; ++x)
                for (int y = 0; y < kRemainingKinds; ++y)
                    if (makes(has[0], has[1], static_cast<Remaining>(x)) && makes(has[2], has[3], static_cast<Remaining>(y))) {
                        int& least = m_least[heading][runs.back()][x][y];
                        least = std::min(least, bends);
                    }
        }
    }

    int m_least[kStates][kDirections][kAny][kRemainingKinds];
};

// The fewest bends a path heading in a direction (kNoDirection before its first step) still
// needs to reach a point that lies as the two remainders say (y kAny: anywhere on the vertical
// line) entering it in one of the headings of the arrivals mask (bit per heading).
int LeastBends(int heading, unsigned arrivals, Remaining x, Remaining y)
{
    if (x == kNone && (y == kAny || y == kNone))
        return 0;
    static const BendTable table;
    int least = std::numeric_limits<int>::max();
    for (int final = 0; final < kDirections; ++final)
        if (arrivals & (1u << final))
            least = std::min(least, table.Least(heading, final, x, y));
    // No way in: only a path that starts at the end reaches it, and any estimate holds.
    return arrivals ? least : 0;
}

// Whether a path runs through the rectangle's inside or along one of its edges.
bool PathCrosses(const std::vector<std::pair<int, int>>& points, const RoutingArea::Rect& rect)
{
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const RoutingArea::Rect segment =
            Normalised(points[i].first, points[i + 1].first, points[i].second, points[i + 1].second);
        const bool horizontal = segment.top == segment.bottom;
        const int at = horizontal ? segment.top : segment.left;
        const int across0 = horizontal ? rect.top : rect.left;
        const int across1 = horizontal ? rect.bottom : rect.right;
        const int length = horizontal ? Overlap(segment.left, segment.right, rect.left, rect.right)
                                      : Overlap(segment.top, segment.bottom, rect.top, rect.bottom);
        if (at >= across0 && at <= across1 && length > 0)
            return true;
    }
    return false;
}

// The smallest rectangle that holds every point of the path.
RoutingArea::Rect BoundsOf(const std::vector<std::pair<int, int>>& points)
{
    RoutingArea::Rect bounds{std::numeric_limits<int>::max(), std::numeric_limits<int>::max(),
                             std::numeric_limits<int>::min(), std::numeric_limits<int>::min()};
    for (const auto& [x, y] : points)
        bounds = {std::min(bounds.left, x), std::min(bounds.top, y), std::max(bounds.right, x), std::max(bounds.bottom, y)};
    return bounds;
}

// Whether two rectangles meet, edges included: a path can cross only a rectangle that meets its
// bounds, and this is far cheaper to ask of every rectangle than PathCrosses.
bool Touches(const RoutingArea::Rect& a, const RoutingArea::Rect& b)
{
    return a.left <= b.right && b.left <= a.right && a.top <= b.bottom && b.top <= a.bottom;
}

void SortUnique(std::vector<int>& values)
{
    std::sort(values.begin(), values.end());
    values.erase(std::unique(values.begin(), values.end()), values.end());
}

int IndexOf(const std::vector<int>& values, int value)
{
    return static_cast<int>(std::lower_bound(values.begin(), values.end(), value) - values.begin());
}

// Calls visit(i, overlap) for each gap i of a grid line, from along[i] to along[i + 1], that
// the stretch from..to overlaps, with the length of the overlap.
template <class Visit>
void ForEachGapOverlapping(const std::vector<int>& along, int from, int to, Visit visit)
{
    for (int i = std::max(0, IndexOf(along, from) - 1); i + 1 < static_cast<int>(along.size()); ++i) {
        const std::size_t a = static_cast<std::size_t>(i);
        if (along[a] >= to)
            break;
        if (const int overlap = Overlap(along[a], along[a + 1], from, to); overlap > 0)
            visit(i, overlap);
    }
}

} // namespace

// One search between the installed end points over the grid of a set of rectangles.
class RoutingSearch
{
public:
    RoutingSearch(const RoutingArea& area, RoutingArea::SearchBuffers& buffers, std::vector<RoutingArea::Rect> obstacles)
        : m_area(area), m_obstacles(std::move(obstacles)), m_blockedRight(buffers.blockedRight),
          m_blockedDown(buffers.blockedDown), m_sharedRight(buffers.sharedRight), m_sharedDown(buffers.sharedDown),
          m_slot(buffers.slot), m_reached(buffers.reached), m_queue(buffers.queue)
    {
        BuildGrid();
        MarkBlockedGaps();
        IndexSharedLengths();
    }

    // The path's points, or nothing.
    std::vector<std::pair<int, int>> Run();

private:
    bool AnyHeightStart() const { return m_area.m_y1 == RoutingArea::kAnyHeight; }
    bool AnyHeightEnd() const { return m_area.m_y2 == RoutingArea::kAnyHeight; }
    // From a fixed end point to a free height the search runs backwards: from the fixed point,
    // the rays that reach the free end's line are found first, where from the many points of
    // the free line every ray of as few bends would be tried. Costs run the same both ways.
    bool Backwards() const { return AnyHeightStart() && !AnyHeightEnd(); }
    void BuildGrid();
    void MarkBlockedGaps();
    // The gaps of one grid line that a rectangle's inside or edge covers.
    void MarkLine(int line, bool horizontal);
    int Node(int ix, int iy) const { return ix * Ny() + iy; }
    int Nx() const { return static_cast<int>(m_xs.size()); }
    int Ny() const { return static_cast<int>(m_ys.size()); }
    bool NodeFree(int ix, int iy) const;
    std::vector<int> Terminals(int x, int y, bool anyHeight) const;
    // The least the rest of a path from the node in the heading can cost: its fewest bends and
    // its straight-line distance. It never overestimates, so the search still finds the best.
    std::int64_t LeastCostToEnd(int ix, int iy, int direction) const;
    // The fewest bends by heading and by how the end lies, once the ways into the end are known:
    // the estimate is taken at every step.
    void TabulateLeastBends();
    unsigned Arrivals(int node) const;
    // The record of a node, made when the search first reaches it.
    RoutingArea::ReachedNode& Reach(int node);
    RoutingArea::ReachedNode& Reached(int node) { return m_reached[static_cast<std::size_t>(m_slot[static_cast<std::size_t>(node)])]; }
    // The length each gap of the grid shares with the occupied paths, found once per search
    // rather than at every step across the gap.
    void IndexSharedLengths();
    void AddSharedLengths(bool horizontal, int line);

    const RoutingArea& m_area;
    std::vector<RoutingArea::Rect> m_obstacles;
    std::vector<int> m_xs, m_ys;
    // Blocked gaps: horizontal ones between (ix, iy) and (ix + 1, iy), vertical ones between
    // (ix, iy) and (ix, iy + 1), by the node index of the lower end.
    std::vector<char>& m_blockedRight;
    std::vector<char>& m_blockedDown;
    // What each gap shares with the occupied paths, by the node index of its lower end.
    std::vector<std::int64_t>& m_sharedRight;
    std::vector<std::int64_t>& m_sharedDown;
    std::vector<int>& m_slot;
    std::vector<RoutingArea::ReachedNode>& m_reached;
    std::vector<std::tuple<std::int64_t, std::int64_t, int>>& m_queue;
    // The headings in which the search may enter its end (bit per heading): a fixed end on a
    // rectangle's edge is entered only across that edge.
    unsigned m_arrivals = (1u << kDirections) - 1;
    int m_leastBends[kStates][kAny][kRemainingKinds] = {};
};

void RoutingSearch::BuildGrid()
{
    m_xs = {0, m_area.m_width, m_area.m_x1, m_area.m_x2};
    m_ys = {0, m_area.m_height};
    if (!AnyHeightStart())
        m_ys.push_back(m_area.m_y1);
    if (!AnyHeightEnd())
        m_ys.push_back(m_area.m_y2);
    for (const RoutingArea::Rect& rect : m_obstacles) {
        m_xs.push_back(rect.left - kClearance);
        m_xs.push_back(rect.right + kClearance);
        m_ys.push_back(rect.top - kClearance);
        m_ys.push_back(rect.bottom + kClearance);
    }
    auto clip = [](std::vector<int>& values, int limit) {
        for (int& value : values)
            value = std::clamp(value, 0, limit);
        SortUnique(values);
    };
    clip(m_xs, m_area.m_width);
    clip(m_ys, m_area.m_height);
}

void RoutingSearch::MarkBlockedGaps()
{
    m_blockedRight.assign(static_cast<std::size_t>(Nx()) * Ny(), 0);
    m_blockedDown.assign(static_cast<std::size_t>(Nx()) * Ny(), 0);
    for (int iy = 0; iy < Ny(); ++iy)
        MarkLine(iy, true);
    for (int ix = 0; ix < Nx(); ++ix)
        MarkLine(ix, false);
}

void RoutingSearch::MarkLine(int line, bool horizontal)
{
    const std::vector<int>& along = horizontal ? m_xs : m_ys;
    const int at = horizontal ? m_ys[static_cast<std::size_t>(line)] : m_xs[static_cast<std::size_t>(line)];
    for (const RoutingArea::Rect& rect : m_obstacles) {
        const int across0 = horizontal ? rect.top : rect.left;
        const int across1 = horizontal ? rect.bottom : rect.right;
        // Through the inside, or along an edge: a path may only cross an edge.
        if (at < across0 || at > across1)
            continue;
        const int from = horizontal ? rect.left : rect.top;
        const int to = horizontal ? rect.right : rect.bottom;
        ForEachGapOverlapping(along, from, to, [&](int i, int) {
            const int node = horizontal ? Node(i, line) : Node(line, i);
            (horizontal ? m_blockedRight : m_blockedDown)[static_cast<std::size_t>(node)] = 1;
        });
    }
}

bool RoutingSearch::NodeFree(int ix, int iy) const
{
    const int x = m_xs[static_cast<std::size_t>(ix)];
    const int y = m_ys[static_cast<std::size_t>(iy)];
    return std::none_of(m_obstacles.begin(), m_obstacles.end(),
                        [&](const RoutingArea::Rect& rect) { return StrictlyInside(rect, x, y); });
}

std::vector<int> RoutingSearch::Terminals(int x, int y, bool anyHeight) const
{
    std::vector<int> nodes;
    const int ix = IndexOf(m_xs, x);
    if (!anyHeight) {
        nodes.push_back(Node(ix, IndexOf(m_ys, y)));
        return nodes;
    }
    for (int iy = 0; iy < Ny(); ++iy)
        if (NodeFree(ix, iy))
            nodes.push_back(Node(ix, iy));
    return nodes;
}

void RoutingSearch::IndexSharedLengths()
{
    m_sharedRight.assign(static_cast<std::size_t>(Nx()) * Ny(), 0);
    m_sharedDown.assign(static_cast<std::size_t>(Nx()) * Ny(), 0);
    for (int iy = 0; iy < Ny(); ++iy)
        AddSharedLengths(true, iy);
    for (int ix = 0; ix < Nx(); ++ix)
        AddSharedLengths(false, ix);
}

void RoutingSearch::AddSharedLengths(bool horizontal, int line)
{
    const std::vector<int>& along = horizontal ? m_xs : m_ys;
    const int at = horizontal ? m_ys[static_cast<std::size_t>(line)] : m_xs[static_cast<std::size_t>(line)];
    const auto& occupied = horizontal ? m_area.m_horizontal : m_area.m_vertical;
    const auto found = occupied.find(at);
    if (found == occupied.end())
        return;
    std::vector<std::int64_t>& shared = horizontal ? m_sharedRight : m_sharedDown;
    for (const auto& segment : found->second)
        ForEachGapOverlapping(along, segment.from, segment.to, [&](int i, int overlap) {
            const int node = horizontal ? Node(i, line) : Node(line, i);
            shared[static_cast<std::size_t>(node)] += overlap;
        });
}

std::int64_t RoutingSearch::LeastCostToEnd(int ix, int iy, int direction) const
{
    const bool backwards = Backwards();
    const bool anyHeight = backwards ? AnyHeightStart() : AnyHeightEnd();
    const int dx = (backwards ? m_area.m_x1 : m_area.m_x2) - m_xs[static_cast<std::size_t>(ix)];
    const int dy = anyHeight ? 0 : (backwards ? m_area.m_y1 : m_area.m_y2) - m_ys[static_cast<std::size_t>(iy)];
    const int bends = m_leastBends[direction][RemainingOf(dx)][anyHeight ? kAny : RemainingOf(dy)];
    return bends * kBendCost + std::abs(dx) + std::abs(dy);
}

void RoutingSearch::TabulateLeastBends()
{
    for (int heading = 0; heading < kStates; ++heading)
        for (int x = 0; x < kAny; ++x)
            for (int y = 0; y < kRemainingKinds; ++y)
                m_leastBends[heading][x][y] = LeastBends(heading, m_arrivals, static_cast<Remaining>(x), static_cast<Remaining>(y));
}

RoutingArea::ReachedNode& RoutingSearch::Reach(int node)
{
    int& slot = m_slot[static_cast<std::size_t>(node)];
    if (slot < 0) {
        slot = static_cast<int>(m_reached.size());
        RoutingArea::ReachedNode& fresh = m_reached.emplace_back();
        std::fill(std::begin(fresh.cost), std::end(fresh.cost), std::numeric_limits<std::int64_t>::max());
        std::fill(std::begin(fresh.cameFrom), std::end(fresh.cameFrom), std::int8_t{-1});
        fresh.isEnd = false;
        return fresh;
    }
    return m_reached[static_cast<std::size_t>(slot)];
}

unsigned RoutingSearch::Arrivals(int node) const
{
    const int ix = node / Ny();
    const int iy = node % Ny();
    unsigned arrivals = 0;
    for (int heading = 0; heading < kDirections; ++heading) {
        const int fromX = ix - kStepX[heading];
        const int fromY = iy - kStepY[heading];
        if (fromX < 0 || fromY < 0 || fromX >= Nx() || fromY >= Ny())
            continue;
        const bool horizontal = heading < 2;
        const int gapNode = horizontal ? Node(std::min(ix, fromX), iy) : Node(ix, std::min(iy, fromY));
        if (!(horizontal ? m_blockedRight : m_blockedDown)[static_cast<std::size_t>(gapNode)])
            arrivals |= 1u << heading;
    }
    return arrivals;
}

// An A* search over (node, heading) states: a bend costs kBendCost, a step its length and the
// length it shares with the occupied paths. The estimate may fall by more than a step costs, so
// a state reached again more cheaply is searched again.
std::vector<std::pair<int, int>> RoutingSearch::Run()
{
    std::vector<int> starts = Terminals(m_area.m_x1, m_area.m_y1, AnyHeightStart());
    std::vector<int> ends = Terminals(m_area.m_x2, m_area.m_y2, AnyHeightEnd());
    if (Backwards())
        std::swap(starts, ends);
    if (!Backwards() && !AnyHeightEnd() && ends.size() == 1)
        m_arrivals = Arrivals(ends.front());
    TabulateLeastBends();
    const std::size_t nodes = static_cast<std::size_t>(Nx()) * Ny();
    m_slot.assign(nodes, -1);
    m_reached.clear();
    // Room for every node, so that no record moves; memory that no record reaches stays untouched.
    m_reached.reserve(nodes);
    for (int node : ends)
        Reach(node).isEnd = true;

    // The estimate of the whole path, then what is left of it (among equal estimates the one
    // nearest the end goes first: it ends the search soonest), then the state.
    using Entry = std::tuple<std::int64_t, std::int64_t, int>;
    std::vector<Entry>& queue = m_queue;
    queue.clear();
    // A large search holds about one entry a node at its peak: room for that up front spares
    // copying the queue as it grows, and the room a small search leaves unused is never touched.
    queue.reserve(nodes);
    const auto push = [&](const Entry& entry) {
        queue.push_back(entry);
        std::push_heap(queue.begin(), queue.end(), std::greater<>());
    };
    for (int node : starts) {
        const int state = node * kStates + kNoDirection;
        Reach(node).cost[kNoDirection] = 0;
        const std::int64_t rest = LeastCostToEnd(node / Ny(), node % Ny(), kNoDirection);
        push({rest, rest, state});
    }
    int reached = -1;
    while (!queue.empty()) {
        std::pop_heap(queue.begin(), queue.end(), std::greater<>());
        const auto [estimate, rest, state] = queue.back();
        queue.pop_back();
        const int node = state / kStates;
        const int direction = state % kStates;
        const int ix = node / Ny();
        const int iy = node % Ny();
        const std::int64_t stateCost = Reached(node).cost[direction];
        if (estimate != stateCost + rest)
            continue;   // reached again more cheaply since
        if (Reached(node).isEnd) {
            reached = state;
            break;
        }
        for (int next = 0; next < kDirections; ++next) {
            const int jx = ix + kStepX[next];
            const int jy = iy + kStepY[next];
            if (jx < 0 || jy < 0 || jx >= Nx() || jy >= Ny())
                continue;
            const bool horizontal = next < 2;
            const int gapNode = horizontal ? Node(std::min(ix, jx), iy) : Node(ix, std::min(iy, jy));
            if ((horizontal ? m_blockedRight : m_blockedDown)[static_cast<std::size_t>(gapNode)])
                continue;
            const int from = horizontal ? m_xs[static_cast<std::size_t>(std::min(ix, jx))] : m_ys[static_cast<std::size_t>(std::min(iy, jy))];
            const int to = horizontal ? m_xs[static_cast<std::size_t>(std::max(ix, jx))] : m_ys[static_cast<std::size_t>(std::max(iy, jy))];
            std::int64_t step = (to - from) + (horizontal ? m_sharedRight : m_sharedDown)[static_cast<std::size_t>(gapNode)];
            if (direction != kNoDirection && direction != next)
                step += kBendCost;
            const int nextNode = Node(jx, jy);
            const int nextState = nextNode * kStates + next;
            RoutingArea::ReachedNode& target = Reach(nextNode);
            if (stateCost + step < target.cost[next]) {
                target.cost[next] = stateCost + step;
                target.cameFrom[next] = static_cast<std::int8_t>(direction);
                const std::int64_t nextRest = LeastCostToEnd(jx, jy, next);
                push({stateCost + step + nextRest, nextRest, nextState});
            }
        }
    }
    // Each state came in along its heading, so the node before is one step back against it.
    std::vector<std::pair<int, int>> points;
    for (int node = reached / kStates, heading = reached % kStates; reached >= 0;) {
        const int ix = node / Ny();
        const int iy = node % Ny();
        points.emplace_back(m_xs[static_cast<std::size_t>(ix)], m_ys[static_cast<std::size_t>(iy)]);
        const int before = Reached(node).cameFrom[heading];
        if (before < 0)
            break;
        node = Node(ix - kStepX[heading], iy - kStepY[heading]);
        heading = before;
    }
    // Followed back from where the search ended, the points run from the search's end to its start.
    if (!Backwards())
        std::reverse(points.begin(), points.end());
    if (points.size() == 1)
        points.push_back(points.front());
    // Only the corners stay.
    std::vector<std::pair<int, int>> corners;
    for (std::size_t i = 0; i < points.size(); ++i) {
        if (i > 0 && i + 1 < points.size()) {
            const auto& [ax, ay] = points[i - 1];
            const auto& [bx, by] = points[i];
            const auto& [cx, cy] = points[i + 1];
            if ((ax == bx && bx == cx) || (ay == by && by == cy))
                continue;
        }
        corners.push_back(points[i]);
    }
    return corners;
}

// ---------------------------------------------------------------- the area

RoutingArea::RoutingArea(int width, int height) : m_width(std::max(1, width)), m_height(std::max(1, height)) {}

void RoutingArea::AddSolidRect(int left, int right, int y1, int y2)
{
    m_solids.push_back(Normalised(left, right, y1, y2));
}

void RoutingArea::ClearSolidRect(int left, int right, int y1, int y2)
{
    const auto found = std::find(m_solids.begin(), m_solids.end(), Normalised(left, right, y1, y2));
    if (found != m_solids.end())
        m_solids.erase(found);
}

bool RoutingArea::Overlaps(const Rect& rect) const
{
    return std::any_of(m_solids.begin(), m_solids.end(), [&](const Rect& solid) {
        return Overlap(rect.left, rect.right, solid.left, solid.right) > 0 &&
               Overlap(rect.top, rect.bottom, solid.top, solid.bottom) > 0;
    });
}

int RoutingArea::AvailableRectArea(int left, int right, int y1, int y2) const
{
    const Rect rect = Normalised(left, right, y1, y2);
    const bool inside = rect.left >= 0 && rect.top >= 0 && rect.right <= m_width && rect.bottom <= m_height;
    return inside && !Overlaps(rect) ? 1 : 0;
}

void RoutingArea::ChangePath(int count, const int* xs, const int* ys, bool add)
{
    if (!xs || !ys)
        return;
    for (int i = 0; i + 1 < count; ++i) {
        const bool horizontal = ys[i] == ys[i + 1];
        if (!horizontal && xs[i] != xs[i + 1])
            continue;   // not orthogonal: nothing to keep clear of
        auto& lines = horizontal ? m_horizontal : m_vertical;
        const int line = horizontal ? ys[i] : xs[i];
        const Segment segment = horizontal ? Segment{std::min(xs[i], xs[i + 1]), std::max(xs[i], xs[i + 1])}
                                           : Segment{std::min(ys[i], ys[i + 1]), std::max(ys[i], ys[i + 1])};
        if (add) {
            lines[line].push_back(segment);
            continue;
        }
        const auto found = lines.find(line);
        if (found == lines.end())
            continue;
        auto& segments = found->second;
        const auto match = std::find_if(segments.begin(), segments.end(), [&](const Segment& kept) {
            return kept.from == segment.from && kept.to == segment.to;
        });
        if (match != segments.end())
            segments.erase(match);
        if (segments.empty())
            lines.erase(found);
    }
}

void RoutingArea::AddPath(int count, const int* xs, const int* ys)
{
    ChangePath(count, xs, ys, true);
}

void RoutingArea::RemovePath(int count, const int* xs, const int* ys)
{
    ChangePath(count, xs, ys, false);
}

bool RoutingArea::HoldsPath(int count, const int* xs, const int* ys) const
{
    if (!xs || !ys)
        return false;
    for (int i = 0; i + 1 < count; ++i) {
        const bool horizontal = ys[i] == ys[i + 1];
        if (!horizontal && xs[i] != xs[i + 1])
            continue;
        const auto& lines = horizontal ? m_horizontal : m_vertical;
        const auto found = lines.find(horizontal ? ys[i] : xs[i]);
        const int from = horizontal ? std::min(xs[i], xs[i + 1]) : std::min(ys[i], ys[i + 1]);
        const int to = horizontal ? std::max(xs[i], xs[i + 1]) : std::max(ys[i], ys[i + 1]);
        if (found == lines.end() || std::none_of(found->second.begin(), found->second.end(), [&](const Segment& kept) {
                return kept.from == from && kept.to == to;
            }))
            return false;
    }
    return true;
}

void RoutingArea::InstallEndPoints(int x1, int y1, int x2, int y2)
{
    // The search's grid holds the area's points only: an end given outside it is taken at the
    // nearest point of the area's edge, as the grid's lines outside it are.
    const auto height = [this](int y) { return y == kAnyHeight ? y : std::clamp(y, 0, m_height); };
    m_x1 = std::clamp(x1, 0, m_width);
    m_y1 = height(y1);
    m_x2 = std::clamp(x2, 0, m_width);
    m_y2 = height(y2);
}

int RoutingArea::GetSolutionPath(int capacity, int* count, int* xs, int* ys, int* zs)
{
    if (count)
        *count = 0;
    if (!count || !xs || !ys || capacity < 2)
        return 0;
    // An end point inside a rectangle is inside its own block: that rectangle is no obstacle.
    auto holdsEnd = [&](const Rect& rect) {
        return (m_y1 != kAnyHeight && StrictlyInside(rect, m_x1, m_y1)) ||
               (m_y2 != kAnyHeight && StrictlyInside(rect, m_x2, m_y2));
    };
    const int knownTop = m_y1 == kAnyHeight ? (m_y2 == kAnyHeight ? 0 : m_y2) : (m_y2 == kAnyHeight ? m_y1 : std::min(m_y1, m_y2));
    const int knownBottom = m_y1 == kAnyHeight ? (m_y2 == kAnyHeight ? m_height : m_y2) : (m_y2 == kAnyHeight ? m_y1 : std::max(m_y1, m_y2));
    const Rect window{std::min(m_x1, m_x2) - kNearWindow, knownTop - kNearWindow, std::max(m_x1, m_x2) + kNearWindow,
                      knownBottom + kNearWindow};
    std::vector<Rect> all;
    std::vector<char> shaping;   // by the place in all: the rectangle shapes the search
    for (const Rect& rect : m_solids) {
        if (holdsEnd(rect))
            continue;
        all.push_back(rect);
        shaping.push_back(Overlap(rect.left, rect.right, window.left, window.right) > 0 &&
                          Overlap(rect.top, rect.bottom, window.top, window.bottom) > 0);
    }
    std::vector<std::pair<int, int>> path;
    for (;;) {
        std::vector<Rect> obstacles;
        for (std::size_t i = 0; i < all.size(); ++i)
            if (shaping[i])
                obstacles.push_back(all[i]);
        const bool allShape = obstacles.size() == all.size();
        path = RoutingSearch(*this, m_buffers, std::move(obstacles)).Run();
        // No way round some rectangles may still be a way round all of them on a finer grid.
        if (path.empty()) {
            if (allShape)
                break;
            std::fill(shaping.begin(), shaping.end(), 1);
            continue;
        }
        bool crossed = false;
        const Rect reach = BoundsOf(path);
        for (std::size_t i = 0; i < all.size(); ++i)
            if (!shaping[i] && Touches(all[i], reach) && PathCrosses(path, all[i]))
                shaping[i] = 1, crossed = true;
        if (!crossed)
            break;
    }
    if (path.empty() || static_cast<int>(path.size()) > capacity)
        return 0;
    *count = static_cast<int>(path.size());
    for (std::size_t i = 0; i < path.size(); ++i) {
        xs[i] = path[i].first;
        ys[i] = path[i].second;
        if (zs)
            zs[i] = 0;
    }
    AddPath(*count, xs, ys);
    return 1;
}

int RoutingArea::PlaceTag(int count, const int* xs, const int* ys, int textLength, int charHeight, int* x, int* y,
                          bool, bool) const
{
    if (!xs || !ys || !x || !y || count < 1)
        return 0;
    const int height = std::max(1, charHeight);
    const int width = std::max(1, textLength) * std::max(1, height * 3 / 5);
    std::vector<int> horizontals;
    for (int i = 0; i + 1 < count; ++i)
        if (ys[i] == ys[i + 1] && xs[i] != xs[i + 1])
            horizontals.push_back(i);
    auto length = [&](int i) { return std::abs(xs[i + 1] - xs[i]); };
    std::stable_sort(horizontals.begin(), horizontals.end(), [&](int a, int b) { return length(a) > length(b); });
    auto placeOn = [&](int i, bool above) {
        const int from = std::min(xs[i], xs[i + 1]);
        const int left = from + std::max(0, (length(i) - width) / 2);
        const int top = above ? ys[i] - height - kTagGap : ys[i] + kTagGap;
        return std::pair{left, top};
    };
    for (int i : horizontals)
        for (bool above : {true, false}) {
            const auto [left, top] = placeOn(i, above);
            if (!Overlaps(Rect{left, top, left + width, top + height})) {
                *x = left;
                *y = top;
                return 1;
            }
        }
    if (horizontals.empty()) {
        *x = xs[0] + kTagGap;
        *y = ys[0] - height - kTagGap;
        return 1;
    }
    std::tie(*x, *y) = placeOn(horizontals.front(), true);
    return 1;
}
