#include "platform/src/docksizes_over_hide.h"

#include <QtCore/QEvent>
#include <QtCore/QPointer>
#include <QtWidgets/QDockWidget>
#include <QtWidgets/QMainWindow>

#include <utility>
#include <vector>

namespace platform {

namespace {

class DockSizesKeeper : public QObject
{
public:
    explicit DockSizesKeeper(QMainWindow& frame) : QObject(&frame), m_frame(frame) { frame.installEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != &m_frame)
            return false;
        switch (event->type()) {
        case QEvent::Hide:
            Remember();
            break;
        case QEvent::Show:
        case QEvent::Resize:
            if (m_waiting && m_frame.isVisible() && m_frame.size() == m_hiddenSize)
                GiveBack();
            break;
        default:
            break;
        }
        return false;
    }

private:
    struct BarSize
    {
        QPointer<QDockWidget> bar;
        QSize size;
    };

    void Remember()
    {
        m_bars.clear();
        // The frame's own bars: a frame docks its bars as its direct children, and a frame
        // inside it keeps its own.
        for (QDockWidget* bar : m_frame.findChildren<QDockWidget*>(Qt::FindDirectChildrenOnly))
            if (!bar->isFloating() && !bar->isHidden() && m_frame.dockWidgetArea(bar) != Qt::NoDockWidgetArea)
                m_bars.push_back({bar, bar->size()});
        m_hiddenSize = m_frame.size();
        m_waiting = !m_bars.empty();
    }

    // Only bars still docked and shown take their sizes back: one the program moved or hid
    // meanwhile stays as it was put.
    void GiveBack()
    {
        m_waiting = false;
        QList<QDockWidget*> bars;
        QList<int> widths;
        QList<int> heights;
        for (const BarSize& kept : std::exchange(m_bars, {})) {
            if (!kept.bar || kept.bar->isFloating() || kept.bar->isHidden() ||
                m_frame.dockWidgetArea(kept.bar) == Qt::NoDockWidgetArea)
                continue;
            bars.append(kept.bar);
            widths.append(kept.size.width());
            heights.append(kept.size.height());
        }
        if (bars.isEmpty())
            return;
        m_frame.resizeDocks(bars, widths, Qt::Horizontal);
        m_frame.resizeDocks(bars, heights, Qt::Vertical);
    }

    QMainWindow& m_frame;
    std::vector<BarSize> m_bars;
    QSize m_hiddenSize;
    bool m_waiting = false;
};

} // namespace

void KeepDockSizesOverHide(QMainWindow& frame)
{
    new DockSizesKeeper(frame);
}

} // namespace platform
