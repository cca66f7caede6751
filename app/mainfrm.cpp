#include "app/mainfrm.h"

#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "imports/status_bar/statusbar.h"

IMPLEMENT_DYNAMIC(CMainFrame, CvlGXGridSpecWorkbook)

BEGIN_MESSAGE_MAP(CMainFrame, CvlGXGridSpecWorkbook)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_INITMENUPOPUP()
ON_COMMAND_RANGE(CMainFrame::kFirstRecentFileCommand, CMainFrame::kFirstRecentFileCommand + 5, &CMainFrame::OnRecentFile)
ON_MESSAGE(WM_TIMED_BACKUP_TICK, &CMainFrame::OnTimedBackupTick)
ON_COMMAND(CMainFrame::kStartPageCommand, &CMainFrame::OnHelpStartPage)
ON_UPDATE_COMMAND_UI(CMainFrame::kStartPageCommand, &CMainFrame::OnUpdateHelpStartPage)
ON_COMMAND(1006, &CMainFrame::OnFileNew)
ON_COMMAND(1077, &CMainFrame::OnFileNewTemplate)
ON_COMMAND(1007, &CMainFrame::OnFileOpen)
ON_COMMAND(1076, &CMainFrame::OnFileOpenTemplate)
ON_COMMAND(1008, &CMainFrame::OnFileClose)
ON_COMMAND(1012, &CMainFrame::OnFileSave)
ON_COMMAND(1013, &CMainFrame::OnFileSaveAs)
ON_COMMAND(1075, &CMainFrame::OnFileSaveAsTemplate)
ON_UPDATE_COMMAND_UI(1006, &CMainFrame::OnUpdateCanStart)
ON_UPDATE_COMMAND_UI(1077, &CMainFrame::OnUpdateCanStart)
ON_UPDATE_COMMAND_UI(1007, &CMainFrame::OnUpdateCanStart)
ON_UPDATE_COMMAND_UI(1076, &CMainFrame::OnUpdateCanStart)
ON_UPDATE_COMMAND_UI(1008, &CMainFrame::OnUpdateProjectOpen)
ON_UPDATE_COMMAND_UI(1012, &CMainFrame::OnUpdateProjectOpen)
ON_UPDATE_COMMAND_UI(1013, &CMainFrame::OnUpdateProjectOpen)
ON_UPDATE_COMMAND_UI(1075, &CMainFrame::OnUpdateProjectOpen)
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
    return 0;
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
