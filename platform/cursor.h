// Cursors: the system cursors by their predefined ids and the program's own cursor resources
// (its drawings, registered at start-up from its resource tables in the XPM form). The cursor
// set with SetCursor is shown over the window that last received mouse input.
#pragma once

#include "platform/geometry.h"
#include "platform/wintypes.h"

#include <cstdint>

struct HCURSOR__;
using HCURSOR = HCURSOR__*;
struct HINSTANCE__;
using HINSTANCE = HINSTANCE__*;

// A resource named by number.
inline LPCTSTR MAKEINTRESOURCE(UINT id) { return reinterpret_cast<LPCTSTR>(static_cast<std::uintptr_t>(id)); }
inline bool IS_INTRESOURCE(LPCTSTR name) { return (reinterpret_cast<std::uintptr_t>(name) >> 16) == 0; }

// Predefined cursors (LoadCursor with a null instance).
#define IDC_ARROW MAKEINTRESOURCE(32512)
#define IDC_IBEAM MAKEINTRESOURCE(32513)
#define IDC_WAIT MAKEINTRESOURCE(32514)
#define IDC_CROSS MAKEINTRESOURCE(32515)
#define IDC_ICON MAKEINTRESOURCE(32641)
#define IDC_SIZEALL MAKEINTRESOURCE(32646)
#define IDC_NO MAKEINTRESOURCE(32648)

// The program's own resources.
HINSTANCE AfxGetResourceHandle();
HINSTANCE AfxGetInstanceHandle();

// With a null instance a predefined cursor, else the program's cursor resource of that number.
// Handles are shared and never destroyed; null when there is no such cursor.
HCURSOR LoadCursor(HINSTANCE instance, LPCTSTR name);
// Shows the cursor (null: none of the program's own) and answers the previous one.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// The mouse position in screen coordinates.
BOOL GetCursorPos(LPPOINT point);

namespace platform {

// Registers (or replaces) cursor resource nID from an XPM image of 32 by 32 pixels (the array
// of lines, which must outlive the program's use of the cursor) with its hot spot. Answers
// false when the text is no image.
bool RegisterCursorResource(UINT nID, const char* const* xpm, int hotX, int hotY);

} // namespace platform
