// Waiting for a companion program in a small modal window: "Waiting for <program>" with a
// Cancel button. The event loop keeps running, so the program's windows keep painting; Cancel
// ends the wait, never the program.
#pragma once

#include "platform/process.h"

namespace platform {

enum class ProcessWaitResult
{
    Ended,       // the program ended (whatever its exit code)
    Cancelled,   // the user stopped waiting; the program still runs
    TimedOut,    // the time-out passed first; the program still runs
};

// timeoutMs 0 waits without a time-out.
ProcessWaitResult WaitForProcessInWindow(ChildProcess& process, const std::string& programName,
                                         unsigned timeoutMs = 0);

// Tests: makes every wait window opened from now on press Cancel by itself after ms
// milliseconds (0: never, the default).
void SetProcessWaitAutoCancel(unsigned ms);

} // namespace platform
