// The scripted user's mouse in the active document window: press, drag and release at points
// of the document, sent to the view as a person's hand sends them, with the times of the hand.
#pragma once

#include "platform/geometry.h"

#include <string>

class CView;

namespace platform {

class ScriptedPointer
{
public:
    // Each answers false, with the reason, when no document window shows a view.
    bool Press(POINT documentPoint, std::string& failure);
    // Moves with the button down from the last point to the given one in that many equal steps;
    // with steps 0, in steps of at most kSlowStep client units, as a slow hand moves.
    bool Drag(POINT documentPoint, int steps, std::string& failure);
    bool Release(std::string& failure);
    // Saves what the active document window's view shows as a PNG file.
    bool Snapshot(const std::string& path, std::string& failure);

    static constexpr int kSlowStep = 5;

private:
    CView* ActiveView(std::string& failure) const;
    // The active view while the button is down, else null with the reason.
    CView* ViewWithButtonDown(std::string& failure) const;
    void Send(CView& view, int type, POINT client, bool buttonDown);

    CPoint m_client{0, 0};   // where the pointer is, in the view's client units
    bool m_down = false;
    // The hand's clock: a step every 20 milliseconds, and a pause before each press, so that no
    // two presses read as a double click.
    unsigned long long m_time = 1000000;
};

} // namespace platform
