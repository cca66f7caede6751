// The grid toolkit's window side. CGXGridCore holds the operations on a grid's parameter object
// (sizes, styles, values, read-only state, selection, transactions) and tells its window when
// the grid changed; CGXGridView is a view that shows the grid in a table widget, with frozen rows
// and columns that stay in place while the rest scrolls.
#pragma once

#include "platform/document.h"
#include "platform/gridparam.h"

#include <memory>
#include <vector>

class CGXGridCore
{
public:
    CGXGridCore();
    virtual ~CGXGridCore();
    CGXGridCore(const CGXGridCore&) = delete;
    CGXGridCore& operator=(const CGXGridCore&) = delete;

    // The grid shows this parameter object; owned, the grid deletes it when it gets another one
    // or goes. A grid without one makes its own on first use.
    void SetParam(CGXGridParam* param, BOOL owned = TRUE);
    CGXGridParam* GetParam();

    BOOL SetRowCount(ROWCOL rows);
    BOOL SetColCount(ROWCOL cols);
    ROWCOL GetRowCount();
    ROWCOL GetColCount();
    BOOL SetColWidth(ROWCOL first, ROWCOL last, int width);
    int GetColWidth(ROWCOL col);
    BOOL SetFrozenRows(ROWCOL frozen, ROWCOL headers = 0);
    BOOL SetFrozenCols(ROWCOL frozen, ROWCOL headers = 0);
    ROWCOL GetFrozenRows();
    ROWCOL GetFrozenCols();

    BOOL SetStyleRange(const CGXRange& range, const CGXStyle& style,
                       CGXStyle::Change how = CGXStyle::Change::override);
    // The cell's style resolved against the base styles.
    CGXStyle ComposeStyleRowCol(ROWCOL row, ROWCOL col);
    BOOL SetValueRange(const CGXRange& range, LPCTSTR value);
    CString GetValueRowCol(ROWCOL row, ROWCOL col);

    void SetReadOnly(BOOL readOnly);
    BOOL IsReadOnly();

    // While the update lock is on, changes are kept but the window does not lay itself out
    // again for each of them; unlocking does it once.
    // Answers the previous state.
    BOOL LockUpdate(BOOL lock = TRUE);
    BOOL IsLockUpdate() const { return m_locked; }
    void EnableHints(BOOL enable) { m_hints = enable != FALSE; }
    BOOL IsHintsEnabled() const { return m_hints; }
    void EnableUndo(BOOL enable) { m_undo = enable != FALSE; }
    BOOL IsUndoEnabled() const { return m_undo; }

    // Selection, as ranges of cells (the window keeps it in step with the user's selection).
    // Deselecting the empty range CGXRange() deselects everything.
    void SelectRange(const CGXRange& range, BOOL select = TRUE);
    std::vector<CGXRange> CopyRangeList() const { return m_selection; }
    // The cell the user is on (the window keeps it in step); FALSE when there is none.
    BOOL GetCurrentCell(ROWCOL& row, ROWCOL& col) const;
    void SetCurrentCell(ROWCOL row, ROWCOL col);

    // A transaction groups changes: Rollback brings back the grid as it was at BeginTrans.
    void BeginTrans(LPCTSTR description);
    void CommitTrans();
    void Rollback();

    // Print margins in inches times GX_UNITS_PER_INCH.
    void SetPrintMargins(LONG top, LONG left, LONG bottom, LONG right);

    // Shows the grid's current state now (unless locked).
    void Redraw();

protected:
    // The window shows the grid again from the parameter object.
    virtual void OnGridChanged() {}
    std::vector<CGXRange> m_selection;

private:
    ROWCOL m_currentRow = 0, m_currentCol = 0;
    void Changed();

    CGXGridParam* m_param = nullptr;
    bool m_ownsParam = false;
    bool m_locked = false;
    bool m_pending = false;
    bool m_hints = true;
    bool m_undo = true;
    std::unique_ptr<CGXGridParam> m_transaction;
};

class CPrintInfo;

class CGXGridView : public CView, public CGXGridCore
{
    DECLARE_DYNCREATE(CGXGridView)
public:
    CGXGridView();
    ~CGXGridView() override;

    void OnInitialUpdate() override;

    // Printing: the grid page by page inside the print margins, pages across before pages down,
    // the frozen rows and columns repeated on every page. The print command (57607) asks the
    // print dialog and writes the pages to the PDF file it names; the preview (57609) shows the
    // same pages in a window. Both answer the number of pages (0 when cancelled or failed).
    // Shows the print dialog unless printing directly or previewing; FALSE when cancelled.
    virtual BOOL OnPreparePrinting(CPrintInfo* pInfo);
    int OnFilePrint();
    int OnFilePrintPreview();

    // Scrolls so the cell is in view, and answers whether a cell is in view now (a frozen cell
    // always is, while its row and column are in the grid).
    void ScrollCellInView(ROWCOL row, ROWCOL col);
    BOOL IsCellInView(ROWCOL row, ROWCOL col) const;

protected:
    void OnGridChanged() override;
    afx_msg void OnFilePrintCommand();
    afx_msg void OnFilePrintPreviewCommand();

private:
    struct PrintPreview;
    std::unique_ptr<PrintPreview> m_printPreview;   // the last preview window, closed with the view

    DECLARE_MESSAGE_MAP()
};
