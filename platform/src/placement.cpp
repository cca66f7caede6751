// Window placement and coordinate conversion on the window's widget.
#include "platform/placement.h"

#include "platform/src/wnd_qt.h"

#include <QtWidgets/QApplication>

namespace {

RECT ToRect(const QRect& r)
{
    return RECT{r.left(), r.top(), r.left() + r.width(), r.top() + r.height()};
}

} // namespace

BOOL GetWindowPlacement(HWND hWnd, WINDOWPLACEMENT* lpwndpl)
{
    QWidget* widget = platform::WidgetFromHandle(hWnd);
    if (!widget || !lpwndpl)
        return FALSE;
    *lpwndpl = WINDOWPLACEMENT{};
    lpwndpl->showCmd = widget->isMinimized()   ? SW_SHOWMINIMIZED
                       : widget->isMaximized() ? SW_SHOWMAXIMIZED
                                               : SW_SHOWNORMAL;
    // A window that is not in its normal state remembers its normal geometry separately.
    const QRect normal = widget->isWindow() && lpwndpl->showCmd != SW_SHOWNORMAL ? widget->normalGeometry()
                                                                                : widget->geometry();
    lpwndpl->rcNormalPosition = ToRect(normal.isValid() ? normal : widget->geometry());
    return TRUE;
}

BOOL SetWindowPlacement(HWND hWnd, const WINDOWPLACEMENT* lpwndpl)
{
    CWnd* wnd = CWnd::FromHandle(hWnd);
    QWidget* widget = platform::WidgetFromHandle(hWnd);
    if (!wnd || !widget || !lpwndpl)
        return FALSE;
    const RECT& r = lpwndpl->rcNormalPosition;
    if (r.right > r.left && r.bottom > r.top) {
        if (widget->isMaximized() || widget->isMinimized())
            widget->showNormal();
        widget->setGeometry(r.left, r.top, r.right - r.left, r.bottom - r.top);
    }
    wnd->ShowWindow(static_cast<int>(lpwndpl->showCmd));
    return TRUE;
}

namespace {

// Maps a point with the widget of hWnd, or with the child widget its mouse works in (a tree's
// items: their coordinates are the tree's client coordinates); FALSE for a handle that names
// no window.
BOOL MapPoint(HWND hWnd, POINT* lpPoint, QPoint (QWidget::*map)(const QPoint&) const)
{
    CWnd* wnd = platform::LookupWindow(hWnd);
    QWidget* widget = wnd && wnd->WndImpl().mouse ? wnd->WndImpl().mouse.data() : platform::WidgetFromHandle(hWnd);
    if (!widget || !lpPoint)
        return FALSE;
    const QPoint mapped = (widget->*map)(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = POINT{mapped.x(), mapped.y()};
    return TRUE;
}

} // namespace

BOOL ClientToScreen(HWND hWnd, POINT* lpPoint)
{
    return MapPoint(hWnd, lpPoint, &QWidget::mapToGlobal);
}

BOOL ScreenToClient(HWND hWnd, POINT* lpPoint)
{
    return MapPoint(hWnd, lpPoint, &QWidget::mapFromGlobal);
}

CWnd* WindowFromPoint(POINT ptScreen)
{
    return platform::WindowAtOrAbove(QApplication::widgetAt(QPoint(ptScreen.x, ptScreen.y)));
}

namespace {
DWORD g_messagePos = 0;
} // namespace

DWORD GetMessagePos()
{
    return g_messagePos;
}

void platform::SetMessagePos(int x, int y)
{
    g_messagePos = MAKELONG(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}
