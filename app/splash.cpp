#include "app/splash.h"

#include "app/zovtest.h"
#include "controller/titlebar.h"
#include "imports/dialogs/zov_dlgs_version.h"
#include "imports/error_message/errmsg.h"
#include "platform/recentdocs.h"
#include "platform/splash.h"

#include <filesystem>
#include <memory>
#include <system_error>

namespace {

CString g_productTitle;
std::unique_ptr<platform::SplashWindow> g_splash;
CString g_programPath;

constexpr UINT_PTR kSplashTimerId = 1;

} // namespace

const CString& SplashProductTitle()
{
    return g_productTitle;
}

void SetSplashProductTitle(const CString& title)
{
    g_productTitle = title;
}

int SplashFirstYear(const char* productCode)
{
    const CString code = productCode ? productCode : "";
    if (code.CompareNoCase("Zov") == 0 || code.CompareNoCase("RXT") == 0)
        return 1995;
    if (code.CompareNoCase("Plexo") == 0)
        return 2001;
    return 1999;
}

bool IsSplashUp()
{
    return g_splash != nullptr;
}

void SplashStatus(const char* text)
{
    if (g_splash && text)
        g_splash->SetStatus(text);
}

CString SplashStatusText()
{
    return g_splash ? g_splash->StatusText() : CString();
}

void CloseSplash(HWND, UINT, UINT_PTR, DWORD)
{
    // The splash window's own timer ends it after the longest time; releasing it here closes it
    // earlier and makes a late timer find nothing to do.
    if (!g_splash)
        return;
    g_splash->Close();
    g_splash.reset();
}

void GetVersionText(CString& text)
{
    ZovVersionInfo info{};
    text = zov_dlgs_GetVersionInfo(&info) ? CString(info.versionText) : CString();
}

void CZovtestApp::ShowSplash()
{
    SetSplashProductTitle(TitleBarText());
    platform::SplashContent content;
    content.title = SplashProductTitle() + "(TM)";
    GetVersionText(content.version);
    content.firstYear = SplashFirstYear(GetProductCode().c_str());
    content.lastYear = kSplashLastYear;
    m_splashTimer = 0;
    if (!g_splash)
        g_splash = std::make_unique<platform::SplashWindow>();
    if (!g_splash->Show(content, static_cast<int>(kSplashCloseAfterMs))) {
        // No screen to show it on: start-up runs without a splash screen and its timer.
        g_splash.reset();
        return;
    }
    m_splashTimer = kSplashTimerId;
}

CString ProgramPath()
{
    if (g_programPath.IsEmpty()) {
        std::error_code error;
        const std::filesystem::path self = std::filesystem::read_symlink("/proc/self/exe", error);
        g_programPath = error ? CString("velmar") : CString(self.string());
    }
    return g_programPath;
}

CString ReopenCommand()
{
    CString command;
    command.Format("%s -IF\"%%f\"", ProgramPath().c_str());
    return command;
}

void RegisterWithShellHelper()
{
    // The desktop finds programs through their desktop entries, which the installation provides;
    // here the program path is only settled for the reopen commands.
    if (ErrMsgDll_GetUserMode() == 1)
        return;
    ProgramPath();
}

void RegisterRecentProject(const char* projectName)
{
    if (ErrMsgDll_GetUserMode() == 1 || !projectName || !*projectName)
        return;
    std::error_code error;
    const std::filesystem::path project = std::filesystem::absolute(projectName, error);
    if (error)
        return;
    platform::RecentlyUsedEntry entry;
    entry.path = project.string();
    entry.title = project.filename().string();
    entry.mimeType = "inode/directory";
    entry.appName = SplashProductTitle().IsEmpty() ? std::string("velmar") : SplashProductTitle().str();
    entry.exec = ReopenCommand().str();
    // A desktop list that cannot be written only loses the reopen offer; the project is open.
    platform::AddRecentlyUsed(entry);
}
