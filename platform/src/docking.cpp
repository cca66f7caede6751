// Docking of control bars in a multiple-document frame: sides, columns and rows of dock
// widgets, tool bars along the edges, and showing or hiding bars.
#include "platform/src/controlbar_qt.h"
#include "platform/src/mdi_qt.h"
#include "platform/src/wnd_qt.h"

#include <QtWidgets/QDockWidget>
#include <QtWidgets/QLayout>
#include <QtWidgets/QToolBar>

#include <algorithm>

namespace {

// A bar docked beside the documents starts narrow, so that the documents get most of the
// frame: never below this width, and wide enough for its whole title. The bars then widen for
// the labels of their tabs as far as the documents can spare (sidebars.cpp).
constexpr int kMinimumSideBarWidth = 150;
// The part of the frame's width a side's dock spans in the default layout; a bar takes its
// share of it.
constexpr float kSideDockPartOfFrame = 0.25f;

QWidget* WidgetOf(const CWnd* wnd)
{
    return wnd ? wnd->WndImpl().widget.data() : nullptr;
}

UINT DockBarIdOf(Qt::DockWidgetArea area)
{
    switch (area) {
    case Qt::TopDockWidgetArea:
        return AFX_IDW_DOCKBAR_TOP;
    case Qt::BottomDockWidgetArea:
        return AFX_IDW_DOCKBAR_BOTTOM;
    case Qt::RightDockWidgetArea:
        return AFX_IDW_DOCKBAR_RIGHT;
    case Qt::LeftDockWidgetArea:
        return AFX_IDW_DOCKBAR_LEFT;
    default:
        return 0;
    }
}

// The first side the bar and the frame both allow, in the order top, bottom, left, right.
UINT FirstAllowedSide(DWORD allowed)
{
    if (allowed & CBRS_ALIGN_TOP)
        return AFX_IDW_DOCKBAR_TOP;
    if (allowed & CBRS_ALIGN_BOTTOM)
        return AFX_IDW_DOCKBAR_BOTTOM;
    if (allowed & CBRS_ALIGN_LEFT)
        return AFX_IDW_DOCKBAR_LEFT;
    if (allowed & CBRS_ALIGN_RIGHT)
        return AFX_IDW_DOCKBAR_RIGHT;
    return 0;
}

// Qt rebuilds a dock widget's window on every setFloating call, even one that changes nothing,
// so a bar that is docked already is left as it is.
void DockIfFloating(QDockWidget& dock)
{
    if (dock.isFloating())
        dock.setFloating(false);
}

// The default width of a bar docked on the left or right: its share of the side's dock, widened
// to show its title as long as that takes no more than a third of the frame, never below the
// minimum.
int SideBarWidth(const QDockWidget& dock, int frameWidth, float share)
{
    const int shareWidth = static_cast<int>(share * kSideDockPartOfFrame * static_cast<float>(frameWidth));
    const int titleWidth = std::min(platform::BarTitleWidth(dock), frameWidth / 3);
    return std::max({kMinimumSideBarWidth, shareWidth, titleWidth});
}

} // namespace

void CMDIFrameWnd::EnableDocking(DWORD dwDockStyle)
{
    m_frameImpl->dockingSides = dwDockStyle & CBRS_ALIGN_ANY;
}

DWORD CMDIFrameWnd::GetDockingSides() const
{
    return m_frameImpl->dockingSides;
}

void CMDIFrameWnd::DockControlBar(CControlBar* pBar, UINT nDockBarID, LPCRECT)
{
    if (!pBar)
        return;
    if (nDockBarID == 0)
        nDockBarID = FirstAllowedSide(pBar->GetDockingStyle() & m_frameImpl->dockingSides);
    if (nDockBarID == 0)
        nDockBarID = AFX_IDW_DOCKBAR_TOP;
    QMainWindow* main = platform::MainWindowOf(*this);
    QWidget* widget = WidgetOf(pBar);
    if (!main || !widget)
        return;
    const Qt::DockWidgetArea area = platform::DockAreaOfId(nDockBarID);
    if (auto* toolBar = qobject_cast<QToolBar*>(widget)) {
        main->addToolBar(platform::ToolBarAreaOf(area), toolBar);
    } else if (auto* dock = qobject_cast<QDockWidget*>(widget)) {
        DockIfFloating(*dock);
        main->addDockWidget(area, dock);
        m_frameImpl->places[dock] = Impl::DockPlace{area, 0, 0};
    }
}

void CMDIFrameWnd::DockControlBarEx(CControlBar* pBar, UINT nDockBarID, int nCol, int nRow, float fPctWidth,
                                    int nHeight)
{
    auto* dock = qobject_cast<QDockWidget*>(WidgetOf(pBar));
    QMainWindow* main = platform::MainWindowOf(*this);
    if (!dock || !main) {
        DockControlBar(pBar, nDockBarID);
        return;
    }
    const Qt::DockWidgetArea area = platform::DockAreaOfId(nDockBarID);
    auto& places = m_frameImpl->places;
    places.erase(dock);
    // Forget bars that are gone.
    const QList<QDockWidget*> living = main->findChildren<QDockWidget*>();
    std::erase_if(places, [&living](const auto& entry) { return !living.contains(entry.first); });
    // Beside a bar already in the same column (below it), else beside the nearest column.
    QDockWidget* sameColumn = nullptr;
    QDockWidget* otherColumn = nullptr;
    int otherColumnIndex = -1;
    for (const auto& [other, place] : places) {
        if (place.area != area || other->isFloating() || main->dockWidgetArea(other) != area)
            continue;
        if (place.column == nCol) {
            if (!sameColumn || places[sameColumn].row <= place.row)
                sameColumn = other;
        } else if (!otherColumn || std::abs(place.column - nCol) < std::abs(otherColumnIndex - nCol)) {
            otherColumn = other;
            otherColumnIndex = place.column;
        }
    }
    DockIfFloating(*dock);
    const bool sideways = area == Qt::LeftDockWidgetArea || area == Qt::RightDockWidgetArea;
    const Qt::Orientation alongColumn = sideways ? Qt::Vertical : Qt::Horizontal;
    const Qt::Orientation acrossColumns = sideways ? Qt::Horizontal : Qt::Vertical;
    if (sameColumn) {
        main->splitDockWidget(sameColumn, dock, alongColumn);
    } else if (otherColumn) {
        main->splitDockWidget(otherColumn, dock, acrossColumns);
        if (nCol < otherColumnIndex)
            main->splitDockWidget(dock, otherColumn, acrossColumns);  // put the new column first
    } else {
        main->addDockWidget(area, dock, alongColumn);
    }
    const int across = sideways ? SideBarWidth(*dock, main->width(), fPctWidth) : nHeight;
    places[dock] = Impl::DockPlace{area, nCol, nRow, across};

    // Splitting a column for the new bar takes its room from the bars already there: every bar
    // of the side gets its own size back.
    QList<QDockWidget*> docks;
    QList<int> sizes;
    for (const auto& [other, place] : places) {
        if (place.across > 0 && place.area == area && !other->isFloating() && main->dockWidgetArea(other) == area) {
            docks.append(other);
            sizes.append(place.across);
        }
    }
    main->resizeDocks(docks, sizes, acrossColumns);
    if (nHeight > 0 && sideways)
        main->resizeDocks({dock}, {nHeight}, Qt::Vertical);
    // Bars the frame has not placed yet may still lie where they were made; they do not count.
    QList<QDockWidget*> placed;
    for (const auto& [other, place] : places)
        placed.append(other);
    platform::FitSideBarsToTheirTabs(*main, placed);
}

void CMDIFrameWnd::ShowControlBar(CControlBar* pBar, BOOL bShow, BOOL bDelay)
{
    if (!pBar || !pBar->m_hWnd)
        return;
    pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
    if (bDelay)
        DelayRecalcLayout();
    else
        RecalcLayout();
}

UINT CMDIFrameWnd::GetDockSide(const CControlBar* pBar) const
{
    QMainWindow* main = platform::MainWindowOf(*this);
    QWidget* widget = WidgetOf(pBar);
    if (!main || !widget)
        return 0;
    if (auto* dock = qobject_cast<QDockWidget*>(widget))
        return dock->isFloating() ? 0 : DockBarIdOf(main->dockWidgetArea(dock));
    if (auto* toolBar = qobject_cast<QToolBar*>(widget))
        return DockBarIdOf(platform::DockAreaOfToolBarArea(main->toolBarArea(toolBar)));
    return 0;
}

void CMDIFrameWnd::RecalcLayout(BOOL)
{
    // Qt lays the frame out by itself; a pending layout is carried out now.
    if (QMainWindow* main = platform::MainWindowOf(*this); main && main->layout())
        main->layout()->activate();
}
