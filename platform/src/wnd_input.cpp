// Mouse, key and focus input of windows: the widget events of a window's input widget become
// window messages; mouse capture, the keyboard focus and the message time.
#include "platform/src/wnd_qt.h"

#include "platform/mousetrack.h"

#include <QtCore/QTimer>

#include <unordered_map>

#include <QtGui/QFocusEvent>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QApplication>

namespace platform {

namespace {

HWND g_capture = nullptr;   // the window that holds the mouse capture
HWND g_cursorWindow = nullptr;   // the window that last received mouse input
LONG g_messageTime = 0;     // the time of the input message being handled, or of the last one

// What TrackMouseEvent armed for a window, and a count that tells a pending hover timer
// whether the pointer moved since it was started.
struct MouseTracking
{
    DWORD flags = 0;
    DWORD hoverTime = 0;
    unsigned moves = 0;
};
std::unordered_map<HWND, MouseTracking> g_tracking;
constexpr int kDefaultHoverMs = 400;

UINT KeyFlags(Qt::MouseButtons buttons, Qt::KeyboardModifiers modifiers)
{
    UINT flags = 0;
    if (buttons & Qt::LeftButton)
        flags |= MK_LBUTTON;
    if (buttons & Qt::RightButton)
        flags |= MK_RBUTTON;
    if (buttons & Qt::MiddleButton)
        flags |= MK_MBUTTON;
    if (modifiers & Qt::ShiftModifier)
        flags |= MK_SHIFT;
    if (modifiers & Qt::ControlModifier)
        flags |= MK_CONTROL;
    return flags;
}

// The message of a mouse event, or WM_NULL for events no message stands for.
UINT MouseMessage(const QMouseEvent& event)
{
    const bool left = event.button() == Qt::LeftButton;
    const bool right = event.button() == Qt::RightButton;
    switch (event.type()) {
    case QEvent::MouseButtonPress:
        return left ? WM_LBUTTONDOWN : right ? WM_RBUTTONDOWN : WM_NULL;
    case QEvent::MouseButtonRelease:
        return left ? WM_LBUTTONUP : right ? WM_RBUTTONUP : WM_NULL;
    case QEvent::MouseButtonDblClick:
        return left ? WM_LBUTTONDBLCLK : right ? WM_RBUTTONDBLCLK : WM_NULL;
    case QEvent::MouseMove:
        return WM_MOUSEMOVE;
    default:
        return WM_NULL;
    }
}

UINT VirtualKey(int key)
{
    if ((key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9))
        return static_cast<UINT>(key);   // the same codes as upper-case ASCII
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VK_F1 + static_cast<UINT>(key - Qt::Key_F1);
    switch (key) {
    case Qt::Key_Backspace: return VK_BACK;
    case Qt::Key_Tab: return VK_TAB;
    case Qt::Key_Return:
    case Qt::Key_Enter: return VK_RETURN;
    case Qt::Key_Shift: return VK_SHIFT;
    case Qt::Key_Control: return VK_CONTROL;
    case Qt::Key_Alt: return VK_MENU;
    case Qt::Key_Escape: return VK_ESCAPE;
    case Qt::Key_Space: return VK_SPACE;
    case Qt::Key_PageUp: return VK_PRIOR;
    case Qt::Key_PageDown: return VK_NEXT;
    case Qt::Key_End: return VK_END;
    case Qt::Key_Home: return VK_HOME;
    case Qt::Key_Left: return VK_LEFT;
    case Qt::Key_Up: return VK_UP;
    case Qt::Key_Right: return VK_RIGHT;
    case Qt::Key_Down: return VK_DOWN;
    case Qt::Key_Insert: return VK_INSERT;
    case Qt::Key_Delete: return VK_DELETE;
    default: return 0;
    }
}

} // namespace

bool CanGrabMouse()
{
    const QString name = QGuiApplication::platformName();
    return name != QLatin1String("offscreen") && name != QLatin1String("minimal");
}

namespace {

HWND TopLevelOf(HWND hWnd)
{
    HWND top = hWnd;
    while (CWnd* wnd = LookupWindow(top)) {
        CWnd* parent = wnd->GetParent();
        if (!parent)
            break;
        top = parent->m_hWnd;
    }
    return top;
}

// Sends the message when the window's map handles it; answers whether it did.
bool SendIfHandled(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = LookupWindow(hWnd);
    if (!wnd || !wnd->FindMessageEntry(message))
        return false;
    wnd->SendMessage(message, wParam, lParam);
    return true;
}

// A press on a window without the focus asks it first whether to activate; the "eat" answers
// drop the press.
bool PressIsEaten(HWND hWnd, UINT message)
{
    CWnd* wnd = LookupWindow(hWnd);
    if (!wnd || CWnd::GetFocus() == wnd)
        return false;
    const LRESULT answer = wnd->SendMessage(WM_MOUSEACTIVATE, reinterpret_cast<WPARAM>(TopLevelOf(hWnd)),
                                            MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(message)));
    return answer == MA_ACTIVATEANDEAT || answer == MA_NOACTIVATEANDEAT;
}

void ReportHover(HWND hWnd, WPARAM keys, LPARAM point)
{
    auto found = g_tracking.find(hWnd);
    if (found == g_tracking.end() || !(found->second.flags & TME_HOVER))
        return;
    found->second.flags &= ~TME_HOVER;
    SendIfHandled(hWnd, WM_MOUSEHOVER, keys, point);
}

// After a move: reports hover at once for a hover time of 0, else once the pointer has rested.
void TrackMove(HWND hWnd, WPARAM keys, LPARAM point)
{
    auto found = g_tracking.find(hWnd);
    if (found == g_tracking.end() || !(found->second.flags & TME_HOVER))
        return;
    MouseTracking& tracking = found->second;
    const unsigned move = ++tracking.moves;
    if (tracking.hoverTime == 0) {
        ReportHover(hWnd, keys, point);
        return;
    }
    const int delay = tracking.hoverTime == HOVER_DEFAULT ? kDefaultHoverMs : static_cast<int>(tracking.hoverTime);
    QTimer::singleShot(delay, [hWnd, move, keys, point] {
        auto now = g_tracking.find(hWnd);
        if (now != g_tracking.end() && now->second.moves == move)
            ReportHover(hWnd, keys, point);
    });
}

void TrackLeave(HWND hWnd)
{
    auto found = g_tracking.find(hWnd);
    if (found == g_tracking.end() || !(found->second.flags & TME_LEAVE))
        return;
    g_tracking.erase(found);
    SendIfHandled(hWnd, WM_MOUSELEAVE, 0, 0);
}

// What became of a mouse event sent on as its message.
enum class MouseOutcome
{
    NoMessage,   // no message stands for the event
    Eaten,       // the press only activated the window, or the window went away
    Handled,     // the window's map handled the message
    Unhandled,
};

MouseOutcome DeliverMouse(HWND hWnd, const QMouseEvent& event)
{
    const UINT message = MouseMessage(event);
    if (message == WM_NULL)
        return MouseOutcome::NoMessage;
    g_messageTime = static_cast<LONG>(event.timestamp());
    g_cursorWindow = hWnd;
    const bool press = message == WM_LBUTTONDOWN || message == WM_RBUTTONDOWN;
    if (press && PressIsEaten(hWnd, message))
        return MouseOutcome::Eaten;
    if (!g_capture)
        SendIfHandled(hWnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hWnd),
                      MAKELPARAM(static_cast<WORD>(HTCLIENT), static_cast<WORD>(message)));
    if (!LookupWindow(hWnd))
        return MouseOutcome::Eaten;
    const QPoint p = event.position().toPoint();
    const WPARAM keys = KeyFlags(event.buttons(), event.modifiers());
    const LPARAM point = MAKELPARAM(static_cast<WORD>(p.x()), static_cast<WORD>(p.y()));
    const bool handled = SendIfHandled(hWnd, message, keys, point);
    if (message == WM_MOUSEMOVE && LookupWindow(hWnd))
        TrackMove(hWnd, keys, point);
    if (!LookupWindow(hWnd))
        return MouseOutcome::Eaten;
    return handled ? MouseOutcome::Handled : MouseOutcome::Unhandled;
}

bool ForwardMouse(HWND hWnd, const QMouseEvent& event)
{
    const MouseOutcome outcome = DeliverMouse(hWnd, event);
    return outcome == MouseOutcome::Eaten || outcome == MouseOutcome::Handled;
}

bool IsMouseEvent(QEvent::Type type)
{
    return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonRelease ||
           type == QEvent::MouseButtonDblClick || type == QEvent::MouseMove;
}

bool ForwardKey(HWND hWnd, const QKeyEvent& event)
{
    const UINT key = VirtualKey(event.key());
    if (key == 0)
        return false;
    g_messageTime = static_cast<LONG>(event.timestamp());
    const UINT message = event.type() == QEvent::KeyPress ? WM_KEYDOWN : WM_KEYUP;
    // The key's previous state (bit 30 of lParam) tells a repeat from a first press.
    const WORD flags = event.isAutoRepeat() || message == WM_KEYUP ? 0x4000 : 0;
    return SendIfHandled(hWnd, message, key, MAKELPARAM(1, flags));
}

} // namespace

bool ForwardInputEvent(HWND hWnd, QEvent* event)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::MouseMove:
        return ForwardMouse(hWnd, *static_cast<QMouseEvent*>(event));
    case QEvent::KeyPress:
    case QEvent::KeyRelease:
        return ForwardKey(hWnd, *static_cast<QKeyEvent*>(event));
    case QEvent::Leave:
        TrackLeave(hWnd);
        return false;
    case QEvent::FocusIn:
        SendIfHandled(hWnd, WM_SETFOCUS, 0, 0);
        return false;
    case QEvent::FocusOut:
        SendIfHandled(hWnd, WM_KILLFOCUS, 0, 0);
        return false;
    default:
        return false;
    }
}

QWidget* InputWidget(const CWnd& wnd)
{
    const CWnd::Impl& impl = wnd.WndImpl();
    return impl.input ? impl.input.data() : impl.widget.data();
}

QWidget* MouseWidget(const CWnd& wnd)
{
    const CWnd::Impl& impl = wnd.WndImpl();
    return impl.mouse ? impl.mouse.data() : InputWidget(wnd);
}

bool ForwardItemsMouseEvent(QWidget* control, QEvent* event)
{
    CWnd* wnd = WindowOfWidget(control);
    if (!wnd || !IsMouseEvent(event->type()))
        return false;
    const HWND hWnd = wnd->m_hWnd;
    // A window that holds the mouse runs what the mouse does itself (a drag of its own); the
    // release that ends it is still the window's even though its handler lets the capture go.
    const bool held = g_capture == hWnd;
    const MouseOutcome outcome = DeliverMouse(hWnd, *static_cast<QMouseEvent*>(event));
    return held || outcome == MouseOutcome::Eaten;
}

QWidget* CursorWidget()
{
    CWnd* wnd = LookupWindow(g_cursorWindow);
    return wnd ? InputWidget(*wnd) : nullptr;
}

void ForgetInputWindow(HWND hWnd)
{
    if (g_capture == hWnd)
        g_capture = nullptr;
    if (g_cursorWindow == hWnd)
        g_cursorWindow = nullptr;
    g_tracking.erase(hWnd);
}

} // namespace platform

CWnd* CWnd::SetCapture()
{
    CWnd* previous = GetCapture();
    if (!m_hWnd)
        return previous;
    if (previous && previous != this)
        ReleaseCapture();
    platform::g_capture = m_hWnd;
    QWidget* mouse = platform::MouseWidget(*this);
    // Qt grabs only for a widget on a screen that can grab; elsewhere (a hidden window, an
    // offscreen display) the window still gets its own messages.
    if (mouse && mouse->isVisible() && platform::CanGrabMouse())
        mouse->grabMouse();
    return previous;
}

CWnd* CWnd::GetCapture()
{
    return platform::LookupWindow(platform::g_capture);
}

BOOL ReleaseCapture()
{
    CWnd* holder = CWnd::GetCapture();
    platform::g_capture = nullptr;
    if (!holder)
        return TRUE;
    QWidget* mouse = platform::MouseWidget(*holder);
    if (mouse && QWidget::mouseGrabber() == mouse)
        mouse->releaseMouse();
    holder->SendMessage(WM_CAPTURECHANGED, 0, 0);
    return TRUE;
}

BOOL TrackMouseEvent(LPTRACKMOUSEEVENT lpEventTrack)
{
    if (!lpEventTrack || !platform::LookupWindow(lpEventTrack->hwndTrack))
        return FALSE;
    const HWND hWnd = lpEventTrack->hwndTrack;
    const DWORD flags = lpEventTrack->dwFlags & (TME_HOVER | TME_LEAVE);
    if (lpEventTrack->dwFlags & TME_CANCEL) {
        auto found = platform::g_tracking.find(hWnd);
        if (found != platform::g_tracking.end() && (found->second.flags &= ~flags) == 0)
            platform::g_tracking.erase(found);
        return TRUE;
    }
    platform::MouseTracking& tracking = platform::g_tracking[hWnd];
    tracking.flags |= flags;
    if (flags & TME_HOVER)
        tracking.hoverTime = lpEventTrack->dwHoverTime;
    return TRUE;
}

LONG GetMessageTime()
{
    return platform::g_messageTime;
}
