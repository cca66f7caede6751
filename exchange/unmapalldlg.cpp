// The Un-Map All question.
#include "exchange/unmapalldlg.h"

#include "resources/dialogs.h"

// Ties m_message to the IDC_MESSAGE control through data exchange, so the caller supplies the
// question's wording.
CUnmapallDLG::CUnmapallDLG(CWnd* parent) : CDialog(resources::IDD_PID_UNMAP_ALL, parent)
{
}

void CUnmapallDLG::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, IDC_MESSAGE, m_message);
}
