// The workbook writer on libxlsxwriter, the one place that library is used.
#include "platform/xlsxwriter.h"

#include <xlsxwriter.h>

#include <map>
#include <utility>
#include <vector>

namespace platform {

// The workbook owns every sheet and format, so the pointers kept here are borrowed and end with
// it. A null workbook means that it could not be made or is already closed.
struct XlsxWriter::Impl
{
    lxw_workbook* workbook = nullptr;
    std::vector<lxw_worksheet*> sheets;
    std::map<std::pair<bool, int>, lxw_format*> formats;

    lxw_worksheet* Sheet(int sheet) const
    {
        // The -1 that AddSheet gives on failure lands here as null, as does every index after
        // Close has emptied the list. Callers therefore need only test the pointer.
        return sheet >= 0 && static_cast<std::size_t>(sheet) < sheets.size() ? sheets[static_cast<std::size_t>(sheet)]
                                                                              : nullptr;
    }

    // Made at first use, so formats are numbered in the workbook in the order cells use them.
    lxw_format* Format(const XlsxFormat* wanted)
    {
        if (!wanted)
            return nullptr;
        // The null is a placeholder: only the first request for a pair of bold and decimals
        // inserts it, and the block below then fills it in. Later requests for the same pair share
        // that one format.
        auto [it, made] = formats.try_emplace({wanted->bold, wanted->decimals}, nullptr);
        if (made) {
            it->second = workbook_add_format(workbook);
            if (wanted->bold)
                format_set_bold(it->second);
            if (wanted->decimals >= 0) {
                // Two decimals give "#,##0.00" and none give "#,##0". A negative count never gets
                // here and keeps the library's default number format.
                const std::string number =
                    wanted->decimals > 0 ? "#,##0." + std::string(static_cast<std::size_t>(wanted->decimals), '0')
                                         : "#,##0";
                format_set_num_format(it->second, number.c_str());
            }
        }
        return it->second;
    }
};

XlsxWriter::XlsxWriter(const std::string& path) : m_impl(std::make_unique<Impl>())
{
    m_impl->workbook = workbook_new(path.c_str());
}

XlsxWriter::~XlsxWriter()
{
    // Reached with a workbook only when Close was not called; its memory is then released without
    // writing the file.
    if (m_impl->workbook)
        lxw_workbook_free(m_impl->workbook);
}

bool XlsxWriter::IsOpen() const
{
    return m_impl->workbook != nullptr;
}

int XlsxWriter::AddSheet(const std::string& name)
{
    if (!m_impl->workbook)
        return -1;
    // The library refuses a name that is invalid or already taken. Nothing is stored then, so the
    // indexes handed out stay without gaps.
    lxw_worksheet* sheet = workbook_add_worksheet(m_impl->workbook, name.c_str());
    if (!sheet)
        return -1;
    m_impl->sheets.push_back(sheet);
    return static_cast<int>(m_impl->sheets.size() - 1);
}

bool XlsxWriter::WriteText(int sheet, unsigned row, unsigned column, const std::string& text,
                           const XlsxFormat* format)
{
    lxw_worksheet* worksheet = m_impl->Sheet(sheet);
    // The sheet is tested first because Format needs a live workbook, and a sheet is found only
    // while there is one. A cell outside the sheet's limits also gives false.
    return worksheet && worksheet_write_string(worksheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                               text.c_str(), m_impl->Format(format)) == LXW_NO_ERROR;
}

bool XlsxWriter::WriteNumber(int sheet, unsigned row, unsigned column, double value, const XlsxFormat* format)
{
    lxw_worksheet* worksheet = m_impl->Sheet(sheet);
    return worksheet && worksheet_write_number(worksheet, static_cast<lxw_row_t>(row), static_cast<lxw_col_t>(column),
                                               value, m_impl->Format(format)) == LXW_NO_ERROR;
}

void XlsxWriter::SetColumnPixels(int sheet, unsigned firstColumn, unsigned lastColumn, unsigned pixels,
                                 const XlsxFormat* format)
{
    if (lxw_worksheet* worksheet = m_impl->Sheet(sheet))
        worksheet_set_column_pixels(worksheet, static_cast<lxw_col_t>(firstColumn), static_cast<lxw_col_t>(lastColumn),
                                    pixels, m_impl->Format(format));
}

void XlsxWriter::FreezePanes(int sheet, unsigned rows, unsigned columns)
{
    if (lxw_worksheet* worksheet = m_impl->Sheet(sheet))
        worksheet_freeze_panes(worksheet, static_cast<lxw_row_t>(rows), static_cast<lxw_col_t>(columns));
}

bool XlsxWriter::Close(std::string* reason)
{
    if (!m_impl->workbook)
        return false;
    // Closing frees the workbook, whether or not the file could be written.
    const lxw_error closed = workbook_close(m_impl->workbook);
    // The destructor would free the workbook a second time if this pointer stayed, and the sheets
    // and formats died with it. A second Close finds null and returns false, leaving the reason
    // untouched.
    m_impl->workbook = nullptr;
    m_impl->sheets.clear();
    m_impl->formats.clear();
    if (closed != LXW_NO_ERROR && reason)
        *reason = lxw_strerror(closed);
    return closed == LXW_NO_ERROR;
}

} // namespace platform
