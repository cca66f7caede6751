/*
 * Works out how a point lies against a path of horizontal and vertical segments. The distance to a
 * segment gives the nearest point on it, that gives the nearest point on the path, and locating
 * and measuring along the path build on the result. Failure travels up the same chain, so one
 * diagonal segment makes the path searches fail. Nothing is kept between calls.
 */
#include "diagrams/orthopath.h"

#include <algorithm>
#include <cstdlib>

namespace {

// How far v lies outside the interval between two ends; 0 inside.
int OutsideInterval(int v, int end1, int end2)
{
    const int low = std::min(end1, end2);
    const int high = std::max(end1, end2);
    if (v < low)
        return low - v;
    if (v > high)
        return v - high;
    return 0;
}

// The end nearer to v along one axis; a tie goes to the second end.
const POINT& NearerEnd(int v, int along1, int along2, const POINT& a, const POINT& b)
{
    return std::abs(v - along1) < std::abs(v - along2) ? a : b;
}

long long SquaredDistance(int dx, int dy)
{
    // Widened before multiplying: a distance of 50000 squares to 2500000000, too much for a 32-bit
    // int.
    return static_cast<long long>(dx) * dx + static_cast<long long>(dy) * dy;
}

// The length of segment k along its axis, from its first point to `to`.
int LengthAlong(const POINT& from, const POINT& to, bool vertical)
{
    return vertical ? std::abs(to.y - from.y) : std::abs(to.x - from.x);
}

} // namespace

bool IsVerticalPair(const POINT& a, const POINT& b)
{
    return a.x == b.x;
}

bool IsHorizontalPair(const POINT& a, const POINT& b)
{
    return a.y == b.y;
}

bool IsOrthogonalPair(const POINT& a, const POINT& b)
{
    return IsVerticalPair(a, b) || IsHorizontalPair(a, b);
}

bool IsOrthogonalPath(int count, const POINT* points)
{
    if (!points || count < 2)
        return false;
    for (int k = 0; k + 1 < count; ++k)
        if (!IsOrthogonalPair(points[k], points[k + 1]))
            return false;
    return true;
}

// For the segment (10,0)-(10,20) and p = (13,25), dx is 3 and dy is 5. Both are 0 exactly when p
// lies on the segment, which LocateOnPath relies on.
bool SegmentDistance(const POINT& p, const POINT& a, const POINT& b, int& dx, int& dy)
{
    if (IsVerticalPair(a, b)) {
        dx = std::abs(a.x - p.x);
        dy = OutsideInterval(p.y, a.y, b.y);
        return true;
    }
    if (IsHorizontalPair(a, b)) {
        dy = std::abs(a.y - p.y);
        dx = OutsideInterval(p.x, a.x, b.x);
        return true;
    }
    return false;
}

bool NearestOnSegment(const POINT& p, const POINT& a, const POINT& b, POINT& nearest)
{
    int dx = 0;
    int dy = 0;
    if (!SegmentDistance(p, a, b, dx, dy))
        return false;
    // Between the ends p keeps its coordinate along the segment: (13,8) against (10,0)-(10,20)
    // gives (10,8). Beyond an end the nearer end is the answer.
    if (IsVerticalPair(a, b))
        nearest = dy != 0 ? NearerEnd(p.y, a.y, b.y, a, b) : POINT{a.x, p.y};
    else
        nearest = dx != 0 ? NearerEnd(p.x, a.x, b.x, a, b) : POINT{p.x, a.y};
    return true;
}

bool NearestOnPath(const POINT& p, int count, const POINT* points, POINT& nearest)
{
    if (!points || count < 2)
        return false;
    long long best = 0;
    for (int k = 0; k + 1 < count; ++k) {
        POINT candidate;
        if (!NearestOnSegment(p, points[k], points[k + 1], candidate))
            return false;
        const long long squared = SquaredDistance(candidate.x - p.x, candidate.y - p.y);
        if (k == 0 || squared < best) {
            best = squared;
            nearest = candidate;
        }
    }
    return true;
}

bool LocateOnPath(const POINT& p, int count, const POINT* points, POINT& nearest, int& segment, int& vertex)
{
    segment = 0;
    vertex = 0;
    if (!NearestOnPath(p, count, points, nearest))
        return false;
    // The found point is looked up again to learn its segment; at a corner the earlier of the two
    // segments is taken.
    for (int i = 0; i + 1 < count; ++i) {
        int dx = 0;
        int dy = 0;
        if (!SegmentDistance(nearest, points[i], points[i + 1], dx, dy) || dx != 0 || dy != 0)
            continue;
        const bool vertical = IsVerticalPair(points[i], points[i + 1]);
        const bool nearerFirst = LengthAlong(points[i], nearest, vertical) < LengthAlong(points[i + 1], nearest, vertical);
        segment = i;
        vertex = nearerFirst ? i : i + 1;
        return true;
    }
    return true;   // not reached: the nearest point lies on some segment
}

int PathLengthTo(const POINT& p, int count, const POINT* points)
{
    POINT nearest;
    int segment = 0;
    int vertex = 0;
    if (!LocateOnPath(p, count, points, nearest, segment, vertex))
        return 0;
    // Segments before the located one count in full, then the part up to the projection: on
    // (0,0)-(10,0)-(10,20) a point projecting to (10,5) gives 10 + 5 = 15.
    int length = 0;
    for (int k = 0; k < segment; ++k)
        length += LengthAlong(points[k], points[k + 1], IsVerticalPair(points[k], points[k + 1]));
    return length + LengthAlong(points[segment], nearest, IsVerticalPair(points[segment], points[segment + 1]));
}

bool IsInFirstHalfOfPath(const POINT& p, int count, const POINT* points)
{
    if (!points || count < 1)
        return false;
    // The halving is in integers: on a path of length 15 the limit is 7, so a point at 7 is no
    // longer in the first half.
    return PathLengthTo(p, count, points) < PathLengthTo(points[count - 1], count, points) / 2;
}

RECT InflateRectBy(const RECT& rect, int margin)
{
    RECT grown = rect;
    if (margin > 0) {
        grown.left -= margin;
        grown.top -= margin;
        grown.right += margin;
        grown.bottom += margin;
    }
    return grown;
}
