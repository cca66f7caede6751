// SK_Event: one left-button or pointer message of a diagram view, in view units.
// SK_EventInterpreter: classifies the stream of events as presses, drags, hovers, quick and
// slow releases and double clicks, by the state so far, the time since the previous event and
// the length of the pointer's last step.
#pragma once

#include "platform/geometry.h"

struct SK_Event
{
    enum Type { kPress = 0, kRelease = 1, kMove = 2, kDoubleClick = 3 };

    int type = kPress;
    CPoint point{0, 0};
    int shift = 0;   // the MK_SHIFT bit of the message's key flags, as it is
    int ctrl = 0;    // the MK_CONTROL bit
};

class SK_EventInterpreter
{
public:
    enum Code { ENULL = 0, DWN = 1, DRAG = 2, DRAGUP = 3, UP = 4, CLK = 5, DBCLK = 6 };

    // The event's code; messageTime is the time of the message (milliseconds).
    int Interpret(const SK_Event& event, LONG messageTime);
    // "ENULL", "DWN" ... for the codes, empty for any other number.
    static const char* GetEventName(int code);

    // Milliseconds since the previous event; the previous time becomes messageTime.
    int TimeSinceLast(LONG messageTime);
    // The length of the step from the previous point, truncated; the point becomes the previous.
    int DistanceFromLast(const POINT& point);

    int GetState() const { return m_state; }
    // 1 while the last event was a pointer step swallowed after the press: a release now ends a
    // drag whose last step no DRAG carried.
    int HasSwallowedStep() const { return m_swallowed; }

private:
    int m_state = 0;   // 0 idle, 1 pressed, 2 dragging, 3 released, 4 double-clicked
    CPoint m_lastPoint{0, 0};
    LONG m_lastTime = 0;
    int m_jump = 0;
    int m_slow = 0;
    int m_swallowed = 0;
};
