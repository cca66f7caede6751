/*
 * Ties the confirmation dialog to its template and runtime class.
 */
#include "palettes/deletepddlg.h"

IMPLEMENT_DYNAMIC(CDeletePDDlg, CDialog)

CDeletePDDlg::CDeletePDDlg(CWnd* pParent) : CDialog(IDD, pParent) {}
