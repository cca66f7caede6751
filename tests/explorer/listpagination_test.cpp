// Cutting a printed list into pages: rows by lines that fit, column bands beside column 0, and
// lists that are empty, too long for a page or too wide for it.
#include "explorer/listpagination.h"

#include <gtest/gtest.h>

namespace {

// Pages 100 high with header and footer 10 each: 8 lines of 10 fit.
constexpr int kLine = 10;
constexpr int kHeader = 10;
constexpr int kFooter = 10;

// Row count and column widths vary by case; the page is 100 by 100 unless a case says otherwise.
ListPagination Pages(int rows, std::vector<int> widths, int width = 100, int height = 100)
{
    return PaginateList(rows, widths, width, height, kLine, kHeader, kFooter);
}

TEST(ListPagination, BreaksAndPageOrder)
{
    // A break is the index of the last row or column on its page. Twelve rows at 8 a page break at
    // 7 and 11. Widths {40, 40, 40} on 100 fit columns 0 and 1, then column 2 goes beside a
    // repeated column 0, giving breaks 1 and 2. Height 25 leaves 5 for lines of 10, yet each page
    // still takes one row.
    const struct
    {
        const char* name;
        int rows;
        std::vector<int> widths;
        int height;
        std::vector<int> rowBreaks;
        std::vector<int> columnBreaks;
    } cases[] = {
        {"one page", 5, {30, 30}, 100, {4}, {1}},
        {"two by two", 12, {40, 40, 40}, 100, {7, 11}, {1, 2}},
        {"empty list", 0, {40}, 100, {-1}, {0}},
        {"page too short for a line", 3, {40}, 25, {0, 1, 2}, {0}},
        {"a column wider than the page has its own band", 1, {30, 150, 20}, 100, {0}, {0, 1, 2}},
        {"column 0 wider than the page", 1, {150, 20, 20}, 100, {0}, {0, 1, 2}},
    };
    for (const auto& c : cases) {
        const ListPagination pages = Pages(c.rows, c.widths, 100, c.height);
        EXPECT_EQ(pages.rowBreaks, c.rowBreaks) << c.name;
        EXPECT_EQ(pages.columnBreaks, c.columnBreaks) << c.name;
    }
}

// Two row breaks times two column bands make four pages. Page 2 starts again at row 0, now with
// columns 0 and 2.
TEST(ListPagination, PagesRunDownTheFirstBandThenTheNextWithColumn0OnEach)
{
    const ListPagination pages = Pages(12, {40, 40, 40});
    ASSERT_EQ(pages.PageCount(), 4);
    const struct
    {
        int first;
        int last;
        std::vector<int> columns;
    } expected[] = {{0, 7, {0, 1}}, {8, 11, {0, 1}}, {0, 7, {0, 2}}, {8, 11, {0, 2}}};
    for (int page = 0; page < 4; ++page) {
        const ListPageCells cells = ListPageContents(pages, page);
        EXPECT_EQ(cells.firstRow, expected[page].first) << page;
        EXPECT_EQ(cells.lastRow, expected[page].last) << page;
        EXPECT_EQ(cells.columns, expected[page].columns) << page;
    }
    // One past the last page gives no columns instead of failing.
    EXPECT_TRUE(ListPageContents(pages, 4).columns.empty());

    const ListPagination empty = Pages(0, {40});
    ASSERT_EQ(empty.PageCount(), 1) << "an empty list prints one page";
    const ListPageCells cells = ListPageContents(empty, 0);
    // The last row lies before the first, so a loop over the rows draws none while column 0 is
    // still listed.
    EXPECT_LT(cells.lastRow, cells.firstRow);
    EXPECT_EQ(cells.columns, std::vector<int>{0});
}

} // namespace
