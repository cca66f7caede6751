// The report-group view: the project view with the report groups between the source and its
// areas. Groups come into being while the tree fills (from the areas' list rows), by the add
// commands and by the pipeline group; renaming, the battery-limit location and removing them;
// after every change the groups are numbered anew and the areas told their group.
#include "explorer/zovviews.h"

#include "controller/itemlistinfo.h"
#include "controller/loadedfilehold.h"
#include "controller/zovshell.h"
#include "controller/reportgroupslots.h"
#include "imports/base_object/filehold.h"
#include "imports/dialogs/zov_dlgs.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "platform/controls.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string>

// A tree control sends its label-edit notifications to its parent; the reflect entries below bring
// them back to this class, which decides what may be renamed and stores the result.
IMPLEMENT_DYNAMIC(CZOVRGProjView, CZOVProjView)

BEGIN_MESSAGE_MAP(CZOVRGProjView, CZOVProjView)
    ON_WM_CREATE()
    ON_NOTIFY_REFLECT(TVN_BEGINLABELEDIT, &CZOVRGProjView::OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(TVN_ENDLABELEDIT, &CZOVRGProjView::OnEndLabelEdit)
END_MESSAGE_MAP()

namespace {

constexpr const char* kViewNewGroupTitle = "New Report Group";
constexpr const char* kViewPipelineGroupTitle = "Pipeline Report Group";
// The location of a newly added group, and the one written for areas whose group has an empty
// location.
constexpr const char* kInsideBatteryLimits = "I";
// An object opened with no class given takes the class stored with it.
constexpr int kClassAsStored = 0;
constexpr const char* kGroupLimitMessage =
    "Maximum number of report groups already entered.  Can not add another report group.";
constexpr const char* kGroupLimitCaption = "Maximum report groups Exist";

// Report-group ids travel as the 32 bits of a signed number.
DWORD_PTR ViewGroupKey(int id)
{
    // Going through DWORD avoids sign extension: -1 becomes 0xFFFFFFFF in a 64-bit key, not
    // sixteen F digits, and ViewGroupNumber turns it back into -1.
    return static_cast<DWORD>(id);
}

int ViewGroupNumber(DWORD_PTR key)
{
    return static_cast<int>(static_cast<DWORD>(key));
}

CString ViewNumberText(int number)
{
    return CString(std::to_string(number));
}

// Also used for the components under an area. Null when there is no node or the node carries no
// data, so callers test the result.
CZOVItemListInfo* AreaListRow(const CZOVObjTreeNode* node)
{
    return node ? reinterpret_cast<CZOVItemListInfo*>(node->GetData()) : nullptr;
}

} // namespace

CZOVRGProjView::CZOVRGProjView(ZovShell* shell) : CZOVProjView(shell) {}

CZOVRGProjView::~CZOVRGProjView() = default;

int CZOVRGProjView::OnCreate(LPCREATESTRUCT lpCreateStruct)
{
    if (CZOVProjView::OnCreate(lpCreateStruct) == -1)
        return -1;
    // Without this style the control refuses EditLabel, which BeginRenameReportGroup depends on.
    ModifyStyle(0, TVS_EDITLABELS);
    return 0;
}

// ---- Records and items ----

CRGData* CZOVRGProjView::RecordOf(HTREEITEM item) const
{
    const ZovTreeItemData* record = GetItemRecord(item);
    return record && record->IsReportGroup() ? record->GetReportGroup() : nullptr;
}

BOOL CZOVRGProjView::IsReportGroupItem(HTREEITEM item) const
{
    const ZovTreeItemData* record = GetItemRecord(item);
    return record && record->IsReportGroup();
}

BOOL CZOVRGProjView::IsAreaItem(HTREEITEM item) const
{
    const CZOVObjTreeNode* node = GetNode(GetNodeId(item));
    return node && node->IsArea();
}

BOOL CZOVRGProjView::IsComponentItem(HTREEITEM item) const
{
    const CZOVObjTreeNode* node = GetNode(GetNodeId(item));
    return node && (node->IsVelmarComp() || node->IsSimModel());
}

// Searches the records, not the tree items. The key is cut to its signed 32-bit number first, so a
// sign-extended key matches too.
CRGData* CZOVRGProjView::FindRecord(DWORD_PTR id) const
{
    const int number = ViewGroupNumber(id);
    for (const auto& group : m_groups)
        if (group->GetId() == number)
            return group.get();
    return nullptr;
}

// The source is recognised only as the first child of the root. When this gives null, no group can
// be found or inserted.
HTREEITEM CZOVRGProjView::GetSourceItem() const
{
    const HTREEITEM first = m_root ? GetChildItem(m_root) : nullptr;
    const CZOVObjTreeNode* node = GetNode(GetNodeId(first));
    return node && node->IsSource() ? first : nullptr;
}

// Looks at the direct children of the source only. The id is turned into a number and back so that
// both spellings of a negative id compare equal to the stored key.
HTREEITEM CZOVRGProjView::FindReportGroupItem(DWORD_PTR id) const
{
    const HTREEITEM source = GetSourceItem();
    for (HTREEITEM item = source ? GetChildItem(source) : nullptr; item; item = GetNextSiblingItem(item))
        if (IsReportGroupItem(item) && GetItemId(item) == ViewGroupKey(ViewGroupNumber(id)))
            return item;
    return nullptr;
}

// Makes the record and its item together; null when there is no source or the item could not be
// inserted.
HTREEITEM CZOVRGProjView::InsertGroupItem(int id, const CString& title, const CString& batteryLimit,
                                          HTREEITEM after)
{
    const HTREEITEM source = GetSourceItem();
    if (!source)
        return nullptr;
    auto group = std::make_unique<CRGData>(id, title, batteryLimit);
    ZovTreeItemData record(ViewGroupKey(id));
    // The item keeps a raw pointer to the record. The record lives on the heap, so it stays at its
    // address when m_groups grows or the unique_ptr is moved.
    record.SetReportGroup(group.get());
    const HTREEITEM item = InsertRecordItem(record, title, kGroupImage, kGroupImage + 1, source, after);
    // Ownership moves to m_groups only once the item exists; otherwise the record is freed on
    // return.
    if (item)
        m_groups.push_back(std::move(group));
    return item;
}

// Returns the item to insert after, assuming the groups stand in ascending order. With groups 1, 3
// and 91, id 2 goes after 1, because 3 is larger and ends the loop; id -1 counts as 4294967295 and
// goes after 91. TVI_FIRST remains when no group is smaller or equal.
HTREEITEM CZOVRGProjView::GetReportGroupInsertPosition(int id) const
{
    // Compared as unsigned numbers: the negative temporary ids sort after every numbered group.
    const HTREEITEM source = GetSourceItem();
    HTREEITEM after = TVI_FIRST;
    for (HTREEITEM item = source ? GetChildItem(source) : nullptr; item; item = GetNextSiblingItem(item)) {
        if (!IsReportGroupItem(item))
            continue;
        if (static_cast<DWORD>(GetItemId(item)) > static_cast<DWORD>(id))
            break;
        after = item;
    }
    return after;
}

// Matches by address, not by id, and frees the record. The item pointing at it must be gone
// already.
void CZOVRGProjView::ForgetRecord(const CRGData* record)
{
    const auto found = std::find_if(m_groups.begin(), m_groups.end(),
                                    [record](const std::unique_ptr<CRGData>& group) { return group.get() == record; });
    if (found != m_groups.end())
        m_groups.erase(found);
}

void CZOVRGProjView::ClearTree()
{
    // The records go with the items; a rebuild makes the groups afresh from the areas' rows.
    CZOVProjView::ClearTree();
    m_groups.clear();
    // No group is left to hold a temporary id, so they start at -1 again.
    m_nextTemporaryId = -1;
}

// ---- Filling the tree ----

int CZOVRGProjView::AddItems(const CIdList* ids)
{
    // The root is put in even when there is no list to add.
    InsertRoot();
    if (!ids)
        return 0;
    // Each area finds or makes its group as it comes; sources before areas, areas before what
    // lies under them, each kind in the list's order.
    CIdList sources, areas, rest;
    for (int index = 0; index < ids->GetCount(); ++index) {
        const DWORD_PTR id = ids->GetAt(index);
        const CZOVObjTreeNode* node = GetNode(id);
        // An id without a node falls into the last list, together with whatever is neither source
        // nor area.
        CIdList& kind = node && node->IsSource() ? sources : (node && node->IsArea() ? areas : rest);
        kind.AddTail(id);
    }
    // The sources have to be in place first, since GetParentItem can make a group only under an
    // existing source item.
    CZOVProjView::AddItems(&sources);
    BeginPlacingRun();
    for (int index = 0; index < areas.GetCount(); ++index)
        AddItem(areas.GetAt(index));
    EndPlacingRun();
    CZOVProjView::AddItems(&rest);
    return 1;
}

// For an area this may change the tree: a missing group is made on the way. Areas numbered 2, 1, 2
// make group 2, then group 1 in front of it, and the third joins group 2. Other items get the base
// view's parent.
HTREEITEM CZOVRGProjView::GetParentItem(DWORD_PTR id)
{
    const HTREEITEM parent = CZOVProjView::GetParentItem(id);
    const CZOVObjTreeNode* node = GetNode(id);
    const CZOVItemListInfo* info = AreaListRow(node);
    if (!node || !node->IsArea() || !info)
        return parent;
    // A blank or non-numeric text gives 0, so areas without a number gather in one group with id 0
    // until the groups are renumbered.
    const int groupId = std::atoi(info->GetReportGroupNumber().c_str());
    if (const HTREEITEM group = FindReportGroupItem(ViewGroupKey(groupId)))
        return group;
    // The first area to need the group supplies its title and location; later areas with the same
    // number just join it.
    const HTREEITEM group = InsertGroupItem(groupId, info->GetReportGroupTitle(), info->GetBatteryLimitLocation(),
                                            GetReportGroupInsertPosition(groupId));
    // With no source to hold a group, the area goes where the plain project view would put it.
    return group ? group : parent;
}

HTREEITEM CZOVRGProjView::FindItem(DWORD_PTR id) const
{
    // Only node items are indexed; among several, the first in display order.
    auto [first, end] = ItemsOf(id);
    if (first == end)
        return nullptr;
    // A single item needs no search, which spares the walk through the tree below.
    if (std::next(first) == end)
        return first->second;
    // A stack for a depth-first walk whose next item is at the back. Top-level items are inserted
    // at the front, so the first of them ends up at the back and is visited first.
    std::vector<HTREEITEM> pending;
    for (HTREEITEM top = CTreeCtrl::GetRootItem(); top; top = GetNextSiblingItem(top))
        pending.insert(pending.begin(), top);
    while (!pending.empty()) {
        const HTREEITEM item = pending.back();
        pending.pop_back();
        if (GetNodeId(item) == id)
            return item;
        std::vector<HTREEITEM> children;
        for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
            children.push_back(child);
        // Pushed in reverse: children A, B, C go in as C, B, A, so A is popped first and its whole
        // branch is walked before B.
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    return nullptr;
}

// ---- Adding, removing and asking ----

int CZOVRGProjView::AddReportGroup()
{
    if (ReportGroupCount() >= kMaxReportGroups) {
        ::MessageBox(m_shell ? m_shell->GetMainWindow() : nullptr, kGroupLimitMessage, kGroupLimitCaption, MB_OK);
        return 0;
    }
    const HTREEITEM source = GetSourceItem();
    if (!source)
        return 0;
    // The pipeline group stays behind the new one: the group goes after the item preceding the
    // pipeline group, or to the very front if nothing precedes it. Without a pipeline group it
    // goes last.
    HTREEITEM after = TVI_LAST;
    if (const HTREEITEM pipeline = FindReportGroupItem(ViewGroupKey(kPipelineReportGroup))) {
        const HTREEITEM previous = GetPrevSiblingItem(pipeline);
        after = previous ? previous : TVI_FIRST;
    }
    if (!InsertGroupItem(m_nextTemporaryId, kViewNewGroupTitle, kInsideBatteryLimits, after))
        return 0;
    // Counted down only after a successful insert, so successive new groups get -1, -2 and so on.
    --m_nextTemporaryId;
    return 1;
}

// Returns 0 if the group exists already or there is no source to put it under. Its location stays
// empty in the record.
int CZOVRGProjView::AddPipelineReportGroup()
{
    if (FindRecord(ViewGroupKey(kPipelineReportGroup)))
        return 0;
    return InsertGroupItem(kPipelineReportGroup, kViewPipelineGroupTitle, CString(), TVI_LAST) ? 1 : 0;
}

int CZOVRGProjView::RemoveReportGroup(DWORD_PTR id)
{
    const HTREEITEM item = FindReportGroupItem(id);
    if (!item)
        return 0;
    // The items go first, then the one record they pointed at.
    const CRGData* record = RecordOf(item);
    DeleteBranch(item);
    ForgetRecord(record);
    // Closes the gap in the numbers: after removing group 2 of 3 filled groups, the former group 3
    // becomes 2. Ids remembered from before may therefore name another group.
    RenumberReportGroups();
    return 1;
}

// The list is emptied only once the group is found; for an unknown id it keeps its contents and
// the result is 0.
int CZOVRGProjView::GetReportGroupAreas(DWORD_PTR id, CIdList& ids) const
{
    const HTREEITEM group = FindReportGroupItem(id);
    if (!group)
        return 0;
    ids.RemoveAll();
    for (HTREEITEM child = GetChildItem(group); child; child = GetNextSiblingItem(child))
        ids.AddTail(GetNodeId(child));
    return 1;
}

CString CZOVRGProjView::GetReportGroupName(DWORD_PTR id) const
{
    const CRGData* record = FindRecord(id);
    return record ? record->GetName() : CString();
}

CString CZOVRGProjView::GetReportGroupBatteryLimit(DWORD_PTR id) const
{
    const CRGData* record = FindRecord(id);
    return record ? record->GetBatteryLimit() : CString();
}

BOOL CZOVRGProjView::IsReportGroup(DWORD_PTR id) const
{
    return FindRecord(id) ? TRUE : FALSE;
}

// Hands back the id exactly as it was given, without shortening it to 32 bits.
DWORD_PTR CZOVRGProjView::ReportGroupIdOrZero(DWORD_PTR id) const
{
    return IsReportGroup(id) ? id : 0;
}

int CZOVRGProjView::HasPipelineReportGroup() const
{
    return FindRecord(ViewGroupKey(kPipelineReportGroup)) ? 1 : 0;
}

// The number alone is not enough: the group must also exist in this view and the shell must report
// a pipeline project.
BOOL CZOVRGProjView::IsPipelineReportGroup(DWORD_PTR id) const
{
    return ViewGroupNumber(id) == kPipelineReportGroup && HasPipelineReportGroup() && m_shell &&
                   m_shell->IsPipelineProject()
               ? TRUE
               : FALSE;
}

// ---- Numbering and writing ----

int CZOVRGProjView::RenumberReportGroups()
{
    const std::string projectFile = ProjectFilePath();
    const HTREEITEM source = GetSourceItem();
    if (!m_shell || projectFile.empty() || !source)
        return 0;
    // Locals are destroyed in reverse order, so the project closes first, then the commit batch
    // ends, and the file hold is released last. Keep the declarations in this order.
    const LoadedFileHold hold(projectFile, true);
    // Every area is committed; the project file is written once, when all are numbered (it is as
    // long as the project, so a write per area grows with the square of the areas).
    const baseobj::CommitBatch oneWrite;
    CvlProject project(m_shell->GetUserInstance(), m_shell->GetProjectName().c_str(),
                       m_shell->GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    int groupCounter = 0;
    int areaCounter = 0;
    // Empty groups are numbered down from -1 afresh; what remains afterwards is the next free id
    // for AddReportGroup.
    m_nextTemporaryId = -1;
    for (HTREEITEM group = GetChildItem(source); group; group = GetNextSiblingItem(group)) {
        CRGData* record = RecordOf(group);
        if (!record)
            continue;
        const CString title = GetItemText(group);
        // The default applies to the areas' rows and objects only; the group's own record keeps
        // its empty location.
        const CString location = record->GetBatteryLimit().IsEmpty() ? CString(kInsideBatteryLimits)
                                                                      : record->GetBatteryLimit();
        const bool pipeline = record->GetId() == kPipelineReportGroup;
        int number = kPipelineReportGroup;
        if (!pipeline) {
            number = GetChildItem(group) ? ++groupCounter : m_nextTemporaryId--;
            // The item and the record must change together: FindReportGroupItem compares the
            // item's id, FindRecord the record's.
            GetItemRecord(group)->SetId(ViewGroupKey(number));
            record->SetId(number);
        }
        int inGroup = 0;
        for (HTREEITEM area = GetChildItem(group); area; area = GetNextSiblingItem(area)) {
            // Counted before the node and object are looked at, so an area that cannot be opened
            // still uses up its number.
            ++areaCounter;
            ++inGroup;
            const CZOVObjTreeNode* node = GetNode(GetNodeId(area));
            if (CZOVItemListInfo* info = AreaListRow(node)) {
                info->SetReportGroupTitle(title);
                info->SetReportGroupNumber(ViewNumberText(number));
                info->SetReferenceNumber(ViewNumberText(areaCounter));
                info->SetBatteryLimitLocation(location);
            }
            // Components take over the title alone; the numbers and the location stay with the
            // area.
            for (HTREEITEM component = GetChildItem(area); component; component = GetNextSiblingItem(component))
                if (CZOVItemListInfo* info = AreaListRow(GetNode(GetNodeId(component))))
                    info->SetReportGroupTitle(title);
            if (!node)
                continue;
            // The object takes its stored class as it opens: no class is looked up beforehand.
            CvlProjectObject object(node->Name(), kClassAsStored, &project);
            // The list row has been updated by now; for an object that does not open, only the
            // stored values are left unwritten.
            if (!object.IsValid())
                continue;
            reportgroupslots::WriteNumbers(object, title, number, areaCounter, inGroup);
            object.SetValue(reportgroupslots::kLocation, location.c_str());
            object.Commit();
        }
    }
    return 1;
}

// Writes the title and location of one group to its areas and leaves the numbers alone. Unlike
// renumbering, it takes both from the record, so an empty location is written as empty. A group
// without areas still gives 1.
int CZOVRGProjView::WriteReportGroupAttributes(DWORD_PTR id)
{
    const HTREEITEM group = FindReportGroupItem(id);
    // A missing group is caught by the record test below, since it yields no record.
    const CRGData* record = RecordOf(group);
    if (!m_shell || !record)
        return 0;
    CvlProject project(m_shell->GetUserInstance(), m_shell->GetProjectName().c_str(),
                       m_shell->GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    const std::string projectFile = ProjectFilePath();
    for (HTREEITEM area = GetChildItem(group); area; area = GetNextSiblingItem(area)) {
        const CZOVObjTreeNode* node = GetNode(GetNodeId(area));
        if (CZOVItemListInfo* info = AreaListRow(node))
            info->SetReportGroupTitle(record->GetName());
        for (HTREEITEM component = GetChildItem(area); component; component = GetNextSiblingItem(component))
            if (CZOVItemListInfo* info = AreaListRow(GetNode(GetNodeId(component))))
                info->SetReportGroupTitle(record->GetName());
        if (!node)
            continue;
        CvlProjectObject object(node->Name(), CvlZOVLib::GetClassId(projectFile.c_str(), node->Name()), &project);
        if (!object.IsValid())
            continue;
        object.SetValue(reportgroupslots::kTitle, record->GetName().c_str());
        object.SetValue(reportgroupslots::kLocation, record->GetBatteryLimit().c_str());
        object.Commit();
    }
    return 1;
}

// ---- Renaming and the battery-limit location ----

int CZOVRGProjView::BeginRenameReportGroup(DWORD_PTR id)
{
    const HTREEITEM group = FindReportGroupItem(id);
    if (!group)
        return 0;
    EditLabel(group);
    return 1;
}

void CZOVRGProjView::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const HTREEITEM item = reinterpret_cast<NMTVDISPINFO*>(pNMHDR)->item.hItem;
    // For this notification TRUE refuses the edit, so a click on an area or component cannot open
    // an edit box.
    if (!IsReportGroupItem(item)) {
        *pResult = TRUE;
        return;
    }
    if (CEdit* edit = GetEditControl())
        edit->LimitText(kMaxTitleLength);
    *pResult = FALSE;
}

// For this notification TRUE lets the control keep the new text. The record is changed first,
// because WriteReportGroupAttributes copies the title from it to the areas and components.
void CZOVRGProjView::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    const TVITEM& item = reinterpret_cast<NMTVDISPINFO*>(pNMHDR)->item;
    *pResult = TRUE;
    CRGData* record = RecordOf(item.hItem);
    // The text is null when the edit was cancelled.
    if (!record || !item.pszText)
        return;
    // The edit box holds no more; a longer text from elsewhere is cut to the same length.
    const std::string text(item.pszText);
    record->SetName(CString(text.substr(0, kMaxTitleLength).c_str()));
    WriteReportGroupAttributes(ViewGroupKey(record->GetId()));
    // Comes after the title has been written to the areas.
    if (m_shell)
        m_shell->FlushChanges();
}

// While a label is being edited, Return and Escape are taken here before normal dispatch, so that
// they end the edit. Return keeps the text, Escape passes TRUE and discards it; returning TRUE
// stops any further handling of the key.
BOOL CZOVRGProjView::PreTranslateMessage(MSG* pMsg)
{
    CEdit* edit = GetEditControl();
    if (edit && pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE)) {
        EndEditLabelNow(pMsg->wParam == VK_ESCAPE);
        return TRUE;
    }
    return CZOVProjView::PreTranslateMessage(pMsg);
}

int CZOVRGProjView::EditBatteryLimitLocation(DWORD_PTR id)
{
    CRGData* record = RecordOf(FindReportGroupItem(id));
    if (!record)
        return 0;
    char location[ZOV_DLGS_LOCATION_SIZE] = {};
    // A location longer than the buffer is cut to fit, always leaving room for the closing zero.
    std::snprintf(location, sizeof location, "%s", record->GetBatteryLimit().c_str());
    // The dialog edits the buffer in place; on a zero result the record and the areas stay
    // untouched.
    if (zov_dlgs_ReportGroupBatLocEdit(m_shell ? m_shell->GetMainWindow() : nullptr, location)) {
        record->SetBatteryLimit(location);
        WriteReportGroupAttributes(id);
    }
    // Says that the group was found, not that its location changed.
    return 1;
}

// ---- Clicks, selection and the Delete key ----

int CZOVRGProjView::OnTreeItemRightClick(HTREEITEM item, int x, int y)
{
    // Group ids are not node ids, so group items go to the shell's own report-group handlers
    // rather than to the base view.
    if (!IsReportGroupItem(item))
        return CZOVProjView::OnTreeItemRightClick(item, x, y);
    return m_shell ? m_shell->OnRightClickReportGroup(GetItemId(item), x, y) : 0;
}

int CZOVRGProjView::OnTreeItemSelected(HTREEITEM item, int x, int y)
{
    if (!IsReportGroupItem(item))
        return CZOVProjView::OnTreeItemSelected(item, x, y);
    const CRGData* record = RecordOf(item);
    // A group has no messages of its own, so its page is the heading alone.
    ShowPropertiesPage(record ? PageHeading(record->GetName()) : CString());
    return m_shell ? m_shell->OnSelectReportGroup(GetItemId(item), x, y) : 0;
}

int CZOVRGProjView::OnTreeItemDblClk(HTREEITEM item, int x, int y)
{
    // Tested before the kind of item, so it holds for groups as well as for nodes.
    if (GetItemId(item) == 0)
        return 0;
    if (!IsReportGroupItem(item))
        return CZOVProjView::OnTreeItemDblClk(item, x, y);
    return m_shell ? m_shell->OnDblClkReportGroup(GetItemId(item), x, y) : 0;
}

void CZOVRGProjView::DeleteSelectedItem()
{
    const HTREEITEM selected = GetSelectedItem();
    if (IsReportGroupItem(selected)) {
        // The request goes to the shell instead of calling RemoveReportGroup directly. The return
        // below keeps the base view from treating the group as a node.
        if (m_shell)
            m_shell->DeleteReportGroup(GetItemId(selected));
        return;
    }
    CZOVProjView::DeleteSelectedItem();
}
