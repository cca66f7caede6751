// Synthetic mouse and key input for windows, delivered as the widget events a user would cause
// (with chosen timestamps and modifier keys), so the platform turns them into window messages.
#pragma once

#include "platform/src/wnd_qt.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>

namespace velmar_test {

// A user at one window: every call sends one event at the given time in milliseconds, with
// the modifier keys set by Hold.
class MouseUser
{
public:
    explicit MouseUser(CWnd& window) : m_window(window) {}

    void Hold(Qt::KeyboardModifiers modifiers) { m_modifiers = modifiers; }
    void Press(int x, int y, quint64 time) { Send(QEvent::MouseButtonPress, x, y, Qt::LeftButton, Qt::LeftButton, time); }
    void Release(int x, int y, quint64 time) { Send(QEvent::MouseButtonRelease, x, y, Qt::LeftButton, Qt::NoButton, time); }
    void DoubleClick(int x, int y, quint64 time)
    {
        Send(QEvent::MouseButtonDblClick, x, y, Qt::LeftButton, Qt::LeftButton, time);
    }
    // A move with the left button down or up.
    void Move(int x, int y, quint64 time, bool buttonDown)
    {
        Send(QEvent::MouseMove, x, y, Qt::NoButton, buttonDown ? Qt::LeftButton : Qt::NoButton, time);
    }
    void RightPress(int x, int y, quint64 time) { Send(QEvent::MouseButtonPress, x, y, Qt::RightButton, Qt::RightButton, time); }

    // Press, moves in steps of at most 5 units (each 20 ms apart), release: a drag.
    void Drag(int x0, int y0, int x1, int y1, quint64 time)
    {
        Press(x0, y0, time);
        const int steps = std::max(1, std::max(std::abs(x1 - x0), std::abs(y1 - y0)) / 5 + 1);
        for (int i = 1; i <= steps; ++i)
            Move(x0 + (x1 - x0) * i / steps, y0 + (y1 - y0) * i / steps, time + 20 * i, true);
        Release(x1, y1, time + 20 * (steps + 1));
    }
    // Press and release 50 ms apart at one point.
    void Click(int x, int y, quint64 time)
    {
        Press(x, y, time);
        Release(x, y, time + 50);
    }

    void Key(QEvent::Type type, int key, quint64 time)
    {
        QKeyEvent event(type, key, m_modifiers);
        event.setTimestamp(time);
        QApplication::sendEvent(Target(), &event);
    }

    QWidget* Target() const { return platform::InputWidget(m_window); }

private:
    void Send(QEvent::Type type, int x, int y, Qt::MouseButton button, Qt::MouseButtons buttons, quint64 time)
    {
        QWidget* target = Target();
        const QPointF local(x, y);
        QMouseEvent event(type, local, local, target->mapToGlobal(local), button, buttons, m_modifiers);
        event.setTimestamp(time);
        QApplication::sendEvent(target, &event);
    }

    CWnd& m_window;
    Qt::KeyboardModifiers m_modifiers = Qt::NoModifier;
};

} // namespace velmar_test
