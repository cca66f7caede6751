/*
 * Builds the main tool bar in two steps: CreateEx makes the window and loads its buttons, then
 * InstallListModeCombo lays a combo box over one of them, so it has to come second.
 */
#include "app/zovtoolbar.h"

#include "platform/msgbox.h"

IMPLEMENT_DYNAMIC(CZOVToolBar, SECToolBar)

namespace {
constexpr int kComboWidth = 200;
constexpr int kComboDropHeight = 200;
constexpr UINT kFirstListModeString = 8000;
constexpr UINT kLastListModeString = 8007;
} // namespace

CZOVToolBar::~CZOVToolBar() = default;

BOOL CZOVToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect rcBorders, UINT nID)
{
    return SECToolBar::CreateEx(pParentWnd, dwCtrlStyle, dwStyle, rcBorders, nID) &&
           LoadToolBar(kToolBarResource);
}

BOOL CZOVToolBar::InstallListModeCombo()
{
    // A repeated call stops here, so the list is not filled twice.
    if (m_listModeCombo.GetSafeHwnd())
        return TRUE;
    const int index = CommandToIndex(kListModeComboId);
    if (index < 0)
        return FALSE;
    SetButtonInfo(index, kListModeComboId, TBBS_SEPARATOR, kComboWidth);
    CRect rect;
    GetItemRect(index, &rect);
    // The height covers the opened list, not the closed box: a top of 2 gives a bottom of 202.
    rect.bottom = rect.top + kComboDropHeight;
    if (!m_listModeCombo.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | CBS_DROPDOWNLIST, rect, this,
                                kListModeComboId))
        return FALSE;
    for (UINT id = kFirstListModeString; id <= kLastListModeString; ++id) {
        CString text;
        if (AfxLoadString(id, text))
            m_listModeCombo.AddString(text.c_str());
    }
    m_listModeCombo.SetCurSel(0);
    return TRUE;
}
