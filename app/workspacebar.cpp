/*
 * Keeps tree windows on the tabs of a docking bar and remembers which of them is the process,
 * project or basis tree. Adding goes through AddTab, which also activates the new tab; removing
 * clears the remembered pointer and then goes through RemoveTab. The tab window must exist first,
 * so OnCreate makes it before any tree can be added. Requests to hide the bar arrive as a message
 * and are answered by CanHide, which may close documents on the way.
 */
#include "app/workspacebar.h"

#include "app/mainfrm.h"
#include "basis/projbasisview.h"
#include "controller/titlebar.h"
#include "controller/zovshell.h"
#include "palettes/paletteswnd.h"
#include "palettes/palettetrees.h"
#include "platform/document.h"

IMPLEMENT_DYNAMIC(ProjectWorkspaceWnd, SECControlBar)

BEGIN_MESSAGE_MAP(ProjectWorkspaceWnd, SECControlBar)
ON_WM_CREATE()
ON_WM_SIZE()
ON_WM_WINDOWPOSCHANGING()
ON_MESSAGE(WM_CONTROLBAR_CANHIDE, &ProjectWorkspaceWnd::OnQueryCanHide)
END_MESSAGE_MAP()

namespace {

// Null when there is no main window or it is of another class, so Shell() then gives null too and
// callers test for it.
CMainFrame* MainFrame()
{
    return dynamic_cast<CMainFrame*>(AfxGetMainWnd());
}

ZovShell* Shell()
{
    CMainFrame* frame = MainFrame();
    return frame ? frame->GetShell() : nullptr;
}

} // namespace

ProjectWorkspaceWnd::ProjectWorkspaceWnd() = default;
ProjectWorkspaceWnd::~ProjectWorkspaceWnd() = default;

int ProjectWorkspaceWnd::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // Answering -1 makes the creation of the bar fail, so no tab window is made on a bar that does
    // not exist.
    if (SECControlBar::OnCreate(lpCreateStruct) == -1)
        return -1;
    m_tabs.Create(this, WS_CHILD | WS_VISIBLE, kTabWindowId);
    return 0;
}

void ProjectWorkspaceWnd::OnSize(UINT nType, int cx, int cy)
{
    FitTabsToBar(*this, m_tabs);
    SECControlBar::OnSize(nType, cx, cy);
}

void ProjectWorkspaceWnd::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

void ProjectWorkspaceWnd::OnExtendContextMenu(CMenu*)
{
}

// Success is judged by looking the window up afterwards, which also yields the position that has
// to be activated.
int ProjectWorkspaceWnd::AddTab(CWnd* window, LPCTSTR caption, UINT tabId)
{
    m_tabs.AddTab(window, caption, tabId);
    int index = 0;
    if (!m_tabs.FindTab(window, index))
        return 0;
    m_tabs.ActivateTab(index);
    return 1;
}

int ProjectWorkspaceWnd::RemoveTab(CWnd* window)
{
    int index = 0;
    if (!window || !m_tabs.FindTab(window, index))
        return 0;
    m_tabs.RemoveTab(index);
    if (m_tabs.GetTabCount() > 0)
        m_tabs.ActivateTab(0);
    return 1;
}

// The slot is filled before the tab is made and keeps the tree even if that fails. A null caption
// reuses the one from an earlier add, so a tree can be removed and put back under its old name.
int ProjectWorkspaceWnd::AddTreeTab(CWnd*& slot, CString& captionSlot, CWnd* tree, LPCTSTR caption, UINT tabId)
{
    if (!tree)
        return 0;
    slot = tree;
    if (caption)
        captionSlot = caption;
    return AddTab(tree, captionSlot.c_str(), tabId);
}

int ProjectWorkspaceWnd::AddProcessTab(CWnd* tree, LPCTSTR caption)
{
    return AddTreeTab(m_processTree, m_processCaption, tree, caption, kProcessTabId);
}

int ProjectWorkspaceWnd::AddProjectTab(CWnd* tree, LPCTSTR caption)
{
    return AddTreeTab(m_projectTree, m_projectCaption, tree, caption, kProjectTabId);
}

int ProjectWorkspaceWnd::AddBasisTab(CProjBasisView* tree, LPCTSTR caption)
{
    m_basisTree = tree;
    if (!AddTab(tree, caption, kBasisTabId))
        return 0;
    // The tree is filled only once it sits on a tab; a failed add returns before this and leaves
    // the caption unchanged.
    tree->InitImageList();
    tree->LoadDefinitionFile();
    tree->ExpandAll();
    m_basisCaption = caption ? caption : "";
    return 1;
}

// The slot is cleared before the tab is looked up, so the tree is forgotten even when it is on no
// tab, and a second call answers 0.
int ProjectWorkspaceWnd::RemoveTreeTab(CWnd*& slot)
{
    if (!slot)
        return 0;
    CWnd* tree = slot;
    slot = nullptr;
    return RemoveTab(tree);
}

int ProjectWorkspaceWnd::RemoveProcessTab()
{
    return RemoveTreeTab(m_processTree);
}

int ProjectWorkspaceWnd::RemoveProjectTab()
{
    return RemoveTreeTab(m_projectTree);
}

int ProjectWorkspaceWnd::RemoveBasisTab()
{
    if (!m_basisTree)
        return 0;
    CWnd* tree = m_basisTree;
    m_basisTree = nullptr;
    return RemoveTab(tree);
}

int ProjectWorkspaceWnd::ActivateViewTab(CWnd* tree)
{
    int index = 0;
    if (!tree || !m_tabs.FindTab(tree, index))
        return 0;
    // The basis tab is added first, so position 0 is the basis tree.
    if (CMainFrame* frame = MainFrame())
        frame->GetExplorerBar().SetBasisFocus(index == 0 ? 1 : 0);
    if (ZovShell* shell = Shell(); shell && shell->GetProjectDoc())
        shell->GetProjectDoc()->UpdateAllViews(nullptr, 0);
    m_tabs.ActivateTab(index);
    return 1;
}

// The test for a null active window matters: without it a tab holding no window would equal a
// basis tree that was never set.
int ProjectWorkspaceWnd::IsBasisTabActive() const
{
    CWnd* active = nullptr;
    return m_tabs.GetActiveTab(active) && active && active == m_basisTree ? 1 : 0;
}

// Documents are closed first: if one stays open the answer is 0 and the library and the main
// window's title are left as they were.
int ProjectWorkspaceWnd::CanHide()
{
    // The explorer's own basis tree (mode 1) holds no documents.
    if (!m_basisTree || m_basisTree->GetMode() == 1)
        return 1;
    if (ZovShell* shell = Shell(); shell && !shell->CloseAllSpreadsheetDocs(1))
        return 0;
    if (CDevOptions* libraries = CDevOptions::GetCurrent(); libraries && libraries->IsLibraryOpen())
        libraries->ReleaseCurrentLibrary();
    if (CWnd* mainWindow = AfxGetMainWnd())
        mainWindow->SetWindowText(TitleBarText().c_str());
    return 1;
}

// The answer travels through the int that lParam points to; the message result is 0 either way.
LRESULT ProjectWorkspaceWnd::OnQueryCanHide(WPARAM, LPARAM lParam)
{
    if (auto* answer = reinterpret_cast<int*>(lParam))
        *answer = CanHide();
    return 0;
}

void ProjectWorkspaceWnd::OnWindowPosChanging(WINDOWPOS* position)
{
    // While the bar is being shown it is not visible yet, so the show flag is tested as well.
    const bool showing = position && (position->flags & SWP_SHOWWINDOW);
    if (m_basisTree && m_basisTree->GetSafeHwnd() && (IsWindowVisible() || showing))
        m_basisTree->UpdateFrameTitle();
}
