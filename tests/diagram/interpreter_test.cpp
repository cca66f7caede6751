// The event interpreter: timed sequences of presses, moves, releases and double clicks and
// the codes they give.
#include "diagram/SKEVENT.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// One mouse message of a sequence. The time is in milliseconds and signed, so a tick count above
// 0x7FFFFFFF has to be cast and becomes negative.
struct Step
{
    int type;
    int x, y;
    LONG time;
};

using Codes = std::vector<std::string>;

// A single interpreter takes the whole sequence, because the code for a step depends on the
// presses, moves and times before it. It is local to the call, so no case inherits a pressed
// button or a last position from the case before.
Codes Interpreted(const std::vector<Step>& steps)
{
    SK_EventInterpreter interpreter;
    Codes codes;
    for (const Step& step : steps) {
        SK_Event event;
        event.type = step.type;
        event.point = CPoint(step.x, step.y);
        codes.emplace_back(SK_EventInterpreter::GetEventName(interpreter.Interpret(event, step.time)));
    }
    return codes;
}

constexpr int P = SK_Event::kPress, R = SK_Event::kRelease, M = SK_Event::kMove, D = SK_Event::kDoubleClick;

// The expected list holds one code per step, with ENULL for a step that gives nothing. A missing
// or extra code therefore fails the comparison just as a wrong one does.
struct Case
{
    const char* name;
    std::vector<Step> steps;
    Codes expected;
};

TEST(EventInterpreter, TimedSequencesGiveTheirCodes)
{
    // Jumps are measured between successive positions: (0, 0) to (4, 5) is the root of 41, about
    // 6.4, cut to 6, while 7 is already a jump. In the swallowing case the move from 7 to 9 is a
    // step of 2, so dragging starts, and the later step of 31 drags too. In the wrapping case
    // 0x80000034 - 0x7FFFFFD0 is 0x64, so the release comes 100 ms after the press although its
    // signed time is negative.
    const std::vector<Case> cases = {
        {"a release 400 ms after the press is quick", {{P, 10, 10, 1000}, {R, 10, 10, 1400}}, {"DWN", "CLK"}},
        {"401 ms is slow", {{P, 10, 10, 1000}, {R, 10, 10, 1401}}, {"DWN", "UP"}},
        {"a (4, 5) step is truncated to 6: no jump", {{P, 0, 0, 0}, {M, 4, 5, 10}, {R, 4, 5, 20}}, {"DWN", "DRAG", "UP"}},
        {"a first step of 7 is swallowed until a small one",
         {{P, 0, 0, 0}, {M, 7, 0, 10}, {M, 9, 0, 20}, {M, 40, 0, 30}},
         {"DWN", "ENULL", "DRAG", "DRAG"}},
        // A fast flick: every step is long; only the first is swallowed.
        {"a second long step drags", {{P, 0, 0, 0}, {M, 30, 0, 10}, {M, 60, 0, 20}, {R, 60, 0, 30}},
         {"DWN", "ENULL", "DRAG", "UP"}},
        {"a quick release after a swallowed step ends a drag", {{P, 0, 0, 0}, {M, 30, 0, 10}, {R, 30, 0, 20}},
         {"DWN", "ENULL", "UP"}},
        {"the next press swallows its first long step again",
         {{P, 0, 0, 0}, {M, 30, 0, 10}, {R, 30, 0, 20}, {P, 30, 0, 500}, {M, 60, 0, 510}, {M, 61, 0, 520}},
         {"DWN", "ENULL", "UP", "DWN", "ENULL", "DRAG"}},
        {"press, release, double click, release", {{P, 5, 5, 0}, {R, 5, 5, 50}, {D, 5, 5, 100}, {R, 5, 5, 150}, {M, 6, 5, 160}},
         {"DWN", "CLK", "DBCLK", "ENULL", "DRAGUP"}},
        {"moves and releases before any press do nothing", {{M, 1, 1, 0}, {R, 1, 1, 10}, {D, 1, 1, 20}, {P, 1, 1, 30}},
         {"ENULL", "ENULL", "ENULL", "DWN"}},
        {"after a release moves hover and a press starts again",
         {{P, 0, 0, 0}, {R, 0, 0, 10}, {M, 50, 50, 20}, {P, 50, 50, 30}}, {"DWN", "CLK", "DRAGUP", "DWN"}},
        {"a second press while down is nothing", {{P, 0, 0, 0}, {P, 0, 0, 10}, {M, 1, 0, 20}, {P, 1, 0, 30}},
         {"DWN", "ENULL", "DRAG", "ENULL"}},
        {"the slow test measures from the last move", {{P, 0, 0, 0}, {M, 1, 0, 390}, {M, 2, 0, 780}, {R, 2, 0, 1170}},
         {"DWN", "DRAG", "DRAG", "UP"}},
        {"message times that wrap around stay quick",
         {{P, 0, 0, static_cast<LONG>(0x7FFFFFD0u)}, {R, 0, 0, static_cast<LONG>(0x80000034u)}}, {"DWN", "CLK"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Interpreted(c.steps), c.expected) << c.name;
}

// The values 7 and -1 lie just outside the codes on either side. The result there must be an empty
// string and not a null pointer, since EXPECT_STREQ tells the two apart.
TEST(EventInterpreter, NamesCoverTheSevenCodesOnly)
{
    EXPECT_STREQ(SK_EventInterpreter::GetEventName(SK_EventInterpreter::DRAGUP), "DRAGUP");
    EXPECT_STREQ(SK_EventInterpreter::GetEventName(7), "");
    EXPECT_STREQ(SK_EventInterpreter::GetEventName(-1), "");
}

} // namespace
