// System colours: fixed values of a light desktop theme, so pictures do not depend on the
// machine they are drawn on.
#pragma once

#include "platform/wintypes.h"

constexpr int COLOR_WINDOW = 5;
constexpr int COLOR_WINDOWTEXT = 8;
constexpr int COLOR_ACTIVECAPTION = 2;
constexpr int COLOR_INACTIVEBORDER = 11;
constexpr int COLOR_APPWORKSPACE = 12;
constexpr int COLOR_HIGHLIGHT = 13;
constexpr int COLOR_HIGHLIGHTTEXT = 14;
constexpr int COLOR_BTNFACE = 15;
constexpr int COLOR_GRAYTEXT = 17;
constexpr int COLOR_INFOTEXT = 23;
constexpr int COLOR_INFOBK = 24;
constexpr int COLOR_WINDOWFRAME = 6;
constexpr int COLOR_BTNSHADOW = 16;
constexpr int COLOR_BTNTEXT = 18;
constexpr int COLOR_BTNHIGHLIGHT = 20;

COLORREF GetSysColor(int index);

// The platform version the program reports: major in the low byte, minor in the next; the top
// bit is clear. Fixed at 4.0 so behaviour that depends on it is the same everywhere.
DWORD GetVersion();
