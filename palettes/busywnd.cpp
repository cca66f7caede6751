/*
 * Shows a small always-on-top window with two text lines and a moving band of coloured cells while
 * the program is busy. One static BusyState holds the layout, the band, a CBusyTimerWnd that owns
 * the timer and a Qt widget that paints. Showing builds them in that order and pumps events
 * briefly so that the first picture appears; each later tick advances the band and asks the widget
 * to repaint. Ticks and repaints arrive only while the caller lets events be processed. Hiding
 * destroys all but the layout and the texts.
 */
#include "palettes/busywnd.h"

#include "platform/winapp.h"
#include "platform/wnd.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QElapsedTimer>
#include <QtGui/QFontMetrics>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtGui/QScreen>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <memory>
#include <string>

namespace {

// Counts bytes of the incoming text, before it is decoded to a QString.
constexpr std::size_t kMaxTextLength = 127;
constexpr int kFirstPumpMs = 100;

// Splits 0xRRGGBB: 0x112233 gives red 17, green 34 and blue 51.
QColor ColourOf(unsigned rgb)
{
    return QColor((rgb >> 16) & 0xFF, (rgb >> 8) & 0xFF, rgb & 0xFF);
}

// A sunken (dark top and left) or raised (light top and left) one-pixel box.
void DrawBox(QPainter& p, int left, int top, int right, int bottom, const QColor& topLeft, const QColor& bottomRight)
{
    p.setPen(topLeft);
    p.drawLine(left, top, right, top);
    p.drawLine(left, top, left, bottom);
    p.setPen(bottomRight);
    p.drawLine(left, bottom, right, bottom);
    p.drawLine(right, top, right, bottom);
}

// The visible face of the busy window: frames, the two text lines and the band.
class BusyFace : public QWidget
{
public:
    BusyFace(const BusyLayout& layout, const BusyBand& band, QString first, QString second)
        : QWidget(nullptr, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
          m_layout(layout), m_band(band), m_first(std::move(first)), m_second(std::move(second))
    {
        setGeometry(layout.left, layout.top, layout.width, layout.height);
        setAttribute(Qt::WA_ShowWithoutActivating);
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        const BusyLayout& l = m_layout;
        const int b = BusyLayout::kBorder;
        const int w = l.width, h = l.height, f = b + l.margin;
        p.fillRect(rect(), ColourOf(kBusyColours[0]));
        p.setPen(Qt::black);
        // drawRect with a one-pixel pen covers one pixel more than the given size, hence the minus
        // 1 here and at the cells.
        p.drawRect(0, 0, w - 1, h - 1);  // the thin border of the pop-up
        DrawBox(p, b - 3, b - 3, w - b, h - b, Qt::black, Qt::white);
        DrawBox(p, b - 2, b - 2, w - b - 1, h - b - 1, QColor(127, 127, 127), Qt::white);
        DrawBox(p, f - 1, f, w - b - l.margin, f + l.textHeight + 1, Qt::black, Qt::white);

        const int textLeft = f + l.margin / 3 + 1;
        // Makes the text end at w - b - margin - 1, just inside the right side of the box drawn
        // above.
        const int textWidth = w - (b + l.margin + f + l.margin / 3 + 2);
        // With a textHeight of 40 each line is 14 high, the first starting at f + 5 and the second
        // at f + 25, so they do not overlap.
        const int lineHeight = l.textHeight / 2 - 6;
        p.setPen(Qt::black);
        p.drawText(QRect(textLeft, f + 5, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter, m_first);
        p.drawText(QRect(textLeft, f + l.textHeight / 2 + 5, textWidth, lineHeight), Qt::AlignLeft | Qt::AlignVCenter,
                   m_second);

        for (int i = 0; i < BUSY_CELL_COUNT; ++i) {
            const int x = l.cellLeft[i], y = l.bandTop;
            DrawBox(p, x - 1, y - 1, x + l.cellWidth, y + l.cellHeight, Qt::white, Qt::black);
            const int colour = m_band.Cells()[i];
            p.fillRect(QRect(x, y, l.cellWidth, l.cellHeight), ColourOf(kBusyColours[colour]));
            // Colour 0 is also the window's background, so such a cell gets no black outline.
            if (colour != 0) {
                p.setPen(Qt::black);
                p.drawRect(x, y, l.cellWidth - 1, l.cellHeight - 1);
            }
        }
    }

private:
    // References into BusyState: the face must be destroyed before the band it points to.
    const BusyLayout& m_layout;
    const BusyBand& m_band;
    QString m_first;
    QString m_second;
};

class CBusyTimerWnd;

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
    std::unique_ptr<BusyFace> face;
};

BusyState& Busy()
{
    static BusyState state;
    return state;
}

// The window that owns timer 1234; every tick moves the band on and repaints the face.
class CBusyTimerWnd : public CWnd
{
public:
    afx_msg int OnCreate(LPCREATESTRUCT)
    {
        SetTimer(BUSY_TIMER_ID, BUSY_TIMER_PERIOD_MS);
        PostMessage(WM_TIMER, BUSY_TIMER_ID);  // the first step is drawn at once
        return 0;
    }

    afx_msg void OnTimer(UINT_PTR id)
    {
        BusyState& s = Busy();
        // The band is null once the window is discarded, so a late tick does nothing.
        if (id != BUSY_TIMER_ID || !s.band)
            return;
        s.band->Advance();
        if (s.face)
            s.face->update();
    }

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CBusyTimerWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_TIMER()
END_MESSAGE_MAP()

bool ComputeLayoutOnce(BusyState& s)
{
    if (!s.layoutPending)
        return true;
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (!screen)
        return false;
    const QFontMetrics metrics(QApplication::font());
    const QRect size = screen->geometry();
    s.layout = ComputeBusyLayout(size.width(), size.height(), metrics.height(), std::max(0, metrics.leading()),
                                 metrics.averageCharWidth());
    s.layoutPending = false;
    return true;
}

// processEvents returns early when nothing is waiting, so the loop repeats until the time is up;
// after 30 of 100 ms the next call may take at most 70.
void PumpMessages(int milliseconds)
{
    QElapsedTimer clock;
    clock.start();
    while (clock.elapsed() < milliseconds)
        QCoreApplication::processEvents(QEventLoop::AllEvents, milliseconds - static_cast<int>(clock.elapsed()));
}

// Stops the ticks first, then drops the face before the band it refers to. Members that are
// already null are accepted.
void DiscardWindow(BusyState& s)
{
    if (s.timerWindow) {
        s.timerWindow->KillTimer(BUSY_TIMER_ID);
        s.timerWindow->DestroyWindow();
    }
    s.timerWindow.reset();
    s.face.reset();
    s.band.reset();
}

} // namespace

// Does nothing while the window is shown, so the first texts stay. Null texts become empty.
void busywnd_show(const char* first, const char* second, HANDLE instance, HWND owner)
{
    BusyState& s = Busy();
    if (s.shown)
        return;
    s.instance = instance;
    // A null owner keeps the one given at an earlier showing.
    if (owner)
        s.owner = owner;
    s.texts[0] = std::string(first ? first : "").substr(0, kMaxTextLength);
    s.texts[1] = std::string(second ? second : "").substr(0, kMaxTextLength);
    // A failure of an earlier showing does not stop this one.
    s.failed = !platform::HasGuiApplication() || !ComputeLayoutOnce(s);
    if (s.failed)
        return;

    s.band = std::make_unique<BusyBand>();
    s.face = std::make_unique<BusyFace>(s.layout, *s.band, QString::fromStdString(s.texts[0]),
                                        QString::fromStdString(s.texts[1]));
    s.timerWindow = std::make_unique<CBusyTimerWnd>();
    // The band and face exist before this call because OnCreate already posts the first tick.
    if (!s.timerWindow->CreateEx(0, "TimerClass", "", WS_POPUP | WS_BORDER, s.layout.left, s.layout.top,
                                 s.layout.width, s.layout.height, s.owner, nullptr)) {
        s.failed = true;
        DiscardWindow(s);
        return;
    }
    s.face->show();
    // Qt stacks override cursors, so this needs exactly one restore, which busywnd_hide does.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    PumpMessages(kFirstPumpMs);
    // Set last: after a failure above it stays false, and busywnd_hide then leaves the cursor
    // alone.
    s.shown = true;
}

void busywnd_hide()
{
    BusyState& s = Busy();
    if (!s.shown || s.failed)
        return;
    s.shown = false;
    DiscardWindow(s);
    QApplication::restoreOverrideCursor();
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

// The band is destroyed by busywnd_hide, so the pointer must not be kept beyond it.
const BusyBand* busywnd_band()
{
    return Busy().shown ? Busy().band.get() : nullptr;
}

// Null only until the first successful measurement; afterwards it answers even while the window is
// hidden.
const BusyLayout* busywnd_layout()
{
    return Busy().layoutPending ? nullptr : &Busy().layout;
}

// The texts outlive hiding; the pointer holds until the next showing replaces them.
const char* busywnd_text(int line)
{
    return (line == 0 || line == 1) ? Busy().texts[line].c_str() : "";
}

// Renders the face anew through paintEvent instead of reading the screen. The mask drops alpha, so
// 0xFF112233 gives 0x112233. A result of 0 means black, a point outside the image or no window.
unsigned busywnd_pixel(int x, int y)
{
    const BusyState& s = Busy();
    if (!s.shown || !s.face)
        return 0;
    const QImage image = s.face->grab().toImage();
    if (!image.valid(x, y))
        return 0;
    return image.pixel(x, y) & 0xFFFFFF;
}
