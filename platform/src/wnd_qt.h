// The platform's private side of CWnd: the widget a window owns and the bridge that turns
// the widget's events into window messages.
#pragma once

#include "platform/wnd.h"

#include <QtCore/QObject>
#include <QtCore/QPointer>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

#include <functional>
#include <memory>

struct NMHDR;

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

// Turns a mouse, key or focus event of the window's input widget into its window message
// (client coordinates, MK_ flags, the event's time as the message time). Answers true when
// the event is consumed: a message map entry handled it.
bool ForwardInputEvent(HWND hWnd, QEvent* event);
// The widget that receives the window's mouse and key input: the viewport of a scroll view,
// the window's own widget otherwise.
QWidget* InputWidget(const CWnd& wnd);
// The input widget of the window that last received mouse input (the one SetCursor shows
// its cursor over), or null.
QWidget* CursorWidget();
// The widget the mouse works in for the window, the one the capture grabs: Impl::mouse when
// set, else the input widget.
QWidget* MouseWidget(const CWnd& wnd);
// A mouse event on the items (the viewport) of a control that is a scroll area: the control's
// window hears it as its message. Answers true when the event goes no further: the window
// holds the capture (its own drag: the control itself must not act on it), the window ate the
// press or went away.
bool ForwardItemsMouseEvent(QWidget* control, QEvent* event);
// Whether the display can grab the mouse for one widget (an offscreen display cannot).
bool CanGrabMouse();
// Forgets the capture and the cursor window when the window goes.
void ForgetInputWindow(HWND hWnd);

// Handles: unique for the life of the process, never reused.
HWND AllocateWindowHandle(CWnd* wnd);
void ReleaseWindowHandle(HWND hWnd);
CWnd* LookupWindow(HWND hWnd);
// Makes hWnd name wnd from now on (SubclassWindow).
void RebindWindowHandle(HWND hWnd, CWnd* wnd);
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
    // Preferred to makeWidget where the kind of widget depends on the style (buttons, edits).
    std::function<QWidget*(QWidget* parent, DWORD style)> makeStyledWidget;
    // Shows a window text in the widget; the default sets the window title.
    std::function<void(QWidget* widget, const QString& text)> applyText;
    // Reads the text the widget shows now (an edit the user typed into); without it the text
    // last set is the window's text.
    std::function<QString(const QWidget* widget)> readText;
    // Runs once the widget is made, before WM_CREATE: a control connects the widget's signals
    // to its notifications here, so Create and a dialog template make the same control.
    std::function<void(QWidget* widget, HWND hWnd)> prepareWidget;
    // Shows the style bits in the widget; run at creation and by ModifyStyle.
    std::function<void(QWidget* widget, DWORD style)> applyStyle;

    QPointer<QWidget> widget;
    // The child widget that takes mouse and key input in place of widget (a scroll area's
    // viewport); null when widget takes it itself.
    QPointer<QWidget> input;
    // The child widget the mouse works in when it is not the input widget (a tree's items, in
    // its viewport, while the tree keeps the keys): its mouse events reach the window as
    // messages (ForwardItemsMouseEvent) and the capture grabs it. Null otherwise.
    QPointer<QWidget> mouse;
    std::unique_ptr<platform::WndEventBridge> bridge;
    HWND parent = nullptr;
    UINT id = 0;
    DWORD style = 0;
    DWORD exStyle = 0;
    CString text;
    bool destroying = false;
    // Above zero while the program itself changes the control (SetCurSel, SetCheck ...): the
    // widget's change signals then notify nobody, as only a user's changes are notified.
    int quiet = 0;
    // The picture a WM_PAINT handler leaves while the widget paints; null otherwise.
    QImage* paintSurface = nullptr;
    // False for a window over a widget that something else owns (a tree's label editor).
    bool ownsWidget = true;
};

namespace platform {

// Counts the program's own changes to a control for as long as it lives (see Impl::quiet).
class QuietChange
{
public:
    explicit QuietChange(const CWnd& wnd) : m_impl(wnd.WndImpl()) { ++m_impl.quiet; }
    ~QuietChange() { --m_impl.quiet; }
    QuietChange(const QuietChange&) = delete;
    QuietChange& operator=(const QuietChange&) = delete;

private:
    CWnd::Impl& m_impl;
};

// The window whose widget or input widget this is (its handle is kept on the widget), or null.
CWnd* WindowOfWidget(const QWidget* widget);
// The window of widget or of the nearest widget above it that belongs to a window.
CWnd* WindowAtOrAbove(const QWidget* widget);
void TagWidgetWithHandle(QWidget* widget, HWND hWnd);

// A notification from a control to its parent: WM_COMMAND with the control's id and code.
// Nothing is sent while the control is being changed by the program (Impl::quiet).
void NotifyParentCommand(HWND control, UINT code);
// WM_NOTIFY to the control's parent with hdr filled in (sender, id, code); answers the
// handler's result (0 when nobody handled it). Sent whatever the quiet count.
LRESULT NotifyParent(HWND control, UINT code, NMHDR& hdr);
// Above zero while a notification from a widget is being handled: a window destroyed then
// lets its widget go after the event, never from under the widget's own signal.
bool InWidgetNotification();

// WM_SETFONT and WM_GETFONT: shows the window's text in a font object (null: the default
// font again), and the font object of what the window shows.
void ApplyWindowFont(CWnd& wnd, void* font);
void* WindowFont(const CWnd& wnd);

// Makes wnd a child window over a widget it does not own (the widget goes with its owner);
// DetachBorrowedWidget ends that before the widget goes.
void AttachBorrowedWidget(CWnd& wnd, QWidget* widget, HWND parent, UINT id);
void DetachBorrowedWidget(CWnd& wnd);

// The plain widget of a window that has no widget of its own: it paints through WM_PAINT
// when the window's class handles it.
QWidget* MakePlainWindowWidget(QWidget* parent);

} // namespace platform
