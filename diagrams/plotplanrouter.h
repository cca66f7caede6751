// PlotPlanLineRouter: the orthogonal path of a line between the rectangles of the items at its
// ends. The path leaves the start rectangle at right angles to the side nearest its start point,
// keeps a clearance around both rectangles, and enters the end rectangle the same way. A router
// is prepared, asked for its route once, and thrown away. Integer diagram coordinates, y down.
#pragma once

#include "platform/wintypes.h"

#include <array>

// The most vertices a route has.
constexpr int kMaxRoutePoints = 12;

// Side and direction codes.
constexpr int kRouteLeft = 0;
constexpr int kRouteTop = 1;
constexpr int kRouteRight = 2;
constexpr int kRouteBottom = 3;
constexpr int kRouteNone = 4;

// A point outside the rectangle (corners in any order) is clamped onto it; one inside moves onto
// a side only when that side is strictly the nearest and the point is not centred between the
// other two sides.
POINT SnapToRect(const POINT& point, const POINT& corner1, const POINT& corner2);

class PlotPlanLineRouter
{
public:
    PlotPlanLineRouter() = default;

    void SetStartRect(int left, int top, int right, int bottom);
    void SetEndRect(int left, int top, int right, int bottom);
    void SetEndPoints(int startX, int startY, int endX, int endY);
    void SetClearance(int clearance);
    // Up to kMaxRoutePoints vertices into x and y; count 0 when there is no route. Clears ready.
    void GetRoute(int& count, int* x, int* y);

    int IsReady() const { return m_ready; }
    int IsTooClose() const { return m_tooClose; }
    int GetStartSide() const { return m_startSide; }
    int GetEndSide() const { return m_endSide; }

    struct Box
    {
        int left = 0;
        int right = 0;
        int top = 0;
        int bottom = 0;
    };
    // A leg: the exit pushed out by the clearance, then two corners of the grown rectangle.
    using Leg = std::array<POINT, 3>;
    struct LegChoice
    {
        int startLength = 0;   // points taken from each leg
        int endLength = 0;
        int score = 0;
        long long length = 0;
    };

private:
    void Prepare();
    bool Validate() const;
    void ComputeExits();
    void CheckClearance();
    int Route(std::array<POINT, kMaxRoutePoints>& points) const;

    int m_startRectSet = 0;
    int m_endRectSet = 0;
    int m_pointsSet = 0;
    int m_clearanceSet = 0;
    int m_pointsValid = 0;
    int m_exitsComputed = 0;
    int m_tooClose = 0;
    int m_ready = 0;
    Box m_startRect;
    Box m_endRect;
    POINT m_start;
    POINT m_end;
    POINT m_startExit;
    POINT m_endExit;
    int m_startSide = kRouteNone;
    int m_endSide = kRouteNone;
    int m_clearance = 0;
};
