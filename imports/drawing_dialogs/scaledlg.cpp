/*
 * Edits a record's value and unit rows in a modal dialog. The constructor copies the rows into
 * members, and DoDataExchange moves those members to and from the controls and, when saving, on
 * into the record. The dialog holds the record by reference, so it must outlive the dialog.
 */
#include "imports/drawing_dialogs/scaledlg.h"

#include "platform/controls.h"
#include "resources/dialogs.h"

CScaleDlg::CScaleDlg(SScaleStruct& record, CWnd* parent)
    : CDialog(resources::IDD_PLOT_PLAN_SCALE, parent), m_record(record)
{
    for (int row = 0; row < kScaleRowCount; ++row) {
        m_values[row] = record.rows[row].value;
        m_units[row] = record.rows[row].units.c_str();
    }
}

void CScaleDlg::FillUnits(int controlId, const SScaleRow& row)
{
    auto* units = dynamic_cast<CComboBox*>(GetDlgItem(controlId));
    if (!units)
        return;
    for (const std::string& offered : row.offered)
        units->AddString(offered.c_str());
}

BOOL CScaleDlg::OnInitDialog()
{
    SetWindowText(m_record.title.c_str());
    // The unit lists are filled before the base call, which loads the controls through
    // DoDataExchange: a unit can be selected only once it is in its list.
    FillUnits(kRealWorldUnits, m_record.rows[kScaleRealWorldRow]);
    FillUnits(kDisplayUnits, m_record.rows[kScaleDisplayRow]);
    return CDialog::OnInitDialog();
}

void CScaleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kRealWorldValue, m_values[kScaleRealWorldRow]);
    DDX_CBStringExact(pDX, kRealWorldUnits, m_units[kScaleRealWorldRow]);
    DDX_Text(pDX, kDisplayValue, m_values[kScaleDisplayRow]);
    DDX_CBStringExact(pDX, kDisplayUnits, m_units[kScaleDisplayRow]);
    // The record changes only in the saving direction, after the exchanges above have refreshed
    // the members.
    if (pDX->m_bSaveAndValidate)
        for (int row = 0; row < kScaleRowCount; ++row) {
            m_record.rows[row].value = m_values[row];
            m_record.rows[row].units = m_units[row].c_str();
        }
}

int InvokeScaleModalDlg(CWnd* owner, SScaleStruct& record)
{
    // Edited in a copy, so Cancel leaves the record as the caller filled it.
    SScaleStruct edited = record;
    CScaleDlg dialog(edited, owner);
    const int answer = static_cast<int>(dialog.DoModal());
    if (answer == IDOK)
        record = edited;
    return answer == IDOK ? IDOK : IDCANCEL;
}
