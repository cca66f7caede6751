// The reason the last Win32-shaped file call failed, kept per thread for GetLastError.
#pragma once

#include "platform/wintypes.h"

#include <system_error>

namespace platform::detail {

// The Win32 code for an errno value.
DWORD Win32ErrorFromErrno(int code);
// Records the reason and answers FALSE, so a failing call can end with "return Fail(ec);".
int Fail(const std::error_code& error);
int Fail(DWORD win32Code);
// Records success and answers TRUE.
int Succeed();

} // namespace platform::detail
