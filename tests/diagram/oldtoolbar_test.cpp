// The older tool bar: its button table and row layout, hit tests and tool tips, the update
// object, mouse tracking with the messages it sends its frame, and the buttons' looks
// (normal, pressed, disabled, checked, indeterminate) against a small golden picture.
#include "diagram/OLDTLBAR.h"

#include "diagram/SKSYSCLR.h"
#include "platform/dc.h"
#include "platform/dib.h"
#include "platform/framewnd.h"
#include "platform/statusbar.h"
#include "platform/winapp.h"

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace {

// Runs a tool bar inside a frame, sends it mouse messages and reads the outcome from its button
// styles, the messages the frame received and drawn pixels. The frame plays two parts: its table
// of states answers the bar's update requests, and its list keeps the prompts and commands in the
// order they came. A press brings the button up to date from that table before tracking starts, so
// a test sets the table first and then clicks. The fixture's entries are command 1, a separator,
// and commands 2 and 3, which makes index and command the same number for the last two.
constexpr UINT kBarId = 0xE805;

// A frame that answers the update pass from a table and records what the bar sends it.
class RecordingFrame : public CFrameWnd
{
public:
    struct State
    {
        bool enabled = true;
        int check = -1;   // -1: leave the check alone
    };
    std::map<UINT, State> states;
    std::vector<std::pair<UINT, WPARAM>> sent;

    // Commands missing from the table go to the base class. Those in it count as handled whatever
    // the code, so the bar finds a handler for them.
    BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override
    {
        const auto found = states.find(nID);
        if (found == states.end())
            return CFrameWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
        // The extra pointer is an update object only for this code, so the cast must stay inside
        // this branch.
        if (nCode == CN_UPDATE_COMMAND_UI) {
            auto* state = static_cast<CCmdUI*>(pExtra);
            state->Enable(found->second.enabled);
            // A button answered with -1 keeps its check bits, which lets the click tests watch the
            // bar's own toggling.
            if (found->second.check >= 0)
                state->SetCheck(found->second.check);
        }
        return TRUE;
    }

    // Both kinds of message are noted and stopped here, so the frame neither runs a command nor
    // looks up a prompt text. The rest goes on as usual.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        if (message == WM_COMMAND || message == WM_SETMESSAGESTRING) {
            sent.emplace_back(message, wParam);
            return 0;
        }
        return CFrameWnd::WindowProc(message, wParam, lParam);
    }
};

class OldToolBar : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::EnsureGuiApplication();
        frame = new RecordingFrame;   // deletes itself when destroyed
        ASSERT_TRUE(frame->Create(nullptr, "Bar"));
        ASSERT_TRUE(bar.Create(frame, WS_CHILD | WS_VISIBLE | CBRS_TOP, kBarId));
        bar.MoveWindow(0, 0, 300, 28);
        // An id of 0 makes a separator.
        const UINT ids[] = {1, 0, 2, 3};
        ASSERT_TRUE(bar.SetButtons(ids, 4));
        // Each command gets a default state, enabled and with its check left alone. Without an
        // entry the request would go to the base class instead.
        frame->states = {{1, {}}, {2, {}}, {3, {}}};
    }
    void TearDown() override
    {
        if (frame->IsWindow())
            frame->DestroyWindow();
    }

    // The point is in the bar's client coordinates, as the mouse messages and the hit test expect.
    CPoint CentreOf(int index) const
    {
        CRect rect;
        bar.GetItemRect(index, &rect);
        return rect.CenterPoint();
    }
    // SendMessage returns after the bar has dealt with the message, so a test can check the result
    // on the next line.
    void Mouse(UINT message, CPoint point) { bar.SendMessage(message, MK_LBUTTON, MAKELPARAM(point.x, point.y)); }
    void Click(int index)
    {
        Mouse(WM_LBUTTONDOWN, CentreOf(index));
        Mouse(WM_LBUTTONUP, CentreOf(index));
    }
    using Sent = std::vector<std::pair<UINT, WPARAM>>;
    // The number sent with this message is a string id. For a button it is the same as its
    // command.
    static std::pair<UINT, WPARAM> Prompt(WPARAM id) { return {WM_SETMESSAGESTRING, id}; }
    static std::pair<UINT, WPARAM> Command(WPARAM id) { return {WM_COMMAND, id}; }

    RecordingFrame* frame = nullptr;
    COldToolBar bar;
};

TEST_F(OldToolBar, ButtonsTakeImagesInOrderAndSeparatorsTheirWidth)
{
    // Each row is id, style, image. Images are counted over the buttons alone, giving 0, 1 and 2,
    // and a separator keeps its width of 8 in the image's place.
    const std::array<std::array<int, 3>, 4> expected = {{{1, 0, 0}, {0, COldToolBar::kSeparator, 8}, {2, 0, 1}, {3, 0, 2}}};
    for (int i = 0; i < 4; ++i) {
        // Values no entry has, so a result that GetButtonInfo failed to fill in would stand out.
        UINT id = 99, style = 99;
        int image = 99;
        bar.GetButtonInfo(i, id, style, image);
        EXPECT_EQ((std::array<int, 3>{static_cast<int>(id), static_cast<int>(style), image}), expected[i]) << i;
    }
    EXPECT_EQ(bar.CommandToIndex(2), 2);
    EXPECT_EQ(bar.CommandToIndex(9), -1);
    // Buttons 23 + separator 8 + 23 + 23 along, a button's 22 across, with the borders.
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, TRUE), CSize(77 + 12, 28));
    // Upright, the entries stack: three buttons of 22 and the separator's 8 make 74, plus 12 for
    // the borders is 86 high. One button's 23 and 6 for the borders make it 29 wide.
    EXPECT_EQ(bar.CalcFixedLayout(FALSE, FALSE), CSize(23 + 6, 22 + 22 + 22 + 8 + 12));

    // Without ids the entries are made but left blank. Their style is 0, so an id of 0 here does
    // not mean a separator.
    EXPECT_TRUE(bar.SetButtons(nullptr, 2));
    UINT id = 9, style = 9;
    int image = 9;
    bar.GetButtonInfo(1, id, style, image);
    EXPECT_EQ((std::array<int, 3>{static_cast<int>(id), static_cast<int>(style), image}), (std::array<int, 3>{0, 0, 0}));
}

TEST_F(OldToolBar, ButtonsFollowEachOtherFromTheInsideEdgeAndSeparatorsAreNoTargets)
{
    const UINT ids[] = {1, 2, 3};
    ASSERT_TRUE(bar.SetButtons(ids, 3));
    CRect inside;
    bar.GetClientRect(&inside);
    // Shrinks the rectangle in place from the whole client area to the part inside the borders,
    // where the first button starts.
    bar.CalcInsideRect(inside, TRUE);
    for (int i = 0; i < 3; ++i) {
        CRect rect;
        bar.GetItemRect(i, &rect);
        // Neighbours share an edge without a gap: button 1 runs from 23 to 46 past the inside
        // edge.
        EXPECT_EQ(rect, CRect(inside.left + 23 * i, inside.top, inside.left + 23 * (i + 1), inside.top + 22)) << i;
        EXPECT_EQ(bar.HitTest(rect.TopLeft()), i);
        // The right and bottom edges lie outside a rectangle, so its last pixel is one less each
        // way. One step further right belongs to the next button.
        EXPECT_EQ(bar.HitTest(CPoint(rect.right - 1, rect.bottom - 1)), i);
    }
    const UINT withSeparator[] = {1, 0, 2};
    ASSERT_TRUE(bar.SetButtons(withSeparator, 3));
    EXPECT_EQ(bar.HitTest(CentreOf(1)), -1);                                // the separator
    // 23 + 8 + 23 = 54 past the inside edge is the first column after the last button.
    EXPECT_EQ(bar.HitTest(CPoint(inside.left + 23 + 8 + 23, CentreOf(0).y)), -1);   // beyond the last
    EXPECT_EQ(bar.HitTest(CPoint(CentreOf(0).x, inside.top + 22)), -1);     // below the band
    EXPECT_EQ(bar.HitTest(CPoint(inside.left - 1, CentreOf(0).y)), -1);

    TOOLINFO tip;
    EXPECT_EQ(bar.OnToolHitTest(CentreOf(2), &tip), 2);
    EXPECT_EQ(tip.uId, 2u);
    CRect expected;
    bar.GetItemRect(2, &expected);
    EXPECT_EQ(CRect(tip.rect), expected);
    EXPECT_EQ(tip.hwnd, bar.GetSafeHwnd());
    // The tip carries no text of its own; this value makes the tip window ask for it when it is
    // about to show.
    EXPECT_EQ(tip.lpszText, LPSTR_TEXTCALLBACK);
    EXPECT_EQ(bar.OnToolHitTest(CentreOf(1), &tip), -1);
}

TEST_F(OldToolBar, TheUpdateObjectEnablesAndChecksButtons)
{
    struct Case
    {
        UINT before;
        int enable;   // -1: no call
        int check;    // -1: no call
        UINT after;
    };
    constexpr UINT C = COldToolBar::kChecked, I = COldToolBar::kIndeterminate, B = COldToolBar::kCheckBox,
                   D = COldToolBar::kDisabled;
    // Each row is the style before, the two calls and the style after. Any SetCheck call makes the
    // button a check box, even with 0. Checked and indeterminate replace each other, so 2 turns B
    // and C into B and I. The last row shows that the disabled bit survives a check.
    const Case cases[] = {
        {0, 0, -1, D}, {D, 1, -1, 0}, {0, -1, 1, B | C}, {C | B, -1, 2, B | I}, {I, -1, 0, B}, {D | C, -1, 0, D | B},
    };
    for (const Case& c : cases) {
        bar.SetButtonStyle(2, c.before);
        COldToolCmdUI state;
        // These two fields tell the update object which bar and which entry to change. The test
        // fills them in by hand to try single calls without a whole update pass.
        state.m_pOther = &bar;
        state.m_nIndex = 2;
        if (c.enable >= 0)
            state.Enable(c.enable);
        if (c.check >= 0)
            state.SetCheck(c.check);
        EXPECT_EQ(bar.GetButtonStyle(2), c.after) << c.before << " " << c.enable << " " << c.check;
    }

    // Disabled and checked at once, so a single pass has to bring over both answers.
    frame->states[3] = {false, 1};
    bar.OnUpdateCmdUI(frame, TRUE);
    EXPECT_EQ(bar.GetButtonStyle(3), D | B | C);
    // Button 1 was answered as enabled by the default state, so the pass must not disable it.
    EXPECT_EQ(bar.GetButtonStyle(1) & D, 0u);
}

TEST_F(OldToolBar, AClickSendsThePromptTheIdleTextAndTheCommand)
{
    Mouse(WM_LBUTTONDOWN, CentreOf(2));
    EXPECT_EQ(bar.GetButtonStyle(2), COldToolBar::kPressed);
    // While the button is held, the bar has the mouse captured, so it hears of the release even
    // outside its window.
    EXPECT_EQ(CWnd::GetCapture(), &bar);
    Mouse(WM_LBUTTONUP, CentreOf(2));
    EXPECT_EQ(bar.GetButtonStyle(2), 0u);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The order matters: the press shows the button's prompt, and the release puts the idle text
    // back before the command goes out.
    EXPECT_EQ(frame->sent, (Sent{Prompt(2), Prompt(AFX_IDS_IDLEMESSAGE), Command(2)}));
}

TEST_F(OldToolBar, ADisabledButtonIsNeitherPressedNorHeard)
{
    // Only the table is changed, without an update pass. The bar has to ask the frame at the press
    // to find out.
    frame->states[2].enabled = false;
    Mouse(WM_LBUTTONDOWN, CentreOf(2));
    EXPECT_EQ(bar.GetButtonStyle(2), COldToolBar::kDisabled);
    EXPECT_EQ(bar.GetTrackedButton(), -1);
    Mouse(WM_LBUTTONUP, CentreOf(2));
    // Not even a prompt is sent, because tracking did not begin.
    EXPECT_TRUE(frame->sent.empty());
}

TEST_F(OldToolBar, AnOwningFrameAnswersTheUpdateAndHearsTheClick)
{
    auto* owner = new RecordingFrame;   // deletes itself when destroyed
    ASSERT_TRUE(owner->Create(nullptr, "Owner"));
    // The two tables disagree about command 2: disabled here, enabled in the frame around the bar.
    // The result shows which of them was asked.
    owner->states = {{1, {}}, {2, {false, -1}}, {3, {}}};
    bar.SetOwner(owner);
    Click(2);   // the owner disables it, though the frame the bar sits in would enable it
    EXPECT_EQ(bar.GetButtonStyle(2), COldToolBar::kDisabled);
    Click(3);
    EXPECT_EQ(owner->sent, (Sent{Prompt(3), Prompt(AFX_IDS_IDLEMESSAGE), Command(3)}));
    EXPECT_TRUE(frame->sent.empty());
    // Destroying the owner also frees it, so the bar has to let go of the pointer first.
    bar.SetOwner(nullptr);
    owner->DestroyWindow();
}

TEST_F(OldToolBar, DraggingOffACheckBoxBeforeTheReleaseSendsNothingAndTogglesNothing)
{
    bar.SetButtonStyle(2, COldToolBar::kCheckBox);
    Mouse(WM_LBUTTONDOWN, CentreOf(2));
    Mouse(WM_MOUSEMOVE, CentreOf(3));
    // Only the look changes. The button is still tracked, which is why it goes down again when the
    // pointer comes back.
    EXPECT_EQ(bar.GetButtonStyle(2), COldToolBar::kCheckBox);   // shown up while off it
    Mouse(WM_MOUSEMOVE, CentreOf(2));
    EXPECT_EQ(bar.GetButtonStyle(2), COldToolBar::kCheckBox | COldToolBar::kPressed);
    Mouse(WM_MOUSEMOVE, CentreOf(0));
    Mouse(WM_LBUTTONUP, CentreOf(0));
    EXPECT_EQ(bar.GetButtonStyle(2), COldToolBar::kCheckBox);
    // A release elsewhere still restores the idle text, but no command follows.
    EXPECT_EQ(frame->sent, (Sent{Prompt(2), Prompt(AFX_IDS_IDLEMESSAGE)}));
}

TEST_F(OldToolBar, CheckBoxesToggleAndAnIndeterminateOneBecomesChecked)
{
    constexpr UINT B = COldToolBar::kCheckBox, C = COldToolBar::kChecked, I = COldToolBar::kIndeterminate;
    bar.SetButtonStyle(2, B);
    Click(2);
    // The frame leaves the check alone for this command, so the toggle seen here is the bar's own.
    EXPECT_EQ(bar.GetButtonStyle(2), B | C);
    Click(2);
    EXPECT_EQ(bar.GetButtonStyle(2), B);
    bar.SetButtonStyle(2, B | I);
    Click(2);
    EXPECT_EQ(bar.GetButtonStyle(2), B | C);
    // The update after the release has the last word.
    bar.SetButtonStyle(2, B | I);
    // The release turns the button to checked, then the frame's answer of 2 makes it indeterminate
    // again.
    frame->states[2].check = 2;
    Click(2);
    EXPECT_EQ(bar.GetButtonStyle(2), B | I);
}

TEST_F(OldToolBar, CancelModeEndsTrackingAndALostCaptureEndsItToo)
{
    Mouse(WM_LBUTTONDOWN, CentreOf(3));
    bar.SendMessage(WM_CANCELMODE);
    EXPECT_EQ(bar.GetButtonStyle(3), 0u);
    EXPECT_EQ(bar.GetTrackedButton(), -1);
    EXPECT_EQ(CWnd::GetCapture(), nullptr);

    Mouse(WM_LBUTTONDOWN, CentreOf(3));
    // The capture is taken away without a message to the bar's tracking code from the test. The
    // next mouse move is where the test expects tracking to be over.
    ReleaseCapture();
    Mouse(WM_MOUSEMOVE, CentreOf(3));
    EXPECT_EQ(bar.GetTrackedButton(), -1);
    Mouse(WM_LBUTTONUP, CentreOf(3));
    // One prompt for each of the two presses and a single idle text, for the second. Cancel mode
    // sends nothing here, and neither press leads to a command.
    EXPECT_EQ(frame->sent, (Sent{Prompt(3), Prompt(3), Prompt(AFX_IDS_IDLEMESSAGE)}));
}

// ---------------------------------------------------------------- drawing

// One 16 x 15 image in the standard colours: a black frame around a white square with a dark
// grey dot, on the light grey face.
std::vector<BYTE> StandardImageStrip()
{
    BITMAPINFOHEADER header;
    header.biWidth = 16;
    header.biHeight = -15;   // top row first
    // Four bits per pixel put two pixels in a byte, so a row of 16 takes 8 bytes. That is already
    // a multiple of 4, as a DIB's rows must be, and needs no padding.
    header.biBitCount = 4;
    std::array<RGBQUAD, 16> table{};
    const auto set = [&](int index, BYTE r, BYTE g, BYTE b) {
        table[index].rgbRed = r;
        table[index].rgbGreen = g;
        table[index].rgbBlue = b;
    };
    set(0, 0, 0, 0);
    set(7, 192, 192, 192);
    set(8, 128, 128, 128);
    set(15, 255, 255, 255);
    std::vector<BYTE> pixels(8 * 15, 0x77);   // face everywhere
    // The left pixel of a pair sits in the high half of its byte, and the other half must be kept.
    // For example, put(8, 7, 8) finds byte 7 * 8 + 4 = 60, where two white pixels make 0xFF, and
    // turns it into 0x8F.
    const auto put = [&](int x, int y, BYTE index) {
        BYTE& pair = pixels[y * 8 + x / 2];
        pair = (x & 1) ? static_cast<BYTE>((pair & 0xF0) | index) : static_cast<BYTE>((pair & 0x0F) | (index << 4));
    };
    // Columns 4 to 12 and rows 3 to 11 make a square of 9 by 9 whose middle is (8, 7), where the
    // dot goes.
    for (int y = 3; y <= 11; ++y)
        for (int x = 4; x <= 12; ++x)
            put(x, y, (y == 3 || y == 11 || x == 4 || x == 12) ? 0 : 15);
    put(8, 7, 8);
    // A packed DIB: header, colour table and pixels follow each other with nothing between them,
    // and the buffer is exactly as long as the three together.
    std::vector<BYTE> dib(sizeof header + sizeof table + pixels.size());
    std::memcpy(dib.data(), &header, sizeof header);
    std::memcpy(dib.data() + sizeof header, table.data(), sizeof table);
    std::memcpy(dib.data() + sizeof header + sizeof table, pixels.data(), pixels.size());
    return dib;
}

char Letter(COLORREF colour)
{
    if (colour == sk_syscolors.m_buttonFace)
        return '.';
    if (colour == sk_syscolors.m_buttonShadow)
        return 's';
    if (colour == sk_syscolors.m_buttonHighlight)
        return 'h';
    if (colour == RGB(0, 0, 0))
        return 'k';
    // An unexpected colour shows up in the picture as a mark of its own and can't pass for one of
    // the four known ones.
    return '?';
}

TEST_F(OldToolBar, ButtonsAreDrawnInTheirFiveLooks)
{
    const std::vector<BYTE> strip = StandardImageStrip();
    ASSERT_TRUE(bar.LoadBitmap(strip.data(), strip.size()));
    const UINT looks[] = {0, COldToolBar::kPressed, COldToolBar::kDisabled, COldToolBar::kChecked | COldToolBar::kCheckBox,
                          COldToolBar::kIndeterminate | COldToolBar::kCheckBox};
    // Filled with the button face, so that a pixel the drawing leaves out reads as face.
    CImageDC image(5 * 23, 22, sk_syscolors.m_buttonFace);
    // Drawing needs this call before the first button and EndDrawButton after the last; the five
    // buttons share one pair.
    ASSERT_TRUE(bar.PrepareDrawButton());
    for (int i = 0; i < 5; ++i)
        EXPECT_TRUE(bar.DrawButton(&image, 23 * i, 0, 0, looks[i]));
    bar.EndDrawButton();

    std::string drawn;
    for (int y = 0; y < 22; ++y) {
        for (int x = 0; x < 5 * 23; ++x)
            drawn += Letter(image.GetDevicePixel(x, y));
        // A line break after each row lets a failed comparison be read as a picture, row by row.
        drawn += '\n';
    }
    // Face ".", shadow "s", highlight "h", black "k"; five buttons side by side:
    // normal, pressed, disabled (embossed), checked (dithered) and indeterminate.
    const char* const golden =
        "hhhhhhhhhhhhhhhhhhhhhhkkkkkkkkkkkkkkkkkkkkkkkhhhhhhhhhhhhhhhhhhhhhhhkkkkkkkkkkkkkkkkkkkkkkkhhhhhhhhhhhhhhhhhhhhhhhk\n"
        "h....................skkssssssssssssssssssss.hh....................skkssssssssssssssssssss.hh....................sk\n"
        "h....................skks....................hh....................skksh.h.h.h.h.h.h.h.h.h.hh..h.h.h.h.h.h.h.h.h.sk\n"
        "h....................skks....................hh....................skks.h.h.h.h.h.h.h.h.h..hh.h.h.h.h.h.h.h.h.h.hsk\n"
        "h....................skks....................hh....................skksh.h.h.h.h.h.h.h.h.h.hh..h.h.h.h.h.h.h.h.h.sk\n"
        "h....................skks....................hh....................skks.h.h.h.h.h.h.h.h.h..hh.h.h.h.h.h.h.h.h.h.hsk\n"
        "h......kkkkkkkkk.....skks....................hh......sssssssss.....skksh.h.h.h.h.h.h.h.h.h.hh..h.h.sssssssss.h.h.sk\n"
        "h......khhhhhhhk.....skks......kkkkkkkkk.....hh......shhhhhhhsh....skks.h.h.hkkkkkkkkkh.h..hh.h.h.hsh.h.h.hsh.h.hsk\n"
        "h......khhhhhhhk.....skks......khhhhhhhk.....hh......sh......sh....skksh.h.h.k.h.h.h.k.h.h.hh..h.h.s.h.h.h.s.h.h.sk\n"
        "h......khhhhhhhk.....skks......khhhhhhhk.....hh......sh......sh....skks.h.h.hkh.h.h.hkh.h..hh.h.h.hsh.h.h.hsh.h.hsk\n"
        "h......khhhshhhk.....skks......khhhhhhhk.....hh......sh..s...sh....skksh.h.h.k.h.h.h.k.h.h.hh..h.h.s.h.s.h.s.h.h.sk\n"
        "h......khhhhhhhk.....skks......khhhshhhk.....hh......sh...h..sh....skks.h.h.hkh.hsh.hkh.h..hh.h.h.hsh.h.h.hsh.h.hsk\n"
        "h......khhhhhhhk.....skks......khhhhhhhk.....hh......sh......sh....skksh.h.h.k.h.h.h.k.h.h.hh..h.h.s.h.h.h.s.h.h.sk\n"
        "h......khhhhhhhk.....skks......khhhhhhhk.....hh......sh......sh....skks.h.h.hkh.h.h.hkh.h..hh.h.h.hsh.h.h.hsh.h.hsk\n"
        "h......kkkkkkkkk.....skks......khhhhhhhk.....hh......sssssssssh....skksh.h.h.k.h.h.h.k.h.h.hh..h.h.sssssssss.h.h.sk\n"
        "h....................skks......kkkkkkkkk.....hh.......hhhhhhhhh....skks.h.h.hkkkkkkkkkh.h..hh.h.h.h.h.h.h.h.h.h.hsk\n"
        "h....................skks....................hh....................skksh.h.h.h.h.h.h.h.h.h.hh..h.h.h.h.h.h.h.h.h.sk\n"
        "h....................skks....................hh....................skks.h.h.h.h.h.h.h.h.h..hh.h.h.h.h.h.h.h.h.h.hsk\n"
        "h....................skks....................hh....................skksh.h.h.h.h.h.h.h.h.h.hh..h.h.h.h.h.h.h.h.h.sk\n"
        "h....................skks....................hh....................skks.h.h.h.h.h.h.h.h.h..hh.h.h.h.h.h.h.h.h.h.hsk\n"
        "hssssssssssssssssssssskk.....................hhssssssssssssssssssssskk.....................hhsssssssssssssssssssssk\n"
        "kkkkkkkkkkkkkkkkkkkkkkkhhhhhhhhhhhhhhhhhhhhhhhkkkkkkkkkkkkkkkkkkkkkkkhhhhhhhhhhhhhhhhhhhhhhhkkkkkkkkkkkkkkkkkkkkkkk\n";
    // The picture fixes the positions too: the image's corner is at (7, 6) within the normal
    // button and at (8, 7) within the pressed one, a step of one pixel right and down.
    EXPECT_EQ(drawn, golden);
}

TEST_F(OldToolBar, ImagesTakeTheSystemColoursAndASmallDibIsRefused)
{
    const std::vector<BYTE> strip = StandardImageStrip();
    // One byte short cuts off the end of the pixels; the 20 bytes of the next call don't even hold
    // the header.
    EXPECT_FALSE(bar.LoadBitmap(strip.data(), strip.size() - 1));
    EXPECT_FALSE(bar.LoadBitmap(strip.data(), 20));
    std::unique_ptr<CBitmap> images = COldToolBar::LoadSysColorBitmap(strip.data(), strip.size());
    ASSERT_NE(images, nullptr);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap* old = dc.SelectObject(images.get());
    EXPECT_EQ(dc.GetPixel(0, 0), sk_syscolors.m_buttonFace);      // 0xC0C0C0 in the resource
    // (5, 5) lies just inside the square. Its white becomes the system's highlight colour, and
    // below, the black of the frame becomes the button text colour.
    EXPECT_EQ(dc.GetPixel(5, 5), sk_syscolors.m_buttonHighlight);
    EXPECT_EQ(dc.GetPixel(8, 7), sk_syscolors.m_buttonShadow);
    EXPECT_EQ(dc.GetPixel(4, 3), sk_syscolors.m_buttonText);
    // The bitmap has to be out of the device context before it is deleted, so the old one is put
    // back.
    dc.SelectObject(old);
}

} // namespace
