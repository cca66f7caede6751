/*
 * Moves the panel board's name between its edit and m_name.
 */
#include "palettes/addpbpanelboarddlg.h"

IMPLEMENT_DYNAMIC(CAddPBpanelboardDLG, CDialog)

CAddPBpanelboardDLG::CAddPBpanelboardDLG(CWnd* pParent) : CDialog(IDD, pParent) {}

void CAddPBpanelboardDLG::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_NAME, m_name);
    // Must directly follow its DDX_Text, whose control gets the focus back on a failed check.
    DDV_MaxChars(pDX, m_name, kMaxNameLength);
}
