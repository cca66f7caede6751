/*
 * Fills pages and bands greedily, then maps a page index back to its cells. PaginateList keeps
 * just the last index of each page or band, and ListPageContents gets the first as the previous
 * break plus one, so both depend on that convention.
 */
#include "explorer/listpagination.h"

ListPagination PaginateList(int rowCount, const std::vector<int>& columnWidths, int pageWidth, int pageHeight,
                            int lineHeight, int headerHeight, int footerHeight)
{
    ListPagination pages;
    const int rowSpace = pageHeight - headerHeight - footerHeight;
    int left = rowSpace;
    bool pageHoldsRow = false;
    for (int row = 0; row < rowCount; ++row) {
        // With 100 units of row space and lines of 30, rows 0 to 2 leave 10, so row 3 opens a
        // page; 7 rows give the breaks 2, 5 and 6. pageHoldsRow keeps a line taller than the page
        // from recording an empty page before it.
        if (left < lineHeight && pageHoldsRow) {
            pages.rowBreaks.push_back(row - 1);
            left = rowSpace;
        }
        left -= lineHeight;
        pageHoldsRow = true;
    }
    pages.rowBreaks.push_back(rowCount - 1);

    const int columnCount = static_cast<int>(columnWidths.size());
    left = pageWidth;
    bool bandHoldsColumn = false;
    for (int column = 0; column < columnCount; ++column) {
        if (left < columnWidths[column] && bandHoldsColumn) {
            pages.columnBreaks.push_back(column - 1);
            // The repeated column 0 takes its width first: widths 30, 50 and 40 on a page of 100
            // break after column 1, and column 2 starts with 70 left.
            left = pageWidth - columnWidths[0];
            bandHoldsColumn = false;
        }
        left -= columnWidths[column];
        bandHoldsColumn = true;
    }
    pages.columnBreaks.push_back(columnCount - 1);
    return pages;
}

ListPageCells ListPageContents(const ListPagination& pagination, int pageIndex)
{
    ListPageCells cells;
    const int verticalPages = static_cast<int>(pagination.rowBreaks.size());
    const int bands = static_cast<int>(pagination.columnBreaks.size());
    if (verticalPages == 0 || bands == 0 || pageIndex < 0 || pageIndex >= verticalPages * bands)
        return cells;
    // With 2 vertical pages, index 3 is vertical page 1 of band 1.
    const int vertical = pageIndex % verticalPages;
    const int band = pageIndex / verticalPages;
    cells.firstRow = vertical == 0 ? 0 : pagination.rowBreaks[vertical - 1] + 1;
    cells.lastRow = pagination.rowBreaks[vertical];
    const int lastColumn = pagination.columnBreaks[band];
    if (lastColumn < 0)
        return cells;
    cells.columns.push_back(0);
    for (int column = band == 0 ? 1 : pagination.columnBreaks[band - 1] + 1; column <= lastColumn; ++column)
        cells.columns.push_back(column);
    return cells;
}
