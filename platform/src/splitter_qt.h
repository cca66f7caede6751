// The widgets through which a user splits and joins a splitter window's panes: the split boxes
// on the panes' scroll bars, the bars between panes, and the line that follows the pointer
// while either is dragged.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QSplitter>
#include <QtWidgets/QWidget>

#include <functional>

namespace platform {

// What a drag places: a bar between rows (a horizontal line) or between columns (a vertical one).
enum class SplitAxis { Rows, Columns };

// Follows a drag with a line across the splitter's area. The widget that took the press keeps
// the mouse; the line watches its events until the button is released (the line's position
// goes to the release action) or Escape is pressed (nothing happens).
class SplitTrackLine : public QWidget
{
public:
    explicit SplitTrackLine(QWidget* area);

    // Starts following source's pointer; the line stays grabOffset pixels before the pointer
    // (where within a bar the press was), so a release where the press was moves nothing.
    void Begin(QWidget* source, SplitAxis axis, QPoint pressAt, int grabOffset, std::function<void(int)> onRelease);
    bool IsTracking() const { return !m_source.isNull(); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    int PositionAt(QPointF sourcePoint) const;
    void Follow(QPointF sourcePoint);
    void Stop();

    QPointer<QWidget> m_source;
    SplitAxis m_axis = SplitAxis::Rows;
    int m_grabOffset = 0;
    int m_position = 0;
    std::function<void(int)> m_onRelease;
};

// The small handle at the top of a pane's vertical scroll bar (it splits rows) or at the left
// of its horizontal one (columns); pressing it starts the drag that places the new bar.
class SplitBox : public QWidget
{
public:
    SplitBox(SplitAxis axis, std::function<void(SplitBox*, QPoint)> onPress);
    SplitAxis Axis() const { return m_axis; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    SplitAxis m_axis;
    std::function<void(SplitBox*, QPoint)> m_onPress;
};

// A splitter whose bars the user drags with a tracking line and joins with a double click.
class PaneSplitter : public QSplitter
{
public:
    struct BarActions
    {
        std::function<void(QSplitterHandle* bar, QPoint pressAt)> press;
        std::function<void()> doubleClick;
    };
    PaneSplitter(Qt::Orientation orientation, BarActions actions);

protected:
    QSplitterHandle* createHandle() override;

private:
    BarActions m_actions;
};

} // namespace platform
