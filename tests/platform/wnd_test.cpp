// Windows: creation and destruction, sent and posted messages, registered messages, timers.
#include "platform/paintdc.h"
#include "platform/winapp.h"
#include "platform/wnd.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Exercises the window layer through small CWnd subclasses that record what reaches them. TestWnd
// handlers write to vectors of their own and to the shared g_events list, which gives one order of
// events across several windows; WindowTest empties that list before each test. A sent message
// runs its handler inside the call, while posted messages and timer ticks arrive only when a
// RunEvents helper turns the event loop. PaintCountingWnd counts its paints, and TimerApp sees
// timer ticks before the window does.
constexpr UINT WM_PING = WM_APP + 1;
// The number is known only at run time, so the map lists it with ON_REGISTERED_MESSAGE instead of
// ON_MESSAGE.
const UINT g_findMessage = RegisterWindowMessage("Velmar test: find");

// Shared by the TestWnd objects so that the order between windows can be compared. Entries read
// like "parent:destroy" or "a:ping:1".
std::vector<std::string> g_events;

class TestWnd : public CWnd
{
public:
    explicit TestWnd(std::string name = "wnd") : m_name(std::move(name)) {}

    std::string m_name;
    // Makes OnCreate answer -1, which refuses the creation. It has to be set before the window is
    // created.
    bool m_failCreate = false;
    std::vector<UINT_PTR> m_ticks;
    std::vector<std::pair<WPARAM, LPARAM>> m_pings;
    SIZE m_lastSize;

    // Logs before it decides, so a refused window leaves a create entry too. A missing title is
    // logged as empty text.
    int OnCreate(LPCREATESTRUCT cs)
    {
        g_events.push_back(m_name + ":create:" + (cs && cs->lpszName ? cs->lpszName : ""));
        return m_failCreate ? -1 : 0;
    }
    void OnDestroy() { g_events.push_back(m_name + ":destroy"); }
    void OnTimer(UINT_PTR id) { m_ticks.push_back(id); }
    void OnSize(UINT, int cx, int cy) { m_lastSize = SIZE{cx, cy}; }
    // Adding 1000 shows the caller that the handler's own result came back: 7 gives 1007, while an
    // unhandled message gives 0.
    LRESULT OnPing(WPARAM wParam, LPARAM lParam)
    {
        m_pings.emplace_back(wParam, lParam);
        g_events.push_back(m_name + ":ping:" + std::to_string(wParam));
        return static_cast<LRESULT>(wParam + 1000);
    }
    // Weighs the two parameters differently, so swapping them would show: 5 and 1 give 11, but 1
    // and 5 would give 7.
    LRESULT OnFind(WPARAM wParam, LPARAM lParam)
    {
        return static_cast<LRESULT>(wParam) * 2 + lParam;
    }

    // The style has no WS_VISIBLE, so the window starts hidden. StateCallsReachTheWidget relies on
    // that.
    bool CreateTopLevel(const char* title = "test")
    {
        return CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW, CW_USEDEFAULT, CW_USEDEFAULT,
                        CW_USEDEFAULT, CW_USEDEFAULT, nullptr, nullptr) != FALSE;
    }
    // The id is what GetDlgItem on the parent looks for later.
    bool CreateChild(CWnd& parent, UINT id)
    {
        return Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, RECT{0, 0, 20, 20}, &parent, id) != FALSE;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(TestWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    ON_WM_TIMER()
    ON_WM_SIZE()
    ON_MESSAGE(WM_PING, &TestWnd::OnPing)
    ON_REGISTERED_MESSAGE(g_findMessage, &TestWnd::OnFind)
END_MESSAGE_MAP()

class WindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        // The list outlives each test, and leftovers would break the tests that compare it as a
        // whole.
        g_events.clear();
    }
};

TEST(RegisterWindowMessage, OneStableNumberPerNameIgnoringCase)
{
    const UINT open = RegisterWindowMessage("Open STM Document");
    // Registered messages get numbers from 0xC000 to 0xFFFF, above the WM_APP range, so they
    // cannot collide with WM_PING.
    EXPECT_GE(open, 0xC000u);
    EXPECT_LE(open, 0xFFFFu);
    EXPECT_EQ(RegisterWindowMessage("Open STM Document"), open);
    EXPECT_EQ(RegisterWindowMessage("open stm document"), open);
    EXPECT_NE(RegisterWindowMessage("Postprocess STM Document"), open);
    // 0 is the failure answer, given for an empty or null name.
    EXPECT_EQ(RegisterWindowMessage(""), 0u);
    EXPECT_EQ(RegisterWindowMessage(nullptr), 0u);
}

TEST_F(WindowTest, SentMessagesReachTheirHandlersAtOnce)
{
    TestWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    EXPECT_EQ(wnd.SendMessage(WM_PING, 7, -3), 1007);
    ASSERT_EQ(wnd.m_pings.size(), 1u);
    EXPECT_EQ(wnd.m_pings[0].second, -3);
    EXPECT_EQ(::SendMessage(wnd.m_hWnd, g_findMessage, 5, 1), 11);
    EXPECT_EQ(wnd.SendMessage(WM_APP + 99, 1, 1), 0) << "an unmapped message gets the default answer";
}

TEST_F(WindowTest, HandlesNameLiveWindowsOnlyAndAreNeverReused)
{
    auto first = std::make_unique<TestWnd>();
    ASSERT_TRUE(first->CreateTopLevel());
    // Copied now because DestroyWindow sets m_hWnd to null.
    const HWND old = first->m_hWnd;
    EXPECT_EQ(CWnd::FromHandle(old), first.get());
    EXPECT_TRUE(::IsWindow(old));

    first->DestroyWindow();
    EXPECT_EQ(first->m_hWnd, nullptr);
    EXPECT_FALSE(::IsWindow(old));
    // OnPing would have answered 1001, so 0 shows that the handler did not run.
    EXPECT_EQ(::SendMessage(old, WM_PING, 1, 0), 0);
    EXPECT_FALSE(::PostMessage(old, WM_PING, 1, 0));

    TestWnd second;
    ASSERT_TRUE(second.CreateTopLevel());
    EXPECT_NE(second.m_hWnd, old);
    EXPECT_EQ(CWnd::FromHandle(old), nullptr);
}

TEST_F(WindowTest, CreateSendsWmCreateAndFailsWhenTheHandlerRefuses)
{
    TestWnd ok("ok");
    ASSERT_TRUE(ok.CreateTopLevel("Main"));
    EXPECT_EQ(ok.GetWindowText(), "Main");
    // The whole list is compared, so WM_CREATE must have come exactly once.
    EXPECT_EQ(g_events, std::vector<std::string>{"ok:create:Main"});

    TestWnd refused("refused");
    refused.m_failCreate = true;
    EXPECT_FALSE(refused.CreateTopLevel());
    EXPECT_EQ(refused.m_hWnd, nullptr);
    EXPECT_FALSE(refused.IsWindow());
}

TEST_F(WindowTest, DestroyingAParentDestroysItsChildrenAfterIt)
{
    TestWnd parent("parent");
    TestWnd child("child");
    TestWnd grandchild("grandchild");
    ASSERT_TRUE(parent.CreateTopLevel());
    ASSERT_TRUE(child.CreateChild(parent, 10));
    ASSERT_TRUE(grandchild.CreateChild(child, 11));
    EXPECT_EQ(child.GetParent(), &parent);
    EXPECT_EQ(parent.GetDlgItem(10), &child);
    EXPECT_EQ(parent.GetDlgItem(11), nullptr) << "only direct children are dialog items";

    // Removes the three create entries, so that only the order of destruction is compared.
    g_events.clear();
    EXPECT_TRUE(parent.DestroyWindow());
    EXPECT_EQ(g_events, (std::vector<std::string>{"parent:destroy", "child:destroy", "grandchild:destroy"}));
    // The C++ objects are still alive in this scope; only their windows went with the parent's.
    EXPECT_FALSE(child.IsWindow());
    EXPECT_FALSE(grandchild.IsWindow());
    EXPECT_FALSE(parent.DestroyWindow()) << "a second destroy finds no window";
}

TEST_F(WindowTest, CloseByDefaultDestroysTheWindow)
{
    TestWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    // TestWnd has no map entry for WM_CLOSE, so this reaches the default handling.
    wnd.SendMessage(WM_CLOSE);
    EXPECT_FALSE(wnd.IsWindow());
}

TEST_F(WindowTest, StateCallsReachTheWidget)
{
    TestWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    EXPECT_FALSE(wnd.IsWindowVisible());
    // ShowWindow answers whether the window was visible before the call: FALSE here, TRUE at the
    // SW_HIDE below.
    EXPECT_FALSE(wnd.ShowWindow(SW_SHOW));
    EXPECT_TRUE(wnd.IsWindowVisible());
    EXPECT_TRUE(wnd.GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(wnd.EnableWindow(FALSE)) << "answers whether it was disabled before";
    EXPECT_FALSE(wnd.IsWindowEnabled());
    EXPECT_TRUE(wnd.EnableWindow(TRUE));
    // The last two arguments are a width and a height. Client coordinates start at 0, so right is
    // 300 and not 310.
    wnd.MoveWindow(10, 20, 300, 200);
    RECT client;
    wnd.GetClientRect(&client);
    EXPECT_EQ(client.right, 300);
    EXPECT_EQ(client.bottom, 200);
    EXPECT_EQ(wnd.m_lastSize.cx, 300) << "resizing the widget sends WM_SIZE";
    EXPECT_EQ(wnd.m_lastSize.cy, 200);
    EXPECT_TRUE(wnd.ShowWindow(SW_HIDE));
    EXPECT_FALSE(wnd.IsWindowVisible());
}

class PaintCountingWnd : public CWnd
{
public:
    int m_paints = 0;
    void OnPaint()
    {
        CPaintDC dc(this);
        ++m_paints;
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PaintCountingWnd, CWnd)
    ON_WM_PAINT()
END_MESSAGE_MAP()

// UpdateWindow paints at once what is invalid, and nothing when nothing is.
TEST_F(WindowTest, UpdateWindowPaintsOnlyAnInvalidWindow)
{
    PaintCountingWnd wnd;
    ASSERT_TRUE(wnd.CreateEx(0, nullptr, "paints", WS_OVERLAPPEDWINDOW, 0, 0, 200, 100, nullptr, nullptr));
    wnd.ShowWindow(SW_SHOW);
    velmar_test::RunEventsFor(50);
    // How many paints showing the window causes is not fixed, so the checks below count from this
    // number.
    const int shown = wnd.m_paints;
    EXPECT_GT(shown, 0);
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_paints, shown);
    wnd.Invalidate();
    // The event loop is not turned after Invalidate, so the extra paint must happen inside this
    // call.
    wnd.UpdateWindow();
    EXPECT_EQ(wnd.m_paints, shown + 1);
    wnd.DestroyWindow();
}

TEST_F(WindowTest, PostedMessagesArriveLaterInPostingOrder)
{
    TestWnd a("a");
    TestWnd b("b");
    ASSERT_TRUE(a.CreateTopLevel());
    ASSERT_TRUE(b.CreateTopLevel());
    g_events.clear();
    // Posting in turn to a, b and a shows that the order holds between windows and not just within
    // one.
    EXPECT_TRUE(a.PostMessage(WM_PING, 1));
    EXPECT_TRUE(::PostMessage(b.m_hWnd, WM_PING, 2, 0));
    EXPECT_TRUE(a.PostMessage(WM_PING, 3));
    EXPECT_TRUE(g_events.empty()) << "posting must not dispatch";

    ASSERT_TRUE(velmar_test::RunEventsUntil([] { return g_events.size() >= 3; }));
    EXPECT_EQ(g_events, (std::vector<std::string>{"a:ping:1", "b:ping:2", "a:ping:3"}));
}

TEST_F(WindowTest, MessagesPostedToAWindowThatWentAwayAreDropped)
{
    TestWnd survivor("survivor");
    ASSERT_TRUE(survivor.CreateTopLevel());
    {
        TestWnd gone("gone");
        ASSERT_TRUE(gone.CreateTopLevel());
        // Posted first, so once the survivor's ping arrives the queue has already passed this one.
        gone.PostMessage(WM_PING, 1);
        survivor.PostMessage(WM_PING, 2);
        gone.DestroyWindow();
    }
    // Removes the create and destroy entries. Both pings were posted before this, and the event
    // loop has not been turned since.
    g_events.clear();
    ASSERT_TRUE(velmar_test::RunEventsUntil([] { return !g_events.empty(); }));
    // Gives a late ping for the destroyed window 20 ms more to show up.
    velmar_test::RunEventsFor(20);
    EXPECT_EQ(g_events, std::vector<std::string>{"survivor:ping:2"});
}

TEST_F(WindowTest, TimerFiresRepeatedlyUntilKilled)
{
    TestWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    EXPECT_EQ(wnd.SetTimer(20005, 10), 20005u);
    ASSERT_TRUE(velmar_test::RunEventsUntil([&] { return wnd.m_ticks.size() >= 3; }));
    EXPECT_EQ(wnd.m_ticks[0], 20005u);
    EXPECT_EQ(wnd.m_ticks[2], 20005u);

    EXPECT_TRUE(wnd.KillTimer(20005));
    EXPECT_FALSE(wnd.KillTimer(20005)) << "the timer is gone";
    // Counted after KillTimer. The 60 ms that follow are six periods of the timer, enough for a
    // surviving one to be noticed.
    const std::size_t ticks = wnd.m_ticks.size();
    velmar_test::RunEventsFor(60);
    EXPECT_EQ(wnd.m_ticks.size(), ticks);
    EXPECT_EQ(wnd.SetTimer(0, 10), 0u) << "id 0 is refused";
}

TEST_F(WindowTest, SettingARunningTimerIdReplacesIt)
{
    TestWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    wnd.SetTimer(7, 10);
    wnd.SetTimer(7, 60000);  // re-armed far out: the 10 ms ticks must stop
    // 80 ms covers eight of the old periods and almost nothing of the new one, so a tick here
    // could only come from the old timer.
    velmar_test::RunEventsFor(80);
    EXPECT_TRUE(wnd.m_ticks.empty());
}

TEST_F(WindowTest, TimersStopWithTheirWindow)
{
    TestWnd survivor;
    ASSERT_TRUE(survivor.CreateTopLevel());
    survivor.SetTimer(1, 10);
    {
        TestWnd gone;
        ASSERT_TRUE(gone.CreateTopLevel());
        // Uses the same id as the survivor's timer: ending this one must not stop the other,
        // because an id counts per window.
        gone.SetTimer(1, 10);
        // The object leaves scope before the event loop runs, so a timer left behind would tick
        // for a window object that no longer exists.
        gone.DestroyWindow();
    }
    ASSERT_TRUE(velmar_test::RunEventsUntil([&] { return survivor.m_ticks.size() >= 2; }));
}

// An application that turns one timer into a message for the main window, as the program's
// timed backup does, and lets every other tick through.
class TimerApp : public CWinApp
{
public:
    std::vector<UINT_PTR> m_seen;
    // FALSE lets a message go on to its window, while TRUE would end it here. Messages other than
    // timer ticks keep the base class's treatment.
    BOOL PreTranslateMessage(MSG* pMsg) override
    {
        if (pMsg->message != WM_TIMER)
            return CWinApp::PreTranslateMessage(pMsg);
        m_seen.push_back(pMsg->wParam);
        // SendMessage returns only after OnPing has run, so the ping is recorded before the tick
        // moves on to the window.
        if (pMsg->wParam == 20000)
            AfxGetMainWnd()->SendMessage(WM_PING, 20001);
        return FALSE;
    }
};

TEST_F(WindowTest, TimerTicksPassThroughTheApplicationFirst)
{
    TimerApp app;
    TestWnd wnd;
    ASSERT_TRUE(wnd.CreateTopLevel());
    // AfxGetMainWnd in the override depends on this, so it is set before the timer starts.
    app.m_pMainWnd = &wnd;
    wnd.SetTimer(20000, 10);
    ASSERT_TRUE(velmar_test::RunEventsUntil([&] { return !wnd.m_ticks.empty(); }));
    wnd.KillTimer(20000);
    ASSERT_FALSE(app.m_seen.empty());
    EXPECT_EQ(app.m_seen[0], 20000u);
    ASSERT_FALSE(wnd.m_pings.empty());
    EXPECT_EQ(wnd.m_pings[0].first, 20001u) << "the application's message comes before the tick";
    // wnd is declared after app and is destroyed first, so the application must not keep pointing
    // at it.
    app.m_pMainWnd = nullptr;
}

} // namespace
