// What the user does on the component list's rows: a click or a navigation key shows the row's
// item page, right and double clicks and the Delete key go to the controller's item commands,
// the selected components are dragged in the internal format, and palette equipment dropped on
// the list becomes a component of the area selected in the project view. Basis rows carry no
// components: clicks, keys and Delete do nothing on them.
#include "explorer/ZOVLstVw.h"

#include "controller/zovshell.h"
#include "controller/dragpayload.h"
#include "explorer/zovtestdoc.h"
#include "explorer/zovviews.h"
#include "imports/list/idlist.h"
#include "imports/object_tree/objtree.h"
#include "platform/clipboard.h"
#include "platform/globalmem.h"
#include "platform/olesrvdoc.h"
#include "platform/waitcursor.h"

namespace {

constexpr DWORD kListDragEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;
constexpr WORD kListNavigationKeys[] = {VK_PRIOR, VK_NEXT, VK_END, VK_HOME, VK_UP, VK_DOWN};
constexpr WORD kListDeleteKey = VK_DELETE;

UINT ListInternalFormat()
{
    return RegisterClipboardFormat(dragpayload::kInternalFormat);
}

UINT ListEquipmentFormat()
{
    return RegisterClipboardFormat(dragpayload::kEquipmentFormat);
}

bool IsListNavigationKey(WORD key)
{
    for (const WORD navigation : kListNavigationKeys)
        if (key == navigation)
            return true;
    return false;
}

POINT ListScreenPoint(const CWnd& window, POINT client)
{
    ClientToScreen(window.GetSafeHwnd(), &client);
    return client;
}

} // namespace

// ---- The drop target ----

DROPEFFECT CZOVListDropTarget::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD, CPoint)
{
    auto* list = dynamic_cast<CZOVListView*>(pWnd);
    return list ? list->DropEffectFor(pDataObject) : DROPEFFECT_NONE;
}

DROPEFFECT CZOVListDropTarget::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD, CPoint)
{
    auto* list = dynamic_cast<CZOVListView*>(pWnd);
    return list ? list->DropEffectFor(pDataObject) : DROPEFFECT_NONE;
}

BOOL CZOVListDropTarget::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT, CPoint)
{
    auto* list = dynamic_cast<CZOVListView*>(pWnd);
    return list ? list->DropEquipment(pDataObject) : FALSE;
}

// ---- Item page, clicks and keys ----

void CZOVListView::ShowItemPage(DWORD_PTR id)
{
    const ZovShell* shell = GetShell();
    if (CZOVProjView* view = shell ? shell->GetActiveProjectView() : nullptr)
        view->WritePropertiesPage(id);
}

void CZOVListView::ShowRowPage(int row)
{
    CZovtestDoc* doc = GetDocument();
    if (!doc || row < 0 || GetMode() == Mode::Basis)
        return;
    const std::vector<DWORD_PTR>& ids = doc->GetRowIds();
    if (static_cast<std::size_t>(row) < ids.size() && ids[static_cast<std::size_t>(row)] != 0)
        ShowItemPage(ids[static_cast<std::size_t>(row)]);
}

void CZOVListView::OnListClick(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    ShowRowPage(reinterpret_cast<NMITEMACTIVATE*>(hdr)->iItem);
}

void CZOVListView::OnListKeyDown(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    const WORD key = reinterpret_cast<NMLVKEYDOWN*>(hdr)->wVKey;
    if (GetMode() == Mode::Basis)
        return;
    if (IsListNavigationKey(key)) {
        // The control moves the selection after this notification: the page follows it then.
        PostMessage(kShowSelectedPageMessage);
    } else if (key == kListDeleteKey && GetMode() == Mode::Group) {
        DeleteSelected();
    }
}

LRESULT CZOVListView::OnShowSelectedPage(WPARAM, LPARAM)
{
    ShowRowPage(GetListCtrl().GetNextItem(-1, LVNI_SELECTED));
    return 0;
}

void CZOVListView::DeleteSelected()
{
    ZovShell* shell = GetShell();
    CIdList ids;
    if (!shell || GetMode() != Mode::Group || !GetSelectedIds(ids))
        return;
    CWaitCursor wait;
    shell->ConfirmAndDeleteComponents(&ids);
}

void CZOVListView::OnListRightClick(NMHDR* hdr, LRESULT* result)
{
    *result = 0;
    ZovShell* shell = GetShell();
    const CZovtestDoc* doc = GetDocument();
    if (!shell || !doc)
        return;
    const POINT screen = ListScreenPoint(GetListCtrl(), reinterpret_cast<NMITEMACTIVATE*>(hdr)->ptAction);
    if (GetMode() == Mode::Attribute) {
        if (doc->GetNodeId())
            shell->OnRightClickItem(doc->GetNodeId(), screen.x, screen.y, 0);
    } else if (GetMode() == Mode::Group) {
        CIdList ids;
        if (GetSelectedIds(ids))
            shell->OnRightClickComponents(&ids, screen.x, screen.y);
    }
}

// ---- Dragging the selection ----

void CZOVListView::OnListBeginDrag(NMHDR*, LRESULT* result)
{
    *result = 0;
    DragSelection();
}

DROPEFFECT CZOVListView::DragSelection()
{
    ZovShell* shell = GetShell();
    CIdList ids;
    if (!shell || GetMode() == Mode::Basis || !GetSelectedIds(ids))
        return DROPEFFECT_NONE;
    HGLOBAL payload = shell->MakeDragPayload(dragpayload::kComponentListView, &ids);
    if (!payload)
        return DROPEFFECT_NONE;
    COleDataSource source;
    source.CacheGlobalData(ListInternalFormat(), payload);
    return source.DoDragDrop(kListDragEffects);
}

// ---- Equipment dropped on the list ----

DROPEFFECT CZOVListView::DropEffectFor(COleDataObject* data)
{
    const ZovShell* shell = GetShell();
    // The list takes no items of the project: it only shows where they are.
    if (!data || data->IsDataAvailable(ListInternalFormat()))
        return DROPEFFECT_NONE;
    return data->IsDataAvailable(ListEquipmentFormat()) && shell && shell->CountSourceAreas() > 0 ? DROPEFFECT_COPY
                                                                                               : DROPEFFECT_NONE;
}

DWORD_PTR CZOVListView::EquipmentTargetArea() const
{
    const ZovShell* shell = GetShell();
    CZOVProjView* view = shell ? shell->GetActiveProjectView() : nullptr;
    if (!view)
        return 0;
    const HTREEITEM selected = view->GetSelectedItem();
    const DWORD_PTR id = view->GetItemId(selected);
    auto* groups = dynamic_cast<CZOVRGProjView*>(view);
    if (groups && groups->IsReportGroupItem(selected)) {
        CIdList areas;
        return groups->GetReportGroupAreas(id, areas) && areas.GetCount() > 0 ? areas.GetAt(0) : 0;
    }
    const CZOVObjTreeNode* node = GetNode(id);
    if (node && (node->IsVelmarComp() || node->IsSimModel()))
        return node->ZOVParent() ? node->ZOVParent()->Id() : 0;
    return id;
}

BOOL CZOVListView::DropEquipment(COleDataObject* data)
{
    ZovShell* shell = GetShell();
    if (!shell || !data || DropEffectFor(data) == DROPEFFECT_NONE)
        return FALSE;
    HGLOBAL block = data->GetGlobalData(ListEquipmentFormat());
    CString code;
    const bool read = block && shell->ReadEquipmentDrop(block, code);
    GlobalFree(block);
    return read && shell->AddNewComponent(code.c_str(), EquipmentTargetArea()) != 0 ? TRUE : FALSE;
}
