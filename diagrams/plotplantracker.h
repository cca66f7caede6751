// PlotPlanTracker: the plot-plan view's editor of line geometry. The view hands it the path of
// the line under a press; the tracker extends the line from an end (a press on its last 15
// pixels along the path) or drags the pressed segment, runs the matching orthogonal band while
// the mouse moves, and hands the new path back after the release through TrackerResult. It
// works in the view's client coordinates and knows no document.
#pragma once

#include "diagrams/vgorthobands.h"

#include "platform/cstring.h"

#include <vector>

// Modes and sub-modes of the tracker, and the kinds of a hand-back record.
constexpr int kTrackerIdle = 0;
constexpr int kTrackerLine = 1;
constexpr int kTrackerPolyline = 2;
constexpr int kTrackerOrthoPath = 3;
constexpr int kTrackerSlidingRect = 4;
constexpr int kTrackerNoSubMode = 10;
constexpr int kTrackerAutoEnd = 11;
constexpr int kTrackerFreeEnd = 12;
constexpr int kTrackerSegmentDrag = 13;

// The most points the tracker and the view exchange.
constexpr int kTrackerMaxPoints = 256;
// The longest item name parked in the tracker.
constexpr int kTrackerMaxNameLength = 255;

// What the view asks of the tracker and what the tracker hands back.
class TrackerResult
{
public:
    void Reset();
    void SetView(CWnd* view) { m_view = view; }
    CWnd* GetView() const { return m_view; }

    // Ignored while a request is pending or the sub-mode is not "none".
    void RequestOrthoPath(int count, const POINT* points);
    // Copies a finished path of kind 3 with an editing sub-mode and empties the record; fails
    // without change until a path is complete, and fails when there is no path or it does not
    // fit capacity.
    bool TakeOrthoPath(int capacity, int& count, POINT* points);

    int IsPending() const { return m_pending; }
    int IsComplete() const { return m_complete; }
    int GetKind() const { return m_kind; }
    int GetSubMode() const { return m_subMode; }
    const std::vector<POINT>& Points() const { return m_points; }

private:
    friend class PlotPlanTracker;

    int m_pending = 0;
    int m_complete = 0;
    int m_kind = kTrackerIdle;
    int m_subMode = kTrackerNoSubMode;
    POINT m_lineStart;
    POINT m_lineEnd;
    std::vector<POINT> m_points;
    RECT m_rect;
    CWnd* m_view = nullptr;
};

class PlotPlanTracker
{
public:
    PlotPlanTracker();
    ~PlotPlanTracker();
    PlotPlanTracker(const PlotPlanTracker&) = delete;
    PlotPlanTracker& operator=(const PlotPlanTracker&) = delete;

    // The record through which the view exchanges paths with the tracker.
    TrackerResult& Result() { return m_result; }

    void SetItemId(int id) { m_itemId = id; }
    int GetItemId() const { return m_itemId; }
    // Keeps at most kTrackerMaxNameLength characters.
    void SetItemName(const char* name);
    const CString& GetItemName() const { return m_itemName; }

    void RequestOrthoPath(int count, const POINT* points) { m_result.RequestOrthoPath(count, points); }
    bool TakeOrthoPath(int capacity, int& count, POINT* points) { return m_result.TakeOrthoPath(capacity, count, points); }

    void OnButtonDown(POINT p);
    void OnMouseMove(POINT p);
    void OnButtonUp();
    void OnDoubleClick();
    void EndBand();

    // Chooses and starts the band for a press on a path: auto end from an end within reach,
    // else segment drag; nothing for a path that cannot be located.
    void StartBandForPath(CWnd* view, POINT p, int count, const POINT* points);
    bool StartAutoEnd(CWnd* view, POINT end, int count, const POINT* points);
    bool StartSegmentDrag(CWnd* view, int count, const POINT* points);
    bool StartFreeEnd(CWnd* view, POINT end, int count, const POINT* points);

    int IsBusy() const { return m_busy; }
    int GetMode() const { return m_mode; }
    int GetSubMode() const { return m_subMode; }

private:
    // Starts a band that extends a path from its end (or, without a path, begins at end).
    template <class Band>
    bool StartEndBand(Band& band, void (Band::*startAt)(POINT), int subMode, CWnd* view, POINT end, int count,
                      const POINT* points);
    // Hands the running band's points back and ends the band; a press that never left the
    // pressed point hands back nothing, so a click changes no line.
    void HandBack(const CVgRubberPoly& band);
    CVgRubberPoly* CurrentPathBand();

    int m_itemId = 0;
    CString m_itemName;
    int m_busy = 0;
    int m_mode = kTrackerIdle;
    int m_subMode = kTrackerNoSubMode;
    CVgRubberLine m_line;
    CVgRubberPoly m_poly;
    CVgSlidingRect m_slidingRect;
    CVgRubberOrthoPoly m_orthoPoly;
    CVgRubberOrthoPolyFreeEnd m_freeEnd;
    CVgRubberOrthoPolyAutoEnd m_autoEnd;
    TrackerResult m_result;
    POINT m_pressPoint;
    bool m_movedFromPress = false;
};
