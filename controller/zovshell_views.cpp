// The controller record's workspace views: the explorer bar's three trees (project basis,
// process, project), the basis bar's capital basis tree, the tab switches that go with the
// project document's view mode, and the tree expansion calls. The record owns the trees; the
// bars only show them.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/viewops.h"
#include "controller/diagramdocuments.h"
#include "controller/signin.h"

#include "controller/mainwindow.h"
#include "controller/workspaceviews.h"
#include "controller/zovshell_windows.h"
#include "imports/project_model/openmode.h"
#include "imports/registry/vlregistry.h"
#include "platform/tabwnd.h"
#include "platform/treectrl.h"

namespace {

// All four trees share this control id, so code here tells them apart by window pointer or
// WorkspaceTree kind, not by id.
constexpr UINT kTreeId = 59394;
constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS;
constexpr const char* kBasisCaption = "Project Basis View";
constexpr const char* kProcessCaption = "Process View";
constexpr const char* kProjectCaption = "Project View";
constexpr const char* kCapitalBasisCaption = "Basis for Capital Costs";
// The specification table of the capital-costs basis, whose name the start-up tab shows.
constexpr int kCapitalBasisTableCode = 2205;

// FindTab looks the tab up by the tree's window and fills in its index. A null tree, or one not
// yet on a tab of this bar, changes nothing, so this has to run after the tab was added.
void EnableTreeTab(ZovWorkspaceTabs& bar, CWnd* tree, BOOL enable)
{
    int index = -1;
    if (tree && bar.GetTabWindow()->FindTab(tree, index))
        bar.GetTabWindow()->EnableTab(index, enable);
}

} // namespace

// The delete stands in this source because WorkspaceWindows must be a complete type here for its
// destructor, and that of the trees it owns, to run.
void ZovShell::WorkspaceWindowsDeleter::operator()(WorkspaceWindows* windows) const
{
    delete windows;
}

// Made on first use, even from a const method, so callers get a valid reference without any set-up
// call.
ZovShell::WorkspaceWindows& ZovShell::Windows() const
{
    if (!m_windows)
        m_windows.reset(new WorkspaceWindows);
    return *m_windows;
}

// Creating overload: the first call has the registered maker build the trees. Without a maker the
// result is null and nothing is remembered, so a maker registered later is picked up by the next
// call.
WorkspaceViews* ZovShell::Views()
{
    WorkspaceWindows& windows = Windows();
    if (!windows.trees)
        if (WorkspaceViewsMaker maker = GetWorkspaceViewsMaker())
            windows.trees = maker(*this);
    return windows.trees.get();
}

// Looking overload, chosen whenever the record is const: it never builds anything and answers null
// until the creating overload has run. Queries can therefore be made early without side effects.
WorkspaceViews* ZovShell::Views() const
{
    return m_windows ? m_windows->trees.get() : nullptr;
}

CProjBasisView* ZovShell::ViewOps::CreateBasisView(ZovShell& shell, CWnd* parent)
{
    // The shell is not const, so this picks the creating overload; a const pointer for the result
    // would not change that choice.
    WorkspaceViews* trees = shell.Views();
    return trees && trees->MakeTree(WorkspaceTree::ProjectBasis, parent, kTreeStyle, kTreeId, false)
               ? trees->BasisTree(WorkspaceTree::ProjectBasis)
               : nullptr;
}

// The explorer's project-basis tree; null before it is made.
CProjBasisView* ZovShell::GetBasisView() const
{
    const WorkspaceViews* trees = Views();
    return trees ? trees->BasisTree(WorkspaceTree::ProjectBasis) : nullptr;
}

CZOVTreeCtrl* ZovShell::ViewOps::CreateProcessView(ZovShell& shell, CWnd* parent)
{
    WorkspaceViews* trees = shell.Views();
    return trees && trees->MakeTree(WorkspaceTree::Process, parent, kTreeStyle, kTreeId, false)
               ? trees->ItemTree(WorkspaceTree::Process)
               : nullptr;
}

CZOVTreeCtrl* ZovShell::CreateProjectView(CWnd* parent)
{
    // The kind of project tree is settled when it is made. A later change of the setting takes
    // effect only through SelectProjectView, which removes this tree and makes another.
    const bool reportGroups = ViewOps::UseReportGroupView() != 0;
    WorkspaceViews* trees = Views();
    return trees && trees->MakeTree(WorkspaceTree::Project, parent, kTreeStyle, kTreeId, reportGroups)
               ? trees->ItemTree(WorkspaceTree::Project)
               : nullptr;
}

int ZovShell::ViewOps::UseReportGroupView()
{
    // The default stands when the registry call leaves the variable alone, so report groups are
    // shown unless switched off.
    DWORD showReportGroup = 1;
    VlRegGetUserInfoDW("Settings", "ShowReportGroup", &showReportGroup);
    char product[260] = {};
    VlRegGetProductName(product, sizeof product);
    // Both conditions are needed: product "PLEXO" with value 1 gives 1, the same product with
    // value 0 gives 0, and another product gives 0 whatever the value. The answer is exactly 0 or
    // 1 because SelectProjectView compares it with HasReportGroupView.
    return CString(product).CompareNoCase("Plexo") == 0 && showReportGroup != 0 ? 1 : 0;
}

int ZovShell::ViewOps::AddProjectViewTab(ZovShell& shell, ZovMainWindow& frame)
{
    // The tree is created as a child of the tab window before the tab is added, since the tab
    // needs an existing window to show.
    if (!shell.CreateProjectView(frame.GetExplorerTabs()->GetTabWindow()))
        return 0;
    return frame.GetExplorerTabs()->AddProjectTab(shell.Views()->TreeWindow(WorkspaceTree::Project), kProjectCaption) ? 1
                                                                                                               : 0;
}

// The explorer's three trees (project basis, process, project) on the explorer bar's tabs.
int ZovShell::CreateWorkspaceViews()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    if (!frame)
        return 0;
    ZovWorkspaceTabs& bar = *frame->GetExplorerTabs();
    CProjBasisView* basis = ViewOps::CreateBasisView(*this, bar.GetTabWindow());
    // A failure here or below returns at once: tabs already added stay, and the bar is not shown
    // because that is the last step.
    if (!basis)
        return 0;
    bar.AddBasisTab(basis, kBasisCaption);

    if (!ViewOps::CreateProcessView(*this, bar.GetTabWindow()))
        return 0;
    // Views() cannot be null here, as CreateProcessView has just succeeded through it.
    CWnd* process = Views()->TreeWindow(WorkspaceTree::Process);
    bar.AddProcessTab(process, kProcessCaption);
    // The tab stays in the bar but cannot be chosen without this sign-in flag.
    if (!m_signIn->zov)
        EnableTreeTab(bar, process, FALSE);

    if (!ViewOps::AddProjectViewTab(*this, *frame))
        return 0;
    // Comes after both tabs exist, since EnableTreeTab skips a tree without a tab. In template
    // mode, or with tqn set and plexo not, only the basis tab stays usable; with both flags set
    // outside template mode the process tab keeps the state given above.
    if (CvlOpenMode::IsTemplateMode() || (m_signIn->tqn && !m_signIn->plexo)) {
        EnableTreeTab(bar, process, FALSE);
        EnableTreeTab(bar, Views()->TreeWindow(WorkspaceTree::Project), FALSE);
    }
    frame->ShowWorkspaceBar(TRUE);
    return 1;
}

// Switches the process and project tabs together and leaves the basis tab alone. The sign-in flags
// and template mode are not consulted here, so the caller decides.
void ZovShell::ViewOps::EnableTreeTabs(ZovShell& shell, BOOL enable)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow);
    const WorkspaceViews* trees = shell.Views();
    if (!frame || !trees)
        return;
    EnableTreeTab(*frame->GetExplorerTabs(), trees->TreeWindow(WorkspaceTree::Process), enable);
    EnableTreeTab(*frame->GetExplorerTabs(), trees->TreeWindow(WorkspaceTree::Project), enable);
}

void ZovShell::SetDocumentViewMode(int mode)
{
    if (WorkspaceViews* trees = Views())
        trees->SetDocumentViewMode(m_documents->projectDoc, mode);
}

// Sets the view mode and brings the tree's tab to the front; 1 when the tab was found.
static int ShowTreeTab(ZovShell& shell, HWND mainWindow, int mode, CWnd* tree)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(mainWindow);
    if (!frame)
        return 0;
    // The mode is set before the tab is activated and stays set even when the tab is not found and
    // 0 is returned.
    shell.SetDocumentViewMode(mode);
    return frame->GetExplorerTabs()->ActivateViewTab(tree);
}

// The tree's window; null when the tree or the trees' maker is missing.
static CWnd* TreeWindowOf(const WorkspaceViews* trees, WorkspaceTree tree)
{
    return trees ? trees->TreeWindow(tree) : nullptr;
}

int ZovShell::ViewOps::ShowProjectViewTab(ZovShell& shell)
{
    // Mode and tree belong together: 3 is the project tree, 2 the process tree and 1 the project
    // basis tree. A changed pairing would leave the document in a mode that does not match the
    // front tab.
    return ShowTreeTab(shell, shell.m_mainWindow, 3, TreeWindowOf(shell.Views(), WorkspaceTree::Project));
}

int ZovShell::ViewOps::ShowProcessViewTab(ZovShell& shell)
{
    return ShowTreeTab(shell, shell.m_mainWindow, 2, TreeWindowOf(shell.Views(), WorkspaceTree::Process));
}

int ZovShell::ViewOps::ShowBasisViewTab(ZovShell& shell)
{
    return ShowTreeTab(shell, shell.m_mainWindow, 1, TreeWindowOf(shell.Views(), WorkspaceTree::ProjectBasis));
}

int ZovShell::CreateCapitalBasisView()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    if (!frame)
        return 0;
    ZovWorkspaceTabs& bar = *frame->GetBasisTabs();
    WorkspaceViews* trees = Views();
    // This tree lives on the basis bar, not the explorer bar. TVS_LINESATROOT gives its root items
    // lines and expand buttons, which the explorer's trees do without.
    if (!trees || !trees->MakeTree(WorkspaceTree::CapitalBasis, bar.GetTabWindow(), kTreeStyle | TVS_LINESATROOT,
                                   kTreeId, false))
        return 0;
    CProjBasisView* tree = trees->BasisTree(WorkspaceTree::CapitalBasis);
    // The tab bears the display name of the capital-costs basis table; the fixed title stands in
    // only when the table has no name.
    int unitSystems = 0;
    int category = 0;
    CString caption;
    // The caption is tested only after a successful call; a failed call and an empty name both
    // lead to the fixed title.
    if (!BasisOps::GetSpecTableName(kCapitalBasisTableCode, unitSystems, category, caption) || caption.IsEmpty())
        caption = kCapitalBasisCaption;
    return bar.AddBasisTab(tree, caption.c_str());
}

// ---- Tree expansion ----

static WorkspaceTree ItemTreeKind(int processView)
{
    return processView ? WorkspaceTree::Process : WorkspaceTree::Project;
}

// The process view when processView is nonzero, else the project view; null when missing.
CZOVTreeCtrl* ZovShell::TreeOf(int processView) const
{
    const WorkspaceViews* trees = Views();
    return trees ? trees->ItemTree(ItemTreeKind(processView)) : nullptr;
}

int ZovShell::ViewOps::ExpandTreeItem(ZovShell& shell, DWORD_PTR id, int processView)
{
    WorkspaceViews* trees = shell.Views();
    return trees ? trees->ExpandAll(ItemTreeKind(processView), id) : 0;
}

int ZovShell::ViewOps::CollapseTreeItem(ZovShell& shell, DWORD_PTR id, int processView)
{
    WorkspaceViews* trees = shell.Views();
    return trees ? trees->CollapseAll(ItemTreeKind(processView), id) : 0;
}

int ZovShell::ExpandToAreas(DWORD_PTR id, int processView)
{
    WorkspaceViews* trees = Views();
    return trees ? trees->ExpandToAreas(ItemTreeKind(processView), id) : 0;
}

CZOVProjView* ZovShell::GetActiveProjectView() const
{
    const WorkspaceViews* trees = Views();
    return trees ? trees->ProjectView() : nullptr;
}

CZOVProcView* ZovShell::ViewOps::GetProcessView(const ZovShell& shell)
{
    const WorkspaceViews* trees = shell.Views();
    return trees ? trees->ProcessView() : nullptr;
}

ReportGroupTree* ZovShell::ViewOps::GetReportGroupView(const ZovShell& shell)
{
    const WorkspaceViews* trees = shell.Views();
    return trees ? trees->ReportGroupView() : nullptr;
}

int ZovShell::ViewOps::HasReportGroupView(const ZovShell& shell)
{
    return ViewOps::GetReportGroupView(shell) ? 1 : 0;
}

int ZovShell::GetReportGroupViewIds(DWORD_PTR reportGroupId, CIdList& ids) const
{
    // Without trees the answer is 0 and the caller's list is left untouched.
    const WorkspaceViews* trees = Views();
    return trees ? trees->GetReportGroupAreas(reportGroupId, ids) : 0;
}

// Rebuilds the project view when the report-group choice changed.
void ZovShell::SelectProjectView()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    // Both calls give 0 or 1, so equality means the present view already fits. For example, 1
    // wanted and 0 present rebuilds the view, while 0 and 0 returns here.
    if (!frame || !IsProjectOpen() || ViewOps::UseReportGroupView() == ViewOps::HasReportGroupView(*this))
        return;
    // The new view shows the same ids as the old one: the project source, its areas and its
    // components.
    CIdList ids;
    // The ids must be collected first, because removing the view deletes the tree that holds them.
    if (WorkspaceViews* trees = Views())
        trees->CollectIds(WorkspaceTree::Project, ids);
    ViewOps::RemoveProjectView(*this);
    // Items are added only once the new tree is on its tab; that success also means Views() is not
    // null.
    if (ViewOps::AddProjectViewTab(*this, *frame))
        Views()->AddItems(WorkspaceTree::Project, &ids);
}

// ---- Removal ----

// Removes the tree's tab and, when that worked, deletes the tree.
static int RemoveTree(WorkspaceViews* trees, WorkspaceTree tree, ZovWorkspaceTabs* bar,
                      int (ZovWorkspaceTabs::*remove)())
{
    // The tab goes first. If it cannot be removed the tree is kept, as the tab would otherwise
    // show a deleted window.
    if (!bar || !(bar->*remove)())
        return 0;
    if (trees)
        trees->DeleteTree(tree);
    return 1;
}

int ZovShell::ViewOps::RemoveProjectView(ZovShell& shell)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow);
    // Without a main window the bar is null, so RemoveTree answers 0 and the tree is not deleted.
    return RemoveTree(shell.Views(), WorkspaceTree::Project, frame ? frame->GetExplorerTabs() : nullptr,
                      &ZovWorkspaceTabs::RemoveProjectTab);
}

int ZovShell::ViewOps::RemoveProcessView(ZovShell& shell)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow);
    return RemoveTree(shell.Views(), WorkspaceTree::Process, frame ? frame->GetExplorerTabs() : nullptr,
                      &ZovWorkspaceTabs::RemoveProcessTab);
}

int ZovShell::ViewOps::RemoveBasisView(ZovShell& shell)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow);
    return RemoveTree(shell.Views(), WorkspaceTree::ProjectBasis, frame ? frame->GetExplorerTabs() : nullptr,
                      &ZovWorkspaceTabs::RemoveBasisTab);
}

int ZovShell::ViewOps::RemoveWorkspaceViews(ZovShell& shell)
{
    // Each removal is tried whatever the others return, and the answer is 1 in any case, so it
    // does not tell whether a tab remained.
    ViewOps::RemoveBasisView(shell);
    ViewOps::RemoveProcessView(shell);
    ViewOps::RemoveProjectView(shell);
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow))
        frame->ShowWorkspaceBar(FALSE);
    return 1;
}

int ZovShell::ViewOps::RemoveBasisWindowView(ZovShell& shell)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(shell.m_mainWindow);
    if (!frame) {
        // The main window is gone with its bars: only the tree is left to delete.
        if (WorkspaceViews* trees = shell.Views())
            trees->DeleteTree(WorkspaceTree::CapitalBasis);
        // 0 although the tree was deleted: no tab was removed.
        return 0;
    }
    // The bar is hidden before its tab is taken away, and stays hidden even if the removal then
    // fails.
    frame->ShowBasisBar(FALSE);
    return RemoveTree(shell.Views(), WorkspaceTree::CapitalBasis, frame->GetBasisTabs(), &ZovWorkspaceTabs::RemoveBasisTab);
}
