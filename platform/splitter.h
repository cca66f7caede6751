// CSplitterWnd: a window whose client is divided into panes, each a view, with bars between
// them that the user drags. A dynamic splitter starts with one pane (row 0, column 0) and
// splits into up to its maximum rows and columns; every new pane is a view of the class the
// creation context named, showing the same document as the first pane. Pane ids count from
// AFX_IDW_PANE_FIRST: row * 16 + column.
//
// The user splits a dynamic splitter by dragging a split box (at the top of the top right
// pane's vertical scroll bar, at the left of the bottom left pane's horizontal one) into the
// window: a line follows the pointer and the split happens where the button is released, if
// both panes get their least size there; Escape cancels. Dragging a bar moves it; released
// where a pane beside it would fall under its least size, that pane's row or column goes. A
// double click on a bar removes the second row or column. The panes keep their own scroll
// bars, shown always when the splitter's style has them; a new pane starts at the scroll
// position of the pane it was split from.
//
// A static splitter has its rows and columns from the start; its owner makes each pane's view
// (CreateView) and sets the columns' widths. Its bars move but never remove a pane.
#pragma once

#include "platform/controlbar.h"
#include "platform/framewnd.h"

#include <memory>
#include <vector>

// The style bit of a splitter whose panes are made and removed while it lives.
constexpr DWORD SPLS_DYNAMIC_SPLIT = 0x0001;

class CSplitterWnd : public CWnd
{
    DECLARE_DYNAMIC(CSplitterWnd)
public:
    CSplitterWnd();
    ~CSplitterWnd() override;

    // A dynamic splitter of at most maxRows by maxCols panes (each 1 or 2) in pParentWnd,
    // with its first pane made from pContext (view class and document). Panes are kept at
    // least sizeMin. FALSE when the sizes are out of range, the context names no view class
    // or a window cannot be made.
    BOOL Create(CWnd* pParentWnd, int nMaxRows, int nMaxCols, SIZE sizeMin, CCreateContext* pContext,
                DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_HSCROLL | WS_VSCROLL | SPLS_DYNAMIC_SPLIT,
                UINT nID = AFX_IDW_PANE_FIRST);

    // A static splitter of nRows by nCols panes (each 1 or 2) in pParentWnd, whose views the
    // caller makes with CreateView. FALSE when the counts are out of range or the window cannot
    // be made.
    BOOL CreateStatic(CWnd* pParentWnd, int nRows, int nCols, DWORD dwStyle = WS_CHILD | WS_VISIBLE,
                      UINT nID = AFX_IDW_PANE_FIRST);
    // The width a column has (its ideal width until the splitter is laid out) and its least width.
    void GetColumnInfo(int col, int& cxCur, int& cxMin) const;
    // The width a column should have and its least width; RecalcLayout applies it.
    void SetColumnInfo(int col, int cxIdeal, int cxMin);
    // Gives the columns the widths set last.
    virtual void RecalcLayout();

    int GetRowCount() const { return m_rows; }
    int GetColumnCount() const { return m_cols; }
    int GetMaxRowCount() const { return m_maxRows; }
    int GetMaxColumnCount() const { return m_maxCols; }
    // The view in the pane, or null outside the current rows and columns.
    CWnd* GetPane(int row, int col) const;
    int IdFromRowCol(int row, int col) const { return static_cast<int>(AFX_IDW_PANE_FIRST) + row * 16 + col; }

    // Adds the second row (the first one keeps cyBefore pixels) or the second column (the first
    // keeps cxBefore); each new pane is a view of the first pane's class on its document and
    // gets its initial update. FALSE when the maximum is reached or a view cannot be made.
    virtual BOOL SplitRow(int cyBefore);
    virtual BOOL SplitColumn(int cxBefore);
    // Removes a row or column with its views; the last one stays.
    virtual void DeleteRow(int row);
    virtual void DeleteColumn(int col);

    // Makes the view of one pane (the splitter keeps it and deletes it with itself).
    virtual BOOL CreateView(int row, int col, CRuntimeClass* pViewClass, SIZE sizeInit, CCreateContext* pContext);

private:
    struct Impl;
    void RenumberPanes();
    void DeleteView(CWnd* view);

    std::unique_ptr<Impl> m_split;
    int m_maxRows = 1, m_maxCols = 1, m_rows = 0, m_cols = 0;
    CSize m_sizeMin;
    CRuntimeClass* m_pDynamicViewClass = nullptr;
    // The widths SetColumnInfo asked for (ideal, least), by column.
    std::vector<std::pair<int, int>> m_columnInfo;
    // panes[row][col]; the splitter owns the views.
    std::vector<std::vector<std::unique_ptr<CWnd>>> m_panes;
};
