// The platform's private side of CWnd: the widget a window owns and the bridge that turns
// the widget's events into window messages.
#pragma once

#include "platform/wnd.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

namespace platform {

// Forwards a widget's close and resize events to its window as WM_CLOSE and WM_SIZE. It
// refers to the window by handle, so events after the window is gone reach nothing.
class WndEventBridge : public QObject
{
public:
    explicit WndEventBridge(HWND hWnd) : m_hWnd(hWnd) {}
    bool eventFilter(QObject* watched, QEvent* event) override;

    // Events being forwarded right now; the widget must not be deleted under them.
    int m_depth = 0;

private:
    HWND m_hWnd;
};

// Handles: unique for the life of the process, never reused.
HWND AllocateWindowHandle(CWnd* wnd);
void ReleaseWindowHandle(HWND hWnd);
CWnd* LookupWindow(HWND hWnd);
// The windows whose parent is hWnd, in creation order.
std::vector<CWnd*> ChildWindows(HWND hWnd);

QWidget* WidgetFromHandle(HWND hWnd);

// The event loop side of messages and timers.
BOOL QueueMessage(const MSG& msg);
void QueueQuit(int exitCode);
int LastQuitCode();
// Runs the program's event loop until PostQuitMessage.
void RunMainLoop();
// Forgets quit requests no loop will take (a start-up that failed before the loop).
void DiscardPendingQuit();
// Runs a message taken from the loop: PreTranslateMessage first, then the window.
void DeliverLoopMessage(MSG& msg);
UINT_PTR StartWindowTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC callback);
BOOL StopWindowTimer(HWND hWnd, UINT_PTR id);
void StopAllWindowTimers(HWND hWnd);

} // namespace platform

struct CWnd::Impl
{
    // Makes the widget when the window is created; subclasses set it in their constructor
    // (a frame makes a main window, a control its own widget).
    std::function<QWidget*(QWidget* parent)> makeWidget;
    // Shows a window text in the widget; the default sets the window title.
    std::function<void(QWidget* widget, const QString& text)> applyText;

    QPointer<QWidget> widget;
    std::unique_ptr<platform::WndEventBridge> bridge;
    HWND parent = nullptr;
    UINT id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    CString text;
    bool destroying = false;
};
