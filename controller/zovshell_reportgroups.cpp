// The report groups' item handlers and commands: the group's menu, double click and selection,
// adding, renaming, relocating and deleting groups, and areas added under a group with the
// group's title and location. Groups live in the report-group view; without it nothing happens.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/projectops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/componentlistdocument.h"
#include "controller/diagramdocuments.h"
#include "controller/itemactionstate.h"

#include "controller/itemlistinfo.h"
#include "controller/itemmenus.h"
#include "controller/reportgroupslots.h"
#include "controller/reportgrouptree.h"
#include "controller/workspaceviews.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/document.h"
#include "platform/msgbox.h"
#include "platform/waitcursor.h"


namespace {

// Carries out what a user does with report groups: clicks, menu commands, and the adding, renaming
// and deleting of groups and of the areas below them. The menu and the double click both end in
// DoReportGroupCommand with the command's text. A group's id is its number in the report-group
// view, while areas and components have ids in the object tree, so the two must not be mixed. A
// new area is created first, then given the group's data in the project and in its list row, then
// placed, queued and flushed, and the groups are renumbered last.
constexpr int kDeleteAnswer = 6;   // Yes
constexpr const char* kGroupDeleteRefusal =
    "A report group can not be deleted while the Area Spreadsheet View is open!";
constexpr const char* kGroupRenameRefusal =
    "A report group can not be renamed while the Area Spreadsheet View is open!";
constexpr const char* kGroupAddAreaRefusal = "An area can not be added while Area Spreadsheet View is open!";

// The id is pointer sized but "%d" reads an int, so it is narrowed before formatting; group 91
// gives "91".
CString GroupNumberText(DWORD_PTR reportGroupId)
{
    CString text;
    text.Format("%d", static_cast<int>(static_cast<DWORD>(reportGroupId)));
    return text;
}

} // namespace

// ---- Clicks and selection ----

int ZovShell::OnRightClickReportGroup(DWORD_PTR id, int x, int y)
{
    const ReportGroupTree* view = ViewOps::GetReportGroupView(*this);
    // Without a view the plain group menu is used, since nothing then tells a pipeline group
    // apart.
    CString text = view && view->IsPipelineReportGroup(id) ? itemmenus::kPipelineReportGroupMenu
                                                           : itemmenus::kReportGroupMenu;
    // A group's number is no object-tree id: its state is read as a group's.
    m_itemActions->menuState = itemmenus::MenuState{};
    ItemOps::ReadReportGroupMenuState(*this);
    // Works on text itself, so it has to run after the state is read and before the menu is shown
    // from that text.
    ItemOps::ResolveMenuFlags(*this, text);
    // The command's own result is dropped; the click counts as handled even when nothing was
    // chosen.
    ItemOps::DoReportGroupCommand(*this, id, ItemOps::ChooseFromMenu(text, x, y));
    return 1;
}

// "Add Pipeline Area" on the pipeline group, else "Add Area"; 0 for id 0.
int ZovShell::OnDblClkReportGroup(DWORD_PTR id, int, int)
{
    if (id == 0)
        return 0;
    const ReportGroupTree* view = ViewOps::GetReportGroupView(*this);
    return ItemOps::DoReportGroupCommand(*this, id, view && view->IsPipelineReportGroup(id) ? "Add Pipeline Area" : "Add Area");
}

// The components of the group's areas in the list; 0 without project document or group.
int ZovShell::OnSelectReportGroup(DWORD_PTR id, int, int)
{
    auto* document = dynamic_cast<CComponentListDocument*>(m_documents->projectDoc);
    if (!document)
        return 0;
    // Cleared before the group is looked up, so the old row is deselected even when the lookup
    // fails and 0 is returned.
    document->SetSelectedRow(-1);
    CIdList areas;
    if (!GetReportGroupViewIds(id, areas))
        return 0;
    CIdList components;
    // The same list is handed over for each area, so the components of the whole group gather in
    // it. Without an object tree the loop does not run and an empty list is shown.
    for (int i = 0; m_objTree && i < areas.GetCount(); ++i)
        m_objTree->GetAreaVlCompIds(areas.GetAt(i), components);
    document->ShowIdList(components, id, 0);
    return 1;
}

// ---- The group commands ----

// Refused while the area spreadsheet is open; after the question the group's areas leave
// the project and the group the view. 1 when done.
int ZovShell::DeleteReportGroup(DWORD_PTR id)
{
    // Shows the wait cursor until the method returns, on each of its exits.
    CWaitCursor wait;
    if (IsAreaSpreadsheetOpen()) {
        AfxMessageBox(kGroupDeleteRefusal, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (ProjectOps::ConfirmDeleteReportGroup() != kDeleteAnswer)
        return 0;
    ReportGroupTree* view = ViewOps::GetReportGroupView(*this);
    if (!view)
        return 0;
    // The ids are collected before anything is deleted, so the loop does not depend on a group
    // that shrinks while it runs.
    CIdList areas;
    view->GetReportGroupAreas(id, areas);
    for (int i = 0; i < areas.GetCount(); ++i) {
        const DWORD_PTR area = areas.GetAt(i);
        const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(area) : nullptr;
        // An origin simulator area also has mappings to delete. The node is read and the mappings
        // go first, while the area is still in the tree.
        if (node && node->IsOriginSimulator())
            ItemOps::DeleteAreaMappings(*this, area);
        ItemOps::DeleteAreaItem(*this, area);
    }
    // The group goes last, after its areas, and the view's answer becomes the result; results of
    // the single area deletions are not looked at.
    return view->RemoveReportGroup(id);
}

// Returns 0 when the open area spreadsheet forbids the rename or there is no view; otherwise the
// view takes over and its result is returned.
int ZovShell::ItemOps::RenameReportGroup(ZovShell& shell, DWORD_PTR id)
{
    if (shell.IsAreaSpreadsheetOpen()) {
        AfxMessageBox(kGroupRenameRefusal, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    ReportGroupTree* view = ViewOps::GetReportGroupView(shell);
    return view ? view->BeginRenameReportGroup(id) : 0;
}

int ZovShell::ItemOps::EditReportGroupLocation(ZovShell& shell, DWORD_PTR id)
{
    ReportGroupTree* view = ViewOps::GetReportGroupView(shell);
    return view ? view->EditBatteryLimitLocation(id) : 0;
}

// A new, empty group ("New Report Group"); 0 at 90 groups.
int ZovShell::AddReportGroup()
{
    ReportGroupTree* view = ViewOps::GetReportGroupView(*this);
    return view ? view->AddReportGroup() : 0;
}

// The pipeline group (91); 0 when it exists.
int ZovShell::AddPipelineReportGroup()
{
    ReportGroupTree* view = ViewOps::GetReportGroupView(*this);
    return view ? view->AddPipelineReportGroup() : 0;
}

// ---- Areas under a group ----

int ZovShell::ItemOps::AddAreaToReportGroup(ZovShell& shell, DWORD_PTR sourceId, DWORD_PTR reportGroupId)
{
    if (shell.IsAreaSpreadsheetOpen()) {
        AfxMessageBox(kGroupAddAreaRefusal, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // An id of 0 means no area was made; leaving here keeps the plot plan, the queue and the
    // numbering untouched.
    const DWORD_PTR id = TreeOps::AddNewArea(shell, sourceId);
    if (!id)
        return 0;
    ReportGroupTree* view = ViewOps::GetReportGroupView(shell);
    // The area already exists at this point. Without a view it is still placed and queued below,
    // only without title and location.
    if (view) {
        const CString title = view->GetReportGroupName(reportGroupId);
        const CString location = view->GetReportGroupBatteryLimit(reportGroupId);
        // The callback runs before WriteAreaObject returns, so capturing the local title and
        // location by reference is valid.
        ItemOps::WriteAreaObject(shell, id, VL_CLASS_AREA, [&](CvlProjectObject& area) {
            area.SetValue(reportgroupslots::kTitle, title.c_str());
            area.SetValue(reportgroupslots::kLocation, location.c_str());
        });
        // Puts the same title and location in the list row as were just written to the project,
        // and adds the group number, so the list agrees without being read again.
        ItemOps::JoinReportGroupRow(shell, id, reportGroupId, location);
    }
    TreeOps::PlacePlotPlanItem(shell, id);
    TreeOps::QueueAdded(shell, id);
    // Flushed after the area is queued and before the renumbering, so the view numbers its groups
    // with the new area delivered.
    shell.FlushTreeChanges();
    if (view)
        view->RenumberReportGroups();
    return 1;
}

int ZovShell::ItemOps::AddPipelineAreaToReportGroup(ZovShell& shell, DWORD_PTR sourceId, DWORD_PTR reportGroupId)
{
    const DWORD_PTR id = TreeOps::AddPipelineArea(shell, sourceId);
    if (!id)
        return 0;
    ReportGroupTree* view = ViewOps::GetReportGroupView(shell);
    const CString title = view ? view->GetReportGroupName(reportGroupId) : CString();
    // The title is empty without a view or for a group without a name; the area is then added
    // without any group data.
    if (!title.IsEmpty()) {
        ItemOps::WriteAreaObject(shell, id, VL_CLASS_PIPELINE_AREA, [&](CvlProjectObject& area) {
            area.SetValue(reportgroupslots::kTitle, title.c_str());
            // The project object takes the number as a double, so group 91 is stored as 91.0,
            // while the list row below gets the text "91".
            area.SetValue(reportgroupslots::kNumber, static_cast<double>(static_cast<int>(static_cast<DWORD>(reportGroupId))));
        });
        if (auto* info = ItemOps::AreaRow(shell, id)) {
            info->SetReportGroupTitle(title);
            info->SetReportGroupNumber(GroupNumberText(reportGroupId));
        }
    }
    TreeOps::PlacePlotPlanItem(shell, id);
    TreeOps::QueueAdded(shell, id);
    shell.FlushTreeChanges();
    if (view)
        view->RenumberReportGroups();
    return 1;
}

// Changes only the list row; the caller writes the project object itself. Without a view or a row
// it does nothing.
void ZovShell::ItemOps::JoinReportGroupRow(ZovShell& shell, DWORD_PTR areaId, DWORD_PTR reportGroupId, const CString& location)
{
    const ReportGroupTree* view = ViewOps::GetReportGroupView(shell);
    CZOVItemListInfo* info = ItemOps::AreaRow(shell, areaId);
    if (!view || !info)
        return;
    info->SetReportGroupTitle(view->GetReportGroupName(reportGroupId));
    info->SetReportGroupNumber(GroupNumberText(reportGroupId));
    info->SetBatteryLimitLocation(location);
}

// Opens the area's project object, lets the callback set values and commits them. It returns 0
// when the id is no known area, the object is not valid or the commit fails; in the first two
// cases the callback is not called. The callback must not keep the reference, as the object is
// gone on return.
int ZovShell::ItemOps::WriteAreaObject(ZovShell& shell, DWORD_PTR id, int areaClass, const std::function<void(CvlProjectObject&)>& write)
{
    CString source, area;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoArea(id, source, area))
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    // The object is given a pointer to project, so project is declared first and therefore
    // destroyed after it.
    CvlProjectObject object(area.c_str(), areaClass, &project);
    if (!object.IsValid())
        return 0;
    write(object);
    return object.Commit() ? 1 : 0;
}

// The node's data is cast without a check, so pass only ids of nodes whose data is a list row. The
// caller does not own the row, and gets null when there is no tree or no such node.
CZOVItemListInfo* ZovShell::ItemOps::AreaRow(const ZovShell& shell, DWORD_PTR id)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(id) : nullptr;
    return node ? reinterpret_cast<CZOVItemListInfo*>(node->GetData()) : nullptr;
}

// ---- The report groups dialog ----

// Shows the report groups dialog; after a change the areas' rows and the project view are
// made anew. 1 when the dialog ran.
int ZovShell::ManageReportGroups()
{
    WorkspaceViews* trees = Views();
    // No views, or a dialog that ends without a change, skips the refresh below; the result is 1
    // here as well.
    if (!trees || !trees->EditReportGroups(CWnd::FromHandle(m_mainWindow)))
        return 1;
    // The rows are brought up to date before the project view is rebuilt, and the tree changes are
    // flushed last.
    TreeOps::RefreshAllItemAttributes(*this);
    trees->RebuildProjectView();
    FlushTreeChanges();
    return 1;
}
