#include "app/mainfrm.h"

#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "imports/status_bar/statusbar.h"

IMPLEMENT_DYNAMIC(CMainFrame, CvlGXGridSpecWorkbook)

BEGIN_MESSAGE_MAP(CMainFrame, CvlGXGridSpecWorkbook)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_INITMENUPOPUP()
ON_MESSAGE(WM_TIMED_BACKUP_TICK, &CMainFrame::OnTimedBackupTick)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

CZovtestApp* App()
{
    return dynamic_cast<CZovtestApp*>(AfxGetApp());
}

} // namespace

CMainFrame::CMainFrame() = default;

CMainFrame::~CMainFrame()
{
    status_set_statusbar(nullptr);
    DeleteShell();
}

void CMainFrame::DeleteShell()
{
    if (m_shell)
        m_shell->PrepareClose();
    m_shell.reset();
}

BOOL CMainFrame::DestroyWindow()
{
    DeleteShell();
    return CvlGXGridSpecWorkbook::DestroyWindow();
}

LRESULT CMainFrame::OnTimedBackupTick(WPARAM, LPARAM)
{
    if (m_shell && m_shell->IsProjectOpen())
        m_shell->AutoBackup(0);
    // The backup timer fires once; the next backup is armed from the settings as they are now.
    if (CZovtestApp* app = App())
        app->ArmTimedBackup();
    return 1;
}

void CMainFrame::SetTitleText(const char* text)
{
    SetTitle(text ? text : "");
}

int CMainFrame::OpenCommandLineProject()
{
    CZovtestApp* app = App();
    if (!app || !m_shell)
        return 0;
    int result = 0;
    if (!app->GetProject().IsEmpty() && app->GetProductCode().CompareNoCase("Zov") != 0) {
        m_shell->SetScenarioName(app->GetScenario().c_str());
        result = m_shell->OpenProject(app->GetProject().c_str());
        if (result)
            result = m_shell->ShowViewByName(app->GetView().c_str());
    }
    return result;
}
