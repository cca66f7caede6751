// Deleting project items from the menus, the Delete key and the spreadsheets: what is refused
// while a spreadsheet shows it, what is asked, which windows close, and what the trees are told,
// always in one flush at the end.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/workspaceviews.h"

#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/stream.h"
#include "platform/msgbox.h"

namespace {

constexpr int kYes = 6;
constexpr const char* kAreaSpreadsheetOpen = "An area can not be deleted while Area Spreadsheet View is open!";
constexpr const char* kEditedInSpecSheet = "This item %s is currently being edited in the spec sheet. Can't delete it.";

bool IsComponentNode(const CZOVObjTree* tree, DWORD_PTR id)
{
    const CZOVObjTreeNode* node = tree ? tree->GetNode(id) : nullptr;
    return node && node->IsVelmarComp();
}

bool IsAreaNode(const CZOVObjTree* tree, DWORD_PTR id)
{
    const CZOVObjTreeNode* node = tree ? tree->GetNode(id) : nullptr;
    return node && node->IsArea();
}

} // namespace

// Ask the "Delete Component" / "Delete Area" question; on Yes the item leaves the project and
// the trees (1), on No nothing happens (0).
int ZovShell::ConfirmAndDeleteComponent(DWORD_PTR id)
{
    if (!IsComponentNode(m_objTree, id) || ProjectOps::ConfirmDeleteComponent() != kYes)
        return 0;
    return ItemOps::DeleteComponent(*this, id);
}

int ZovShell::ConfirmAndDeleteComponents(const CIdList* ids)
{
    if (!ids || ProjectOps::ConfirmDeleteComponent() != kYes)
        return 0;
    return ItemOps::DeleteComponents(*this, ids);
}

int ZovShell::ConfirmAndDeleteArea(DWORD_PTR id)
{
    if (!IsAreaNode(m_objTree, id) || ProjectOps::ConfirmDeleteArea() != kYes)
        return 0;
    return ItemOps::DeleteAreaItem(*this, id);
}

int ZovShell::ItemOps::DeleteComponent(ZovShell& shell, DWORD_PTR id)
{
    CIdList ids;
    ids.AddTail(id);
    return ItemOps::DeleteComponents(shell, &ids);
}

int ZovShell::ItemOps::DeleteComponents(ZovShell& shell, const CIdList* ids)
{
    CIdList deleted;
    for (int i = 0; ids && i < ids->GetCount(); ++i) {
        const DWORD_PTR id = ids->GetAt(i);
        if (ViewOps::IsComponentSpreadsheetOpen(shell, id)) {
            if (const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(id) : nullptr) {
                CString text;
                text.Format(kEditedInSpecSheet, node->DisplayName() ? node->DisplayName() : "");
                AfxMessageBox(text.c_str(), MB_OK);
            }
            continue;
        }
        DWORD_PTR model = 0;
        const bool mapped = shell.m_objTree && shell.m_objTree->GetVlCompSimParent(id, model) && model != 0;
        if (shell.RemoveComponent(id, &deleted) && mapped)
            TreeOps::QueueUpdated(shell, model);
    }
    TreeOps::QueueDeletedList(shell, &deleted);
    shell.FlushTreeChanges();
    return 1;
}

int ZovShell::ItemOps::DeleteAreaItem(ZovShell& shell, DWORD_PTR id)
{
    if (shell.IsAreaSpreadsheetOpen()) {
        AfxMessageBox(kAreaSpreadsheetOpen, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    CIdList deleted;
    const int removed = TreeOps::DeleteArea(shell, id, &deleted);
    // What went before a failure is gone from the project: the trees must not keep showing it.
    ViewOps::CloseComponentSpreadsheets(shell, &deleted, 0);
    ViewOps::CloseClassSpreadsheets(shell, &deleted, 0);
    TreeOps::QueueDeletedList(shell, &deleted);
    shell.FlushTreeChanges();
    if (!removed)
        return 0;
    // The report-group view renumbers its groups itself after "Delete Report Group".
    WorkspaceViews* trees = shell.Views();
    if (trees && !ViewOps::GetReportGroupView(shell))
        trees->RenumberAreaReportGroups();
    return 1;
}

// 1 when the stream left the project and the trees.
int ZovShell::DeleteStream(DWORD_PTR id)
{
    CString source, name;
    int classId = 0;
    if (!m_objTree || !m_objTree->GetInfoStream(id, source, name, &classId))
        return 0;
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    CvlStream stream(name.c_str(), classId, &project);
    if (!stream.IsValid() || !stream.Delete())
        return 0;
    TreeOps::QueueDeleted(*this, id);
    FlushTreeChanges();
    return 1;
}
