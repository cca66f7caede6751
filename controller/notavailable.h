// The answer of a command or menu entry whose work is not built yet: the user is told so, in one
// wording wherever it comes from, and nothing changes.
#pragma once

#include "platform/cstring.h"

// "<what> is not available yet."
CString NotAvailableText(const char* what);

// Shows NotAvailableText(what) in an information box.
void TellNotAvailable(const char* what);
