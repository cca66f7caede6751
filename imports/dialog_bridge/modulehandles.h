// The process-wide main window and application instance handles: the controller stores them at
// start-up, and the plain-function modules (the dialog bridge, the installation chores, the busy
// window) read them to own their windows.
#pragma once

#include "platform/wintypes.h"

void sysutil_set_main_window(HWND window);
HWND sysutil_get_main_window();
void sysutil_set_instance(HANDLE instance);
HANDLE sysutil_get_instance();
