/*
 * Fills the docking properties window with a page view that follows its size and shows the pages
 * handed to ShowPage. The page view is created in OnCreate, so the methods that touch it first
 * test for its handle.
 */
#include "imports/grid_spec/gridspec_frame.h"

#include "imports/grid_spec/gridspec.h"

IMPLEMENT_DYNAMIC(CvlGXGridSpecWorkbook, SECWorkbookWnd)
IMPLEMENT_DYNAMIC(CvlGXGridSpecPropWnd, SECControlBar)
IMPLEMENT_DYNCREATE(CvlGXGridSpecWorkSpaceMgr, SECWorkspaceManagerEx)

BEGIN_MESSAGE_MAP(CvlGXGridSpecPropWnd, SECControlBar)
    ON_WM_CREATE()
    ON_WM_SIZE()
END_MESSAGE_MAP()

CvlGXGridSpecPropWnd::~CvlGXGridSpecPropWnd()
{
    // Clears the registration only if it is this window's own; another window registered since
    // then stays.
    if (GetPropWnd() == this)
        SetPropWnd(nullptr);
}

BOOL CvlGXGridSpecPropWnd::Create(CWnd* frame)
{
    return SECControlBar::Create(frame, "Properties", WS_CHILD | WS_VISIBLE | CBRS_RIGHT,
                                 CBRS_EX_STDCONTEXTMENU, kControlId);
}

int CvlGXGridSpecPropWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (SECControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    CRect inside;
    GetInsideRect(inside);
    // Answering -1 makes the creation of the whole docking window fail, so it does not stand
    // without its page.
    return m_page.Create(WS_CHILD | WS_VISIBLE, inside, this, kPageViewId) ? 0 : -1;
}

void CvlGXGridSpecPropWnd::OnSize(UINT nType, int cx, int cy)
{
    SECControlBar::OnSize(nType, cx, cy);
    // A size message can arrive while the window is still being created, before the page view has
    // a handle.
    if (m_page.GetSafeHwnd()) {
        CRect inside;
        GetInsideRect(inside);
        m_page.MoveWindow(inside);
    }
}

void CvlGXGridSpecPropWnd::ShowPage(const char* path, const char*)
{
    m_shownPage = path ? path : "";
    ++m_showCount;
    if (m_page.GetSafeHwnd())
        m_page.Navigate(m_shownPage.c_str());
}
