// The main frame's window states kept between runs: the workspace manager's saved layout, the
// frame's placement and workbook mode, and the widths and active tabs of the palettes and
// explorer bars. Nothing is read or written unless "SaveWindowStates" is set.
#include "app/mainfrm.h"

#include "imports/registry/vlregistry.h"
#include "platform/placement.h"

namespace {

constexpr const char* kWindowStatesKey = "Settings\\WindowStates";
constexpr const char* kFrameKey = "Settings\\WindowStates\\Framework";
constexpr const char* kPalettesKey = "Settings\\WindowStates\\Palettes";
constexpr const char* kProjectKey = "Settings\\WindowStates\\Project";
constexpr const char* kLastWorkspace = "LastWorkSpace";
// The two options of the workspace manager the frame switches on.
constexpr DWORD kWorkspaceOptions[] = {0x0001, 0x0002};

// The bar's width and its active tab as "LastTabPos" (index plus 1; 1 when none is active).
void WriteBarState(const char* key, const CWnd& bar, int activeTab)
{
    CRect rect;
    bar.GetWindowRect(&rect);
    VlRegSetUserInfoDW(key, "SizeX", static_cast<DWORD>(rect.Width()));
    VlRegSetUserInfoDW(key, "LastTabPos", activeTab >= 0 ? static_cast<DWORD>(activeTab + 1) : 1);
}

int ActiveTabIndex(const SEC3DTabWnd& tabs)
{
    int index = -1;
    return tabs.GetActiveTab(index) ? index : -1;
}

} // namespace

int CMainFrame::GetSaveWindowStates() const
{
    DWORD save = 0;
    return VlRegGetUserInfoDW(kWindowStatesKey, "SaveWindowStates", &save) && save != 0 ? 1 : 0;
}

void CMainFrame::InitWorkspaceManager()
{
    CString key;
    key.Format("%s\\%s", kVelmarProductKey, kWindowStatesKey);
    if (!InitWorkspaceMgrEx(key.c_str(), RUNTIME_CLASS(CvlGXGridSpecWorkSpaceMgr)))
        return;
    for (DWORD option : kWorkspaceOptions)
        GetWorkspaceMgrEx()->SetOption(option, TRUE);
}

void CMainFrame::ShowWithSavedState(int visible, int showCommand)
{
    BOOL restored = FALSE;
    if (GetSaveWindowStates()) {
        DWORD workbookMode = 1;
        VlRegGetUserInfoDW(kFrameKey, "WorkbookMode", &workbookMode);
        SetWorkbookMode(workbookMode != 0);
        if (GetWorkspaceMgrEx())
            restored = GetWorkspaceMgrEx()->RestoreFrameState(visible, showCommand);
    }
    if (!restored) {
        SetWorkbookMode(TRUE);
        CenterWindow();
        ShowWindow(visible ? SW_SHOWNORMAL : showCommand);
    }
    UpdateWindow();
}

void CMainFrame::SaveWorkspaceState()
{
    if (!GetSaveWindowStates())
        return;
    if (GetWorkspaceMgrEx())
        GetWorkspaceMgrEx()->SaveWorkspace(kLastWorkspace);
    VlRegSetUserInfoDW(kFrameKey, "WorkbookMode", GetWorkbookMode() ? 1 : 0);
}

void CMainFrame::SaveWindowStates(BOOL skipProject)
{
    if (!GetSaveWindowStates())
        return;
    WINDOWPLACEMENT placement;
    GetWindowPlacement(m_hWnd, &placement);
    const bool maximized = placement.showCmd == SW_SHOWMAXIMIZED;
    if (!VlRegSetUserInfoDW(kFrameKey, "Maximized", maximized ? 1 : 0))
        return;
    if (!maximized) {
        CRect rect;
        GetWindowRect(&rect);
        VlRegSetUserInfoDW(kFrameKey, "PosX", static_cast<DWORD>(rect.left));
        VlRegSetUserInfoDW(kFrameKey, "PosY", static_cast<DWORD>(rect.top));
        VlRegSetUserInfoDW(kFrameKey, "SizeX", static_cast<DWORD>(rect.Width()));
        VlRegSetUserInfoDW(kFrameKey, "SizeY", static_cast<DWORD>(rect.Height()));
    }
    WriteBarState(kPalettesKey, m_wndPalettes, m_wndPalettes.GetActiveTabIndex());
    if (!skipProject)
        WriteBarState(kProjectKey, m_wndExplorer, ActiveTabIndex(*m_wndExplorer.GetTabWindow()));
}
