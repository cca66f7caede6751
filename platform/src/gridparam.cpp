/*
 * Holds the contents of a grid: its size, frozen and header bands, column widths, margins, named
 * styles and cell styles, and reads and writes them through an archive. A style is a set of
 * optional attributes, and merging styles attribute by attribute underlies cell edits and the
 * lookup of inherited looks alike. Cells and widths are kept sparsely, with defaults answered for
 * whatever is not stored. Size changes trim everything that falls outside, and loading checks the
 * same limits before it replaces the current contents.
 */
#include "platform/gridparam.h"

#include "platform/dc.h"

#include <set>

// The 1 is the schema number archived with the object; it has to change along with the layout
// written by Serialize.
IMPLEMENT_SERIAL(CGXGridParam, CObject, 1)

namespace {

// One bit for each optional attribute, telling a reader which values follow. These numbers are
// part of the stored format, so existing ones must keep their meaning, and a new one must also be
// added to kAllBits.
enum StyleBits : WORD
{
    kValue = 0x0001,
    kBase = 0x0002,
    kFace = 0x0004,
    kSize = 0x0008,
    kBold = 0x0010,
    kAlign = 0x0020,
    kTextColor = 0x0040,
    kInterior = 0x0080,
    kReadOnly = 0x0100,
    kAllBits = 0x01FF,
};

[[noreturn]] void RefuseArchive()
{
    throw CArchiveException(CArchiveException::badSchema);
}

// An attribute missing from the source never clears the target. With override a present one
// replaces what is there; with any other mode it only fills a gap.
template <class T>
void Take(std::optional<T>& into, const std::optional<T>& from, CGXStyle::Change how)
{
    if (from && (how == CGXStyle::Change::override || !into))
        into = from;
}

// Stored is the type that was written, which may differ from the member's type. It must match the
// cast on the storing side, or everything read after it shifts.
template <class Stored, class T>
void ReadInto(CArchive& ar, std::optional<T>& into)
{
    Stored value{};
    ar >> value;
    into = static_cast<T>(value);
}

} // namespace

// ---- CGXStyle --------------------------------------------------------------------------------

CGXStyle& CGXStyle::SetFont(const CGXFont& font)
{
    // Merged by part, so a font that sets only the size leaves the face and weight already chosen.
    Take(m_font.m_face, font.m_face, Change::override);
    Take(m_font.m_size, font.m_size, Change::override);
    Take(m_font.m_bold, font.m_bold, Change::override);
    return *this;
}

void CGXStyle::ChangeStyle(const CGXStyle& other, Change how)
{
    Take(m_value, other.m_value, how);
    Take(m_baseStyle, other.m_baseStyle, how);
    Take(m_font.m_face, other.m_font.m_face, how);
    Take(m_font.m_size, other.m_font.m_size, how);
    Take(m_font.m_bold, other.m_font.m_bold, how);
    Take(m_hAlign, other.m_hAlign, how);
    Take(m_textColor, other.m_textColor, how);
    Take(m_interior, other.m_interior, how);
    Take(m_readOnly, other.m_readOnly, how);
}

BOOL CGXStyle::IsEmpty() const
{
    // Empty means that no attribute is set; a value set to an empty string still makes the style
    // non-empty.
    return *this == CGXStyle();
}

// Writes a word of presence bits, then only the attributes present, in bit order. A style with a
// value and bold on stores 0x0011, the string and a byte 1. Reading must follow the same order,
// and it clears the style first so that nothing old shows through.
void CGXStyle::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        WORD bits = 0;
        bits |= m_value ? kValue : 0;
        bits |= m_baseStyle ? kBase : 0;
        bits |= m_font.m_face ? kFace : 0;
        bits |= m_font.m_size ? kSize : 0;
        bits |= m_font.m_bold ? kBold : 0;
        bits |= m_hAlign ? kAlign : 0;
        bits |= m_textColor ? kTextColor : 0;
        bits |= m_interior ? kInterior : 0;
        bits |= m_readOnly ? kReadOnly : 0;
        ar << bits;
        if (m_value) ar << *m_value;
        if (m_baseStyle) ar << *m_baseStyle;
        if (m_font.m_face) ar << *m_font.m_face;
        if (m_font.m_size) ar << static_cast<LONG>(*m_font.m_size);
        if (m_font.m_bold) ar << static_cast<BYTE>(*m_font.m_bold ? 1 : 0);
        if (m_hAlign) ar << static_cast<BYTE>(*m_hAlign);
        if (m_textColor) ar << static_cast<DWORD>(*m_textColor);
        if (m_interior) ar << static_cast<DWORD>(*m_interior);
        if (m_readOnly) ar << static_cast<BYTE>(*m_readOnly ? 1 : 0);
        return;
    }
    *this = CGXStyle();
    WORD bits = 0;
    ar >> bits;
    // An unknown bit, such as 0x0200, announces data whose length can't be known here, so reading
    // on would misplace everything after it.
    if (bits & ~kAllBits)
        RefuseArchive();
    if (bits & kValue) ReadInto<CString>(ar, m_value);
    if (bits & kBase) ReadInto<CString>(ar, m_baseStyle);
    if (bits & kFace) ReadInto<CString>(ar, m_font.m_face);
    if (bits & kSize) ReadInto<LONG>(ar, m_font.m_size);
    if (bits & kBold) ReadInto<BYTE>(ar, m_font.m_bold);
    if (bits & kAlign) {
        ReadInto<BYTE>(ar, m_hAlign);
        // The byte comes from the archive, so it is held to the three alignments a cell may have.
        if (*m_hAlign != DT_LEFT && *m_hAlign != DT_CENTER && *m_hAlign != DT_RIGHT)
            RefuseArchive();
    }
    if (bits & kTextColor) ReadInto<DWORD>(ar, m_textColor);
    if (bits & kInterior) ReadInto<DWORD>(ar, m_interior);
    if (bits & kReadOnly) ReadInto<BYTE>(ar, m_readOnly);
}

// ---- CGXStylesMap ----------------------------------------------------------------------------

const CGXStyle* CGXStylesMap::LookupStyle(const CString& name) const
{
    auto it = m_styles.find(name);
    return it == m_styles.end() ? nullptr : &it->second;
}

// Walks the chain of base styles from nearest to farthest, each filling only what is still unset.
// If a cell sets bold, its base a size of 12 and bold off, and the next base a size of 8, the
// result is bold at 12.
CGXStyle CGXStylesMap::Resolve(const CGXStyle& style) const
{
    CGXStyle resolved = style;
    std::set<CString> seen;
    std::optional<CString> next = style.m_baseStyle;
    // The set of visited names ends a loop: with A based on B and B on A, the second visit to A
    // fails to insert. An unknown name ends the walk as well, keeping what was gathered.
    while (next && seen.insert(*next).second) {
        const CGXStyle* base = LookupStyle(*next);
        if (!base)
            break;
        resolved.ChangeStyle(*base, CGXStyle::Change::applyNew);
        next = base->m_baseStyle;
    }
    return resolved;
}

// ---- CGXGridParam ----------------------------------------------------------------------------

void CGXGridParam::SetRowCount(ROWCOL rows)
{
    m_rows = std::min(rows, kMaxGridRows);
    // Shrinking loses the cells and widths outside for good; growing again brings back empty ones.
    DropOutside();
}

void CGXGridParam::SetColCount(ROWCOL cols)
{
    m_cols = std::min(cols, kMaxGridCols);
    DropOutside();
}

void CGXGridParam::DropOutside()
{
    std::erase_if(m_cells, [this](const auto& cell) {
        // Indices start at 1 and the count is itself a valid index, hence > and not >=.
        return cell.first.first > m_rows || cell.first.second > m_cols;
    });
    std::erase_if(m_colWidths, [this](const auto& width) { return width.first > m_cols; });
    // Frozen counts are cut before header counts, which are limited by them. With 10 frozen and 4
    // header rows, a cut to 3 rows leaves 3 and 3.
    m_frozenRows = std::min(m_frozenRows, m_rows);
    m_frozenCols = std::min(m_frozenCols, m_cols);
    m_headerRows = std::min(m_headerRows, m_frozenRows);
    m_headerCols = std::min(m_headerCols, m_frozenCols);
}

void CGXGridParam::SetColWidth(ROWCOL col, LONG width)
{
    if (col > m_cols)
        return;
    // A width equal to the default is not stored, so the map holds only exceptions and such a
    // column follows the default width.
    if (width == m_defaultColWidth)
        m_colWidths.erase(col);
    else
        m_colWidths[col] = width;
}

LONG CGXGridParam::GetColWidth(ROWCOL col) const
{
    auto it = m_colWidths.find(col);
    return it == m_colWidths.end() ? m_defaultColWidth : it->second;
}

void CGXGridParam::SetFrozenRows(ROWCOL frozen, ROWCOL headers)
{
    // Headers are part of the frozen rows, so they are limited by the count just clamped: 5
    // headers with 2 frozen rows become 2.
    m_frozenRows = std::min(frozen, m_rows);
    m_headerRows = std::min(headers, m_frozenRows);
}

void CGXGridParam::SetFrozenCols(ROWCOL frozen, ROWCOL headers)
{
    m_frozenCols = std::min(frozen, m_cols);
    m_headerCols = std::min(headers, m_frozenCols);
}

CGXStyle CGXGridParam::GetCellStyle(ROWCOL row, ROWCOL col) const
{
    auto it = m_cells.find({row, col});
    return it == m_cells.end() ? CGXStyle() : it->second;
}

// GetCellStyle gives only what the cell itself sets; this adds what its base styles supply.
CGXStyle CGXGridParam::GetResolvedStyle(ROWCOL row, ROWCOL col) const
{
    return m_stylesMap.Resolve(GetCellStyle(row, col));
}

// The range is clipped to the grid and starts from 1, so a range reaching past the last row
// touches only real cells, and one wholly outside does nothing. Each cell merges the style on its
// own, keeping attributes the style doesn't set.
void CGXGridParam::SetStyleRange(const CGXRange& range, const CGXStyle& style, CGXStyle::Change how)
{
    const ROWCOL bottom = std::min(range.bottom, m_rows);
    const ROWCOL right = std::min(range.right, m_cols);
    for (ROWCOL row = std::max<ROWCOL>(range.top, 1); row <= bottom; ++row)
        for (ROWCOL col = std::max<ROWCOL>(range.left, 1); col <= right; ++col)
            m_cells[{row, col}].ChangeStyle(style, how);
}

void CGXGridParam::SetValue(ROWCOL row, ROWCOL col, LPCTSTR value)
{
    // Going through the range call gives the same clipping, so a cell outside the grid is ignored.
    SetStyleRange(CGXRange(row, col), CGXStyle().SetValue(value));
}

CString CGXGridParam::GetValue(ROWCOL row, ROWCOL col) const
{
    return GetCellStyle(row, col).GetValue();
}

void CGXGridParam::SetPrintMargins(LONG top, LONG left, LONG bottom, LONG right)
{
    m_margins[0] = top;
    m_margins[1] = left;
    m_margins[2] = bottom;
    m_margins[3] = right;
}

void CGXGridParam::GetPrintMargins(LONG& top, LONG& left, LONG& bottom, LONG& right) const
{
    top = m_margins[0];
    left = m_margins[1];
    bottom = m_margins[2];
    right = m_margins[3];
}

bool CGXGridParam::SameContent(const CGXGridParam& other) const
{
    return m_rows == other.m_rows && m_cols == other.m_cols && m_frozenRows == other.m_frozenRows &&
           m_frozenCols == other.m_frozenCols && m_headerRows == other.m_headerRows &&
           m_headerCols == other.m_headerCols && m_readOnly == other.m_readOnly &&
           std::equal(std::begin(m_margins), std::end(m_margins), std::begin(other.m_margins)) &&
           m_defaultColWidth == other.m_defaultColWidth && m_colWidths == other.m_colWidths &&
           m_stylesMap.m_styles == other.m_stylesMap.m_styles && m_cells == other.m_cells;
}

// The counts come first because the reader checks widths and cells against them. Each map is
// written as a count followed by its entries, and both branches have to be changed together.
void CGXGridParam::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<DWORD>(m_rows) << static_cast<DWORD>(m_cols)
           << static_cast<DWORD>(m_frozenRows) << static_cast<DWORD>(m_frozenCols)
           << static_cast<DWORD>(m_headerRows) << static_cast<DWORD>(m_headerCols)
           << static_cast<BYTE>(m_readOnly ? 1 : 0);
        for (LONG margin : m_margins)
            ar << margin;
        ar << m_defaultColWidth;
        ar.WriteCount(m_colWidths.size());
        for (const auto& [col, width] : m_colWidths)
            ar << static_cast<DWORD>(col) << width;
        ar.WriteCount(m_stylesMap.m_styles.size());
        for (auto& [name, style] : m_stylesMap.m_styles) {
            ar << name;
            style.Serialize(ar);
        }
        ar.WriteCount(m_cells.size());
        for (auto& [cell, style] : m_cells) {
            ar << static_cast<DWORD>(cell.first) << static_cast<DWORD>(cell.second);
            style.Serialize(ar);
        }
        return;
    }
    DWORD rows = 0, cols = 0, frozenRows = 0, frozenCols = 0, headerRows = 0, headerCols = 0;
    BYTE readOnly = 0;
    ar >> rows >> cols >> frozenRows >> frozenCols >> headerRows >> headerCols >> readOnly;
    // The limits nest: headers within frozen, frozen within the size, and the size within the
    // grid's maximum. They are the rules the setters keep by clamping; here a breach refuses the
    // archive.
    if (rows > kMaxGridRows || cols > kMaxGridCols || frozenRows > rows || frozenCols > cols ||
        headerRows > frozenRows || headerCols > frozenCols || readOnly > 1)
        RefuseArchive();
    // All is read into a separate object, so an exception halfway leaves the current contents as
    // they were.
    CGXGridParam read;
    read.m_rows = rows;
    read.m_cols = cols;
    read.m_frozenRows = frozenRows;
    read.m_frozenCols = frozenCols;
    read.m_headerRows = headerRows;
    read.m_headerCols = headerCols;
    read.m_readOnly = readOnly;
    for (LONG& margin : read.m_margins)
        ar >> margin;
    ar >> read.m_defaultColWidth;
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        DWORD col = 0;
        LONG width = 0;
        ar >> col >> width;
        if (col > cols)
            RefuseArchive();
        read.m_colWidths[col] = width;
    }
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        CString name;
        ar >> name;
        read.m_stylesMap.m_styles[name].Serialize(ar);
    }
    for (DWORD_PTR n = ar.ReadCount(); n > 0; --n) {
        DWORD row = 0, col = 0;
        ar >> row >> col;
        // Cells are numbered from 1, so index 0 is refused here, though column 0 is accepted among
        // the widths above.
        if (row == 0 || col == 0 || row > rows || col > cols)
            RefuseArchive();
        read.m_cells[{row, col}].Serialize(ar);
    }
    TakeContent(std::move(read));
}

// Copies member by member, so a new field must be added here as well as in Serialize and
// SameContent, or it is lost on loading.
void CGXGridParam::TakeContent(CGXGridParam&& read)
{
    m_rows = read.m_rows;
    m_cols = read.m_cols;
    m_frozenRows = read.m_frozenRows;
    m_frozenCols = read.m_frozenCols;
    m_headerRows = read.m_headerRows;
    m_headerCols = read.m_headerCols;
    m_readOnly = read.m_readOnly;
    std::copy(std::begin(read.m_margins), std::end(read.m_margins), m_margins);
    m_defaultColWidth = read.m_defaultColWidth;
    m_colWidths = std::move(read.m_colWidths);
    m_stylesMap = std::move(read.m_stylesMap);
    m_cells = std::move(read.m_cells);
}
