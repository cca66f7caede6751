#include "imports/grid_spec/gridspec_frame.h"

IMPLEMENT_DYNAMIC(CvlGXGridSpecWorkbook, SECWorkbookWnd)
IMPLEMENT_DYNAMIC(CvlGXGridSpecPropWnd, SECControlBar)
IMPLEMENT_DYNCREATE(CvlGXGridSpecWorkSpaceMgr, SECWorkspaceManagerEx)

BOOL CvlGXGridSpecPropWnd::Create(CWnd* frame)
{
    return SECControlBar::Create(frame, "Properties", WS_CHILD | WS_VISIBLE | CBRS_RIGHT,
                                 CBRS_EX_STDCONTEXTMENU, kControlId);
}
