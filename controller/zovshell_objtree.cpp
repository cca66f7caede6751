// The controller record's project object tree: made and discarded with the project, filled from
// the open project (sources, areas, components, simulator sections and blocks, streams), and
// asked for ids and names by the other operations.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "controller/projectfileinfo.h"
#include "controller/viewrefresh.h"

#include "controller/projectitemnames.h"

#include "controller/loadedfilehold.h"
#include "controller/openprojectstate.h"
#include "controller/listrowfacts.h"
#include "controller/longtextslots.h"
#include "controller/mainwindow.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/odb.h"
#include "imports/object_file/folder_listing.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/stream.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model/apptasks.h"
#include "imports/registry/vlregistry.h"
#include "imports/status_bar/statusbar.h"
#include "platform/paths.h"
#include "platform/wnd.h"
#include "simulator/blockdisplayorder.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <memory>
#include <unordered_set>

// Fills the tree behind m_objTree and answers lookups against it. CreateObjectTree has to come
// first, since the load functions return 0 while there is no tree. LoadProjectIntoTree then goes
// down from the source to its areas and their components, and adds simulator sections, blocks and
// mapping links afterwards because they refer to nodes made earlier. New ids are gathered in a
// CIdList, parents before children, and handed to QueueAddedList; streams go to a queue of their
// own through AddStreamToTree. ReloadMappedItemsIntoTree reuses the same area and component steps
// on a tree that already exists.
void ObjectTreeCallback(DWORD_PTR id, int reason);

namespace {

constexpr int kRelationParentArea = 1000000;
constexpr int kRelationChildren = 1000001;
constexpr int kShortNameLength = 14;
constexpr int kStreamClasses[] = {3305, 3105};
constexpr int kSimulatorStreamClasses[] = {3005, 3205};
constexpr const char* kProjectInfoFile = "projinfo";
constexpr const char* kProjectInfoRecord = "Project Information";
constexpr const char* kCreatedUsingSlot = "Project Created Using";
constexpr const char* kSizingAndCosting = "Sizing and Costing";
constexpr const char* kProcessFile = "proc";
constexpr int kSettingSize = 64;
// The run mode of a lookup outside any mapping run: the mapped areas, else the areas' lists.
constexpr int kDefaultRunMode = 1;

// Slots of an area's record that are no component of it.
constexpr const char* kAreaOwnSlots[] = {"Display Name", "ArAreaType", "ArAreaLength", "ArAreaWidth", "ArAreaHeight"};

// Lets FindUnlinkedAreaComponents tell an area's own properties from component names, as both are
// slots of the same record. A new area property must be listed in kAreaOwnSlots or be a long text
// slot, or a clean load would take it for a component.
bool IsAreaOwnSlot(const CString& slot)
{
    for (const char* own : kAreaOwnSlots)
        if (slot == own)
            return true;
    return IsLongTextSlot(slot);
}

// A setting that cannot be read counts as off, and the text may be in any case, so "On" and "ON"
// both switch it on.
bool IsCleanLoadOn()
{
    std::array<char, kSettingSize> value{};
    return VlRegGetUserInfo("Settings", "CleanLoad", value.data(), kSettingSize) &&
           CString(value.data()).CompareNoCase("on") == 0;
}

// "Project Created Using" of the project information, empty when it cannot be read.
CString ProjectCreatedUsing()
{
    CvlGenericObject info(0, kProjectInfoFile, kProjectInfoRecord);
    CString value;
    if (info.IsValid())
        info.GetValue(kCreatedUsingSlot, value);
    return value;
}

std::string ScenarioFolder(const ZovShell& shell)
{
    return projmodel::WorkingFolder(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
}

} // namespace

// The list-row facts of the load of the project into the tree while they watch the numbering.
ListRowFacts* ZovShell::TreeOps::NumberingWatch(const ZovShell& shell)
{
    // LoadAreasIntoTree also runs from ReloadMappedItemsIntoTree, which starts no watch, so
    // callers must test the result for null before noting anything.
    ListRowFacts* facts = shell.m_viewRefresh->listRowFacts.get();
    return facts && facts->WatchesNumbering() ? facts : nullptr;
}

bool ZovShell::TreeOps::LoadFoundProjectNumbered(const ZovShell& shell)
{
    return shell.m_openProject->numberedAtTreeLoad;
}

// The record of the main window (the application's), or null while there is none.
ZovShell* ZovShell::FromMainWindow()
{
    CWnd* main = AfxGetMainWnd();
    ZovMainWindow* frame = main ? ZovMainWindow::FromHandle(main->GetSafeHwnd()) : nullptr;
    return frame ? frame->GetShell() : nullptr;
}

// ---- Making and discarding the tree ----

int ZovShell::CreateObjectTree()
{
    TreeOps::ClearObjectTree(*this);
    // Ids queued for the old tree would name nodes of the new one.
    for (CIdQueue* queue : {&m_viewRefresh->addedItems, &m_viewRefresh->updatedItems, &m_viewRefresh->deletedItems, &m_viewRefresh->addedStreams, &m_viewRefresh->updatedStreams,
                            &m_viewRefresh->deletedStreams})
        queue->RemoveAll();
    m_ownedObjTree = std::make_unique<CZOVObjTree>();
    // m_ownedObjTree holds the lifetime, while m_objTree is the pointer the operations use. The
    // callback is set before the first node is added.
    m_objTree = m_ownedObjTree.get();
    m_objTree->SetCallBack(&ObjectTreeCallback);
    return 1;
}

int ZovShell::TreeOps::ClearObjectTree(ZovShell& shell)
{
    if (!shell.m_objTree)
        return 1;
    shell.m_objTree->GetCmpMap()->Clear();
    // The nodes' list-row records go with the tree: deleting it tells nobody.
    std::vector<DWORD_PTR> withRecords;
    // The ids are collected first and released in a second loop, so that releasing a record cannot
    // disturb the walk over the nodes.
    shell.m_objTree->ForEachNode([&](const CZOVObjTreeNode& node) {
        if (node.GetData())
            withRecords.push_back(node.Id());
    });
    for (DWORD_PTR id : withRecords)
        shell.ReleaseItemListInfo(id);
    // A tree that m_objTree points to but m_ownedObjTree does not hold is only forgotten here, not
    // deleted, since this record does not own it.
    if (shell.m_objTree == shell.m_ownedObjTree.get())
        shell.m_ownedObjTree.reset();
    shell.m_objTree = nullptr;
    return 1;
}

// ---- Loading the open project ----

// Fills the tree from the open project and queues every new id as added (no flush).
int ZovShell::LoadProjectIntoTree()
{
    if (!m_objTree)
        return 0;
    CIdList ids;
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;

    // Every file the load reads stays loaded for the whole load instead of once per object; a
    // file looked for and missing is known missing from one reading of its folder.
    const objfile::FolderListingScope listing;
    // The result of each open is kept so that a close runs only for an open that reported success.
    // The closes at the end go in reverse order, and there is no return in between; one added
    // there would have to undo these opens.
    const int fileOpened = project.OpenFile();
    CString referenceFile;
    project.GetRF(referenceFile);
    CvlODB referenceDb(m_userInstance, referenceFile.c_str());
    const int referenceOpened = referenceDb.IsValid() ? referenceDb.Open(1) : 0;
    const std::string folder = ScenarioFolder(*this);
    CvlODB processDb(m_userInstance, platform::PathJoin(folder, kProcessFile).c_str());
    const int processOpened = processDb.IsValid() ? processDb.Open(1) : 0;
    CvlZOVLib::OpenBulkFiles(folder.c_str());
    const ListRowFactsScope rowFacts(*this);
    // The watch has to span all the area and component loading, because those steps report to it
    // each item whose number is not known. Its verdict is stored in numberedAtTreeLoad when it
    // ends.
    rowFacts->StartNumberingWatch();

    if (HasSimulator()) {
        TreeOps::LoadSourceIntoTree(*this, &project, kProjectSource, ZOV_ORIGIN_SIMULATOR, &ids);
        // The source and its areas are queued before the unit operations under them: a view
        // adds no item whose parent it has not added yet.
        TreeOps::QueueAddedList(*this, &ids);
        // Emptied so that the queueing after the streams does not hand over the source and its
        // areas a second time.
        ids.RemoveAll();
        // The marker has to be tested before LoadSimulatorItemsIntoTree, which blanks it at its
        // end.
        if (ProjectCreatedUsing() == kSizingAndCosting)
            RegenerateBlockDiagram();
        TreeOps::LoadSimulatorItemsIntoTree(*this);
    } else {
        TreeOps::LoadSourceIntoTree(*this, &project, kProjectSource, ZOV_ORIGIN_USER, &ids);
    }
    // These calls put nothing into ids, as AddStreamToTree queues each stream itself. What is
    // queued below is therefore the source, areas and components of a project without a simulator,
    // or nothing when the simulator branch has emptied the list.
    for (int classId : kStreamClasses)
        TreeOps::LoadStreamsIntoTree(*this, classId, &ids);
    TreeOps::QueueAddedList(*this, &ids);
    m_openProject->numberedAtTreeLoad = rowFacts->EndNumberingWatch();

    CvlZOVLib::CloseBulkFiles(folder.c_str());
    if (processOpened)
        processDb.Close(0);
    if (referenceOpened)
        referenceDb.Close(0);
    if (fileOpened)
        project.CloseFile(0, 0);
    return 1;
}

int ZovShell::TreeOps::LoadSourceIntoTree(ZovShell& shell, const CvlProject* project, const char* source, int origin, CIdList* ids)
{
    // The area list is upgraded before the tree is touched, so a failed upgrade adds no source.
    if (!project || !project->IsValid() || !ids || !MappingOps::UpgradeAreaList(project->ProjectFile().c_str()) || !shell.m_objTree)
        return 0;
    const DWORD_PTR id = shell.m_objTree->AddSource(source, source, origin);
    // Without a new source node the areas are not read either. ReloadMappedItemsIntoTree, whose
    // source is already in the tree, goes straight to LoadAreasIntoTree instead.
    if (!id)
        return 0;
    ids->AddTail(id);
    // Areas read from the project are the project's whatever made the source.
    return TreeOps::LoadAreasIntoTree(shell, project, source, ZOV_ORIGIN_USER, ids);
}

int ZovShell::TreeOps::LoadAreasIntoTree(ZovShell& shell, const CvlProject* project, const char* source, int areaOrigin, CIdList* ids)
{
    if (!shell.m_objTree || !shell.m_objTree->GetSourceId(source) || !project || !project->IsValid() || !ids)
        return 0;
    CStrList areas;
    if (!project->GetAreas(areas))
        return 0;
    const std::string projectFile = project->ProjectFile();
    ListRowFacts* numberingWatch = NumberingWatch(shell);
    // The setting is read once for all the areas: each reading looks at the settings file again.
    const bool cleanLoad = IsCleanLoadOn();
    for (int i = 0; i < areas.GetCount(); ++i) {
        const CString& name = areas.GetAt(i);
        const CvlProjectObject area(name.c_str(), CvlZOVLib::GetClassId(projectFile.c_str(), name.c_str()), project);
        // The components of an area the tree leaves out, or finds under another name, go unread.
        if (numberingWatch && (!area.IsValid() || area.ObjectName() != name ||
                               !vlHasReferenceNumber(projectFile.c_str(), *project, name.c_str())))
            numberingWatch->NoteNotKnownNumbered();
        if (!area.IsValid())
            continue;
        // The area stays cached while its components are added, so that their list rows read
        // the area's report group from it instead of opening the project again.
        const CString areaFile = area.FnWithPath();
        cvlObjectCache::Add(areaFile.c_str(), name.c_str());
        cvlObjectCache::Lock(areaFile.c_str(), name.c_str());
        CString display;
        area.GetDisplayName(display);
        // Components are read only under an area that was newly added. A reload relies on this:
        // areas still in the tree have been refilled by ReloadMappedItemsIntoTree before it comes
        // here.
        if (const DWORD_PTR id = shell.m_objTree->AddArea(source, name.c_str(), display.c_str(), areaOrigin)) {
            ids->AddTail(id);
            TreeOps::LoadAreaComponentsIntoTree(shell, project, source, area, ids, cleanLoad);
        } else if (numberingWatch) {
            numberingWatch->NoteNotKnownNumbered();
        }
        // Lock and Add are undone in reverse order whether or not the area got a node. The skip of
        // an invalid area comes before both, so no path through the loop leaves an area locked.
        cvlObjectCache::Unlock(areaFile.c_str(), name.c_str());
        cvlObjectCache::Remove(areaFile.c_str(), name.c_str());
    }
    return 1;
}

// A VL_CLASS_COMPONENT object shows its Display Name, other classes their CpItemDescription in
// full. The object name stands in when the slot cannot be read.
CString ZovShell::TreeOps::ComponentDisplayText(const CvlObject& component)
{
    CString value;
    if (component.ClassId() == VL_CLASS_COMPONENT) {
        if (!component.GetValue("Display Name", value))
            value = component.ObjectName();
        // The first 14 characters are cut off because the callers pass the first 14 of the object
        // name separately as the short name. A text of 20 characters is shown as its last 6; the
        // object name used as a fallback is cut in the same way.
        return value.Mid(kShortNameLength);
    }
    if (!component.GetValue("CpItemDescription", value))
        value = component.ObjectName();
    return value;
}

// Works in two passes: first the children the area is related to, then, under clean load, the
// names in the area's record that have no node yet. The order matters because the second pass
// judges by what the tree holds by then.
int ZovShell::TreeOps::LoadAreaComponentsIntoTree(ZovShell& shell, const CvlProject* project, const char* source, const CvlProjectObject& area,
                                         CIdList* ids, bool cleanLoad)
{
    const CString areaName = area.ObjectName();
    if (!shell.m_objTree || !shell.m_objTree->GetAreaId(source, areaName.c_str()) || !ids)
        return 0;
    // The const is cast away because the file is opened and, in the second pass, a relation is
    // written through the caller's own area object.
    CvlProjectObject& openArea = const_cast<CvlProjectObject&>(area);
    const int fileOpened = openArea.OpenFile();
    ListRowFacts* numberingWatch = NumberingWatch(shell);

    std::unique_ptr<CvlObjectInfoList> children(area.GetRelatives(kRelationChildren));
    const int count = children ? children->GetCount() : 0;
    if (count > 0) {
        CString display;
        area.GetDisplayName(display);
        status_init(("Verifying Area " + display + " Data").c_str());
    }
    for (int i = 0; i < count; ++i) {
        const CvlObjectInfoNode& child = *children->At(i);
        // Rounded up and capped at 100: with 3 children the steps show 0, 34 and 67 percent.
        const int percent = std::min(100, static_cast<int>(std::ceil(100.0 * i / count)));
        status_write(("Processing item " + child.ObjectName()).c_str(), percent, 3);
        std::unique_ptr<CvlObject> component(child.Instantiate(&area));
        if (!component || !component->IsValid()) {
            if (numberingWatch)
                numberingWatch->NoteNotKnownNumbered();
            continue;
        }
        const CString& name = component->ObjectName();
        const DWORD_PTR id = shell.m_objTree->AddVlComp(source, areaName.c_str(), name.c_str(),
                                                  TreeOps::ComponentDisplayText(*component).c_str(),
                                                  name.Left(kShortNameLength).c_str());
        if (id)
            ids->AddTail(id);
        // The new node's list row has just read the component's records, its number with them.
        if (numberingWatch && (name != child.ObjectName() || !numberingWatch->RowFoundNumbered(id)))
            numberingWatch->NoteNotKnownNumbered();
    }
    if (count > 0)
        status_close();

    // A null project skips this pass, since the project file is where the area's slots are read.
    if (cleanLoad && project) {
        CStrList unlinked;
        const std::string projectFile = project->ProjectFile();
        TreeOps::FindUnlinkedAreaComponents(shell, projectFile.c_str(), source, areaName.c_str(), unlinked);
        for (int i = 0; i < unlinked.GetCount(); ++i) {
            const CString& name = unlinked.GetAt(i);
            if (name.IsEmpty())
                continue;
            // A listed name with no record of its own cannot become a component, so it goes to
            // _vl_ld_25 and gets no node.
            if (!_vl_ld_27(projectFile.c_str(), name.c_str())) {
                _vl_ld_25(projectFile.c_str(), name.c_str());
                continue;
            }
            CvlProjectObject component(name.c_str(), VL_CLASS_COMPONENT, &area);
            if (!component.IsValid())
                continue;
            // The link is written on both sides, component to area and area to component.
            // kRelationChildren is the relation the first pass reads, so a later load can find the
            // component there.
            component.SetRelative(kRelationParentArea, area);
            openArea.SetRelative(kRelationChildren, component);
            if (const DWORD_PTR id = shell.m_objTree->AddVlComp(source, areaName.c_str(), name.c_str(),
                                                          TreeOps::ComponentDisplayText(component).c_str(),
                                                          name.Left(kShortNameLength).c_str()))
                ids->AddTail(id);
        }
    }
    if (fileOpened)
        openArea.CloseFile(0, 0);
    return 1;
}

// Appends to names without clearing it. A record that cannot be loaded adds no names and still
// gives 1; 0 means that there is no tree or that the area is not in it.
int ZovShell::TreeOps::FindUnlinkedAreaComponents(ZovShell& shell, const char* projectFile, const char* source, const char* area,
                                         CStrList& names)
{
    if (!shell.m_objTree || !shell.m_objTree->GetAreaId(source, area))
        return 0;
    std::unique_ptr<CStrList> entries(lo_load_list2(projectFile, area));
    for (int i = 0; entries && i < entries->GetCount(); ++i) {
        const CString& name = entries->GetAt(i);
        if (!name.IsEmpty() && !IsAreaOwnSlot(name) && !shell.m_objTree->GetVlCompId(source, area, name.c_str()))
            names.AddTail(name);
    }
    return 1;
}

// ---- Simulator items ----

// 1 unless the simulator type is "No Simulator" (any case).
int ZovShell::HasSimulator() const
{
    return GetSimulatorType().CompareNoCase("No Simulator") == 0 ? 0 : 1;
}

namespace {

struct BlockEntry
{
    CString block;
    CString model;
};

// The blocks of a section to show, keyed by display text in natural order; equal texts all kept.
std::multimap<CString, BlockEntry, NaturalOrderLess> ReadSectionBlocks(const FlowsheetSection& section)
{
    std::multimap<CString, BlockEntry, NaturalOrderLess> blocks;
    for (const CString& block : section.sourceComponents) {
        CString model, hide, display;
        _vl_ld_10(kProcessFile, block.c_str(), "ITEM MODEL", model);
        _vl_ld_10(kProcessFile, block.c_str(), "HIDE DURING MAP", hide);
        _vl_ld_10(kProcessFile, block.c_str(), "Display Name", display, block.c_str());
        // A block marked "yes", in any case, is dropped here and so gets no node, configuration or
        // mapping link from this load.
        if (hide.CompareNoCase("yes") == 0)
            continue;
        blocks.emplace(display, BlockEntry{block, model});
    }
    return blocks;
}

} // namespace

// Has to run after the project's own areas and components are in the tree: the mapping links look
// components up by name, and one that is missing at that moment gets no link.
int ZovShell::TreeOps::LoadSimulatorItemsIntoTree(ZovShell& shell)
{
    if (!shell.HasSimulator() || !shell.m_objTree)
        return 0;
    CIdList ids;
    // Read at the start because the end of this function blanks the marker.
    const int sizing = ProjectCreatedUsing() == kSizingAndCosting ? 1 : 0;
    {
        // The blocks are read from the process file, loaded for the time of the reading.
        const LoadedFileHold process(kProcessFile, false);
        const ProjectFileInfo& info = *shell.ProjectInfo();
        for (std::size_t i = 0; i < info.sections.size(); ++i) {
            const FlowsheetSection& section = info.sections[i];
            // sectionAreas may be shorter than sections. With 3 sections and 2 areas the third
            // section gets an empty text and is skipped, just like a section mapped to no area.
            const CString mappedArea = i < info.sectionAreas.size() ? info.sectionAreas[i] : CString();
            if (mappedArea.IsEmpty())
                continue;
            const char* area = mappedArea.c_str();
            // The node is keyed by the mapped area but displays the section's name. When the area
            // already has a node, only its origin is changed and its id is not queued again;
            // GetAreaNames lists it from then on.
            if (const DWORD_PTR id = shell.m_objTree->AddArea(kProjectSource, area, section.name.c_str(), ZOV_ORIGIN_SIMULATOR))
                ids.AddTail(id);
            else if (CZOVObjTreeNode* existing = shell.m_objTree->GetAreaNode(kProjectSource, area))
                existing->SetOriginType(ZOV_ORIGIN_SIMULATOR);
            for (const auto& [display, entry] : ReadSectionBlocks(section)) {
                const DWORD_PTR id = shell.m_objTree->AddSimModel(kProjectSource, area, entry.block.c_str(), display.c_str(),
                                                            entry.model.c_str());
                if (!id)
                    continue;
                CString configuration;
                if (MappingOps::IsConfigurationModel(shell, entry.model.c_str()) &&
                    MappingOps::ReadPremapConfiguration(shell, entry.block.c_str(), configuration) && !configuration.IsEmpty())
                    shell.m_objTree->GetNode(id)->SetConfig(configuration.c_str());
                const CString* mapped = info.mappedNames ? info.mappedNames->Find(entry.block.str()) : nullptr;
                if (mapped && !mapped->IsEmpty())
                    TreeOps::LinkMappedComponents(shell, id, mapped->c_str(), sizing);
                // The block goes in behind its area, which keeps parents before children in the
                // queue. It is queued even when none of its mapped components could be linked.
                ids.AddTail(id);
            }
        }
    }
    // These two classes are loaded only with a simulator; LoadProjectIntoTree adds the two of
    // kStreamClasses in either case.
    for (int classId : kSimulatorStreamClasses)
        TreeOps::LoadStreamsIntoTree(shell, classId, &ids);
    TreeOps::QueueAddedList(shell, &ids);
    CvlGenericObject info(0, kProjectInfoFile, kProjectInfoRecord);
    if (info.IsValid()) {
        // The marker is consumed by the first load after the sizing run.
        info.SetValue(kCreatedUsingSlot, "", 0);
        info.Commit();
    }
    return 1;
}

// The ids must still be in the tree, since each area is read from the component's node. Ids that
// are no component are skipped, and an area is listed once, where it first appears: components in
// areas A, B, A give A, B.
std::vector<CString> ZovShell::TreeOps::GetComponentAreas(const ZovShell& shell, const CIdList& ids)
{
    std::vector<CString> areas;
    if (!shell.m_objTree)
        return areas;
    for (int i = 0; i < ids.GetCount(); ++i) {
        CString source, area, name;
        if (shell.m_objTree->GetInfoVlComp(ids.GetAt(i), source, area, name) &&
            std::find(areas.begin(), areas.end(), area) == areas.end())
            areas.push_back(area);
    }
    return areas;
}

int ZovShell::TreeOps::ReloadMappedItemsIntoTree(ZovShell& shell, const std::vector<CString>& componentAreas)
{
    if (!shell.m_objTree)
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    CIdList ids;
    const std::string projectFile = project.ProjectFile();
    // An area that went as a whole comes back with all its components below.
    const bool cleanLoad = IsCleanLoadOn();
    // Areas still in the tree are refilled first, and those gone from it are left to
    // LoadAreasIntoTree. The other way round, a restored area would pass the GetAreaId test and
    // have its components loaded a second time.
    for (const CString& name : componentAreas) {
        if (!shell.m_objTree->GetAreaId(kProjectSource, name.c_str()))
            continue;
        const CvlProjectObject area(name.c_str(), CvlZOVLib::GetClassId(projectFile.c_str(), name.c_str()), &project);
        if (area.IsValid())
            TreeOps::LoadAreaComponentsIntoTree(shell, &project, kProjectSource, area, &ids, cleanLoad);
    }
    TreeOps::LoadAreasIntoTree(shell, &project, kProjectSource, ZOV_ORIGIN_USER, &ids);
    TreeOps::QueueAddedList(shell, &ids);
    // The result is that of the simulator refresh alone; a failure in the area or component loads
    // above does not show in it.
    return TreeOps::RefreshSimulatorItems(shell);
}

int ZovShell::TreeOps::LinkMappedComponents(ZovShell& shell, DWORD_PTR modelId, const char* names, int sizing)
{
    CString source, area, block;
    if (!names || !*names || !shell.m_objTree || !shell.m_objTree->GetInfoSimModel(modelId, source, area, block))
        return 0;
    // The names are taken from a copy, because the parameter is const and _vl_af3_24 is given the
    // text itself on each turn of the loop.
    CString list = names;
    CString name;
    while (_vl_af3_24(list, name)) {
        if (name.IsEmpty())
            continue;
        CString targetArea;
        // A component can be mapped into another area than the one its block stands in. When no
        // target area is found, the block's own area is assumed.
        if (!MappingOps::FindMappedTargetArea(shell, block.c_str(), name.c_str(), targetArea, kDefaultRunMode))
            targetArea = area;
        const DWORD_PTR component = shell.m_objTree->GetVlCompId(source.c_str(), targetArea.c_str(), name.c_str());
        // A mapped name without a node is passed over, so the block's other names still get their
        // links.
        if (!component)
            continue;
        shell.m_objTree->SetMappingLink(modelId, component);
        // The linked components are placed and sized only in the load that finds the Sizing and
        // Costing marker. That load then blanks the marker, so later ones just make the links.
        if (sizing) {
            ViewOps::PlaceComponentInPfd(shell, component);
            ViewOps::PlaceComponentInPidDiagram(shell, component);
            TreeOps::SizeAndPlacePlotPlanComponent(shell, component);
            DWORD stream = 0;
            // A setting that cannot be read counts as off, the same as a stored 0. The project and
            // component objects are built only when it is on.
            if (VlRegGetUserInfoDW("Settings\\Process", "StreamToLineAutoMapping", &stream) && stream) {
                CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
                CvlProjectObject object(name.c_str(), VL_CLASS_COMPONENT, &project);
                if (object.IsValid())
                    object.DoConnectedPIDProcessing(0);
            }
        }
    }
    return 1;
}

// ---- Streams ----

int ZovShell::TreeOps::LoadStreamsIntoTree(ZovShell& shell, int classId, CIdList* /*ids*/)
{
    if (!shell.m_objTree)
        return 0;
    CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    std::unique_ptr<CvlObjectInfoList> streams(project.GetStreams(classId));
    for (int i = 0; streams && i < streams->GetCount(); ++i) {
        std::unique_ptr<CvlObject> stream(streams->At(i)->InstantiateStream(&project));
        // The cast gives null for an entry that could not be instantiated as well as for one of
        // another class, so one test covers both. Flush is 0 so that the streams wait in the queue
        // while the rest are added.
        if (auto* typed = dynamic_cast<CvlStream*>(stream.get()))
            shell.AddStreamToTree(typed, 0);
    }
    return 1;
}

DWORD_PTR ZovShell::AddStreamToTree(const CvlStream* stream, int flush)
{
    if (!m_objTree || !stream || !stream->IsValid())
        return 0;
    CString line;
    stream->GetLineName(line);
    const DWORD_PTR id = m_objTree->AddStream(kProjectSource, stream->ObjectName().c_str(), stream->ClassId(), line.c_str());
    // Only a stream that got a node is queued. With flush set, the pending tree changes go out at
    // once instead of waiting for the caller.
    if (id) {
        TreeOps::QueueAddedStream(*this, id);
        if (flush)
            FlushTreeChanges();
    }
    return id;
}

// ---- Queries ----

int ZovShell::TreeOps::GetSimulatorImpactIds(const ZovShell& shell, CIdList* ids)
{
    if (!ids || !shell.HasSimulator() || !shell.m_objTree || !shell.m_objTree->GetSourceId(kProjectSource))
        return 0;
    // Both queries fill the caller's list: first the items of simulator origin under the source,
    // then the ids that its blocks are mapped to. Without blocks the second query is left out and
    // the result is still 1.
    CIdList models;
    shell.m_objTree->GetSourceImpactIds(kProjectSource, *ids, ZOV_ORIGIN_SIMULATOR);
    shell.m_objTree->GetSourceSimIds(kProjectSource, models);
    if (!models.IsEmpty())
        shell.m_objTree->GetSimModelMapIds(models, *ids);
    return 1;
}

int ZovShell::TreeOps::GetSimulatorModelIds(const ZovShell& shell, CIdList* ids)
{
    if (!ids || !shell.HasSimulator() || !shell.m_objTree || !shell.m_objTree->GetSourceId(kProjectSource))
        return 0;
    shell.m_objTree->GetSourceSimIds(kProjectSource, *ids);
    return 1;
}

int ZovShell::GetComponentIds(CIdList* ids) const
{
    if (!ids || !m_objTree || !m_objTree->GetSourceId(kProjectSource))
        return 0;
    m_objTree->GetSourceVlCompIds(kProjectSource, *ids);
    return 1;
}

int ZovShell::TreeOps::GetStreamIds(const ZovShell& shell, CIdList* ids, int classId)
{
    if (!ids || !shell.m_objTree || !shell.m_objTree->GetSourceId(kProjectSource))
        return 0;
    shell.m_objTree->GetSourceStreamIds(kProjectSource, *ids, classId);
    return 1;
}

int ZovShell::TreeOps::GetAreaIds(const ZovShell& shell, CIdList& ids)
{
    if (!shell.m_objTree || !shell.m_objTree->GetSourceId(kProjectSource))
        return 0;
    return shell.m_objTree->GetSourceAreas(kProjectSource, ids);
}

// The list is emptied first, so a return of 0 leaves the caller with no names. Only areas of
// simulator origin are listed, while GetAreaIds passes on the source's areas without that test.
int ZovShell::TreeOps::GetAreaNames(const ZovShell& shell, CStrList& names)
{
    names.RemoveAll();
    if (!shell.m_objTree || !shell.m_objTree->GetSourceId(kProjectSource))
        return 0;
    CIdList areas;
    shell.m_objTree->GetSourceAreas(kProjectSource, areas);
    for (int i = 0; i < areas.GetCount(); ++i) {
        const CZOVObjTreeNode* area = shell.m_objTree->GetNode(areas.GetAt(i));
        if (area && area->IsOriginSimulator())
            names.AddTail(CString(area->Name()));
    }
    return 1;
}

// The source's own id goes into the list ahead of the ids of its items. Without a tree, or with a
// source the tree does not know, the list is left as it was.
int ZovShell::GetSourceImpactIds(const char* source, CIdList& ids) const
{
    const DWORD_PTR id = m_objTree ? m_objTree->GetSourceId(source) : 0;
    if (!id)
        return 0;
    ids.AddTail(id);
    m_objTree->GetSourceImpactIds(source, ids);
    return 1;
}

// The tree finds a component by source, area and name together, so the project is asked for the
// component's parent area first. Each call builds its own project and component objects, which
// costs more than a plain tree lookup when used in a loop.
DWORD_PTR ZovShell::FindComponentId(const char* componentName) const
{
    if (!m_objTree || !componentName)
        return 0;
    CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    CvlProjectObject component(componentName, VL_CLASS_COMPONENT, &project);
    if (!component.IsValid())
        return 0;
    std::unique_ptr<CvlProjectObject> area(component.GetParentAreaObject());
    if (!area || !area->IsValid())
        return 0;
    // The tree's source is the object file's name ("proj", found whatever its case).
    return m_objTree->GetVlCompId(component.Fn().c_str(), area->ObjectName().c_str(), componentName);
}
