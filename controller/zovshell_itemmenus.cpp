// What the item menus show: the menu text of each kind with its tails, the menu state read from
// the item under the mouse, and the resolution of the markers from it.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/viewops.h"
#include "controller/itemactionstate.h"

#include "controller/reportgrouptree.h"
#include "controller/zovshell_lifecycle.h"
#include "imports/base_object/genericobject.h"
#include "imports/base_object/odb.h"
#include "imports/dialog_bridge/dlgbridge.h"
#include "imports/object_file/folder_listing.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "imports/registry/installpath.h"
#include "imports/registry/vlregistry.h"
#include "platform/paths.h"
#include "platform/textrules.h"

#include <map>
#include <memory>
#include <string>
#include <string_view>

namespace {

using itemmenus::MenuState;

// An area of this class gets evaluate 0, and so does a component whose model begins with
// kPipelineModelPrefix, whatever its area's class.
constexpr int kPipelineAreaClass = 165;
constexpr const char* kVerifiedSlot = "ZOV User Verified";
constexpr const char* kPipelineModelPrefix = "PCCP";
constexpr const char* kCopiedComponentsObject = "List of selected components";
constexpr const char* kClipboardFile = "CLIPBRD";
constexpr const char* kImportTransferValue = "oN";
constexpr const char* kNoCustomTasksProduct = "RXT";
constexpr std::size_t kRegistryText = 512;

// The buffer starts zeroed, so if the call writes nothing the result is an empty string, which
// does not match kImportTransferValue in SourceMenuText.
CString UserValue(const char* value)
{
    char buffer[kRegistryText] = {};
    VlRegGetUserInfo("", value, buffer, sizeof buffer);
    return CString(buffer);
}

// The product that schedules offers "Create Detailed Scheduling Data" and has no custom tasks.
bool IsSchedulingProduct()
{
    return lifecycle::ProductName().CompareNoCase(kNoCustomTasksProduct) == 0;
}

// As with UserValue, a setting that is not written to the buffer reads as empty, and
// ComponentMenuText then treats it as not "Yes".
CString InstallSetting(const char* name)
{
    char buffer[kRegistryText] = {};
    VlRegGetInstallSetting(name, buffer, sizeof buffer);
    return CString(buffer);
}

} // namespace

// ---- Reading the menu state ----

void ZovShell::ItemOps::ReadItemMenuState(ZovShell& shell, DWORD_PTR id)
{
    // Cleared first because the read below is skipped for an invalid project and can return early
    // for an area that does not open. Without this, the flags of the item clicked before would
    // shape this item's menu.
    shell.m_itemActions->menuState = MenuState{};
    shell.SetVerifiedState(0);
    shell.SetScheduleDetailsState(0);
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (project.IsValid())
        ItemOps::ReadItemMenuStateIn(shell, project, id);
    // The shell is told these two flags separately from menuState, so both are set again from
    // whatever was read; after a failed read they get the defaults of MenuState.
    shell.SetVerifiedState(shell.m_itemActions->menuState.verified);
    shell.SetScheduleDetailsState(shell.m_itemActions->menuState.scheduleDetails);
}

// Tries the id as a component, then an area, then a source, and the first lookup that succeeds
// decides. The area and source branches set single fields only, so the caller must put a fresh
// MenuState in place first, as ReadItemMenuState and CombinedMenuState do.
void ZovShell::ItemOps::ReadItemMenuStateIn(ZovShell& shell, const CvlProject& project, DWORD_PTR id)
{
    CString source, area, component;
    if (shell.m_objTree && shell.m_objTree->GetInfoVlComp(id, source, area, component)) {
        ItemOps::ReadComponentMenuState(shell, project, area, component);
    } else if (shell.m_objTree && shell.m_objTree->GetInfoArea(id, source, area)) {
        const int areaClass = CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area.c_str());
        CvlProjectObject areaObject(area.c_str(), areaClass, &project);
        // Leaves the state as the caller prepared it, so read is not set for an area that does not
        // open.
        if (!areaObject.IsValid())
            return;
        shell.m_itemActions->menuState.evaluate = areaClass == kPipelineAreaClass ? 0 : 1;
        shell.m_itemActions->menuState.read = true;
    } else if (shell.m_objTree && shell.m_objTree->GetInfoSource(id, source)) {
        shell.m_itemActions->menuState.evaluate = CvlZOVLib::IsPipelineProject(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str()) ? 0 : 1;
        // Paste is worked out only for the project item and for report groups; the area branch
        // above leaves it at its default.
        shell.m_itemActions->menuState.paste = ItemOps::ClipboardHoldsAreaSpecs(shell);
        shell.m_itemActions->menuState.read = true;
    } else {
        // Reached by elimination: an id that none of the three lookups knows is handled as a
        // report group, and so is any id when there is no object tree.
        ItemOps::ReadReportGroupMenuState(shell);
    }
}

// Takes no id because nothing here depends on which group was clicked: evaluate is set
// unconditionally and paste comes from the clipboard alone.
void ZovShell::ItemOps::ReadReportGroupMenuState(ZovShell& shell)
{
    shell.m_itemActions->menuState.evaluate = 1;
    shell.m_itemActions->menuState.paste = ItemOps::ClipboardHoldsAreaSpecs(shell);
    shell.m_itemActions->menuState.read = true;
}

namespace {

// An area as the menu state needs it: its object (under which its components open) and class.
struct OpenArea
{
    int areaClass = 0;
    std::unique_ptr<CvlProjectObject> object;
};

// An area that does not open is returned with a null object, so ComponentFlags has only the
// pointer to test. The object is built on the project passed in, which the callers here keep alive
// longer than the OpenArea.
OpenArea OpenAreaOf(const CvlProject& project, const CString& area)
{
    OpenArea open;
    open.areaClass = CvlZOVLib::GetClassId(project.ProjectFile().c_str(), area.c_str());
    open.object = std::make_unique<CvlProjectObject>(area.c_str(), open.areaClass, &project);
    if (!open.object->IsValid())
        open.object.reset();
    return open;
}

// The flags from a component's marks and model. Compared in place: this runs once for every
// component of a selection.
MenuState FlagsOf(const OpenArea& area, const CString& verified, const CString& scheduleDetails, const CString& model,
                  bool heatExchangersOnly)
{
    constexpr std::string_view kPipelinePrefix = kPipelineModelPrefix;
    MenuState state;
    // Only "Yes" counts as verified; an empty mark or any other text gives 0.
    state.verified = platform::EqualNoCase(verified.str(), "Yes") ? 1 : 0;
    state.scheduleDetails = platform::EqualNoCase(scheduleDetails.str(), "1") ? 1 : 0;
    // The sizing flag needs both conditions: without heatExchangersOnly it stays 0 even for a
    // heat-exchanger model.
    state.heatExchangerSizing = heatExchangersOnly && itemmenus::IsHeatExchangerModel(model) ? 1 : 0;
    // A model shorter than the prefix is compared whole and does not match: "PCCP-2" gives "PCCP"
    // and matches, "PC" stays "PC" and does not.
    const bool pipelineModel = platform::EqualNoCase(std::string_view(model.str()).substr(0, kPipelinePrefix.size()), kPipelinePrefix);
    // The ?: applies to the whole "or", so either condition alone gives 0. A model "PCCP-2" in an
    // area of another class is not offered for evaluation.
    state.evaluate = pipelineModel || area.areaClass == kPipelineAreaClass ? 0 : 1;
    state.read = true;
    return state;
}

// The flags of a component of the area; unread when the component does not open. A selection
// of thousands is read without an object for each component; one found only by its reference
// number is opened as an object.
MenuState ComponentFlags(const OpenArea& area, const char* component, bool heatExchangersOnly)
{
    if (!area.object)
        return MenuState{};
    // marks follows the order of kMarks: index 0 is the verified mark, index 1 the schedule
    // details. The GetValue calls below and both calls of FlagsOf rely on the same order, so
    // change them together.
    static constexpr std::string_view kMarks[] = {kVerifiedSlot, itemmenus::kScheduleDetailsSlot};
    CString marks[std::size(kMarks)];
    CString model;
    if (area.object->ReadComponentValues(component, kMarks, marks, model))
        return FlagsOf(area, marks[0], marks[1], model, heatExchangersOnly);
    CvlProjectObject componentObject(component, itemmenus::kComponentClass, area.object.get());
    if (!componentObject.IsValid())
        return MenuState{};
    componentObject.GetValue(kVerifiedSlot, marks[0]);
    componentObject.GetValue(itemmenus::kScheduleDetailsSlot, marks[1]);
    return FlagsOf(area, marks[0], marks[1], componentObject.Model(), heatExchangersOnly);
}

} // namespace

// Replaces the whole state instead of setting fields, so a component that does not open ends as
// unread whatever stood there before.
void ZovShell::ItemOps::ReadComponentMenuState(ZovShell& shell, const CvlProject& project, const CString& area, const CString& component)
{
    shell.m_itemActions->menuState = ComponentFlags(OpenAreaOf(project, area), component.c_str(), shell.IsEdition(Edition::RXT) != 0);
}

itemmenus::MenuState ZovShell::ItemOps::CombinedMenuState(ZovShell& shell, const CvlProject& project, const CIdList& ids)
{
    // A flag holds for the selection only when it holds for every component; the heat-exchanger
    // sizing flag too, so the sizing entries need every component to qualify. Each area is
    // opened once for all its components.
    itemmenus::MenuState combined;
    // Starting at 1 makes the &= below mean "holds for all": verified values 1, 1, 0 end as 0. An
    // empty list would keep all four at 1; OnRightClickComponents returns before calling with one.
    combined.verified = combined.scheduleDetails = combined.evaluate = combined.heatExchangerSizing = 1;
    combined.read = true;
    // A component's names are read where its tree node keeps them, not copied.
    std::map<std::string, OpenArea, std::less<>> areas;
    const bool heatExchangersOnly = shell.IsEdition(Edition::RXT) != 0;
    for (int i = 0; i < ids.GetCount(); ++i) {
        const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(ids.GetAt(i)) : nullptr;
        if (node && node->IsVelmarComp()) {
            const std::string_view area = node->AreaName();
            auto found = areas.find(area);
            // std::less<> lets find take the string_view directly, so a std::string is built only
            // for the first component of an area. An area that does not open is stored too, with
            // its null object, and is not tried again for its other components.
            if (found == areas.end())
                found = areas.emplace(std::string(area), OpenAreaOf(project, CString(area))).first;
            // The shell's menuState serves as scratch space for one item at a time;
            // OnRightClickComponents overwrites it with the combined result afterwards.
            shell.m_itemActions->menuState = ComponentFlags(found->second, node->Name(), heatExchangersOnly);
        } else {
            // ReadItemMenuStateIn may return without writing, so without this reset the previous
            // item's flags would be counted again for this one.
            shell.m_itemActions->menuState = itemmenus::MenuState{};
            ItemOps::ReadItemMenuStateIn(shell, project, ids.GetAt(i));
        }
        combined.verified &= shell.m_itemActions->menuState.verified;
        combined.scheduleDetails &= shell.m_itemActions->menuState.scheduleDetails;
        combined.evaluate &= shell.m_itemActions->menuState.evaluate;
        combined.heatExchangerSizing &= shell.m_itemActions->menuState.heatExchangerSizing;
        // The &= can not turn a 0 back into 1, so once all four are 0 the remaining items can not
        // change the result and are not read.
        const bool allClear = !combined.verified && !combined.scheduleDetails && !combined.evaluate &&
                              !combined.heatExchangerSizing;
        if (allClear)
            break;
    }
    return combined;
}

// Decides by elimination: a clipboard database that opens and has no list of copied components is
// taken to hold area specs. No folder, or a database that is not valid or does not open, gives 0,
// so paste is not offered.
int ZovShell::ItemOps::ClipboardHoldsAreaSpecs(const ZovShell& shell)
{
    const CString folder = CString(vlreg::InstallFolder("ClipboardDir"));
    if (folder.IsEmpty())
        return 0;
    CvlODB clipboard(shell.m_userInstance, platform::PathJoin(folder.str(), kClipboardFile).c_str());
    if (!clipboard.IsValid() || !clipboard.Open())
        return 0;
    // Asked while the database is open; the answer is kept in a local so that Close can run before
    // the return.
    const int areaSpecs = clipboard.ObjectExists(kCopiedComponentsObject) ? 0 : 1;
    clipboard.Close();
    return areaSpecs;
}

// Rewrites the text in place from the current menuState, so the state must be read first. The
// right-click handlers build the text, read the state, resolve, and only then show the menu.
void ZovShell::ItemOps::ResolveMenuFlags(const ZovShell& shell, CString& text)
{
    const itemmenus::SizingModules modules{shell.IsEdition(Edition::Zov), shell.IsEdition(Edition::RXT)};
    text = itemmenus::ResolveMarkers(text, shell.m_itemActions->menuState, modules);
}

// ---- Menu extensions ----

int ZovShell::ItemOps::GetCustomModelMenuText(CString& text)
{
    // The entry is offered unless the setting can be read and is 0. The reset after a failed call
    // matters because the call was given the variable's address. The return is the raw setting, so
    // callers test for nonzero, not for 1, and text is left untouched when it is 0.
    DWORD activate = 1;
    if (!VlRegGetProductInfoNumeric(HKEY_CURRENT_USER, "Settings\\Process", "ActivateCustomModel", &activate))
        activate = 1;
    if (activate != 0)
        text = itemmenus::kCustomModelEntry;
    return static_cast<int>(activate);
}

// Each slot name of the object named after the kind becomes one menu line. Returns 1 with text
// filled, or 0 with text empty, so a caller may append the text after testing the result.
int ZovShell::ItemOps::GetCustomTasksMenuText(const ZovShell& shell, const char* kind, CString& text)
{
    text.Empty();
    if (lifecycle::ProductName() == kNoCustomTasksProduct || !kind || !*kind)
        return 0;
    // The tasks file is looked for under each of its extensions: the folder is read once for both.
    const objfile::FolderListingScope listing;
    CvlGenericObject tasks(shell.m_userInstance, CustomTasksFile().c_str(), kind);
    CStrList names;
    if (!tasks.IsValid() || !tasks.GetSlots(names))
        return 0;
    std::string lines = itemmenus::kCustomTasksHeading;
    bool any = false;
    // Empty names are skipped: slots "A", "" and "B" give the heading followed by "\n A\n B". With
    // no name left, the heading alone is not shown.
    for (int i = 0; i < names.GetCount(); ++i) {
        if (names.GetAt(i).IsEmpty())
            continue;
        lines += "\n ";
        lines += names.GetAt(i).str();
        any = true;
    }
    if (!any)
        return 0;
    text = CString(lines);
    return 1;
}

// Puts one separator ahead of whichever extensions apply, the custom model entry first and the
// tasks after it. The project kind does not get the custom model entry. On 0 the text is
// untouched.
int ZovShell::ItemOps::GetMenuExtensions(const ZovShell& shell, const char* kind, CString& text)
{
    if (!kind || !*kind)
        return 0;
    CString customModel;
    const bool offerCustomModel = CString(kind).CompareNoCase(itemmenus::kProjectKind) != 0 &&
                                  ItemOps::GetCustomModelMenuText(customModel) != 0;
    CString tasks;
    const bool offerTasks = ItemOps::GetCustomTasksMenuText(shell, kind, tasks) == 1;
    if (!offerCustomModel && !offerTasks)
        return 0;
    text = itemmenus::kExtensionSeparator;
    if (offerCustomModel)
        text += itemmenus::kCustomModelEntry;
    if (offerTasks)
        text += tasks;
    return 1;
}

// ---- Menu texts by kind ----

CString ZovShell::ItemOps::SourceMenuText(const ZovShell& shell, int viewCode)
{
    const ReportGroupTree* reportGroups = ViewOps::GetReportGroupView(shell);
    // The project is asked whether it is a pipeline project only when a report-group view is open
    // and has no pipeline group yet.
    const bool pipelineWithoutGroup = reportGroups && !reportGroups->HasPipelineReportGroup() &&
                                      CvlZOVLib::IsPipelineProject(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    CString text = itemmenus::SourceMenu(viewCode, reportGroups != nullptr, pipelineWithoutGroup,
                                         UserValue("Import DI2000") == kImportTransferValue);
    CString extensions;
    if (ItemOps::GetMenuExtensions(shell, itemmenus::kProjectKind, extensions))
        text += extensions;
    return text;
}

CString ZovShell::ItemOps::AreaMenuText(const ZovShell& shell, DWORD_PTR id, int viewCode)
{
    const CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(id) : nullptr;
    // An id without a node gets the menu of an area that does not come from the simulator.
    CString text = itemmenus::AreaMenu(node && node->IsOriginSimulator(), viewCode);
    CString customModel;
    // Areas get the custom model entry but no custom tasks, so the separator is added here and not
    // by GetMenuExtensions.
    if (ItemOps::GetCustomModelMenuText(customModel))
        text += CString(itemmenus::kExtensionSeparator) + customModel;
    return text;
}

CString ZovShell::ItemOps::UnitOperationMenuText(const ZovShell& shell)
{
    CString text = itemmenus::kUnitOperationMenu;
    CString tasks;
    if (ItemOps::GetCustomTasksMenuText(shell, itemmenus::kUnitOperationKind, tasks))
        text += tasks;
    return text;
}

CString ZovShell::ItemOps::ComponentMenuText(const ZovShell& shell, DWORD_PTR id)
{
    // Without an object tree the component counts as not mapped. Markers in the text stay
    // unresolved until the handler has read the component's state.
    const bool mapped = shell.m_objTree && shell.m_objTree->IsMappedVlComp(id);
    CString text = itemmenus::ComponentMenu(mapped, InstallSetting("ZOV Developer").CompareNoCase("Yes") == 0,
                                            IsSchedulingProduct());
    CString extensions;
    if (ItemOps::GetMenuExtensions(shell, itemmenus::kComponentKind, extensions))
        text += extensions;
    return text;
}

CString ZovShell::ItemOps::ComponentsMenuText(const ZovShell& shell)
{
    CString text = itemmenus::ComponentsMenu(IsSchedulingProduct());
    CString extensions;
    if (ItemOps::GetMenuExtensions(shell, itemmenus::kComponentKind, extensions))
        text += extensions;
    return text;
}

// Returns the text of the chosen entry, which the Do...Command methods take as their command. Any
// result but 1 gives an empty string, even if the call had already put something into choice.
CString ZovShell::ItemOps::ChooseFromMenu(const CString& text, int x, int y)
{
    CString choice;
    if (dlgbridge_dropdown_select(text.c_str(), choice, x, y) != 1)
        choice.Empty();
    return choice;
}
