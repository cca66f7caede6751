// Prints a list control: its rows and columns cut into pages (column 0 and the column titles
// on every page) with the footer "Page n of m". The widths are measured once per job over all
// rows; each page then only draws.
#pragma once

#include "explorer/listpagination.h"

#include <vector>

class CDC;
class CListCtrl;
class CPrintInfo;

class CListCtrlPrintImp
{
public:
    explicit CListCtrlPrintImp(CListCtrl& list) : m_list(list) {}
    virtual ~CListCtrlPrintImp() = default;

    // Measures the list on the printer and sets the job's page range.
    void BeginPrinting(CDC* dc, CPrintInfo* info);
    // Draws the page info->m_nCurPage.
    void PrintPage(CDC* dc, CPrintInfo* info);
    void EndPrinting();

    // The widest of the column's title and texts, plus twice the average character width.
    int ColumnWidth(int column) const;
    const ListPagination& GetPagination() const { return m_pages; }

private:
    int LineHeight() const;
    void DrawCells(int top, int row, const std::vector<int>& columns);

    CListCtrl& m_list;
    CDC* m_dc = nullptr;
    ListPagination m_pages;
    std::vector<int> m_widths;
    int m_lineHeight = 0;
    int m_headerHeight = 0;
    int m_footerHeight = 0;
};
