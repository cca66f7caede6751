/*
 * Lets the user reshape or extend orthogonal polylines with the pointer. One band splits the
 * grabbed segment with a jog, moves the jog with its two neighbours and joins bends that the
 * movement swallows; the other two treat the last point as a free end and reroute or stretch it.
 * Starting from a path drops the window, so SetWindow has to come after it. Each track erases,
 * changes the points and draws, in that order, because the XOR figure disappears only when the
 * same points are drawn again.
 */
#include "diagrams/vgorthobands.h"

#include "diagrams/orthopath.h"

#include <cstdlib>

namespace {

// A last segment shorter than this is dropped, and a pointer this far across it bends the path.
constexpr int kAutoEndBendDistance = 16;

} // namespace

// ---------------------------------------------------------------------------------------------
// CVgRubberOrthoPoly

CVgRubberOrthoPoly::CVgRubberOrthoPoly()
{
    ResetOrtho();
}

CVgRubberOrthoPoly::CVgRubberOrthoPoly(CWnd* window) : CVgRubberOrthoPoly()
{
    SetWindow(window);
}

void CVgRubberOrthoPoly::ResetOrtho()
{
    ResetPoly();
    m_dragged = 0;
    m_before = 0;
    m_after = 0;
    m_lastPosition = POINT{};
    m_pathGiven = 0;
    m_jogInserted = 0;
    m_beforeMovesY = 0;
    m_afterMovesY = 0;
}

void CVgRubberOrthoPoly::Reset()
{
    // End gets here through Clear while the band is still active, so nothing is reset then; the
    // jog state and the window stay until Reset or Start is called on the idle band.
    if (GetPointCount() == 0 && !IsActive() && !IsDrawn())
        ResetOrtho();
}

void CVgRubberOrthoPoly::Start(int count, const POINT* points)
{
    if (GetPointCount() > 0 || IsActive() || IsDrawn())
        return;
    Reset();
    if (!IsOrthogonalPath(count, points))
        return;
    CopyPoints(count, points);
    m_pathGiven = 1;
}

void CVgRubberOrthoPoly::RemoveRedundantPoints()
{
    int i = 0;
    // After a removal i stays put, so a run of collinear points shrinks to its two ends: (0,0),
    // (10,0), (30,0), (30,20) becomes (0,0), (30,0), (30,20). The jog needs this, because a
    // neighbour that moves in one axis keeps its outer segment straight only when that segment
    // turns at the neighbour.
    while (i < GetPointCount() - 2) {
        if (IsOrthogonalPair(PointAt(i), PointAt(i + 2)))
            RemovePoint(i + 1);
        else
            ++i;
    }
}

void CVgRubberOrthoPoly::StartOnPath(POINT p)
{
    if (GetPointCount() >= 3 && m_pathGiven && !IsActive() && !IsDrawn())
        RemoveRedundantPoints();
    POINT nearest;
    int segment = 0;
    int vertex = 0;
    if (!LocateOnPath(p, GetPointCount(), Points().data(), nearest, segment, vertex))
        return;
    SetGrabPoint(p);
    // A path gets one jog at most; a second grab would otherwise split it again and leave the
    // three indices pointing at the wrong vertices.
    if (GetPointCount() > 1 && !m_jogInserted && !IsActive() && !IsDrawn())
        InsertJog(nearest, segment, vertex);
    Activate();
}

// Puts two copies of the located point into the segment, so that dragging can open a step there.
// Grabbing (0,0)-(100,0)-(100,80) at (30,0) gives (0,0), (30,0), (30,0), (100,0), (100,80) with
// before, dragged and after at 1, 2 and 3. Before then slides in x along the old segment, while
// after moves in y and takes the rest of the segment with it. Near the second vertex the roles are
// mirrored.
void CVgRubberOrthoPoly::InsertJog(POINT nearest, int segment, int vertex)
{
    m_lastPosition = nearest;
    const bool vertical = IsVerticalPair(PointAt(segment), PointAt(segment + 1));
    if (vertex == segment) {
        // Nearer the segment's first vertex: the jog goes right after it.
        m_beforeMovesY = vertical ? 1 : 0;
        m_afterMovesY = vertical ? 0 : 1;
        const bool secondIsLast = segment + 1 == GetPointCount() - 1;
        InsertPoint(segment + 1, nearest);
        InsertPoint(segment + 2, nearest);
        m_before = segment + 1;
        m_dragged = segment + 2;
        m_after = segment + 3;
        if (secondIsLast)   // the dragged part must not carry the path's real end along
            InsertPoint(segment + 3, PointAt(segment + 3));
    } else {
        // Nearer the second vertex: the jog goes right before it.
        m_beforeMovesY = vertical ? 0 : 1;
        m_afterMovesY = vertical ? 1 : 0;
        const int at = vertex == 1 ? 2 : vertex;
        if (vertex == 1)   // keeps the path's real start in place
            InsertPoint(1, PointAt(0));
        m_before = at - 1;
        InsertPoint(at, nearest);
        InsertPoint(at + 1, nearest);
        m_dragged = at;
        m_after = at + 1;
    }
    m_jogInserted = 1;
}

void CVgRubberOrthoPoly::Track(POINT p)
{
    if (!IsActive() || !HasWindow())
        return;
    Erase(0);
    // Once set, the moved flag stays set even if the pointer comes back to the grab point.
    if (!IsNearGrabPoint(p))
        SetMoved(1);
    Move(p);
    Merge();
    Draw();
}

// Shifts the dragged vertex to p and gives each neighbour one component of the same step, which
// keeps the segments around them orthogonal. With the dragged vertex going from (30,0) to (40,25),
// before goes from (30,0) to (40,0) and after from (100,0) to (100,25).
void CVgRubberOrthoPoly::Move(POINT p)
{
    if (!m_jogInserted)
        return;
    // The position before this step is kept because Merge measures the step from it.
    m_lastPosition = PointAt(m_dragged);
    const int dx = p.x - m_lastPosition.x;
    const int dy = p.y - m_lastPosition.y;
    const auto follow = [&](POINT& neighbour, bool movesY) {
        if (movesY)
            neighbour.y += dy;
        else
            neighbour.x += dx;
    };
    follow(PointAt(m_before), m_beforeMovesY != 0);
    PointAt(m_dragged) = p;
    follow(PointAt(m_after), m_afterMovesY != 0);
}

int CVgRubberOrthoPoly::MovementAlong(bool alongY) const
{
    const POINT& dragged = Points()[static_cast<std::size_t>(m_dragged)];
    return alongY ? std::abs(dragged.y - m_lastPosition.y) : std::abs(dragged.x - m_lastPosition.x);
}

// Joins the bend ahead of the jog when the step is longer than what is left of the segment between
// that bend and before. With a gap of 20, a step of 15 towards the bend leaves 5, and 15 > 5
// merges; a step away makes the gap at least as long as the step, so it does not merge.
void CVgRubberOrthoPoly::MergeBefore()
{
    // Two vertices ahead of before are needed, the bend and the corner beyond it.
    if (m_before <= 1)
        return;
    const bool alongY = m_beforeMovesY != 0;
    const POINT& neighbour = PointAt(m_before);
    const POINT& previous = PointAt(m_before - 1);
    const int length = alongY ? std::abs(neighbour.y - previous.y) : std::abs(neighbour.x - previous.x);
    if (MovementAlong(alongY) <= length)
        return;
    // Copied by value, since the removals below shift the vertices that references would point to.
    const POINT dragged = PointAt(m_dragged);
    const POINT corner = PointAt(m_before - 2);
    // Lies on the corner's line and level with the dragged vertex: corner (0,0), bend (30,0),
    // before (30,5) and dragged (80,5) with a y step give (0,5), so the path runs (0,0), (0,5),
    // (80,5).
    const POINT joined = alongY ? POINT{corner.x, dragged.y} : POINT{dragged.x, corner.y};
    const int before = m_before;
    RemovePoint(before);
    RemovePoint(before - 1);
    if (before == 2) {
        InsertPoint(1, joined);   // the path's first point stays
        m_before = 1;
        m_dragged = 2;
        m_after = 3;
    } else {
        // The corner itself is overwritten with the joined point, so two vertices go and all three
        // indices drop by two.
        m_before -= 2;
        m_dragged -= 2;
        m_after -= 2;
        PointAt(m_before) = joined;
    }
}

// Mirrors MergeBefore on the far side. The removals lie beyond the dragged vertex, so no index
// changes; the corner slides down to m_after, where it is overwritten, or pushed back by an
// insertion if it is the path's end.
void CVgRubberOrthoPoly::MergeAfter()
{
    if (m_after >= GetPointCount() - 2)
        return;
    const bool alongY = m_afterMovesY != 0;
    const POINT& neighbour = PointAt(m_after);
    const POINT& next = PointAt(m_after + 1);
    const int length = alongY ? std::abs(next.y - neighbour.y) : std::abs(next.x - neighbour.x);
    if (MovementAlong(alongY) <= length)
        return;
    const POINT dragged = PointAt(m_dragged);
    const POINT corner = PointAt(m_after + 2);
    const POINT joined = alongY ? POINT{corner.x, dragged.y} : POINT{dragged.x, corner.y};
    const bool cornerIsLast = m_after + 2 == GetPointCount() - 1;
    RemovePoint(m_after + 1);
    RemovePoint(m_after);
    if (cornerIsLast)
        InsertPoint(m_after, joined);   // the path's end stays
    else
        PointAt(m_after) = joined;
}

void CVgRubberOrthoPoly::Merge()
{
    if (!m_jogInserted)
        return;
    const POINT dragged = PointAt(m_dragged);
    if (dragged.x == m_lastPosition.x && dragged.y == m_lastPosition.y)
        return;
    // MergeBefore comes first and corrects m_after for MergeAfter; m_lastPosition is updated last
    // because both measure the step from it.
    MergeBefore();
    MergeAfter();
    m_lastPosition = PointAt(m_dragged);
}

// ---------------------------------------------------------------------------------------------
// CVgRubberOrthoPolyAutoEnd

CVgRubberOrthoPolyAutoEnd::CVgRubberOrthoPolyAutoEnd() = default;

CVgRubberOrthoPolyAutoEnd::CVgRubberOrthoPolyAutoEnd(CWnd*) {}

void CVgRubberOrthoPolyAutoEnd::Reset()
{
    ResetPoly();
}

// Takes no points from its arguments; it only clears the band and drops the window.
void CVgRubberOrthoPolyAutoEnd::Start(int, const POINT*)
{
    ResetPoly();
}

bool CVgRubberOrthoPolyAutoEnd::StartFromPath(POINT p, int count, const POINT* points)
{
    return StartFromPathEnd(p, count, points);
}

void CVgRubberOrthoPolyAutoEnd::StartAt(POINT p)
{
    Erase(0);
    AppendOrBegin(p);
    Draw();
}

void CVgRubberOrthoPolyAutoEnd::Track(POINT pointer)
{
    if (!IsActive())
        return;
    Erase(0);
    const int count = GetPointCount();
    if (count == 0) {
        AppendPoint(pointer, false);
        AppendPoint(pointer, false);
    } else if (count == 1) {
        // A lone point is extended only when the pointer is in line with it; otherwise the band
        // waits for a later track.
        if (IsOrthogonalPair(PointAt(0), pointer))
            AppendPoint(pointer, false);
    } else {
        POINT& last = PointAt(count - 1);
        const POINT previous = PointAt(count - 2);
        const bool vertical = IsVerticalPair(previous, last);
        if (vertical || IsHorizontalPair(previous, last)) {
            // Along: the axis of the last segment; across: the other one.
            const int across = vertical ? std::abs(pointer.x - last.x) : std::abs(pointer.y - last.y);
            const int along = vertical ? std::abs(pointer.y - previous.y) : std::abs(pointer.x - previous.x);
            // Far enough across, the path bends: with (0,0), (50,0) and the pointer at (60,20),
            // the last point becomes (60,0) and (60,20) is appended. The last point is written
            // first, because appending may reallocate the vector and leave the reference dangling.
            if (across >= kAutoEndBendDistance) {
                (vertical ? last.y : last.x) = vertical ? pointer.y : pointer.x;
                AppendPoint(pointer, false);
            } else if (count > 2) {
                if (along >= kAutoEndBendDistance) {
                    (vertical ? last.y : last.x) = vertical ? pointer.y : pointer.x;
                } else {
                    // The last segment has become too short, so the bend is undone and the segment
                    // before it follows the pointer again: (0,0), (60,0), (60,20) with the pointer
                    // at (65,5) becomes (0,0), (65,0).
                    RemoveLastPoint();
                    POINT& newLast = PointAt(GetPointCount() - 1);
                    (vertical ? newLast.x : newLast.y) = vertical ? pointer.x : pointer.y;
                }
            } else if (std::abs(pointer.x - previous.x) > std::abs(pointer.y - previous.y)) {
                // A single segment may still switch axis: it follows the larger distance from the
                // first point, and a tie goes to vertical.
                last = POINT{pointer.x, previous.y};
            } else {
                last = POINT{previous.x, pointer.y};
            }
        }
    }
    Draw();
}

// ---------------------------------------------------------------------------------------------
// CVgRubberOrthoPolyFreeEnd

CVgRubberOrthoPolyFreeEnd::CVgRubberOrthoPolyFreeEnd() = default;

// The argument is not kept; nothing is drawn until SetWindow is called.
CVgRubberOrthoPolyFreeEnd::CVgRubberOrthoPolyFreeEnd(CWnd*) {}

void CVgRubberOrthoPolyFreeEnd::Reset()
{
    ResetPoly();
}

void CVgRubberOrthoPolyFreeEnd::Start(int, const POINT*)
{
    ResetPoly();
}

bool CVgRubberOrthoPolyFreeEnd::StartFromPath(POINT p, int count, const POINT* points)
{
    return StartFromPathEnd(p, count, points);
}

void CVgRubberOrthoPolyFreeEnd::AddPoint(POINT p)
{
    Erase(0);
    AppendOrBegin(p);
    Draw();
}

// Moves the free end along one axis. With two points the axis is chosen anew on each track by the
// larger distance, a tie going to horizontal; with more, the last segment keeps the direction it
// has, and the end stays put if it has neither.
void CVgRubberOrthoPolyFreeEnd::Track(POINT pointer)
{
    if (!IsActive())
        return;
    Erase(0);
    const int count = GetPointCount();
    if (count == 2) {
        const POINT first = PointAt(0);
        const bool upright = std::abs(pointer.x - first.x) < std::abs(pointer.y - first.y);
        PointAt(1) = upright ? POINT{first.x, pointer.y} : POINT{pointer.x, first.y};
    } else if (count > 2) {
        POINT& last = PointAt(count - 1);
        if (IsVerticalPair(PointAt(count - 2), last))
            last.y = pointer.y;
        else if (IsHorizontalPair(PointAt(count - 2), last))
            last.x = pointer.x;
    }
    Draw();
}
