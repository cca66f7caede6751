#include "diagram/SKEVENT.h"

#include <cmath>
#include <cstdint>

namespace {

constexpr int kSlowMilliseconds = 400;   // a release after more than this is slow
constexpr int kJumpUnits = 6;            // a step longer than this is a jump

} // namespace

int SK_EventInterpreter::TimeSinceLast(LONG messageTime)
{
    // Message times wrap around; the difference in int arithmetic stays right across the wrap.
    const int elapsed = static_cast<int>(static_cast<std::uint32_t>(messageTime) - static_cast<std::uint32_t>(m_lastTime));
    m_lastTime = messageTime;
    return elapsed;
}

int SK_EventInterpreter::DistanceFromLast(const POINT& point)
{
    const long long dx = static_cast<long long>(m_lastPoint.x) - point.x;
    const long long dy = static_cast<long long>(m_lastPoint.y) - point.y;
    m_lastPoint = point;
    return static_cast<int>(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
}

int SK_EventInterpreter::Interpret(const SK_Event& event, LONG messageTime)
{
    m_slow = TimeSinceLast(messageTime) > kSlowMilliseconds ? 1 : 0;
    m_jump = DistanceFromLast(event.point) > kJumpUnits ? 1 : 0;

    const int type = event.type;
    switch (m_state) {
    case 0:
        break;
    case 1:
        if (type == SK_Event::kRelease) {
            m_state = 3;
            // After a swallowed step the pointer has moved away: the end of a drag, not a click.
            const int moved = m_swallowed;
            m_swallowed = 0;
            return m_slow || moved ? UP : CLK;
        }
        if (type == SK_Event::kMove) {
            // The first long step after the press is swallowed; only that one. A fast flick of
            // a real mouse comes in long steps throughout, and must still drag.
            if (m_jump && !m_swallowed) {
                m_swallowed = 1;
                return ENULL;
            }
            m_swallowed = 0;
            m_state = 2;
            return DRAG;
        }
        return ENULL;
    case 2:
        if (type == SK_Event::kRelease) {
            m_state = 3;
            return UP;
        }
        return type == SK_Event::kMove ? DRAG : ENULL;
    case 3:
        if (type == SK_Event::kMove)
            return DRAGUP;
        if (type == SK_Event::kDoubleClick) {
            m_state = 4;
            return DBCLK;
        }
        break;
    case 4:
        if (type == SK_Event::kRelease) {
            m_state = 3;
            return ENULL;
        }
        break;
    default:
        return ENULL;
    }
    if (type == SK_Event::kPress && m_state != 1 && m_state != 2) {
        m_state = 1;
        m_swallowed = 0;
        return DWN;
    }
    return ENULL;
}

const char* SK_EventInterpreter::GetEventName(int code)
{
    static const char* const kNames[] = {"ENULL", "DWN", "DRAG", "DRAGUP", "UP", "CLK", "DBCLK"};
    return code >= 0 && code <= DBCLK ? kNames[code] : "";
}
