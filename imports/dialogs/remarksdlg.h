// The remarks dialog of the dialog library: free text edited in place in the caller's buffer.
#pragma once

#include "platform/wintypes.h"

// The dialog name it runs under (for the platform's dialog service).
inline constexpr const char* kRemarksDialog = "ZovRemarksEdit";

// Shows the buffer's text for editing (at most size - 1 characters); nonzero when the user ended
// it with OK, the buffer then holding the edited text. The buffer is untouched otherwise.
int zov_dlgs_Remarks_Edit(HWND owner, char* buffer, int size);
