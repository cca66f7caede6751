#include "app/mainfrm.h"

#include "app/cmdline.h"
#include "app/zovtest.h"
#include "platform/paths.h"
#include "controller/zovshell.h"
#include "imports/status_bar/statusbar.h"
#include "platform/localsocket.h"

IMPLEMENT_DYNAMIC(CMainFrame, CvlGXGridSpecWorkbook)

BEGIN_MESSAGE_MAP(CMainFrame, CvlGXGridSpecWorkbook)
ON_WM_CREATE()
ON_WM_CLOSE()
ON_WM_INITMENUPOPUP()
ON_MESSAGE(frame_messages::kTimedBackupTick, &CMainFrame::OnTimedBackupTick)
ON_MESSAGE(frame_messages::kTimedBackup, &CMainFrame::OnTimedBackup)
ON_WM_COPYDATA()
ON_MESSAGE(frame_messages::kOpenRequest, &CMainFrame::OnOpenRequest)
ON_MESSAGE(frame_messages::kViewRequest, &CMainFrame::OnViewRequest)
ON_MESSAGE(frame_messages::kEditComponentRequest, &CMainFrame::OnEditComponentRequest)
ON_MESSAGE(frame_messages::kSpreadsheetRequest, &CMainFrame::OnSpreadsheetRequest)
ON_MESSAGE(frame_messages::kNoOpRequest, &CMainFrame::OnNoOpRequest)
ON_MESSAGE(frame_messages::kDocumentCleared, &CMainFrame::OnDocumentCleared)
ON_MESSAGE(WM_SETTINGCHANGE, &CMainFrame::OnSettingChange)
ON_MESSAGE(WM_SETMESSAGESTRING, &CMainFrame::OnSetMessageString)
ON_MESSAGE(WM_HELP, &CMainFrame::OnHelp)
ON_WM_TIMER()
END_MESSAGE_MAP()

namespace {

CZovtestApp* App()
{
    return dynamic_cast<CZovtestApp*>(AfxGetApp());
}

} // namespace

CMainFrame::CMainFrame()
{
    RegisterFrameMessages();
}

CMainFrame::~CMainFrame()
{
    status_set_statusbar(nullptr);
    DeleteShell();
}

void CMainFrame::DeleteShell()
{
    CloseRequestEndpoints();
    if (m_shell)
        m_shell->PrepareClose();
    m_shell.reset();
}

BOOL CMainFrame::DestroyWindow()
{
    DeleteShell();
    return CvlGXGridSpecWorkbook::DestroyWindow();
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
        // A project given by its folder (switch F) is opened from that location.
        const CString& location = app->GetLocation();
        const CString project =
            location.IsEmpty() ? app->GetProject() : CString(platform::PathJoin(location.str(), app->GetProject().str()));
        result = m_shell->OpenProject(project.c_str());
        if (result)
            result = m_shell->ShowViewByName(app->GetView().c_str());
    }
    return result;
}
