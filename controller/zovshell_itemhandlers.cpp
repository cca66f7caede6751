// The controller's handlers of what the user does on project items: right clicks (the item's
// menu, resolved and popped up, and its chosen entry run), selections and double clicks by node
// kind.
#include "controller/componentlistdocument.h"
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/itemops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/basisstate.h"
#include "controller/diagramdocuments.h"
#include "controller/itemactionstate.h"


#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/document.h"
#include "platform/msgbox.h"

namespace {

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

// By the node's kind; 0 for id 0, another kind, or while the list shows a single component.
int ZovShell::OnRightClickItem(DWORD_PTR id, int x, int y, int viewCode)
{
    if (id == 0)
        return 0;
    if (auto* list = dynamic_cast<CComponentListDocument*>(m_documents->projectDoc); list && list->IsComponentShown())
        return 0;
    const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(id) : nullptr;
    if (!node)
        return 0;
    if (node->IsSource())
        return OnRightClickSource(id, x, y, viewCode);
    if (node->IsArea())
        return OnRightClickArea(id, x, y, viewCode);
    if (node->IsSimModel())
        return OnRightClickUnitOperation(id, x, y);
    if (node->IsVelmarComp())
        return OnRightClickComponent(id, x, y);
    return 0;
}

int ZovShell::OnRightClickSource(DWORD_PTR id, int x, int y, int viewCode)
{
    CString text = ItemOps::SourceMenuText(*this, viewCode);
    ItemOps::ReadItemMenuState(*this, id);
    ItemOps::ResolveMenuFlags(*this, text);
    ItemOps::DoSourceCommand(*this, id, ItemOps::ChooseFromMenu(text, x, y), viewCode);
    return 1;
}

int ZovShell::OnRightClickArea(DWORD_PTR id, int x, int y, int viewCode)
{
    if (!IsKind(m_objTree, id, [](const CZOVObjTreeNode& n) { return n.IsArea() != 0; }))
        return 0;
    CString text = ItemOps::AreaMenuText(*this, id, viewCode);
    ItemOps::ReadItemMenuState(*this, id);
    ItemOps::ResolveMenuFlags(*this, text);
    ItemOps::DoAreaCommand(*this, id, ItemOps::ChooseFromMenu(text, x, y));
    return 1;
}

int ZovShell::OnRightClickUnitOperation(DWORD_PTR id, int x, int y, int)
{
    // Its menu carries no markers, so no state is read.
    ItemOps::DoUnitOperationCommand(*this, id, ItemOps::ChooseFromMenu(ItemOps::UnitOperationMenuText(*this), x, y));
    return 1;
}

// 1 without a menu while the component is open in its spec sheet or class spreadsheet (the
// user is told); else the command's answer.
int ZovShell::OnRightClickComponent(DWORD_PTR id, int x, int y, int)
{
    if (ViewOps::IsComponentSpreadsheetOpen(*this, id)) {
        AfxMessageBox(kEditedInSpecSheet, MB_OK);
        return 1;
    }
    if (IsClassSpreadsheetOpen(id)) {
        AfxMessageBox(kEditedInSpreadsheetView, MB_OK);
        return 1;
    }
    CString text = ItemOps::ComponentMenuText(*this, id);
    ItemOps::ReadItemMenuState(*this, id);
    ItemOps::ResolveMenuFlags(*this, text);
    return ItemOps::DoComponentCommand(*this, id, ItemOps::ChooseFromMenu(text, x, y));
}

// The component list's selection: one id is one component; several share one menu whose
// flags hold only where they hold for every component.
int ZovShell::OnRightClickComponents(const CIdList* ids, int x, int y)
{
    if (!ids || ids->GetCount() == 0)
        return 0;
    if (ids->GetCount() == 1) {
        m_basis->sizingAllowed = 1;
        return OnRightClickComponent(ids->GetAt(0), x, y);
    }
    m_basis->sizingAllowed = 0;
    CString text = ItemOps::ComponentsMenuText(*this);
    int result = 0;
    {
        CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
        if (!project.IsValid()) {
            m_basis->sizingAllowed = 1;
            return 0;
        }
        m_itemActions->menuState = ItemOps::CombinedMenuState(*this, project, *ids);
    }
    SetVerifiedState(m_itemActions->menuState.verified);
    SetScheduleDetailsState(m_itemActions->menuState.scheduleDetails);
    ItemOps::ResolveMenuFlags(*this, text);
    result = ItemOps::DoMultiComponentCommand(*this, ids, ItemOps::ChooseFromMenu(text, x, y));
    // A menu closed without sizing must not leave later sizing of one component refused.
    m_basis->sizingAllowed = 1;
    return result;
}

int ZovShell::OnRightClickStream(DWORD_PTR id, int x, int y)
{
    if (!IsKind(m_objTree, id, [](const CZOVObjTreeNode& n) { return n.IsStream() != 0; }))
        return 0;
    ItemOps::DoStreamCommand(*this, id, ItemOps::ChooseFromMenu(itemmenus::kStreamMenu, x, y));
    return 1;
}

// ---- Selections: the component list shows the selected item's components ----

namespace {

// The view modes of the project document: which explorer tree its list follows.
constexpr int kBasisViewMode = 1;
constexpr int kProcessViewMode = 2;
constexpr int kProjectViewMode = 3;

// The project document the component list shows, or null.
CComponentListDocument* ListDocument(CDocument* projectDoc)
{
    return dynamic_cast<CComponentListDocument*>(projectDoc);
}

} // namespace

int ZovShell::TreeOps::ShowInList(ZovShell& shell, DWORD_PTR id, int viewCode, bool resetRow)
{
    CComponentListDocument* document = ListDocument(shell.m_documents->projectDoc);
    if (!document)
        return 0;
    if (resetRow)
        document->SetSelectedRow(-1);
    // An item chosen in the process or project tree takes the list back from the basis tree
    // that had the focus before: the list follows the tree of the item from now on.
    const bool leavesBasis = document->GetViewMode() == kBasisViewMode;
    document->SetViewMode(viewCode ? kProcessViewMode : kProjectViewMode);
    document->ShowNode(id, viewCode);
    // The node's rows may have been built before the basis took the list: build them anew.
    if (leavesBasis)
        document->RefreshList();
    return 1;
}

// 1; 0 without a project document.
int ZovShell::OnSelectRoot(int, int, int viewCode)
{
    return TreeOps::ShowInList(*this, CComponentListDocument::kProjectRootId, viewCode, true);
}

int ZovShell::OnSelectSource(DWORD_PTR id, int, int, int viewCode)
{
    return TreeOps::ShowInList(*this, id, viewCode, true);
}

int ZovShell::OnSelectArea(DWORD_PTR id, int, int, int viewCode)
{
    return TreeOps::ShowInList(*this, id, viewCode, true);
}

int ZovShell::OnSelectUnitOperation(DWORD_PTR id, int, int, int viewCode)
{
    // The list keeps its remembered row across unit operations.
    return TreeOps::ShowInList(*this, id, viewCode, false);
}

int ZovShell::OnSelectComponent(DWORD_PTR id, int, int, int viewCode)
{
    return TreeOps::ShowInList(*this, id, viewCode, true);
}

// ---- Double clicks ----

int ZovShell::OnDblClkItem(DWORD_PTR id, int x, int y, int viewCode)
{
    const CZOVObjTreeNode* node = id && m_objTree ? m_objTree->GetNode(id) : nullptr;
    if (!node)
        return 0;
    if (node->IsSource())
        return OnDblClkSource(id, x, y, viewCode);
    if (node->IsArea())
        return OnDblClkArea(id, x, y);
    if (node->IsSimModel())
        return OnDblClkUnitOperation(id, x, y);
    if (node->IsVelmarComp())
        return OnDblClkComponent(id, x, y);
    return 0;
}

// "Add Report Group" on the project item.
int ZovShell::OnDblClkSource(DWORD_PTR id, int, int, int viewCode)
{
    return ItemOps::DoSourceCommand(*this, id, "Add Report Group", viewCode);
}

int ZovShell::OnDblClkArea(DWORD_PTR id, int, int, int)
{
    if (!IsKind(m_objTree, id, [](const CZOVObjTreeNode& n) { return n.IsArea() != 0; }))
        return 0;
    BasisOps::ModifyArea(*this, id);
    return 1;
}

int ZovShell::OnDblClkUnitOperation(DWORD_PTR id, int, int, int)
{
    if (!IsKind(m_objTree, id, [](const CZOVObjTreeNode& n) { return n.IsSimModel() != 0; }))
        return 0;
    BasisOps::ShowUnitOperationParameters(*this, id);
    return 1;
}

int ZovShell::OnDblClkComponent(DWORD_PTR id, int, int, int)
{
    if (!IsKind(m_objTree, id, [](const CZOVObjTreeNode& n) { return n.IsVelmarComp() != 0; }))
        return 0;
    // Unlike "Modify Item", nothing is queued or flushed.
    ShowComponentParameters(id);
    return 1;
}

int ZovShell::OnDblClkStream(DWORD_PTR id, int, int)
{
    if (!IsKind(m_objTree, id, [](const CZOVObjTreeNode& n) { return n.IsStream() != 0; }))
        return 0;
    SimulatorOps::EditStream(*this, id);
    FlushTreeChanges();
    return 1;
}
