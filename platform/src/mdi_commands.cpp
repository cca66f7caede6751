// The framework's own commands of every main frame: Exit, the tool-bar and status-bar toggles
// with their ticks, and the arranging of the child frames.
#include "platform/controlbar.h"
#include "platform/mdi.h"

namespace {

CControlBar* BarWithId(const CWnd& frame, UINT id)
{
    return dynamic_cast<CControlBar*>(frame.GetDlgItem(static_cast<int>(id)));
}

} // namespace

void CMDIFrameWnd::OnAppExit()
{
    // The same path as the close box, so the program's closing questions still run.
    SendMessage(WM_CLOSE);
}

void CMDIFrameWnd::OnBarCheck(UINT nID)
{
    if (CControlBar* bar = BarWithId(*this, nID))
        ShowControlBar(bar, !bar->IsVisible(), FALSE);
}

void CMDIFrameWnd::OnUpdateControlBarMenu(CCmdUI* pCmdUI)
{
    CControlBar* bar = BarWithId(*this, pCmdUI->m_nID);
    pCmdUI->Enable(bar != nullptr);
    pCmdUI->SetCheck(bar && bar->IsVisible() ? 1 : 0);
}

void CMDIFrameWnd::OnWindowArrange(UINT nID)
{
    // Minimised children have no icons to line up here, so arranging them cascades.
    if (nID == kWindowTile)
        MDITile();
    else
        MDICascade();
}
