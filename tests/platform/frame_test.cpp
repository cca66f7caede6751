// Frames and the program's run: open, route a command, close, end the loop.
#include "platform/framewnd.h"
#include "platform/msgbox.h"
#include "platform/src/wnd_qt.h"
#include "platform/winapp.h"
#include "resources/resource_ids.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <deque>

using namespace resources;

namespace {

int g_framesAlive = 0;
int g_commandsRun = 0;

class MainFrame : public CFrameWnd
{
public:
    MainFrame() { ++g_framesAlive; }
    ~MainFrame() override { --g_framesAlive; }
    void OnRunEvaluate() { ++g_commandsRun; }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(MainFrame, CFrameWnd)
    ON_COMMAND(ID_RUN_EVALUATE_PROJECT, &MainFrame::OnRunEvaluate)
END_MESSAGE_MAP()

class FrameTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        g_framesAlive = 0;
        g_commandsRun = 0;
    }
};

TEST_F(FrameTest, LoadFrameTakesItsTitleFromTheResourceString)
{
    CWinApp app("Tarvo VELMAR Products");
    AfxRegisterString(128, "Velmar\nYQWPRJ");
    auto* frame = new MainFrame;
    ASSERT_TRUE(frame->LoadFrame(128));
    EXPECT_EQ(frame->GetTitle(), "Velmar");
    EXPECT_EQ(frame->GetWindowText(), "Velmar");
    EXPECT_EQ(frame->m_nIDHelp, 128u);

    auto* untitled = new MainFrame;
    ASSERT_TRUE(untitled->LoadFrame(4242));
    EXPECT_EQ(untitled->GetTitle(), "Tarvo VELMAR Products") << "without a string the application's title";

    frame->DestroyWindow();
    untitled->DestroyWindow();
    EXPECT_EQ(g_framesAlive, 0) << "frames delete themselves with their window";
}

TEST_F(FrameTest, ClosingAFrameByItsWidgetGoesThroughWmClose)
{
    CWinApp app;
    auto* frame = new MainFrame;
    ASSERT_TRUE(frame->Create(nullptr, "Velmar"));
    frame->ActivateFrame();
    EXPECT_TRUE(frame->IsWindowVisible());

    frame->WndImpl().widget->close();  // as the user's click on the window's close button
    EXPECT_EQ(g_framesAlive, 1) << "closing is posted, never done inside the widget's event";
    ASSERT_TRUE(velmar_test::RunEventsUntil([] { return g_framesAlive == 0; }));
}

// The program's shape: InitInstance makes the main frame; the frame closing ends the run.
class ProgramApp : public CWinApp
{
public:
    ProgramApp() : CWinApp("Velmar") {}
    std::deque<BOOL> m_saveAnswers;
    int m_saveQuestions = 0;
    bool m_failInit = false;
    bool m_exited = false;

    BOOL InitInstance() override
    {
        auto* frame = new MainFrame;
        if (!frame->Create(nullptr, "Velmar")) {
            delete frame;
            return FALSE;
        }
        m_pMainWnd = frame;
        if (m_failInit)
            return FALSE;
        frame->ShowWindow(SW_SHOW);
        // A command from the menu, then two attempts to close: the first is refused.
        frame->PostMessage(WM_COMMAND, MAKEWPARAM(ID_RUN_EVALUATE_PROJECT, 0));
        frame->PostMessage(WM_CLOSE);
        frame->PostMessage(WM_CLOSE);
        return TRUE;
    }
    BOOL SaveAllModified() override
    {
        ++m_saveQuestions;
        const BOOL answer = m_saveAnswers.empty() ? TRUE : m_saveAnswers.front();
        if (!m_saveAnswers.empty())
            m_saveAnswers.pop_front();
        return answer;
    }
    int ExitInstance() override
    {
        m_exited = true;
        return CWinApp::ExitInstance() + 5;
    }
};

TEST_F(FrameTest, ProgramRunsUntilTheMainFrameCloses)
{
    ProgramApp app;
    app.m_saveAnswers = {FALSE, TRUE};
    char program[] = "/opt/velmar/bin/velmar";
    char switchA[] = "/A:Plexo";
    char project[] = "/P:My Project";
    char* argv[] = {program, switchA, project, nullptr};

    EXPECT_EQ(AfxWinMain(3, argv), 5) << "ExitInstance's answer is the program's";
    EXPECT_EQ(g_commandsRun, 1);
    EXPECT_EQ(app.m_saveQuestions, 2) << "the first close was refused";
    EXPECT_EQ(g_framesAlive, 0);
    EXPECT_EQ(app.m_pMainWnd, nullptr);
    EXPECT_TRUE(app.m_exited);
    EXPECT_STREQ(app.m_pszExeName, "velmar");
    EXPECT_STREQ(app.m_lpCmdLine, "/A:Plexo \"/P:My Project\"");
    ASSERT_EQ(app.GetArguments().size(), 2u);
    EXPECT_EQ(app.GetArguments()[1], "/P:My Project");
}

TEST_F(FrameTest, FailedStartUpDestroysTheMainWindowAndSkipsTheLoop)
{
    ProgramApp app;
    app.m_failInit = true;
    char program[] = "velmar";
    char* argv[] = {program, nullptr};
    EXPECT_EQ(AfxWinMain(1, argv), 5);
    EXPECT_EQ(g_framesAlive, 0);
    EXPECT_EQ(g_commandsRun, 0);
    EXPECT_TRUE(app.m_exited);
}

} // namespace
