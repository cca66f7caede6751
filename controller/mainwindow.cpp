/*
 * Gets the main window's interface from a window handle by run-time cast.
 */
#include "controller/mainwindow.h"

#include "platform/wnd.h"

ZovMainWindow* ZovMainWindow::FromHandle(HWND window)
{
    return window ? dynamic_cast<ZovMainWindow*>(CWnd::FromHandle(window)) : nullptr;
}
