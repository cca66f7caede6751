// The diagram frame: a splitter client whose first pane is a view of the document, split into
// at most two rows and two columns of views of the same document.
#include "diagram/SKFRAME.h"
#include "diagram/SKDOC.h"
#include "diagram/SKVIEW.h"

#include "platform/mdi.h"
#include "platform/menu.h"
#include "platform/src/wnd_qt.h"
#include "platform/winapp.h"

#include <gtest/gtest.h>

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
    auto* rows = qobject_cast<QSplitter*>(splitter.WndImpl().widget.data());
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

} // namespace
