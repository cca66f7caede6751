// What the user does on an explorer tree: the window's creation, right clicks (by mouse or the
// menu key), selection changes, double clicks and focus changes, handed to the controller's
// item handlers by node kind with the view's code.
#include "explorer/zovtreectrl.h"

#include "controller/mainwindow.h"
#include "controller/zovshell.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/object_tree/objtree.h"
#include "imports/status_bar/statusbar.h"
#include "platform/placement.h"

// Sorts the tree's notifications into calls on m_shell. A first layer of handlers works out the
// item and the screen point; a second, keyed by id, asks the object-tree node for its kind and
// passes the id, the point and the view code to the matching shell method. The root stands for no
// node, so it is told apart by comparing handles with m_root before ids come in. Right clicks on
// another item and regained focus go through the same selection path as a plain selection change.
BEGIN_MESSAGE_MAP(CZOVTreeCtrl, CTreeCtrl)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(TVN_SELCHANGED, &CZOVTreeCtrl::OnSelChanged)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CZOVTreeCtrl::OnRightClick)
    ON_NOTIFY_REFLECT(NM_DBLCLK, &CZOVTreeCtrl::OnDoubleClick)
    ON_NOTIFY_REFLECT(NM_SETFOCUS, &CZOVTreeCtrl::OnFocusGained)
    ON_NOTIFY_REFLECT(NM_KILLFOCUS, &CZOVTreeCtrl::OnFocusLost)
    ON_NOTIFY_REFLECT(TVN_BEGINLABELEDIT, &CZOVTreeCtrl::OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(TVN_DELETEITEM, &CZOVTreeCtrl::OnDeleteItemNotified)
    ON_NOTIFY_REFLECT(TVN_BEGINDRAG, &CZOVTreeCtrl::OnBeginDrag)
END_MESSAGE_MAP()

namespace {

constexpr const char* kReady = "Ready";
// The entries are newline-separated, and OnRootRightClick compares the choice with these same
// words, so both must change together.
constexpr const char* kRootMenu = "Expand\nCollapse";

// The casts to short keep the sign: left of or above the primary monitor a coordinate is negative,
// and a low word of 65436 must come out as -100.
POINT MessagePoint()
{
    const DWORD packed = GetMessagePos();
    return POINT{static_cast<short>(LOWORD(packed)), static_cast<short>(HIWORD(packed))};
}

} // namespace

int CZOVTreeCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    // The base call comes first because the drop target and the root item need an existing window;
    // -1 makes the creation fail.
    if (CTreeCtrl::OnCreate(lpCreateStruct) == -1)
        return -1;
    if (m_dropTarget) {
        m_dropTargetObject = std::make_unique<COleDropTargetZOVTree>();
        m_dropTargetObject->Register(this);
    }
    CreateImageList();
    InsertRoot();
    return 0;
}

// ---- Dispatch by node kind ----

int CZOVTreeCtrl::OnItemRightClick(DWORD_PTR id, int x, int y)
{
    const CZOVObjTreeNode* node = id ? GetNode(id) : nullptr;
    if (!node)
        return 0;
    // A source goes through its own method because CZOVProjView has a version that passes another
    // view code.
    if (node->IsSource())
        return OnSourceRightClick(id, x, y);
    if (node->IsArea())
        return m_shell->OnRightClickArea(id, x, y, GetViewCode());
    if (node->IsSimModel())
        return m_shell->OnRightClickUnitOperation(id, x, y, GetViewCode());
    if (node->IsVelmarComp())
        return m_shell->OnRightClickComponent(id, x, y, GetViewCode());
    return 0;
}

int CZOVTreeCtrl::OnSourceRightClick(DWORD_PTR id, int x, int y)
{
    return m_shell ? m_shell->OnRightClickSource(id, x, y, GetViewCode()) : 0;
}

// Unlike a right click, which hands back the shell's result, this returns 1 once a kind matches,
// whatever the shell did; 0 means no node or no known kind.
int CZOVTreeCtrl::OnItemSelected(DWORD_PTR id, int x, int y)
{
    const CZOVObjTreeNode* node = id ? GetNode(id) : nullptr;
    if (!node)
        return 0;
    if (node->IsSource())
        m_shell->OnSelectSource(id, x, y, GetViewCode());
    else if (node->IsArea())
        m_shell->OnSelectArea(id, x, y, GetViewCode());
    else if (node->IsSimModel())
        m_shell->OnSelectUnitOperation(id, x, y, GetViewCode());
    else if (node->IsVelmarComp())
        m_shell->OnSelectComponent(id, x, y, GetViewCode());
    else
        return 0;
    return 1;
}

int CZOVTreeCtrl::OnItemDblClk(DWORD_PTR id, int x, int y)
{
    const CZOVObjTreeNode* node = id ? GetNode(id) : nullptr;
    if (!node)
        return 0;
    if (node->IsSource())
        m_shell->OnDblClkSource(id, x, y, GetViewCode());
    else if (node->IsArea())
        m_shell->OnDblClkArea(id, x, y, GetViewCode());
    else if (node->IsSimModel())
        m_shell->OnDblClkUnitOperation(id, x, y, GetViewCode());
    else if (node->IsVelmarComp())
        m_shell->OnDblClkComponent(id, x, y, GetViewCode());
    else
        return 0;
    return 1;
}

int CZOVTreeCtrl::OnRootRightClick(int x, int y)
{
    if (!m_root)
        return 0;
    CString choice;
    if (dlgbridge_dropdown_select(kRootMenu, choice, x, y) != 1)
        return 0;
    if (choice == "Expand")
        ExpandBranchToAreas(m_root);
    else if (choice == "Collapse")
        CollapseBranch(m_root);
    return 1;
}

int CZOVTreeCtrl::OnRootSelected()
{
    return m_shell ? m_shell->OnSelectRoot(0, 0, GetViewCode()) : 0;
}

// ---- Notifications of the control ----

int CZOVTreeCtrl::RightClickSelection(POINT screen)
{
    const HTREEITEM selected = GetSelectedItem();
    int result = 0;
    // With no root and no selection both handles are null and equal; the second test keeps that
    // from counting as a click on the root.
    if (selected == m_root && m_root)
        result = OnRootRightClick(screen.x, screen.y);
    else if (selected)
        result = OnTreeItemRightClick(selected, screen.x, screen.y);
    status_write_simple(kReady);
    return result;
}

void CZOVTreeCtrl::OnRightClick(NMHDR*, LRESULT* pResult)
{
    // The item under the pointer becomes the selection; the menu is always the selection's.
    const POINT screen = MessagePoint();
    POINT client = screen;
    ScreenToClient(m_hWnd, &client);
    const HTREEITEM hit = HitTest(client);
    // SelectItem sends TVN_SELCHANGED, so OnSelChanged runs for the new item before its menu
    // opens. An item already selected is not reported again.
    if (hit && hit != GetSelectedItem())
        SelectItem(hit);
    if (hit)
        RightClickSelection(screen);
    else
        status_write_simple(kReady);
    *pResult = 1;
}

// A null item, as a cleared selection gives, is not reported. The point is 0, 0 because a
// selection change carries no pointer position.
void CZOVTreeCtrl::SelectionChanged(HTREEITEM item)
{
    if (item && item == m_root)
        OnRootSelected();
    else if (item)
        OnTreeItemSelected(item, 0, 0);
}

void CZOVTreeCtrl::OnSelChanged(NMHDR* pNMHDR, LRESULT*)
{
    SelectionChanged(reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem);
}

void CZOVTreeCtrl::OnDoubleClick(NMHDR*, LRESULT* pResult)
{
    const HTREEITEM selected = GetSelectedItem();
    const POINT screen = MessagePoint();
    // An answer of 0 lets the control expand or collapse the item.
    *pResult = selected && selected != m_root ? OnTreeItemDblClk(selected, screen.x, screen.y) : 0;
}

void CZOVTreeCtrl::OnFocusGained(NMHDR*, LRESULT*)
{
    if (ZovMainWindow* frame = m_shell ? ZovMainWindow::FromHandle(m_shell->GetMainWindow()) : nullptr)
        if (ZovWorkspaceTabs* tabs = frame->GetExplorerTabs())
            tabs->SetBasisFocus(0);
    // The selection is reported again although it has not changed, so that the shell hears which
    // item of this tree is current.
    SelectionChanged(GetSelectedItem());
}

void CZOVTreeCtrl::OnFocusLost(NMHDR*, LRESULT*)
{
    status_write_simple(kReady);
}

void CZOVTreeCtrl::OnBeginLabelEdit(NMHDR*, LRESULT* pResult)
{
    *pResult = 0;
}

void CZOVTreeCtrl::OnDeleteItemNotified(NMHDR*, LRESULT*)
{
    // Records are freed by the tree's own delete operations, never by the notification.
}
