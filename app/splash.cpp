#include "app/splash.h"

#include "app/zovtest.h"
#include "controller/titlebar.h"

namespace {
CString g_productTitle;
}

const CString& SplashProductTitle()
{
    return g_productTitle;
}

void SetSplashProductTitle(const CString& title)
{
    g_productTitle = title;
}

bool IsSplashUp()
{
    return false;
}

void SplashStatus(const char*)
{
}

void CloseSplash(HWND, UINT, UINT_PTR, DWORD)
{
}

void RegisterWithShellHelper()
{
}

void RegisterRecentProject(const char*)
{
}

void CZovtestApp::ShowSplash()
{
    // The title is read even though no splash component shows it: the start-up's status line
    // names it.
    SetSplashProductTitle(TitleBarText());
    m_splashTimer = 0;
}
