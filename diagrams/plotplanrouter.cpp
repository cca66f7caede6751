/*
 * Finds a right-angled line from a point in one rectangle to a point in another, leaving each
 * through its nearest side. Each setter stores its input and reruns Prepare, so setters may come
 * in any order; exits and the too-close flag are computed once every input is present and valid.
 * GetRoute then has Route build two legs around each rectangle, choose where a start leg and an
 * end leg can be joined, and link them with at most two corners. A GetRoute call uses up the
 * prepared state, so the next route needs another setter call first. SnapToRect is independent of
 * the router's state.
 */
#include "diagrams/plotplanrouter.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <vector>

namespace {

using Box = PlotPlanLineRouter::Box;
using Leg = PlotPlanLineRouter::Leg;
using LegChoice = PlotPlanLineRouter::LegChoice;

// Inputs beyond this are refused, so that no sum of coordinates overflows.
constexpr int kCoordinateLimit = 500'000'000;
// Pair scores start above anything a pair reaches, combination scores above any pair's.
constexpr int kWorstPairScore = 10;
constexpr int kWorstChoiceScore = 20;

// With a clearance at the limit as well, a grown corner reaches 1,000,000,000 at most, and the sum
// of two such values in JoinLegs, 2,000,000,000, still fits a 32-bit int.
bool WithinLimit(int v)
{
    return v >= -kCoordinateLimit && v <= kCoordinateLimit;
}

// Edges count as inside, so a point on the border is accepted and its distance to that side is 0.
bool InBox(const POINT& p, const Box& box)
{
    return p.x >= box.left && p.x <= box.right && p.y >= box.top && p.y <= box.bottom;
}

// The side of the box nearest p; on equal distances left, top, right, bottom in that order.
int NearestSide(const POINT& p, const Box& box)
{
    // Indexed by side, so the entries must stay in the order of the kRoute constants. Validate has
    // already put p inside the box, so none is negative. In a box of x 0 to 100 and y 0 to 40, the
    // point (50, 10) gives 50, 10, 50, 30 and leaves at the top.
    const long long distances[] = {static_cast<long long>(p.x) - box.left, static_cast<long long>(p.y) - box.top,
                                   static_cast<long long>(box.right) - p.x, static_cast<long long>(box.bottom) - p.y};
    int side = kRouteLeft;
    for (int s = kRouteTop; s <= kRouteBottom; ++s)
        if (distances[s] < distances[side])
            side = s;
    return side;
}

POINT ExitOnSide(const POINT& p, const Box& box, int side)
{
    switch (side) {
    case kRouteLeft: return POINT{box.left, p.y};
    case kRouteTop: return POINT{p.x, box.top};
    case kRouteRight: return POINT{box.right, p.y};
    default: return POINT{p.x, box.bottom};
    }
}

// How far p lies outside the box along each axis (0 within its range).
int OutsideRange(int v, int low, int high)
{
    if (v < low)
        return low - v;
    if (v > high)
        return v - high;
    return 0;
}

// Takes the larger of the two axis distances, not the diagonal: a point 30 to the right and 5
// below is 30 away. A point in the box or on its edge gives 0.
int ClearanceFrom(const POINT& p, const Box& box)
{
    return std::max(OutsideRange(p.x, box.left, box.right), OutsideRange(p.y, box.top, box.bottom));
}

POINT PushedOut(const POINT& exit, int side, int clearance)
{
    switch (side) {
    case kRouteLeft: return POINT{exit.x - clearance, exit.y};
    case kRouteTop: return POINT{exit.x, exit.y - clearance};
    case kRouteRight: return POINT{exit.x + clearance, exit.y};
    default: return POINT{exit.x, exit.y + clearance};
    }
}

// The two legs along the grown rectangle from the pushed-out exit: clockwise, then counter-
// clockwise.
std::array<Leg, 2> EscapeLegs(const POINT& exit, int side, const Box& box, int clearance)
{
    const POINT p0 = PushedOut(exit, side, clearance);
    // Corners of the box grown by the clearance on every side. For a box of x 0 to 100 and y 0 to
    // 40 with clearance 10, an exit at (100, 15) gives the legs (110, 15), (110, 50), (-10, 50)
    // and (110, 15), (110, -10), (-10, -10).
    const POINT tl{box.left - clearance, box.top - clearance};
    const POINT tr{box.right + clearance, box.top - clearance};
    const POINT br{box.right + clearance, box.bottom + clearance};
    const POINT bl{box.left - clearance, box.bottom + clearance};
    switch (side) {
    case kRouteLeft: return {Leg{p0, tl, tr}, Leg{p0, bl, br}};
    case kRouteTop: return {Leg{p0, tr, br}, Leg{p0, tl, bl}};
    case kRouteRight: return {Leg{p0, br, bl}, Leg{p0, tr, tl}};
    default: return {Leg{p0, bl, tl}, Leg{p0, br, tr}};
    }
}

// Whether two points lie on one outer side of the box (edges count as on it).
bool ShareOuterSide(const POINT& p, const POINT& q, const Box& box)
{
    // Two points beyond the same edge have everything between them beyond it too. JoinLegs takes
    // its corners from the coordinates of the two points or their means, so a join that passes
    // here cannot cut through the box.
    return (p.x <= box.left && q.x <= box.left) || (p.x >= box.right && q.x >= box.right) ||
           (p.y <= box.top && q.y <= box.top) || (p.y >= box.bottom && q.y >= box.bottom);
}

// The direction of a step from a to b: horizontal when it goes further in x; a step of no
// length counts as down.
int DirectionOf(const POINT& a, const POINT& b)
{
    const long long dx = static_cast<long long>(b.x) - a.x;
    const long long dy = static_cast<long long>(b.y) - a.y;
    if (std::llabs(dy) < std::llabs(dx))
        return dx < 0 ? kRouteLeft : kRouteRight;
    return dy < 0 ? kRouteTop : kRouteBottom;
}

int Opposite(int direction)
{
    // Relies on opposite sides being two apart in the numbering.
    return (direction + 2) % 4;
}

bool IsHorizontal(int direction)
{
    return direction == kRouteLeft || direction == kRouteRight;
}

bool Perpendicular(int a, int b)
{
    return IsHorizontal(a) != IsHorizontal(b);
}

long long Manhattan(const POINT& a, const POINT& b)
{
    return std::llabs(static_cast<long long>(a.x) - b.x) + std::llabs(static_cast<long long>(a.y) - b.y);
}

// Length of the leg from its first point to index last; 0 when last is 0.
long long PrefixLength(const Leg& leg, int last)
{
    long long length = 0;
    for (int k = 0; k < last; ++k)
        length += Manhattan(leg[static_cast<std::size_t>(k)], leg[static_cast<std::size_t>(k + 1)]);
    return length;
}

// The direction of a leg's prefix ending at index last: its last step, or the side it leaves.
int PrefixDirection(const Leg& leg, int last, int side)
{
    return last == 0 ? side : DirectionOf(leg[static_cast<std::size_t>(last - 1)], leg[static_cast<std::size_t>(last)]);
}

// The best pair of leg points to join, in the order of few points first.
bool FindLegJoin(const Leg& startLeg, int startSide, const Leg& endLeg, int endSide, const Box& startBox,
                 const Box& endBox, LegChoice& best)
{
    static constexpr int kPairs[][2] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}, {0, 2}, {2, 0}, {1, 2}, {2, 1}, {2, 2}};
    // The highest score a pair can reach is 3 + 3 = 6, so the first joinable pair is always taken.
    best = LegChoice{0, 0, kWorstPairScore, LLONG_MAX};
    int firstFound = 0;   // points of the first joinable pair
    for (const auto& pair : kPairs) {
        const int i = pair[0];
        const int j = pair[1];
        // Pairs with one point more than the first joinable one are still tried, because a turn
        // takes one off the score: three points with a turn score 2, the same as two points
        // without. The break is only right while kPairs is sorted by total points.
        if (firstFound && i + j + 2 > firstFound + 1)
            break;
        const POINT& p = startLeg[static_cast<std::size_t>(i)];
        const POINT& q = endLeg[static_cast<std::size_t>(j)];
        if (!ShareOuterSide(p, q, startBox) || !ShareOuterSide(p, q, endBox))
            continue;
        if (!firstFound)
            firstFound = i + j + 2;
        const long long length = PrefixLength(startLeg, i) + Manhattan(p, q) + PrefixLength(endLeg, j);
        const int turn = Perpendicular(PrefixDirection(startLeg, i, startSide), PrefixDirection(endLeg, j, endSide)) ? 1 : 0;
        const int score = (i + 1) + (j + 1) - turn;
        // A later pair must be strictly shorter and score no worse; on equal length the earlier
        // one stays.
        if (score <= best.score && length < best.length)
            best = LegChoice{i + 1, j + 1, score, length};
    }
    return firstFound != 0;
}

// Whether the path runs straight through `end` coming from k, for a prefix that arrives there
// in direction `arriving`.
bool StraightThrough(const POINT& k, const POINT& end, int arriving)
{
    // Both directions are seen from k: arriving rightwards at (110, 15) with k at (150, 15), the
    // step from k to the end goes left, the opposite of right, so k lies ahead.
    return DirectionOf(k, end) == Opposite(arriving);
}

bool TurnsAt(const POINT& k, const POINT& end, int arriving)
{
    return Perpendicular(DirectionOf(k, end), arriving);
}

// The corners that join the two prefixes' last points pa and pb.
std::vector<POINT> JoinLegs(const POINT& pa, int da, const POINT& pb, int db)
{
    // One corner is enough here. With pa (110, 15) heading right and pb (200, 80) heading up, the
    // corner (200, 15) lies straight ahead of both. Corners that carry both prefixes on are
    // preferred to corners where both turn; a corner behind either point fits neither test.
    if (Perpendicular(da, db)) {
        const POINT first{pb.x, pa.y};
        const POINT second{pa.x, pb.y};
        for (const bool straight : {true, false})
            for (const POINT& c : {first, second}) {
                const bool passes = straight ? StraightThrough(c, pa, da) && StraightThrough(c, pb, db)
                                             : TurnsAt(c, pa, da) && TurnsAt(c, pb, db);
                if (passes)
                    return {c};
            }
        // With no corner, pa and pb become neighbours in the path, and Route rejects it unless
        // they share x or y.
        return {};
    }
    if (da == Opposite(db)) {
        // Two corners halfway between the points. With pa (110, 15) heading right and pb (190, 75)
        // heading left, mx is 150 and the corners are (150, 15) and (150, 75).
        const int mx = (pa.x + pb.x) / 2;
        const int my = (pa.y + pb.y) / 2;
        const std::array<std::array<POINT, 2>, 2> candidates = {{{POINT{mx, pa.y}, POINT{mx, pb.y}},
                                                                 {POINT{pa.x, my}, POINT{pb.x, my}}}};
        for (const bool straight : {true, false})
            for (const auto& c : candidates) {
                const bool passes = straight ? StraightThrough(c[0], pa, da) && StraightThrough(c[1], pb, db)
                                             : TurnsAt(c[0], pa, da) && TurnsAt(c[1], pb, db);
                if (passes)
                    return {c[0], c[1]};
            }
        return {};
    }
    // The same direction: carry on first when pb lies at or beyond pa that way, else turn first.
    const bool beyond = (da == kRouteLeft && pb.x <= pa.x) || (da == kRouteRight && pb.x >= pa.x) ||
                        (da == kRouteTop && pb.y <= pa.y) || (da == kRouteBottom && pb.y >= pa.y);
    if (IsHorizontal(da))
        return {beyond ? POINT{pb.x, pa.y} : POINT{pa.x, pb.y}};
    return {beyond ? POINT{pa.x, pb.y} : POINT{pb.x, pa.y}};
}

// Repeated points pass, since they share both coordinates.
bool IsOrthogonalSequence(const std::vector<POINT>& path)
{
    for (std::size_t k = 0; k + 1 < path.size(); ++k)
        if (path[k].x != path[k + 1].x && path[k].y != path[k + 1].y)
            return false;
    return true;
}

// Drops every middle point of three that share x or share y.
void Simplify(std::vector<POINT>& path)
{
    // After an erase i stays put, so the same first point is tested against its new neighbours and
    // a whole straight run collapses to its two ends.
    std::size_t i = 0;
    while (i + 2 < path.size()) {
        const POINT& a = path[i];
        const POINT& b = path[i + 1];
        const POINT& c = path[i + 2];
        if ((a.x == b.x && b.x == c.x) || (a.y == b.y && b.y == c.y))
            path.erase(path.begin() + static_cast<std::ptrdiff_t>(i + 1));
        else
            ++i;
    }
}

} // namespace

// Moves an outside point onto the rectangle axis by axis; the corners may come in any order. An
// inside point moves only to an edge strictly nearer than the other three: in x 0 to 100 and y 0
// to 40, (5, 10) becomes (0, 10). One midway between two opposite edges, or equally near two
// adjacent ones, stays where it is.
POINT SnapToRect(const POINT& point, const POINT& corner1, const POINT& corner2)
{
    const int left = std::min(corner1.x, corner2.x);
    const int right = std::max(corner1.x, corner2.x);
    const int top = std::min(corner1.y, corner2.y);
    const int bottom = std::max(corner1.y, corner2.y);
    const long long dl = std::llabs(static_cast<long long>(point.x) - left);
    const long long dr = std::llabs(static_cast<long long>(point.x) - right);
    const long long dt = std::llabs(static_cast<long long>(point.y) - top);
    const long long db = std::llabs(static_cast<long long>(point.y) - bottom);
    POINT snapped = point;
    if (point.x < left)
        snapped.x = left;
    else if (point.x > right)
        snapped.x = right;
    else if (dl < dr && dt != db && dl < std::min(dt, db))
        snapped.x = left;
    else if (dr < dl && dt != db && dr < std::min(dt, db))
        snapped.x = right;
    // The distances are those of the original point, even if x has just been moved, so with the
    // same rectangle (-5, 3) ends on the corner (0, 0).
    if (point.y < top)
        snapped.y = top;
    else if (point.y > bottom)
        snapped.y = bottom;
    else if (dt < db && dl != dr && dt < std::min(dl, dr))
        snapped.y = top;
    else if (db < dt && dl != dr && db < std::min(dl, dr))
        snapped.y = bottom;
    return snapped;
}

void PlotPlanLineRouter::SetStartRect(int left, int top, int right, int bottom)
{
    // The initialiser goes left, right, top, bottom, which is not the order of the parameters.
    m_startRect = Box{left, right, top, bottom};
    m_startRectSet = 1;
    Prepare();
}

void PlotPlanLineRouter::SetEndRect(int left, int top, int right, int bottom)
{
    m_endRect = Box{left, right, top, bottom};
    m_endRectSet = 1;
    Prepare();
}

void PlotPlanLineRouter::SetEndPoints(int startX, int startY, int endX, int endY)
{
    m_start = POINT{startX, startY};
    m_end = POINT{endX, endY};
    m_pointsSet = 1;
    Prepare();
}

void PlotPlanLineRouter::SetClearance(int clearance)
{
    m_clearance = clearance;
    m_clearanceSet = 1;
    Prepare();
}

void PlotPlanLineRouter::Prepare()
{
    // Cleared first, so that invalid or incomplete input leaves no earlier route available.
    m_ready = 0;
    m_pointsValid = Validate() ? 1 : 0;
    if (!m_pointsValid)
        return;
    ComputeExits();
    CheckClearance();
}

bool PlotPlanLineRouter::Validate() const
{
    if (!m_startRectSet || !m_endRectSet || !m_pointsSet || !m_clearanceSet || m_clearance < 0)
        return false;
    // Rectangles of zero width or height are accepted; reversed edges are not.
    for (const Box& box : {m_startRect, m_endRect})
        if (box.right < box.left || box.bottom < box.top || !WithinLimit(box.left) || !WithinLimit(box.right) ||
            !WithinLimit(box.top) || !WithinLimit(box.bottom))
            return false;
    return m_clearance <= kCoordinateLimit && InBox(m_start, m_startRect) && InBox(m_end, m_endRect);
}

void PlotPlanLineRouter::ComputeExits()
{
    m_startSide = NearestSide(m_start, m_startRect);
    m_startExit = ExitOnSide(m_start, m_startRect, m_startSide);
    m_endSide = NearestSide(m_end, m_endRect);
    m_endExit = ExitOnSide(m_end, m_endRect, m_endSide);
    m_exitsComputed = 1;
}

void PlotPlanLineRouter::CheckClearance()
{
    // Each exit is measured against the other rectangle. With clearance 10, an exit at x 100
    // facing a rectangle that starts at x 108 on the same height is too close; a distance of
    // exactly 10 passes.
    m_tooClose = (ClearanceFrom(m_startExit, m_endRect) < m_clearance || ClearanceFrom(m_endExit, m_startRect) < m_clearance)
                     ? 1
                     : 0;
    m_ready = 1;
}

// A count of 0 means no route, and x and y are then left untouched. Otherwise both arrays must
// have room for the points returned, up to kMaxRoutePoints.
void PlotPlanLineRouter::GetRoute(int& count, int* x, int* y)
{
    count = 0;
    if (m_ready && !m_tooClose && x && y) {
        std::array<POINT, kMaxRoutePoints> points{};
        count = Route(points);
        for (int k = 0; k < count; ++k) {
            x[k] = points[static_cast<std::size_t>(k)].x;
            y[k] = points[static_cast<std::size_t>(k)].y;
        }
    }
    // Cleared even when nothing was returned, so a repeated call gives 0 until a setter runs
    // Prepare again.
    m_ready = 0;
}

int PlotPlanLineRouter::Route(std::array<POINT, kMaxRoutePoints>& points) const
{
    const std::array<Leg, 2> startLegs = EscapeLegs(m_startExit, m_startSide, m_startRect, m_clearance);
    const std::array<Leg, 2> endLegs = EscapeLegs(m_endExit, m_endSide, m_endRect, m_clearance);
    // Tries the four combinations of a start leg and an end leg by the same rule as within
    // FindLegJoin: score no worse and strictly shorter.
    LegChoice chosen{0, 0, kWorstChoiceScore, LLONG_MAX};
    const Leg* startLeg = nullptr;
    const Leg* endLeg = nullptr;
    for (const Leg& s : startLegs)
        for (const Leg& e : endLegs) {
            LegChoice choice;
            if (FindLegJoin(s, m_startSide, e, m_endSide, m_startRect, m_endRect, choice) &&
                choice.score <= chosen.score && choice.length < chosen.length) {
                chosen = choice;
                startLeg = &s;
                endLeg = &e;
            }
        }
    if (!startLeg || !endLeg)
        return 0;
    // The chosen lengths count points, so the last point used is at length - 1.
    const POINT& pa = (*startLeg)[static_cast<std::size_t>(chosen.startLength - 1)];
    const POINT& pb = (*endLeg)[static_cast<std::size_t>(chosen.endLength - 1)];
    const int da = PrefixDirection(*startLeg, chosen.startLength - 1, m_startSide);
    const int db = PrefixDirection(*endLeg, chosen.endLength - 1, m_endSide);

    // The end leg runs outwards from its rectangle, so its prefix is added backwards. From (90,
    // 15) in x 0 to 100, y 0 to 40 to (210, 75) in x 200 to 300, y 60 to 100, with clearance 10,
    // the path has eight points, which Simplify cuts to (90, 15), (150, 15), (150, 75), (210, 75).
    std::vector<POINT> path{m_start, m_startExit};
    path.insert(path.end(), startLeg->begin(), startLeg->begin() + chosen.startLength);
    const std::vector<POINT> join = JoinLegs(pa, da, pb, db);
    path.insert(path.end(), join.begin(), join.end());
    for (int k = chosen.endLength - 1; k >= 0; --k)
        path.push_back((*endLeg)[static_cast<std::size_t>(k)]);
    path.push_back(m_endExit);
    path.push_back(m_end);
    if (!IsOrthogonalSequence(path))
        return 0;
    Simplify(path);
    // The copy does not check the size. Before simplifying, a path has at most 2 + 3 + 2 + 3 + 2 =
    // 12 points, so weigh kMaxRoutePoints against that when legs or joins grow.
    std::copy(path.begin(), path.end(), points.begin());
    return static_cast<int>(path.size());
}
