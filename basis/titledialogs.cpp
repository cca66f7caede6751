/*
 * Moves the typed title between the edit control and m_title through dialog data exchange, and
 * closes with IDOK only when that exchange succeeds and the title is not empty.
 */
#include "basis/titledialogs.h"

#include "platform/msgbox.h"

IMPLEMENT_DYNAMIC(CBasisTitleDlg, CDialog)
IMPLEMENT_DYNAMIC(CAddLinePDDlg, CBasisTitleDlg)
IMPLEMENT_DYNAMIC(CaddPDMainDlg, CBasisTitleDlg)
IMPLEMENT_DYNAMIC(CAddPDUnitDlg, CBasisTitleDlg)
IMPLEMENT_DYNAMIC(CAddPCopsDlg, CBasisTitleDlg)
IMPLEMENT_DYNAMIC(CaddPCctlDlg, CBasisTitleDlg)
IMPLEMENT_DYNAMIC(CAddPCPLCDlg, CBasisTitleDlg)
IMPLEMENT_DYNAMIC(CAddPCSPCDLG, CBasisTitleDlg)
IMPLEMENT_DYNAMIC(CAddContractorDlg, CBasisTitleDlg)

namespace {

constexpr const char* kNoTitle = "Specify a valid title before continuing.";

} // namespace

CBasisTitleDlg::CBasisTitleDlg(UINT templateId, int editId, CWnd* pParent, int maxLength)
    : CDialog(templateId, pParent), m_editId(editId), m_maxLength(maxLength)
{
}

void CBasisTitleDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, m_editId, m_title);
    // The length check follows the DDX call for the same control, so a failure refers to that
    // edit.
    DDV_MaxChars(pDX, m_title, m_maxLength);
}

void CBasisTitleDlg::OnOK()
{
    // Fills m_title from the edit before the test below; a failed exchange leaves the dialog open.
    if (!UpdateData(TRUE))
        return;
    if (m_title.IsEmpty()) {
        AfxMessageBox(kNoTitle, MB_OK);
        return;
    }
    EndDialog(IDOK);
}
