// The platform's private side of control bars.
#pragma once

#include "platform/controlbar.h"

#include <QtCore/QObject>
#include <QtWidgets/QDockWidget>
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

// The width at which a docked bar shows its whole title.
int BarTitleWidth(const QDockWidget& dock);
// Widens the columns of bars docked beside the documents, of these bars, to show their titles
// and the labels of their tabs whole, as far as the documents keep more than half of the
// frame's width.
void FitSideBarsToTheirTabs(QMainWindow& main, const QList<QDockWidget*>& bars);
// The same for all bars of the frame of the bar that holds content (a tab window that got a tab).
void FitSideBarsToTheirTabs(QWidget* content);

} // namespace platform
