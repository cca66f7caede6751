// Mouse and key input reach message maps with their key flags, client points and message
// times; mouse capture; cursors by id and the cursor shown over the window under the mouse.
#include "input_events.h"
#include "qt_test_env.h"

#include "platform/cursor.h"
#include "platform/scrollview.h"
#include "platform/wnd.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Drives a real window with synthetic mouse and key events and compares what its handlers
// received. MouseUser sends the events, the message map routes each message to a RecordingWnd
// handler, and Note appends a Received to the log that the tests read by index. The fields change
// meaning with the message: for keys, flags is the virtual key and point holds the repeat count
// and key flags; for WM_MOUSEACTIVATE, flags is the hit test and point.x the mouse message. The
// fixture gives each test a new window, but capture and the current cursor are state outside it.
struct Received
{
    UINT message;
    UINT flags;
    CPoint point;
    LONG time;
};

// A window that writes down every input message it gets.
class RecordingWnd : public CScrollView
{
public:
    std::vector<Received> log;
    // OnMouseActivate returns this, so a test decides whether the press behind the query is
    // delivered or eaten.
    int activateAnswer = MA_ACTIVATE;
    // Null makes OnSetCursor decline with FALSE. The handle is only borrowed; the window does not
    // free it.
    HCURSOR cursor = nullptr;

    // GetMessageTime is read while the handler runs, so the stored time belongs to this message
    // and not to a later one.
    void Note(UINT message, UINT flags, CPoint point) { log.push_back({message, flags, point, GetMessageTime()}); }
    afx_msg void OnLButtonDown(UINT flags, CPoint p) { Note(WM_LBUTTONDOWN, flags, p); }
    afx_msg void OnLButtonUp(UINT flags, CPoint p) { Note(WM_LBUTTONUP, flags, p); }
    afx_msg void OnLButtonDblClk(UINT flags, CPoint p) { Note(WM_LBUTTONDBLCLK, flags, p); }
    afx_msg void OnRButtonDown(UINT flags, CPoint p) { Note(WM_RBUTTONDOWN, flags, p); }
    afx_msg void OnMouseMove(UINT flags, CPoint p) { Note(WM_MOUSEMOVE, flags, p); }
    // Packs the key arguments into the mouse-shaped record: a first press of Control is stored as
    // flags VK_CONTROL and point (1, 0).
    afx_msg void OnKeyDown(UINT key, UINT repeat, UINT flags) { Note(WM_KEYDOWN, key, CPoint(int(repeat), int(flags))); }
    afx_msg void OnKeyUp(UINT key, UINT repeat, UINT flags) { Note(WM_KEYUP, key, CPoint(int(repeat), int(flags))); }
    afx_msg int OnMouseActivate(CWnd*, UINT hitTest, UINT message)
    {
        Note(WM_MOUSEACTIVATE, hitTest, CPoint(int(message), 0));
        return activateAnswer;
    }
    // Not written to the log, so a cursor query never shifts the indexes that the tests use.
    afx_msg BOOL OnSetCursor(CWnd*, UINT, UINT)
    {
        if (!cursor)
            return FALSE;
        ::SetCursor(cursor);
        return TRUE;
    }

    // Drops WM_MOUSEACTIVATE unless the argument is true, so a test can list button and move
    // messages without counting the activation query that comes ahead of a press.
    std::vector<UINT> Messages(bool withSetCursor = false) const
    {
        std::vector<UINT> messages;
        for (const Received& r : log)
            if (withSetCursor || r.message != WM_MOUSEACTIVATE)
                messages.push_back(r.message);
        return messages;
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(RecordingWnd, CScrollView)
    ON_WM_LBUTTONDOWN()
    ON_WM_LBUTTONUP()
    ON_WM_LBUTTONDBLCLK()
    ON_WM_RBUTTONDOWN()
    ON_WM_MOUSEMOVE()
    ON_WM_KEYDOWN()
    ON_WM_KEYUP()
    ON_WM_MOUSEACTIVATE()
    ON_WM_SETCURSOR()
END_MESSAGE_MAP()

class WindowInput : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        ASSERT_TRUE(window.Create(nullptr, "input", WS_VISIBLE, CRect(0, 0, 200, 150), nullptr, 0));
    }
    void TearDown() override
    {
        // Capture is not part of the window object, so a test that stopped early could leave it
        // held for the next one.
        ReleaseCapture();
        window.DestroyWindow();
    }

    RecordingWnd window;
    // Bound to window, so it must stay declared after it: members are destroyed in reverse order
    // and the user goes first.
    velmar_test::MouseUser user{window};
};

TEST_F(WindowInput, MouseEventsArriveAsMessagesWithFlagsClientPointsAndTimes)
{
    // The held modifiers stay in force until the next Hold, which is why the release below still
    // reports Shift and Control.
    user.Hold(Qt::ShiftModifier | Qt::ControlModifier);
    user.Press(10, 20, 1000);
    user.Move(12, 22, 1010, true);
    user.Release(12, 22, 1020);
    user.DoubleClick(12, 22, 1030);
    user.Hold(Qt::NoModifier);
    user.Move(40, 50, 1040, false);   // no button: the window follows the pointer
    user.RightPress(-3, 5, 1050);      // points outside the client area stay signed

    const std::vector<UINT> expected{WM_LBUTTONDOWN, WM_MOUSEMOVE, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_MOUSEMOVE,
                                     WM_RBUTTONDOWN};
    ASSERT_EQ(window.Messages(), expected);
    // Filters like Messages() but keeps the whole records, so log[n] is the record of expected[n].
    const std::vector<Received> log = [&] {
        std::vector<Received> l;
        for (const Received& r : window.log)
            if (r.message != WM_MOUSEACTIVATE)
                l.push_back(r);
        return l;
    }();
    EXPECT_EQ(log[0].flags, MK_LBUTTON | MK_SHIFT | MK_CONTROL);
    EXPECT_EQ(log[0].point, CPoint(10, 20));
    EXPECT_EQ(log[0].time, 1000);
    EXPECT_EQ(log[2].flags, MK_SHIFT | MK_CONTROL);   // the released button is no longer down
    EXPECT_EQ(log[3].time, 1030);
    EXPECT_EQ(log[4].flags, 0u);
    EXPECT_EQ(log[4].point, CPoint(40, 50));
    EXPECT_EQ(log[5].flags, UINT(MK_RBUTTON));
    EXPECT_EQ(log[5].point, CPoint(-3, 5));
    // The time of the last message stays readable after its handler has returned.
    EXPECT_EQ(GetMessageTime(), 1050);
}

TEST_F(WindowInput, KeysArriveAsVirtualKeysAndRepeatsCarryThePreviousState)
{
    user.Key(QEvent::KeyPress, Qt::Key_Control, 5);
    user.Key(QEvent::KeyRelease, Qt::Key_Control, 6);
    user.Key(QEvent::KeyPress, Qt::Key_Shift, 7);
    user.Key(QEvent::KeyPress, Qt::Key_A, 8);
    ASSERT_EQ(window.log.size(), 4u);
    EXPECT_EQ(window.log[0].message, WM_KEYDOWN);
    EXPECT_EQ(window.log[0].flags, VK_CONTROL);
    EXPECT_EQ(window.log[0].point, CPoint(1, 0));        // one press, no previous state
    EXPECT_EQ(window.log[1].message, WM_KEYUP);
    EXPECT_EQ(window.log[1].point, CPoint(1, 0x4000));   // the key was down before
    EXPECT_EQ(window.log[2].flags, VK_SHIFT);
    EXPECT_EQ(window.log[3].flags, UINT('A'));
    EXPECT_EQ(window.log[3].time, 8);
}

TEST_F(WindowInput, APressOnAWindowWithoutTheFocusAsksToActivateAndAnEatAnswerDropsIt)
{
    window.activateAnswer = MA_ACTIVATEANDEAT;
    user.Press(5, 5, 100);
    ASSERT_FALSE(window.log.empty());
    EXPECT_EQ(window.log[0].message, WM_MOUSEACTIVATE);
    EXPECT_EQ(window.log[0].flags, HTCLIENT);
    EXPECT_EQ(window.log[0].point.x, LONG(WM_LBUTTONDOWN));
    // Messages() hides the activation query, so an empty list means no button message was logged.
    // The second press below is then the only entry.
    EXPECT_EQ(window.Messages(), std::vector<UINT>{});   // the press itself was eaten
    window.activateAnswer = MA_ACTIVATE;
    user.Press(5, 5, 200);
    EXPECT_EQ(window.Messages(), std::vector<UINT>{WM_LBUTTONDOWN});
}

TEST_F(WindowInput, CaptureIsHeldUntilReleasedOrTheWindowGoes)
{
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // SetCapture answers with the previous holder, which is null when nobody had the capture.
    EXPECT_EQ(window.SetCapture(), nullptr);
    EXPECT_EQ(CWnd::GetCapture(), &window);
    ReleaseCapture();
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    auto* other = new RecordingWnd;
    ASSERT_TRUE(other->Create(nullptr, "other", WS_VISIBLE, CRect(0, 0, 50, 50), nullptr, 0));
    other->SetCapture();
    EXPECT_EQ(window.SetCapture(), other);   // capture passes from one window to the other
    // The check above moved the capture to window. It has to be back with other, or destroying
    // other would prove nothing.
    other->SetCapture();
    other->DestroyWindow();
    delete other;
    EXPECT_EQ(CWnd::GetCapture(), nullptr);  // a window that goes takes its capture along
}

TEST_F(WindowInput, CursorsLoadByIdAndShowOverTheWindowThatHadTheMouse)
{
    // An XPM picture of 2 by 2 pixels in 2 colours with one character each: a black diagonal on a
    // transparent ground.
    static const char* const kSquare[] = {"2 2 2 1", ". c None", "k c #000000", "k.", ".k"};
    const HCURSOR arrow = LoadCursor(nullptr, IDC_ARROW);
    ASSERT_NE(arrow, nullptr);
    EXPECT_EQ(LoadCursor(nullptr, IDC_ARROW), arrow);   // shared handles
    EXPECT_NE(LoadCursor(nullptr, IDC_IBEAM), arrow);
    EXPECT_NE(LoadCursor(nullptr, IDC_ICON), nullptr);
    EXPECT_EQ(LoadCursor(nullptr, MAKEINTRESOURCE(12345)), nullptr);
    // The id must be unknown before it is registered, so that the later load can only succeed
    // through the registration.
    EXPECT_EQ(LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(9999)), nullptr);
    ASSERT_TRUE(platform::RegisterCursorResource(9999, kSquare, 1, 1));
    const HCURSOR own = LoadCursor(AfxGetResourceHandle(), MAKEINTRESOURCE(9999));
    ASSERT_NE(own, nullptr);
    EXPECT_FALSE(platform::RegisterCursorResource(9998, nullptr, 0, 0));

    window.cursor = own;
    user.Move(30, 30, 10, false);   // WM_SETCURSOR comes before the move
    EXPECT_EQ(GetCursor(), own);
    EXPECT_EQ(user.Target()->cursor().hotSpot(), QPoint(1, 1));
    // SetCursor returns the cursor it replaces and also changes the one on the widget that the
    // mouse last moved over.
    EXPECT_EQ(::SetCursor(arrow), own);
    EXPECT_EQ(user.Target()->cursor().shape(), Qt::ArrowCursor);
}

} // namespace
