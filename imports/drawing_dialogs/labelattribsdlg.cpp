/*
 * Runs the label dialog on a copy of the caller's record, because the data exchange writes
 * straight into the record it is given; the copy is taken over only on OK.
 */
#include "imports/drawing_dialogs/labelattribsdlg.h"

#include "resources/dialogs.h"

CLabelAttribsDlg::CLabelAttribsDlg(SLabelAttribsStruct& record, CWnd* parent)
    : CDialog(resources::IDD_PLOT_PLAN_LABELS, parent), m_record(record)
{
}

void CLabelAttribsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Check(pDX, kShowAreaLabels, m_record.showAreaLabels);
    DDX_Check(pDX, kShowEquipLabels, m_record.showEquipLabels);
    DDX_Check(pDX, kShowLineLabels, m_record.showLineLabels);
    DDX_Text(pDX, kFontSize, m_record.fontSize);
    // Follows the font size's DDX_Text directly, since a failed check returns the focus to the
    // control exchanged last.
    DDV_MinMaxInt(pDX, m_record.fontSize, kLeastFontSize, kMostFontSize);
}

int InvokeLabelAttribsModalDlg(CWnd* owner, SLabelAttribsStruct& record)
{
    SLabelAttribsStruct edited = record;
    CLabelAttribsDlg dialog(edited, owner);
    const int answer = static_cast<int>(dialog.DoModal());
    if (answer == IDOK)
        record = edited;
    return answer == IDOK ? IDOK : IDCANCEL;
}
