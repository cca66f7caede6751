// The crash recovery's reader of "SESSION.LCK": any bytes split into bounded lines and fields.
#include "app/sessionrecovery.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    for (const CString& line : SessionFileLines(text)) {
        const SessionLockLine session = ReadSessionLockLine(line);
        if (session.project.GetLength() + session.scenario.GetLength() + session.location.GetLength() >
            line.GetLength())
            __builtin_trap();
    }
    return 0;
}
