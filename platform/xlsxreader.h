// A reader of workbooks from outside (the ".xlsx" package): its sheets by name, each cell's
// string, number, boolean, error or formula result. The package is untrusted, so everything is
// bounded: the number of entries, each part's size and compression ratio, the XML depth, the
// rows (1,048,576) and columns (16,384) of a sheet, and the cells and text kept. A relationship
// that names a part outside the package, or outside data (a network or a document type
// declaration), is refused with the reason.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace platform {

constexpr long kXlsxLastRow = 1048576;
constexpr int kXlsxLastColumn = 16384;   // "XFD"

// A cell as the sheet keeps it: small, since a sheet may hold millions. Its text is the sheet's
// to give (XlsxSheet::TextOf).
struct XlsxCell
{
    enum class Type : std::uint8_t
    {
        String,    // shared, inline, rich or a formula's text result
        Number,
        Boolean,
        Error,     // "#N/A", "#DIV/0!", ...
    };
    double number = 0;          // for a number, and 1/0 for a boolean
    std::uint32_t text = 0;     // which of the sheet's texts, for a string or an error
    std::uint16_t column = 0;   // 1 for "A"
    Type type = Type::String;
};

struct XlsxRow
{
    long number = 0;                     // 1-based
    std::span<const XlsxCell> cells;     // in column order; empty cells are not kept
};

// A sheet as read: its cells in one block, row after row (a row's cells apart would cost an
// allocation of its own each), so it is moved, not copied. Shared strings stay in the workbook's
// table, which the sheet shares, rather than being copied into each cell that names them.
class XlsxSheet
{
public:
    // A text reference with this bit set names one of the sheet's own texts, otherwise a shared
    // string.
    static constexpr std::uint32_t kOwnText = 0x80000000u;

    XlsxSheet() = default;
    // The cells row after row, where each row (by number, ascending) starts among them, and the
    // texts their references name.
    XlsxSheet(std::vector<std::pair<long, std::size_t>> rowStarts, std::vector<XlsxCell> cells,
              std::shared_ptr<const std::vector<std::string>> sharedStrings, std::vector<std::string> ownTexts);
    XlsxSheet(XlsxSheet&&) = default;
    XlsxSheet& operator=(XlsxSheet&&) = default;
    XlsxSheet(const XlsxSheet&) = delete;
    XlsxSheet& operator=(const XlsxSheet&) = delete;

    const std::vector<XlsxRow>& Rows() const { return m_rows; }
    // The cell at a 1-based row and column, null when it holds nothing.
    const XlsxCell* Cell(long row, int column) const;
    // A string as it stands, an error's code, a number in its shortest exact form ("1.25", "3"),
    // a boolean "1" or "0".
    std::string TextOf(const XlsxCell& cell) const;
    // The text of the cell at a row and column, empty for an empty cell.
    std::string Text(long row, int column) const;
    // The number of the last row that holds a cell, 0 for an empty sheet.
    long LastRow() const { return m_rows.empty() ? 0 : m_rows.back().number; }

private:
    std::vector<XlsxCell> m_cells;
    std::vector<XlsxRow> m_rows;   // ascending by number, each with at least one cell
    std::shared_ptr<const std::vector<std::string>> m_sharedStrings;
    std::vector<std::string> m_ownTexts;
};

// The 1-based column of a cell reference's letters ("A1" -> 1, "XFD1" -> 16384), 0 when the
// reference has no letters or they lie beyond the last column.
int XlsxColumnOf(std::string_view reference);

class XlsxWorkbook
{
public:
    // Opens the package and reads its list of sheets and its shared strings; null with the
    // reason in *error when it is not a workbook we can read.
    static std::unique_ptr<XlsxWorkbook> Open(const std::string& path, std::string* error);
    ~XlsxWorkbook();
    XlsxWorkbook(const XlsxWorkbook&) = delete;
    XlsxWorkbook& operator=(const XlsxWorkbook&) = delete;

    // The sheets' names in the workbook's order.
    const std::vector<std::string>& SheetNames() const { return m_sheetNames; }
    // The sheet of that name (names compare as written); nullopt with the reason in *error.
    std::optional<XlsxSheet> ReadSheet(std::string_view name, std::string* error) const;

    struct Package;

private:
    XlsxWorkbook();

    std::unique_ptr<Package> m_package;
    std::vector<std::string> m_sheetNames;
    std::vector<std::string> m_sheetParts;
    std::shared_ptr<const std::vector<std::string>> m_sharedStrings;
};

} // namespace platform
