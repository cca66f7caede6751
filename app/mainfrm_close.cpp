// Closing the main window and closing the project from it.
#include "app/mainfrm.h"

#include "app/startpage.h"
#include "app/zovtest.h"
#include "automation/coserver.h"
#include "controller/zovshell.h"
#include "exchange/piddatabase.h"
#include "platform/doctemplate.h"

namespace {

// What the project left open closes unasked: the question about saving was the project's.
void CloseAllDocumentsWithoutAsking()
{
    CWinApp* app = AfxGetApp();
    if (!app)
        return;
    POSITION position = app->GetFirstDocTemplatePosition();
    while (position)
        if (CDocTemplate* docTemplate = app->GetNextDocTemplate(position))
            docTemplate->CloseAllDocuments(FALSE);
}

} // namespace

void CMainFrame::OnClose()
{
    // While automation clients hold objects the window only hides; the program ends with them.
    if (CoServerLockCount() > 0) {
        ShowWindow(SW_HIDE);
        return;
    }
    if (m_wndBasis.IsVisible()) {
        if (!m_wndBasis.CanHide())
            return;
        ShowControlBar(&m_wndBasis, FALSE, FALSE);
    } else if (m_shell && (!m_shell->CloseAllSpreadsheetDocs(1) || !m_shell->CloseStdBasisDocuments())) {
        return;
    }
    SaveWindowStates(TRUE);
    if (CJZStartPageWnd* page = GetStartPageWnd())
        page->ClosePage();
    if (m_shell) {
        m_shell->PrepareClose();
        if (m_shell->IsProjectOpen() && !ConfirmAndCloseProject())
            return;
        CloseAllDocumentsWithoutAsking();
        // No document is served to other programs here, so the program may always exit.
        SaveWorkspaceState();
        ShowPropertiesBar(FALSE);
        ShowPaletteBar(FALSE);
        Invalidate();
        m_shell.reset();
    }
    if (auto* app = dynamic_cast<CZovtestApp*>(AfxGetApp()); app && app->GetBackupInterval() != 0)
        KillTimer(kTimedBackupTimer);
    CvlGXGridSpecWorkbook::OnClose();
}

int CMainFrame::ConfirmAndCloseProject()
{
    if (!m_shell)
        return 0;
    if (!m_shell->IsReporterClosed()) {
        MessageBox("Please close Reporter before closing the project", "Tarvo Velmar Products", MB_OK | MB_ICONERROR);
        return 0;
    }
    const int answer = m_shell->ConfirmCloseProject();
    if (answer == IDCANCEL)
        return 0;
    // The P&ID proxy server never outlives the project; the shared connection is the command's.
    DbProxyRelease();
    m_shell->CloseProject(answer == IDYES ? 1 : 0);
    return 1;
}
