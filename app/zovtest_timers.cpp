// The timed backup, the pre-translation of its timer and help.
#include "app/zovtest.h"

#include "imports/dialogs/zov_dlgs_startup.h"
#include "imports/help/htmlhelp.h"
#include "imports/registry/vlregistry.h"

#include <string>

namespace {

// Bytes a file URL's path carries as they are (ASCII letters and digits, '/', '-', '.', '_', '~').
bool IsPlainUrlByte(unsigned char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           c == '/' || c == '-' || c == '.' || c == '_' || c == '~';
}

constexpr const char* kBackupKey = "Settings\\Backup";
constexpr UINT kMillisecondsPerMinute = 60000;

} // namespace

void CZovtestApp::ArmTimedBackup()
{
    DWORD timedBackup = 0;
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
    m_backupInterval = interval > kLongestBackupInterval ? kLongestBackupInterval : interval;
    if (main) {
        main->KillTimer(kTimedBackupTimer);
        main->SetTimer(kTimedBackupTimer, m_backupInterval * kMillisecondsPerMinute);
    }
}

BOOL CZovtestApp::PreTranslateMessage(MSG* pMsg)
{
    if (pMsg && pMsg->message == WM_TIMER) {
        if (pMsg->wParam == kTimedBackupTimer && m_pMainWnd)
            m_pMainWnd->SendMessage(WM_TIMED_BACKUP_TICK, 0, 0);
        return FALSE;
    }
    return CWinApp::PreTranslateMessage(pMsg);
}

CString CZovtestApp::HelpAddress(const CString& helpFile, DWORD topic)
{
    // The path's bytes go into the URL as they are where a URL allows them, percent-encoded
    // elsewhere (blanks, '#', '%', non-ASCII), so that any folder name gives a valid address.
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string address = "file://";
    if (helpFile.IsEmpty() || helpFile.str().front() != '/')
        address += '/';
    for (const unsigned char c : helpFile.str()) {
        if (IsPlainUrlByte(c)) {
            address += static_cast<char>(c);
        } else {
            address += '%';
            address += kHex[c >> 4];
            address += kHex[c & 0x0F];
        }
    }
    return CString(address + "#" + std::to_string(topic));
}

void CZovtestApp::WinHelp(DWORD data, UINT command)
{
    zov_dlgs_help_context_get_data(data, command);
    // The basis view may name another help file for its entries once the basis tab exists.
    DisplayHTMLHelp(HelpAddress(m_helpFilePath, data).c_str());
    const CString fallback = HelpFileDefault();
    if (m_helpFilePath != fallback)
        m_helpFilePath = fallback;
}
