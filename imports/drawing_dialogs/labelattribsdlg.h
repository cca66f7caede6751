// The label attributes dialog over an SLabelAttribsStruct: which kinds of items show labels and
// the labels' font size.
#pragma once

#include "imports/drawing_dialogs/labelattribs.h"

#include "platform/dialog.h"

class CLabelAttribsDlg : public CDialog
{
public:
    enum ControlId { kShowAreaLabels = 1001, kShowEquipLabels = 1002, kShowLineLabels = 1003, kFontSize = 1004 };
    static constexpr int kLeastFontSize = 4;
    static constexpr int kMostFontSize = 72;

    CLabelAttribsDlg(SLabelAttribsStruct& record, CWnd* parent);

protected:
    void DoDataExchange(CDataExchange* pDX) override;

private:
    SLabelAttribsStruct& m_record;
};

// Runs the dialog modally; on OK the record holds the user's choice, on Cancel it is left as it
// was. Answers IDOK or IDCANCEL.
int InvokeLabelAttribsModalDlg(CWnd* owner, SLabelAttribsStruct& record);
