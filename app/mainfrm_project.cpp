// The File menu's project commands of the main frame, their update rules, and the tick of the
// timed recovery: each forwards to the controller record.
#include "app/mainfrm.h"

#include "app/splash.h"
#include "app/startpage.h"
#include "controller/zovshell.h"
#include "imports/project_model/openmode.h"
#include "imports/status_bar/statusbar.h"

void CMainFrame::RegisterRecentProject(const char* archiveFolder)
{
    ::RegisterRecentProject(archiveFolder);
}

void CMainFrame::CloseStartPage()
{
    if (CJZStartPageWnd* page = GetStartPageWnd())
        page->ClosePage();
}

void CMainFrame::OnFileNew()
{
    if (!m_shell)
        return;
    LeaveTemplateMode();
    m_shell->NewProject();
}

void CMainFrame::OnFileNewTemplate()
{
    if (!m_shell)
        return;
    CvlOpenMode::SetTemplateMode(1);
    if (!m_shell->NewProject())
        CvlOpenMode::SetTemplateMode(0);
}

void CMainFrame::OnFileOpen()
{
    if (!m_shell)
        return;
    LeaveTemplateMode();
    if (m_shell->OpenProject(nullptr) == 1)
        OnProjectOpened();
}

void CMainFrame::OnFileOpenTemplate()
{
    if (!m_shell)
        return;
    CvlOpenMode::SetTemplateMode(1);
    if (m_shell->OpenProject(nullptr) == 1)
        OnProjectOpened();
    else
        CvlOpenMode::SetTemplateMode(0);
}

void CMainFrame::OnFileClose()
{
    // Closing the project closes the start page with it; with no project left the user starts
    // again from the page, as at start-up.
    if (ConfirmAndCloseProject())
        ReturnToStartPage();
}

void CMainFrame::OnFileSave()
{
    if (!m_shell || !m_shell->SaveProject())
        return;
    // A save shows nothing else: the status bar tells the user it was done, until the next
    // command.
    CString text;
    text.Format("Saved project %s, scenario %s.", m_shell->GetProjectName().c_str(), m_shell->GetScenarioName().c_str());
    status_write_simple(text.c_str());
    KeepStatusAfterCommand();
}

void CMainFrame::OnFileSaveAs()
{
    if (!m_shell)
        return;
    CvlOpenMode::SetPrevMode(CvlOpenMode::IsTemplateMode());
    m_shell->SaveProjectAs();
}

void CMainFrame::OnFileSaveAsTemplate()
{
    if (!m_shell)
        return;
    CvlOpenMode::SetPrevMode(CvlOpenMode::IsTemplateMode());
    if (!CvlOpenMode::IsTemplateMode())
        CvlOpenMode::SetTemplateMode(1);
    m_shell->SaveProjectAs();
}

void CMainFrame::OnUpdateCanStart(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_shell && m_shell->CanStartProject());
}

void CMainFrame::OnUpdateProjectOpen(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(m_shell && m_shell->IsProjectOpen());
}

void CMainFrame::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent == ZovShell::kTimedRecoveryTimer && m_shell)
        m_shell->OnTimedRecovery();
    else
        CvlGXGridSpecWorkbook::OnTimer(nIDEvent);
}
