// The one line a library lock file holds: who took the lock, when, and in which process.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace filelock {

// The longest lock line read; a longer file is not a lock file of ours.
inline constexpr std::size_t kLongestLockLine = 1024;

struct LockLine
{
    std::string owner;   // "user$computer"
    std::string time;    // "YYYY-MM-DD HH:MM:SS", local time of the lock
    long process = 0;    // the process id of the holder
};

// "owner<TAB>time<TAB>process<LF>".
std::string FormatLockLine(const LockLine& line);
// The fields of a lock file's content, or nothing when it is not one well-formed line: empty
// or over-long fields, a TAB or control byte inside a field, a process that is not a positive
// decimal number written without leading zeros, text after the line end.
std::optional<LockLine> ParseLockLine(std::string_view content);

// This process's line, timed now.
LockLine LockLineOfThisProcess();

} // namespace filelock
