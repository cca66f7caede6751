// Drag and drop on the explorer trees: a tree drags one item of the project in the internal
// format, and takes the internal drags of its own process and palette equipment on areas,
// components and unit operations. A drop reorders within an area, moves or copies components
// to another area, or adds the dropped equipment; near the top or bottom edge the tree scrolls.
#include "explorer/zovtreectrl.h"

#include "controller/zovshell.h"
#include "controller/dragpayload.h"
#include "imports/object_tree/objtree.h"
#include "platform/clipboard.h"
#include "platform/globalmem.h"
#include "platform/imagelist.h"
#include "platform/olesrvdoc.h"
#include "platform/systime.h"

namespace {

// Drag state lives in the tree between notifications: entering reads the payload and resolves the
// dragged id and item, hovering scrolls and works out the effect, and the drop repeats the hit
// test before acting. While this tree runs its own drag, m_sourceItem lets the entering step
// recognise the exact item instead of searching by id. A move within one area is carried out on
// the tree items alone, other accepted drops go through the shell, and both end in FlushChanges.
// Entering must precede a move, because the drop tests the m_dragItem found there.
constexpr DWORD kTreeDragEffects = DROPEFFECT_COPY | DROPEFFECT_MOVE | DROPEFFECT_LINK;

CZOVTreeCtrl* DropTreeOf(CWnd* window)
{
    return dynamic_cast<CZOVTreeCtrl*>(window);
}

// A global block taken from a drop, freed on every way out.
class TreeDropBlock
{
public:
    TreeDropBlock(COleDataObject* data, UINT format) : m_block(data ? data->GetGlobalData(format) : nullptr) {}
    ~TreeDropBlock() { GlobalFree(m_block); }
    // A copy would hold the same handle, and the two destructors would free the block twice.
    TreeDropBlock(const TreeDropBlock&) = delete;
    TreeDropBlock& operator=(const TreeDropBlock&) = delete;
    HGLOBAL get() const { return m_block; }

private:
    HGLOBAL m_block;
};

bool IsComponentOrModel(const CZOVObjTreeNode* node)
{
    // Accepts null, so the result of GetNode can be passed in unchecked.
    return node && (node->IsVelmarComp() || node->IsSimModel());
}

} // namespace

// ---- The drop target ----

DROPEFFECT COleDropTargetZOVTree::OnDragEnter(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CZOVTreeCtrl* tree = DropTreeOf(pWnd);
    return tree ? tree->OnDragEnter(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

DROPEFFECT COleDropTargetZOVTree::OnDragOver(CWnd* pWnd, COleDataObject* pDataObject, DWORD dwKeyState, CPoint point)
{
    CZOVTreeCtrl* tree = DropTreeOf(pWnd);
    return tree ? tree->OnDragOver(pDataObject, dwKeyState, point) : DROPEFFECT_NONE;
}

void COleDropTargetZOVTree::OnDragLeave(CWnd* pWnd)
{
    if (CZOVTreeCtrl* tree = DropTreeOf(pWnd))
        tree->OnDragLeave();
}

BOOL COleDropTargetZOVTree::OnDrop(CWnd* pWnd, COleDataObject* pDataObject, DROPEFFECT dropEffect, CPoint point)
{
    CZOVTreeCtrl* tree = DropTreeOf(pWnd);
    return tree ? tree->OnDrop(pDataObject, dropEffect, point) : FALSE;
}

// ---- Formats and payloads ----

DWORD CZOVTreeCtrl::Now() const
{
    return m_ticks ? m_ticks() : GetTickCount();
}

BOOL CZOVTreeCtrl::OffersInternal(COleDataObject* data) const
{
    return data && data->IsDataAvailable(m_internalFormat) && data->IsFromThisProcess();
}

BOOL CZOVTreeCtrl::OffersEquipment(COleDataObject* data) const
{
    return data && data->IsDataAvailable(m_equipmentFormat);
}

BOOL CZOVTreeCtrl::ReadDraggedIds(COleDataObject* data, CIdList& ids) const
{
    const TreeDropBlock block(data, m_internalFormat);
    CString view;
    return block.get() && m_shell && m_shell->ReadDragIds(block.get(), view, &ids);
}

BOOL CZOVTreeCtrl::IsSpreadsheetOpen() const
{
    return m_shell && (m_shell->IsAnyClassSpreadsheetOpen() || m_shell->IsAreaSpreadsheetOpen());
}

// ---- The drag source ----

void CZOVTreeCtrl::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    DragItem(reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem);
}

void CZOVTreeCtrl::DragItem(HTREEITEM item)
{
    const DWORD_PTR id = GetItemId(item);
    if (!id || !CanDrag(id) || !m_shell)
        return;
    // A report group's number names no node: its drag carries no id, and only this tree knows
    // the item.
    CIdList ids;
    ids.AddTail(GetNodeId(item));
    HGLOBAL payload = m_shell->MakeDragPayload(dragpayload::kTreeView, &ids);
    if (!payload)
        return;
    // Both are set before DoDragDrop because that call runs the whole drag: this tree's own
    // OnDragEnter can come inside it, clearing m_dragItem and reading m_sourceItem.
    m_dragItem = item;
    m_sourceItem = item;
    COleDataSource source;
    source.CacheGlobalData(m_internalFormat, payload);
    source.DoDragDrop(kTreeDragEffects);
    // The drop may have deleted the item; what the drag left is the target's business.
    m_dragItem = nullptr;
    // Left set, it would make the next drag that enters be compared with an item that may no
    // longer exist.
    m_sourceItem = nullptr;
}

// ---- The drop target's notifications ----

DROPEFFECT CZOVTreeCtrl::OnDragEnter(COleDataObject* data, DWORD, CPoint)
{
    SelectDropTarget(nullptr);
    // Starts the scroll interval at entry: a drag entering at tick 1000 right on the edge scrolls
    // at 1250 at the earliest.
    m_lastScrollTick = Now();
    m_dragId = 0;
    m_dragItem = nullptr;
    if (OffersInternal(data)) {
        CIdList ids;
        if (ReadDraggedIds(data, ids)) {
            // Only the first id counts; an empty list gives 0, for which no item is searched.
            m_dragId = ids.GetCount() > 0 ? ids.GetAt(0) : 0;
            m_dragItem = m_dragId ? FindItem(m_dragId) : nullptr;
            // Puts the item really dragged in place of the search result, which could be another
            // item with the same id. It also covers report groups: for one whose record id is 7
            // the payload holds 0, so m_dragId is 0 and no item was found; GetNodeId of the source
            // is 0 too, and the drag becomes that item with id 7.
            if (m_sourceItem && GetNodeId(m_sourceItem) == m_dragId) {
                m_dragItem = m_sourceItem;
                m_dragId = GetItemId(m_sourceItem);
            }
        }
    }
    if (IsSpreadsheetOpen()) {
        m_dragId = 0;
        m_dragItem = nullptr;
    }
    return DROPEFFECT_NONE;
}

DROPEFFECT CZOVTreeCtrl::OnDragOver(COleDataObject* data, DWORD keyState, CPoint point)
{
    // Scrolls first, so that the hit test below sees the items where they now stand.
    AutoScroll(point);
    return GetDropEffect(data, keyState, point);
}

BOOL CZOVTreeCtrl::AutoScroll(CPoint point)
{
    CRect client;
    GetClientRect(&client);
    const int height = client.Height();
    const int margin = GetScrollMargin();
    // Unsigned subtraction stays right when the tick counter wraps: from 0xFFFFFFF0 to 0xEA it
    // gives 250, just enough to scroll.
    const DWORD elapsed = Now() - m_lastScrollTick;
    if (elapsed < kScrollInterval)
        return FALSE;
    UINT request;
    // Both bands include their ends. With items 16 high the margin is 32, so in a client 200 high
    // y from 0 to 32 scrolls up and 168 to 200 scrolls down. Where the bands overlap in a very low
    // window, up wins.
    if (point.y >= 0 && point.y <= margin)
        request = SB_LINEUP;
    else if (point.y >= height - margin && point.y <= height)
        request = SB_LINEDOWN;
    else
        return FALSE;
    m_lastScrollTick = Now();
    // The drag image is hidden during the scroll, since scrolling under it would leave traces of
    // it on the window.
    CImageList::DragShowNolock(FALSE);
    SendMessage(WM_VSCROLL, request, 0);
    CImageList::DragShowNolock(TRUE);
    return TRUE;
}

DROPEFFECT CZOVTreeCtrl::NodeDropEffect(COleDataObject* data, DWORD keyState, HTREEITEM hit)
{
    const CZOVObjTreeNode* node = GetNode(GetNodeId(hit));
    DROPEFFECT effect = DROPEFFECT_NONE;
    if (node && (IsComponentOrModel(node) || node->IsArea())) {
        // The internal format is asked first; the Ctrl key matters only there, as equipment is
        // copied whatever key is down.
        if (OffersInternal(data))
            effect = keyState & MK_CONTROL ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
        else if (OffersEquipment(data))
            effect = DROPEFFECT_COPY;
    }
    SelectDropTarget(effect != DROPEFFECT_NONE ? hit : nullptr);
    return effect;
}

DROPEFFECT CZOVTreeCtrl::GetDropEffect(COleDataObject* data, DWORD keyState, CPoint point)
{
    const HTREEITEM hit = HitTest(point);
    return hit ? NodeDropEffect(data, keyState, hit) : DROPEFFECT_NONE;
}

BOOL CZOVTreeCtrl::OnDrop(COleDataObject* data, DROPEFFECT effect, CPoint point)
{
    // PrepareDrop sets the m_dropItem that PerformDrop works on, so the order is fixed. The
    // handles are cleared afterwards whatever the outcome, since a move may have deleted the
    // dragged item.
    const BOOL done = PrepareDrop(point) ? PerformDrop(data, effect) : FALSE;
    SelectDropTarget(nullptr);
    m_dragItem = nullptr;
    m_dropItem = nullptr;
    m_lastScrollTick = 0;
    return done;
}

BOOL CZOVTreeCtrl::PrepareDrop(CPoint point)
{
    const HTREEITEM hit = HitTest(point);
    if (!hit)
        return FALSE;
    m_dropItem = hit;
    return !(hit == m_dragItem && m_dragItem);
}

void CZOVTreeCtrl::OnDragLeave()
{
    m_lastScrollTick = 0;
    m_dragItem = nullptr;
    m_dropItem = nullptr;
    SelectDropTarget(nullptr);
    m_dragId = 0;
}

// ---- The drop ----

BOOL CZOVTreeCtrl::PerformDrop(COleDataObject* data, DROPEFFECT effect)
{
    if (IsSpreadsheetOpen() || !m_dropItem)
        return FALSE;
    const bool internal = OffersInternal(data);
    CIdList ids;
    CString code;
    if (internal) {
        if (!ReadDraggedIds(data, ids))
            return FALSE;
    } else {
        const TreeDropBlock block(data, m_equipmentFormat);
        if (!OffersEquipment(data) || !block.get() || !m_shell->ReadEquipmentDrop(block.get(), code))
            return FALSE;
    }
    const DWORD_PTR dropId = GetNodeId(m_dropItem);
    const CZOVObjTreeNode* node = GetNode(dropId);
    DWORD_PTR areaId = 0;
    HTREEITEM place = TVI_LAST;
    // On a component or unit operation the target is its parent area, with the place right after
    // that item; on an area it is the area itself, at the end.
    if (IsComponentOrModel(node)) {
        areaId = GetParentId(dropId);
        place = m_dropItem;
    } else if (node && node->IsArea()) {
        areaId = dropId;
    } else {
        return FALSE;
    }
    const bool move = internal && effect == DROPEFFECT_MOVE;
    if (move) {
        const HTREEITEM areaItem = FindItem(areaId);
        // Also refuses a move when this tree found no item for the dragged id or for the area,
        // since a null handle is no real move.
        if (!IsRealMove(m_dragItem, areaItem, place))
            return FALSE;
        // Within its own area only the tree's order changes; the flush writes it.
        if (GetParentId(m_dragId) == areaId) {
            MoveBranch(m_dragItem, areaItem, place);
            m_shell->FlushChanges();
            return TRUE;
        }
    }
    BOOL done;
    // The place is not passed on here: these calls get only the area, so it matters just for moves
    // within one area.
    if (!internal)
        done = m_shell->AddNewComponent(code.c_str(), areaId) != 0;
    else if (move)
        done = m_shell->MoveComponents(&ids, areaId, 0);
    else
        done = m_shell->CopyDroppedComponents(areaId, &ids, 0);
    m_shell->FlushChanges();
    return done ? TRUE : FALSE;
}

BOOL CZOVTreeCtrl::IsRealMove(HTREEITEM item, HTREEITEM newParent, HTREEITEM place) const
{
    if (!item || !newParent || !place)
        return FALSE;
    if (CTreeCtrl::GetParentItem(item) != newParent)
        return TRUE;
    // Among siblings A, B, C, moving B after itself or after A leaves the order as it is.
    if (place == item || place == GetPrevSiblingItem(item))
        return FALSE;
    // TVI_LAST changes nothing for C, which has no next sibling, but does move B.
    return !(place == TVI_LAST && !GetNextSiblingItem(item));
}

HTREEITEM CZOVTreeCtrl::CopyItem(HTREEITEM item, HTREEITEM newParent, HTREEITEM place)
{
    const ZovTreeItemData* record = GetItemRecord(item);
    // The root has no record and therefore cannot be copied.
    if (!record)
        return nullptr;
    int image = 0;
    int selectedImage = 0;
    GetItemImage(item, image, selectedImage);
    const HTREEITEM copy =
        InsertRecordItem(*record, GetItemText(item), image, selectedImage, newParent, place);
    // The mask limits this to the state image, so selection and expansion do not pass to the copy.
    if (copy)
        SetItemState(copy, GetItemState(item, TVIS_STATEIMAGEMASK), TVIS_STATEIMAGEMASK);
    return copy;
}

HTREEITEM CZOVTreeCtrl::CopyBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM place)
{
    const HTREEITEM copy = CopyItem(item, newParent, place);
    if (!copy)
        return nullptr;
    // Appending each child last keeps the original order. newParent must lie outside the item's
    // own branch, or the walk would meet the copies it is making.
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        CopyBranch(child, copy, TVI_LAST);
    return copy;
}

HTREEITEM CZOVTreeCtrl::MoveBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM place)
{
    // Read before the original is deleted, as the copy starts out collapsed.
    const bool expanded = IsExpanded(item);
    const HTREEITEM copy = CopyBranch(item, newParent, place);
    if (!copy)
        return nullptr;
    // Deleted only once the copy exists; from here the old handle is dead and callers must use the
    // returned one.
    DeleteBranch(item);
    // Only the moved item is opened again, and only now that its children are there; expanded
    // descendants come out collapsed.
    if (expanded)
        Expand(copy, TVE_EXPAND);
    return copy;
}
