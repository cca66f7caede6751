// The explorer's trees and the palettes as the controller record keeps them: the project basis,
// process and project trees of the explorer bar, the capital basis tree of the basis bar and the
// palettes (paletteviews.h), with the two dialogs of the views the record opens itself. The
// views supply them through this interface, so the record makes, tells and removes its windows
// without naming a view class. The program installs the maker at start-up; a test program that
// shows trees or palettes installs it too, and without one the record has none to show.
#pragma once

#include "platform/wintypes.h"

#include <memory>

class CDocument;
class CIdList;
class CvlProject;
class PaletteViews;
class CProjBasisView;
class CWnd;
class CZOVProcView;
class CZOVProjView;
class ReportGroupTree;
class CZOVTreeCtrl;
class ZovShell;

enum class WorkspaceTree
{
    ProjectBasis,
    Process,
    Project,
    CapitalBasis,
};

// The three kinds of a flush's change set, each handed to the trees in turn.
enum class ItemChange
{
    Deleted,
    Updated,
    Added,
};

class WorkspaceViews
{
public:
    virtual ~WorkspaceViews() = default;

    // Makes a tree of the kind (the project tree with report groups when reportGroups is true),
    // creates its window on the parent and keeps it in place of the tree of that kind; answers
    // the window. Without a parent, or when the window cannot be made, the new tree is dropped,
    // the tree kept before stays and the answer is null.
    virtual CWnd* MakeTree(WorkspaceTree tree, CWnd* parent, DWORD style, UINT id, bool reportGroups) = 0;
    // The tree's window; null when there is none.
    virtual CWnd* TreeWindow(WorkspaceTree tree) const = 0;
    virtual void DeleteTree(WorkspaceTree tree) = 0;

    // The trees by their classes, for the record's operations that answer them; null when the
    // tree is missing or of another class.
    virtual CProjBasisView* BasisTree(WorkspaceTree tree) const = 0;
    virtual CZOVTreeCtrl* ItemTree(WorkspaceTree tree) const = 0;
    virtual CZOVProjView* ProjectView() const = 0;
    virtual CZOVProcView* ProcessView() const = 0;
    // The report groups of the project view, when it is the one with report groups.
    virtual ReportGroupTree* ReportGroupView() const = 0;
    // The project view numbers its areas' report groups, or is built again from the object tree;
    // nothing without a project view.
    virtual void RenumberAreaReportGroups() = 0;
    virtual void RebuildProjectView() = 0;

    // The process or project tree's expansion; 0 when the tree is missing.
    virtual int ExpandAll(WorkspaceTree tree, DWORD_PTR id) = 0;
    virtual int CollapseAll(WorkspaceTree tree, DWORD_PTR id) = 0;
    virtual int ExpandToAreas(WorkspaceTree tree, DWORD_PTR id) = 0;

    // The ids the tree shows, and more ids for it to show (0 when the tree is missing).
    virtual void CollectIds(WorkspaceTree tree, CIdList& ids) const = 0;
    virtual int AddItems(WorkspaceTree tree, const CIdList* ids) = 0;
    // The areas of the report group in the project view with report groups; 0 without it.
    virtual int GetReportGroupAreas(DWORD_PTR reportGroupId, CIdList& ids) const = 0;

    // The change set of a flush: the ids go to the project view, then to the process view.
    virtual void TakeChanges(ItemChange change, const CIdList& ids) = 0;
    // After a flush the project view stores the order of its items.
    virtual void WriteOrderNumbers() = 0;
    // The process and project trees stop writing order numbers (the project is going away).
    virtual void SuspendOrderNumbers() = 0;
    virtual void EnsureRootsVisible() = 0;
    // The process tree, then the project tree, show the caption at their roots.
    virtual void UpdateRootTitles(const char* caption) = 0;

    // Sets the project document's view mode, when it is the explorer's document.
    virtual void SetDocumentViewMode(CDocument* projectDocument, int mode) = 0;

    // The record's palettes; made on first use.
    virtual PaletteViews* Palettes() = 0;

    // The plot plan's units scale dialog over the project's stored references; 1 on OK.
    virtual int EditPlotPlanScale(CvlProject* project, const char* title) = 0;
    // The report groups dialog over the open project; true when the user changed the groups.
    virtual bool EditReportGroups(CWnd* parent) = 0;
};

using WorkspaceViewsMaker = std::unique_ptr<WorkspaceViews> (*)(ZovShell& shell);

// The maker the record asks for its trees; null (the default) makes none.
void SetWorkspaceViewsMaker(WorkspaceViewsMaker maker);
WorkspaceViewsMaker GetWorkspaceViewsMaker();
