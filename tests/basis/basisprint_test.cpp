// Printing a basis tree: how many lines a page holds and how many pages a tree takes, and a page
// as it is printed: the tree's band under the title, the page number at the foot, and the
// user's clipboard left alone.
#include "basis/treeprintpages.h"
#include "basis_fixture.h"
#include "platform/dc.h"
#include "platform/gdiobjects.h"
#include "platform/printinfo.h"

#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>

#include <gtest/gtest.h>

namespace {

TEST(BasisTreePages, PagesHoldWholeLinesAndAtLeastOne)
{
    // 96 dpi on both sides, lines of 20 pixels: 1000 pixels hold 50 lines, 8 of them the frame.
    constexpr int kLines = 42;
    EXPECT_EQ(TreeLinesPerPage(1000, 96, 96, 20), kLines);
    EXPECT_EQ(TreeLinesPerPage(2000, 192, 96, 20), kLines) << "the page is taken at screen size";
    struct Case
    {
        int lines;
        int pages;
    };
    for (const Case& c : {Case{1, 1}, Case{kLines, 1}, Case{kLines + 1, 2}, Case{2 * kLines, 2}, Case{0, 1}})
        EXPECT_EQ(TreePageCount(c.lines, kLines), c.pages) << c.lines;
    // A printable area smaller than the frame still prints one line a page.
    EXPECT_EQ(TreeLinesPerPage(100, 96, 96, 20), 1);
    EXPECT_EQ(TreeLinesPerPage(0, 96, 96, 20), 1);
    EXPECT_EQ(TreePageCount(5, TreeLinesPerPage(100, 96, 96, 20)), 5);
}

class BasisPrint : public BasisTest
{
protected:
    void SetUp() override
    {
        BasisTest::SetUp();
        AddBasisTemplates();
    }

    // Whether any pixel of the rectangle differs from white.
    static bool Inked(const CImageDC& dc, const CRect& area)
    {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (dc.GetDevicePixel(x, y) != RGB(255, 255, 255))
                    return true;
        return false;
    }
    // Whether two pictures agree inside the rectangle.
    static bool Same(const CImageDC& a, const CImageDC& b, const CRect& area)
    {
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (a.GetDevicePixel(x, y) != b.GetDevicePixel(x, y))
                    return false;
        return true;
    }
};

TEST_F(BasisPrint, APageShowsItsBandOfTheTreeUnderTheTitleAndItsNumberAtTheFoot)
{
    QGuiApplication::clipboard()->setText("the user's own text");
    CZOVTreeView* view = OpenSection(kContractorsKey);   // four lines: Project, the prime and its two workforces
    ASSERT_NE(view, nullptr);
    CTreeCtrl& tree = view->GetTreeCtrl();
    tree.Expand(tree.GetRootItem(), TVE_EXPAND);   // it comes collapsed; printing shows what is shown
    CRect root;
    ASSERT_TRUE(tree.GetItemRect(tree.GetRootItem(), &root, FALSE));
    const int line = root.Height();
    ASSERT_GT(line, 0);
    // A page of ten lines: two for the tree, eight for the frame.
    const int width = 400, height = 10 * line + line / 2;
    CImageDC printer(width, height, RGB(255, 255, 255), 96);
    CPrintInfo info;
    view->OnBeginPrinting(&printer, &info);
    ASSERT_EQ(info.GetMaxPage(), 2u);

    std::vector<std::unique_ptr<CImageDC>> pages;
    for (UINT page = 1; page <= 2; ++page) {
        pages.push_back(std::make_unique<CImageDC>(width, height, RGB(255, 255, 255), 96));
        info.m_nCurPage = page;
        info.m_rectDraw = CRect(0, 0, width, height);
        view->OnPrepareDC(pages.back().get(), &info);
        view->OnPrint(pages.back().get(), &info);
    }
    view->OnEndPrinting(&printer, &info);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), "the user's own text");

    // The same frame drawn by hand: the title two lines down, the number three lines above the
    // foot, in the tree's font one pixel shorter than a line.
    CImageDC expected(width, height, RGB(255, 255, 255), 96);
    LOGFONT description{};
    ASSERT_NE(tree.GetFont(), nullptr);
    ASSERT_TRUE(tree.GetFont()->GetLogFont(&description));
    description.lfHeight = line - 1;
    CFont font;
    ASSERT_TRUE(font.CreateFontIndirect(&description));
    expected.SelectObject(&font);
    CRect title(0, 2 * line, width, 3 * line);
    CRect foot(0, height - 3 * line, width, height - 2 * line);
    expected.DrawText(CString("Page 1/2"), &foot, DT_CENTER | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
    EXPECT_TRUE(Same(*pages[0], expected, foot)) << "Page 1/2, centred";
    EXPECT_FALSE(Same(*pages[1], expected, foot)) << "page 2 says so";
    EXPECT_TRUE(Inked(*pages[0], title));
    EXPECT_TRUE(Inked(*pages[1], title));

    // The tree: page 1 shows lines 1 and 2, page 2 lines 3 and 4, from the fourth line down.
    const CRect band(0, 4 * line, width, 6 * line);
    EXPECT_TRUE(Inked(*pages[0], band));
    EXPECT_TRUE(Inked(*pages[1], band));
    EXPECT_FALSE(Same(*pages[0], *pages[1], band));
    EXPECT_FALSE(Inked(*pages[0], CRect(0, 6 * line, width, height - 3 * line))) << "nothing below the band";
    EXPECT_FALSE(Inked(*pages[0], CRect(0, 3 * line, width, 4 * line))) << "nothing between title and tree";
}

} // namespace
