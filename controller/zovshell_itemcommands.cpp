// The command tables of the item menus: each kind's entries in the order a choice is matched
// against them, and the operation behind each. The evaluation also calls the area, component and
// several-components handlers with "Item Report" after it evaluated single items.
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/evaluationops.h"
#include "controller/itemops.h"
#include "controller/projectops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/itemactionstate.h"

#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/registry/vlregistry.h"
#include "platform/msgbox.h"

#include <array>

namespace {

using itemmenus::MenuCommand;

// Equals the Win32 IDNO button code. The delete entries compare the answer of the ProjectOps
// confirmation calls with it, so this one value is what holds a deletion back.
constexpr int kNo = 7;
constexpr int kChooseReport = 0;
constexpr int kSingleItemReport = -1;
// Also the fallback of ItemReportSetting when the user's value can't be read, so a user without a
// stored setting gets the report chooser.
constexpr DWORD kReportChooserSetting = 1;
constexpr DWORD kReporterSetting = 2;
// Tested by name only in the several-components table. ShowComponentItemReport has no case for it
// and reaches it through its default branch.
constexpr DWORD kHtmlReportSetting = 3;
// No other entry in these tables starts with a blank, so a choice with a leading blank can't be
// meant for one of the fixed commands.
constexpr const char* kTaskPrefix = " ";
constexpr const char* kResizeQuestion =
    "Are you sure you want to proceed with the ReSize?\n\n  (If you choose YES, some of the information from the "
    "previous sizing\n  will be deleted and you will NOT be able to CANCEL\n  and go back to the previous sizing "
    "results)";

// A choice of a custom task is its name after the leading blank.
const char* TaskName(const CString& choice)
{
    // " Pump check" yields "Pump check". The choice must hold at least its leading blank, and the
    // result points into the buffer of choice, so it is valid only while that string lives
    // unchanged.
    return choice.c_str() + 1;
}

// Runs a command and answers 1 whatever it answered: the entry was carried out.
template <typename Operation>
std::function<int()> Done(Operation operation)
{
    // The operation is copied into the returned function, but whatever it captured by reference is
    // not. The tables below are locals run before their handler returns, which keeps those
    // references alive. Entries whose own answer matters, such as a delete the user can decline,
    // are left unwrapped.
    return [operation]() {
        operation();
        return 1;
    };
}

} // namespace

// Reads the user's choice of item report afresh on each call, so a changed setting takes effect at
// the next command without a restart.
int ZovShell::ItemOps::ItemReportSetting()
{
    DWORD setting = kReportChooserSetting;
    // The value is assigned again on failure, so the fallback holds whatever the failed read left
    // in the variable.
    if (!VlRegGetUserInfoDW("Settings", "View Evaluation Item Report", &setting))
        setting = kReportChooserSetting;
    return static_cast<int>(setting);
}

// True only for an explicit Yes. A No, or a message box that could not be shown, counts as a
// refusal, and the callers then return before they size anything.
bool ZovShell::ItemOps::ConfirmResize()
{
    return AfxMessageBox(kResizeQuestion, MB_YESNO | MB_ICONQUESTION) == IDYES;
}

// Runs one choice from the menu of a source item. It answers 0 when there is no object tree or the
// tree doesn't know id as a source; the name fetched for that check is not used by the entries.
int ZovShell::ItemOps::DoSourceCommand(ZovShell& shell, DWORD_PTR id, const CString& choice, int viewCode)
{
    CString source;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoSource(id, source))
        return 0;
    // With setting 2 nothing is opened here, while 1, 3 or another value opens the report chooser.
    // The entry answers 1 in both cases because it is wrapped in Done.
    const auto reportUnlessReporter = [&shell] {
        if (ItemOps::ItemReportSetting() != kReporterSetting)
            EvaluationOps::SelectCapitalCostReport(shell, kChooseReport, kSingleItemReport);
    };
    // The array length has to follow the number of entries. A length that is too large still
    // compiles and leaves blank commands without an operation at the end, while one that is too
    // small is rejected by the compiler.
    const std::array<MenuCommand, 12> commands = {{
        {"Add Area", false, Done([&] { ItemOps::AddAreaToSource(shell, id); })},
        {"Paste", false, Done([&] { ItemOps::PasteAreaSpecs(shell, id); })},
        {"Map", false, Done([&] { shell.MapItems(id); })},
        {"Delete Mappings", false, Done([&] { ItemOps::DeleteSourceMappings(shell, id); })},
        {"Import DI2000 Specs", false, Done([&] { SimulatorOps::ImportTransferFile(shell, id); })},
        {"Collapse", false, Done([&] { ViewOps::CollapseTreeItem(shell, id, viewCode); })},
        {kTaskPrefix, true, Done([&] { EvaluationOps::RunCustomTask(shell, itemmenus::kProjectKind, TaskName(choice), nullptr); })},
        {"Expand", true, Done([&] { shell.ExpandToAreas(id, viewCode); })},
        {"Add Report Group", true, Done([&] { shell.AddReportGroup(); })},
        {"Add Pipeline Report Group", true, Done([&] { shell.AddPipelineReportGroup(); })},
        {"Item Report", false, Done(reportUnlessReporter)},
        {"Evaluate Item", false, Done([&] {
             // The evaluation comes first, so that the item is queued as updated with its new
             // results, and the flush comes last, so that it finds the item already queued.
             EvaluationOps::EvaluateProjectInPlace(shell, id);
             TreeOps::QueueUpdated(shell, id);
             shell.FlushTreeChanges();
         })},
    }};
    return itemmenus::RunFirstMatch(choice, commands, 1);
}

int ZovShell::ItemOps::DoAreaCommand(ZovShell& shell, DWORD_PTR id, const CString& choice)
{
    // Filled by the lookup below and captured by reference in the table, where the evaluation
    // entry passes both names on. The lookup therefore has to succeed before the table is run.
    CString source, area;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoArea(id, source, area))
        return 0;
    const std::array<MenuCommand, 10> commands = {{
        {"Add Project Component", false, Done([&] { ItemOps::AddProjectComponent(shell, id); })},
        {"Modify", false, Done([&] { BasisOps::ModifyArea(shell, id); })},
        {"Delete Mappings", false, Done([&] { ItemOps::DeleteAreaMappings(shell, id); })},
        // A No changes nothing; the entry still counts as carried out, as the menu's callers
        // only tell a known area from an unknown one by the answer.
        {"Delete Area", false, Done([&] {
             if (ProjectOps::ConfirmDeleteArea() != kNo)
                 ItemOps::DeleteAreaItem(shell, id);
         })},
        {"Copy Specs", false, Done([&] { ItemOps::CopyAreaSpecsCommand(shell, id); })},
        {"Paste", false, Done([&] { ItemOps::PasteIntoArea(shell, id); })},
        {"Map", false, Done([&] { shell.MapItems(id); })},
        {"Custom Model", true, Done([&] { ItemOps::ExportCustomModelOfItem(shell, id); })},
        {"Item Report", false, Done([&] {
             // The same rule as for a source: setting 2 leaves the chooser closed, and the entry
             // still counts as carried out.
             if (ItemOps::ItemReportSetting() != kReporterSetting)
                 EvaluationOps::SelectCapitalCostReport(shell, kChooseReport, kSingleItemReport);
         })},
        {"Evaluate Item", false, Done([&] {
             EvaluationOps::EvaluateArea(shell, source.c_str(), area.c_str());
             TreeOps::QueueUpdated(shell, id);
             shell.FlushTreeChanges();
         })},
    }};
    return itemmenus::RunFirstMatch(choice, commands, 1);
}

int ZovShell::ItemOps::DoUnitOperationCommand(ZovShell& shell, DWORD_PTR id, const CString& choice)
{
    // The three names serve the check that id is a unit operation. The entries themselves work
    // from id, and the custom task gets it together with the unit operation kind.
    CString source, area, block;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoSimModel(id, source, area, block))
        return 0;
    const std::array<MenuCommand, 4> commands = {{
        {"View", false, Done([&] { BasisOps::ShowUnitOperationParameters(shell, id); })},
        {"Map", false, Done([&] { shell.MapItems(id); })},
        {"Delete Mappings", false, Done([&] { ItemOps::DeleteUnitOperationMappings(shell, id); })},
        {kTaskPrefix, true, Done([&] { EvaluationOps::RunCustomTaskOnItem(shell, itemmenus::kUnitOperationKind, TaskName(choice), id); })},
    }};
    return itemmenus::RunFirstMatch(choice, commands, 1);
}

// Runs one choice from the menu of a single component. Unlike the source and area tables, some
// entries pass on their own answer: the item report, the three sizing entries and the delete can
// give 0 when the item is not found or the user declines.
int ZovShell::ItemOps::DoComponentCommand(ZovShell& shell, DWORD_PTR id, const CString& choice)
{
    CString source, area, name;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    // Shared ending of the entries that change the component. Queueing must precede the flush, or
    // this item would not be part of what is flushed.
    const auto queueAndFlush = [&shell, id] {
        TreeOps::QueueUpdated(shell, id);
        shell.FlushTreeChanges();
    };
    // Wraps a change of an item flag: write the flag, refresh the item's attribute in the tree,
    // then queue and flush. The refresh has to follow the write to pick up the new state. When the
    // flags were not read, all of these steps are skipped, yet the entry still answers 1 through
    // Done.
    const auto mark = [&shell, id, queueAndFlush](auto write) {
        // An item whose flags could not be read has no state to turn round.
        if (!shell.m_itemActions->menuState.read)
            return;
        write();
        TreeOps::RefreshItemAttribute(shell, id);
        queueAndFlush();
    };
    const std::array<MenuCommand, 15> commands = {{
        {"Edit Name", false, Done([&] {
             // The refresh runs after the rename, and the item is queued last, so the tree is
             // updated from the finished change.
             TreeOps::RenameComponent(shell, id, nullptr);
             TreeOps::RefreshItemAttribute(shell, id);
             queueAndFlush();
         })},
        {"Modify Item", false, Done([&] {
             shell.ShowComponentParameters(id);
             queueAndFlush();
         })},
        {"Item Report", false, [&] { return ItemOps::ShowComponentItemReport(shell, id); }},
        {"Evaluate Item", false, Done([&] {
             EvaluationOps::EvaluateItem(shell, source.c_str(), area.c_str(), name.c_str());
             queueAndFlush();
         })},
        {"Size Item", false, [&] { return ItemOps::SizeFromMenu(shell, id, 0, 0); }},
        {"Size Item (Interactive)", false, [&] { return ItemOps::SizeFromMenu(shell, id, 1, 0); }},
        {"Re-Size", false, [&] { return ItemOps::SizeFromMenu(shell, id, 0, 1); }},
        {"Select Materials", false, Done([&] {
             BasisOps::SelectMaterials(shell, id);
             queueAndFlush();
         })},
        {"Cut", false, Done([&] { ItemOps::CutComponentCommand(shell, id); })},
        {"Copy", false, Done([&] { ItemOps::CopyComponentCommand(shell, id); })},
        {"Delete", false, [&] {
             // A No answers 0 here, whereas a declined area deletion answers 1, so a caller can
             // tell that the component is still there.
             if (ProjectOps::ConfirmDeleteComponent() == kNo)
                 return 0;
             // DeleteComponents takes a list, so a single component is passed as a list of one and
             // shares the deletion path of the several-components menu. The list is a local and
             // ends with this entry.
             CIdList ids;
             ids.AddTail(id);
             ItemOps::DeleteComponents(shell, &ids);
             return 1;
         }},
        {"Verified", false, Done([&] { mark([&] { EvaluationOps::SetUserVerified(shell, id); }); })},
        {"Create Detailed Scheduling Data", false,
         Done([&] { mark([&] { shell.SetScheduleDetails(id, itemmenus::kScheduleDetailsSlot); }); })},
        {kTaskPrefix, true, Done([&] { EvaluationOps::RunCustomTaskOnItem(shell, itemmenus::kComponentKind, TaskName(choice), id); })},
        {"Custom Model", true, Done([&] { ItemOps::ExportCustomModelOfItem(shell, id); })},
    }};
    return itemmenus::RunFirstMatch(choice, commands, 0);
}

// Runs one choice on a whole selection. A null or empty list, or a missing tree, answers 0 before
// the table is built. The ids are not looked up in the tree here, so the operations receive them
// as given.
int ZovShell::ItemOps::DoMultiComponentCommand(ZovShell& shell, const CIdList* ids, const CString& choice)
{
    if (!ids || ids->GetCount() == 0 || !shell.m_objTree)
        return 0;
    // The list counterpart of the steps after a flag change on one component: attributes are
    // refreshed for all ids, then all are queued, and one flush serves the whole selection.
    const auto refreshQueueAndFlush = [&shell, ids] {
        TreeOps::RefreshItemAttributes(shell, ids);
        TreeOps::QueueUpdatedList(shell, ids);
        shell.FlushTreeChanges();
    };
    // Sizes the whole selection after at most one question: a re-size asks once for all items, and
    // a No returns 0 before anything is prepared. The selection is prepared before the sizing, and
    // the custom models run after it. A plain Size Item passes 0 and is never asked about.
    const auto sizeAll = [&shell, ids](int resize) {
        if (resize && !ItemOps::ConfirmResize())
            return 0;
        ItemOps::PrepareSizingSelectionOfItems(shell, ids);
        ItemOps::SizeComponents(shell, ids, 0, resize);
        ItemOps::RunComponentsCustomModels(shell, ids);
        return 1;
    };
    const std::array<MenuCommand, 11> commands = {{
        {"Item Report", false, Done([&] {
             // The closed case is setting 3 here, not 2 as in the source, area and report group
             // tables. With setting 2 this entry does open the chooser.
             if (ItemOps::ItemReportSetting() != kHtmlReportSetting)
                 EvaluationOps::SelectCapitalCostReport(shell, kChooseReport, kSingleItemReport);
         })},
        {"Evaluate Item", false, Done([&] {
             // An evaluation queues and flushes the items without the attribute refresh that the
             // flag entries below perform.
             shell.EvaluateItems(ids);
             TreeOps::QueueUpdatedList(shell, ids);
             shell.FlushTreeChanges();
         })},
        {"Size Item", false, [&] { return sizeAll(0); }},
        {"Re-Size", false, [&] { return sizeAll(1); }},
        {"Cut", false, Done([&] { ItemOps::CutComponentsCommand(shell, ids); })},
        {"Copy", false, Done([&] { ItemOps::CopyComponentsCommand(shell, ids); })},
        {"Delete", false, [&] { return ProjectOps::ConfirmDeleteComponent() == kNo ? 0 : (ItemOps::DeleteComponents(shell, ids), 1); }},
        {"Verified", false, Done([&] {
             EvaluationOps::SetUserVerifiedOnItems(shell, ids);
             refreshQueueAndFlush();
         })},
        {"Create Detailed Scheduling Data", false, Done([&] {
             EvaluationOps::SetScheduleDetailsOnItems(shell, ids, itemmenus::kScheduleDetailsSlot);
             refreshQueueAndFlush();
         })},
        {kTaskPrefix, true, Done([&] { EvaluationOps::RunCustomTask(shell, itemmenus::kComponentKind, TaskName(choice), ids); })},
        {"Custom Model", true, Done([&] { ItemOps::ExportCustomModel(shell, ids); })},
    }};
    return itemmenus::RunFirstMatch(choice, commands, 0);
}

// Runs one choice from the menu of a stream. Its delete asks the same question as a component's
// and answers 0 on a No; otherwise the comma expression deletes the stream first and then yields
// 1. The two reconnect entries differ only in the last argument, 1 for the source end and 0 for
// the sink end.
int ZovShell::ItemOps::DoStreamCommand(ZovShell& shell, DWORD_PTR id, const CString& choice)
{
    CString source, name;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoStream(id, source, name))
        return 0;
    const std::array<MenuCommand, 5> commands = {{
        {"Modify", false, Done([&] {
             // Only the flush follows the edit at this point; unlike the component entries, this
             // one queues nothing itself.
             SimulatorOps::EditStream(shell, id);
             shell.FlushTreeChanges();
         })},
        {"Delete", false, [&] { return ProjectOps::ConfirmDeleteComponent() == kNo ? 0 : (shell.DeleteStream(id), 1); }},
        {"Disconnect", false, Done([&] { SimulatorOps::DisconnectStream(shell, id, 1, 1); })},
        {"Reconnect Source", false, Done([&] { shell.ReconnectStream(id, 1); })},
        {"Reconnect Sink", false, Done([&] { shell.ReconnectStream(id, 0); })},
    }};
    return itemmenus::RunFirstMatch(choice, commands, 1);
}

// Shows the report of one component in the form the user's setting asks for. The project and the
// component must both open, whatever the setting, or it answers 0 and shows nothing.
int ZovShell::ItemOps::ShowComponentItemReport(ZovShell& shell, DWORD_PTR id)
{
    CString source, area, name;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    // Declared outside the block below because it is needed after the project objects are gone.
    // Only the reporter case uses it.
    double referenceNumber = 0;
    {
        // The block closes the project before a report is started. The component is given a
        // pointer to the project and is declared after it, so it is destroyed first.
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
        if (!project.IsValid())
            return 0;
        CvlProjectObject component(name.c_str(), itemmenus::kComponentClass, &project);
        if (!component.IsValid())
            return 0;
        // A component without a readable number is no failure: the number is set to 0 and the
        // report goes ahead.
        if (!component.GetValue("__vl__REFERENCE_NUMBER", referenceNumber))
            referenceNumber = 0;
    }
    // Setting 2 runs the reporter with the reference number, 1 opens the chooser, and 3 or any
    // unlisted value shows the item's own report by id.
    switch (ItemOps::ItemReportSetting()) {
    case kReporterSetting:
        EvaluationOps::RunReporterSingleItem(shell, referenceNumber);
        break;
    case kReportChooserSetting:
        EvaluationOps::SelectCapitalCostReport(shell, kChooseReport, kSingleItemReport);
        break;
    default:
        EvaluationOps::ShowItemReportOfItem(shell, id);
        break;
    }
    return 1;
}

// Common path of the three sizing entries of a component. It answers 0 when a re-size is declined
// or id is no component, and 1 once the steps have run.
int ZovShell::ItemOps::SizeFromMenu(ZovShell& shell, DWORD_PTR id, int interactive, int resize)
{
    // Asked before the lookup and the preparation, so a refusal leaves everything untouched. With
    // resize 0 the question is skipped.
    if (resize && !ItemOps::ConfirmResize())
        return 0;
    CString source, area, name;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoVlComp(id, source, area, name))
        return 0;
    // The selection is prepared by component name before the sizing, while the sizing itself goes
    // by id. The custom models come last, so they run on the sized component.
    ItemOps::PrepareSizingSelection(shell, name.c_str());
    // The menu entries pass interactive, single, re-size: Size Item 0 1 0, Size Item
    // (Interactive) 1 1 0, Re-Size 0 0 1.
    ItemOps::SizeComponent(shell, id, interactive, resize ? 0 : 1, resize);
    ItemOps::RunComponentCustomModels(name.c_str());
    return 1;
}

// Runs one choice from the menu of a report group. Unlike the other handlers it doesn't check id
// against the tree first.
int ZovShell::ItemOps::DoReportGroupCommand(ZovShell& shell, DWORD_PTR id, const CString& choice)
{
    // Only the two entries that add an area use this id, as the source the new area belongs under.
    // Without a tree it is 0 and the table is still run.
    const DWORD_PTR sourceId = shell.m_objTree ? shell.m_objTree->GetSourceId("PROJ") : 0;
    const std::array<MenuCommand, 8> commands = {{
        {"Add Area", true, Done([&] { ItemOps::AddAreaToReportGroup(shell, sourceId, id); })},
        {"Add Pipeline Area", true, Done([&] { ItemOps::AddPipelineAreaToReportGroup(shell, sourceId, id); })},
        {"Delete Report Group", true, Done([&] { shell.DeleteReportGroup(id); })},
        {"Rename Report Group", true, Done([&] { ItemOps::RenameReportGroup(shell, id); })},
        {"Edit ISBL/OSBL Setting", true, Done([&] { ItemOps::EditReportGroupLocation(shell, id); })},
        {"Paste", false, Done([&] { ItemOps::PasteAreaSpecsIntoReportGroup(shell, id); })},
        {"Item Report", false, Done([&] {
             if (ItemOps::ItemReportSetting() != kReporterSetting)
                 EvaluationOps::SelectCapitalCostReport(shell, kChooseReport, kSingleItemReport);
         })},
        {"Evaluate Item", false, Done([&] {
             // As with the other evaluations, the group is queued after its evaluation and before
             // the flush.
             EvaluationOps::EvaluateReportGroup(shell, id);
             TreeOps::QueueUpdated(shell, id);
             shell.FlushTreeChanges();
         })},
    }};
    // The answer of the match is dropped, so the handler reports 1 even for a choice that matches
    // no entry.
    itemmenus::RunFirstMatch(choice, commands, 1);
    return 1;
}
