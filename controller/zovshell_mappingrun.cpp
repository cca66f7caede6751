// The mapping run: simulator blocks become cost components. For every block the model-mapping
// library proposes targets, the estimator reviews them in the preview, the edited targets are
// reconciled with the block's last mapping, and the missing components are made in their target
// areas, linked to the block and placed. The run's lists live for one run only.
#include "controller/zovshell.h"
#include "controller/itemops.h"
#include "controller/mappingops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/areacache.h"
#include "controller/simulatordata.h"

#include "controller/listtext.h"
#include "controller/loadedfilehold.h"
#include "controller/mapnode.h"
#include "controller/projectfileaside.h"
#include "controller/projectfilebatch.h"
#include "controller/projectitemnames.h"
#include "controller/projectrecords.h"

#include "imports/component_selection/projectselection.h"
#include "imports/display_name/displaymapper.h"
#include "imports/drawing_generation/flowsheet.h"
#include "imports/error_message/errmsg.h"
#include "imports/model_mapping/mapping.h"
#include "imports/model_mapping/modelmap.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/object_tree/objtreenode.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/simcase.h"
#include "imports/status_bar/statusbar.h"
#include "platform/waitcursor.h"
#include "project/projectfiles.h"

#include <vector>

using namespace projectrecords;

namespace {

constexpr int kLastSessionModeRun = 2;
constexpr int kDefaultModeRun = 3;
constexpr int kLastMappingModeRun = 5;
constexpr int kBlockClassRun = 405;
constexpr int kNoBlockSelectedRun = 8192;
constexpr int kMappingFailedRun = 8193;
constexpr int kFullPercentRun = 100;
constexpr int kModelKeyFieldRun = 21;
constexpr const char* kHideSlotRun = "HIDE DURING MAP";
constexpr const char* kDoNotMapRun = "_DO_NOT_MAP";
constexpr const char* kPleaseWaitRun = "Please Wait...";

// The files a mapping run reads for every block and writes for every component, held for the
// run: read once and written once, not once a block. Declared before the batch, so they are let go
// after it has written what the run changed.
class MappingRunFileHolds
{
public:
    explicit MappingRunFileHolds(const ZovShell& shell)
        : m_componentMap(projectfiles::kComponentMapFile, false), m_mapping(projectfiles::kMappingFile, false),
          m_process(projectfiles::kProcessFile, false), m_batch(shell)
    {
    }

private:
    const LoadedFileHold m_componentMap;
    const LoadedFileHold m_mapping;
    const LoadedFileHold m_process;
    const ProjectFileBatch m_batch;
};

bool IsHiddenAutomationForRun()
{
    return ErrMsgDll_GetUserMode() == 1;
}

// The display of one target entry in a Last Mapping run: the component's own display when it
// has one, else the library's display of the entry's name part or of the block.
CString LastMappingDisplayForRun(const CvlProject& project, const CString& entry, const CString& block)
{
    CString display;
    GetEquipmentDisplay(project, entry.c_str(), display);
    if (!display.IsEmpty())
        return display.GetLength() > kKeyLength && display.Left(kKeyLength) == entry.Left(kKeyLength)
                   ? display.Mid(kKeyLength)
                   : display;
    if (entry.GetLength() <= kKeyLength) {
        GetTargetDisplay(entry.c_str(), entry.c_str(), display);
        return display;
    }
    const CString namePart = entry.Mid(kKeyLength);
    GetTargetDisplay(namePart.c_str(), entry.c_str(), display);
    if (display == namePart)
        GetTargetDisplay(block.c_str(), entry.c_str(), display);
    return display;
}

// Each entry with the display name on its line; the first display name of an entry counts.
std::vector<std::pair<CString, CString>> PairWithDisplaysForRun(const CString& targets, const CString& displays)
{
    CStrList entries, names;
    entries.AddTextList(targets.c_str(), '\n');
    names.AddTextList(displays.c_str(), '\n');
    std::vector<std::pair<CString, CString>> pairs;
    for (int i = 0; i < entries.GetCount(); ++i) {
        bool seen = false;
        for (const auto& pair : pairs)
            seen = seen || pair.first == entries.GetAt(i);
        if (!seen)
            pairs.emplace_back(entries.GetAt(i), i < names.GetCount() ? names.GetAt(i) : CString());
    }
    return pairs;
}

} // namespace

void ZovShell::MappingOps::MakeModelKey(const char* category, const char* itemType, CString& key)
{
    std::string field(kModelKeyFieldRun, ' ');
    const std::string first(category ? category : "");
    const std::string second(itemType ? itemType : "");
    field.replace(0, std::min(first.size(), field.size()), first.substr(0, field.size()));
    constexpr std::size_t kItemTypeColumn = 4;
    if (!second.empty())
        field.replace(kItemTypeColumn, std::min(second.size(), field.size() - kItemTypeColumn),
                      second.substr(0, field.size() - kItemTypeColumn));
    key = field;
    key.TrimRight();
}

// Run > Map Items: every block of every source, after the mapping options.
int ZovShell::MapItems()
{
    const int mapped = MappingOps::RunProjectSelection(*this, 1);
    FlushTreeChanges();
    return mapped;
}

// Maps the simulator blocks named in the list onto cost components.
int ZovShell::MapSimulatorBlocks(const CStrList& names)
{
    CIdList blocks;
    TreeOps::GetSimulatorModelIds(*this, &blocks);
    CIdList selected;
    for (int i = 0; i < blocks.GetCount(); ++i) {
        const CZOVObjTreeNode* node = m_objTree->GetNode(blocks.GetAt(i));
        if (node && names.Find(node->Name()) >= 0)
            selected.AddTail(blocks.GetAt(i));
    }
    // A client's call maps the project afresh: every earlier mapping goes, whether or not a
    // name matches.
    CIdList deleted;
    MappingOps::DeleteMappedComponents(*this, &blocks, &deleted);
    TreeOps::QueueDeletedList(*this, &deleted);
    TreeOps::QueueUpdatedList(*this, &blocks);
    if (const DWORD_PTR source = m_objTree->GetSourceId(kProjectSource))
        TreeOps::QueueUpdated(*this, source);
    FlushTreeChanges();
    // The deleted nodes leave the object tree before components of the same names come back,
    // also when no window shows the trees.
    TreeOps::FlushDeleted(*this, 0);
    if (selected.IsEmpty()) {
        ErrMsgDll_SetLastError(kNoBlockSelectedRun, "Mapping: no simulation block is selected to be mapped.");
        return 0;
    }
    if (!MappingOps::MapBlocks(*this, &selected)) {
        ErrMsgDll_SetLastError(kMappingFailedRun, "Mapping: failed.");
        return 0;
    }
    return 1;
}

int ZovShell::MappingOps::MapWithSelection(ZovShell& shell, const CIdList* blockIds)
{
    ProjectSelection::Of(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str()).cleanSelectedProjectComponentList();
    CString scope("Selected Items");
    int scopeMode = 0;
    if (!MappingOps::AskMappingOptions(shell, scope.c_str(), scopeMode, blockIds))
        return 0;
    CWaitCursor wait;
    return scopeMode ? MappingOps::RunProjectSelection(shell, 0) : MappingOps::MapBlocks(shell, blockIds);
}

int ZovShell::MappingOps::RunProjectSelection(ZovShell& shell, int askOptions)
{
    shell.AutoBackup(1);
    int scopeMode = 1;
    if (askOptions && !MappingOps::AskMappingOptions(shell, "", scopeMode, nullptr))
        return 0;
    CWaitCursor wait;
    CIdList blocks;
    if (!TreeOps::GetSimulatorModelIds(shell, &blocks) || blocks.IsEmpty())
        return 0;
    ProjectSelection& selection = ProjectSelection::Of(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    CStrList equipment, displays;
    selection.getProjectEquipmentList(equipment, displays);
    selection.populateProjectComponentList(equipment, displays);
    return MappingOps::MapBlocks(shell, &blocks);
}

int ZovShell::MappingOps::MapBlocks(ZovShell& shell, const CIdList* blockIds)
{
    if (!blockIds)
        return 0;
    DisplayMapper::Store();
    int runMode = 0, multiple = 0, mapAndSelect = 0, userInteraction = 0;
    MappingOps::ReadMappingOptions(shell, runMode, multiple, mapAndSelect, userInteraction);
    CIdList created;
    if (!MappingOps::MapBlockList(shell, blockIds, &created, runMode, multiple, mapAndSelect))
        return 0;
    TreeOps::QueueAddedList(shell, &created);
    TreeOps::QueueUpdatedList(shell, blockIds);
    shell.FlushTreeChanges();
    // A Last Mapping run makes the components of the last mapping again: none has left for good.
    if (runMode != kLastMappingModeRun) {
        ProjectSelection& selection = ProjectSelection::Of(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
        CStrList equipment, displays;
        selection.getProjectEquipmentList(equipment, displays);
        selection.cleanLastMapping(equipment);
    }
    shell.EditSizingSelection(Selection::kProjectSelection);
    if (mapAndSelect)
        ItemOps::SizeComponents(shell, &created, 0, 0);
    return 1;
}

int ZovShell::MappingOps::MapBlockList(ZovShell& shell, const CIdList* blockIds, CIdList* createdIds, int runMode, int, int mapAndSelect)
{
    if (!blockIds || blockIds->IsEmpty())
        return 0;
    const MappingRunFileHolds files(shell);
    MapNodeList gathered, edited;
    if (!MappingOps::GatherMappingTargets(shell, blockIds, gathered, runMode))
        return 0;
    if (IsHiddenAutomationForRun())
        CopyMapNodeList(edited, gathered);
    else if (!MappingOps::PreviewMappingTargets(shell, gathered, edited))
        return 0;
    // The second gathering only tells each block's last mapping; what it cannot read is left out.
    gathered.RemoveAll();
    MappingOps::GatherMappingTargets(shell, blockIds, gathered, kLastMappingModeRun);
    MappingOps::ReconcileMappingTargets(shell, gathered, edited);
    MappingOps::ApplyMappingTargets(shell, edited, createdIds, runMode, mapAndSelect);
    return 1;
}

int ZovShell::MappingOps::GatherMappingTargets(ZovShell& shell, const CIdList* blockIds, MapNodeList& list, int runMode)
{
    if (!blockIds)
        return 0;
    const CvlSimCase simCase(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    for (int i = 0; i < blockIds->GetCount(); ++i) {
        const DWORD_PTR id = blockIds->GetAt(i);
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
        CString source, area, block;
        if (!project.IsValid() || !shell.m_objTree || !shell.m_objTree->GetInfoSimModel(id, source, area, block))
            return 0;
        const CvlSimCaseObject blockObject(block.c_str(), kBlockClassRun, simCase);
        CString hidden;
        if (blockObject.IsValid() && blockObject.GetValue(kHideSlotRun, hidden) && hidden.CompareNoCase("yes") == 0)
            continue;
        const CZOVObjTreeNode* node = shell.m_objTree->GetNode(id);
        if (!node || !*node->Model())
            return 0;
        CMapNode mapNode;
        mapNode.blockId = id;
        const int found =
            MapGetTarget2(project, block.c_str(), node->Model(), mapNode.configuration, mapNode.targets, runMode);
        if (!found && runMode == kLastMappingModeRun)
            MapGetTarget2(project, block.c_str(), node->Model(), mapNode.configuration, mapNode.targets, kDefaultModeRun);
        if (runMode == kLastMappingModeRun && found) {
            std::vector<CString> displays;
            for (const CString& entry : ListEntries(mapNode.targets))
                displays.push_back(LastMappingDisplayForRun(project, entry, block));
            mapNode.displayNames = JoinEntries(displays);
        } else if (!mapNode.targets.IsEmpty()) {
            GetTargetDisplay(block.c_str(), mapNode.targets.c_str(), mapNode.displayNames);
        }
        list.Append(mapNode);
    }
    return 1;
}

void ZovShell::MappingOps::ApplyMappingTargets(ZovShell& shell, const MapNodeList& list, CIdList* createdIds, int runMode, int mapAndSelect)
{
    if (_vl_ld_57(projectfiles::kBlockDiagramFile))
        _vl_ld_33(projectfiles::kBlockDiagramFile);
    DwgCalculatePFDPositions(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), shell.m_objTree);
    status_init("Adding mappings");
    status_write(kPleaseWaitRun, 1, 3);
    const int count = list.GetCount();
    for (int i = 0; i < count; ++i) {
        const int percent = (i + 1) * kFullPercentRun / count;
        status_write(kPleaseWaitRun, percent, 3);
        status_write("", percent, 4);
        const CMapNode* node = list.At(i);
        if (runMode == kLastSessionModeRun)
            SimulatorOps::MapBlockFromLastSession(shell, node->blockId, node->configuration.c_str(), node->targets.c_str(), createdIds,
                                    runMode, mapAndSelect);
        else
            MappingOps::MapBlockTargets(shell, node->blockId, node->configuration.c_str(), node->targets.c_str(),
                            node->displayNames.c_str(), createdIds, runMode, mapAndSelect);
    }
    status_close();
    status_write_simple("Updating. Please wait...");
}

int ZovShell::MappingOps::MapBlockTargets(ZovShell& shell, DWORD_PTR blockId, const char* configuration, const char* targets,
                              const char* displayNames, CIdList* createdIds, int runMode, int mapAndSelect)
{
    CString source, area, block;
    CZOVObjTreeNode* node = shell.m_objTree ? shell.m_objTree->GetNode(blockId) : nullptr;
    if (!node || !shell.m_objTree->GetInfoSimModel(blockId, source, area, block))
        return 0;
    const CString model = node->Model();
    if (CString(targets ? targets : "") == kDoNotMapRun) {
        AfterMapSaveLastMapping2(block.c_str(), "");
        return 0;
    }
    std::vector<std::pair<CString, CString>> entries =
        PairWithDisplaysForRun(targets ? targets : "", displayNames ? displayNames : "");
    if (IsConfigModel2(model.c_str())) {
        entries = MappingOps::PrepareConfigurationTargets(shell, blockId, block, model, configuration, entries);
        node = shell.m_objTree->GetNode(blockId);
        if (!node)
            return 0;
    }
    // The last mapping names the block's model once it has a target, also one still linked from
    // an earlier run: recorded without a model, the block would count as mapped onto nothing and
    // the next Last Mapping run would drop it. A block left with no target records none.
    bool keepsModel = false;
    for (const auto& [entry, display] : entries) {
        if (entry.IsEmpty())
            continue;
        keepsModel = true;
        // A component already linked under the entry stays; no second one is made.
        if (node->HasLinks() && node->FindLink(entry.c_str()))
            continue;
        DWORD_PTR id = 0;
        // A block whose information or project cannot be read any more ends here; what it made
        // before stays made.
        if (!MappingOps::MapOneTarget(shell, blockId, entry, display, runMode, mapAndSelect, id))
            return 0;
        if (id && createdIds)
            createdIds->AddTail(id);
        node = shell.m_objTree->GetNode(blockId);
        if (!node)
            return 0;
    }
    // The block's mapped names are all its linked components, so that a run that adds nothing
    // keeps those of the runs before.
    CString names;
    MappingOps::GetMappedComponentNames(shell, blockId, names);
    MappingOps::AddMappedNames(shell, block.c_str(), names.c_str());
    MappingOps::RecordLastMapping(shell, blockId);
    AfterMapSaveLastMapping2(block.c_str(), keepsModel ? model.c_str() : "");
    return 1;
}

std::vector<std::pair<CString, CString>> ZovShell::MappingOps::PrepareConfigurationTargets(ZovShell& shell, 
    DWORD_PTR blockId, const CString& block, const CString& model, const char* configuration,
    const std::vector<std::pair<CString, CString>>& entries)
{
    CString chosen(configuration ? configuration : "");
    CString mapped;
    if (!GetMappedNames2(block.c_str(), mapped) || IsPremapNeeded2(block.c_str(), model.c_str(), chosen.c_str())) {
        CIdList deleted;
        MappingOps::DeleteMappedComponentsOfBlock(shell, blockId, &deleted);
        TreeOps::QueueDeletedList(shell, &deleted);
        TreeOps::FlushDeleted(shell, 0);
        CString fallback;
        if (tqn_map_need_default_config2(block.c_str(), model.c_str(), chosen.c_str(), fallback) == 1)
            chosen = fallback;
        CString source, area, name;
        shell.m_objTree->GetInfoSimModel(blockId, source, area, name);
        {
            // The pre-mapping reads and writes files of its own while the project file is let go.
            const ProjectFileAside aside(shell.ProjectObjectFile());
            size_do_premap2(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str(), shell.m_userInstance, area.c_str(),
                            block.c_str(), chosen.c_str(), 0);
        }
        if (CZOVObjTreeNode* node = shell.m_objTree->GetNode(blockId))
            node->SetConfig(chosen.c_str());
    }
    CString all;
    for (const auto& pair : entries)
        all += pair.first + "\n";
    CString trimmed;
    MapTrimPremappedTarget2(block.c_str(), all.c_str(), trimmed);
    std::vector<std::pair<CString, CString>> kept;
    for (const CString& entry : ListEntries(trimmed))
        for (const auto& pair : entries)
            if (pair.first == entry) {
                kept.push_back(pair);
                break;
            }
    return kept;
}

int ZovShell::MappingOps::MapOneTarget(ZovShell& shell, DWORD_PTR blockId, const CString& entry, const CString& display, int runMode,
                           int mapAndSelect, DWORD_PTR& created)
{
    created = 0;
    CString source, blockArea, block;
    if (!shell.m_objTree->GetInfoSimModel(blockId, source, blockArea, block))
        return 0;
    CString targetArea;
    if (!MappingOps::FindMappedTargetArea(shell, block.c_str(), entry.c_str(), targetArea, runMode))
        targetArea = blockArea;
    const CZOVObjTreeNode* node = shell.m_objTree->GetNode(blockId);
    if (!node || !shell.m_objTree->GetInfoSimModel(blockId, source, blockArea, block))
        return 0;
    if (!shell.m_objTree->GetAreaNode(source.c_str(), targetArea.c_str()))
        targetArea = blockArea;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    CString component;
    MapToVlComp4(source.c_str(), blockArea.c_str(), block.c_str(), node->Model(), display.c_str(), component,
                 entry.c_str(), targetArea.c_str(), mapAndSelect, project, shell.ProjectObjectFile(), runMode);
    if (!component.IsEmpty())
        created = MappingOps::RegisterMappedComponent(shell, blockId, source, targetArea, component, display);
    return 1;
}

DWORD_PTR ZovShell::MappingOps::RegisterMappedComponent(ZovShell& shell, DWORD_PTR blockId, const CString& source, const CString& area,
                                            const CString& component, const CString& display)
{
    if (const int index = shell.FindArea(area.c_str(), source.c_str()); index >= 0)
        shell.m_areaCache->AddComponent(index, component);
    // The node shows the target's display name; the component's own text stands in for an
    // empty one, which would leave the item blank.
    CString shown = DescriptionNamePart(display);
    if (shown.IsEmpty()) {
        CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
        CvlProjectObject object(component.c_str(), VL_CLASS_COMPONENT, &project);
        shown = object.IsValid() ? TreeOps::ComponentDisplayText(object) : DescriptionNamePart(component);
    }
    // The node's model is the component's item code, as the tree gives it when the project is
    // opened and as the diagrams pick the component's symbol by; the block's simulator model
    // there would class the item wrongly until the project is opened again.
    const DWORD_PTR id = shell.m_objTree->AddMappedVlComp(source.c_str(), area.c_str(), component.c_str(), blockId,
                                                    shown.c_str(), component.Left(kKeyLength).c_str());
    ViewOps::PlaceComponentInPfd(shell, id);
    ViewOps::PlaceComponentInPidDiagram(shell, id);
    if (!id)
        return 0;
    TreeOps::SizeAndPlacePlotPlanComponent(shell, id);
    return id;
}
