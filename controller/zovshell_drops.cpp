// Dragging project items and dropping them on an area: the internal payload written when a drag
// begins, the readers of both payloads, and the moves and copies a drop makes. A payload may come
// from another process, so what it names is checked against the open project and this window.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/mappingops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/areacache.h"
#include "controller/itemactionstate.h"

#include "controller/clipboardfile.h"
#include "controller/loadedfilehold.h"
#include "controller/projectfilebatch.h"
#include "controller/clipboardsession.h"
#include "controller/dragpayload.h"
#include "controller/pastetarget.h"
#include "controller/relinkareas.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/globalmem.h"
#include "platform/waitcursor.h"

#include <optional>
#include <string>
#include <string_view>

namespace {

constexpr int kMappedAreasKind = 1;
constexpr int kLastMappingTargetKind = 5;

// The bytes of a block, copied under a lock; empty for a null or empty block.
std::string BlockBytes(HGLOBAL block)
{
    const SIZE_T size = GlobalSize(block);
    const void* data = size ? GlobalLock(block) : nullptr;
    if (!data)
        return {};
    std::string bytes(static_cast<const char*>(data), size);
    GlobalUnlock(block);
    return bytes;
}

// Too big for a payload: not even copied.
bool IsOversize(HGLOBAL block, std::size_t limit)
{
    return GlobalSize(block) > limit;
}

} // namespace

// A new block with the internal payload of the ids (the caller frees it); null for an empty
// view name or list.
HGLOBAL__* ZovShell::MakeDragPayload(const char* view, const CIdList* ids) const
{
    if (!view || !*view || !ids || ids->GetCount() == 0)
        return nullptr;
    std::vector<DWORD_PTR> listed;
    for (int i = 0; i < ids->GetCount(); ++i)
        listed.push_back(ids->GetAt(i));
    const std::string text =
        dragpayload::InternalText(view, GetProjectName().c_str(), dragpayload::WindowNumber(m_mainWindow), listed);
    CSharedFile file;
    file.Write(text.data(), static_cast<UINT>(text.size()));
    return file.Detach();
}

// 1 with the source view when the payload is of the open project and this main window.
int ZovShell::ReadDragSource(HGLOBAL payload, CString& view) const
{
    if (IsOversize(payload, dragpayload::kMaxInternalBytes))
        return 0;
    return dragpayload::ReadSource(BlockBytes(payload), GetProjectName().c_str(),
                                   dragpayload::WindowNumber(m_mainWindow), view)
               ? 1
               : 0;
}

// 1 with the source view and the payload's ids appended; 0 as ReadDragSource or when an id
// does not fit.
int ZovShell::ReadDragIds(HGLOBAL payload, CString& view, CIdList* ids) const
{
    if (!ids || IsOversize(payload, dragpayload::kMaxInternalBytes))
        return 0;
    std::vector<DWORD_PTR> read;
    if (!dragpayload::ReadIds(BlockBytes(payload), GetProjectName().c_str(), dragpayload::WindowNumber(m_mainWindow),
                              view, read))
        return 0;
    for (DWORD_PTR id : read)
        ids->AddTail(id);
    return 1;
}

// 1 with the item code of an equipment payload.
int ZovShell::ReadEquipmentDrop(HGLOBAL payload, CString& code) const
{
    if (IsOversize(payload, dragpayload::kMaxEquipmentBytes))
        return 0;
    return dragpayload::ReadEquipmentCode(BlockBytes(payload), code) ? 1 : 0;
}

// ---- Moves ----

// Moves each listed component to the area (ids that are no component are skipped); 1 when
// at least one moved, so that a drop tells a refused move from a done one.
int ZovShell::MoveComponents(const CIdList* ids, DWORD_PTR areaId, int flush)
{
    CWaitCursor wait;
    int moved = 0;
    {
        ProjectFileBatch batch(*this);
        RelinkAreas areas(batch.Project());
        for (int i = 0; ids && i < ids->GetCount(); ++i) {
            const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(ids->GetAt(i)) : nullptr;
            if (node && node->IsVelmarComp() && batch.Project().IsValid())
                moved += ItemOps::RelinkComponentInProject(*this, ids->GetAt(i), areaId, batch.Project(), areas) ? 1 : 0;
            wait.Restore();
        }
    }
    if (flush)
        FlushTreeChanges();
    return moved > 0 ? 1 : 0;
}

DWORD_PTR ZovShell::ItemOps::MoveComponentToArea(ZovShell& shell, DWORD_PTR componentId, DWORD_PTR areaId, int flush)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(componentId) : nullptr;
    const DWORD_PTR moved = node && node->IsVelmarComp() ? ItemOps::RelinkComponentToArea(shell, componentId, areaId) : 0;
    if (flush)
        shell.FlushTreeChanges();
    return moved;
}

int ZovShell::ItemOps::SetRelation(ZovShell& shell, CvlObject& object, int relation, const CvlBaseObject& target)
{
    return shell.m_itemActions->relationSetter ? shell.m_itemActions->relationSetter(object, relation, target) : object.SetRelative(relation, target);
}

DWORD_PTR ZovShell::ItemOps::RelinkComponentToArea(ZovShell& shell, DWORD_PTR componentId, DWORD_PTR areaId)
{
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    RelinkAreas areas(project);
    return ItemOps::RelinkComponentInProject(shell, componentId, areaId, project, areas);
}

DWORD_PTR ZovShell::ItemOps::RelinkComponentInProject(ZovShell& shell, DWORD_PTR componentId, DWORD_PTR areaId, CvlProject& project,
                                             RelinkAreas& areas)
{
    CString source, oldArea, name, shown, code;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(componentId, source, oldArea, name, &shown, &code))
        return 0;
    if (shell.m_objTree->GetAreaId(source.c_str(), oldArea.c_str()) == areaId)
        return 0;
    CString targetSource, targetArea;
    if (!shell.m_objTree->GetInfoArea(areaId, targetSource, targetArea))
        return 0;
    const std::string& file = areas.ProjectFile();
    CvlProjectObject& fromArea = areas.Source(oldArea);
    CvlProjectObject& toArea = areas.Target(targetArea);
    CvlProjectObject component(name.c_str(), VL_CLASS_COMPONENT, &project);
    if (!fromArea.IsValid() || !toArea.IsValid() || !component.IsValid())
        return 0;

    // The new relations first: a failure leaves the component in its old area, whole.
    if (!ItemOps::SetRelation(shell, component, VL_RELATION_PARENT_AREA, toArea))
        return 0;
    if (!ItemOps::SetRelation(shell, toArea, VL_RELATION_CHILDREN, component)) {
        component.SetRelative(VL_RELATION_PARENT_AREA, fromArea);
        return 0;
    }
    fromArea.DeleteRelation(VL_RELATION_CHILDREN, component);
    areas.KeepProjectFileLoaded();
    _vl_ld_24(file.c_str(), oldArea.c_str(), name.c_str());
    _vl_ld_21(file.c_str(), targetArea.c_str(), name.c_str());
    component.Commit();
    if (const int index = shell.FindArea(oldArea.c_str(), source.c_str()); index >= 0)
        shell.m_areaCache->RemoveComponent(index, name);
    if (const int index = shell.FindArea(targetArea.c_str(), targetSource.c_str()); index >= 0)
        shell.m_areaCache->AddComponent(index, name);

    CIdList streams;
    if (SimulatorOps::CollectConnectedStreams(shell, component, project, &streams, 0, 0))
        TreeOps::QueueUpdatedStreamList(shell, &streams);
    DWORD_PTR model = 0;
    const bool mapped = shell.m_objTree->GetVlCompSimParent(componentId, model) && model != 0;
    TreeOps::QueueDeleted(shell, componentId);
    const DWORD_PTR newId =
        mapped ? shell.m_objTree->AddMappedVlComp(targetSource.c_str(), targetArea.c_str(), name.c_str(), model,
                                            shown.c_str(), code.c_str())
               : shell.m_objTree->AddVlComp(targetSource.c_str(), targetArea.c_str(), name.c_str(), shown.c_str(),
                                      code.c_str());
    if (mapped) {
        TreeOps::QueueUpdated(shell, model);
        MappingOps::StoreMappedTargetArea(shell, model, newId, kMappedAreasKind);
        MappingOps::StoreMappedTargetArea(shell, model, newId, kLastMappingTargetKind);
    }
    TreeOps::QueueAdded(shell, newId);
    return newId;
}

// ---- Copies ----

// Each listed component copied through the clipboard and pasted into the area (the last one
// stays the clipboard's selection); 0 for area 0, an empty list or when nothing was pasted.
int ZovShell::CopyDroppedComponents(DWORD_PTR areaId, const CIdList* ids, int flush)
{
    CWaitCursor wait;
    if (areaId == 0 || !ids || ids->GetCount() == 0)
        return 0;
    CString source, area;
    // A target that is no area takes no paste; the copies still reach the clipboard.
    const bool intoArea = m_objTree && m_objTree->GetInfoArea(areaId, source, area);
    int copied = 0;
    {
        ProjectFileBatch batch(*this);
        // Each component goes through the clipboard as a copy of it alone would, but the
        // clipboard is written once, when the drop ends: it grows by every copied record, so
        // writing it once a component would grow with the square of the drop. Another instance
        // sees the clipboard as it was until then, whole.
        const clipboardfile::KeptFolder clipboardFolder;
        ClipboardSession clipboard;
        // Every paste reads the clipboard into the same area: opened and made once for the drop,
        // and let go before the clipboard is written.
        PasteTarget target(source, area, &batch.Project());
        // Each component would become the only selected one, and the paste would read that
        // selection back: the copied record is pasted by its name instead, and the selection made
        // once, as the last component's copy left it (none when that copy failed).
        std::optional<CString> selected;
        for (int i = 0; clipboard.IsOpen() && i < ids->GetCount(); ++i) {
            const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(ids->GetAt(i)) : nullptr;
            if (!node || !node->IsVelmarComp())
                continue;
            CString record;
            const bool isCopied = ItemOps::CopyComponentRecord(*this, clipboard, ids->GetAt(i), false, &record);
            selected = isCopied ? record : CString();
            if (!isCopied)
                continue;
            CIdList pasted;
            if (intoArea)
                ItemOps::PasteCopiedComponent(*this, target, record, pasted);
            TreeOps::QueueAddedList(*this, &pasted);
            copied += pasted.GetCount();
        }
        target.CloseClipboard();
        if (selected)
            clipboard.SelectOnly(*selected, GetUnitsBasis());
        clipboard.Save();
    }
    if (copied)
        TreeOps::QueueUpdated(*this, areaId);
    if (flush)
        FlushTreeChanges();
    return copied > 0 ? 1 : 0;
}
