// The controller record's workspace views: the explorer bar's three trees (project basis,
// process, project), the basis bar's capital basis tree, the tab switches that go with the
// project document's view mode, and the tree expansion calls. The record owns the trees; the
// bars only show them.
#include "controller/zovshell.h"
#include "controller/diagramdocuments.h"
#include "controller/signin.h"

#include "basis/projbasisview.h"
#include "controller/mainwindow.h"
#include "controller/zovshell_windows.h"
#include "explorer/zovtestdoc.h"
#include "explorer/zovviews.h"
#include "imports/project_model/openmode.h"
#include "imports/registry/vlregistry.h"
#include "platform/tabwnd.h"

namespace {

constexpr UINT kTreeId = 59394;
constexpr DWORD kTreeStyle = WS_CHILD | WS_VISIBLE | TVS_HASLINES | TVS_HASBUTTONS;
constexpr const char* kBasisCaption = "Project Basis View";
constexpr const char* kProcessCaption = "Process View";
constexpr const char* kProjectCaption = "Project View";
constexpr const char* kCapitalBasisCaption = "Basis for Capital Costs";
// The specification table of the capital-costs basis, whose name the start-up tab shows.
constexpr int kCapitalBasisTableCode = 2205;

// Makes the tree's window on the parent; the tree is kept only when that worked.
template <typename Tree>
Tree* MakeTree(std::unique_ptr<Tree>& slot, std::unique_ptr<Tree> tree, CWnd* parent, DWORD style)
{
    if (!parent || !tree->Create(style, CRect(0, 0, 0, 0), parent, kTreeId))
        return nullptr;
    slot = std::move(tree);
    return slot.get();
}

void EnableTreeTab(ZovWorkspaceTabs& bar, CWnd* tree, BOOL enable)
{
    int index = -1;
    if (tree && bar.GetTabWindow()->FindTab(tree, index))
        bar.GetTabWindow()->EnableTab(index, enable);
}

} // namespace

void ZovShell::WorkspaceWindowsDeleter::operator()(WorkspaceWindows* windows) const
{
    delete windows;
}

ZovShell::WorkspaceWindows& ZovShell::Windows() const
{
    if (!m_windows)
        m_windows.reset(new WorkspaceWindows);
    return *m_windows;
}

CProjBasisView* ZovShell::CreateBasisView(CWnd* parent)
{
    return MakeTree(Windows().basisView, std::make_unique<CProjBasisView>(this, 1), parent, kTreeStyle);
}

CProjBasisView* ZovShell::GetBasisView() const
{
    return Windows().basisView.get();
}

CZOVTreeCtrl* ZovShell::CreateProcessView(CWnd* parent)
{
    return MakeTree(Windows().processView, std::unique_ptr<CZOVTreeCtrl>(new CZOVProcView(this)), parent,
                    kTreeStyle);
}

CZOVTreeCtrl* ZovShell::CreateProjectView(CWnd* parent)
{
    std::unique_ptr<CZOVTreeCtrl> tree;
    if (UseReportGroupView())
        tree.reset(new CZOVRGProjView(this));
    else
        tree.reset(new CZOVProjView(this));
    return MakeTree(Windows().projectView, std::move(tree), parent, kTreeStyle);
}

int ZovShell::UseReportGroupView() const
{
    DWORD showReportGroup = 1;
    VlRegGetUserInfoDW("Settings", "ShowReportGroup", &showReportGroup);
    char product[260] = {};
    VlRegGetProductName(product, sizeof product);
    return CString(product).CompareNoCase("Plexo") == 0 && showReportGroup != 0 ? 1 : 0;
}

int ZovShell::AddProjectViewTab(ZovMainWindow& frame)
{
    CZOVTreeCtrl* tree = CreateProjectView(frame.GetExplorerTabs()->GetTabWindow());
    return tree && frame.GetExplorerTabs()->AddProjectTab(tree, kProjectCaption) ? 1 : 0;
}

int ZovShell::CreateWorkspaceViews()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    if (!frame)
        return 0;
    ZovWorkspaceTabs& bar = *frame->GetExplorerTabs();
    CProjBasisView* basis = CreateBasisView(bar.GetTabWindow());
    if (!basis)
        return 0;
    bar.AddBasisTab(basis, kBasisCaption);

    CZOVTreeCtrl* process = CreateProcessView(bar.GetTabWindow());
    if (!process)
        return 0;
    bar.AddProcessTab(process, kProcessCaption);
    if (!m_signIn->zov)
        EnableTreeTab(bar, process, FALSE);

    if (!AddProjectViewTab(*frame))
        return 0;
    if (CvlOpenMode::IsTemplateMode() || (m_signIn->tqn && !m_signIn->plexo)) {
        EnableTreeTab(bar, process, FALSE);
        EnableTreeTab(bar, Windows().projectView.get(), FALSE);
    }
    frame->ShowWorkspaceBar(TRUE);
    return 1;
}

void ZovShell::EnableTreeTabs(BOOL enable)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    if (!frame || !m_windows)
        return;
    EnableTreeTab(*frame->GetExplorerTabs(), m_windows->processView.get(), enable);
    EnableTreeTab(*frame->GetExplorerTabs(), m_windows->projectView.get(), enable);
}

void ZovShell::SetDocumentViewMode(int mode)
{
    if (auto* document = dynamic_cast<CZovtestDoc*>(m_documents->projectDoc))
        document->SetViewMode(mode);
}

// Sets the view mode and brings the tree's tab to the front; 1 when the tab was found.
static int ShowTreeTab(ZovShell& shell, HWND mainWindow, int mode, CWnd* tree)
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(mainWindow);
    if (!frame)
        return 0;
    shell.SetDocumentViewMode(mode);
    return frame->GetExplorerTabs()->ActivateViewTab(tree);
}

int ZovShell::ShowProjectViewTab()
{
    return ShowTreeTab(*this, m_mainWindow, 3, Windows().projectView.get());
}

int ZovShell::ShowProcessViewTab()
{
    return ShowTreeTab(*this, m_mainWindow, 2, Windows().processView.get());
}

int ZovShell::ShowBasisViewTab()
{
    return ShowTreeTab(*this, m_mainWindow, 1, Windows().basisView.get());
}

int ZovShell::CreateCapitalBasisView()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    if (!frame)
        return 0;
    ZovWorkspaceTabs& bar = *frame->GetBasisTabs();
    CProjBasisView* tree = MakeTree(Windows().capitalBasisView, std::make_unique<CProjBasisView>(this, 0),
                                    bar.GetTabWindow(), kTreeStyle | TVS_LINESATROOT);
    if (!tree)
        return 0;
    // The tab bears the display name of the capital-costs basis table; the fixed title stands in
    // only when the table has no name.
    int unitSystems = 0;
    int category = 0;
    CString caption;
    if (!GetSpecTableName(kCapitalBasisTableCode, unitSystems, category, caption) || caption.IsEmpty())
        caption = kCapitalBasisCaption;
    return bar.AddBasisTab(tree, caption.c_str());
}

// ---- Tree expansion ----

CZOVTreeCtrl* ZovShell::TreeOf(int processView) const
{
    if (!m_windows)
        return nullptr;
    return processView ? m_windows->processView.get() : m_windows->projectView.get();
}

int ZovShell::ExpandTreeItem(DWORD_PTR id, int processView)
{
    CZOVTreeCtrl* tree = TreeOf(processView);
    return tree ? tree->ExpandAll(id) : 0;
}

int ZovShell::CollapseTreeItem(DWORD_PTR id, int processView)
{
    CZOVTreeCtrl* tree = TreeOf(processView);
    return tree ? tree->CollapseAll(id) : 0;
}

int ZovShell::ExpandToAreas(DWORD_PTR id, int processView)
{
    CZOVTreeCtrl* tree = TreeOf(processView);
    return tree ? tree->ExpandToAreas(id) : 0;
}

CZOVProjView* ZovShell::GetActiveProjectView() const
{
    return dynamic_cast<CZOVProjView*>(TreeOf(0));
}

CZOVProcView* ZovShell::GetProcessView() const
{
    return dynamic_cast<CZOVProcView*>(TreeOf(1));
}

CZOVRGProjView* ZovShell::GetReportGroupView() const
{
    return dynamic_cast<CZOVRGProjView*>(TreeOf(0));
}

int ZovShell::HasReportGroupView() const
{
    return GetReportGroupView() ? 1 : 0;
}

int ZovShell::GetReportGroupViewIds(DWORD_PTR reportGroupId, CIdList& ids) const
{
    CZOVRGProjView* view = GetReportGroupView();
    return view ? view->GetReportGroupAreas(reportGroupId, ids) : 0;
}

void ZovShell::SelectProjectView()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    if (!frame || !IsProjectOpen() || UseReportGroupView() == HasReportGroupView())
        return;
    // The new view shows the same ids as the old one: the project source, its areas and its
    // components.
    CIdList ids;
    if (CZOVTreeCtrl* old = TreeOf(0))
        old->CollectIds(ids);
    RemoveProjectView();
    if (AddProjectViewTab(*frame))
        TreeOf(0)->AddItems(&ids);
}

// ---- Removal ----

// Removes the tree's tab and, when that worked, deletes the tree.
template <typename Tree>
static int RemoveTree(std::unique_ptr<Tree>& tree, ZovWorkspaceTabs* bar, int (ZovWorkspaceTabs::*remove)())
{
    if (!bar || !(bar->*remove)())
        return 0;
    tree.reset();
    return 1;
}

int ZovShell::RemoveProjectView()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    return RemoveTree(Windows().projectView, frame ? frame->GetExplorerTabs() : nullptr,
                      &ZovWorkspaceTabs::RemoveProjectTab);
}

int ZovShell::RemoveProcessView()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    return RemoveTree(Windows().processView, frame ? frame->GetExplorerTabs() : nullptr,
                      &ZovWorkspaceTabs::RemoveProcessTab);
}

int ZovShell::RemoveBasisView()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    return RemoveTree(Windows().basisView, frame ? frame->GetExplorerTabs() : nullptr,
                      &ZovWorkspaceTabs::RemoveBasisTab);
}

int ZovShell::RemoveWorkspaceViews()
{
    RemoveBasisView();
    RemoveProcessView();
    RemoveProjectView();
    if (ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow))
        frame->ShowWorkspaceBar(FALSE);
    return 1;
}

int ZovShell::RemoveBasisWindowView()
{
    ZovMainWindow* frame = ZovMainWindow::FromHandle(m_mainWindow);
    if (!frame) {
        // The main window is gone with its bars: only the tree is left to delete.
        if (m_windows)
            m_windows->capitalBasisView.reset();
        return 0;
    }
    frame->ShowBasisBar(FALSE);
    return RemoveTree(Windows().capitalBasisView, frame->GetBasisTabs(), &ZovWorkspaceTabs::RemoveBasisTab);
}
