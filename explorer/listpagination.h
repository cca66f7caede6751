// How a printed list is cut into pages: vertical pages of rows, each as many lines as fit
// between header and footer, and bands of columns, each as wide as the page, with column 0
// repeated at the left of every band. Pages run down the first band, then down the next.
#pragma once

#include <vector>

struct ListPagination
{
    // The last row of each vertical page; an empty list has one page whose last row is -1.
    std::vector<int> rowBreaks;
    // The last column of each band; a list without columns has one band ending at -1.
    std::vector<int> columnBreaks;

    int PageCount() const { return static_cast<int>(rowBreaks.size() * columnBreaks.size()); }
};

// Every vertical page holds at least one row and every band at least one column of its own,
// however short the page or wide a column, so a list always ends after finitely many pages.
ListPagination PaginateList(int rowCount, const std::vector<int>& columnWidths, int pageWidth, int pageHeight,
                            int lineHeight, int headerHeight, int footerHeight);

// What one page (0 for the first) prints: rows first..last (none when last < first) and the
// columns, column 0 first.
struct ListPageCells
{
    int firstRow = 0;
    int lastRow = -1;
    std::vector<int> columns;
};
ListPageCells ListPageContents(const ListPagination& pagination, int pageIndex);
