// The main frame's side of the start page: the Start Page command and what happens when the
// page closes.
#include "app/mainfrm.h"

#include "app/startpage.h"
#include "controller/zovshell.h"

void CMainFrame::OnStartPageClosed()
{
    ReleaseStartPageHost();
    m_startPageWindow = nullptr;
}

void CMainFrame::OnHelpStartPage()
{
    if (!GetStartPageWnd())
        CreateStartPage();
    CJZStartPageWnd* page = GetStartPageWnd();
    if (!page)
        return;
    page->ActivateFrame(SW_SHOW);
    if (m_shell && m_shell->IsProjectOpen()) {
        AddSheet(page);
        UpdateWindow();
    }
    ShowStartPage();
}

void CMainFrame::ReturnToStartPage()
{
    if (!StartPageWanted() || (m_shell && m_shell->IsProjectOpen()))
        return;
    if (!GetStartPageWnd())
        CreateStartPage();
    ShowStartPage();
}

void CMainFrame::OnUpdateHelpStartPage(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(GetStartPageWnd() == nullptr);
}
