#include "app/mainfrm.h"

#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "imports/status_bar/statusbar.h"

IMPLEMENT_DYNAMIC(CMainFrame, CFrameWnd)

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_MESSAGE(WM_TIMED_BACKUP_TICK, &CMainFrame::OnTimedBackupTick)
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

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CFrameWnd::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_shell = std::make_unique<ZovShell>(m_hWnd, nullptr);
    return m_shell->IsInitialized() ? 0 : -1;
}

void CMainFrame::DeleteShell()
{
    if (m_shell)
        m_shell->PrepareClose();
    m_shell.reset();
}

void CMainFrame::OnClose()
{
    if (m_shell) {
        m_shell->PrepareClose();
        if (m_shell->IsProjectOpen() && !m_shell->CloseProject(1))
            return;
        m_shell.reset();
    }
    if (CZovtestApp* app = App(); app && app->GetBackupInterval() != 0)
        KillTimer(kTimedBackupTimer);
    CFrameWnd::OnClose();
}

BOOL CMainFrame::DestroyWindow()
{
    DeleteShell();
    return CFrameWnd::DestroyWindow();
}

LRESULT CMainFrame::OnTimedBackupTick(WPARAM, LPARAM)
{
    // The backup itself runs through the controller once projects can be saved.
    return 0;
}

void CMainFrame::SetTitleText(const char* text)
{
    SetTitle(text ? text : "");
}

void CMainFrame::InitWorkspaceManager()
{
}

void CMainFrame::ShowWithSavedState(int visible, int showCommand)
{
    CenterWindow();
    ShowWindow(visible ? SW_SHOWNORMAL : showCommand);
    UpdateWindow();
}

void CMainFrame::DockControlBars()
{
}

void CMainFrame::ShowStartPage()
{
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
