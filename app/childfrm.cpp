#include "app/childfrm.h"

IMPLEMENT_DYNCREATE(CChildFrame, SECWorksheetWnd)

BOOL CChildFrame::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_MAXIMIZE;
    return SECWorksheetWnd::PreCreateWindow(cs);
}

void CChildFrame::ActivateFrame(int)
{
    SECWorksheetWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}
