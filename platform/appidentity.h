// The program's identity on the desktop: the icon its windows and the task bar show, and the
// name of its desktop entry (a freedesktop ".desktop" file of that name), by which the desktop
// matches the program's windows to the entry.
#pragma once

#include "platform/imagelist.h"

namespace platform {

// Gives every window of the program the icon (kept when null) and names the desktop entry.
// Needs the GUI application; without one it does nothing.
void SetApplicationIdentity(const char* desktopEntryName, HICON icon);

// Writes the icon as a PNG image of size by size pixels; false when the icon or the file fails.
bool SaveIconAsPng(HICON icon, int size, const char* path);

} // namespace platform
