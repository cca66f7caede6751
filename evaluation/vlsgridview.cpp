/*
 * Fills the grid of a result sheet from the document's reader, with the layout held in the
 * parameter object that the document owns. OnInitialUpdate takes one of two paths. A document
 * without a parameter object gets a fresh one, the default layout and the values. One with an
 * archived layout asks the document to reload, and OnUpdate then resizes the grid, extends the
 * styles and loads the values. The grid's size is noted before that resize, because the style
 * copying compares it with the sheet's present size.
 */
#include "evaluation/vlsgridview.h"

#include "evaluation/vlsgriddoc.h"
#include "evaluation/vlstext.h"
#include "imports/locale_number/localenumber.h"
#include "imports/spreadsheet_file/cpcell.h"
#include "platform/gridstylesheet.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CVlsGridView, CGXGridView)

namespace {

constexpr int kFirstColumnWidth = 50;
constexpr std::size_t kMaxCellText = 511;

// A print margin in inches as the toolkit's units, as the sheet sets them.
LONG MarginUnits(double inches)
{
    // The cast drops the fraction, so adding 0.51 first rounds to the nearest unit: a product of
    // 17.5 becomes 18 and 17.4 becomes 17.
    return static_cast<LONG>(inches * GX_UNITS_PER_INCH + 0.51);
}

// A cell's text as the grid shows it: a number grouped and in the user's separators, any
// other text as it is (cut to 511 bytes).
CString ShownText(const char* text)
{
    CString grouped;
    // The grouping is done with US separators first, "1234.5" to "1,234.5", and only that form is
    // handed on to be put in the user's separators.
    if (FormatNumberText(text, grouped))
        return VlInterUtil_TranslateUSVersionToLocalizedNumber(grouped);
    std::string plain(text);
    if (plain.size() > kMaxCellText)
        plain.resize(kMaxCellText);
    return CString(plain);
}

} // namespace

CVlsGridView::CVlsGridView() = default;
CVlsGridView::~CVlsGridView() = default;

CVlsGridDoc* CVlsGridView::GetDocument() const
{
    return dynamic_cast<CVlsGridDoc*>(CGXGridView::GetDocument());
}

int CVlsGridView::FrozenRowsOfSheet() const
{
    const CVlsGridDoc* doc = GetDocument();
    return doc && doc->m_bEquipmentSheet ? 4 : 1;
}

void CVlsGridView::OnInitialUpdate()
{
    CVlsGridDoc* doc = GetDocument();
    if (!doc)
        return CGXGridView::OnInitialUpdate();
    // Must be read before the parameter object is made below; afterwards a new sheet could not be
    // told from an archived one.
    const bool newSheet = !doc->m_pParam;
    if (newSheet)
        doc->m_pParam = std::make_unique<CGXGridParam>();
    SetParam(doc->m_pParam.get(), FALSE);
    CGXGridView::OnInitialUpdate();
    SetPrintMargins(MarginUnits(0.25), MarginUnits(0.625), MarginUnits(0.25), MarginUnits(0.25));
    doc->m_nInitialRowCount = static_cast<int>(GetRowCount());
    doc->m_nInitialColCount = static_cast<int>(GetColCount());
    EnableHints(FALSE);
    if (newSheet) {
        const BOOL wasLocked = LockUpdate(TRUE);
        EnableUndo(FALSE);
        LayoutNewSheet();
        LoadSheetValues();
        SetReadOnly(TRUE);
        EnableUndo(TRUE);
        LockUpdate(wasLocked);
    } else {
        doc->ReloadFromSheet();
    }
    Redraw();
    EnableHints(TRUE);
}

void CVlsGridView::LayoutNewSheet()
{
    const CVlsGridDoc* doc = GetDocument();
    // A negative count gives an empty grid instead of being cast to ROWCOL.
    SetRowCount(static_cast<ROWCOL>(std::max(doc->m_nRowCount, 0)));
    SetColCount(static_cast<ROWCOL>(std::max(doc->m_nColCount, 0)));
    SetColWidth(1, 1, kFirstColumnWidth);
    SetFrozenRows(static_cast<ROWCOL>(FrozenRowsOfSheet()), 0);
    SetFrozenCols(1, 0);
    SetStyleRange(CGXRange(1, 1, GetRowCount(), 1), CGXStyle().SetFont(CGXFont().SetBold(TRUE)));
}

void CVlsGridView::OnUpdate(CView*, LPARAM, CObject*)
{
    CVlsGridDoc* doc = GetDocument();
    if (!doc || !doc->m_bReloading || !doc->GetReader())
        return;   // a sheet that could not be read again keeps what it shows
    // Lifted for the program's own writes only; the last line of this method must set it again.
    SetReadOnly(FALSE);
    SetRowCount(static_cast<ROWCOL>(std::max(doc->m_nRowCount, 0)));
    SetColCount(static_cast<ROWCOL>(std::max(doc->m_nColCount, 0)));
    CopyStylesToNewRows();
    CopyStylesToNewColumns();
    SetFrozenRows(static_cast<ROWCOL>(FrozenRowsOfSheet()), 0);
    LoadSheetValues();
    SetReadOnly(TRUE);
}

void CVlsGridView::CopyStylesToNewRows()
{
    const CVlsGridDoc* doc = GetDocument();
    const int last = doc->m_nInitialRowCount;
    // Nothing to do when the noted grid was empty or the sheet has not grown. With 10 rows noted
    // and 14 now, the style at row 10 of a column goes to rows 11 to 14 of that column.
    if (last <= 0 || last >= doc->m_nRowCount)
        return;
    for (int col = 1; col < doc->m_nColCount; ++col) {
        CGXStyle style = ComposeStyleRowCol(static_cast<ROWCOL>(last), static_cast<ROWCOL>(col));
        // Only the formatting is carried over; with the value left in, the new rows would repeat
        // the text of the old last row.
        style.m_value.reset();
        SetStyleRange(CGXRange(last + 1, col, doc->m_nRowCount, col), style);
    }
}

void CVlsGridView::CopyStylesToNewColumns()
{
    const CVlsGridDoc* doc = GetDocument();
    const int last = doc->m_nInitialColCount;
    // The same rule as for rows: with 5 columns noted and 7 now, a row's style at column 5 goes to
    // its columns 6 and 7.
    if (last <= 0 || last >= doc->m_nColCount)
        return;
    for (int row = 1; row < doc->m_nRowCount; ++row) {
        CGXStyle style = ComposeStyleRowCol(static_cast<ROWCOL>(row), static_cast<ROWCOL>(last));
        style.m_value.reset();
        SetStyleRange(CGXRange(row, last + 1, row, doc->m_nColCount), style);
    }
}

void CVlsGridView::LoadSheetValues()
{
    CVlsGridDoc* doc = GetDocument();
    const CPcell* reader = doc ? doc->GetReader() : nullptr;
    if (!reader)
        return;
    // The former lock state is kept and put back, because OnInitialUpdate calls this with its own
    // lock already held.
    const BOOL wasLocked = LockUpdate(TRUE);
    EnableUndo(FALSE);
    CGXGridParam* param = GetParam();
    // Grid and sheet share the same numbering, and the document's counts are the numbers of the
    // last column and row. With a first column of 2 and a count of 5, columns 3 to 5 are read.
    for (int col = doc->m_nFirstCol + 1; col <= doc->m_nColCount; ++col)
        for (int row = doc->m_nFirstRow + 1; row <= doc->m_nRowCount; ++row) {
            GRIDCELL cell;
            reader->sslib_get_data_from_SS(static_cast<short>(col), static_cast<short>(row), &cell);
            param->SetValue(static_cast<ROWCOL>(row), static_cast<ROWCOL>(col), ShownText(cell.text).c_str());
        }
    EnableUndo(TRUE);
    LockUpdate(wasLocked);
    Redraw();
}

CGXStyle CVlsGridView::GetCurrentCellStyle()
{
    return CurrentCellStyleOf(*this);
}

void CVlsGridView::OnSetStyle()
{
    EditSelectedCellsStyle(*this, GetCurrentCellStyle(), this);
}
