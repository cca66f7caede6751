// The platform's private side of control bars.
#pragma once

#include "platform/controlbar.h"

#include <QtCore/QObject>
#include <QtWidgets/QMainWindow>

namespace platform {

// The dock area a CBRS_ALIGN_* style or an AFX_IDW_DOCKBAR_* id names (left when none).
Qt::DockWidgetArea DockAreaOfStyle(DWORD dwStyle);
Qt::DockWidgetArea DockAreaOfId(UINT nDockBarID);
Qt::DockWidgetAreas DockAreasOfStyle(DWORD dwDockStyle);
Qt::ToolBarArea ToolBarAreaOf(Qt::DockWidgetArea area);
Qt::DockWidgetArea DockAreaOfToolBarArea(Qt::ToolBarArea area);

// The main window a bar's frame shows; null when the parent is no frame.
QMainWindow* FrameMainWindow(const CWnd* bar);

} // namespace platform
