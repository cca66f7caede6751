// The tooltip list box: the resting pointer's item shows its text beside the box, leaving hides
// it, the tooltip's size follows its lines, and the owner-drawn selection looks.
#include "platform/tooltiplistbox.h"

#include "platform/clientdc.h"
#include "platform/dc.h"
#include "platform/placement.h"
#include "platform/src/wnd_qt.h"
#include "tests/platform/qt_test_env.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QListWidget>

#include <gtest/gtest.h>

namespace {

// A parent window holds a list box of four items, and each item's tooltip text is added in step
// with its string, so both lists share one index. The tests send Qt mouse events straight to the
// list's viewport, without a real pointer, and then read the tooltip's text, shown state and
// screen rectangle. The owner-drawn look is tested apart from this, by handing DrawItem a picture
// to paint on.
class ToolTipListBoxTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Qt allows no widget before its application object exists, so this comes ahead of the
        // first window.
        velmar_test::EnsureGui();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Lines", WS_OVERLAPPEDWINDOW, 100, 100, 300, 300, nullptr, nullptr));
        m_box = std::make_unique<CToolTipListBox>();
        ASSERT_TRUE(m_box->Create(WS_VISIBLE | WS_BORDER, CRect(10, 10, 150, 250), &m_parent, 1));
        for (const char* line : {"L-1", "L-2", "L-3", "L-4"}) {
            m_box->AddString(line);
            // The blanks at the end are there on purpose: the tests expect the tip's text without
            // them.
            m_box->GetToolTipTexts().Add(CString(line) + " carries the whole description   ");
        }
        m_parent.ShowWindow(SW_SHOW);
    }
    void TearDown() override
    {
        // The box goes first, while its parent window still exists.
        m_box.reset();
        m_parent.DestroyWindow();
    }

    // A Qt scroll area gets its mouse events on the viewport, so events sent to the list widget
    // itself would not take the same path.
    QWidget* Viewport() { return static_cast<QListWidget*>(m_box->WndImpl().widget.data())->viewport(); }
    // The pointer rests over the middle of an item.
    POINT MoveOverItem(int item)
    {
        CRect rect;
        m_box->GetItemRect(item, &rect);
        const POINT point{rect.left + 5, (rect.top + rect.bottom) / 2};
        // The global position gets the same numbers as the local one, so it is not a true screen
        // position; only the local one can be relied on.
        QMouseEvent move(QEvent::MouseMove, QPointF(point.x, point.y), QPointF(point.x, point.y), Qt::NoButton,
                         Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(Viewport(), &move);
        return point;
    }
    void Leave()
    {
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(Viewport(), &leave);
    }
    CRect TipRect()
    {
        CRect rect;
        m_box->GetToolTip().GetWindowRect(&rect);
        return rect;
    }

    CWnd m_parent;
    std::unique_ptr<CToolTipListBox> m_box;
};

TEST_F(ToolTipListBoxTest, MovingFromItemToItemShowsEachTextBesideTheBoxBelowThePointer)
{
    CSimpleToolTip& tip = m_box->GetToolTip();
    const POINT second = MoveOverItem(1);
    ASSERT_TRUE(tip.IsShown());
    EXPECT_EQ(tip.GetText().str(), "L-2 carries the whole description") << "without its trailing blanks";
    CRect client;
    m_box->GetClientRect(&client);
    // The tip hangs from the box's right client edge at the pointer's height. With the pointer at
    // y 30 its top is 40 below the client's top, and its left is 5 pixels inside that edge.
    POINT corner{client.Width(), second.y};
    ::ClientToScreen(m_box->m_hWnd, &corner);
    EXPECT_EQ(TipRect().left, corner.x - 5);
    EXPECT_EQ(TipRect().top, corner.y + 10);
    EXPECT_TRUE(tip.IsWindowVisible());

    const POINT third = MoveOverItem(2);
    EXPECT_EQ(tip.GetText().str(), "L-3 carries the whole description");
    // Unlike the tip's rectangle this offset is in client coordinates, so it is compared without
    // ClientToScreen.
    EXPECT_EQ(tip.GetVerticalOffset(), third.y + 10);

    Leave();
    EXPECT_FALSE(tip.IsShown());
    EXPECT_FALSE(tip.IsWindowVisible());
    // Coming back over the same item shows it again.
    MoveOverItem(2);
    // Item 2 was also the last one shown before leaving, so a box that reacted only to a change of
    // item would keep the tip hidden here.
    EXPECT_TRUE(tip.IsShown());
    EXPECT_EQ(tip.GetText().str(), "L-3 carries the whole description");
}

TEST_F(ToolTipListBoxTest, BelowTheItemsNothingChangesAndAnItemWithoutTextShowsNone)
{
    CSimpleToolTip& tip = m_box->GetToolTip();
    MoveOverItem(0);
    ASSERT_TRUE(tip.IsShown());
    // The box is 240 high, so this point is near its bottom edge, under the four rows.
    const QPointF below(20, 230);
    QMouseEvent move(QEvent::MouseMove, below, below, Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(Viewport(), &move);
    EXPECT_TRUE(tip.IsShown());
    EXPECT_EQ(tip.GetText().str(), "L-1 carries the whole description");

    m_box->AddString("L-5");   // no tooltip text of its own
    MoveOverItem(4);
    // Index 4 is past the four texts, 0 to 3; the tip of item 0 must go rather than stay beside
    // the wrong item.
    EXPECT_FALSE(tip.IsShown());
}

TEST_F(ToolTipListBoxTest, TheTipIsAsWideAsTheWiderLinePlus7AndTwoLineHeightsPlus1High)
{
    CSimpleToolTip& tip = m_box->GetToolTip();
    // The newline at the end opens no third line, so the height below counts two.
    tip.SetText("short\na rather longer line\n");
    ASSERT_TRUE(tip.Show(POINT{0, 0}));
    EXPECT_FALSE(tip.Show(POINT{0, 0})) << "already shown";

    CFont font;
    // The extents match the tip's size only while this is the font the tip measures with.
    font.CreateFont(15, 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS, 0, DEFAULT_QUALITY, 0,
                    "MS Sans Serif");
    CClientDC dc(&tip);
    dc.SelectObject(&font);
    const CSize shorter = dc.GetTextExtent("short");
    const CSize longer = dc.GetTextExtent("a rather longer line");
    // Extents of 30 and 100 would give a width of 107, and a line height of 15 a height of 31.
    EXPECT_EQ(TipRect().Width(), std::max(shorter.cx, longer.cx) + 7);
    EXPECT_EQ(TipRect().Height(), 2 * longer.cy + 1);

    // Show also returns FALSE while the tip is up, so without hiding first the last check would
    // tell nothing about blanks.
    tip.Hide();
    tip.SetText("   ");
    EXPECT_FALSE(tip.Show(POINT{0, 0})) << "an all-blank text shows nothing";
}

TEST(SimpleToolTipLines, SplitAtNewlinesAtMostAHundred)
{
    const struct
    {
        const char* text;
        std::vector<std::string> lines;
    } cases[] = {
        {"one", {"one"}},
        {"one\ntwo", {"one", "two"}},
        {"one\n\ntwo", {"one", "", "two"}},
        {"one\ntwo\n", {"one", "two"}},
        {"", {}},
    };
    for (const auto& c : cases) {
        std::vector<std::string> lines;
        for (const CString& line : CSimpleToolTip::SplitLines(c.text))
            lines.push_back(line.str());
        EXPECT_EQ(lines, c.lines) << c.text;
    }
    CString many;
    for (int i = 0; i < 150; ++i)
        many += "line\n";
    const std::vector<CString> lines = CSimpleToolTip::SplitLines(many);
    // Of the 150 lines the first 99 are kept, and the hundredth entry becomes the dots that stand
    // for the rest.
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines[98].str(), "line");
    EXPECT_EQ(lines[99].str(), "...");
}

TEST_F(ToolTipListBoxTest, SelectedItemsFillStrongOrDimmedInsideARedFrame)
{
    const char* text = "L-1";
    // The dimmed flag picks between the two selected fills; without ODS_SELECTED it has no effect
    // and the DC's own background colour is used.
    const struct
    {
        BYTE dimmed;
        UINT state;
        COLORREF fill;
        bool framed;
    } cases[] = {
        {0, ODS_SELECTED, RGB(119, 136, 153), true},
        {1, ODS_SELECTED, RGB(250, 250, 250), true},
        {1, 0, RGB(0, 200, 0), false},
    };
    for (const auto& c : cases) {
        CImageDC picture(60, 20);
        picture.SetBkColor(RGB(0, 200, 0));
        picture.SetTextColor(RGB(1, 2, 3));
        DRAWITEMSTRUCT item;
        item.CtlType = ODT_LISTBOX;
        item.itemState = c.state;
        item.hDC = picture.m_hDC;
        item.rcItem = CRect(0, 0, 60, 20);
        // The item's data is the pointer to its text, not an index into the box.
        item.itemData = reinterpret_cast<DWORD_PTR>(text);
        m_box->SetDimmedSelection(c.dimmed);
        m_box->DrawItem(&item);
        // x 58 is just inside the frame's right edge and well past the short text, so the pixel
        // shows the fill and not a letter.
        EXPECT_EQ(picture.GetDevicePixel(58, 10), c.fill) << int(c.dimmed) << " " << c.state;
        EXPECT_EQ(picture.GetDevicePixel(0, 0) == RGB(255, 0, 0), c.framed);
        EXPECT_EQ(picture.GetDevicePixel(59, 19) == RGB(255, 0, 0), c.framed);
        EXPECT_EQ(picture.GetTextColor(), RGB(1, 2, 3)) << "the colours are given back";
    }
    // An item without a text pointer draws nothing.
    CImageDC untouched(10, 10);
    DRAWITEMSTRUCT empty;
    // Selected, so a fill would show if anything were drawn.
    empty.itemState = ODS_SELECTED;
    empty.hDC = untouched.m_hDC;
    empty.rcItem = CRect(0, 0, 10, 10);
    m_box->DrawItem(&empty);
    EXPECT_EQ(untouched.GetDevicePixel(5, 5), RGB(255, 255, 255));
}

} // namespace
