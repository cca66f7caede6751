// Command routing through message maps: view, document, frame, application.
#include "platform/afxres.h"
#include "platform/framewnd.h"
#include "platform/winapp.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// From 100 to 103 each id has one handler fewer at the front of the route, so the target that
// answers shows how far a command travelled.
enum : UINT {
    ID_EVERYONE = 100,     // handled by view, document, frame and application
    ID_DOC_FRAME_APP = 101,
    ID_FRAME_APP = 102,
    ID_APP_ONLY = 103,
    ID_NOBODY = 104,
    ID_GATED = 105,        // the frame's update handler decides
    ID_UNHANDLED_UI = 106, // an update handler but no command handler
    ID_RECENT_FIRST = ID_FILE_MRU_FILE1,
    ID_RECENT_LAST = ID_FILE_MRU_FILE6,
};

// Both lists are shared by all tests in the file. SetUp and Choose clear g_trace, but g_updates is
// cleared only by the test that reads it.
std::vector<std::string> g_trace;    // command handlers that ran
std::vector<std::string> g_updates;  // update handlers that ran

void Trace(const char* who, UINT id)
{
    g_trace.push_back(std::string(who) + ":" + std::to_string(id));
}

// A plain command target without a window: in the routing tests commands reach it only through
// TestView::OnCmdMsg.
class TestDoc : public CCmdTarget
{
public:
    void OnEveryone() { Trace("doc", ID_EVERYONE); }
    void OnDocFrameApp() { Trace("doc", ID_DOC_FRAME_APP); }
    DECLARE_MESSAGE_MAP()
};

// The second argument names the base class whose map is searched when this one has no entry.
BEGIN_MESSAGE_MAP(TestDoc, CCmdTarget)
    ON_COMMAND(ID_EVERYONE, &TestDoc::OnEveryone)
    ON_COMMAND(ID_DOC_FRAME_APP, &TestDoc::OnDocFrameApp)
END_MESSAGE_MAP()

// Stands in for a view: its own map first, then its document.
class TestView : public CWnd
{
public:
    TestDoc* m_doc = nullptr;
    bool m_passGateUpdate = true;

    // The || stops at the first target that handles the message, so the document is asked only
    // after the view's own map has declined. Swapping the operands would let the document take
    // ID_EVERYONE from the view. A null m_doc ends the search here with FALSE, and the frame is
    // tried next.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pInfo) override
    {
        return CWnd::OnCmdMsg(nID, nCode, pExtra, pInfo) ||
               (m_doc && m_doc->OnCmdMsg(nID, nCode, pExtra, pInfo));
    }
    void OnEveryone() { Trace("view", ID_EVERYONE); }
    // ContinueRouting leaves the request unanswered, so the next target's update handler is
    // consulted. Calling Enable answers it and ends the pass.
    void OnUpdateGated(CCmdUI* pCmdUI)
    {
        g_updates.push_back("view:" + std::to_string(pCmdUI->m_nID));
        if (m_passGateUpdate)
            pCmdUI->ContinueRouting();
        else
            pCmdUI->Enable(TRUE);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestView, CWnd)
    ON_COMMAND(ID_EVERYONE, &TestView::OnEveryone)
    ON_UPDATE_COMMAND_UI(ID_GATED, &TestView::OnUpdateGated)
END_MESSAGE_MAP()

class TestFrame : public CFrameWnd
{
public:
    bool m_gateOpen = false;

    void OnEveryone() { Trace("frame", ID_EVERYONE); }
    void OnDocFrameApp() { Trace("frame", ID_DOC_FRAME_APP); }
    void OnFrameApp() { Trace("frame", ID_FRAME_APP); }
    void OnGated() { Trace("frame", ID_GATED); }
    // The check mark mirrors the gate, so a test can tell that this handler ran to its end. It
    // adds nothing to g_updates.
    void OnUpdateGated(CCmdUI* pCmdUI)
    {
        pCmdUI->Enable(m_gateOpen);
        pCmdUI->SetCheck(m_gateOpen ? 1 : 0);
    }
    void OnUpdateUnhandled(CCmdUI* pCmdUI) { pCmdUI->SetText("Only a label"); }
    // One handler serves the whole range and learns from nID which entry was chosen.
    void OnRecent(UINT nID) { Trace("recent", nID); }
    void OnUpdateRecent(CCmdUI* pCmdUI) { pCmdUI->SetRadio(pCmdUI->m_nID == ID_RECENT_FIRST + 2); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestFrame, CFrameWnd)
    ON_COMMAND(ID_EVERYONE, &TestFrame::OnEveryone)
    ON_COMMAND(ID_DOC_FRAME_APP, &TestFrame::OnDocFrameApp)
    ON_COMMAND(ID_FRAME_APP, &TestFrame::OnFrameApp)
    ON_COMMAND(ID_GATED, &TestFrame::OnGated)
    ON_UPDATE_COMMAND_UI(ID_GATED, &TestFrame::OnUpdateGated)
    ON_UPDATE_COMMAND_UI(ID_UNHANDLED_UI, &TestFrame::OnUpdateUnhandled)
    ON_COMMAND_RANGE(ID_RECENT_FIRST, ID_RECENT_LAST, &TestFrame::OnRecent)
    ON_UPDATE_COMMAND_UI_RANGE(ID_RECENT_FIRST, ID_RECENT_LAST, &TestFrame::OnUpdateRecent)
END_MESSAGE_MAP()

// A derived frame replaces one handler of its base and inherits the rest.
class DerivedFrame : public TestFrame
{
public:
    // This overrides nothing in C++ terms. It wins because the derived map is searched before the
    // map of TestFrame, which still lists OnFrameApp for the same id.
    void OnFrameAppDerived() { Trace("derived", ID_FRAME_APP); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(DerivedFrame, TestFrame)
    ON_COMMAND(ID_FRAME_APP, &DerivedFrame::OnFrameAppDerived)
END_MESSAGE_MAP()

class TestApp : public CWinApp
{
public:
    void OnEveryone() { Trace("app", ID_EVERYONE); }
    void OnDocFrameApp() { Trace("app", ID_DOC_FRAME_APP); }
    void OnFrameApp() { Trace("app", ID_FRAME_APP); }
    void OnAppOnly() { Trace("app", ID_APP_ONLY); }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestApp, CWinApp)
    ON_COMMAND(ID_EVERYONE, &TestApp::OnEveryone)
    ON_COMMAND(ID_DOC_FRAME_APP, &TestApp::OnDocFrameApp)
    ON_COMMAND(ID_FRAME_APP, &TestApp::OnFrameApp)
    ON_COMMAND(ID_APP_ONLY, &TestApp::OnAppOnly)
END_MESSAGE_MAP()

template <class Frame>
class RoutingTest : public ::testing::Test
{
protected:
    // The order matters: the frame window must exist before the view can be created as its child,
    // and the view joins the command route only through SetActiveView.
    void SetUp() override
    {
        velmar_test::EnsureGui();
        g_trace.clear();
        // The frame must be on the heap and must be ended with DestroyWindow, not with delete.
        m_frame = new Frame;  // deletes itself when destroyed
        ASSERT_TRUE(m_frame->Create(nullptr, "Routing"));
        ASSERT_TRUE(m_view.CreateEx(0, nullptr, nullptr, WS_CHILD, RECT{0, 0, 10, 10}, m_frame, 1));
        m_view.m_doc = &m_doc;
        m_frame->SetActiveView(&m_view);
    }
    // Runs before the fixture's members are destroyed, so the child window goes down with the
    // frame while m_view is still a live object.
    void TearDown() override
    {
        if (m_frame->IsWindow())
            m_frame->DestroyWindow();
    }

    // A command chosen from a menu: WM_COMMAND with notification code 0 and no control.
    std::vector<std::string> Choose(UINT id)
    {
        // Clearing first means the result holds only what this command ran. SendMessage returns
        // after the handlers have finished, so the trace is complete when it is copied out. The id
        // travels in a WORD and must fit in 16 bits, as the largest one used here, 57622, does.
        g_trace.clear();
        m_frame->SendMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(id), 0), 0);
        return g_trace;
    }

    // Nothing here passes the application object to the frame; its existence is enough to put it
    // at the end of the route.
    TestApp m_app;
    TestDoc m_doc;
    TestView m_view;
    Frame* m_frame = nullptr;
};

using CommandRouting = RoutingTest<TestFrame>;
using DerivedRouting = RoutingTest<DerivedFrame>;

TEST_F(CommandRouting, FirstTargetOnTheRouteHandlesTheCommand)
{
    struct Case
    {
        UINT id;
        std::vector<std::string> expected;
    };
    // The route is view, document, frame, application. For example, 101 is missing from the view's
    // map, so the document takes it, and the handlers in frame and application do not run.
    const Case cases[] = {
        {ID_EVERYONE, {"view:100"}},
        {ID_DOC_FRAME_APP, {"doc:101"}},
        {ID_FRAME_APP, {"frame:102"}},
        {ID_APP_ONLY, {"app:103"}},
        {ID_NOBODY, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Choose(c.id), c.expected) << "command " << c.id;
}

TEST_F(CommandRouting, WithoutActiveViewTheFrameComesFirst)
{
    // The document is reached only through the view, so it drops out too: 101 now goes to the
    // frame although the document has a handler for it.
    m_frame->SetActiveView(nullptr);
    EXPECT_EQ(Choose(ID_EVERYONE), std::vector<std::string>{"frame:100"});
    EXPECT_EQ(Choose(ID_DOC_FRAME_APP), std::vector<std::string>{"frame:101"});
}

TEST_F(CommandRouting, DestroyedViewLeavesTheRoute)
{
    // No SetActiveView(nullptr) is needed: destroying the window is enough for the frame to forget
    // the view. If it did not, the trace would read "view:100".
    m_view.DestroyWindow();
    EXPECT_EQ(Choose(ID_EVERYONE), std::vector<std::string>{"frame:100"});
}

TEST_F(CommandRouting, UpdateHandlerGatesTheMenuCommand)
{
    // m_gateOpen starts as false, so the first query sees the command disabled and unchecked.
    platform::CommandState state = platform::QueryCommandState(*m_frame, ID_GATED);
    EXPECT_FALSE(state.enabled);
    EXPECT_EQ(state.check, 0);
    // The command is sent straight to the frame without a menu, so the frame itself must consult
    // the update handler before it runs OnGated.
    EXPECT_TRUE(Choose(ID_GATED).empty()) << "a disabled command must not run";

    m_frame->m_gateOpen = true;
    state = platform::QueryCommandState(*m_frame, ID_GATED);
    EXPECT_TRUE(state.enabled);
    EXPECT_EQ(state.check, 1);
    EXPECT_EQ(Choose(ID_GATED), std::vector<std::string>{"frame:105"});
}

TEST_F(CommandRouting, UpdatePassFollowsTheRouteAndStopsAtTheFirstAnswer)
{
    // The view passes the request on: the frame's rule decides.
    g_updates.clear();
    // The trace names only the view because the frame's handler does not record itself; the
    // frame's part shows in the result, which is disabled.
    EXPECT_FALSE(platform::QueryCommandState(*m_frame, ID_GATED).enabled);
    EXPECT_EQ(g_updates, std::vector<std::string>{"view:105"});

    // The view answers itself: the frame's rule is not asked.
    m_view.m_passGateUpdate = false;
    // m_gateOpen is still false, so an enabled state can only have come from the view.
    EXPECT_TRUE(platform::QueryCommandState(*m_frame, ID_GATED).enabled);
    // The command itself still runs in the frame, since the view has an update handler for this id
    // but no command handler. The two searches may end at different targets.
    EXPECT_EQ(Choose(ID_GATED), std::vector<std::string>{"frame:105"});
}

TEST_F(CommandRouting, CommandsWithoutUpdateHandlerAreEnabledWhenSomeoneHandlesThem)
{
    struct Case
    {
        UINT id;
        bool disableIfNoHandler;
        bool enabled;
    };
    // ID_NOBODY appears twice to show that the flag alone decides the state when neither an update
    // handler nor a command handler is found.
    const Case cases[] = {
        {ID_APP_ONLY, true, true},   // a handler at the end of the route counts
        {ID_NOBODY, true, false},
        {ID_NOBODY, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::QueryCommandState(*m_frame, c.id, c.disableIfNoHandler).enabled, c.enabled)
            << "command " << c.id;
    // Choose has not been called in this test, so an entry here could only come from looking up
    // the handlers.
    EXPECT_TRUE(g_trace.empty()) << "the update pass must not run command handlers";

    const platform::CommandState label = platform::QueryCommandState(*m_frame, ID_UNHANDLED_UI);
    EXPECT_TRUE(label.textSet);
    EXPECT_EQ(label.text, "Only a label");
    EXPECT_TRUE(label.enabled) << "an update handler that leaves the state alone keeps it enabled";
}

TEST_F(CommandRouting, CommandRangeReceivesTheChosenId)
{
    // Both ends of the range belong to it: 57616 and 57621 run the handler, while 57615 and 57622
    // run nothing.
    EXPECT_TRUE(Choose(ID_RECENT_FIRST - 1).empty());
    EXPECT_EQ(Choose(ID_RECENT_FIRST), std::vector<std::string>{"recent:57616"});
    EXPECT_EQ(Choose(ID_FILE_MRU_FILE4), std::vector<std::string>{"recent:57619"});
    EXPECT_EQ(Choose(ID_RECENT_LAST), std::vector<std::string>{"recent:57621"});
    EXPECT_TRUE(Choose(ID_RECENT_LAST + 1).empty());

    // OnUpdateRecent sets the radio mark on the third entry only, so its neighbour must come back
    // without one.
    EXPECT_TRUE(platform::QueryCommandState(*m_frame, ID_RECENT_FIRST + 2).radio);
    EXPECT_FALSE(platform::QueryCommandState(*m_frame, ID_RECENT_FIRST + 3).radio);
}

TEST_F(DerivedRouting, DerivedMapOverridesItsBaseAndInheritsTheRest)
{
    // With the view active, 101 would go to the document and never reach the frame's inherited
    // map.
    m_frame->SetActiveView(nullptr);
    EXPECT_EQ(Choose(ID_FRAME_APP), std::vector<std::string>{"derived:102"});
    EXPECT_EQ(Choose(ID_DOC_FRAME_APP), std::vector<std::string>{"frame:101"});
    EXPECT_EQ(Choose(ID_RECENT_LAST), std::vector<std::string>{"recent:57621"});
}

TEST(CommandTarget, HandlerInfoReportsTheTargetWithoutRunningIt)
{
    TestDoc doc;
    g_trace.clear();
    AFX_CMDHANDLERINFO info;
    // Passing an AFX_CMDHANDLERINFO turns the call into a question: it returns TRUE and names the
    // target, but the handler is not called. A target without an entry for the id returns FALSE.
    EXPECT_TRUE(doc.OnCmdMsg(ID_EVERYONE, CN_COMMAND, nullptr, &info));
    EXPECT_EQ(info.pTarget, &doc);
    EXPECT_TRUE(g_trace.empty());
    EXPECT_FALSE(doc.OnCmdMsg(ID_APP_ONLY, CN_COMMAND, nullptr, &info));
}

} // namespace
