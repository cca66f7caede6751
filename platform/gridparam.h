// The grid toolkit's data side: cell ranges, cell styles with named base styles, and the grid's
// parameter object, which holds everything a grid shows (counts, widths, frozen rows and
// columns, styles and values, read-only state, print margins) apart from the window showing it.
// Rows and columns count from 1; row 0 and column 0 are the headers.
//
// Archived form of CGXGridParam (schema 1; all numbers little-endian as CArchive writes them):
//   DWORD rows, DWORD columns, DWORD frozen rows, DWORD frozen columns, DWORD header rows,
//   DWORD header columns, BYTE read-only (0/1), LONG print margins top, left, bottom, right,
//   LONG default column width,
//   count n, then n x (DWORD column, LONG width)          -- widths that differ from the default
//   count n, then n x (CString name, style)               -- base styles, by name
//   count n, then n x (DWORD row, DWORD column, style)    -- cell styles, row by row
// A style is a WORD of present-field bits, then the present fields in bit order:
//   0x0001 value (CString), 0x0002 base style name (CString), 0x0004 font face (CString),
//   0x0008 font size in points (LONG), 0x0010 bold (BYTE), 0x0020 horizontal alignment (BYTE:
//   DT_LEFT 0, DT_CENTER 1, DT_RIGHT 2), 0x0040 text colour (DWORD COLORREF), 0x0080 interior
//   colour (DWORD COLORREF), 0x0100 read-only (BYTE).
// Reading refuses (CArchiveException badSchema) counts beyond kMaxGridRows / kMaxGridCols,
// frozen counts beyond the grid, unknown style bits and alignments other than those three.
#pragma once

#include "platform/carchive.h"
#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <map>
#include <optional>
#include <utility>

using ROWCOL = DWORD;

constexpr ROWCOL kMaxGridRows = 1048576;
constexpr ROWCOL kMaxGridCols = 16384;

// A rectangle of cells, inclusive on all sides.
struct CGXRange
{
    ROWCOL top = 0, left = 0, bottom = 0, right = 0;

    CGXRange() = default;
    CGXRange(ROWCOL row, ROWCOL col) : top(row), left(col), bottom(row), right(col) {}
    CGXRange(ROWCOL top_, ROWCOL left_, ROWCOL bottom_, ROWCOL right_)
        : top(top_), left(left_), bottom(bottom_), right(right_) {}

    BOOL IsCellInRange(ROWCOL row, ROWCOL col) const
    {
        return row >= top && row <= bottom && col >= left && col <= right;
    }
    bool operator==(const CGXRange&) const = default;
};

// A font as far as a cell style sets it: each part is either set or inherited.
class CGXFont
{
public:
    CGXFont& SetFaceName(LPCTSTR face) { m_face = CString(face); return *this; }
    CGXFont& SetSize(int points) { m_size = points; return *this; }
    CGXFont& SetBold(BOOL bold) { m_bold = bold != FALSE; return *this; }

    bool operator==(const CGXFont&) const = default;

    std::optional<CString> m_face;
    std::optional<int> m_size;
    std::optional<bool> m_bold;
};

// A cell's style: every attribute is either set here or taken from the base style, then from
// the grid's defaults.
class CGXStyle
{
public:
    CGXStyle& SetValue(LPCTSTR value) { m_value = CString(value); return *this; }
    CGXStyle& SetBaseStyle(LPCTSTR name) { m_baseStyle = CString(name); return *this; }
    // Sets the parts of the font that the given font sets; keeps the others.
    CGXStyle& SetFont(const CGXFont& font);
    CGXStyle& SetHorizontalAlignment(UINT dtAlign) { m_hAlign = dtAlign; return *this; }
    CGXStyle& SetTextColor(COLORREF color) { m_textColor = color; return *this; }
    CGXStyle& SetInterior(COLORREF color) { m_interior = color; return *this; }
    CGXStyle& SetReadOnly(BOOL readOnly) { m_readOnly = readOnly != FALSE; return *this; }

    BOOL GetIncludeValue() const { return m_value.has_value(); }
    CString GetValue() const { return m_value.value_or(CString()); }

    // Sets here every attribute that `other` sets (override) or only those not set here yet
    // (applyNew); gxExclude-style removal is not needed by the grids.
    enum class Change { override, applyNew };
    void ChangeStyle(const CGXStyle& other, Change how = Change::override);
    BOOL IsEmpty() const;

    void Serialize(CArchive& ar);
    bool operator==(const CGXStyle&) const = default;

    std::optional<CString> m_value;
    std::optional<CString> m_baseStyle;
    CGXFont m_font;
    std::optional<UINT> m_hAlign;
    std::optional<COLORREF> m_textColor;
    std::optional<COLORREF> m_interior;
    std::optional<bool> m_readOnly;
};

// Named base styles that cell styles refer to.
class CGXStylesMap
{
public:
    void RegisterStyle(LPCTSTR name, const CGXStyle& style) { m_styles[CString(name)] = style; }
    const CGXStyle* LookupStyle(const CString& name) const;
    // The style with the attributes its base styles set filled in (a chain of bases is followed;
    // a cycle or an unknown name ends it).
    CGXStyle Resolve(const CGXStyle& style) const;

    std::map<CString, CGXStyle> m_styles;
};

class CGXGridParam : public CObject
{
    DECLARE_SERIAL(CGXGridParam)
public:
    static constexpr LONG kDefaultColWidth = 64;

    void Serialize(CArchive& ar) override;

    // Sizes. Shrinking drops the styles and widths of the rows and columns that go.
    void SetRowCount(ROWCOL rows);
    void SetColCount(ROWCOL cols);
    ROWCOL GetRowCount() const { return m_rows; }
    ROWCOL GetColCount() const { return m_cols; }
    void SetColWidth(ROWCOL col, LONG width);
    LONG GetColWidth(ROWCOL col) const;
    // Frozen rows and columns stay in view while the rest scrolls; header rows/columns are
    // the frozen ones drawn as headers.
    void SetFrozenRows(ROWCOL frozen, ROWCOL headers = 0);
    void SetFrozenCols(ROWCOL frozen, ROWCOL headers = 0);
    ROWCOL GetFrozenRows() const { return m_frozenRows; }
    ROWCOL GetFrozenCols() const { return m_frozenCols; }

    // Cells: the style stored for a cell (empty when none) and the same style resolved against
    // the base styles.
    CGXStyle GetCellStyle(ROWCOL row, ROWCOL col) const;
    CGXStyle GetResolvedStyle(ROWCOL row, ROWCOL col) const;
    // Applies the style to every cell of the range that lies inside the grid.
    void SetStyleRange(const CGXRange& range, const CGXStyle& style,
                       CGXStyle::Change how = CGXStyle::Change::override);
    void SetValue(ROWCOL row, ROWCOL col, LPCTSTR value);
    CString GetValue(ROWCOL row, ROWCOL col) const;

    CGXStylesMap& GetStylesMap() { return m_stylesMap; }
    const CGXStylesMap& GetStylesMap() const { return m_stylesMap; }

    BOOL IsReadOnly() const { return m_readOnly; }
    void SetReadOnly(BOOL readOnly) { m_readOnly = readOnly; }

    // Print margins in the toolkit's units (see GX_UNITS_PER_INCH), top, left, bottom, right.
    void SetPrintMargins(LONG top, LONG left, LONG bottom, LONG right);
    void GetPrintMargins(LONG& top, LONG& left, LONG& bottom, LONG& right) const;

    bool SameContent(const CGXGridParam& other) const;

private:
    void DropOutside();
    void TakeContent(CGXGridParam&& read);

    ROWCOL m_rows = 0, m_cols = 0;
    ROWCOL m_frozenRows = 0, m_frozenCols = 0, m_headerRows = 0, m_headerCols = 0;
    BOOL m_readOnly = FALSE;
    LONG m_margins[4] = {0, 0, 0, 0};
    LONG m_defaultColWidth = kDefaultColWidth;
    std::map<ROWCOL, LONG> m_colWidths;
    CGXStylesMap m_stylesMap;
    std::map<std::pair<ROWCOL, ROWCOL>, CGXStyle> m_cells;
};

// The toolkit's print units per inch (margins are kept in these units).
constexpr LONG GX_UNITS_PER_INCH = 100;
