// The main frame's bars: their creation with the frame, the default docking layout, showing and
// hiding them, the start page, and the "Ready" text after every command.
#include "app/mainfrm.h"

#include "app/startpage.h"
#include "controller/zovshell.h"
#include "explorer/workspacetrees.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"

namespace {

constexpr int kDefaultBarHeight = 200;
constexpr float kHalfDockWidth = 0.5f;
constexpr DWORD kToolBarStyle =
    WS_CHILD | WS_VISIBLE | CBRS_GRIPPER | CBRS_TOP | CBRS_FLYBY | CBRS_TOOLTIPS | CBRS_SIZE_DYNAMIC;

// Shows or hides a docking bar when its visibility differs; a bar that is shown is repainted
// at once. 0 when the bar has no window.
int ToggleBar(CFrameWnd& frame, SECControlBar& bar, BOOL show)
{
    if (!bar.GetSafeHwnd())
        return 0;
    if (static_cast<bool>(bar.IsVisible()) != static_cast<bool>(show)) {
        static_cast<CMDIFrameWnd&>(frame).ShowControlBar(&bar, show, TRUE);
        if (show) {
            bar.Invalidate();
            bar.UpdateWindow();
        }
    }
    return 1;
}

} // namespace

int CMainFrame::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CvlGXGridSpecWorkbook::OnCreate(lpCreateStruct) == -1 || !CreateBars())
        return -1;
    // The record shows the explorer's trees on this frame's bars.
    InstallWorkspaceTrees();
    m_shell = std::make_unique<ZovShell>(m_hWnd, nullptr);
    status_set_statusbar(&m_wndStatusBar);
    OpenRequestEndpoints();
    const int result = m_shell->IsInitialized() ? 0 : -1;

    if (StartPageWanted())
        CreateStartPage();
    return result;
}

bool CMainFrame::StartPageWanted()
{
    DWORD display = 1;
    return !VlRegGetUserInfoDW("Settings\\StartPage", "Display", &display) || display != 0;
}

BOOL CMainFrame::CreateDockingBar(SECControlBar& bar, LPCTSTR title, UINT id)
{
    if (!bar.Create(this, title, WS_CHILD | WS_VISIBLE | CBRS_LEFT, CBRS_EX_STDCONTEXTMENU, id))
        return FALSE;
    bar.EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}

BOOL CMainFrame::CreateBars()
{
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, kStatusBarId))
        return FALSE;
    static constexpr UINT kIndicators[] = {ID_SEPARATOR, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
    m_wndStatusBar.SetIndicators(kIndicators, static_cast<int>(std::size(kIndicators)));
    if (!m_wndToolBar.CreateEx(this, TBSTYLE_FLAT, kToolBarStyle, CRect(0, 0, 0, 0), kToolBarId))
        return FALSE;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    if (!CreateDockingBar(m_wndExplorer, "Project Explorer", kExplorerBarId) ||
        !CreateDockingBar(m_wndBasis, "Basis", kBasisBarId) ||
        !CreateDockingBar(m_wndPalettes, "Palette", kPalettesBarId) || !m_wndProperties.Create(this))
        return FALSE;
    m_wndProperties.EnableDocking(CBRS_ALIGN_ANY);
    return TRUE;
}

void CMainFrame::CreateStartPage()
{
    auto page = std::make_unique<CJZStartPageWnd>();
    if (!page->Create(nullptr, "Start Page", WS_CHILD | WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rectDefault, this))
        return;
    // The page is a child frame: it deletes itself when its window is destroyed.
    m_startPageWindow = page.release()->m_hWnd;
}

CJZStartPageWnd* CMainFrame::GetStartPageWnd() const
{
    return m_startPageWindow ? dynamic_cast<CJZStartPageWnd*>(CWnd::FromHandle(m_startPageWindow)) : nullptr;
}

void CMainFrame::ShowStartPage()
{
    CJZStartPageWnd* page = GetStartPageWnd();
    if (!page)
        return;
    page->ActivateFrame(SW_SHOWMAXIMIZED);
    page->SetCaption(m_shell ? m_shell->GetTitleBar().c_str() : "");
    page->LoadStartPage();
    page->Invalidate();
    page->UpdateWindow();
}

void CMainFrame::DockControlBars()
{
    BOOL restored = FALSE;
    if (GetSaveWindowStates() && GetWorkspaceMgrEx())
        restored = GetWorkspaceMgrEx()->RestoreBarLayout();
    m_wndToolBar.InstallListModeCombo();
    if (restored && m_wndExplorer.GetSafeHwnd() && m_wndBasis.GetSafeHwnd() && m_wndPalettes.GetSafeHwnd() &&
        m_wndProperties.GetSafeHwnd())
        return;
    DockDefaultLayout();
}

void CMainFrame::DockDefaultLayout()
{
    DockControlBar(&m_wndToolBar, AFX_IDW_DOCKBAR_TOP);
    DockControlBarEx(&m_wndExplorer, AFX_IDW_DOCKBAR_LEFT, 0, 0, kHalfDockWidth, kDefaultBarHeight);
    DockControlBarEx(&m_wndBasis, AFX_IDW_DOCKBAR_LEFT, 0, 1, kHalfDockWidth, kDefaultBarHeight);
    DockControlBarEx(&m_wndPalettes, AFX_IDW_DOCKBAR_RIGHT, 0, 0, kHalfDockWidth, kDefaultBarHeight);
    DockControlBarEx(&m_wndProperties, AFX_IDW_DOCKBAR_RIGHT, 1, 0, kHalfDockWidth, kDefaultBarHeight);
    // The frame is laid out once, for all four, before it is next painted.
    for (CControlBar* bar : std::initializer_list<CControlBar*>{&m_wndToolBar, &m_wndStatusBar, &m_wndPalettes,
                                                               &m_wndProperties})
        ShowControlBar(bar, TRUE, TRUE);
}

int CMainFrame::ShowWorkspaceBar(BOOL show)
{
    return ToggleBar(*this, m_wndExplorer, show);
}

int CMainFrame::ShowBasisBar(BOOL show)
{
    return ToggleBar(*this, m_wndBasis, show);
}

int CMainFrame::ShowPaletteBar(BOOL show)
{
    return ToggleBar(*this, m_wndPalettes, show);
}

int CMainFrame::ShowPropertiesBar(BOOL show)
{
    if (!m_wndProperties.GetSafeHwnd())
        return 0;
    ShowControlBar(&m_wndProperties, show, FALSE);
    return 1;
}

void CMainFrame::ShowToolBar(BOOL show)
{
    ShowControlBar(&m_wndToolBar, show, FALSE);
}

void CMainFrame::SetMainTitle(LPCTSTR title)
{
    SetTitleText(title);
    SetWindowText(title ? title : "");
}

BOOL CMainFrame::OnCommand(WPARAM wParam, LPARAM lParam)
{
    const HWND window = m_hWnd;
    m_keepStatusAfterCommand = false;
    const BOOL result = CvlGXGridSpecWorkbook::OnCommand(wParam, lParam);
    // A command may have closed the frame (Exit), and the frame is gone with its window: then
    // nothing of it is read. A command that ended in a failure leaves its status text for the
    // user to read.
    if (!::IsWindow(window) || !m_keepStatusAfterCommand)
        status_write_simple("Ready");
    return result;
}

void CMainFrame::KeepStatusAfterCommand()
{
    m_keepStatusAfterCommand = true;
}
