// The platform's private side of multiple-document frames.
#pragma once

#include "platform/mdi.h"

#include <QtCore/QPointer>
#include <QtWidgets/QMainWindow>
#include <QtWidgets/QMdiArea>

#include <map>

class QDockWidget;

struct CMDIFrameWnd::Impl
{
    QPointer<QMdiArea> area;
    HMENU shownMenu = nullptr;
    DWORD dockingSides = 0;
    // Where DockControlBarEx put each docking bar: side, column, row and size.
    struct DockPlace
    {
        Qt::DockWidgetArea area = Qt::LeftDockWidgetArea;
        int column = 0;
        int row = 0;
        // The bar's width on the left or right, its height on the top or bottom.
        int across = 0;
    };
    std::map<QDockWidget*, DockPlace> places;
};

namespace platform {

QMainWindow* MainWindowOf(const CWnd& frame);

} // namespace platform
