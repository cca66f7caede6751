// Window placement and coordinate conversion on the window's widget.
#include "platform/placement.h"

#include "platform/src/wnd_qt.h"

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

BOOL ClientToScreen(HWND hWnd, POINT* lpPoint)
{
    QWidget* widget = platform::WidgetFromHandle(hWnd);
    if (!widget || !lpPoint)
        return FALSE;
    const QPoint global = widget->mapToGlobal(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = POINT{global.x(), global.y()};
    return TRUE;
}

BOOL ScreenToClient(HWND hWnd, POINT* lpPoint)
{
    QWidget* widget = platform::WidgetFromHandle(hWnd);
    if (!widget || !lpPoint)
        return FALSE;
    const QPoint local = widget->mapFromGlobal(QPoint(lpPoint->x, lpPoint->y));
    *lpPoint = POINT{local.x(), local.y()};
    return TRUE;
}
