// Hover and leave tracking of the mouse over a window's client area: once armed, a window hears
// WM_MOUSEHOVER when the pointer rests in it for the hover time, and WM_MOUSELEAVE when the
// pointer leaves it. Each report disarms what it reports; the window arms again for the next.
#pragma once

#include "platform/wnd.h"

// wParam: the mouse key flags (MK_*); lParam: the pointer in client coordinates.
constexpr UINT WM_MOUSEHOVER = 0x02A1;
constexpr UINT WM_MOUSELEAVE = 0x02A3;

constexpr DWORD TME_HOVER = 0x00000001;
constexpr DWORD TME_LEAVE = 0x00000002;
constexpr DWORD TME_CANCEL = 0x80000000;
// The system's hover time (400 milliseconds).
constexpr DWORD HOVER_DEFAULT = 0xFFFFFFFF;

struct TRACKMOUSEEVENT
{
    DWORD cbSize = sizeof(TRACKMOUSEEVENT);
    DWORD dwFlags = 0;
    HWND hwndTrack = nullptr;
    DWORD dwHoverTime = HOVER_DEFAULT;   // milliseconds; 0 reports hover with the next move
};
using LPTRACKMOUSEEVENT = TRACKMOUSEEVENT*;

// Arms (or with TME_CANCEL disarms) the tracking the flags name; FALSE for a handle that names
// no window.
BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack);
