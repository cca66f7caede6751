#include "imports/grid_spec/gridspec_frame.h"

IMPLEMENT_DYNAMIC(CvlGXGridSpecWorkbook, SECWorkbookWnd)
IMPLEMENT_DYNAMIC(CvlGXGridSpecPropWnd, SECControlBar)
IMPLEMENT_DYNCREATE(CvlGXGridSpecWorkSpaceMgr, SECWorkspaceManagerEx)

BOOL CvlGXGridSpecPropWnd::Create(CWnd* frame)
{
    return SECControlBar::Create(frame, "Properties", WS_CHILD | WS_VISIBLE | CBRS_RIGHT,
                                 CBRS_EX_STDCONTEXTMENU, kControlId);
}

void CvlGXGridSpecPropWnd::ShowPage(const char* path, const char*)
{
    // The page itself is shown by the window's page view once it has one; the path is kept.
    m_shownPage = path ? path : "";
    ++m_showCount;
}
