// CTreeView: the view and the tree control that fills it.
#include "platform/treeview.h"

IMPLEMENT_DYNAMIC(CTreeView, CView)

BEGIN_MESSAGE_MAP(CTreeView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
END_MESSAGE_MAP()

namespace {

// The tree styles live in the low word of a view's create style.
constexpr DWORD kTreeStyleMask = 0xFFFF;

} // namespace

CTreeView::CTreeView() = default;
CTreeView::~CTreeView() = default;

CTreeCtrl& CTreeView::GetTreeCtrl() const
{
    return m_tree;
}

int CTreeView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CView::OnCreate(lpCreateStruct) == -1)
        return -1;
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_TABSTOP | (lpCreateStruct->style & kTreeStyleMask);
    CRect client;
    GetClientRect(&client);
    return m_tree.Create(style, client, this, kTreeId) ? 0 : -1;
}

void CTreeView::OnSize(UINT nType, int cx, int cy)
{
    CView::OnSize(nType, cx, cy);
    if (m_tree.m_hWnd)
        m_tree.MoveWindow(0, 0, cx, cy);
}

void CTreeView::OnSetFocus(CWnd* pOldWnd)
{
    CView::OnSetFocus(pOldWnd);
    if (m_tree.m_hWnd)
        m_tree.SetFocus();
}
