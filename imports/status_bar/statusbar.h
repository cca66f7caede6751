// The status bar service: one-line texts for the user.
#pragma once

#include "platform/cstring.h"

#include <functional>

class CWnd;

// Attaches the window that shows the texts (null detaches).
void status_set_statusbar(CWnd* statusBar);
CWnd* status_get_statusbar();
// Writes one text; it is kept even while no window is attached.
void status_write_simple(const char* text);
const CString& status_last_text();

// A progress display over a long run: status_init starts it with a title, status_write gives
// the current step's text, percentage (0 to 100) and the caller's display mode (kept, see
// status_mode), status_close ends it. The window is repainted only when the percentage
// changes, so a run over many items costs at most a hundred repaints; every text is kept as
// the last text.
void status_init(const char* title);
void status_write(const char* text, int percent, int mode);
void status_close();
// While a progress display runs: its title and the percentage last shown (-1 before the first).
int status_is_running();
const CString& status_title();
int status_percent();
// The mode of the last status_write (0 before the first).
int status_mode();

// Follows every step of a progress display: the text, the percentage asked for (before the
// repaint rule drops repeats) and the mode. One follower at a time; an empty one stops it.
using StatusStepFollower = std::function<void(const CString& text, int percent, int mode)>;
void status_follow_steps(StatusStepFollower follower);
