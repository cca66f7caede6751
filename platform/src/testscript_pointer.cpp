/*
 * Plays a left-button mouse against the view of the active MDI child by handing Qt mouse events
 * straight to its input widget. Document points become client points, and Send delivers each event
 * stamped with a simulated clock, so no real time passes between steps. Press must come before
 * Drag or Release, which refuse to run while the button is up. The view is looked up afresh on
 * each call, while the pointer position, button state and clock carry over between calls.
 */
#include "platform/src/testscript_pointer.h"

#include "platform/document.h"
#include "platform/mdi.h"
#include "platform/scrollview.h"
#include "platform/src/wnd_qt.h"
#include "platform/winapp.h"

#include <QtCore/QCoreApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QWidget>

#include <algorithm>
#include <cstdlib>

namespace platform {

namespace {

constexpr unsigned long long kStepMilliseconds = 20;
constexpr unsigned long long kPauseBeforePress = 1000;

enum PointerEvent { kPointerPress, kPointerMove, kPointerRelease };

} // namespace

// Each lookup tolerates a null from the one before, so a missing frame, child or view all end in
// the same failure text.
CView* ScriptedPointer::ActiveView(std::string& failure) const
{
    auto* frame = dynamic_cast<CMDIFrameWnd*>(AfxGetMainWnd());
    CMDIChildWnd* child = frame ? frame->MDIGetActive() : nullptr;
    auto* view = child ? dynamic_cast<CView*>(child->GetActiveViewWnd()) : nullptr;
    if (!view)
        failure = "no document window shows a view";
    return view;
}

// The buttonDown argument is the state after the event, as Qt reports it: true for a press, false
// for the release itself.
void ScriptedPointer::Send(CView& view, int type, POINT client, bool buttonDown)
{
    QWidget* target = InputWidget(view);
    if (!target)
        return;
    const QPointF local(client.x, client.y);
    const QEvent::Type kind = type == kPointerPress     ? QEvent::MouseButtonPress
                              : type == kPointerRelease ? QEvent::MouseButtonRelease
                                                        : QEvent::MouseMove;
    const Qt::MouseButton button = type == kPointerMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(kind, local, local, target->mapToGlobal(local), button,
                      buttonDown ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    event.setTimestamp(m_time);
    // sendEvent returns only after the widget has handled the event, so steps reach the view
    // strictly in order.
    QCoreApplication::sendEvent(target, &event);
    m_client = CPoint(client);
}

bool ScriptedPointer::Press(POINT documentPoint, std::string& failure)
{
    CView* view = ActiveView(failure);
    if (!view)
        return false;
    m_time += kPauseBeforePress;
    // A point the view does not show now is scrolled to the middle first, as a user scrolls to
    // what they mean to press on.
    CPoint client = view->DocumentToClient(documentPoint);
    CRect shown;
    view->GetClientRect(&shown);
    if (auto* scrolled = dynamic_cast<CScrollView*>(view); scrolled && !shown.PtInRect(client)) {
        const CPoint position = scrolled->GetScrollPosition();
        // With a view 400 wide, scrolled to 100, and the point at client x 650, the new position
        // is 100 + 650 - 200 = 550, which puts the point at 200.
        scrolled->ScrollToPosition(POINT{position.x + client.x - shown.Width() / 2, position.y + client.y - shown.Height() / 2});
        // Scrolling changes the mapping, so the earlier client point is stale.
        client = view->DocumentToClient(documentPoint);
    }
    // The pointer comes to the point before the button goes down, as a hand brings it.
    Send(*view, kPointerMove, client, false);
    m_time += kStepMilliseconds;
    m_down = true;
    Send(*view, kPointerPress, client, true);
    return true;
}

CView* ScriptedPointer::ViewWithButtonDown(std::string& failure) const
{
    CView* view = ActiveView(failure);
    if (view && !m_down) {
        failure = "the button is not down";
        return nullptr;
    }
    return view;
}

bool ScriptedPointer::Drag(POINT documentPoint, int steps, std::string& failure)
{
    CView* view = ViewWithButtonDown(failure);
    if (!view)
        return false;
    const CPoint from = m_client;
    const CPoint to = view->DocumentToClient(documentPoint);
    if (steps <= 0)
        steps = std::max(1, std::max(std::abs(to.x - from.x), std::abs(to.y - from.y)) / kSlowStep + 1);
    for (int i = 1; i <= steps; ++i) {
        m_time += kStepMilliseconds;
        // Computing from the start rather than adding increments keeps rounding from piling up,
        // and the last step lands exactly on the target.
        Send(*view, kPointerMove, POINT{from.x + (to.x - from.x) * i / steps, from.y + (to.y - from.y) * i / steps}, true);
    }
    return true;
}

bool ScriptedPointer::Release(std::string& failure)
{
    CView* view = ViewWithButtonDown(failure);
    if (!view)
        return false;
    m_time += kStepMilliseconds;
    m_down = false;
    // The button goes up where the last event left the pointer.
    Send(*view, kPointerRelease, m_client, false);
    return true;
}

bool ScriptedPointer::Snapshot(const std::string& path, std::string& failure)
{
    CView* view = ActiveView(failure);
    QWidget* shown = view ? InputWidget(*view) : nullptr;
    if (!shown)
        return false;
    if (!shown->grab().save(QString::fromStdString(path), "PNG")) {
        failure = "cannot write " + path;
        return false;
    }
    return true;
}

} // namespace platform
