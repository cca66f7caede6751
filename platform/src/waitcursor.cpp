// The wait cursor over the GUI application's override cursor.
#include "platform/waitcursor.h"

#include <QtGui/QGuiApplication>

namespace {
// Waits still open, counted even without a GUI application.
int g_depth = 0;
}

namespace platform {

void BeginWaitCursor()
{
    ++g_depth;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::setOverrideCursor(Qt::WaitCursor);
}

void EndWaitCursor()
{
    // An end without a begin is ignored, so the count cannot go negative and no other override
    // cursor is removed.
    if (g_depth == 0)
        return;
    --g_depth;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        QGuiApplication::restoreOverrideCursor();
}

int WaitCursorDepth()
{
    return g_depth;
}

} // namespace platform
