// The diagram frame: a splitter client whose first pane is a view of the document, split into
// at most two rows and two columns of views of the same document.
#include "diagram/SKFRAME.h"
#include "diagram/SKPALETTE.h"
#include "diagram/SKDOC.h"
#include "diagram/SKVIEW.h"

#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/src/wnd_qt.h"
#include "platform/winapp.h"
#include "platform/afxres.h"

#include <gtest/gtest.h>

#include <QtCore/QCoreApplication>
#include <QtGui/QKeyEvent>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QSplitter>

namespace {

constexpr UINT kFrameId = 9300;

int ViewCount(SK_Document& document)
{
    int count = 0;
    for (POSITION pos = document.GetFirstViewPosition(); pos; document.GetNextView(pos))
        ++count;
    return count;
}

// A user at a splitter: presses a split box or a bar and moves over points of the splitter's
// own area. The mouse stays with the widget that took the press, as it does on a screen, and
// what a release or double click changes runs once the event has been handled.
class SplitterUser
{
public:
    explicit SplitterUser(CSplitterWnd& splitter) : m_area(splitter.WndImpl().widget.data()) {}

    QWidget* Area() const { return m_area; }
    QWidget* Box(const char* name) const { return m_area->findChild<QWidget*>(QString::fromLatin1(name)); }
    QWidget* Tracker() const { return m_area->findChild<QWidget*>(QStringLiteral("splitTracker")); }
    QSplitter* Rows() const { return m_area->findChild<QSplitter*>(QString(), Qt::FindDirectChildrenOnly); }
    QWidget* RowBar() const { return Rows()->handle(1); }
    QWidget* ColumnBar() const { return qobject_cast<QSplitter*>(Rows()->widget(0))->handle(1); }
    // Where a widget's middle is in the area.
    QPoint MiddleOf(QWidget* widget) const { return widget->mapTo(m_area, widget->rect().center()); }

    void Press(QWidget* source, QPoint at)
    {
        m_source = source;
        Send(QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    }
    void MoveTo(QPoint at) { Send(QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton); }
    void Release(QPoint at)
    {
        Send(QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
        QCoreApplication::sendPostedEvents();
    }
    void Drag(QWidget* source, QPoint to)
    {
        const QPoint from = MiddleOf(source);
        Press(source, from);
        MoveTo((from + to) / 2);
        MoveTo(to);
        Release(to);
    }
    // Escape goes where the keyboard is grabbed.
    void Escape()
    {
        QWidget* grabber = QWidget::keyboardGrabber();
        ASSERT_NE(grabber, nullptr);
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(grabber, &key);
    }
    // A double click arrives as a click first.
    void DoubleClick(QWidget* source)
    {
        const QPoint at = MiddleOf(source);
        Press(source, at);
        Release(at);
        Send(QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
        Release(at);
    }

private:
    void Send(QEvent::Type type, QPoint inArea, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF local = m_source->mapFrom(m_area, inArea);
        QMouseEvent event(type, local, local, m_source->mapToGlobal(local), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(m_source, &event);
    }

    QWidget* m_area;
    QPointer<QWidget> m_source;
};

int Height(CWnd* pane) { return pane->WndImpl().widget->height(); }
int Width(CWnd* pane) { return pane->WndImpl().widget->width(); }

class DiagramFrame : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::EnsureGuiApplication();
        platform::RegisterMenuResource(kFrameId, {});
        main = new CMDIFrameWnd;
        ASSERT_TRUE(main->LoadFrame(kFrameId));
        document.OnNewDocument();
    }
    void TearDown() override
    {
        if (main->IsWindow())
            main->DestroyWindow();
    }

    SK_Frame* OpenFrame()
    {
        CCreateContext context;
        context.m_pNewViewClass = RUNTIME_CLASS(SK_View);
        context.m_pCurrentDoc = &document;
        auto* frame = new SK_Frame;
        EXPECT_TRUE(frame->Create(nullptr, "diagram", WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW,
                                  CRect(0, 0, 400, 300), main, &context));
        return frame;
    }

    CMDIFrameWnd* main = nullptr;
    SK_Document document;
};

TEST_F(DiagramFrame, MinimisingHidesThePaletteOfTheActiveView)
{
    SK_Frame* frame = OpenFrame();
    auto* view = dynamic_cast<SK_View*>(frame->GetSplitter().GetPane(0, 0));
    ASSERT_NE(view, nullptr);
    frame->SetActiveView(view);
    if (!view->GetPalette())
        view->OnInitialUpdate();
    ASSERT_NE(view->GetPalette(), nullptr);
    view->OnCmdMsg(ID_DIAGRAM_PALETTE, CN_COMMAND, nullptr, nullptr);   // the palette command shows it
    ASSERT_TRUE(view->GetPalette()->IsWindowVisible());
    frame->SendMessage(WM_SIZE, SIZE_MINIMIZED, 0);
    EXPECT_FALSE(view->GetPalette()->IsWindowVisible());
}

TEST_F(DiagramFrame, SplitsIntoUpToTwoByTwoViewsOfTheDocumentAndJoinsAgain)
{
    SK_Frame* frame = OpenFrame();
    CSplitterWnd& splitter = frame->GetSplitter();
    EXPECT_EQ(frame->GetDlgItem(AFX_IDW_PANE_FIRST), &splitter);
    auto* first = dynamic_cast<SK_View*>(splitter.GetPane(0, 0));
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetDocument(), &document);
    EXPECT_EQ(first->GetDlgCtrlID(), int(AFX_IDW_PANE_FIRST));

    EXPECT_TRUE(splitter.SplitColumn(150));
    EXPECT_TRUE(splitter.SplitRow(100));
    EXPECT_FALSE(splitter.SplitRow(50));   // two rows at most
    ASSERT_EQ(ViewCount(document), 4);
    auto* corner = dynamic_cast<SK_View*>(splitter.GetPane(1, 1));
    ASSERT_NE(corner, nullptr);
    EXPECT_EQ(corner->GetDlgCtrlID(), splitter.IdFromRowCol(1, 1));
    EXPECT_NE(corner->GetGrid(), nullptr);   // new panes get their initial update
    EXPECT_EQ(splitter.GetPane(2, 0), nullptr);

    // The rows' bars move together.
    auto* rows = splitter.WndImpl().widget->findChild<QSplitter*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(rows, nullptr);
    auto* top = qobject_cast<QSplitter*>(rows->widget(0));
    auto* bottom = qobject_cast<QSplitter*>(rows->widget(1));
    ASSERT_TRUE(top && bottom);
    top->setSizes({120, 200});
    Q_EMIT top->splitterMoved(120, 1);
    EXPECT_EQ(bottom->sizes(), top->sizes());

    // Deleting the first column keeps the second one's views, renumbered.
    SK_View* kept = corner;
    splitter.DeleteColumn(0);
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    EXPECT_EQ(splitter.GetPane(1, 0), kept);
    EXPECT_EQ(kept->GetDlgCtrlID(), splitter.IdFromRowCol(1, 0));
    splitter.DeleteRow(0);
    splitter.DeleteRow(0);   // the last pane stays
    EXPECT_EQ(ViewCount(document), 1);
    EXPECT_EQ(splitter.GetPane(0, 0), kept);

    frame->DestroyWindow();
    EXPECT_EQ(ViewCount(document), 0);
}

TEST_F(DiagramFrame, AContextWithoutAViewClassFailsTheFrame)
{
    auto* frame = new SK_Frame;
    CCreateContext context;
    context.m_pCurrentDoc = &document;
    EXPECT_FALSE(frame->Create(nullptr, "diagram", WS_CHILD | WS_OVERLAPPEDWINDOW, CRect(0, 0, 400, 300), main, &context));
    delete frame;   // a frame that never lived stays its creator's
}

// A frame on screen whose first view had its first update, as a document template opens it.
class DiagramFrameByMouse : public DiagramFrame
{
protected:
    void SetUp() override
    {
        DiagramFrame::SetUp();
        main->ShowWindow(SW_SHOW);
        frame = OpenFrame();
        View(0, 0)->OnInitialUpdate();
        QCoreApplication::processEvents();
        user = std::make_unique<SplitterUser>(frame->GetSplitter());
    }
    void TearDown() override
    {
        user.reset();
        DiagramFrame::TearDown();
    }

    SK_View* View(int row, int col) { return dynamic_cast<SK_View*>(frame->GetSplitter().GetPane(row, col)); }
    // Two rows and two columns, each pane scrolled to its own place.
    void SplitInFour()
    {
        CSplitterWnd& splitter = frame->GetSplitter();
        ASSERT_TRUE(splitter.SplitRow(120));
        ASSERT_TRUE(splitter.SplitColumn(150));
        QCoreApplication::processEvents();
        for (int row = 0; row < 2; ++row)
            for (int col = 0; col < 2; ++col)
                View(row, col)->ScrollToPosition(CPoint(10 + 20 * col, 30 + 40 * row));
    }

    SK_Frame* frame = nullptr;
    std::unique_ptr<SplitterUser> user;
};

TEST_F(DiagramFrameByMouse, DraggingTheSplitBoxesSplitsWhereReleasedUpToTwoByTwo)
{
    CSplitterWnd& splitter = frame->GetSplitter();
    SK_View* first = View(0, 0);
    first->ScrollToPosition(CPoint(60, 80));

    // While the row box is dragged a line follows the pointer; the split waits for the release.
    QWidget* rowBox = user->Box("rowSplitBox");
    ASSERT_NE(rowBox, nullptr);
    EXPECT_TRUE(rowBox->isVisible());
    user->Press(rowBox, user->MiddleOf(rowBox));
    user->MoveTo(QPoint(100, 120));
    ASSERT_TRUE(user->Tracker()->isVisible());
    EXPECT_EQ(user->Tracker()->y(), 120);
    EXPECT_EQ(user->Tracker()->width(), user->Area()->width());
    EXPECT_EQ(splitter.GetRowCount(), 1);
    user->Release(QPoint(100, 120));

    EXPECT_FALSE(user->Tracker()->isVisible());
    ASSERT_EQ(splitter.GetRowCount(), 2);
    EXPECT_EQ(Height(first), 120);
    SK_View* below = View(1, 0);
    ASSERT_NE(below, nullptr);
    EXPECT_NE(below, first);
    EXPECT_EQ(below->GetDocument(), &document);
    EXPECT_EQ(below->GetScrollPosition(), CPoint(60, 80));
    EXPECT_EQ(user->Box("rowSplitBox"), nullptr);   // two rows at most

    // The column box now sits on the bottom left pane.
    QWidget* columnBox = user->Box("columnSplitBox");
    ASSERT_NE(columnBox, nullptr);
    EXPECT_TRUE(below->WndImpl().widget->isAncestorOf(columnBox));
    below->ScrollToPosition(CPoint(30, 200));
    user->Drag(columnBox, QPoint(150, 50));

    ASSERT_EQ(splitter.GetColumnCount(), 2);
    EXPECT_EQ(Width(first), 150);
    EXPECT_EQ(Width(below), 150);   // the columns line up across the rows
    EXPECT_EQ(View(0, 1)->GetScrollPosition(), CPoint(60, 80));
    EXPECT_EQ(View(1, 1)->GetScrollPosition(), CPoint(30, 200));
    EXPECT_EQ(user->Box("rowSplitBox"), nullptr);
    EXPECT_EQ(user->Box("columnSplitBox"), nullptr);
    EXPECT_EQ(ViewCount(document), 4);
}

TEST_F(DiagramFrameByMouse, ASplitBoxReleasedWithoutRoomOrAfterEscapeSplitsNothing)
{
    const int height = user->Area()->height();
    const int width = user->Area()->width();
    struct Case
    {
        const char* box;
        QPoint release;
        bool escape;
    };
    const Case cases[] = {
        {"rowSplitBox", QPoint(100, 5), false},            // the top pane would be under 10 pixels
        {"rowSplitBox", QPoint(100, height - 5), false},   // the bottom one would
        {"columnSplitBox", QPoint(5, 100), false},
        {"rowSplitBox", QPoint(100, 120), true},
        {"columnSplitBox", QPoint(150, 100), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.box << " to " << c.release.x() << "," << c.release.y()
                                        << (c.escape ? " with Escape" : ""));
        QWidget* box = user->Box(c.box);
        ASSERT_NE(box, nullptr);
        user->Press(box, user->MiddleOf(box));
        user->MoveTo(c.release);
        if (c.escape) {
            user->Escape();
            EXPECT_FALSE(user->Tracker()->isVisible());
            EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
        }
        user->Release(c.release);
        EXPECT_EQ(frame->GetSplitter().GetRowCount(), 1);
        EXPECT_EQ(frame->GetSplitter().GetColumnCount(), 1);
        EXPECT_EQ(ViewCount(document), 1);
        EXPECT_EQ(QWidget::keyboardGrabber(), nullptr);
    }
    EXPECT_EQ(Width(View(0, 0)), width);
}

TEST_F(DiagramFrameByMouse, DraggingABarMovesItAndPastTheLeastPaneJoins)
{
    enum Bar { RowBar, ColumnBar };
    struct Case
    {
        const char* name;
        Bar bar;
        int to;    // where the pointer goes along the bar's axis; -1 the far edge
        bool escape;
        int rows, cols;
        int keptRow, keptCol;   // the pane now first, before the drag
    };
    const Case cases[] = {
        {"row bar down 40", RowBar, 160, false, 2, 2, 0, 0},
        {"row bar to the top", RowBar, 0, false, 1, 2, 1, 0},
        {"row bar to the bottom", RowBar, -1, false, 1, 2, 0, 0},
        {"column bar to the left", ColumnBar, 0, false, 2, 1, 0, 1},
        {"column bar to the right", ColumnBar, -1, false, 2, 1, 0, 0},
        {"row bar dragged, then Escape", RowBar, 0, true, 2, 2, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SplitInFour();
        CSplitterWnd& splitter = frame->GetSplitter();
        SK_View* kept = View(c.keptRow, c.keptCol);
        const CPoint keptPosition = kept->GetScrollPosition();
        const int topHeight = Height(View(0, 0));

        QWidget* bar = c.bar == RowBar ? user->RowBar() : user->ColumnBar();
        const QPoint from = user->MiddleOf(bar);
        const QSize area = user->Area()->size();
        const int to = c.to >= 0 ? c.to : (c.bar == RowBar ? area.height() : area.width());
        const QPoint target = c.bar == RowBar ? QPoint(from.x(), to) : QPoint(to, from.y());
        user->Press(bar, from);
        user->MoveTo(target);
        if (c.escape)
            user->Escape();
        user->Release(target);

        EXPECT_EQ(splitter.GetRowCount(), c.rows);
        EXPECT_EQ(splitter.GetColumnCount(), c.cols);
        EXPECT_EQ(ViewCount(document), c.rows * c.cols);
        ASSERT_EQ(View(0, 0), kept);
        EXPECT_EQ(kept->GetScrollPosition(), keptPosition);
        if (c.rows == 2 && c.cols == 2) {
            EXPECT_EQ(Height(View(0, 0)), c.escape ? topHeight : topHeight + to - from.y());
        }
        // Join what is left, for the next case.
        splitter.DeleteRow(1);
        splitter.DeleteColumn(1);
    }
}

TEST_F(DiagramFrameByMouse, ADoubleClickOnABarRemovesTheSecondRowOrColumn)
{
    SplitInFour();
    CSplitterWnd& splitter = frame->GetSplitter();
    user->DoubleClick(user->RowBar());
    EXPECT_EQ(splitter.GetRowCount(), 1);
    EXPECT_NE(user->Box("rowSplitBox"), nullptr);   // the row may be split again

    user->DoubleClick(user->ColumnBar());
    EXPECT_EQ(splitter.GetColumnCount(), 1);
    EXPECT_EQ(ViewCount(document), 1);
    EXPECT_EQ(View(0, 0)->GetScrollPosition(), CPoint(10, 30));
    EXPECT_NE(user->Box("columnSplitBox"), nullptr);
}

} // namespace
