// The timed backup, the pre-translation of its timer and help.
#include "app/zovtest.h"

#include "app/mainfrm.h"
#include "app/workspacebar.h"
#include "basis/projbasisview.h"

#include "imports/dialogs/zov_dlgs_startup.h"
#include "imports/help/htmlhelp.h"
#include "imports/registry/vlregistry.h"

#include <string>

namespace {

constexpr const char* kBackupKey = "Settings\\Backup";
constexpr UINT kMillisecondsPerMinute = 60000;
// The help command that never asks the basis tree for a topic.
constexpr UINT kHelpCommandBesideBasis = 100;

} // namespace

// Needs the main window for the timer itself. Called before there is one, it only stores the
// interval, so the automation start calls it after creating the frame.
void CZovtestApp::ArmTimedBackup()
{
    DWORD timedBackup = 0;
    // An unreadable setting changes nothing: a running timer and the stored interval stay.
    if (!VlRegGetUserInfoDW(kBackupKey, "TimedBackup", &timedBackup))
        return;
    CWnd* main = m_pMainWnd;
    if (timedBackup == 0) {
        if (main)
            main->KillTimer(kTimedBackupTimer);
        return;
    }
    DWORD interval = 0;
    if (!VlRegGetUserInfoDW(kBackupKey, "TimedBackupInterval", &interval))
        interval = 0;
    if (interval == 0) {
        m_backupInterval = 0;
        return;
    }
    // The cap also keeps the product below in 32 bits: 2000 minutes become 1440, which is
    // 86,400,000 milliseconds.
    m_backupInterval = interval > kLongestBackupInterval ? kLongestBackupInterval : interval;
    if (main) {
        main->KillTimer(kTimedBackupTimer);
        main->SetTimer(kTimedBackupTimer, m_backupInterval * kMillisecondsPerMinute);
    }
}

BOOL CZovtestApp::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg && pMsg->message == WM_TIMER) {
        // The tick is sent, not posted, so the backup handler has finished before the timer
        // message goes on.
        if (pMsg->wParam == kTimedBackupTimer && m_pMainWnd)
            m_pMainWnd->SendMessage(WM_TIMED_BACKUP_TICK, 0, 0);
        // FALSE lets the message be dispatched as usual; timer messages skip the base class's
        // translation.
        return FALSE;
    }
    return CWinApp::PreTranslateMessage(pMsg);
}

CString CZovtestApp::HelpAddress(const CString& helpFile, DWORD topic)
{
    return HTMLHelpAddress(helpFile.c_str(), std::to_string(topic).c_str());
}

void CZovtestApp::WinHelp(DWORD data, UINT command)
{
    zov_dlgs_help_context_get_data(data, command);
    // While the basis tab is shown, the selected basis entry may name a page of the product's
    // context help instead.
    int64_t topic = data;
    // Without a main frame the cast gives null and the topic stays as the caller's data.
    auto* frame = dynamic_cast<CMainFrame*>(m_pMainWnd);
    if (frame && command != kHelpCommandBesideBasis && frame->GetExplorerBar().IsBasisTabActive())
        if (CProjBasisView* basis = frame->GetExplorerBar().GetBasisTree())
            basis->GetContextHelp(m_helpFilePath, topic, command);
    DisplayHTMLHelp(HelpAddress(m_helpFilePath, static_cast<DWORD>(topic)).c_str());
    // The basis tree is handed the help path, so the default is put back for the next request.
    const CString fallback = HelpFileDefault();
    if (m_helpFilePath != fallback)
        m_helpFilePath = fallback;
}
