// The report groups dialog and its tree: loading the groups from the areas' slots, the popup
// menu, label editing, dragging areas and groups with the drag image and the scroll timer, and
// writing the numbers back when "Apply" or "OK" is pressed.
#include "explorer/reportgroupsdlg.h"

#include "controller/zovshell.h"
#include "controller/reportgroupslots.h"
#include "imports/list/strlist.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "platform/menu.h"
#include "platform/waitcursor.h"
#include "resources/explorer_images.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CTreeCtrlGroups, CTreeCtrl)
IMPLEMENT_DYNAMIC(CReportGroupsDlg, CDialog)

BEGIN_MESSAGE_MAP(CTreeCtrlGroups, CTreeCtrl)
    ON_NOTIFY_REFLECT(TVN_BEGINDRAG, &CTreeCtrlGroups::OnBeginDrag)
    ON_NOTIFY_REFLECT(NM_RCLICK, &CTreeCtrlGroups::OnRightClick)
    ON_NOTIFY_REFLECT(TVN_BEGINLABELEDIT, &CTreeCtrlGroups::OnBeginLabelEdit)
    ON_NOTIFY_REFLECT(TVN_ENDLABELEDIT, &CTreeCtrlGroups::OnEndLabelEdit)
    ON_WM_MOUSEMOVE()
    ON_WM_LBUTTONUP()
    ON_WM_TIMER()
    ON_WM_DESTROY()
    ON_COMMAND(CTreeCtrlGroups::kNewGroupCommand, &CTreeCtrlGroups::OnNewReportGroup)
    ON_COMMAND(CTreeCtrlGroups::kDeleteCommand, &CTreeCtrlGroups::OnDeleteReportGroup)
    ON_COMMAND(CTreeCtrlGroups::kRenameCommand, &CTreeCtrlGroups::OnRenameReportGroup)
END_MESSAGE_MAP()

BEGIN_MESSAGE_MAP(CReportGroupsDlg, CDialog)
    ON_BN_CLICKED(CReportGroupsDlg::kApplyId, &CReportGroupsDlg::OnApply)
END_MESSAGE_MAP()

namespace {

constexpr const char* kDialogStatusText = "Use drag and drop to organize report groups.";
constexpr const char* kDialogRootText = "Report Groups";
constexpr const char* kDialogNewGroupTitle = "New Report Group";
// The explorer's pictures: the root, a group and an area, each with its selected picture.
constexpr int kDialogRootImage = 1;
constexpr int kDialogGroupImage = 23;
constexpr int kDialogAreaImage = 3;
// The order matters: LoadGroups reads these into values[0] to values[3] and picks title, number,
// display name and reference by index.
constexpr const char* kDialogAreaSlots[] = {reportgroupslots::kTitle, reportgroupslots::kNumber, "Display Name",
                                            reportgroupslots::kReference};

// Tree item data: a tagged pointer would hide the kind, so each item's data is the address of
// its record and the tree keeps which records are groups.
DWORD_PTR RecordData(const CObject* record)
{
    // Takes the address as a CObject pointer, so that the value stored in an item and the value
    // compared in GroupOf and AreaOf come from the same conversion.
    return reinterpret_cast<DWORD_PTR>(record);
}

} // namespace

// ---- The tree ----

CTreeCtrlGroups::CTreeCtrlGroups(ZovShell* shell) : m_shell(shell) {}

CTreeCtrlGroups::~CTreeCtrlGroups() = default;

// Searches the records for the item's data instead of casting it, so an area's item, the root
// (whose data is not set) and a null item all give nullptr. This is how the tree tells groups from
// areas.
CReportGroup* CTreeCtrlGroups::GroupOf(HTREEITEM item) const
{
    const DWORD_PTR data = item ? GetItemData(item) : 0;
    for (const auto& group : m_groups)
        if (RecordData(group.get()) == data)
            return group.get();
    return nullptr;
}

CArea* CTreeCtrlGroups::AreaOf(HTREEITEM item) const
{
    const DWORD_PTR data = item ? GetItemData(item) : 0;
    for (const auto& area : m_areas)
        if (RecordData(area.get()) == data)
            return area.get();
    return nullptr;
}

bool CTreeCtrlGroups::IsPipelineProject() const
{
    return m_shell && m_shell->IsPipelineProject();
}

// Needs the tree's window to exist, so the dialog calls it after its controls are attached. The
// records must be loaded before FillTree, which stores their addresses in the items.
void CTreeCtrlGroups::Initialize(CStatic* status)
{
    m_status = status;
    m_images.Create(16, 16, ILC_MASK | ILC_COLOR24, 25, 25);
    resources::AddExplorerImages(m_images);
    SetImageList(&m_images, TVSIL_NORMAL);
    m_noDropCursor = LoadCursor(nullptr, IDC_NO);
    m_dropCursor = LoadCursor(nullptr, IDC_ARROW);
    LoadGroups();
    FillTree();
    // Two lines at the top and two at the bottom scroll during a drag; InScrollMargin and
    // ScrollTick both use this height.
    m_scrollMargin = 2 * GetItemHeight();
    if (m_status)
        m_status->SetWindowText(kDialogStatusText);
}

// Builds sorted groups with sorted areas by inserting each area at its place. It adds to the
// records without clearing them, so a second call would list the loaded areas twice. Without a
// shell or a valid project the tree gets just its root.
void CTreeCtrlGroups::LoadGroups()
{
    if (!m_shell)
        return;
    CvlProject project(m_shell->GetUserInstance(), m_shell->GetProjectName().c_str(),
                       m_shell->GetScenarioName().c_str());
    if (!project.IsValid())
        return;
    CStrList names;
    project.GetAreas(names);
    const std::string file = project.ProjectFile();
    // From the last area to the first: a group takes the title of the first of its areas met.
    for (int index = names.GetCount() - 1; index >= 0; --index) {
        const CString& name = names.GetAt(index);
        CvlProjectObject object(name.c_str(), CvlZOVLib::GetClassId(file.c_str(), name.c_str()), &project);
        CString values[4];
        bool complete = object.IsValid();
        for (std::size_t slot = 0; complete && slot < 4; ++slot)
            complete = object.GetValue(kDialogAreaSlots[slot], values[slot]) != 0;
        // An area lacking one of the four values is left out of the tree, and WriteBack, which
        // walks the tree, then doesn't renumber it.
        if (!complete)
            continue;
        const int number = std::atoi(values[1].c_str());
        auto area = std::make_unique<CArea>(values[2], name, std::atoi(values[3].c_str()));
        // Finds the first group whose number is not smaller. With groups 1 and 4, number 3 stops
        // at 4 and a new group goes in before it, while number 4 reuses the group found.
        auto group = std::find_if(m_groups.begin(), m_groups.end(),
                                  [number](const auto& g) { return g->m_number >= number; });
        if (group == m_groups.end() || (*group)->m_number != number)
            group = m_groups.insert(group, std::make_unique<CReportGroup>(values[0], number));
        std::vector<CArea*>& areas = (*group)->m_areas;
        // An equal reference number goes in front of those already there. As the areas are read
        // from last to first, areas sharing a number end up in the project's order.
        const auto place = std::find_if(areas.begin(), areas.end(), [&area](const CArea* other) {
            return other->m_referenceNumber >= area->m_referenceNumber;
        });
        area->m_group = group->get();
        areas.insert(place, area.get());
        // Moving the unique_ptr leaves the area at its address, so the raw pointer just put into
        // the group stays valid. m_areas is the owner; the group only refers to it.
        m_areas.push_back(std::move(area));
    }
}

// Each item carries its record's address as data. The root gets none, which is why it counts as
// neither group nor area and is compared with m_root elsewhere. The selected picture is the one
// after the normal picture.
void CTreeCtrlGroups::FillTree()
{
    m_root = InsertItem(kDialogRootText, kDialogRootImage, kDialogRootImage, TVI_ROOT, TVI_LAST);
    for (const auto& group : m_groups) {
        const HTREEITEM groupItem = InsertItem(group->m_title.c_str(), kDialogGroupImage, kDialogGroupImage + 1, m_root, TVI_LAST);
        SetItemData(groupItem, RecordData(group.get()));
        for (const CArea* area : group->m_areas) {
            const HTREEITEM areaItem =
                InsertItem(area->m_displayName.c_str(), kDialogAreaImage, kDialogAreaImage + 1, groupItem, TVI_LAST);
            SetItemData(areaItem, RecordData(area));
        }
        Expand(groupItem, TVE_EXPAND);
    }
    Expand(m_root, TVE_EXPAND);
}

// ---- Menu, commands and label editing ----

std::vector<std::pair<UINT, CString>> CTreeCtrlGroups::MenuFor(HTREEITEM item) const
{
    std::vector<std::pair<UINT, CString>> entries;
    if (item && item == m_root) {
        // A pipeline project's pipeline group keeps its number: 90 others are the most.
        int numbered = 0;
        // In a pipeline project the group numbered 91 is not counted, so 90 others plus that one
        // close the menu entry, while 89 others still leave room. New groups carry number 0 and
        // are counted.
        for (HTREEITEM group = GetChildItem(m_root); group; group = GetNextSiblingItem(group))
            numbered += IsPipelineProject() && GroupOf(group)->m_number == kPipelineGroup ? 0 : 1;
        if (numbered < kMaxNumberedGroups)
            entries.emplace_back(kNewGroupCommand, kDialogNewGroupTitle);
    } else if (IsGroupItem(item)) {
        entries.emplace_back(kRenameCommand, "Rename");
        if (!ItemHasChildren(item))
            entries.emplace_back(kDeleteCommand, "Delete");
    }
    return entries;
}

// Works with two sets of coordinates: the hit test needs the cursor in client coordinates, the
// popup menu in screen coordinates.
void CTreeCtrlGroups::OnRightClick(NMHDR*, LRESULT* pResult)
{
    POINT screen;
    GetCursorPos(&screen);
    POINT client = screen;
    ScreenToClient(m_hWnd, &client);
    const HTREEITEM item = HitTest(client);
    if (!item)
        return;
    // Selected before the menu opens, because the delete and rename commands act on the selected
    // item and not on the one clicked.
    SelectItem(item);
    const auto entries = MenuFor(item);
    if (entries.empty())
        return;
    CMenu menu;
    menu.CreatePopupMenu();
    for (const auto& [command, text] : entries)
        menu.AppendMenu(MF_STRING, command, text.c_str());
    menu.TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
    *pResult = 1;
}

// The record gets number 0, a placeholder until WriteBack numbers the groups by their place in the
// tree. It is appended to m_groups whatever its number, so that vector is in ascending order only
// after loading.
void CTreeCtrlGroups::OnNewReportGroup()
{
    auto group = std::make_unique<CReportGroup>(kDialogNewGroupTitle, 0);
    const HTREEITEM item = InsertItem(kDialogNewGroupTitle, kDialogGroupImage, kDialogGroupImage + 1, m_root, TVI_LAST);
    SetItemData(item, RecordData(group.get()));
    m_groups.push_back(std::move(group));
}

void CTreeCtrlGroups::OnDeleteReportGroup()
{
    const HTREEITEM item = GetSelectedItem();
    CReportGroup* group = GroupOf(item);
    // Tested again here although the menu offers "Delete" only for a group without areas: deleting
    // an item also deletes its children, and those areas would vanish from the tree.
    if (!group || ItemHasChildren(item))
        return;
    // The item goes first, while the record its data points at still exists.
    DeleteItem(item);
    m_groups.erase(std::find_if(m_groups.begin(), m_groups.end(),
                                [group](const auto& g) { return g.get() == group; }));
}

void CTreeCtrlGroups::OnRenameReportGroup()
{
    if (const HTREEITEM item = GetSelectedItem(); IsGroupItem(item))
        EditLabel(item);
}

// A result of TRUE cancels the edit, so the root and the areas keep their labels and only groups
// can be renamed.
void CTreeCtrlGroups::OnBeginLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = IsGroupItem(reinterpret_cast<NMTVDISPINFO*>(pNMHDR)->item.hItem) ? FALSE : TRUE;
}

// The text pointer is null when the edit was cancelled, and FALSE then keeps the old label. TRUE
// makes the tree take the new text; the record's m_title is not changed, as WriteBack reads the
// title from the item.
void CTreeCtrlGroups::OnEndLabelEdit(NMHDR* pNMHDR, LRESULT* pResult)
{
    // The label is the group's title when the dialog writes back.
    *pResult = reinterpret_cast<NMTVDISPINFO*>(pNMHDR)->item.pszText ? TRUE : FALSE;
}

// ---- The drop rule ----

BOOL CTreeCtrlGroups::CanDrop(HTREEITEM dragged, HTREEITEM target) const
{
    if (!dragged || !target || dragged == m_root)
        return FALSE;
    if (IsGroupItem(dragged) && IsAreaItem(target))
        return FALSE;
    if (IsAreaItem(dragged) && target == m_root)
        return FALSE;
    return target != dragged;
}

// A group dropped on the root becomes the last group, and dropped on another group it follows that
// one. An area dropped on a group becomes its last area, and dropped on an area it follows it,
// possibly in a different group. In other cases parent stays null, which DropAt takes as no move.
void CTreeCtrlGroups::GetDropPlace(HTREEITEM dragged, HTREEITEM target, HTREEITEM& parent, HTREEITEM& after) const
{
    parent = nullptr;
    after = TVI_LAST;
    if (IsGroupItem(dragged)) {
        parent = m_root;
        after = target == m_root ? TVI_LAST : target;
    } else if (IsGroupItem(target)) {
        parent = target;
    } else if (IsAreaItem(target)) {
        parent = CTreeCtrl::GetParentItem(target);
        after = target;
    }
}

// Copies text, pictures, item data and state image, then the children in order by recursion. The
// copy points at the same records as the source, so no record is created or freed. The text comes
// from the item, which keeps a renamed label.
HTREEITEM CTreeCtrlGroups::CopyBranch(HTREEITEM item, HTREEITEM newParent, HTREEITEM after)
{
    int image = 0, selected = 0;
    GetItemImage(item, image, selected);
    const HTREEITEM copy = InsertItem(GetItemText(item).c_str(), image, selected, newParent, after);
    if (!copy)
        return nullptr;
    SetItemData(copy, GetItemData(item));
    SetItemState(copy, GetItemState(item, TVIS_STATEIMAGEMASK), TVIS_STATEIMAGEMASK);
    for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
        CopyBranch(child, copy, TVI_LAST);
    return copy;
}

// ---- Dragging ----

void CTreeCtrlGroups::OnBeginDrag(NMHDR* pNMHDR, LRESULT* pResult)
{
    *pResult = 0;
    BeginItemDrag(reinterpret_cast<NMTREEVIEW*>(pNMHDR)->itemNew.hItem);
}

// Any item can start a drag, even the root; CanDrop decides later. The old drop target is cleared
// so that a release before the first move can't use the target of an earlier drag.
BOOL CTreeCtrlGroups::BeginItemDrag(HTREEITEM item)
{
    m_dragItem = item;
    m_dropTarget = nullptr;
    m_dragImage.reset(CreateDragImage(item));
    // Without a picture no drag starts: m_dragging stays FALSE, and neither the capture nor the
    // tool tips have been touched.
    if (!m_dragImage)
        return FALSE;
    m_dragging = TRUE;
    m_dragImage->BeginDrag(0, POINT{0, 0});
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(m_hWnd, &cursor);
    CImageList::DragEnter(this, cursor);
    // The capture brings moves and the button's release here even when the cursor leaves the tree.
    // EndDragging gives it back and restores the tool tips that are switched off next.
    SetCapture();
    m_savedToolTips = SetToolTips(nullptr);
    return TRUE;
}

// With a margin of 32 and a client height of 200, y from 0 to 32 and from 168 to 200 lies in it.
// Points above or below the window do not.
bool CTreeCtrlGroups::InScrollMargin(int y) const
{
    CRect client;
    GetClientRect(&client);
    return (y >= 0 && y <= m_scrollMargin) || (y >= client.Height() - m_scrollMargin && y <= client.Height());
}

// Setting a timer with an id already in use replaces it, so one timer is enough for both the first
// delay and the repeat delay.
void CTreeCtrlGroups::ArmTimer(UINT delay)
{
    m_timerDelay = delay;
    SetTimer(kScrollTimer, delay);
}

void CTreeCtrlGroups::StopTimer()
{
    m_timerDelay = 0;
    KillTimer(kScrollTimer);
}

void CTreeCtrlGroups::OnMouseMove(UINT nFlags, CPoint point)
{
    if (m_dragging)
        DragMoveTo(point);
    CTreeCtrl::OnMouseMove(nFlags, point);
}

// Each move stops the timer and arms it anew only inside the margin, so scrolling begins once the
// mouse has rested there for the first delay. Off any item the last target is kept, and a drop
// would still go there.
void CTreeCtrlGroups::DragMoveTo(CPoint point)
{
    if (!m_dragging)
        return;
    StopTimer();
    CImageList::DragMove(point);
    if (const HTREEITEM hit = HitTest(point)) {
        m_dropTarget = hit;
        // The drag image is hidden while the highlight is redrawn, otherwise the tree would paint
        // under it and leave traces on the screen.
        CImageList::DragShowNolock(FALSE);
        SelectDropTarget(hit);
        CImageList::DragShowNolock(TRUE);
    }
    m_shownCursor = CanDrop(m_dragItem, m_dropTarget) ? m_dropCursor : m_noDropCursor;
    SetCursor(m_shownCursor);
    if (InScrollMargin(point.y))
        ArmTimer(kFirstDelay);
}

void CTreeCtrlGroups::OnTimer(UINT_PTR nIDEvent)
{
    if (nIDEvent != kScrollTimer) {
        CTreeCtrl::OnTimer(nIDEvent);
        return;
    }
    POINT cursor;
    GetCursorPos(&cursor);
    ScreenToClient(m_hWnd, &cursor);
    ScrollTick(cursor);
}

// Scrolls one line towards the edge the cursor is near. It arms the repeat delay at once, so after
// the first 250 ms the ticks follow every 200 ms while the mouse rests.
void CTreeCtrlGroups::ScrollTick(CPoint point)
{
    ArmTimer(kRepeatDelay);
    CRect client;
    GetClientRect(&client);
    const HTREEITEM firstBefore = GetFirstVisibleItem();
    UINT request;
    if (point.y >= 0 && point.y <= m_scrollMargin)
        request = SB_LINEUP;
    else if (point.y >= client.Height() - m_scrollMargin && point.y <= client.Height())
        request = SB_LINEDOWN;
    else
        return;
    CImageList::DragShowNolock(FALSE);
    SendMessage(WM_VSCROLL, request, 0);
    CImageList::DragShowNolock(TRUE);
    // The same first visible item means the tree has reached its end in that direction, so further
    // ticks would do nothing and the timer stops until the next move.
    if (GetFirstVisibleItem() == firstBefore) {
        StopTimer();
        return;
    }
    // The lines have moved under a resting cursor, so the item below it is looked up again; no
    // mouse move would report it.
    if (const HTREEITEM hit = HitTest(point)) {
        m_dropTarget = hit;
        SelectDropTarget(hit);
    }
}

// Undoes what BeginItemDrag set up, for a drop as well as a cancel. m_dragItem and m_dropTarget
// are left alone because DropAt still needs them afterwards. The image list is destroyed only
// after EndDrag has finished with it.
void CTreeCtrlGroups::EndDragging()
{
    StopTimer();
    m_dragging = FALSE;
    CImageList::DragLeave(this);
    CImageList::EndDrag();
    ReleaseCapture();
    m_dragImage.reset();
    SelectDropTarget(nullptr);
    SetToolTips(m_savedToolTips);
    m_savedToolTips = nullptr;
}

void CTreeCtrlGroups::OnLButtonUp(UINT nFlags, CPoint point)
{
    if (m_dragging)
        DropAt(point);
    CTreeCtrl::OnLButtonUp(nFlags, point);
}

// Ignores the point and uses the target last found by DragMoveTo or ScrollTick, the one
// highlighted for the user. The move itself is a copy of the branch followed by the deletion of
// the original.
void CTreeCtrlGroups::DropAt(CPoint)
{
    if (!m_dragging)
        return;
    EndDragging();
    if (m_status)
        m_status->SetWindowText(kDialogStatusText);
    HTREEITEM parent = nullptr;
    HTREEITEM after = TVI_LAST;
    if (CanDrop(m_dragItem, m_dropTarget))
        GetDropPlace(m_dragItem, m_dropTarget, parent, after);
    if (!parent)
        return;
    // Read before the original is deleted; CopyBranch doesn't carry over the expanded state.
    const bool expanded = IsExpanded(m_dragItem);
    const HTREEITEM copy = CopyBranch(m_dragItem, parent, after);
    if (!copy)
        return;
    // Only after the copy succeeded. If inserting it failed, the original would still be in its
    // place.
    DeleteItem(m_dragItem);
    m_dragItem = nullptr;
    SelectItem(copy);
    if (expanded)
        Expand(copy, TVE_EXPAND);
}

void CTreeCtrlGroups::CancelDrag()
{
    if (m_dragging)
        EndDragging();
}

// Escape during a drag ends only the drag. Passed on, the key would reach the dialog, which treats
// it as Cancel and closes.
BOOL CTreeCtrlGroups::PreTranslateMessage(MSG* pMsg)
{
    if (m_dragging && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_ESCAPE) {
        CancelDrag();
        return TRUE;
    }
    return CTreeCtrl::PreTranslateMessage(pMsg);
}

// The drag is cancelled while the window can still release the capture and stop the timer. The
// items go before the records, because their data holds the records' addresses.
void CTreeCtrlGroups::OnDestroy()
{
    CancelDrag();
    DeleteAllItems();
    m_areas.clear();
    m_groups.clear();
    CTreeCtrl::OnDestroy();
}

// ---- Writing back ----

void CTreeCtrlGroups::WriteBack()
{
    CWaitCursor wait;
    if (!m_shell || !m_root)
        return;
    CvlProject project(m_shell->GetUserInstance(), m_shell->GetProjectName().c_str(),
                       m_shell->GetScenarioName().c_str());
    if (!project.IsValid())
        return;
    const std::string file = project.ProjectFile();
    const bool pipelineProject = IsPipelineProject();
    int groupCounter = 0;
    int areaCounter = 0;
    for (HTREEITEM groupItem = GetChildItem(m_root); groupItem; groupItem = GetNextSiblingItem(groupItem)) {
        CReportGroup* group = GroupOf(groupItem);
        // A group without areas takes no number and is not stored, since the groups exist only as
        // values in their areas.
        if (!group || !ItemHasChildren(groupItem))
            continue;
        // Compares the number from loading, which WriteBack doesn't change. In a pipeline project,
        // groups in the order 91, A, B get 91, 1 and 2: the pipeline group uses up no number.
        const bool keepsPipelineNumber = pipelineProject && group->m_number == kPipelineGroup;
        const int number = keepsPipelineNumber ? kPipelineGroup : ++groupCounter;
        int inGroup = 0;
        const CString title = GetItemText(groupItem);
        for (HTREEITEM areaItem = GetChildItem(groupItem); areaItem; areaItem = GetNextSiblingItem(areaItem)) {
            CArea* area = AreaOf(areaItem);
            // areaCounter runs through all groups and inGroup restarts in each. After a first
            // group of 2 areas, the second group's first area gets 3 and 1. Both count before the
            // checks below, so a skipped area still uses its numbers.
            ++areaCounter;
            ++inGroup;
            if (!area)
                continue;
            CvlProjectObject object(area->m_objectName.c_str(),
                                    CvlZOVLib::GetClassId(file.c_str(), area->m_objectName.c_str()), &project);
            if (!object.IsValid())
                continue;
            reportgroupslots::WriteNumbers(object, title, number, areaCounter, inGroup);
            object.Commit();
            area->m_referenceNumber = areaCounter;
        }
    }
}

// ---- The dialog ----

CReportGroupsDlg::CReportGroupsDlg(ZovShell* shell, CWnd* parent)
    : CDialog(IDD, parent), m_shell(shell), m_groups(shell)
{
}

CReportGroupsDlg::~CReportGroupsDlg() = default;

void CReportGroupsDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, kStatusId, m_status);
    DDX_Control(pDX, kTreeId, m_groups);
}

BOOL CReportGroupsDlg::OnInitDialog()
{
    // The base class runs DoDataExchange, which attaches m_status and m_groups to their controls.
    // Initialize needs those windows, so it can't come earlier.
    CDialog::OnInitDialog();
    m_groups.Initialize(&m_status);
    return TRUE;
}

void CReportGroupsDlg::OnApply()
{
    m_groups.WriteBack();
    // Nothing here resets the flag, so IsModified still answers TRUE if the dialog is later closed
    // with Cancel.
    m_modified = 1;
}

void CReportGroupsDlg::OnOK()
{
    // Written before the base class closes the dialog, since OnDestroy removes the items WriteBack
    // reads.
    m_groups.WriteBack();
    m_modified = 1;
    CDialog::OnOK();
}
