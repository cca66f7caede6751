/*
 * Shows one project's properties in a modal window. The constructor registers the window's layout,
 * OnInitDialog writes the fixed texts straight into their controls, and the base class's start-up
 * then loads the two edit fields through DoDataExchange. The same exchange carries the edits back
 * on OK, so the caller sets the members before DoModal and reads them after it.
 */
#include "imports/project_dialog/propertiesdlg.h"

#include "platform/controls.h"
#include "platform/dlgtemplate.h"

IMPLEMENT_DYNAMIC(CYqwPropertiesDialog, CDialog)

namespace {

// Values other than 0 and 1, such as -1, give an empty text, so an unknown unit system shows as a
// blank.
const char* UnitsText(int units)
{
    return units == 1 ? "Metric" : units == 0 ? "I-P" : "";
}

} // namespace

void CYqwPropertiesDialog::RegisterTemplate()
{
    using namespace platform::dlg;
    static const bool registered = [] {
        constexpr DWORD kMultiLine = ES_MULTILINE | ES_AUTOVSCROLL | ES_WANTRETURN | WS_VSCROLL;
        platform::RegisterDialogTemplate(
            {IDD, "Project Properties", DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU, 0, 0, 0, 320, 176,
             "MS Sans Serif", 8,
             {
                 LText("Project:", IDC_STATIC, 7, 8, 50, 8),
                 LText("", IDC_PROJECT, 60, 8, 253, 8),
                 LText("Scenario:", IDC_STATIC, 7, 22, 50, 8),
                 LText("", IDC_SCENARIO, 60, 22, 253, 8),
                 LText("Units:", IDC_STATIC, 7, 36, 50, 8),
                 LText("", IDC_UNITS, 60, 36, 253, 8),
                 LText("Description:", IDC_STATIC, 7, 52, 50, 8),
                 EditText(IDC_DESCRIPTION, 60, 50, 253, 14, ES_AUTOHSCROLL),
                 LText("Remarks:", IDC_STATIC, 7, 70, 50, 8),
                 EditText(IDC_REMARKS, 60, 68, 253, 82, kMultiLine),
                 DefPushButton("OK", IDOK, 205, 156, 50, 14),
                 PushButton("Cancel", IDCANCEL, 263, 156, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

// The comma expression registers the template before the base class is handed its id.
CYqwPropertiesDialog::CYqwPropertiesDialog(bool readOnly, CWnd* parent)
    : CDialog((RegisterTemplate(), IDD), parent), m_readOnly(readOnly)
{
}

BOOL CYqwPropertiesDialog::OnInitDialog()
{
    SetWindowText(m_readOnly ? "Project Properties (read only)" : "Project Properties");
    SetDlgItemText(IDC_PROJECT, m_project.c_str());
    SetDlgItemText(IDC_SCENARIO, m_scenario.c_str());
    SetDlgItemText(IDC_UNITS, UnitsText(m_units));
    for (int id : {IDC_DESCRIPTION, IDC_REMARKS})
        if (auto* edit = static_cast<CEdit*>(GetDlgItem(id)))
            edit->SetReadOnly(m_readOnly ? TRUE : FALSE);
    // With nothing to change, OK alone is left to close the window.
    if (m_readOnly)
        if (CWnd* cancel = GetDlgItem(IDCANCEL))
            cancel->ShowWindow(SW_HIDE);
    return CDialog::OnInitDialog();
}

void CYqwPropertiesDialog::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_DESCRIPTION, m_description);
    // One of the 512 places is kept for the terminator, so 511 characters fit.
    DDV_MaxChars(pDX, m_description, kYqwDescriptionSize - 1);
    DDX_Text(pDX, IDC_REMARKS, m_remarks);
    DDV_MaxChars(pDX, m_remarks, kYqwRemarksLength);
}
