// CListView: the view and the list control that fills it.
#include "platform/listview.h"

IMPLEMENT_DYNAMIC(CListView, CView)

BEGIN_MESSAGE_MAP(CListView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

// The list styles live in the low word of a view's create style.
constexpr DWORD kListStyleMask = 0xFFFF;

} // namespace

CListView::CListView() = default;
CListView::~CListView() = default;

CListCtrl& CListView::GetListCtrl() const
{
    return m_list;
}

int CListView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Only the low word of the view's style is passed on, so window styles in the high word, such
    // as borders, are not doubled on the list inside.
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (lpCreateStruct->style & kListStyleMask);
    CRect client;
    GetClientRect(&client);
    return m_list.Create(style, client, this, kListId) ? 0 : -1;
}

void CListView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    // The list exists only once OnCreate has made it; before that there is nothing to resize.
    if (m_list.m_hWnd)
        m_list.MoveWindow(0, 0, cx, cy);
}

void CListView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    if (m_list.m_hWnd)
        m_list.SetFocus();
}

// The header's notifications arrive here because the list is its parent. They are sent on to the
// view, so its message map can handle them, and TRUE ends the routing. All others take the usual
// way through CListCtrl.
BOOL CListView::ViewListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult)
{
    const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
    CHeaderCtrl* header = GetHeaderCtrl();
    CWnd* view = GetParent();
    if (hdr && header && view && hdr->hwndFrom == header->m_hWnd) {
        const LRESULT result = view->SendMessage(WM_NOTIFY, wParam, lParam);
        if (pResult)
            *pResult = result;
        return TRUE;
    }
    return CListCtrl::OnNotify(wParam, lParam, pResult);
}
