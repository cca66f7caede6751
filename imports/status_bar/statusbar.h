// The status bar service: one-line texts for the user.
#pragma once

#include "platform/cstring.h"

class CWnd;

// Attaches the window that shows the texts (null detaches).
void status_set_statusbar(CWnd* statusBar);
CWnd* status_get_statusbar();
// Writes one text; it is kept even while no window is attached.
void status_write_simple(const char* text);
const CString& status_last_text();
