/*
 * Sets up the frame window used for in-place editing: its own resize bar and drop target on
 * creation, and a tool bar placed in the frame it is handed.
 */
#include "app/ipframe.h"

#include "platform/mdi.h"
#include "resources/ole_resource_ids.h"

IMPLEMENT_DYNCREATE(CInPlaceFrame, COleIPFrameWnd)

BEGIN_MESSAGE_MAP(CInPlaceFrame, COleIPFrameWnd)
ON_WM_CREATE()
END_MESSAGE_MAP()

CInPlaceFrame::CInPlaceFrame() = default;

CInPlaceFrame::~CInPlaceFrame() = default;

int CInPlaceFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (COleIPFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (!m_wndResizeBar.Create(this))
        return -1;
    // Registration needs an existing window, so it follows the base class's OnCreate.
    m_dropTarget.Register(this);
    return 0;
}

BOOL CInPlaceFrame::OnCreateControlBars(CFrameWnd* pWndFrame, CFrameWnd*)
{
    if (!pWndFrame || !m_wndToolBar.Create(pWndFrame, WS_CHILD | WS_VISIBLE | CBRS_TOP, AFX_IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(resources::IDR_SRVR_INPLACE))
        return FALSE;
    m_wndToolBar.SetBarStyle(m_wndToolBar.GetBarStyle() | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    // Docking is set up only in an MDI frame, and the frame must allow it before the bar is
    // docked. Elsewhere the bar stays undocked and the call still succeeds.
    if (auto* docking = dynamic_cast<CMDIFrameWnd*>(pWndFrame)) {
        docking->EnableDocking(CBRS_ALIGN_ANY);
        docking->DockControlBar(&m_wndToolBar);
    }
    return TRUE;
}
