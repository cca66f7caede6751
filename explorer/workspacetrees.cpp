/*
 * Keeps the tree windows and the palettes of one shell and passes a record's requests on to them.
 * A tree exists from the MakeTree call that creates its window until DeleteTree or destruction;
 * while its slot is empty, requests for it return null or 0 or do nothing. Calls that take a
 * WorkspaceTree are routed by that value, whereas changes, root titles and order-number suspension
 * go to both the project and the process tree. The project slot holds either the plain project
 * view or the report-group view, so work for one kind first goes through a dynamic_cast accessor.
 * InstallWorkspaceTrees hands the maker function over, and the maker builds one empty set per
 * shell.
 */
#include "explorer/workspacetrees.h"

#include "basis/projbasisview.h"
#include "diagrams/plotplandoc.h"
#include "explorer/reportgroupsdlg.h"
#include "explorer/zovtestdoc.h"
#include "explorer/zovviews.h"
#include "palettes/shellpalettes.h"
#include "platform/wnd.h"

namespace {

// The mode of the basis tree on the explorer bar and of the capital basis tree on the basis bar.
constexpr int kExplorerBasisMode = 1;
constexpr int kCapitalBasisMode = 0;

class WorkspaceTrees final : public WorkspaceViews
{
public:
    explicit WorkspaceTrees(ZovShell& shell) : m_shell(shell) {}

    // The reportGroups flag matters for the Project tree alone. A null result means there was no
    // parent or the window could not be created; a tree already in the slot then stays as it was.
    CWnd* MakeTree(WorkspaceTree tree, CWnd* parent, DWORD style, UINT id, bool reportGroups) override
    {
        switch (tree) {
        case WorkspaceTree::ProjectBasis:
            return Make(m_basisView, std::make_unique<CProjBasisView>(&m_shell, kExplorerBasisMode), parent, style, id);
        case WorkspaceTree::CapitalBasis:
            return Make(m_capitalBasisView, std::make_unique<CProjBasisView>(&m_shell, kCapitalBasisMode), parent,
                        style, id);
        case WorkspaceTree::Process:
            // Built as a base-class pointer because Make deduces one Tree type from both the slot
            // and the new tree; a unique_ptr to CZOVProcView would not match the slot's type.
            return Make(m_processView, std::unique_ptr<CZOVTreeCtrl>(new CZOVProcView(&m_shell)), parent, style, id);
        case WorkspaceTree::Project: {
            std::unique_ptr<CZOVTreeCtrl> made;
            if (reportGroups)
                made.reset(new CZOVRGProjView(&m_shell));
            else
                made.reset(new CZOVProjView(&m_shell));
            return Make(m_projectView, std::move(made), parent, style, id);
        }
        }
        return nullptr;
    }

    CWnd* TreeWindow(WorkspaceTree tree) const override
    {
        switch (tree) {
        case WorkspaceTree::ProjectBasis: return m_basisView.get();
        case WorkspaceTree::CapitalBasis: return m_capitalBasisView.get();
        case WorkspaceTree::Process: return m_processView.get();
        case WorkspaceTree::Project: return m_projectView.get();
        }
        return nullptr;
    }

    // Resetting an empty slot is harmless. Pointers obtained earlier from TreeWindow, BasisTree or
    // ItemTree dangle once their tree is deleted.
    void DeleteTree(WorkspaceTree tree) override
    {
        switch (tree) {
        case WorkspaceTree::ProjectBasis: m_basisView.reset(); break;
        case WorkspaceTree::CapitalBasis: m_capitalBasisView.reset(); break;
        case WorkspaceTree::Process: m_processView.reset(); break;
        case WorkspaceTree::Project: m_projectView.reset(); break;
        }
    }

    CProjBasisView* BasisTree(WorkspaceTree tree) const override
    {
        if (tree == WorkspaceTree::ProjectBasis)
            return m_basisView.get();
        return tree == WorkspaceTree::CapitalBasis ? m_capitalBasisView.get() : nullptr;
    }

    // Null for the two basis trees, which are not CZOVTreeCtrl objects here, so the expand,
    // collapse and add calls below return 0 for them.
    CZOVTreeCtrl* ItemTree(WorkspaceTree tree) const override
    {
        if (tree == WorkspaceTree::Process)
            return m_processView.get();
        return tree == WorkspaceTree::Project ? m_projectView.get() : nullptr;
    }

    // Finds both kinds of project tree, since CZOVRGProjView derives from CZOVProjView;
    // ReportGroupView is null when the slot holds the plain view.
    CZOVProjView* ProjectView() const override { return dynamic_cast<CZOVProjView*>(m_projectView.get()); }
    CZOVProcView* ProcessView() const override { return dynamic_cast<CZOVProcView*>(m_processView.get()); }
    CZOVRGProjView* ReportGroupView() const override { return dynamic_cast<CZOVRGProjView*>(m_projectView.get()); }

    int ExpandAll(WorkspaceTree tree, DWORD_PTR id) override
    {
        CZOVTreeCtrl* items = ItemTree(tree);
        return items ? items->ExpandAll(id) : 0;
    }

    int CollapseAll(WorkspaceTree tree, DWORD_PTR id) override
    {
        CZOVTreeCtrl* items = ItemTree(tree);
        return items ? items->CollapseAll(id) : 0;
    }

    int ExpandToAreas(WorkspaceTree tree, DWORD_PTR id) override
    {
        CZOVTreeCtrl* items = ItemTree(tree);
        return items ? items->ExpandToAreas(id) : 0;
    }

    // Without an item tree the list is left as the caller passed it.
    void CollectIds(WorkspaceTree tree, CIdList& ids) const override
    {
        if (const CZOVTreeCtrl* items = ItemTree(tree))
            items->CollectIds(ids);
    }

    int AddItems(WorkspaceTree tree, const CIdList* ids) override
    {
        CZOVTreeCtrl* items = ItemTree(tree);
        return items ? items->AddItems(ids) : 0;
    }

    // Returns 0 and leaves the list alone unless the project slot holds the report-group view.
    int GetReportGroupAreas(DWORD_PTR reportGroupId, CIdList& ids) const override
    {
        const CZOVRGProjView* view = ReportGroupView();
        return view ? view->GetReportGroupAreas(reportGroupId, ids) : 0;
    }

    void TakeChanges(ItemChange change, const CIdList& ids) override
    {
        // The casts give the list a single element type, as the two accessors return different
        // classes. The project tree takes the change before the process tree.
        for (CZOVTreeCtrl* tree : {static_cast<CZOVTreeCtrl*>(ProjectView()), static_cast<CZOVTreeCtrl*>(ProcessView())}) {
            if (!tree)
                continue;
            switch (change) {
            case ItemChange::Deleted: tree->DeleteItems(&ids); break;
            case ItemChange::Updated: tree->UpdateItems(&ids); break;
            case ItemChange::Added: tree->AddItems(&ids); break;
            }
        }
    }

    void RenumberAreaReportGroups() override
    {
        if (CZOVProjView* projectView = ProjectView())
            projectView->RenumberAreaReportGroups();
    }

    void RebuildProjectView() override
    {
        if (CZOVProjView* projectView = ProjectView())
            projectView->Rebuild();
    }

    void WriteOrderNumbers() override
    {
        if (CZOVProjView* projectView = ProjectView())
            projectView->WriteOrderNumbers();
    }

    void SuspendOrderNumbers() override
    {
        for (CZOVTreeCtrl* tree : {m_projectView.get(), m_processView.get()})
            if (tree)
                tree->SuspendOrderNumbers();
    }

    void EnsureRootsVisible() override
    {
        for (CZOVTreeCtrl* tree : {m_projectView.get(), m_processView.get()})
            if (tree)
                tree->EnsureRootVisible();
    }

    void UpdateRootTitles(const char* caption) override
    {
        for (CZOVTreeCtrl* tree : {m_processView.get(), m_projectView.get()})
            if (tree)
                tree->UpdateRootTitle(caption);
    }

    void SetDocumentViewMode(CDocument* projectDocument, int mode) override
    {
        if (auto* document = dynamic_cast<CZovtestDoc*>(projectDocument))
            document->SetViewMode(mode);
    }

    // The palettes are made on the first call and the same set is returned from then on.
    PaletteViews* Palettes() override
    {
        if (!m_palettes)
            m_palettes = MakeShellPalettes(m_shell);
        return m_palettes.get();
    }

    int EditPlotPlanScale(CvlProject* project, const char* title) override
    {
        // The leading :: is needed: without it the name would find this member and the call would
        // recurse without end.
        return ::EditPlotPlanScale(project, title);
    }

    bool EditReportGroups(CWnd* parent) override
    {
        // The outcome of DoModal is not looked at; IsModified alone decides, however the dialog
        // was closed.
        CReportGroupsDlg dialog(&m_shell, parent);
        dialog.DoModal();
        return dialog.IsModified();
    }

private:
    // Makes the tree's window on the parent; the tree is kept only when that worked.
    template <typename Tree>
    static CWnd* Make(std::unique_ptr<Tree>& slot, std::unique_ptr<Tree> tree, CWnd* parent, DWORD style, UINT id)
    {
        // On failure the new tree is destroyed with the local pointer. The window starts with an
        // empty rectangle and needs a size before it can be seen.
        if (!parent || !tree->Create(style, CRect(0, 0, 0, 0), parent, id))
            return nullptr;
        // Any earlier tree in the slot is destroyed here, after its successor's window has been
        // created.
        slot = std::move(tree);
        return slot.get();
    }

    // Not owned. The views and palettes are built on this shell, so it must outlive this object.
    ZovShell& m_shell;
    // Deleted in the reverse order: the capital basis tree first, the explorer's basis tree last.
    std::unique_ptr<CProjBasisView> m_basisView;
    std::unique_ptr<CZOVTreeCtrl> m_processView;
    std::unique_ptr<CZOVTreeCtrl> m_projectView;
    std::unique_ptr<CProjBasisView> m_capitalBasisView;
    // Declared last, so the palettes go before the trees.
    std::unique_ptr<PaletteViews> m_palettes;
};

} // namespace

std::unique_ptr<WorkspaceViews> MakeWorkspaceTrees(ZovShell& shell)
{
    return std::make_unique<WorkspaceTrees>(shell);
}

bool InstallWorkspaceTrees()
{
    // Passes just the function; no tree is made until a set exists and MakeTree is called on it.
    SetWorkspaceViewsMaker(&MakeWorkspaceTrees);
    return true;
}
