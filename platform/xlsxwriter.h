// Writes an Office Open XML workbook: sheets of text and number cells, a few cell formats (bold,
// a number's decimals), column widths and frozen panes. The file is made when the writer closes.
#pragma once

#include <memory>
#include <string>

namespace platform {

// A cell format: bold or not; numbers with thousands separators and this many decimals, or as
// they are when decimals is negative. Each distinct format is made once per workbook.
struct XlsxFormat
{
    bool bold = false;
    int decimals = -1;
};

class XlsxWriter
{
public:
    // Starts a workbook to be written to path; IsOpen() says whether it could be started.
    explicit XlsxWriter(const std::string& path);
    // A workbook not closed is dropped without writing the file.
    ~XlsxWriter();
    XlsxWriter(const XlsxWriter&) = delete;
    XlsxWriter& operator=(const XlsxWriter&) = delete;

    bool IsOpen() const;

    // A new sheet's number, or -1 when the workbook refuses the name (or is not open).
    int AddSheet(const std::string& name);
    // Cells by zero-based row and column; no format (null) leaves the cell as the sheet has it.
    // False when the workbook refuses the cell.
    bool WriteText(int sheet, unsigned row, unsigned column, const std::string& text,
                   const XlsxFormat* format = nullptr);
    bool WriteNumber(int sheet, unsigned row, unsigned column, double value, const XlsxFormat* format = nullptr);
    void SetColumnPixels(int sheet, unsigned firstColumn, unsigned lastColumn, unsigned pixels,
                         const XlsxFormat* format = nullptr);
    // Keeps the first rows and columns in view while the rest scrolls.
    void FreezePanes(int sheet, unsigned rows, unsigned columns);

    // Writes the file; false, with the reason when one is asked for, when it cannot be written.
    bool Close(std::string* reason = nullptr);

    struct Impl;

private:
    std::unique_ptr<Impl> m_impl;
};

} // namespace platform
