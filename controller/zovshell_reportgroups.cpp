// The report groups' item handlers and commands: the group's menu, double click and selection,
// adding, renaming, relocating and deleting groups, and areas added under a group with the
// group's title and location. Groups live in the report-group view; without it nothing happens.
#include "controller/zovshell.h"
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

constexpr int kDeleteAnswer = 6;   // Yes
constexpr const char* kGroupDeleteRefusal =
    "A report group can not be deleted while the Area Spreadsheet View is open!";
constexpr const char* kGroupRenameRefusal =
    "A report group can not be renamed while the Area Spreadsheet View is open!";
constexpr const char* kGroupAddAreaRefusal = "An area can not be added while Area Spreadsheet View is open!";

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
    const ReportGroupTree* view = GetReportGroupView();
    CString text = view && view->IsPipelineReportGroup(id) ? itemmenus::kPipelineReportGroupMenu
                                                           : itemmenus::kReportGroupMenu;
    // A group's number is no object-tree id: its state is read as a group's.
    m_itemActions->menuState = itemmenus::MenuState{};
    ReadReportGroupMenuState();
    ResolveMenuFlags(text);
    DoReportGroupCommand(id, ChooseFromMenu(text, x, y));
    return 1;
}

int ZovShell::OnDblClkReportGroup(DWORD_PTR id, int, int)
{
    if (id == 0)
        return 0;
    const ReportGroupTree* view = GetReportGroupView();
    return DoReportGroupCommand(id, view && view->IsPipelineReportGroup(id) ? "Add Pipeline Area" : "Add Area");
}

int ZovShell::OnSelectReportGroup(DWORD_PTR id, int, int)
{
    auto* document = dynamic_cast<CComponentListDocument*>(m_documents->projectDoc);
    if (!document)
        return 0;
    document->SetSelectedRow(-1);
    CIdList areas;
    if (!GetReportGroupViewIds(id, areas))
        return 0;
    CIdList components;
    for (int i = 0; m_objTree && i < areas.GetCount(); ++i)
        m_objTree->GetAreaVlCompIds(areas.GetAt(i), components);
    document->ShowIdList(components, id, 0);
    return 1;
}

// ---- The group commands ----

int ZovShell::DeleteReportGroup(DWORD_PTR id)
{
    CWaitCursor wait;
    if (IsAreaSpreadsheetOpen()) {
        AfxMessageBox(kGroupDeleteRefusal, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    if (ConfirmDeleteReportGroup() != kDeleteAnswer)
        return 0;
    ReportGroupTree* view = GetReportGroupView();
    if (!view)
        return 0;
    CIdList areas;
    view->GetReportGroupAreas(id, areas);
    for (int i = 0; i < areas.GetCount(); ++i) {
        const DWORD_PTR area = areas.GetAt(i);
        const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(area) : nullptr;
        if (node && node->IsOriginSimulator())
            DeleteAreaMappings(area);
        DeleteAreaItem(area);
    }
    return view->RemoveReportGroup(id);
}

int ZovShell::RenameReportGroup(DWORD_PTR id)
{
    if (IsAreaSpreadsheetOpen()) {
        AfxMessageBox(kGroupRenameRefusal, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    ReportGroupTree* view = GetReportGroupView();
    return view ? view->BeginRenameReportGroup(id) : 0;
}

int ZovShell::EditReportGroupLocation(DWORD_PTR id)
{
    ReportGroupTree* view = GetReportGroupView();
    return view ? view->EditBatteryLimitLocation(id) : 0;
}

int ZovShell::AddReportGroup()
{
    ReportGroupTree* view = GetReportGroupView();
    return view ? view->AddReportGroup() : 0;
}

int ZovShell::AddPipelineReportGroup()
{
    ReportGroupTree* view = GetReportGroupView();
    return view ? view->AddPipelineReportGroup() : 0;
}

// ---- Areas under a group ----

int ZovShell::AddAreaToReportGroup(DWORD_PTR sourceId, DWORD_PTR reportGroupId)
{
    if (IsAreaSpreadsheetOpen()) {
        AfxMessageBox(kGroupAddAreaRefusal, MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    const DWORD_PTR id = AddNewArea(sourceId);
    if (!id)
        return 0;
    ReportGroupTree* view = GetReportGroupView();
    if (view) {
        const CString title = view->GetReportGroupName(reportGroupId);
        const CString location = view->GetReportGroupBatteryLimit(reportGroupId);
        WriteAreaObject(id, VL_CLASS_AREA, [&](CvlProjectObject& area) {
            area.SetValue(reportgroupslots::kTitle, title.c_str());
            area.SetValue(reportgroupslots::kLocation, location.c_str());
        });
        JoinReportGroupRow(id, reportGroupId, location);
    }
    PlacePlotPlanItem(id);
    QueueAdded(id);
    FlushTreeChanges();
    if (view)
        view->RenumberReportGroups();
    return 1;
}

int ZovShell::AddPipelineAreaToReportGroup(DWORD_PTR sourceId, DWORD_PTR reportGroupId)
{
    const DWORD_PTR id = AddPipelineArea(sourceId);
    if (!id)
        return 0;
    ReportGroupTree* view = GetReportGroupView();
    const CString title = view ? view->GetReportGroupName(reportGroupId) : CString();
    if (!title.IsEmpty()) {
        WriteAreaObject(id, VL_CLASS_PIPELINE_AREA, [&](CvlProjectObject& area) {
            area.SetValue(reportgroupslots::kTitle, title.c_str());
            area.SetValue(reportgroupslots::kNumber, static_cast<double>(static_cast<int>(static_cast<DWORD>(reportGroupId))));
        });
        if (auto* info = AreaRow(id)) {
            info->SetReportGroupTitle(title);
            info->SetReportGroupNumber(GroupNumberText(reportGroupId));
        }
    }
    PlacePlotPlanItem(id);
    QueueAdded(id);
    FlushTreeChanges();
    if (view)
        view->RenumberReportGroups();
    return 1;
}

void ZovShell::JoinReportGroupRow(DWORD_PTR areaId, DWORD_PTR reportGroupId, const CString& location)
{
    const ReportGroupTree* view = GetReportGroupView();
    CZOVItemListInfo* info = AreaRow(areaId);
    if (!view || !info)
        return;
    info->SetReportGroupTitle(view->GetReportGroupName(reportGroupId));
    info->SetReportGroupNumber(GroupNumberText(reportGroupId));
    info->SetBatteryLimitLocation(location);
}

int ZovShell::WriteAreaObject(DWORD_PTR id, int areaClass, const std::function<void(CvlProjectObject&)>& write)
{
    CString source, area;
    if (!m_objTree || !m_objTree->GetInfoArea(id, source, area))
        return 0;
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    CvlProjectObject object(area.c_str(), areaClass, &project);
    if (!object.IsValid())
        return 0;
    write(object);
    return object.Commit() ? 1 : 0;
}

CZOVItemListInfo* ZovShell::AreaRow(DWORD_PTR id) const
{
    const CZOVObjTreeNode* node = m_objTree ? m_objTree->GetNode(id) : nullptr;
    return node ? reinterpret_cast<CZOVItemListInfo*>(node->GetData()) : nullptr;
}

// ---- The report groups dialog ----

int ZovShell::ManageReportGroups()
{
    WorkspaceViews* trees = Views();
    if (!trees || !trees->EditReportGroups(CWnd::FromHandle(m_mainWindow)))
        return 1;
    RefreshAllItemAttributes();
    trees->RebuildProjectView();
    FlushTreeChanges();
    return 1;
}
