// The process streams list as a toggle: opened from the installed list and label template, closed,
// and opened again from the scenario's own list file.
#include "imports/project_model/stream.h"
#include "platform/mdi.h"
#include "platform/winapp.h"
#include "simulator/strgriddoc.h"
#include "tests/evaluation/eval_fixture.h"

#include <gtest/gtest.h>

namespace {

class StreamsListCommandTest : public EvaluationTest
{
protected:
    void SetUp() override
    {
        EvaluationTest::SetUp();
        AfxRegisterString(142, "\nStream\nStream\nStream List (*.slt)\n.slt\nStream.Document\nStream List Document");
        m_app.AddDocTemplate(CreateStrGridDocTemplate(142));
        m_frame = new CMDIFrameWnd;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_app.m_pMainWnd = m_frame;
        CvlProject project(0, kProject, "BaseCase");
        CvlStream stream("S-1", 3105, &project, 1);
        ASSERT_TRUE(stream.IsValid());
        ASSERT_TRUE(stream.SetValue("Temperature", 40.0, "C"));
    }
    void TearDown() override
    {
        POSITION position = m_app.GetFirstDocTemplatePosition();
        m_app.GetNextDocTemplate(position)->CloseAllDocuments(FALSE);
        m_app.m_pMainWnd = nullptr;
        m_frame->DestroyWindow();
        EvaluationTest::TearDown();
    }

    CWinApp m_app{"Streams"};
    CMDIFrameWnd* m_frame = nullptr;
};

TEST_F(StreamsListCommandTest, OpensClosesAndOpensAgainFromTheScenariosList)
{
    EXPECT_EQ(m_shell->OpenProcessStreamsList(0), 0) << "nothing to close";
    ASSERT_EQ(m_shell->OpenProcessStreamsList(1), 1);
    EXPECT_EQ(m_shell->IsProcessStreamsListOpen(), 1);
    ASSERT_TRUE(Exists("STREAMS.SLT")) << "copied from the installed list";
    POSITION position = m_app.GetFirstDocTemplatePosition();
    CDocTemplate* streams = m_app.GetNextDocTemplate(position);
    ASSERT_EQ(streams->GetDocumentCount(), 1);
    POSITION doc = streams->GetFirstDocPosition();
    auto* document = dynamic_cast<CStrGridDoc*>(streams->GetNextDoc(doc));
    ASSERT_NE(document, nullptr);
    EXPECT_EQ(document->GetTitle(), "Process Streams List");
    EXPECT_FALSE(document->HasError()) << "the installed label template is usable";
    POSITION view = document->GetFirstViewPosition();
    auto* grid = dynamic_cast<CStrGridView*>(document->GetNextView(view));
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->GetValueRowCol(2, 1), "S-1");
    EXPECT_EQ(m_shell->OpenProcessStreamsList(1), 1) << "an open list is brought to the front";
    EXPECT_EQ(streams->GetDocumentCount(), 1);

    EXPECT_EQ(m_shell->OpenProcessStreamsList(0), 1);
    EXPECT_EQ(m_shell->IsProcessStreamsListOpen(), 0);
    EXPECT_EQ(streams->GetDocumentCount(), 0);

    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "STREAMS.SLT"), "# the scenario's own list\n"));
    ASSERT_EQ(m_shell->OpenProcessStreamsList(1), 1);
    EXPECT_EQ(m_shell->IsProcessStreamsListOpen(), 1);
    EXPECT_EQ(File("STREAMS.SLT"), "# the scenario's own list\n") << "an existing list is not replaced";
    EXPECT_TRUE(m_dialogs->Boxes().empty());
}

} // namespace
