/*
 * Answers colour queries from a fixed table rather than from the desktop, so an index gives the
 * same colour on every run. An index without a case comes back as black, which is also the value
 * of the text colours, so a caller cannot tell the two apart.
 */
#include "platform/syscolor.h"

COLORREF GetSysColor(int index)
{
    switch (index) {
    case COLOR_WINDOW: return RGB(255, 255, 255);
    case COLOR_WINDOWTEXT: return RGB(0, 0, 0);
    case COLOR_ACTIVECAPTION: return RGB(0, 84, 227);
    case COLOR_INACTIVEBORDER: return RGB(212, 208, 200);
    case COLOR_APPWORKSPACE: return RGB(128, 128, 128);
    case COLOR_BTNFACE: return RGB(212, 208, 200);
    case COLOR_HIGHLIGHT: return RGB(49, 106, 197);
    case COLOR_HIGHLIGHTTEXT: return RGB(255, 255, 255);
    case COLOR_GRAYTEXT: return RGB(128, 128, 128);
    case COLOR_INFOTEXT: return RGB(0, 0, 0);
    case COLOR_INFOBK: return RGB(255, 255, 225);
    case COLOR_WINDOWFRAME: return RGB(0, 0, 0);
    case COLOR_BTNSHADOW: return RGB(128, 128, 128);
    case COLOR_BTNTEXT: return RGB(0, 0, 0);
    case COLOR_BTNHIGHLIGHT: return RGB(255, 255, 255);
    default: return RGB(0, 0, 0);
    }
}

DWORD GetVersion() { return 0x00000004; }
