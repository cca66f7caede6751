// The widths of the bars docked beside a frame's documents: enough for a bar's title and the
// whole labels of its tabs, as far as the documents keep more than half of the frame. Bars
// docked one below the other form a column and share its width; the room the documents can
// spare goes first to the columns that want least, so that as many bars as can show whole.
#include "platform/controlbar.h"
#include "platform/src/controlbar_qt.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLayout>
#include <QtWidgets/QTabBar>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

namespace platform {

namespace {

// Room a bar's title needs besides its text: the float and close buttons and the margins.
constexpr int kTitleButtonsWidth = 56;
// The frame around a tab window laid over a bar's inside area.
constexpr int kTabFrameWidth = 8;
// A bar never takes more than this part of the frame for its tabs.
constexpr int kLargestPartOfFrame = 3;

// The width at which a bar shows its whole title and the whole labels of its tabs, within the
// largest part of the frame.
int NeededWidth(const QDockWidget& dock, int frameWidth)
{
    int width = BarTitleWidth(dock);
    for (const QTabBar* tabs : dock.findChildren<QTabBar*>())
        width = std::max(width, tabs->sizeHint().width() + kTabFrameWidth);
    return std::min(width, frameWidth / kLargestPartOfFrame);
}

struct SideColumn
{
    QDockWidget* dock = nullptr;   // one of its bars; resizing one resizes the column
    int width = 0;
    int wanted = 0;                // beyond its width
};

// The columns of the shown bars on the left and right, with what each wants beyond its width.
std::vector<SideColumn> SideColumns(QMainWindow& main, const QList<QDockWidget*>& bars)
{
    std::map<std::pair<int, int>, SideColumn> columns;   // by side and left edge
    for (QDockWidget* dock : bars) {
        const Qt::DockWidgetArea area = main.dockWidgetArea(dock);
        if (dock->isFloating() || dock->isHidden() || (area != Qt::LeftDockWidgetArea && area != Qt::RightDockWidgetArea))
            continue;
        SideColumn& column = columns[{static_cast<int>(area), dock->x()}];
        column.dock = dock;
        column.width = dock->width();
        column.wanted = std::max(column.wanted, NeededWidth(*dock, main.width()) - dock->width());
    }
    std::vector<SideColumn> list;
    for (const auto& [place, column] : columns)
        list.push_back(column);
    return list;
}

// The width the documents can give away and still keep more than half of the frame.
int SpareWidth(const QMainWindow& main)
{
    const QWidget* documents = main.centralWidget();
    return documents ? documents->width() - (main.width() / 2 + 1) : 0;
}

// Widens the columns of the frame's bars that want more, as far as the documents can spare.
void FitNow(QMainWindow& main, const QList<QDockWidget*>& bars)
{
    // The frame is laid out first, so the widths read are the ones shown.
    if (main.layout())
        main.layout()->activate();
    std::vector<SideColumn> columns = SideColumns(main, bars);
    std::erase_if(columns, [](const SideColumn& column) { return column.wanted <= 0; });
    std::sort(columns.begin(), columns.end(),
              [](const SideColumn& a, const SideColumn& b) { return a.wanted < b.wanted; });
    int spare = SpareWidth(main);
    QList<QDockWidget*> docks;
    QList<int> widths;
    for (std::size_t i = 0; i < columns.size() && spare > 0; ++i) {
        const int share = spare / static_cast<int>(columns.size() - i);
        const int grow = std::min(columns[i].wanted, share);
        spare -= grow;
        docks.append(columns[i].dock);
        widths.append(columns[i].width + grow);
    }
    if (!docks.isEmpty())
        main.resizeDocks(docks, widths, Qt::Horizontal);
}

// The batches alive, and the frames that asked to be fitted meanwhile with the bars each named.
int g_openBatches = 0;
struct WaitingFit
{
    QPointer<QMainWindow> main;
    QList<QPointer<QDockWidget>> bars;
};
std::vector<WaitingFit> g_waitingFits;

void Wait(QMainWindow& main, const QList<QDockWidget*>& bars)
{
    auto waiting = std::find_if(g_waitingFits.begin(), g_waitingFits.end(),
                                [&](const WaitingFit& fit) { return fit.main == &main; });
    if (waiting == g_waitingFits.end())
        waiting = g_waitingFits.insert(g_waitingFits.end(), WaitingFit{&main, {}});
    for (QDockWidget* bar : bars)
        if (!waiting->bars.contains(bar))
            waiting->bars.append(bar);
}

// Fits each waiting frame that is still there, with its bars that are still there.
void FitWaitingFrames()
{
    for (const WaitingFit& fit : std::exchange(g_waitingFits, {})) {
        if (!fit.main)
            continue;
        QList<QDockWidget*> bars;
        for (const QPointer<QDockWidget>& bar : fit.bars)
            if (bar)
                bars.append(bar.data());
        FitNow(*fit.main, bars);
    }
}

} // namespace

SideBarFitBatch::SideBarFitBatch()
{
    ++g_openBatches;
}

SideBarFitBatch::~SideBarFitBatch()
{
    if (--g_openBatches == 0)
        FitWaitingFrames();
}

int BarTitleWidth(const QDockWidget& dock)
{
    return dock.fontMetrics().horizontalAdvance(dock.windowTitle()) + kTitleButtonsWidth;
}

void FitSideBarsToTheirTabs(QMainWindow& main, const QList<QDockWidget*>& bars)
{
    if (g_openBatches > 0)
        Wait(main, bars);
    else
        FitNow(main, bars);
}

void FitSideBarsToTheirTabs(QWidget* content)
{
    QWidget* ancestor = content;
    while (ancestor && !qobject_cast<QDockWidget*>(ancestor))
        ancestor = ancestor->parentWidget();
    QWidget* frame = ancestor ? ancestor->parentWidget() : nullptr;
    if (auto* main = qobject_cast<QMainWindow*>(frame))
        FitSideBarsToTheirTabs(*main, main->findChildren<QDockWidget*>());
}

} // namespace platform
