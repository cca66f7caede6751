// The report-group view's drop rules: components and equipment as in the project view, areas
// onto groups and other areas, groups onto the source and other groups; nothing crosses the
// pipeline group's boundary. A moved area or group takes its branch along, then the groups are
// numbered anew.
#include "explorer/zovviews.h"

#include "controller/itemlistinfo.h"
#include "controller/zovshell.h"
#include "imports/object_tree/objtree.h"

#include <cstdlib>

// A group item is judged by its own id and only in a pipeline project. A component or unit
// operation takes the answer of its parent area, and an area is judged by the report group number
// in its list info. Whatever does not lead to an area counts as outside.
BOOL CZOVRGProjView::IsPipelineItem(HTREEITEM item) const
{
    if (IsReportGroupItem(item))
        return GetItemId(item) == static_cast<DWORD>(kPipelineReportGroup) && m_shell && m_shell->IsPipelineProject();
    const CZOVObjTreeNode* node = GetNode(GetNodeId(item));
    if (node && (node->IsVelmarComp() || node->IsSimModel()))
        node = node->ZOVParent();
    if (!node || !node->IsArea())
        return FALSE;
    const auto* info = reinterpret_cast<const CZOVItemListInfo*>(node->GetData());
    // The number is kept as text, so atoi converts it before the comparison; an area without list
    // info is outside the pipeline group.
    return info && std::atoi(info->GetReportGroupNumber().c_str()) == kPipelineReportGroup;
}

// Empty space under the pointer counts as outside the pipeline group: a pipeline item dragged
// there crosses the boundary, an ordinary one does not.
BOOL CZOVRGProjView::CrossesPipelineBoundary(HTREEITEM dragged, CPoint point) const
{
    const HTREEITEM hit = HitTest(point);
    const bool draggedSide = dragged && IsPipelineItem(dragged);
    const bool targetSide = hit && IsPipelineItem(hit);
    return draggedSide != targetSide;
}

DROPEFFECT CZOVRGProjView::DragAreaOver(HTREEITEM hit)
{
    const bool takes = hit && (IsAreaItem(hit) || IsReportGroupItem(hit));
    SelectDropTarget(takes ? hit : nullptr);
    return takes ? DROPEFFECT_MOVE : DROPEFFECT_NONE;
}

DROPEFFECT CZOVRGProjView::DragReportGroupOver(HTREEITEM hit)
{
    const bool takes = hit && (IsReportGroupItem(hit) || hit == GetSourceItem());
    if (!takes)
        return DragAreaOver(nullptr);
    SelectDropTarget(hit);
    return DROPEFFECT_MOVE;
}

DROPEFFECT CZOVRGProjView::GetDropEffect(COleDataObject* data, DWORD keyState, CPoint point)
{
    const bool internal = OffersInternal(data);
    // Tested before the hand-over to the project view below, so that component drags keep to the
    // boundary too.
    if (internal && CrossesPipelineBoundary(m_dragItem, point)) {
        SelectDropTarget(nullptr);
        return DROPEFFECT_NONE;
    }
    if (!internal || (m_dragItem && IsComponentItem(m_dragItem)) || (!m_dragItem && m_dragId))
        return CZOVProjView::GetDropEffect(data, keyState, point);
    if (m_dragItem && IsAreaItem(m_dragItem))
        return DragAreaOver(HitTest(point));
    if (m_dragItem && IsReportGroupItem(m_dragItem))
        return DragReportGroupOver(HitTest(point));
    SelectDropTarget(nullptr);
    return DROPEFFECT_NONE;
}

// Uses the stored drop target where GetDropEffect works from the pointer, and so checks the
// boundary again. Without a drop target that check is skipped, and DropArea and DropReportGroup
// refuse the drop themselves.
BOOL CZOVRGProjView::PerformDrop(COleDataObject* data, DROPEFFECT effect)
{
    const bool internal = OffersInternal(data);
    if (internal && m_dropItem && IsPipelineItem(m_dragItem) != IsPipelineItem(m_dropItem))
        return FALSE;
    if (!internal || (m_dragItem && IsComponentItem(m_dragItem)) || (!m_dragItem && m_dragId))
        return CZOVProjView::PerformDrop(data, effect);
    if (IsAreaItem(m_dragItem))
        return DropArea();
    if (IsReportGroupItem(m_dragItem))
        return DropReportGroup();
    return FALSE;
}

BOOL CZOVRGProjView::DropArea()
{
    if (!m_dropItem)
        return FALSE;
    if (IsReportGroupItem(m_dropItem))
        return MoveGroupBranch(m_dropItem, TVI_LAST);
    // Dropped on another area, the branch becomes its next sibling under the same parent, not its
    // child.
    if (IsAreaItem(m_dropItem))
        return MoveGroupBranch(CTreeCtrl::GetParentItem(m_dropItem), m_dropItem);
    return FALSE;
}

BOOL CZOVRGProjView::DropReportGroup()
{
    if (!m_dropItem)
        return FALSE;
    if (m_dropItem == GetSourceItem())
        return MoveGroupBranch(m_dropItem, TVI_LAST);
    if (IsReportGroupItem(m_dropItem))
        return MoveGroupBranch(CTreeCtrl::GetParentItem(m_dropItem), m_dropItem);
    return FALSE;
}

// Does nothing unless IsRealMove accepts the new parent and place, so a refused drop neither
// renumbers nor flushes.
BOOL CZOVRGProjView::MoveGroupBranch(HTREEITEM newParent, HTREEITEM place)
{
    if (!IsRealMove(m_dragItem, newParent, place))
        return FALSE;
    // The records move with the items; the group records stay the view's.
    const HTREEITEM moved = MoveBranch(m_dragItem, newParent, place);
    if (!moved)
        return FALSE;
    // The move returns its own handle, so the drag's handle is given up here. Renumbering comes
    // before the flush, so that its changes are in place when FlushChanges runs.
    m_dragItem = nullptr;
    RenumberReportGroups();
    if (m_shell)
        m_shell->FlushChanges();
    return TRUE;
}
