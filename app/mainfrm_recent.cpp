// Opening a project from the recent-project commands of the File menu.
#include "app/mainfrm.h"

#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "imports/project_dialog/yqwdlg.h"
#include "imports/project_model/openmode.h"
#include "imports/project_model/zovlib.h"

namespace {

constexpr UINT kFileOpenCommand = 0xE101;

// The last folder separator; recent texts may carry either kind.
int LastSeparator(const CString& text)
{
    const std::string& chars = text.str();
    const auto found = chars.find_last_of("\\/");
    return found == std::string::npos ? -1 : static_cast<int>(found);
}

} // namespace

// The text is cut at its last hyphen, which is taken to stand between two blanks. In "Plant -
// Base" the hyphen is at 6, so the scenario starts at 8 and the project is the first 5 characters.
// Text that is empty or has no hyphen answers FALSE and leaves both results untouched.
BOOL CMainFrame::SplitRecentProjectText(CString text, CString& project, CString& scenario)
{
    // Dots mark a shortened text whose folder is incomplete, so only what follows the last
    // separator is kept; without a separator, -1 plus 1 keeps it all.
    if (text.Find("...") >= 0)
        text = text.Mid(LastSeparator(text) + 1);
    const int dash = text.ReverseFind('-');
    if (text.IsEmpty() || dash < 0)
        return FALSE;
    scenario = text.Mid(dash + 2);
    project = text.Left(std::max(0, dash - 1));
    return TRUE;
}

void CMainFrame::OnRecentFile(UINT nID)
{
    OpenRecentProject(static_cast<int>(nID - kFirstRecentFileCommand));
}

void CMainFrame::OpenRecentProject(int entry)
{
    auto* app = dynamic_cast<CZovtestApp*>(AfxGetApp());
    const CString text = app ? app->GetRecentFileText(entry) : CString();
    CString project;
    CString scenario;
    // A missing application object or an entry out of range yields empty text, which ends here in
    // the File Open command.
    if (!SplitRecentProjectText(text, project, scenario)) {
        SendMessage(WM_COMMAND, kFileOpenCommand);
        return;
    }
    // A refusal to close the open project returns before the scenario name or the location is
    // changed.
    if (!m_shell || (m_shell->IsProjectOpen() && !ConfirmAndCloseProject()))
        return;
    m_shell->SetScenarioName(scenario.c_str());
    // An entry that holds its folder names the location the project is stored in.
    if (const int separator = LastSeparator(project); separator >= 0) {
        // "/data/Plant" gives the location "/data" and the project "Plant".
        CvlZOVLib::SetCurrentProjectLocation(project.Left(separator).c_str());
        project = project.Mid(separator + 1);
    }
    if (YqwDlg_TestScenario(project.c_str(), scenario.c_str()))
        OpenProjectFromRecent(project.c_str());
}

void CMainFrame::LeaveTemplateMode()
{
    if (CvlOpenMode::IsTemplateMode()) {
        CvlOpenMode::SetPrevMode(1);
        CvlOpenMode::SetTemplateMode(0);
    }
}

int CMainFrame::OpenProjectFromRecent(const char* projectPath)
{
    if (!m_shell)
        return 0;
    // Template mode is left before the project opens and is not restored here when opening fails.
    LeaveTemplateMode();
    if (m_shell->OpenProject(projectPath) != 1)
        return 0;
    return OnProjectOpened();
}
