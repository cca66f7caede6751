// RoutingArea: orthogonal routing of connection paths around solid rectangles inside a drawing
// area, and placement of a path's tag text. Rectangles are given as (left, right, y1, y2) with
// the two heights in either order; paths as a count and two arrays of x and y.
#pragma once

#include <cstdint>
#include <map>
#include <tuple>
#include <vector>

class RoutingArea
{
public:
    // The height given for an end point that may lie anywhere free on its vertical line: an edge
    // arrow's end, which is moved onto the path afterwards.
    static constexpr int kAnyHeight = -61;

    RoutingArea(int width, int height);

    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }

    // A rectangle becomes, or stops being, an obstacle. The same rectangle may be added twice;
    // each clear takes one away.
    void AddSolidRect(int left, int right, int y1, int y2);
    void ClearSolidRect(int left, int right, int y1, int y2);
    // Nonzero when the rectangle lies inside the area and overlaps no solid rectangle (touching
    // edges is no overlap).
    int AvailableRectArea(int left, int right, int y1, int y2) const;
    int GetSolidRectCount() const { return static_cast<int>(m_solids.size()); }

    // A path is, or stops being, occupied: later searches avoid running along it.
    void AddPath(int count, const int* xs, const int* ys);
    void RemovePath(int count, const int* xs, const int* ys);
    // Whether every orthogonal segment of the path is occupied as it stands.
    bool HoldsPath(int count, const int* xs, const int* ys) const;

    // The end points of the next search; a height of kAnyHeight lets the search choose it. An end
    // point outside the area is taken at the nearest point of its edge.
    void InstallEndPoints(int x1, int y1, int x2, int y2);
    // An orthogonal path from the first end point to the second that runs through no solid
    // rectangle (an end point may lie on a rectangle's edge, and the path leaves or enters it
    // across that edge): the fewest bends, then the shortest, then the one that shares least
    // with the occupied paths. The path is recorded as occupied. count 0 and answer 0 when there
    // is none or it would need more than capacity points. zs, when given, gets zeros.
    int GetSolutionPath(int capacity, int* count, int* xs, int* ys, int* zs = nullptr);

    // Where a tag of textLength characters of charHeight goes: above (else below) the longest
    // horizontal segment of the path whose tag box meets no solid rectangle, centred on it; the
    // longest segment's place above when none is clear. The attached flags are accepted for the
    // callers' form. Nonzero when the path has a point.
    int PlaceTag(int count, const int* xs, const int* ys, int textLength, int charHeight, int* x, int* y,
                 bool sourceAttached = true, bool sinkAttached = true) const;

    struct Rect
    {
        int left, top, right, bottom;
        bool operator==(const Rect&) const = default;
    };

private:
    struct Segment
    {
        int from, to;   // along the line, from <= to
    };
    void ChangePath(int count, const int* xs, const int* ys, bool add);
    bool Overlaps(const Rect& rect) const;

    int m_width;
    int m_height;
    std::vector<Rect> m_solids;
    // Occupied segments by their line: horizontal ones by y, vertical ones by x.
    std::map<int, std::vector<Segment>> m_horizontal;
    std::map<int, std::vector<Segment>> m_vertical;
    int m_x1 = 0, m_y1 = 0, m_x2 = 0, m_y2 = 0;
    // What a search knows of a grid node it has reached: by heading (right, left, down, up, and
    // none before the first step) the cheapest cost found and the heading it came in before
    // (-1 at a start), and whether the node ends the search.
    struct ReachedNode
    {
        std::int64_t cost[5];
        std::int8_t cameFrom[5];
        bool isEnd;
    };
    // The working arrays of a search, kept from one search to the next. A search reaches only
    // part of its grid, so what it keeps per state lives in records of the nodes it reaches,
    // found through a slot per node: a large search then fills a fraction of the memory that a
    // record of every node would, and the pages it never reaches are never touched.
    struct SearchBuffers
    {
        std::vector<char> blockedRight, blockedDown;
        std::vector<std::int64_t> sharedRight, sharedDown;
        std::vector<int> slot;   // by grid node: its place in reached, or -1
        std::vector<ReachedNode> reached;
        // The states still to search as a heap: estimate of the whole path, what is left of
        // it, state.
        std::vector<std::tuple<std::int64_t, std::int64_t, int>> queue;
    };
    SearchBuffers m_buffers;

    friend class RoutingSearch;
};
