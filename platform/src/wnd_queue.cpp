// Posted messages, the quit request and window timers, all carried by the event loop.
// One receiver object takes every posted message, so messages arrive in the order they
// were posted whatever window they are for.
#include "platform/src/wnd_qt.h"
#include "platform/winapp.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtCore/QEvent>
#include <QtCore/QEventLoop>
#include <QtCore/QTimer>
#include <QtCore/QTimerEvent>

#include <algorithm>
#include <map>
#include <utility>

namespace platform {

namespace {

constexpr UINT kMinimumTimerElapse = 10;

int g_quitCode = 0;
// Above zero while RunMainLoop is inside exec; a quit event calls exit only then.
int g_mainLoopDepth = 0;

QEvent::Type PostedMessageType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

// A type of its own lets DiscardPendingQuit remove quit requests while posted messages stay
// queued.
QEvent::Type QuitType()
{
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

class PostedMessageEvent : public QEvent
{
public:
    explicit PostedMessageEvent(const MSG& msg) : QEvent(PostedMessageType()), m_msg(msg) {}
    MSG m_msg;
};

class QuitEvent : public QEvent
{
public:
    explicit QuitEvent(int code) : QEvent(QuitType()), m_code(code) {}
    int m_code;
};

// Counts milliseconds from the first call, not from system start, so the values serve for
// differences between messages and not as a time of day.
DWORD TickCount()
{
    static QElapsedTimer clock;
    if (!clock.isValid())
        clock.start();
    return static_cast<DWORD>(clock.elapsed());
}

// Keeps its timers in two maps that must change together: m_timers leads from Qt's timer id to the
// window's timer when one fires, m_timerIds from window and id to Qt's id when one is stopped.
class MessagePump : public QObject
{
public:
    UINT_PTR StartTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC callback)
    {
        // Starting an id again for the same window replaces its timer. If startTimer then fails,
        // the earlier timer is already gone and the answer is 0.
        StopTimer(hWnd, id);
        // A shorter elapse is raised to the minimum: 1 becomes 10 milliseconds.
        const int qtId = startTimer(static_cast<int>(std::max(elapse, kMinimumTimerElapse)));
        if (qtId == 0)
            return 0;
        m_timers[qtId] = Timer{hWnd, id, callback};
        m_timerIds[KeyOf(hWnd, id)] = qtId;
        return id;
    }

    bool StopTimer(HWND hWnd, UINT_PTR id)
    {
        auto found = m_timerIds.find(KeyOf(hWnd, id));
        if (found == m_timerIds.end())
            return false;
        killTimer(found->second);
        m_timers.erase(found->second);
        m_timerIds.erase(found);
        return true;
    }

    void StopAllTimers(HWND hWnd)
    {
        // Keys sort by window and then by id, and 0 is the lowest id, so the search lands on the
        // window's first timer. With ids 3 and 7 the loop removes both and stops at the next
        // window's key.
        const TimerKey key = KeyOf(hWnd, 0);
        auto first = m_timerIds.lower_bound(key);
        while (first != m_timerIds.end() && first->first.first == key.first) {
            killTimer(first->second);
            m_timers.erase(first->second);
            first = m_timerIds.erase(first);
        }
    }

protected:
    bool event(QEvent* event) override
    {
        if (event->type() == PostedMessageType()) {
            MSG msg = static_cast<PostedMessageEvent*>(event)->m_msg;
            DeliverLoopMessage(msg);
            return true;
        }
        if (event->type() == QuitType()) {
            // A quit ends the program's loop (and any modal loop inside it). Outside that loop
            // nothing waits for it, and it must not close some later modal loop instead.
            g_quitCode = static_cast<QuitEvent*>(event)->m_code;
            if (g_mainLoopDepth > 0)
                QCoreApplication::exit(g_quitCode);
            return true;
        }
        return QObject::event(event);
    }

    void timerEvent(QTimerEvent* event) override
    {
        auto found = m_timers.find(event->timerId());
        if (found == m_timers.end())
            return;
        MSG msg;
        // The values are copied out before delivery, since the handler may stop this timer and so
        // erase its entry.
        msg.hwnd = found->second.hWnd;
        msg.message = WM_TIMER;
        msg.wParam = found->second.id;
        msg.lParam = reinterpret_cast<LPARAM>(found->second.callback);
        msg.time = TickCount();
        DeliverLoopMessage(msg);
    }

private:
    struct Timer
    {
        HWND hWnd;
        UINT_PTR id;
        TIMERPROC callback;
    };
    using TimerKey = std::pair<std::uintptr_t, UINT_PTR>;
    static TimerKey KeyOf(HWND hWnd, UINT_PTR id) { return {reinterpret_cast<std::uintptr_t>(hWnd), id}; }

    std::map<int, Timer> m_timers;
    std::map<TimerKey, int> m_timerIds;
};

// The receiver lives as a child of the application object and goes with it.
MessagePump* Pump()
{
    // The QPointer turns null when the application object deletes the pump, so a later application
    // object gets a new one.
    static QPointer<MessagePump> pump;
    if (!pump) {
        QCoreApplication* application = QCoreApplication::instance();
        if (!application)
            return nullptr;
        pump = new MessagePump;
        pump->setParent(application);
    }
    return pump.data();
}

} // namespace

BOOL QueueMessage(const MSG& msg)
{
    MessagePump* pump = Pump();
    if (!pump)
        return FALSE;
    MSG queued = msg;
    // Stamped on posting, so the time tells when the message was queued and not when it is
    // handled.
    queued.time = TickCount();
    QCoreApplication::postEvent(pump, new PostedMessageEvent(queued));
    return TRUE;
}

void QueueQuit(int exitCode)
{
    // Set at once, so LastQuitCode answers it before the event is handled, and even without an
    // application object.
    g_quitCode = exitCode;
    if (MessagePump* pump = Pump())
        QCoreApplication::postEvent(pump, new QuitEvent(exitCode));
}

int LastQuitCode()
{
    return g_quitCode;
}

void DiscardPendingQuit()
{
    if (MessagePump* pump = Pump())
        QCoreApplication::removePostedEvents(pump, QuitType());
}

void RunMainLoop()
{
    if (!QCoreApplication::instance())
        return;
    // Raised before exec, so a quit posted before the loop started still ends it.
    ++g_mainLoopDepth;
    QCoreApplication::exec();
    --g_mainLoopDepth;
}

void DeliverLoopMessage(MSG& msg)
{
    if (msg.hwnd && !LookupWindow(msg.hwnd))
        return;  // the window went away while the message waited
    // A true answer ends the message here, so a timer's callback is not called either.
    if (CWinApp* app = AfxGetApp(); app && app->PreTranslateMessage(&msg))
        return;
    if (msg.message == WM_TIMER && msg.lParam) {
        // PreTranslateMessage may have destroyed the window, so it is looked up again before the
        // callback runs.
        if (LookupWindow(msg.hwnd))
            reinterpret_cast<TIMERPROC>(msg.lParam)(msg.hwnd, WM_TIMER, msg.wParam, msg.time);
        return;
    }
    DispatchMessage(&msg);
}

UINT_PTR StartWindowTimer(HWND hWnd, UINT_PTR id, UINT elapse, TIMERPROC callback)
{
    MessagePump* pump = Pump();
    // Id 0 is refused, as 0 is the answer that means failure.
    if (!pump || id == 0)
        return 0;
    return pump->StartTimer(hWnd, id, elapse, callback);
}

BOOL StopWindowTimer(HWND hWnd, UINT_PTR id)
{
    MessagePump* pump = Pump();
    return pump && pump->StopTimer(hWnd, id) ? TRUE : FALSE;
}

void StopAllWindowTimers(HWND hWnd)
{
    if (MessagePump* pump = Pump())
        pump->StopAllTimers(hWnd);
}

} // namespace platform

BOOL PostMessage(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    // A null handle is let through, while a handle without a window fails here. TRUE means the
    // message was queued, not that it was handled.
    if (hWnd && !platform::LookupWindow(hWnd))
        return FALSE;
    MSG msg;
    msg.hwnd = hWnd;
    msg.message = message;
    msg.wParam = wParam;
    msg.lParam = lParam;
    return platform::QueueMessage(msg);
}

namespace platform {

// Runs the loop for the given time even if nothing is waiting. Timers and user input are handled
// meanwhile, so a caller must expect windows to have changed or gone on return.
void DispatchWaitingMessages(DWORD milliseconds)
{
    if (!QCoreApplication::instance())
        return;
    QEventLoop loop;
    QTimer::singleShot(static_cast<int>(milliseconds), &loop, &QEventLoop::quit);
    loop.exec();
}

} // namespace platform

void PostQuitMessage(int nExitCode)
{
    // Returns at once; messages posted earlier reach the receiver before the quit event does.
    platform::QueueQuit(nExitCode);
}
