// Printing a list control page by page.
#include "explorer/listprint.h"

#include "platform/dc.h"
#include "platform/listctrl.h"
#include "platform/printinfo.h"

#include <algorithm>

namespace {

constexpr int kTitleLimit = 256;

// Empty when the list has no header control or the column's item can't be read. The buffer bounds
// the title's length, its terminating zero included.
CString HeaderText(const CListCtrl& list, int column)
{
    char title[kTitleLimit] = {};
    HDITEM item;
    item.mask = HDI_TEXT;
    item.pszText = title;
    item.cchTextMax = kTitleLimit;
    CHeaderCtrl* header = list.GetHeaderCtrl();
    if (!header || !header->GetItem(column, &item))
        return CString();
    return CString(title);
}

} // namespace

int CListCtrlPrintImp::LineHeight() const
{
    TEXTMETRIC metrics;
    m_dc->GetTextMetrics(&metrics);
    // At least 1, because PaginateList takes this off the space for each row: with 0 no page would
    // ever fill, and PrintPage would draw its rows on top of each other.
    return std::max<int>(1, metrics.tmHeight + metrics.tmExternalLeading);
}

// Measures with m_dc, which BeginPrinting must have set. A widest text of 120 and an average
// character of 8 give 136.
int CListCtrlPrintImp::ColumnWidth(int column) const
{
    int widest = m_dc->GetTextExtent(HeaderText(m_list, column)).cx;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
        widest = std::max<int>(widest, m_dc->GetTextExtent(m_list.GetItemText(row, column)).cx);
    TEXTMETRIC metrics;
    m_dc->GetTextMetrics(&metrics);
    return widest + 2 * metrics.tmAveCharWidth;
}

void CListCtrlPrintImp::BeginPrinting(CDC* dc, CPrintInfo* info)
{
    // Comes first because LineHeight and ColumnWidth measure through m_dc.
    m_dc = dc;
    m_lineHeight = LineHeight();
    info->m_rectDraw = CRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
    // Both bands must be known before PaginateList runs, since they reduce the space for rows. A
    // line height of 40 gives 60 for each.
    m_headerHeight = m_footerHeight = m_lineHeight * 3 / 2;
    CHeaderCtrl* header = m_list.GetHeaderCtrl();
    const int columns = header ? header->GetItemCount() : 0;
    m_widths.clear();
    for (int column = 0; column < columns; ++column)
        m_widths.push_back(ColumnWidth(column));
    m_pages = PaginateList(m_list.GetItemCount(), m_widths, info->m_rectDraw.Width(), info->m_rectDraw.Height(),
                           m_lineHeight, m_headerHeight, m_footerHeight);
    info->SetMinPage(1);
    info->SetMaxPage(static_cast<UINT>(m_pages.PageCount()));
}

// A negative row draws the column titles. Cells start at 0, which agrees with the left edge
// BeginPrinting gives m_rectDraw, and each one moves the next by its measured width.
void CListCtrlPrintImp::DrawCells(int top, int row, const std::vector<int>& columns)
{
    int left = 0;
    for (int column : columns) {
        const int width = column < static_cast<int>(m_widths.size()) ? m_widths[static_cast<std::size_t>(column)] : 0;
        CRect cell(left, top, left + width, top + m_lineHeight);
        const CString text = row < 0 ? HeaderText(m_list, column) : m_list.GetItemText(row, column);
        m_dc->DrawText(text, &cell, DT_BOTTOM);
        left += width;
    }
}

void CListCtrlPrintImp::PrintPage(CDC* dc, CPrintInfo* info)
{
    m_dc = dc;
    // m_nCurPage counts from 1, the page index from 0. A page out of range yields no columns and
    // no rows, which leaves the rules and the footer.
    const ListPageCells cells = ListPageContents(m_pages, static_cast<int>(info->m_nCurPage) - 1);
    m_lineHeight = LineHeight();
    const CRect& area = info->m_rectDraw;
    DrawCells(area.top, -1, cells.columns);
    // For a line height of 40 the titles end at 40, the rule lies at 50 and the rows begin at 60,
    // the header height.
    const int headerRule = area.top + m_lineHeight + m_lineHeight / 4;
    dc->MoveTo(area.left, headerRule);
    dc->LineTo(area.right, headerRule);
    int top = area.top + m_headerHeight;
    for (int row = cells.firstRow; row <= cells.lastRow; ++row, top += m_lineHeight)
        DrawCells(top, row, cells.columns);
    // Mirrors the header: with the same 40 the rule lies 10 below footerTop, and the text gets the
    // last 40 of the 60.
    const int footerTop = area.bottom - m_footerHeight;
    dc->MoveTo(area.left, footerTop + m_lineHeight / 4);
    dc->LineTo(area.right, footerTop + m_lineHeight / 4);
    CString footer;
    footer.Format("Page %d of %d", static_cast<int>(info->m_nCurPage), m_pages.PageCount());
    CRect footerCell(area.left, footerTop + m_lineHeight / 2, area.right, area.bottom);
    dc->DrawText(footer, &footerCell, DT_BOTTOM);
}

void CListCtrlPrintImp::EndPrinting()
{
    m_pages = ListPagination();
    m_widths.clear();
}
