// The units scale dialog over an SScaleStruct: for each row a value and a unit chosen from the
// row's offered units, under the record's title.
#pragma once

#include "imports/drawing_dialogs/scalemgr.h"

#include "platform/dialog.h"

class CScaleDlg : public CDialog
{
public:
    // Control ids of the template (resources/dialogs.cpp).
    enum ControlId { kRealWorldValue = 1001, kRealWorldUnits = 1002, kDisplayValue = 1003, kDisplayUnits = 1004 };

    CScaleDlg(SScaleStruct& record, CWnd* parent);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

private:
    void FillUnits(int controlId, const SScaleRow& row);

    SScaleStruct& m_record;
    double m_values[kScaleRowCount] = {};
    CString m_units[kScaleRowCount];
};

// Runs the dialog modally; on OK the record holds what the user chose, on Cancel it is left as
// it was. Answers IDOK or IDCANCEL.
int InvokeScaleModalDlg(CWnd* owner, SScaleStruct& record);
