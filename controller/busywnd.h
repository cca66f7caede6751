// The busy window: a small bordered pop-up, centred on the screen, with two lines of text above
// a band of 24 cells through which a run of seven coloured cells travels while the program
// waits for another program. The caller must keep dispatching messages while it waits.
#pragma once

#include "controller/busyband.h"
#include "platform/wintypes.h"

// Shows the window with the two texts (each cut to 127 characters) unless it is shown already.
// A null owner keeps the owner of the previous showing. When the window cannot be made the
// caller goes on without it.
void busywnd_show(const char* first, const char* second, HANDLE instance, HWND owner);
// Removes the window; does nothing when none is shown.
void busywnd_hide();

// The state of the window, for the controller's checks and for tests.
bool busywnd_is_shown();
HWND busywnd_timer_window();          // receives timer 1234; null when not shown
const BusyBand* busywnd_band();       // null when not shown
const BusyLayout* busywnd_layout();   // null before the first showing
const char* busywnd_text(int line);   // line 0 or 1
// The colour (0xRRGGBB) of the window's face at a point, as last drawn; 0 when not shown.
unsigned busywnd_pixel(int x, int y);
