/*
 * Shows a small topmost window with two lines of text and a moving colour band while the program
 * is busy. Everything lives in the single BusyState: busywnd_show fills in the texts, layout and
 * band and then creates the window, whose handlers read them back through Busy(). Timer ticks
 * advance the band and invalidate the window, and painting redraws it whole from the band's cells.
 * A showing lasts until busywnd_hide, which destroys window and band and ends the wait cursor; the
 * layout and texts remain.
 */
#include "controller/busywnd.h"

#include "platform/controls.h"
#include "platform/dc.h"
#include "platform/paintdc.h"
#include "platform/waitcursor.h"
#include "platform/winapp.h"
#include "platform/wnd.h"

#include <memory>
#include <string>

namespace {

constexpr std::size_t kMaxTextLength = 127;
constexpr DWORD kFirstPumpMs = 100;
constexpr int kFirstTextId = 1;

constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr COLORREF kWhite = RGB(255, 255, 255);
constexpr COLORREF kGrey = RGB(127, 127, 127);

// COLORREF holds red in its low byte, so a 0xRRGGBB value has to be taken apart: 0xBF0000 becomes
// RGB(191, 0, 0).
COLORREF ColourOf(unsigned rgb)
{
    return RGB((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A one-pixel box from (left, top) to (right, bottom), both inclusive: sunken when the dark
// colour is on top and left, raised when the light one is.
void DrawBox(CDC& dc, int left, int top, int right, int bottom, COLORREF topLeft, COLORREF bottomRight)
{
    dc.FillSolidRect(left, top, right - left + 1, 1, topLeft);
    dc.FillSolidRect(left, top, 1, bottom - top + 1, topLeft);
    dc.FillSolidRect(left, bottom, right - left + 1, 1, bottomRight);
    dc.FillSolidRect(right, top, 1, bottom - top + 1, bottomRight);
}

class CBusyTimerWnd;

// failed is set afresh by each showing that gets past the shown test. layoutPending stays true
// until the screen has been measured once. owner keeps the last non-null window passed in, for
// later calls that give none.
struct BusyState
{
    bool shown = false;
    bool failed = false;
    bool layoutPending = true;
    HANDLE instance = nullptr;
    HWND owner = nullptr;
    std::string texts[2];
    BusyLayout layout;
    std::unique_ptr<BusyBand> band;
    std::unique_ptr<CBusyTimerWnd> timerWindow;
};

BusyState& Busy()
{
    static BusyState state;
    return state;
}

// The busy window ("TimerClass"): its two texts are static controls 1 and 2; it draws its
// frames and the band itself, and every tick of timer 1234 moves the band on.
class CBusyTimerWnd : public CWnd
{
public:
    // Runs inside CreateEx, so the texts and layout must already be in the state. With a margin of
    // 21 and a text height of 48, the two lines start at 31 and 55 and are 18 high, inside the
    // text frame that spans 26 to 75.
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        const BusyState& s = Busy();
        const BusyLayout& l = s.layout;
        const int f = BusyLayout::kBorder + l.margin;
        const int left = f + l.margin / 3 + 1;
        const int width = l.width - (BusyLayout::kBorder + l.margin + f + l.margin / 3 + 2);
        const int height = l.textHeight / 2 - 6;
        for (int line = 0; line < 2; ++line) {
            const int top = line == 0 ? f + 5 : f + l.textHeight / 2 + 5;
            m_texts[line].Create(s.texts[line].c_str(), WS_CHILD | WS_VISIBLE | SS_LEFT | SS_NOPREFIX,
                                 RECT{left, top, left + width, top + height}, this, kFirstTextId + line);
        }
        SetTimer(BUSY_TIMER_ID, BUSY_TIMER_PERIOD_MS);
        PostMessage(WM_TIMER, BUSY_TIMER_ID);  // the first step is drawn at once
        return 0;
    }

    afx_msg void OnTimer(UINT_PTR id)
    {
        BusyState& s = Busy();
        if (id != BUSY_TIMER_ID || !s.band)
            return;
        s.band->Advance();
        // No background erase is needed, because OnPaint fills the whole window itself; skipping
        // it avoids flicker.
        Invalidate(FALSE);
    }

    afx_msg void OnPaint()
    {
        CPaintDC dc(this);
        const BusyState& s = Busy();
        const BusyLayout& l = s.layout;
        const int b = BusyLayout::kBorder;
        const int w = l.width, h = l.height, f = b + l.margin;
        dc.FillSolidRect(0, 0, w, h, ColourOf(kBusyColours[0]));
        DrawBox(dc, 0, 0, w - 1, h - 1, kBlack, kBlack);   // the thin border of the pop-up
        DrawBox(dc, b - 3, b - 3, w - b, h - b, kBlack, kWhite);
        DrawBox(dc, b - 2, b - 2, w - b - 1, h - b - 1, kGrey, kWhite);
        DrawBox(dc, f - 1, f, w - b - l.margin, f + l.textHeight + 1, kBlack, kWhite);
        if (!s.band)
            return;
        for (int i = 0; i < BUSY_CELL_COUNT; ++i) {
            const int x = l.cellLeft[i], y = l.bandTop;
            // The raised edge lies one pixel outside the cell, in the three-pixel gap. For a cell
            // 12 wide at x 26 it runs from 25 to 38, and the next cell's edge starts at 40.
            DrawBox(dc, x - 1, y - 1, x + l.cellWidth, y + l.cellHeight, kWhite, kBlack);
            const int colour = s.band->Cells()[i];
            dc.FillSolidRect(x, y, l.cellWidth, l.cellHeight, ColourOf(kBusyColours[colour]));
            if (colour != 0)
                DrawBox(dc, x, y, x + l.cellWidth - 1, y + l.cellHeight - 1, kBlack, kBlack);
        }
    }

private:
    CStatic m_texts[2];

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBusyTimerWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
    ON_WM_PAINT()
END_MESSAGE_MAP()

bool ComputeLayoutOnce(BusyState& s)
{
    if (!s.layoutPending)
        return true;
    CDC screen;
    TEXTMETRIC metrics;
    // A failure leaves layoutPending set, so the next showing measures again.
    if (!screen.CreateDC("DISPLAY", nullptr, nullptr, nullptr) || !screen.GetTextMetrics(&metrics))
        return false;
    const SIZE size = platform::GetScreenSize();
    s.layout = ComputeBusyLayout(size.cx, size.cy, metrics.tmHeight, std::max<LONG>(0, metrics.tmExternalLeading),
                                 metrics.tmAveCharWidth);
    s.layoutPending = false;
    return true;
}

void DiscardWindow(BusyState& s)
{
    if (s.timerWindow) {
        s.timerWindow->KillTimer(BUSY_TIMER_ID);
        s.timerWindow->DestroyWindow();
    }
    s.timerWindow.reset();
    // Both handlers test the band for null, so a window without one neither advances nor draws
    // cells.
    s.band.reset();
}

} // namespace

void busywnd_show(const char* first, const char* second, HANDLE instance, HWND owner)
{
    BusyState& s = Busy();
    // A call while the window is up changes nothing, not even the texts; hide it first to show
    // others.
    if (s.shown)
        return;
    s.instance = instance;
    if (owner)
        s.owner = owner;
    // A null text becomes an empty line, and longer ones are cut to 127 bytes.
    s.texts[0] = std::string(first ? first : "").substr(0, kMaxTextLength);
    s.texts[1] = std::string(second ? second : "").substr(0, kMaxTextLength);
    // A failure of an earlier showing does not stop this one.
    s.failed = !platform::HasGuiApplication() || !ComputeLayoutOnce(s);
    if (s.failed)
        return;

    // Must follow the layout and texts, which window creation reads at once.
    s.band = std::make_unique<BusyBand>();
    s.timerWindow = std::make_unique<CBusyTimerWnd>();
    if (!s.timerWindow->CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, "TimerClass", "", WS_POPUP | WS_BORDER,
                                 s.layout.left, s.layout.top, s.layout.width, s.layout.height, s.owner, nullptr)) {
        s.failed = true;
        DiscardWindow(s);
        return;
    }
    // Shown without being activated, so the keyboard focus stays where it was; UpdateWindow then
    // paints without waiting for the message loop.
    s.timerWindow->ShowWindow(SW_SHOWNA);
    s.timerWindow->UpdateWindow();
    platform::BeginWaitCursor();
    // Lets the tick posted by OnCreate be handled here, since a busy caller may not return to its
    // message loop soon.
    platform::DispatchWaitingMessages(kFirstPumpMs);
    // Set only after everything succeeded, so busywnd_hide never ends a wait cursor that a failed
    // showing did not begin.
    s.shown = true;
}

void busywnd_hide()
{
    BusyState& s = Busy();
    if (!s.shown || s.failed)
        return;
    s.shown = false;
    DiscardWindow(s);
    platform::EndWaitCursor();
}

bool busywnd_is_shown()
{
    return Busy().shown;
}

HWND busywnd_timer_window()
{
    const BusyState& s = Busy();
    return s.shown && s.timerWindow ? s.timerWindow->GetSafeHwnd() : nullptr;
}

// The pointer is good only until busywnd_hide, which frees the band.
const BusyBand* busywnd_band()
{
    return Busy().shown ? Busy().band.get() : nullptr;
}

// Null until a showing has measured the screen; afterwards it stays available, also when the
// window is hidden.
const BusyLayout* busywnd_layout()
{
    return Busy().layoutPending ? nullptr : &Busy().layout;
}

// Gives the texts of the last showing even after hiding; any line other than 0 and 1 is empty.
const char* busywnd_text(int line)
{
    return (line == 0 || line == 1) ? Busy().texts[line].c_str() : "";
}

unsigned busywnd_pixel(int x, int y)
{
    const BusyState& s = Busy();
    if (!s.shown || !s.timerWindow)
        return 0;
    CImageDC picture(s.layout.width, s.layout.height);
    // The window draws itself into a memory picture, so other windows covering it do not matter.
    // The answer is 0xRRGGBB, like kBusyColours; 0 means either failure or a black pixel.
    if (!PrintWindow(s.timerWindow->GetSafeHwnd(), picture.GetSafeHdc()))
        return 0;
    const COLORREF pixel = picture.GetDevicePixel(x, y);
    if (pixel == CLR_INVALID)
        return 0;
    return (static_cast<unsigned>(GetRValue(pixel)) << 16) | (static_cast<unsigned>(GetGValue(pixel)) << 8) |
           GetBValue(pixel);
}
