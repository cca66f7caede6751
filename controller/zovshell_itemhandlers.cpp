// The controller's handlers of what the user does on explorer items: right clicks, selections
// and double clicks by node kind, and the asking deletes of the Delete key. They answer as the
// callers rely on; the item menus and commands behind them come with the item commands.
#include "controller/zovshell.h"

#include "explorer/zovtestdoc.h"

#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/msgbox.h"

namespace {

constexpr int kYes = 6;
constexpr const char* kEditedInSpecSheet = "This item is currently being edited in the spec sheet. Can't open context menu.";
constexpr const char* kEditedInSpreadsheetView =
    "This item is currently being edited in a spreadsheet view. Can't open context menu.";

// Whether the object tree knows the id as a node for which the test holds.
template <typename Test>
bool IsKind(const CZOVObjTree* tree, DWORD_PTR id, Test test)
{
    const CZOVObjTreeNode* node = tree ? tree->GetNode(id) : nullptr;
    return node && test(*node);
}

} // namespace

// ---- Right clicks ----

int ZovShell::OnRightClickSource(DWORD_PTR, int, int, int)
{
    return 1;
}

int ZovShell::OnRightClickArea(DWORD_PTR id, int, int, int)
{
    return IsKind(m_objTree, id, [](const CZOVObjTreeNode& n) { return n.IsArea() != 0; }) ? 1 : 0;
}

int ZovShell::OnRightClickUnitOperation(DWORD_PTR, int, int, int)
{
    return 1;
}

int ZovShell::OnRightClickComponent(DWORD_PTR id, int, int, int)
{
    // A component being edited elsewhere gets no menu; the component menu itself comes with
    // the item commands.
    if (IsComponentSpreadsheetOpen(id))
        AfxMessageBox(kEditedInSpecSheet, MB_OK);
    else if (IsClassSpreadsheetOpen(id))
        AfxMessageBox(kEditedInSpreadsheetView, MB_OK);
    return 1;
}

// ---- Selections: the component list shows the selected item's components ----

namespace {

// The project document the component list shows, or null.
CZovtestDoc* ListDocument(CDocument* projectDoc)
{
    return dynamic_cast<CZovtestDoc*>(projectDoc);
}

} // namespace

int ZovShell::ShowInList(DWORD_PTR id, int viewCode, bool resetRow)
{
    CZovtestDoc* document = ListDocument(m_projectDoc);
    if (!document)
        return 0;
    if (resetRow)
        document->SetSelectedRow(-1);
    document->ShowNode(id, viewCode);
    return 1;
}

int ZovShell::OnSelectRoot(int, int, int viewCode)
{
    return ShowInList(CZovtestDoc::kProjectRootId, viewCode, true);
}

int ZovShell::OnSelectSource(DWORD_PTR id, int, int, int viewCode)
{
    return ShowInList(id, viewCode, true);
}

int ZovShell::OnSelectArea(DWORD_PTR id, int, int, int viewCode)
{
    return ShowInList(id, viewCode, true);
}

int ZovShell::OnSelectUnitOperation(DWORD_PTR id, int, int, int viewCode)
{
    // The list keeps its remembered row across unit operations.
    return ShowInList(id, viewCode, false);
}

int ZovShell::OnSelectComponent(DWORD_PTR id, int, int, int viewCode)
{
    return ShowInList(id, viewCode, true);
}

// ---- Double clicks ----

int ZovShell::OnDblClkSource(DWORD_PTR id, int, int, int)
{
    return IsKind(m_objTree, id, [](const CZOVObjTreeNode& n) { return n.IsSource() != 0; }) ? 1 : 0;
}

int ZovShell::OnDblClkArea(DWORD_PTR id, int, int, int)
{
    return IsKind(m_objTree, id, [](const CZOVObjTreeNode& n) { return n.IsArea() != 0; }) ? 1 : 0;
}

int ZovShell::OnDblClkUnitOperation(DWORD_PTR id, int, int, int)
{
    return IsKind(m_objTree, id, [](const CZOVObjTreeNode& n) { return n.IsSimModel() != 0; }) ? 1 : 0;
}

int ZovShell::OnDblClkComponent(DWORD_PTR id, int, int, int)
{
    return IsKind(m_objTree, id, [](const CZOVObjTreeNode& n) { return n.IsVelmarComp() != 0; }) ? 1 : 0;
}

// ---- Asking deletes ----

int ZovShell::ConfirmAndDeleteComponent(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(id) : nullptr;
    if (!node || !node->IsVelmarComp() || ConfirmDeleteComponent() != kYes)
        return 0;
    CIdList ids;
    ids.AddTail(id);
    return DeleteComponents(&ids);
}

int ZovShell::ConfirmAndDeleteArea(DWORD_PTR id)
{
    const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(id) : nullptr;
    if (!node || !node->IsArea() || ConfirmDeleteArea() != kYes)
        return 0;
    return DeleteAreaItem(id);
}

int ZovShell::DeleteComponents(const CIdList* ids)
{
    CIdList deleted;
    for (int i = 0; ids && i < ids->GetCount(); ++i) {
        const DWORD_PTR id = ids->GetAt(i);
        if (IsComponentSpreadsheetOpen(id)) {
            if (const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(id) : nullptr) {
                CString text;
                text.Format("This item %s is currently being edited in the spec sheet. Can't delete it.",
                            node->DisplayName() ? node->DisplayName() : "");
                AfxMessageBox(text.c_str(), MB_OK);
            }
            continue;
        }
        DWORD_PTR model = 0;
        const bool mapped = m_objTree && m_objTree->GetVlCompSimParent(id, model);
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
        AfxMessageBox("An area can not be deleted while Area Spreadsheet View is open!", MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    CIdList deleted;
    if (!DeleteArea(id, &deleted))
        return 0;
    CloseComponentSpreadsheets(&deleted, 0);
    CloseClassSpreadsheets(&deleted, 0);
    QueueDeletedList(&deleted);
    FlushTreeChanges();
    return 1;
}
