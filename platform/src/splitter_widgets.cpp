// The split boxes, the bars and the tracking line of a splitter window. They only report what
// the user did; the splitter decides what a release or a double click changes.
#include "splitter_qt.h"

#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QApplication>
#include <QtWidgets/QStyle>
#include <QtWidgets/QStyleOption>

#include <algorithm>

namespace platform {

namespace {

// The line's top stops this far before the area's end, so in an area 300 high it is drawn no lower
// than 296, though the position it reports can reach 300.
constexpr int kTrackLineThickness = 4;
// The split box's depth along its scroll bar.
constexpr int kSplitBoxDepth = 7;

// Picks the coordinate a bar moves along: y for a bar between rows, x for one between columns.
int Along(SplitAxis axis, QPoint point) { return axis == SplitAxis::Rows ? point.y() : point.x(); }

} // namespace

// ---------------------------------------------------------------- tracking line

SplitTrackLine::SplitTrackLine(QWidget* area) : QWidget(area)
{
    setObjectName(QStringLiteral("splitTracker"));
    // The line lies where the pointer is, so it must not become a target for mouse events itself.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAutoFillBackground(true);
    QPalette shade = palette();
    shade.setBrush(QPalette::Window, QBrush(Qt::darkGray, Qt::Dense4Pattern));
    setPalette(shade);
    hide();
}

// pressAt is in source's own coordinates. A call during a running drag, or without a source, is
// dropped whole: the first drag keeps its action and onRelease of the second never runs.
void SplitTrackLine::Begin(QWidget* source, SplitAxis axis, QPoint pressAt, int grabOffset,
                           std::function<void(int)> onRelease)
{
    if (IsTracking() || !source)
        return;
    m_source = source;
    m_axis = axis;
    m_grabOffset = grabOffset;
    m_onRelease = std::move(onRelease);
    // The filter sees the events before source does, which lets eventFilter take the moves and the
    // release away from it.
    source->installEventFilter(this);
    source->grabKeyboard();   // Escape reaches the drag wherever the focus is
    // Placed before it is shown, so the line first appears at the press and not where the last
    // drag left it.
    Follow(QPointF(pressAt));
    raise();
    show();
}

// Turns a point of the source into the bar's position in the area; source must be a descendant of
// the area for mapTo. With a height of 300 and a grab offset of 3, a pointer mapped to y 120 gives
// 117, and one dragged out to 310 gives 300.
int SplitTrackLine::PositionAt(QPointF sourcePoint) const
{
    const QPoint inArea = m_source->mapTo(parentWidget(), sourcePoint.toPoint());
    const int extent = m_axis == SplitAxis::Rows ? parentWidget()->height() : parentWidget()->width();
    return std::clamp(Along(m_axis, inArea) - m_grabOffset, 0, std::max(0, extent));
}

void SplitTrackLine::Follow(QPointF sourcePoint)
{
    // Kept apart from the drawn place: at 299 in an area of 300 the line is drawn at 296, but the
    // release still reports 299.
    m_position = PositionAt(sourcePoint);
    const QSize area = parentWidget()->size();
    if (m_axis == SplitAxis::Rows) {
        const int top = std::clamp(m_position, 0, std::max(0, area.height() - kTrackLineThickness));
        setGeometry(0, top, area.width(), kTrackLineThickness);
    } else {
        const int left = std::clamp(m_position, 0, std::max(0, area.width() - kTrackLineThickness));
        setGeometry(left, 0, kTrackLineThickness, area.height());
    }
}

// Ends the drag without running the release action. The source may have been destroyed meanwhile,
// which leaves only the own state to reset; the keyboard is released only while source still holds
// it, so a grab taken by another widget stays.
void SplitTrackLine::Stop()
{
    if (m_source) {
        m_source->removeEventFilter(this);
        if (QWidget::keyboardGrabber() == m_source)
            m_source->releaseKeyboard();
    }
    m_source = nullptr;
    m_onRelease = nullptr;
    hide();
}

bool SplitTrackLine::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != m_source.data())
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseMove:
        Follow(static_cast<QMouseEvent*>(event)->position());
        return true;
    case QEvent::MouseButtonRelease: {
        Follow(static_cast<QMouseEvent*>(event)->position());
        // The action and the position are taken out first because Stop clears the action. Stop
        // runs before the call so that the action finds the drag over, with the line hidden, the
        // keyboard free and Begin usable again.
        const std::function<void(int)> release = std::move(m_onRelease);
        const int position = m_position;
        Stop();
        if (release)
            release(position);
        return true;
    }
    // Keys are swallowed during the drag, so none acts on the source; Escape also drops the
    // release action uncalled.
    case QEvent::KeyPress:
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape)
            Stop();
        return true;
    case QEvent::KeyRelease:
        return true;
    // Everything else, such as painting, goes on to the source as usual.
    default:
        return false;
    }
}

// ---------------------------------------------------------------- split box

SplitBox::SplitBox(SplitAxis axis, std::function<void(SplitBox*, QPoint)> onPress)
    : m_axis(axis), m_onPress(std::move(onPress))
{
    const bool rows = axis == SplitAxis::Rows;
    setObjectName(rows ? QStringLiteral("rowSplitBox") : QStringLiteral("columnSplitBox"));
    setCursor(rows ? Qt::SplitVCursor : Qt::SplitHCursor);
    // Fixed along the scroll bar, so a layout gives the box exactly the depth from sizeHint.
    setSizePolicy(rows ? QSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed)
                       : QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred));
}

QSize SplitBox::sizeHint() const
{
    // The style's scroll bar width makes the box as wide as its bar: with an extent of 16, a row
    // box is 16 by 7.
    const int across = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return m_axis == SplitAxis::Rows ? QSize(across, kSplitBoxDepth) : QSize(kSplitBoxDepth, across);
}

void SplitBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOption option;
    option.initFrom(this);
    // initFrom does not set this state, and the style draws the bevel as standing out only with
    // it.
    option.state |= QStyle::State_Raised;
    painter.fillRect(rect(), palette().button());
    style()->drawPrimitive(QStyle::PE_PanelButtonBevel, &option, &painter, this);
}

void SplitBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_onPress) {
        QWidget::mousePressEvent(event);
        return;
    }
    m_onPress(this, event->position().toPoint());
}

// ---------------------------------------------------------------- bars

namespace {

// A bar between two panes: a press starts the splitter's drag, a double click its join.
class PaneBar : public QSplitterHandle
{
public:
    PaneBar(Qt::Orientation orientation, QSplitter* parent, const PaneSplitter::BarActions& actions)
        : QSplitterHandle(orientation, parent), m_actions(actions)
    {
    }

protected:
    // The base class is not called, so QSplitterHandle never begins a drag of its own. The point
    // passed on is relative to the bar.
    void mousePressEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_actions.press)
            m_actions.press(this, event->position().toPoint());
    }
    // The drag belongs to the tracking line; the bar never moves the panes as the pointer goes.
    void mouseMoveEvent(QMouseEvent*) override {}
    // After Escape has removed the line's filter, the button's release reaches the bar itself; it
    // must change nothing.
    void mouseReleaseEvent(QMouseEvent*) override {}
    // Qt sends a press and a release before the double click, so the press action has already run
    // once by now.
    void mouseDoubleClickEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && m_actions.doubleClick)
            m_actions.doubleClick();
    }

private:
    PaneSplitter::BarActions m_actions;
};

} // namespace

PaneSplitter::PaneSplitter(Qt::Orientation orientation, BarActions actions)
    : QSplitter(orientation), m_actions(std::move(actions))
{
}

// QSplitter asks for a handle when a widget is added, not in its constructor, so m_actions is
// already set. Each bar keeps its own copy.
QSplitterHandle* PaneSplitter::createHandle() { return new PaneBar(orientation(), this, m_actions); }

} // namespace platform
