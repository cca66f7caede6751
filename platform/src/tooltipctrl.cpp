// CToolTipCtrl: the active mark a control consults before it shows an item's whole text; the
// text itself is shown by the control that owns the tooltip.
#include "platform/commctrls.h"

IMPLEMENT_DYNAMIC(CToolTipCtrl, CWnd)

CToolTipCtrl::CToolTipCtrl() = default;

CToolTipCtrl::~CToolTipCtrl() = default;

BOOL CToolTipCtrl::Create(CWnd* pParentWnd, DWORD dwStyle)
{
    // A pop-up, never shown itself: the owning control puts the text on the screen.
    return CreateEx(0, nullptr, nullptr, (dwStyle & ~(WS_CHILD | WS_VISIBLE)) | WS_POPUP, 0, 0, 0, 0,
                    pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr, nullptr);
}

void CToolTipCtrl::Activate(BOOL bActivate)
{
    m_bActive = bActivate ? TRUE : FALSE;
}
