// The layered drawing of Sugiyama, Tagawa and Toda (1981): recycles turned by a depth-first
// search, layers by longest path, dummy points on streams that span layers, crossings reduced by
// median sweeps and then adjacent swaps; heights from the medians of the neighbours, kept in
// order and apart by isotonic regression (the least total movement that keeps every layer's
// order and gaps). The streams are then routed around the boxes by the routing area. Every tie
// breaks by name, so a layout never depends on input order.
#include "imports/block_layout/layout.h"

#include "imports/routing/routingarea.h"

#include <algorithm>
#include <functional>
#include <map>
#include <numeric>

namespace blocklayout {

namespace {

constexpr int kBoxHeight = 20;
constexpr int kMinBoxWidth = 40;
constexpr int kCharWidth = 4;   // of the box text's font, 6 units high
constexpr int kTextPadding = 4;
// Dummies are thinner than boxes and may sit closer together: two stacked dummies are 6 + 8 = 14
// apart between centres, two boxes 20 + 24 = 44.
constexpr int kDummyHeight = 6;
constexpr int kNodeGap = 24;
constexpr int kDummyGap = 8;
// The free strip between two columns of boxes, where streams can run up and down.
constexpr int kLayerGap = 80;
constexpr int kLeftMargin = 60;
constexpr int kRightMargin = 60;
constexpr int kTopMargin = 60;
constexpr int kBottomMargin = 60;
constexpr int kArrowLength = 12;   // an edge arrow at scale 2
constexpr int kTagCharHeight = 5;
constexpr int kMaxSweeps = 24;
constexpr int kPlacementPasses = 8;
// Capacity of the coordinate arrays in LayOut, handed to the router as its limit.
constexpr int kMaxVertices = 256;

// A node of the layered graph: a block, or a dummy point of a stream that spans layers.
struct Node
{
    int block = -1;   // index into the blocks; -1 for a dummy
    int layer = 0;
    // The inverse of m_layers: node n stands at m_layers[layer][order]. Code that moves a node
    // must update both.
    int order = 0;    // place in the layer
    // Height of the node's centre, growing downwards from the top margin.
    double y = 0;
    int height = 0;
    std::vector<int> up, down;   // neighbours in the layers before and after
};

struct Edge
{
    int from, to;   // blocks, after turning recycles
};

// Holds the layered graph while it is ordered and placed. The constructor builds layers and
// dummies, ReduceCrossings settles the order inside each layer, and PlaceHeights then keeps that
// order, so they must run in this sequence. Nodes refer to each other by index into m_nodes;
// blocks come first, so a block's node index equals its block index, and dummies follow.
class Layering
{
public:
    Layering(const std::vector<PlacedBlock>& blocks, const std::vector<Edge>& edges);
    void ReduceCrossings();
    void PlaceHeights();
    const std::vector<Node>& Nodes() const { return m_nodes; }
    int LayerCount() const { return static_cast<int>(m_layers.size()); }
    const std::vector<int>& Layer(int layer) const { return m_layers[static_cast<std::size_t>(layer)]; }

private:
    void AssignLayers(const std::vector<Edge>& edges, int blockCount);
    void AddDummies(const std::vector<Edge>& edges);
    void SortLayerBy(int layer, const std::function<double(const Node&)>& key);
    void Renumber(int layer);
    long long Crossings(int upper) const;
    long long TotalCrossings() const;
    long long PairCrossings(int a, int b) const;
    bool Transpose();
    // With fromUp the layer follows its neighbours in the layer before, otherwise those in the
    // layer after.
    void PlaceLayer(int layer, bool fromUp);

    std::vector<Node> m_nodes;
    std::vector<std::vector<int>> m_layers;
};

// The edges must be free of cycles, which TurnRecycles sees to. Dummies can be added only once
// every block has its layer, and the numbering comes last because dummies lengthen the layers.
Layering::Layering(const std::vector<PlacedBlock>& blocks, const std::vector<Edge>& edges)
{
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        Node node;
        node.block = static_cast<int>(i);
        node.height = blocks[i].height;
        m_nodes.push_back(node);
    }
    AssignLayers(edges, static_cast<int>(blocks.size()));
    AddDummies(edges);
    for (std::size_t layer = 0; layer < m_layers.size(); ++layer)
        Renumber(static_cast<int>(layer));
}

void Layering::AssignLayers(const std::vector<Edge>& edges, int blockCount)
{
    // Longest path from the blocks nothing enters, in an order fixed by the block names.
    std::vector<std::vector<int>> out(static_cast<std::size_t>(blockCount));
    std::vector<int> incoming(static_cast<std::size_t>(blockCount), 0);
    // Parallel streams give repeated edges, and each is counted here and counted down again below,
    // so the two totals agree.
    for (const Edge& edge : edges) {
        out[static_cast<std::size_t>(edge.from)].push_back(edge.to);
        ++incoming[static_cast<std::size_t>(edge.to)];
    }
    std::vector<int> ready;
    for (int block = 0; block < blockCount; ++block)
        if (incoming[static_cast<std::size_t>(block)] == 0)
            ready.push_back(block);
    std::size_t next = 0;
    // A block joins the queue once all its predecessors have been handled, so its layer is final
    // when it is taken. With A to B, B to C and A to C, handling A puts B and C in layer 1, but C
    // still waits for B, which raises it to 2. Blocks on a cycle would never become ready, hence
    // the need for turned recycles.
    while (next < ready.size()) {
        const int block = ready[next++];
        for (int to : out[static_cast<std::size_t>(block)]) {
            Node& target = m_nodes[static_cast<std::size_t>(to)];
            target.layer = std::max(target.layer, m_nodes[static_cast<std::size_t>(block)].layer + 1);
            if (--incoming[static_cast<std::size_t>(to)] == 0)
                ready.push_back(to);
        }
    }
    int layers = 0;
    for (const Node& node : m_nodes)
        layers = std::max(layers, node.layer + 1);
    // Without blocks there are no layers at all, and the loops over layers that follow do nothing.
    m_layers.assign(static_cast<std::size_t>(layers), {});
    for (int block = 0; block < blockCount; ++block)
        m_layers[static_cast<std::size_t>(m_nodes[static_cast<std::size_t>(block)].layer)].push_back(block);
}

// Splits each edge into links between neighbouring layers, which the crossing count and the
// medians rely on. An edge from layer 0 to layer 3 gets dummies in layers 1 and 2 and becomes
// three links; an edge to the next layer gets none. Parallel edges have their own dummies and
// repeated links, so they weigh more.
void Layering::AddDummies(const std::vector<Edge>& edges)
{
    for (const Edge& edge : edges) {
        int previous = edge.from;
        const int last = m_nodes[static_cast<std::size_t>(edge.to)].layer;
        for (int layer = m_nodes[static_cast<std::size_t>(edge.from)].layer + 1; layer <= last; ++layer) {
            int current = edge.to;
            if (layer < last) {
                Node dummy;
                dummy.layer = layer;
                dummy.height = kDummyHeight;
                // This may move the whole vector, so the loop keeps node indexes and holds no
                // reference across it.
                m_nodes.push_back(dummy);
                current = static_cast<int>(m_nodes.size()) - 1;
                m_layers[static_cast<std::size_t>(layer)].push_back(current);
            }
            m_nodes[static_cast<std::size_t>(previous)].down.push_back(current);
            m_nodes[static_cast<std::size_t>(current)].up.push_back(previous);
            previous = current;
        }
    }
}

void Layering::Renumber(int layer)
{
    const auto& nodes = m_layers[static_cast<std::size_t>(layer)];
    for (std::size_t i = 0; i < nodes.size(); ++i)
        m_nodes[static_cast<std::size_t>(nodes[i])].order = static_cast<int>(i);
}

// Sorts one layer by the key, with the current place as second criterion so that equal keys keep
// their order. All keys are taken before anything moves, because Median falls back on the node's
// own place.
void Layering::SortLayerBy(int layer, const std::function<double(const Node&)>& key)
{
    auto& nodes = m_layers[static_cast<std::size_t>(layer)];
    std::vector<std::pair<double, int>> keyed;
    for (int node : nodes)
        keyed.emplace_back(key(m_nodes[static_cast<std::size_t>(node)]), m_nodes[static_cast<std::size_t>(node)].order);
    std::vector<std::size_t> index(nodes.size());
    std::iota(index.begin(), index.end(), 0);
    std::stable_sort(index.begin(), index.end(), [&](std::size_t a, std::size_t b) { return keyed[a] < keyed[b]; });
    std::vector<int> sorted;
    for (std::size_t i : index)
        sorted.push_back(nodes[i]);
    nodes = sorted;
    Renumber(layer);
}

// The middle place among the neighbours, or the mean of the two middle ones: places 0, 2, 7 give 2
// and places 1, 4 give 2.5. A node without neighbours on that side returns its own place, so it
// has no pull towards either end of the layer.
double Median(const Node& node, const std::vector<int>& neighbours, const std::vector<Node>& nodes)
{
    if (neighbours.empty())
        return node.order;
    std::vector<int> places;
    for (int neighbour : neighbours)
        places.push_back(nodes[static_cast<std::size_t>(neighbour)].order);
    std::sort(places.begin(), places.end());
    const std::size_t middle = places.size() / 2;
    return places.size() % 2 ? places[middle] : (places[middle - 1] + places[middle]) / 2.0;
}

// Needs a layer below the given one, so TotalCrossings stops one short of the last.
long long Layering::Crossings(int upper) const
{
    // Pairs of edges between two layers whose ends come in opposite orders.
    std::vector<std::pair<int, int>> ends;
    for (int node : m_layers[static_cast<std::size_t>(upper)])
        for (int down : m_nodes[static_cast<std::size_t>(node)].down)
            ends.emplace_back(m_nodes[static_cast<std::size_t>(node)].order, m_nodes[static_cast<std::size_t>(down)].order);
    // Sorted by upper end, then lower end. Edges that share an upper end therefore come with
    // rising lower ends and do not count as crossing each other.
    std::sort(ends.begin(), ends.end());
    // Inversions of the lower ends, counted with a Fenwick tree.
    const std::size_t size = m_layers[static_cast<std::size_t>(upper) + 1].size() + 1;
    std::vector<long long> tree(size, 0);
    long long crossings = 0;
    long long seen = 0;
    // Each edge crosses those already seen whose lower end lies strictly further along. For ends
    // (0,1) and (1,0), the second edge finds one seen and none at place 0 or before, so it adds 1.
    // Equal lower ends fall under atMost and add nothing.
    for (const auto& end : ends) {
        long long atMost = 0;
        // The tree is indexed from 1, hence the + 1 on the place. The expression i & (~i + 1)
        // isolates the lowest set bit of i: the query strips it to reach the preceding range, the
        // update adds it to reach the next enclosing one.
        for (std::size_t i = static_cast<std::size_t>(end.second) + 1; i > 0; i -= i & (~i + 1))
            atMost += tree[i];
        crossings += seen - atMost;
        for (std::size_t i = static_cast<std::size_t>(end.second) + 1; i < size; i += i & (~i + 1))
            ++tree[i];
        ++seen;
    }
    return crossings;
}

long long Layering::TotalCrossings() const
{
    long long total = 0;
    for (int layer = 0; layer + 1 < LayerCount(); ++layer)
        total += Crossings(layer);
    return total;
}

// Looks at both sides, since swapping two nodes changes their crossings with the layer before and
// the layer after. The strict comparison leaves out edges that meet in a common neighbour.
long long Layering::PairCrossings(int a, int b) const
{
    // The crossings between the edges of a and of b when a comes before b.
    long long crossings = 0;
    const Node& first = m_nodes[static_cast<std::size_t>(a)];
    const Node& second = m_nodes[static_cast<std::size_t>(b)];
    using Neighbours = std::vector<int> Node::*;
    for (Neighbours side : {&Node::up, &Node::down})
        for (int x : first.*side)
            for (int y : second.*side)
                if (m_nodes[static_cast<std::size_t>(x)].order > m_nodes[static_cast<std::size_t>(y)].order)
                    ++crossings;
    return crossings;
}

// One pass over all neighbouring pairs, reporting whether any swap was made. As a and b are
// adjacent, a swap changes only the crossings between their own edges, so the total falls by
// exactly the difference compared here.
bool Layering::Transpose()
{
    bool improved = false;
    for (auto& layer : m_layers)
        for (std::size_t i = 0; i + 1 < layer.size(); ++i) {
            const int a = layer[i];
            const int b = layer[i + 1];
            // Must stay strict: swapping on equal counts could go back and forth for ever in the
            // loop that calls this.
            if (PairCrossings(b, a) < PairCrossings(a, b)) {
                std::swap(layer[i], layer[i + 1]);
                // Updated at once, because the pairs in the next layer compare the places of these
                // nodes.
                m_nodes[static_cast<std::size_t>(a)].order = static_cast<int>(i + 1);
                m_nodes[static_cast<std::size_t>(b)].order = static_cast<int>(i);
                improved = true;
            }
        }
    return improved;
}

void Layering::ReduceCrossings()
{
    // The layer lists are enough of a snapshot, as Renumber rebuilds every node's place from them.
    auto saveOrders = [&] { return m_layers; };
    auto restore = [&](const std::vector<std::vector<int>>& layers) {
        m_layers = layers;
        for (int layer = 0; layer < LayerCount(); ++layer)
            Renumber(layer);
    };
    long long best = TotalCrossings();
    auto bestLayers = saveOrders();
    // Even sweeps run from the first layer on and follow the layer before; odd sweeps run back and
    // follow the layer after. Within a sweep, each layer sees the order its neighbour has just
    // been given.
    for (int sweep = 0; sweep < kMaxSweeps && best > 0; ++sweep) {
        if (sweep % 2 == 0)
            for (int layer = 1; layer < LayerCount(); ++layer)
                SortLayerBy(layer, [&](const Node& node) { return Median(node, node.up, m_nodes); });
        else
            for (int layer = LayerCount() - 2; layer >= 0; --layer)
                SortLayerBy(layer, [&](const Node& node) { return Median(node, node.down, m_nodes); });
        const long long crossings = TotalCrossings();
        // A sweep may make things worse, so the best order is kept apart. The first sweep may fail
        // without ending the loop, which gives the opposite direction its turn; from the second
        // on, a sweep without gain ends it.
        if (crossings < best) {
            best = crossings;
            bestLayers = saveOrders();
        } else if (sweep > 0) {
            break;   // a sweep down and one up gained nothing
        }
    }
    // The last sweep need not have been the best one, and the swaps below should start from the
    // best.
    restore(bestLayers);
    // Each swap lowers the crossings, so this ends.
    while (best > 0 && Transpose())
        best = TotalCrossings();
}

// The heights nearest the wished ones (least squares) that keep the layer's order and gaps.
void Layering::PlaceLayer(int layer, bool fromUp)
{
    const auto& nodes = m_layers[static_cast<std::size_t>(layer)];
    if (nodes.empty())
        return;
    // The least distance of each centre from the first one, given half heights and gaps: 44
    // between two boxes, 10 + 3 + 24 = 37 between a box and a dummy. Once its offset is subtracted
    // from each height, keeping the gaps means just that the values never fall along the layer.
    std::vector<double> offset(nodes.size(), 0);
    for (std::size_t i = 1; i < nodes.size(); ++i) {
        const Node& above = m_nodes[static_cast<std::size_t>(nodes[i - 1])];
        const Node& below = m_nodes[static_cast<std::size_t>(nodes[i])];
        const int gap = above.block < 0 && below.block < 0 ? kDummyGap : kNodeGap;
        offset[i] = offset[i - 1] + (above.height + below.height) / 2.0 + gap;
    }
    struct Pool
    {
        double sum;
        int count;
        double Mean() const { return sum / count; }
    };
    // Pools are runs of nodes that are packed at their least distances and move as one; the mean
    // is the least-squares position of a run.
    std::vector<Pool> pools;
    for (std::size_t i = 0; i < nodes.size(); ++i) {
        const Node& node = m_nodes[static_cast<std::size_t>(nodes[i])];
        const auto& neighbours = fromUp ? node.up : node.down;
        double wished = node.y;
        if (!neighbours.empty()) {
            std::vector<double> heights;
            for (int neighbour : neighbours)
                heights.push_back(m_nodes[static_cast<std::size_t>(neighbour)].y);
            std::sort(heights.begin(), heights.end());
            const std::size_t middle = heights.size() / 2;
            // This median is of actual heights, unlike Median above, which works on places in the
            // layer. A node without neighbours on this side wishes to stay where it is.
            wished = heights.size() % 2 ? heights[middle] : (heights[middle - 1] + heights[middle]) / 2;
        }
        pools.push_back({wished - offset[i], 1});
        // Two boxes wishing for 100 and 110 have offsets 0 and 44, so the values are 100 and 66.
        // They fall, so they merge at 83 and end at 83 and 127, each 17 from its wish and 44
        // apart. A merge lowers the pool's mean, which may now fall below the pool before it, so
        // the test repeats.
        while (pools.size() > 1 && pools[pools.size() - 2].Mean() > pools.back().Mean()) {
            pools[pools.size() - 2].sum += pools.back().sum;
            pools[pools.size() - 2].count += pools.back().count;
            pools.pop_back();
        }
    }
    // The highest centre the first node may have: 60 + 10 = 70 for a box. Raising every lower mean
    // to this one limit leaves the means in rising order, so the gaps still hold. There is no
    // limit at the bottom; LayOut sizes the drawing to fit.
    const double top = kTopMargin + m_nodes[static_cast<std::size_t>(nodes.front())].height / 2.0;
    std::size_t i = 0;
    for (const Pool& pool : pools)
        for (int k = 0; k < pool.count; ++k, ++i)
            m_nodes[static_cast<std::size_t>(nodes[i])].y = std::max(pool.Mean(), top) + offset[i];
}

void Layering::PlaceHeights()
{
    // Start stacked from the top, then let each layer follow its neighbours both ways.
    for (int layer = 0; layer < LayerCount(); ++layer) {
        double y = kTopMargin;
        for (int node : Layer(layer)) {
            Node& placed = m_nodes[static_cast<std::size_t>(node)];
            // In a layer of boxes the centres start at 70, 114, 158.
            placed.y = y + placed.height / 2.0;
            y += placed.height + kNodeGap;
        }
    }
    // Passes alternate in direction like the sweeps. The first layer moves only in the backward
    // passes and the last layer only in the forward ones.
    for (int pass = 0; pass < kPlacementPasses; ++pass) {
        if (pass % 2 == 0)
            for (int layer = 1; layer < LayerCount(); ++layer)
                PlaceLayer(layer, true);
        else
            for (int layer = LayerCount() - 2; layer >= 0; --layer)
                PlaceLayer(layer, false);
    }
}

// Recycles turned by a depth-first search in name order: an edge back to a block still on the
// search's path is turned round for the layering.
std::vector<Edge> TurnRecycles(const std::vector<Edge>& edges, int blockCount)
{
    // Edge indexes rather than target blocks, so that the matching entry in turned can be
    // reversed.
    std::vector<std::vector<std::size_t>> out(static_cast<std::size_t>(blockCount));
    for (std::size_t i = 0; i < edges.size(); ++i)
        out[static_cast<std::size_t>(edges[i].from)].push_back(i);
    // The search follows the original edges and reverses only the copy, so turning an edge does
    // not alter the walk.
    std::vector<Edge> turned = edges;
    enum { kNew, kOnPath, kDone };
    std::vector<int> state(static_cast<std::size_t>(blockCount), kNew);
    for (int root = 0; root < blockCount; ++root) {
        if (state[static_cast<std::size_t>(root)] != kNew)
            continue;
        // An explicit stack of blocks, each with the position of its next outgoing edge, so a long
        // chain of blocks does not deepen the call stack.
        std::vector<std::pair<int, std::size_t>> stack{{root, 0}};
        state[static_cast<std::size_t>(root)] = kOnPath;
        while (!stack.empty()) {
            // These are references into the top of the stack. The emplace_back below can
            // invalidate them, so they must not be used after it.
            auto& [block, next] = stack.back();
            const auto& edgesOut = out[static_cast<std::size_t>(block)];
            if (next == edgesOut.size()) {
                state[static_cast<std::size_t>(block)] = kDone;
                stack.pop_back();
                continue;
            }
            const std::size_t edge = edgesOut[next++];
            const int to = edges[edge].to;
            // For A to B, B to C, C to A, the search from A finds A still on the path when it
            // follows the last edge and turns it into A to C. The layers become 0, 1 and 2. An
            // edge to a finished block closes no cycle and is left as it is.
            if (state[static_cast<std::size_t>(to)] == kOnPath)
                std::swap(turned[edge].from, turned[edge].to);
            else if (state[static_cast<std::size_t>(to)] == kNew) {
                state[static_cast<std::size_t>(to)] = kOnPath;
                stack.emplace_back(to, 0);
            }
        }
    }
    return turned;
}

struct Port
{
    int x, y;
};

// The points where streams leave (right edge) and enter (left edge) each box, spread over the
// edge in the order of the blocks at their other ends, so that they do not cross at the box.
class Ports
{
public:
    // Reads the final block heights, so it must be built after the boxes are placed. Ports are
    // stored by stream index, and the stream list must not be reordered or shortened afterwards.
    Ports(const std::vector<PlacedBlock>& blocks, const std::vector<Stream>& streams, const std::map<std::string, int>& index)
    {
        std::vector<std::vector<std::pair<int, std::size_t>>> leaving(blocks.size()), entering(blocks.size());
        // An open stream has no block at its other end, so it takes the height of its own block
        // and sorts between the streams going up and those going down.
        auto heightOf = [&](const std::string& name, int fallback) {
            const auto found = index.find(name);
            return found == index.end() ? fallback : blocks[static_cast<std::size_t>(found->second)].y;
        };
        for (std::size_t i = 0; i < streams.size(); ++i) {
            const auto from = index.find(streams[i].from);
            const auto to = index.find(streams[i].to);
            if (from != index.end())
                leaving[static_cast<std::size_t>(from->second)].emplace_back(heightOf(streams[i].to, blocks[static_cast<std::size_t>(from->second)].y), i);
            if (to != index.end())
                entering[static_cast<std::size_t>(to->second)].emplace_back(heightOf(streams[i].from, blocks[static_cast<std::size_t>(to->second)].y), i);
        }
        // A stream's missing end keeps a zero port, which LayOut does not use because it first
        // checks that the end has a block.
        m_start.resize(streams.size());
        m_end.resize(streams.size());
        for (std::size_t b = 0; b < blocks.size(); ++b) {
            Spread(blocks[b], leaving[b], blocks[b].Right(), m_start);
            Spread(blocks[b], entering[b], blocks[b].Left(), m_end);
        }
    }
    const Port& Start(std::size_t stream) const { return m_start[stream]; }
    const Port& End(std::size_t stream) const { return m_end[stream]; }

private:
    static void Spread(const PlacedBlock& block, std::vector<std::pair<int, std::size_t>>& ends, int x, std::vector<Port>& ports)
    {
        // Streams with equal heights fall back on their index, which is name order in the sorted
        // list from LayOut.
        std::stable_sort(ends.begin(), ends.end());
        const int count = static_cast<int>(ends.size());
        // Divides the edge into count + 1 parts, which keeps ends off the corners when there are
        // few: on a box 20 high, one end sits at 10 and three sit at 5, 10 and 15 below the top.
        for (int i = 0; i < count; ++i)
            ports[ends[static_cast<std::size_t>(i)].second] = {x, block.Top() + (i + 1) * block.height / (count + 1)};
    }
    std::vector<Port> m_start, m_end;
};

} // namespace

// Up to 8 characters fit the minimum, as 8 * 4 + 8 = 40; a label of 11 characters gives 52.
int BoxWidthFor(const std::string& label)
{
    const int width = std::max(kMinBoxWidth, static_cast<int>(label.size()) * kCharWidth + 2 * kTextPadding);
    return width + width % 2;   // even, so that the centre is a whole number
}

Layout LayOut(std::vector<Block> blocks, std::vector<Stream> streams)
{
    // Both lists are taken by value so that they can be sorted and filtered here. After this sort
    // a block's index follows its name, and the searches that go by index thereby go by name.
    std::sort(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.name < b.name; });
    // A block listed under more than one flowsheet is drawn once; unique removes only adjacent
    // repeats, so it depends on the sort.
    blocks.erase(std::unique(blocks.begin(), blocks.end(), [](const Block& a, const Block& b) { return a.name == b.name; }),
                 blocks.end());
    std::sort(streams.begin(), streams.end(), [](const Stream& a, const Stream& b) { return a.name < b.name; });
    Layout layout;
    std::map<std::string, int> index;
    for (const Block& block : blocks) {
        index[block.name] = static_cast<int>(layout.blocks.size());
        PlacedBlock placed;
        placed.name = block.name;
        placed.label = block.label.empty() ? block.name : block.label;
        placed.width = BoxWidthFor(placed.label);
        placed.height = kBoxHeight;
        layout.blocks.push_back(placed);
    }
    // Streams with a block at neither end have no place in the drawing.
    std::erase_if(streams, [&](const Stream& stream) { return !index.count(stream.from) && !index.count(stream.to); });
    std::vector<Edge> edges;
    for (const Stream& stream : streams) {
        const auto from = index.find(stream.from);
        const auto to = index.find(stream.to);
        // Only streams between two different blocks shape the layers. Open streams and those from
        // a block back to itself are left out here but still routed below; turning a self-loop
        // round would not remove its cycle.
        if (from != index.end() && to != index.end() && from->second != to->second)
            edges.push_back({from->second, to->second});
    }

    // Turned edges serve the layering alone. The streams keep their direction, so a recycle still
    // leaves its source on the right and enters its sink on the left.
    Layering layering(layout.blocks, TurnRecycles(edges, static_cast<int>(layout.blocks.size())));
    layering.ReduceCrossings();
    layering.PlaceHeights();

    int left = kLeftMargin;
    int bottom = 0;
    // Each layer becomes a column as wide as its widest box, with the others centred in it. A
    // first column 40 wide has its centre at 60 + 20 = 80, and the next column starts at 60 + 40 +
    // 80 = 180. Dummies have done their work by now and are skipped.
    for (int layer = 0; layer < layering.LayerCount(); ++layer) {
        int width = 0;
        for (int node : layering.Layer(layer))
            if (const int block = layering.Nodes()[static_cast<std::size_t>(node)].block; block >= 0)
                width = std::max(width, layout.blocks[static_cast<std::size_t>(block)].width);
        for (int node : layering.Layer(layer)) {
            const auto& placed = layering.Nodes()[static_cast<std::size_t>(node)];
            if (placed.block < 0)
                continue;
            PlacedBlock& block = layout.blocks[static_cast<std::size_t>(placed.block)];
            block.x = left + width / 2;
            // Adding a half before the cast rounds to the nearest whole number, as heights here
            // are positive.
            block.y = static_cast<int>(placed.y + 0.5);
            bottom = std::max(bottom, block.Bottom());
        }
        left += width + kLayerGap;
    }
    // Takes back the gap added after the last column. With a single column 40 wide, left is 180
    // and the width is 180 - 80 + 60 + 12 = 172.
    layout.width = left - kLayerGap + kRightMargin + kArrowLength;
    layout.height = bottom + kBottomMargin;

    // Every box is made solid before the first stream is routed, so that no route is found through
    // a box still to come.
    RoutingArea area(layout.width, layout.height);
    for (const PlacedBlock& block : layout.blocks)
        area.AddSolidRect(block.Left(), block.Right(), block.y + block.height / 2, block.y - block.height / 2);
    const Ports ports(layout.blocks, streams, index);
    for (std::size_t i = 0; i < streams.size(); ++i) {
        PlacedStream placed;
        placed.name = streams[i].name;
        const bool hasSource = index.count(streams[i].from) > 0;
        const bool hasSink = index.count(streams[i].to) > 0;
        placed.source = hasSource ? streams[i].from : "";
        placed.sink = hasSink ? streams[i].to : "";
        // Both ends cannot be missing, because such streams were erased above; a stream with two
        // blocks gets an empty status, which WriteLayout leaves out.
        placed.status = !hasSource ? kFromLeft : (!hasSink ? kToRight : "");
        // An open stream starts at the left edge of the drawing or ends short of the right edge by
        // the length of an arrow, and the router chooses the height.
        const Port start = hasSource ? ports.Start(i) : Port{0, RoutingArea::kAnyHeight};
        const Port end = hasSink ? ports.End(i) : Port{layout.width - kArrowLength, RoutingArea::kAnyHeight};
        area.InstallEndPoints(start.x, start.y, end.x, end.y);
        int count = 0;
        int xs[kMaxVertices], ys[kMaxVertices];
        // When no path is found the vertices stay empty, and the stream is still added to the
        // layout; the writer recognises it by that.
        if (area.GetSolutionPath(kMaxVertices, &count, xs, ys)) {
            for (int v = 0; v < count; ++v)
                placed.vertices.emplace_back(xs[v], ys[v]);
            // The tag's room is given as the number of characters in the stream's name and their
            // height, and its position goes straight into the placed stream.
            area.PlaceTag(count, xs, ys, static_cast<int>(placed.name.size()), kTagCharHeight, &placed.tagX, &placed.tagY,
                          hasSource, hasSink);
        }
        layout.streams.push_back(std::move(placed));
    }
    return layout;
}

} // namespace blocklayout
