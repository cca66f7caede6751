// Deleting project items from the menus, the Delete key and the spreadsheets: what is refused
// while a spreadsheet shows it, what is asked, which windows close, and what the trees are told,
// always in one flush at the end.
#include "controller/zovshell.h"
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

int ZovShell::ConfirmAndDeleteComponent(DWORD_PTR id)
{
    if (!IsComponentNode(m_objTree, id) || ConfirmDeleteComponent() != kYes)
        return 0;
    return DeleteComponent(id);
}

int ZovShell::ConfirmAndDeleteComponents(const CIdList* ids)
{
    if (!ids || ConfirmDeleteComponent() != kYes)
        return 0;
    return DeleteComponents(ids);
}

int ZovShell::ConfirmAndDeleteArea(DWORD_PTR id)
{
    if (!IsAreaNode(m_objTree, id) || ConfirmDeleteArea() != kYes)
        return 0;
    return DeleteAreaItem(id);
}

int ZovShell::DeleteComponent(DWORD_PTR id)
{
    CIdList ids;
    ids.AddTail(id);
    return DeleteComponents(&ids);
}

int ZovShell::DeleteComponents(const CIdList* ids)
{
    CIdList deleted;
    for (int i = 0; ids && i < ids->GetCount(); ++i) {
        const DWORD_PTR id = ids->GetAt(i);
        if (IsComponentSpreadsheetOpen(id)) {
            if (const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(id) : nullptr) {
                CString text;
                text.Format(kEditedInSpecSheet, node->DisplayName() ? node->DisplayName() : "");
                AfxMessageBox(text.c_str(), MB_OK);
            }
            continue;
        }
        DWORD_PTR model = 0;
        const bool mapped = m_objTree && m_objTree->GetVlCompSimParent(id, model) && model != 0;
        if (RemoveComponent(id, &deleted) && mapped)
            QueueUpdated(model);
    }
    QueueDeletedList(&deleted);
    FlushTreeChanges();
    return 1;
}

int ZovShell::DeleteAreaItem(DWORD_PTR id)
{
    if (IsAreaSpreadsheetOpen()) {
        AfxMessageBox(kAreaSpreadsheetOpen, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    CIdList deleted;
    const int removed = DeleteArea(id, &deleted);
    // What went before a failure is gone from the project: the trees must not keep showing it.
    CloseComponentSpreadsheets(&deleted, 0);
    CloseClassSpreadsheets(&deleted, 0);
    QueueDeletedList(&deleted);
    FlushTreeChanges();
    if (!removed)
        return 0;
    // The report-group view renumbers its groups itself after "Delete Report Group".
    WorkspaceViews* trees = Views();
    if (trees && !GetReportGroupView())
        trees->RenumberAreaReportGroups();
    return 1;
}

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
    QueueDeleted(id);
    FlushTreeChanges();
    return 1;
}
