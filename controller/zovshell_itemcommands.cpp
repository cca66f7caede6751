// The command tables of the item menus: each kind's entries in the order a choice is matched
// against them, and the operation behind each. The evaluation also calls the area, component and
// several-components handlers with "Item Report" after it evaluated single items.
#include "controller/zovshell.h"
#include "controller/itemactionstate.h"

#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/registry/vlregistry.h"
#include "platform/msgbox.h"

#include <array>

namespace {

using itemmenus::MenuCommand;

constexpr int kNo = 7;
constexpr int kChooseReport = 0;
constexpr int kSingleItemReport = -1;
constexpr DWORD kReportChooserSetting = 1;
constexpr DWORD kReporterSetting = 2;
constexpr DWORD kHtmlReportSetting = 3;
constexpr const char* kTaskPrefix = " ";
constexpr const char* kResizeQuestion =
    "Are you sure you want to proceed with the ReSize?\n\n  (If you choose YES, some of the information from the "
    "previous sizing\n  will be deleted and you will NOT be able to CANCEL\n  and go back to the previous sizing "
    "results)";

// A choice of a custom task is its name after the leading blank.
const char* TaskName(const CString& choice)
{
    return choice.c_str() + 1;
}

// Runs a command and answers 1 whatever it answered: the entry was carried out.
template <typename Operation>
std::function<int()> Done(Operation operation)
{
    return [operation]() {
        operation();
        return 1;
    };
}

} // namespace

int ZovShell::ItemReportSetting()
{
    DWORD setting = kReportChooserSetting;
    if (!VlRegGetUserInfoDW("Settings", "View Evaluation Item Report", &setting))
        setting = kReportChooserSetting;
    return static_cast<int>(setting);
}

bool ZovShell::ConfirmResize()
{
    return AfxMessageBox(kResizeQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

int ZovShell::DoSourceCommand(DWORD_PTR id, const CString& choice, int viewCode)
{
    CString source;
    if (!m_objTree || !m_objTree->GetInfoSource(id, source))
        return 0;
    const auto reportUnlessReporter = [this] {
        if (ItemReportSetting() != kReporterSetting)
            SelectCapitalCostReport(kChooseReport, kSingleItemReport);
    };
    const std::array<MenuCommand, 12> commands = {{
        {"Add Area", false, Done([&] { AddAreaToSource(id); })},
        {"Paste", false, Done([&] { PasteAreaSpecs(id); })},
        {"Map", false, Done([&] { MapItems(id); })},
        {"Delete Mappings", false, Done([&] { DeleteSourceMappings(id); })},
        {"Import DI2000 Specs", false, Done([&] { ImportTransferFile(id); })},
        {"Collapse", false, Done([&] { CollapseTreeItem(id, viewCode); })},
        {kTaskPrefix, true, Done([&] { RunCustomTask(itemmenus::kProjectKind, TaskName(choice), nullptr); })},
        {"Expand", true, Done([&] { ExpandToAreas(id, viewCode); })},
        {"Add Report Group", true, Done([&] { AddReportGroup(); })},
        {"Add Pipeline Report Group", true, Done([&] { AddPipelineReportGroup(); })},
        {"Item Report", false, Done(reportUnlessReporter)},
        {"Evaluate Item", false, Done([&] {
             EvaluateProjectInPlace(id);
             QueueUpdated(id);
             FlushTreeChanges();
         })},
    }};
    return itemmenus::RunFirstMatch(choice, commands, 1);
}

int ZovShell::DoAreaCommand(DWORD_PTR id, const CString& choice)
{
    CString source, area;
    if (!m_objTree || !m_objTree->GetInfoArea(id, source, area))
        return 0;
    const std::array<MenuCommand, 10> commands = {{
        {"Add Project Component", false, Done([&] { AddProjectComponent(id); })},
        {"Modify", false, Done([&] { ModifyArea(id); })},
        {"Delete Mappings", false, Done([&] { DeleteAreaMappings(id); })},
        // A No changes nothing; the entry still counts as carried out, as the menu's callers
        // only tell a known area from an unknown one by the answer.
        {"Delete Area", false, Done([&] {
             if (ConfirmDeleteArea() != kNo)
                 DeleteAreaItem(id);
         })},
        {"Copy Specs", false, Done([&] { CopyAreaSpecsCommand(id); })},
        {"Paste", false, Done([&] { PasteIntoArea(id); })},
        {"Map", false, Done([&] { MapItems(id); })},
        {"Custom Model", true, Done([&] { ExportCustomModelOfItem(id); })},
        {"Item Report", false, Done([&] {
             if (ItemReportSetting() != kReporterSetting)
                 SelectCapitalCostReport(kChooseReport, kSingleItemReport);
         })},
        {"Evaluate Item", false, Done([&] {
             EvaluateArea(source.c_str(), area.c_str());
             QueueUpdated(id);
             FlushTreeChanges();
         })},
    }};
    return itemmenus::RunFirstMatch(choice, commands, 1);
}

int ZovShell::DoUnitOperationCommand(DWORD_PTR id, const CString& choice)
{
    CString source, area, block;
    if (!m_objTree || !m_objTree->GetInfoSimModel(id, source, area, block))
        return 0;
    const std::array<MenuCommand, 4> commands = {{
        {"View", false, Done([&] { ShowUnitOperationParameters(id); })},
        {"Map", false, Done([&] { MapItems(id); })},
        {"Delete Mappings", false, Done([&] { DeleteUnitOperationMappings(id); })},
        {kTaskPrefix, true, Done([&] { RunCustomTaskOnItem(itemmenus::kUnitOperationKind, TaskName(choice), id); })},
    }};
    return itemmenus::RunFirstMatch(choice, commands, 1);
}

int ZovShell::DoComponentCommand(DWORD_PTR id, const CString& choice)
{
    CString source, area, name;
    if (!m_objTree || !m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    const auto queueAndFlush = [this, id] {
        QueueUpdated(id);
        FlushTreeChanges();
    };
    const auto mark = [this, id, queueAndFlush](auto write) {
        // An item whose flags could not be read has no state to turn round.
        if (!m_itemActions->menuState.read)
            return;
        write();
        RefreshItemAttribute(id);
        queueAndFlush();
    };
    const std::array<MenuCommand, 15> commands = {{
        {"Edit Name", false, Done([&] {
             RenameComponent(id, nullptr);
             RefreshItemAttribute(id);
             queueAndFlush();
         })},
        {"Modify Item", false, Done([&] {
             ShowComponentParameters(id);
             queueAndFlush();
         })},
        {"Item Report", false, [&] { return ShowComponentItemReport(id); }},
        {"Evaluate Item", false, Done([&] {
             EvaluateItem(source.c_str(), area.c_str(), name.c_str());
             queueAndFlush();
         })},
        {"Size Item", false, [&] { return SizeFromMenu(id, 0, 0); }},
        {"Size Item (Interactive)", false, [&] { return SizeFromMenu(id, 1, 0); }},
        {"Re-Size", false, [&] { return SizeFromMenu(id, 0, 1); }},
        {"Select Materials", false, Done([&] {
             SelectMaterials(id);
             queueAndFlush();
         })},
        {"Cut", false, Done([&] { CutComponentCommand(id); })},
        {"Copy", false, Done([&] { CopyComponentCommand(id); })},
        {"Delete", false, [&] {
             if (ConfirmDeleteComponent() == kNo)
                 return 0;
             CIdList ids;
             ids.AddTail(id);
             DeleteComponents(&ids);
             return 1;
         }},
        {"Verified", false, Done([&] { mark([&] { SetUserVerified(id); }); })},
        {"Create Detailed Scheduling Data", false,
         Done([&] { mark([&] { SetScheduleDetails(id, itemmenus::kScheduleDetailsSlot); }); })},
        {kTaskPrefix, true, Done([&] { RunCustomTaskOnItem(itemmenus::kComponentKind, TaskName(choice), id); })},
        {"Custom Model", true, Done([&] { ExportCustomModelOfItem(id); })},
    }};
    return itemmenus::RunFirstMatch(choice, commands, 0);
}

int ZovShell::DoMultiComponentCommand(const CIdList* ids, const CString& choice)
{
    if (!ids || ids->GetCount() == 0 || !m_objTree)
        return 0;
    const auto refreshQueueAndFlush = [this, ids] {
        RefreshItemAttributes(ids);
        QueueUpdatedList(ids);
        FlushTreeChanges();
    };
    const auto sizeAll = [this, ids](int resize) {
        if (resize && !ConfirmResize())
            return 0;
        PrepareSizingSelectionOfItems(ids);
        SizeComponents(ids, 0, resize);
        RunComponentsCustomModels(ids);
        return 1;
    };
    const std::array<MenuCommand, 11> commands = {{
        {"Item Report", false, Done([&] {
             if (ItemReportSetting() != kHtmlReportSetting)
                 SelectCapitalCostReport(kChooseReport, kSingleItemReport);
         })},
        {"Evaluate Item", false, Done([&] {
             EvaluateItems(ids);
             QueueUpdatedList(ids);
             FlushTreeChanges();
         })},
        {"Size Item", false, [&] { return sizeAll(0); }},
        {"Re-Size", false, [&] { return sizeAll(1); }},
        {"Cut", false, Done([&] { CutComponentsCommand(ids); })},
        {"Copy", false, Done([&] { CopyComponentsCommand(ids); })},
        {"Delete", false, [&] { return ConfirmDeleteComponent() == kNo ? 0 : (DeleteComponents(ids), 1); }},
        {"Verified", false, Done([&] {
             SetUserVerifiedOnItems(ids);
             refreshQueueAndFlush();
         })},
        {"Create Detailed Scheduling Data", false, Done([&] {
             SetScheduleDetailsOnItems(ids, itemmenus::kScheduleDetailsSlot);
             refreshQueueAndFlush();
         })},
        {kTaskPrefix, true, Done([&] { RunCustomTask(itemmenus::kComponentKind, TaskName(choice), ids); })},
        {"Custom Model", true, Done([&] { ExportCustomModel(ids); })},
    }};
    return itemmenus::RunFirstMatch(choice, commands, 0);
}

int ZovShell::DoStreamCommand(DWORD_PTR id, const CString& choice)
{
    CString source, name;
    if (!m_objTree || !m_objTree->GetInfoStream(id, source, name))
        return 0;
    const std::array<MenuCommand, 5> commands = {{
        {"Modify", false, Done([&] {
             EditStream(id);
             FlushTreeChanges();
         })},
        {"Delete", false, [&] { return ConfirmDeleteComponent() == kNo ? 0 : (DeleteStream(id), 1); }},
        {"Disconnect", false, Done([&] { DisconnectStream(id, 1, 1); })},
        {"Reconnect Source", false, Done([&] { ReconnectStream(id, 1); })},
        {"Reconnect Sink", false, Done([&] { ReconnectStream(id, 0); })},
    }};
    return itemmenus::RunFirstMatch(choice, commands, 1);
}

int ZovShell::ShowComponentItemReport(DWORD_PTR id)
{
    CString source, area, name;
    if (!m_objTree || !m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    double referenceNumber = 0;
    {
        CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
        if (!project.IsValid())
            return 0;
        CvlProjectObject component(name.c_str(), itemmenus::kComponentClass, &project);
        if (!component.IsValid())
            return 0;
        if (!component.GetValue("__vl__REFERENCE_NUMBER", referenceNumber))
            referenceNumber = 0;
    }
    switch (ItemReportSetting()) {
    case kReporterSetting:
        RunReporterSingleItem(referenceNumber);
        break;
    case kReportChooserSetting:
        SelectCapitalCostReport(kChooseReport, kSingleItemReport);
        break;
    default:
        ShowItemReportOfItem(id);
        break;
    }
    return 1;
}

int ZovShell::SizeFromMenu(DWORD_PTR id, int interactive, int resize)
{
    if (resize && !ConfirmResize())
        return 0;
    CString source, area, name;
    if (!m_objTree || !m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    PrepareSizingSelection(name.c_str());
    // The menu entries pass interactive, single, re-size: Size Item 0 1 0, Size Item
    // (Interactive) 1 1 0, Re-Size 0 0 1.
    SizeComponent(id, interactive, resize ? 0 : 1, resize);
    RunComponentCustomModels(name.c_str());
    return 1;
}

int ZovShell::DoReportGroupCommand(DWORD_PTR id, const CString& choice)
{
    const DWORD_PTR sourceId = m_objTree ? m_objTree->GetSourceId("PROJ") : 0;
    const std::array<MenuCommand, 8> commands = {{
        {"Add Area", true, Done([&] { AddAreaToReportGroup(sourceId, id); })},
        {"Add Pipeline Area", true, Done([&] { AddPipelineAreaToReportGroup(sourceId, id); })},
        {"Delete Report Group", true, Done([&] { DeleteReportGroup(id); })},
        {"Rename Report Group", true, Done([&] { RenameReportGroup(id); })},
        {"Edit ISBL/OSBL Setting", true, Done([&] { EditReportGroupLocation(id); })},
        {"Paste", false, Done([&] { PasteAreaSpecsIntoReportGroup(id); })},
        {"Item Report", false, Done([&] {
             if (ItemReportSetting() != kReporterSetting)
                 SelectCapitalCostReport(kChooseReport, kSingleItemReport);
         })},
        {"Evaluate Item", false, Done([&] {
             EvaluateReportGroup(id);
             QueueUpdated(id);
             FlushTreeChanges();
         })},
    }};
    itemmenus::RunFirstMatch(choice, commands, 1);
    return 1;
}
