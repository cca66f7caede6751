#include "app/startpage.h"

#include "app/mainfrm.h"
#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "imports/project_model/startpagehost.h"
#include "imports/registry/vlregistry.h"

#include <array>
#include <memory>

IMPLEMENT_DYNCREATE(CJZStartPageWnd, SECWorksheetWnd)

namespace {

// Posted to the page when a size change left it not maximised.
constexpr UINT WM_KEEP_MAXIMISED = WM_APP + 1;

} // namespace

BEGIN_MESSAGE_MAP(CJZStartPageWnd, SECWorksheetWnd)
ON_WM_SIZE()
ON_MESSAGE(WM_KEEP_MAXIMISED, &CJZStartPageWnd::OnKeepMaximised)
ON_WM_CLOSE()
END_MESSAGE_MAP()

namespace {

std::unique_ptr<CvlStartPageHost> g_startPageHost;
constexpr int kProductNameSize = 260;

} // namespace

CvlStartPageHost* GetStartPageHost()
{
    return g_startPageHost.get();
}

void ReleaseStartPageHost()
{
    g_startPageHost.reset();
}

CJZStartPageWnd::CJZStartPageWnd() = default;

CJZStartPageWnd::~CJZStartPageWnd() = default;

void CJZStartPageWnd::SetCaption(const char* caption)
{
    m_caption = caption ? caption : "";
}

void CJZStartPageWnd::LoadStartPage()
{
    // A reload replaces the earlier host, which would otherwise live on unreachable.
    g_startPageHost = std::make_unique<CvlStartPageHost>(m_hWnd, m_caption.c_str());
    if (SUCCEEDED(g_startPageHost->LoadControl(kStartPageProgId))) {
        g_startPageHost->SetCallback(&StartPageCallback);
        RECT client{};
        GetClientRect(&client);
        g_startPageHost->Resize(client.right - client.left, client.bottom - client.top);
    }
}

void CJZStartPageWnd::ClosePage()
{
    SendMessage(WM_CLOSE, 0, 0);
}

BOOL CJZStartPageWnd::PreCreateWindow(CREATESTRUCT& cs)
{
    cs.style |= WS_MAXIMIZE;
    return SECWorksheetWnd::PreCreateWindow(cs);
}

void CJZStartPageWnd::ActivateFrame(int)
{
    SECWorksheetWnd::ActivateFrame(SW_SHOWMAXIMIZED);
}

void CJZStartPageWnd::OnSize(UINT nType, int cx, int cy)
{
    SECWorksheetWnd::OnSize(nType, cx, cy);
    if (g_startPageHost)
        g_startPageHost->Resize(cx, cy);
    // Maximising from inside the size change would nest it; the page does it once this is done.
    if (!IsMaximized())
        PostMessage(WM_KEEP_MAXIMISED);
}

LRESULT CJZStartPageWnd::OnKeepMaximised(WPARAM, LPARAM)
{
    if (IsWindowVisible() && !IsMaximized())
        MDIMaximize();
    return 0;
}

void CJZStartPageWnd::OnClose()
{
    // The framework's close destroys the window and this object with it: the main frame is
    // found first and told afterwards.
    CMainFrame* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    SECWorksheetWnd::OnClose();
    if (frame)
        frame->OnStartPageClosed();
    else
        ReleaseStartPageHost();
}

DWORD StartPageHelpContext(const char* productName)
{
    const CString product = productName ? productName : "";
    if (product.CompareNoCase("Plexo") == 0)
        return 601;
    if (product.CompareNoCase("RXT") == 0)
        return 602;
    if (product.CompareNoCase("Zov") == 0)
        return 600;
    return 0;
}

void StartPageCallback(int action)
{
    // The controller is reached through the main window, so the page acts only while it exists.
    CMainFrame* frame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    switch (action) {
    case 0:
        CMainFrame::LeaveTemplateMode();
        if (ZovShell* shell = frame ? frame->GetShell() : nullptr)
            shell->NewProject();
        break;
    case 1:
        CMainFrame::LeaveTemplateMode();
        // Opening without a name asks the user for the project; the open operation does that.
        if (ZovShell* shell = frame ? frame->GetShell() : nullptr; shell && shell->OpenProject(nullptr))
            frame->OnProjectOpened();
        break;
    case 2:
        if (auto* app = dynamic_cast<CZovtestApp*>(AfxGetApp())) {
            std::array<char, kProductNameSize> product{};
            VlRegGetProductName(product.data(), kProductNameSize);
            app->WinHelp(StartPageHelpContext(product.data()), kStartPageHelpCommand);
        }
        break;
    default:
        break;
    }
}
