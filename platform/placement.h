// Window placement: the normal position of a top-level window with its show state, read and set
// as one record so it can be kept between runs; window position changes as messages; points
// between client and screen coordinates.
#pragma once

#include "platform/wnd.h"

struct WINDOWPLACEMENT
{
    UINT length = sizeof(WINDOWPLACEMENT);
    UINT flags = 0;
    UINT showCmd = SW_SHOWNORMAL;  // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED
    POINT ptMinPosition;
    POINT ptMaxPosition;
    RECT rcNormalPosition;         // the position when neither minimised nor maximised
};

// The placement of a window; FALSE for a handle that names no window.
BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl);
// Moves the window to its normal position and shows it in the given show state.
BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl);

BOOL ClientToScreen(HWND hWnd, POINT* lpPoint);
BOOL ScreenToClient(HWND hWnd, POINT* lpPoint);
// The window shown at a screen point: the innermost one whose widget lies there (a control
// before the window holding it), or null where no window of the program is shown.
CWnd* WindowFromPoint(POINT ptScreen);

// The screen point of the mouse (or menu-key) action a control last reported, x in the low and y
// in the high word, each a signed 16-bit value.
DWORD GetMessagePos();
namespace platform {
// Set by the controls as they report an action; a point that ScreenToClient of the reporting
// control maps back to the point in its client area.
void SetMessagePos(int x, int y);
} // namespace platform

// A window's position change, as WM_WINDOWPOSCHANGING carries it.
constexpr UINT SWP_NOSIZE = 0x0001;
constexpr UINT SWP_NOMOVE = 0x0002;
constexpr UINT SWP_NOZORDER = 0x0004;
constexpr UINT SWP_NOACTIVATE = 0x0010;
constexpr UINT SWP_SHOWWINDOW = 0x0040;
constexpr UINT SWP_HIDEWINDOW = 0x0080;

struct WINDOWPOS
{
    HWND hwnd = nullptr;
    HWND hwndInsertAfter = nullptr;
    int x = 0;
    int y = 0;
    int cx = 0;
    int cy = 0;
    UINT flags = 0;
};

namespace platform::msgmap {

template <auto Fn>
LRESULT WindowPosChanging(CCmdTarget* t, const Call& call)
{
    (Self<Fn>(t)->*Fn)(reinterpret_cast<WINDOWPOS*>(call.lParam));
    return 0;
}

} // namespace platform::msgmap

#define ON_WM_WINDOWPOSCHANGING()                      \
    {WM_WINDOWPOSCHANGING, 0, 0, 0, nullptr,           \
     &::platform::msgmap::WindowPosChanging<&ThisClass::OnWindowPosChanging>},
