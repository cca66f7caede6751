// The confirmation asked before an entry of the power-distribution, process-control or
// panel-board tree is deleted (template 271): "Yes" (or Enter) answers IDOK; "No", Escape and
// the close box answer IDCANCEL.
#pragma once

#include "platform/dialog.h"

class CDeletePDDlg : public CDialog
{
    DECLARE_DYNAMIC(CDeletePDDlg)
public:
    enum { IDD = 271 };

    explicit CDeletePDDlg(CWnd* pParent = nullptr);
};
