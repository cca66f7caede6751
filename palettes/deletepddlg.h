// The confirmation asked before an entry of the power-distribution, process-control or
// panel-board tree is deleted: "Yes" (or Enter) answers IDOK; "No", Escape and the close box
// answer IDCANCEL.
#pragma once

#include "platform/cobject.h"
#include "platform/wintypes.h"

class CWnd;

class CDeletePDDlg : public CObject
{
public:
    enum { IDD = 271 };

    explicit CDeletePDDlg(CWnd* pParent = nullptr);
    INT_PTR DoModal();

private:
    CWnd* m_parent;
};
