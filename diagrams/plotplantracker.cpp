/*
 * Edits an orthogonal line path with the mouse by way of a request and hand-back record. The view
 * leaves its window and a path in TrackerResult; the next press takes the request and starts the
 * fitting band, mouse moves feed that band, and the release (a double click for the free-end band)
 * puts its points into the record for TakeOrthoPath to deliver. Mode and sub-mode select the band
 * a mouse call reaches, and m_busy refuses a second start while one runs. A record that holds an
 * edit must be taken or reset before it accepts another request.
 */
#include "diagrams/plotplantracker.h"

#include "diagrams/orthopath.h"

#include <algorithm>
#include <cstdlib>

namespace {

// A press within this many pixels (along the path) of an end extends the line from that end.
constexpr int kExtendReach = 16;
// The pointer must go further than this from the press point, in x or y, before a release hands
// a path back: a click is no edit.
constexpr int kClickTolerance = 4;

bool IsSubModeWithPath(int subMode)
{
    return subMode == kTrackerAutoEnd || subMode == kTrackerFreeEnd || subMode == kTrackerSegmentDrag;
}

} // namespace

// ---------------------------------------------------------------------------------------------
// TrackerResult

void TrackerResult::Reset()
{
    // m_view is kept, so the view need not be set again for the next request.
    m_points.clear();
    m_points.shrink_to_fit();
    m_pending = 0;
    m_complete = 0;
    m_kind = kTrackerIdle;
    m_subMode = kTrackerNoSubMode;
}

void TrackerResult::RequestOrthoPath(int count, const POINT* points)
{
    // A finished path that has not been taken still carries its sub-mode, so a new request cannot
    // overwrite it.
    if (m_pending || m_subMode != kTrackerNoSubMode)
        return;
    Reset();
    m_kind = kTrackerOrthoPath;
    if (points && count > 0)
        m_points.assign(points, points + count);
    m_pending = 1;
}

bool TrackerResult::TakeOrthoPath(int capacity, int& count, POINT* points)
{
    if (!m_complete)
        return false;
    const bool taken = m_kind == kTrackerOrthoPath && IsSubModeWithPath(m_subMode) && points && !m_points.empty() &&
                       static_cast<int>(m_points.size()) <= capacity;
    count = 0;
    if (taken) {
        std::copy(m_points.begin(), m_points.end(), points);
        count = static_cast<int>(m_points.size());
    }
    // The record is emptied even when the path was refused, so a path longer than capacity is
    // lost, but a new request is accepted again.
    Reset();
    return taken;
}

// ---------------------------------------------------------------------------------------------
// PlotPlanTracker

PlotPlanTracker::PlotPlanTracker() = default;

PlotPlanTracker::~PlotPlanTracker()
{
    EndBand();
}

void PlotPlanTracker::SetItemName(const char* name)
{
    const CString full(name ? name : "");
    m_itemName = full.GetLength() > kTrackerMaxNameLength ? full.Left(kTrackerMaxNameLength) : full;
}

void PlotPlanTracker::OnButtonDown(POINT p)
{
    m_pressPoint = p;
    m_movedFromPress = false;
    const bool requestTaken = m_result.m_pending != 0;
    CWnd* view = nullptr;
    if (requestTaken) {
        m_mode = m_result.m_kind;
        m_subMode = m_result.m_subMode;
        view = m_result.m_view;
        m_result.m_pending = 0;
    }
    if (m_mode == kTrackerOrthoPath && requestTaken) {
        const std::vector<POINT>& path = m_result.m_points;
        const int count = std::min(static_cast<int>(path.size()), kTrackerMaxPoints);
        StartBandForPath(view, p, count, path.data());
        // TakeOrthoPath judges the record by its own kind and sub-mode, and HandBack clears the
        // tracker's, so they are copied now.
        m_result.m_kind = m_mode;
        m_result.m_subMode = m_subMode;
    }
    if (m_subMode == kTrackerSegmentDrag)
        m_orthoPoly.StartOnPath(p);
    else if (m_subMode == kTrackerFreeEnd && !requestTaken)
        m_freeEnd.AddPoint(p);
}

void PlotPlanTracker::StartBandForPath(CWnd* view, POINT p, int count, const POINT* points)
{
    if (count <= 0 || !points) {
        StartAutoEnd(view, p, 0, nullptr);
        return;
    }
    POINT nearest;
    int segment = 0;
    int vertex = 0;
    if (!LocateOnPath(p, count, points, nearest, segment, vertex))
        return;
    const int total = PathLengthTo(points[count - 1], count, points);
    const int along = PathLengthTo(nearest, count, points);
    // Vertex and distance must both fit. On a path 100 pixels long, 15 along with vertex 0 extends
    // the first end, and 85 along with the last vertex leaves 15 and extends the last end; 16 or
    // 84 along drags a segment.
    if (vertex == 0 && along < kExtendReach)
        StartAutoEnd(view, points[0], count, points);
    else if (vertex == count - 1 && total - along < kExtendReach)
        StartAutoEnd(view, points[count - 1], count, points);
    else
        StartSegmentDrag(view, count, points);
}

// A refusal leaves the tracker's state as it was. startAt is passed in because the two bands take
// their first point through differently named methods, StartAt and AddPoint.
template <class Band>
bool PlotPlanTracker::StartEndBand(Band& band, void (Band::*startAt)(POINT), int subMode, CWnd* view, POINT end,
                                   int count, const POINT* points)
{
    if (m_busy || !view)
        return false;
    const bool withPath = points && count > 0;
    if (withPath && !IsOrthogonalPath(count, points))
        return false;
    m_mode = kTrackerOrthoPath;
    band.Reset();
    if (withPath)
        band.StartFromPath(end, count, points);   // a refused path starts anew at the pointer
    else
        (band.*startAt)(end);
    band.Activate();
    band.SetWindow(view);
    m_busy = 1;
    m_subMode = subMode;
    return true;
}

bool PlotPlanTracker::StartAutoEnd(CWnd* view, POINT end, int count, const POINT* points)
{
    return StartEndBand(m_autoEnd, &CVgRubberOrthoPolyAutoEnd::StartAt, kTrackerAutoEnd, view, end, count, points);
}

bool PlotPlanTracker::StartSegmentDrag(CWnd* view, int count, const POINT* points)
{
    if (m_busy || !view || count <= 0 || !IsOrthogonalPath(count, points))
        return false;
    m_orthoPoly.Start(count, points);
    m_orthoPoly.SetWindow(view);
    m_busy = 1;
    m_mode = kTrackerOrthoPath;
    m_subMode = kTrackerSegmentDrag;
    return true;
}

bool PlotPlanTracker::StartFreeEnd(CWnd* view, POINT end, int count, const POINT* points)
{
    return StartEndBand(m_freeEnd, &CVgRubberOrthoPolyFreeEnd::AddPoint, kTrackerFreeEnd, view, end, count, points);
}

void PlotPlanTracker::OnMouseMove(POINT p)
{
    if (m_mode != kTrackerOrthoPath)
        return;
    // The flag stays set when the pointer comes back. After a press at (10,10), a move to (14,14)
    // is still a click, while (15,10) makes it an edit.
    if (m_busy && (std::abs(p.x - m_pressPoint.x) > kClickTolerance || std::abs(p.y - m_pressPoint.y) > kClickTolerance))
        m_movedFromPress = true;
    if (m_subMode == kTrackerSegmentDrag)
        m_orthoPoly.Track(p);
    else if (m_subMode == kTrackerFreeEnd)
        m_freeEnd.Track(p);
    else if (m_subMode == kTrackerAutoEnd)
        m_autoEnd.Track(p);
}

CVgRubberPoly* PlotPlanTracker::CurrentPathBand()
{
    if (m_mode != kTrackerOrthoPath)
        return nullptr;
    if (m_subMode == kTrackerSegmentDrag)
        return &m_orthoPoly;
    if (m_subMode == kTrackerFreeEnd)
        return &m_freeEnd;
    if (m_subMode == kTrackerAutoEnd)
        return &m_autoEnd;
    return nullptr;
}

void PlotPlanTracker::HandBack(const CVgRubberPoly& band)
{
    std::vector<POINT> points(kTrackerMaxPoints);
    int count = 0;
    if (!band.GetPoints(kTrackerMaxPoints, count, points.data()))
        count = 0;
    // Worked out before EndBand, which resets m_subMode. The free-end band is exempt from the
    // movement test because every press clears m_movedFromPress, so a last press without movement
    // would otherwise discard the whole line.
    const bool edited = m_movedFromPress || m_subMode == kTrackerFreeEnd;
    EndBand();
    m_result.m_points.assign(points.begin(), points.begin() + (edited ? count : 0));
    m_result.m_pending = 0;
    // Set even when no points are handed back: TakeOrthoPath then answers false but empties the
    // record, and until that happens further requests are ignored.
    m_result.m_complete = 1;
}

void PlotPlanTracker::OnButtonUp()
{
    if (m_mode != kTrackerOrthoPath || (m_subMode != kTrackerSegmentDrag && m_subMode != kTrackerAutoEnd))
        return;
    // The test above leaves only sub-modes for which CurrentPathBand answers a band, so the
    // pointer is not null.
    HandBack(*CurrentPathBand());
}

void PlotPlanTracker::OnDoubleClick()
{
    if (m_mode != kTrackerOrthoPath || m_subMode != kTrackerFreeEnd)
        return;
    HandBack(m_freeEnd);
}

void PlotPlanTracker::EndBand()
{
    // The band is ended before mode and sub-mode are cleared, because they are what selects it.
    if (m_mode == kTrackerLine)
        m_line.End();
    else if (m_mode == kTrackerPolyline)
        m_poly.End();
    else if (m_mode == kTrackerSlidingRect)
        m_slidingRect.End();
    else if (CVgRubberPoly* band = CurrentPathBand())
        band->End();
    m_busy = 0;
    m_mode = kTrackerIdle;
    m_subMode = kTrackerNoSubMode;
}
