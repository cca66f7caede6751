// The grid view of a result sheet: it lays out a new sheet (column 1 bold and 50 wide, frozen
// header rows and first column), loads the sheet's values with their numbers grouped in the
// user's locale, carries the formatting of the last archived row and column over to a sheet
// that has grown, and offers "Set St&yle" on the selected cells. The grid is read-only except
// while the program writes to it.
#pragma once

#include "platform/gridview.h"

class CVlsGridDoc;

class CVlsGridView : public CGXGridView
{
    DECLARE_DYNCREATE(CVlsGridView)
public:
    CVlsGridView();
    ~CVlsGridView() override;

    CVlsGridDoc* GetDocument() const;

    void OnInitialUpdate() override;
    // Acts only while the document reloads its sheet; other updates change nothing.
    void OnUpdate(CView* pSender, LPARAM lHint, CObject* pHint) override;

    void LayoutNewSheet();
    // Reads every cell of the sheet's used range into the grid; nothing without a reader.
    void LoadSheetValues();
    void CopyStylesToNewRows();
    void CopyStylesToNewColumns();

    // The style dialog "Cells" on the selected ranges (the current cell when none is selected);
    // a confirmed dialog's changes are applied in one transaction.
    void OnSetStyle();
    // The composed style of the current cell; the table-wide style when there is none.
    CGXStyle GetCurrentCellStyle();

    // The frozen rows of the sheet: 4 on equipment sheets, else 1.
    int FrozenRowsOfSheet() const;
};
