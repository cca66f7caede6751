// Grid printing: pages inside the print margins, across before down, with the frozen rows and
// columns on every page; the print command writes them to the PDF the print dialog names.
#include "platform/commdlg.h"
#include "platform/gridview.h"
#include "platform/src/gridprint_qt.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

class GridPrintTest : public ::testing::Test
{
protected:
    static constexpr COLORREF kCorner = RGB(0, 160, 0);
    static constexpr COLORREF kFirstBand = RGB(255, 0, 0);
    static constexpr COLORREF kSecondBand = RGB(0, 0, 255);

    void SetUp() override
    {
        velmar_test::EnsureGui();
        ASSERT_TRUE(m_parent.CreateEx(0, nullptr, "Grid", WS_OVERLAPPEDWINDOW, 0, 0, 400, 300, nullptr, nullptr));
        ASSERT_TRUE(m_view.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &m_parent, 1));
        m_view.SetRowCount(120);
        m_view.SetColCount(12);
        m_view.SetColWidth(1, 12, 100);
        m_view.SetFrozenRows(1);
        m_view.SetFrozenCols(1);
        m_view.SetPrintMargins(25, 63, 25, 25);
        m_view.SetStyleRange(CGXRange(1, 1), CGXStyle().SetInterior(kCorner).SetValue("Item"));
        m_view.SetStyleRange(CGXRange(2, 2), CGXStyle().SetInterior(kFirstBand));
        m_view.SetStyleRange(CGXRange(2, 8), CGXStyle().SetInterior(kSecondBand));
        m_settings.dpi = 100;   // letter paper: 850 x 1100 pixels
    }
    void TearDown() override
    {
        m_view.DestroyWindow();
        m_parent.DestroyWindow();
    }
    static COLORREF At(const QImage& page, int x, int y)
    {
        const QColor c = page.pixelColor(x, y);
        return RGB(c.red(), c.green(), c.blue());
    }

    XdgSandbox m_sandbox;
    CWnd m_parent;
    CGXGridView m_view;
    CPrintDialogSettings m_settings;
};

} // namespace

TEST_F(GridPrintTest, PagesGoAcrossBeforeDownAndRepeatTheFrozenCells)
{
    // At 100 dpi a row is 20 pixels and a column 104: beside the frozen column six columns fit
    // the 762 pixels between the margins (two bands for columns 2-12), and beside the frozen row
    // 51 rows fit the 1050 pixels (three bands for rows 2-120).
    const std::vector<QImage> pages = platform::RenderGridPages(m_view, m_settings);
    ASSERT_EQ(pages.size(), 6u);
    for (const QImage& page : pages) {
        EXPECT_EQ(page.size(), QSize(850, 1100));
        EXPECT_EQ(At(page, 30, 10), RGB(255, 255, 255)) << "margins stay white";
        EXPECT_EQ(At(page, 63 + 50, 25 + 10), kCorner) << "the frozen cell is on every page";
    }
    const int x = 63 + 104 + 50, y = 25 + 20 + 10;   // the first cell past the frozen ones
    EXPECT_EQ(At(pages[0], x, y), kFirstBand);
    EXPECT_EQ(At(pages[1], x, y), kSecondBand) << "the second page holds the next columns";
    EXPECT_EQ(At(pages[2], x, y), RGB(255, 255, 255)) << "the third page holds later rows";
}

TEST_F(GridPrintTest, ThePrintCommandWritesThePagesTheDialogAsksFor)
{
    const std::string pdf = (m_sandbox.Root() / "grid.pdf").string();
    velmar_test::ScriptedDialogs dialogs;
    dialogs->AnswerNextDialog(IDCANCEL);
    EXPECT_EQ(m_view.OnFilePrint(), 0);
    dialogs->AnswerNextDialog(IDOK, [&](CObject* dialog) {
        auto& settings = static_cast<CPrintDialog*>(dialog)->m_settings;
        settings.outputPath = pdf.c_str();
        settings.dpi = 100;
        settings.orientation = DMORIENT_LANDSCAPE;
    });
    // Landscape: 1100 x 850 pixels, so eight columns and 39 rows beside the frozen ones: two
    // bands across, four down.
    EXPECT_EQ(m_view.OnFilePrint(), 8);
    std::ifstream in(pdf, std::ios::binary);
    char magic[5] = {};
    in.read(magic, 4);
    EXPECT_STREQ(magic, "%PDF");
    // The preview shows the pages without asking.
    EXPECT_GT(m_view.OnFilePrintPreview(), 0);
    EXPECT_TRUE(dialogs->AllAnswersUsed());
}
