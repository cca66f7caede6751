// The mapping records of the open scenario: which components each simulator block made
// ("projmap"), in which area a component stands when not in its block's, the snapshot of the
// mapping taken before a simulator load ("Last Session" records of "map") and each block's last
// mapping; loaded into the controller's lists, backed up and looked up.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/simulatorops.h"
#include "controller/treeops.h"
#include "controller/areacache.h"
#include "controller/simulatordata.h"

#include "controller/listtext.h"
#include "controller/loadedfilehold.h"
#include "controller/projectfileaside.h"
#include "controller/projectitemnames.h"

#include "imports/base_object/filehold.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/status_bar/statusbar.h"
#include "imports/units/units.h"
#include "platform/msgbox.h"
#include "project/projectfiles.h"

#include <array>

namespace {

// Keeps three generations of the same three records: the current mapping in its own file, and the
// last session and last mapping in "map". Current data is loaded into lists, changed there and
// written back on a save; the last session is copied from the saved file, so a save has to come
// first. The last mapping has no list and is read from and written to its file directly. Lookups
// choose a generation by run mode, and the links in the object tree, not these texts, decide
// whether a block counts as mapped.
constexpr const char* kMapFile = "map";
// Stands between block and component in the keys of the area records. Building the key and finding
// a component's keys by their ending both depend on it.
constexpr const char* kTargetAreaSeparator = "@@!!";
// These two numbers serve both as the kind when an area is stored and as the run mode when it is
// looked up. Other values mean the current mapping.
constexpr int kLastSessionKind = 2;
constexpr int kLastMappingKind = 5;

constexpr const char* kMappedNames = "Mapped Names (Source-VELMAR)";
constexpr const char* kMappedConfigurations = "Mapped Configurations";
constexpr const char* kMappedAreas = "Mapped Areas";
// The three arrays run in parallel: names at 0, configurations at 1, areas at 2. Records are
// copied from one generation to another by equal index, and the area record is picked with a fixed
// 2, so their order must stay the same.
constexpr std::array<const char*, 3> kMappingRecords = {kMappedNames, kMappedConfigurations, kMappedAreas};
constexpr std::array<const char*, 3> kLastSessionRecords = {"Last Session Mapped Names (Source-VELMAR)",
                                                            "Last Session Mapped Configurations",
                                                            "Last Session Mapped Target Areas"};
constexpr std::array<const char*, 3> kLastMappingRecords = {"Last Mapping Mapped Names (Source-VELMAR)",
                                                            "Last Mapping Mapped Configurations",
                                                            "Last Mapping Mapped Target Areas"};

void TellMappingProblem(const char* text)
{
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

void CreateRecords(const char* file, const std::array<const char*, 3>& records)
{
    for (const char* record : records)
        _vl_ld_20(file, record);
}

void RemoveRecords(const char* file, const std::array<const char*, 3>& records)
{
    for (const char* record : records)
        _vl_ld_25(file, record);
}

} // namespace

CString ZovShell::MappingOps::TargetAreaKey(const char* block, const char* entry)
{
    // Without a block or an entry the key is empty, so no half key reaches a record. Block "B1"
    // with entry "E7" gives "B1@@!!E7".
    if (!block || !*block || !entry || !*entry)
        return CString();
    CString key;
    key.Format("%s%s%s", block, kTargetAreaSeparator, entry);
    return key;
}

int ZovShell::MappingOps::CreateMappingFile(const char* file)
{
    // An empty name and a file that is already there both count as success, and an existing
    // mapping is not overwritten.
    if (!file || !*file || ffile_exists((std::string(file) + ".tjq").c_str()))
        return 1;
    if (_vl_af3_11(file) != OBJF_OK)
        return 0;
    ob_display_rect2(file);
    for (const char* record : kMappingRecords)
        _vl_af3_12(file, record);
    return _vl_af3_4(file) == OBJF_OK ? 1 : 0;
}

int ZovShell::MappingOps::SaveMappedAreas(ZovShell& shell, const char* file)
{
    if (!file || !*file)
        return 0;
    if (!ffile_exists((std::string(file) + ".d01").c_str()))
        MappingOps::CreateMappingFile(file);
    // From here on the file is loaded and must be released at the end, also when a list could not
    // be written. A list that is null is passed over, which leaves its record in the file as it
    // was.
    if (!_vl_ld_32(file))
        return 0;
    // The mapped names go with the areas: the links of the blocks to their components are made
    // from them when the project is opened again.
    if ((shell.m_simulator->mapping.mappedAreas && !shell.m_simulator->mapping.mappedAreas->Unload(file, kMappedAreas)) ||
        (shell.ProjectInfo() && shell.ProjectInfo()->mappedNames && !shell.ProjectInfo()->mappedNames->Unload(file, kMappedNames)))
        TellMappingProblem("Unable to save mappings for backup");
    // The result tells whether the file was released, not whether the lists were stored; a failure
    // there is told to the user by the message.
    return _vl_ld_34(file);
}

int ZovShell::MappingOps::LoadMappedNamesAndAreas(ZovShell& shell, const char* file)
{
    // Both lists are dropped before the file is opened, so a mapping file that cannot be loaded
    // leaves none from the project before.
    shell.ProjectInfo()->mappedNames.reset();
    shell.m_simulator->mapping.mappedAreas.reset();
    if (!_vl_ld_31(file))
        return 0;
    shell.ProjectInfo()->mappedNames = std::make_unique<NamedTexts>();
    if (!shell.ProjectInfo()->mappedNames->Load(file, kMappedNames))
        TellMappingProblem("Unable to recover the mapping information.");
    // The area record may be missing. The list then stays null, which the save skips and the
    // lookup answers with not found.
    if (_vl_ld_27(file, kMappedAreas)) {
        shell.m_simulator->mapping.mappedAreas = std::make_unique<NamedTexts>();
        if (!shell.m_simulator->mapping.mappedAreas->Load(file, kMappedAreas))
            TellMappingProblem("Unable to recover the mapping information.");
    }
    _vl_ld_33(file);
    return 1;
}

int ZovShell::MappingOps::BackupAndSnapshotMappings(ZovShell& shell)
{
    // The lists have to reach the file first, because the snapshot copies records from the file
    // and knows nothing of changes still in memory.
    MappingOps::SaveMappedAreas(shell, projectfiles::kMappingFile);
    MappingOps::SnapshotLastSession(shell);
    return 1;
}

int ZovShell::MappingOps::SnapshotLastSession(ZovShell& shell)
{
    const ProjectFileAside aside(shell.ProjectObjectFile());
    // Without the "map" file there is nowhere to put a snapshot, and this counts as success so
    // that the caller can go on.
    if (!_vl_ld_32(kMapFile))
        return 1;
    // The old snapshot goes first, so nothing of an earlier session mixes with the new one.
    RemoveRecords(kMapFile, kLastSessionRecords);
    const char* mapping = projectfiles::kMappingFile;
    if (_vl_ld_32(mapping)) {
        // Makes sure that the source records exist before they are copied, also in a mapping file
        // that lacks one of them.
        CreateRecords(mapping, kMappingRecords);
        for (std::size_t i = 0; i < kMappingRecords.size(); ++i) {
            _vl_ld_20(kMapFile, kLastSessionRecords[i]);
            _vl_ld_38(mapping, kMappingRecords[i], kMapFile, kLastSessionRecords[i]);
        }
        _vl_ld_34(mapping);
    } else {
        // Without a mapping file the snapshot is three empty records, so a later load finds them
        // and does not take a snapshot again.
        CreateRecords(kMapFile, kLastSessionRecords);
    }
    _vl_ld_34(kMapFile);
    return 1;
}

int ZovShell::MappingOps::LoadLastSessionLists(ZovShell& shell)
{
    // Null lists are a valid outcome: if the "map" file cannot be loaded, they stay null and the
    // method still returns 1.
    shell.m_simulator->mapping.lastSessionNames.reset();
    shell.m_simulator->mapping.lastSessionConfigurations.reset();
    shell.m_simulator->mapping.lastSessionTargetAreas.reset();
    const ProjectFileAside aside(shell.ProjectObjectFile());
    if (!_vl_ld_31(kMapFile))
        return 1;
    // One missing record renews the whole snapshot, so the three come from the same moment; after
    // that there is no need to test the others.
    for (const char* record : kLastSessionRecords)
        if (!_vl_ld_27(kMapFile, record)) {
            MappingOps::SnapshotLastSession(shell);
            break;
        }
    // Pointers to the owning members, in the order of the record names, so that the loop fills and
    // resets the members themselves.
    std::unique_ptr<NamedTexts>* lists[] = {&shell.m_simulator->mapping.lastSessionNames, &shell.m_simulator->mapping.lastSessionConfigurations,
                                            &shell.m_simulator->mapping.lastSessionTargetAreas};
    for (std::size_t i = 0; i < kLastSessionRecords.size(); ++i) {
        *lists[i] = std::make_unique<NamedTexts>();
        // All three lists are kept or none. If the record at 1 fails, the list at 0 is already
        // loaded and the one at 2 still null; the file is released and the three are reset, so
        // lookups do not work with half a session.
        if ((*lists[i])->Load(kMapFile, kLastSessionRecords[i]))
            continue;
        TellMappingProblem(i == 0 ? "Unable to recover the Last Session mapping information."
                    : "Unable to recover the Last Session mapping configuration information.");
        _vl_ld_33(kMapFile);
        for (auto* list : lists)
            list->reset();
        return 0;
    }
    _vl_ld_33(kMapFile);
    return 1;
}

void ZovShell::MappingOps::FreeMappingLists(ZovShell& shell)
{
    // Assigning a fresh value drops the lists held in it together, so a list added to that type
    // needs no line of its own here. The project information may already be gone, hence the check.
    shell.m_simulator->mapping = MappingLists{};
    if (shell.ProjectInfo())
        shell.ProjectInfo()->mappedNames.reset();
}

int ZovShell::MappingOps::EnsureLastMappingRecords()
{
    if (!_vl_ld_32(kMapFile))
        return 1;
    // Names and configurations decide whether the generation is usable. If either is missing, the
    // three records are rebuilt from the current mapping, so they do not mix two runs.
    if (!_vl_ld_27(kMapFile, kLastMappingRecords[0]) || !_vl_ld_27(kMapFile, kLastMappingRecords[1])) {
        RemoveRecords(kMapFile, kLastMappingRecords);
        CreateRecords(kMapFile, kLastMappingRecords);
        const char* mapping = projectfiles::kMappingFile;
        if (_vl_ld_31(mapping)) {
            // A record the current mapping lacks is left as the empty one just created.
            for (std::size_t i = 0; i < kMappingRecords.size(); ++i)
                if (_vl_ld_27(mapping, kMappingRecords[i]))
                    _vl_ld_38(mapping, kMappingRecords[i], kMapFile, kLastMappingRecords[i]);
            _vl_ld_33(mapping);
        }
    }
    return _vl_ld_34(kMapFile);
}

int ZovShell::MappingOps::StoreMappedTargetArea(ZovShell& shell, DWORD_PTR blockId, DWORD_PTR componentId, int kind)
{
    CString blockSource, blockArea, block, componentSource, componentArea, component;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoSimModel(blockId, blockSource, blockArea, block) ||
        !shell.m_objTree->GetInfoVlComp(componentId, componentSource, componentArea, component))
        return 0;
    // An area is stored just for a component that stands outside its block's area. With the block
    // in "A1", a component in "a1" counts as the same area and an old entry is removed, while one
    // in "A2" is stored.
    const CString key = MappingOps::TargetAreaKey(block.c_str(), component.c_str());
    const char* file = kind == kLastSessionKind || kind == kLastMappingKind ? kMapFile : projectfiles::kMappingFile;
    const char* record = kind == kLastSessionKind   ? kLastSessionRecords[2]
                         : kind == kLastMappingKind ? kLastMappingRecords[2]
                                                    : kMappedAreas;
    const bool elsewhere = componentArea.CompareNoCase(blockArea) != 0;
    // The lists the controller holds of the record change with it, so that a later backup of
    // them does not write the old area back.
    NamedTexts* held = kind == kLastSessionKind   ? shell.m_simulator->mapping.lastSessionTargetAreas.get()
                       : kind == kLastMappingKind ? nullptr
                                                  : shell.m_simulator->mapping.mappedAreas.get();
    // The last mapping has no list in memory, so held is null for it and only the file is changed.
    if (held)
        elsewhere ? held->Set(key, componentArea) : (void)held->Remove(key.str());
    // Only the current mapping belongs to what the project has to save; the two kept generations
    // do not mark it as changed.
    if (kind != kLastSessionKind && kind != kLastMappingKind)
        MappingOps::MarkFileInformationChanged(shell);
    const ProjectFileAside aside(shell.ProjectObjectFile());
    if (!_vl_ld_32(file))
        return 0;
    // The record is created before the entry is set or removed, so a file without it can be used
    // too.
    _vl_ld_20(file, record);
    if (elsewhere)
        _vl_ld_13(file, record, key.c_str(), componentArea.c_str());
    else
        _vl_ld_24(file, record, key.c_str());
    return _vl_ld_34(file) ? 1 : 0;
}

int ZovShell::MappingOps::FindMappedTargetArea(ZovShell& shell, const char* block, const char* entry, CString& area, int runMode)
{
    if (!block || !*block || !entry || !*entry)
        return 0;
    // The two kept generations answer from their own records alone. The current mapping goes on to
    // the area listing when it has no entry, so a miss means different things by run mode.
    if (runMode == kLastSessionKind)
        return MappingOps::FindLastSessionTargetArea(shell, block, entry, area);
    if (runMode == kLastMappingKind)
        return MappingOps::FindLastMappingTargetArea(shell, block, entry, area);
    // Without the list there is no search in the area listing either. On a miss the caller's area
    // text keeps its value, here and in the two lookups below.
    if (!shell.m_simulator->mapping.mappedAreas)
        return 0;
    // The entry for this very block and component wins over the listing, which knows the component
    // but not the block. An empty text counts as no entry.
    if (const CString* found = shell.m_simulator->mapping.mappedAreas->Find(MappingOps::TargetAreaKey(block, entry).str());
        found && !found->IsEmpty()) {
        area = *found;
        return 1;
    }
    // The first area of "List of area items" that lists the entry, as the cached lists hold them.
    const CString listed = shell.m_areaCache->ProjectAreaListing(entry);
    if (listed.IsEmpty())
        return 0;
    area = listed;
    return 1;
}

int ZovShell::MappingOps::FindLastSessionTargetArea(ZovShell& shell, const char* block, const char* entry, CString& area)
{
    const NamedTexts* areas = shell.m_simulator->mapping.lastSessionTargetAreas.get();
    // A list that was not loaded is treated like one without the key.
    const CString* found = areas ? areas->Find(MappingOps::TargetAreaKey(block, entry).str()) : nullptr;
    if (!found || found->IsEmpty())
        return 0;
    area = *found;
    return 1;
}

int ZovShell::MappingOps::FindLastMappingTargetArea(ZovShell& shell, const char* block, const char* entry, CString& area)
{
    const ProjectFileAside aside(shell.ProjectObjectFile());
    // Declared after the aside object and so destroyed before it: the "map" file is released while
    // the project file is still set aside.
    const LoadedFileHold map(kMapFile, false);
    CString found;
    // Read into a local text, so that the caller's area is touched only after a hit.
    _vl_ld_10(kMapFile, kLastMappingRecords[2], MappingOps::TargetAreaKey(block, entry).c_str(), found);
    if (found.IsEmpty())
        return 0;
    area = found;
    return 1;
}

int ZovShell::MappingOps::RecordLastMapping(ZovShell& shell, DWORD_PTR blockId)
{
    CString source, area, block, names;
    // The names are collected before a file is opened. A block without components returns 0 here
    // and keeps the last mapping recorded for it earlier.
    if (!shell.m_objTree || !shell.m_objTree->GetInfoSimModel(blockId, source, area, block) ||
        !MappingOps::GetMappedComponentNames(shell, blockId, names))
        return 0;
    const ProjectFileAside aside(shell.ProjectObjectFile());
    if (!_vl_ld_32(kMapFile))
        return 0;
    // After the first missing record the others are not tested, as one is enough to have them
    // created.
    bool complete = true;
    for (const char* record : kLastMappingRecords)
        complete = complete && _vl_ld_27(kMapFile, record);
    if (!complete)
        CreateRecords(kMapFile, kLastMappingRecords);
    // Names and configuration are written here. The target areas come through the storing of an
    // area with kind 5, one component at a time.
    _vl_ld_13(kMapFile, kLastMappingRecords[0], block.c_str(), names.c_str());
    MappingOps::StoreBlockConfiguration(shell, kMapFile, kLastMappingRecords[1], blockId);
    // Written back in every case: a record that existed is changed as much as a new one (in a
    // mapping run, once at its end).
    return baseobj::WriteBackAndRelease(kMapFile) ? 1 : 0;
}

int ZovShell::MappingOps::AddMappedNames(ZovShell& shell, const char* block, const char* names)
{
    if (!block)
        return 0;
    // The list may be null, for example after a failed load, and is then made on first use.
    if (!shell.ProjectInfo()->mappedNames)
        shell.ProjectInfo()->mappedNames = std::make_unique<NamedTexts>();
    // A null text is stored as an empty one, which the options dialog's check reads as an unmapped
    // block.
    shell.ProjectInfo()->mappedNames->Set(block, names ? names : "");
    MappingOps::MarkFileInformationChanged(shell);
    return 1;
}

int ZovShell::MappingOps::IsBlockMapped(const ZovShell& shell, DWORD_PTR blockId)
{
    CIdList components;
    // The whole chain is the condition of the choice: a tree, a successful lookup and at least one
    // component are needed for 1.
    return shell.m_objTree && shell.m_objTree->GetSimModelMapIds(blockId, components) && !components.IsEmpty() ? 1 : 0;
}

int ZovShell::MappingOps::GetMappedComponentNames(const ZovShell& shell, DWORD_PTR blockId, CString& names)
{
    CIdList components;
    if (!shell.m_objTree || !shell.m_objTree->GetSimModelMapIds(blockId, components) || components.IsEmpty())
        return 0;
    // Emptied only once components are known, so the caller's text survives a result of 0. Two
    // components give "A\nB\n", with a break after the last as well; an id without a node is left
    // out.
    names.Empty();
    for (int i = 0; i < components.GetCount(); ++i)
        if (const CZOVObjTreeNode* node = shell.m_objTree->GetNode(components.GetAt(i)))
            names += CString(node->Name()) + "\n";
    return 1;
}

int ZovShell::MappingOps::ListMappedComponentNames(const ZovShell& shell, CStrList& names)
{
    // Cleared before the checks, so the list is empty when 0 is returned.
    names.RemoveAll();
    CIdList items;
    if (!TreeOps::GetSimulatorImpactIds(shell, &items))
        return 0;
    CIdList components;
    shell.m_objTree->GetSimModelMapIds(items, components);
    for (int i = 0; i < components.GetCount(); ++i)
        if (const CZOVObjTreeNode* node = shell.m_objTree->GetNode(components.GetAt(i)))
            names.AddTail(CString(node->Name()));
    return 1;
}

int ZovShell::MappingOps::DeleteMappedComponents(ZovShell& shell, const CIdList* blockIds, CIdList* deletedIds)
{
    if (!blockIds || !deletedIds)
        return 0;
    // Deleted ids are added to what the list already holds, which lets one list collect several
    // blocks. Blocks where nothing could be deleted do not change the result.
    for (int i = 0; i < blockIds->GetCount(); ++i)
        MappingOps::DeleteMappedComponentsOfBlock(shell, blockIds->GetAt(i), deletedIds);
    return 1;
}

int ZovShell::MappingOps::DeleteMappedComponentsOfBlock(ZovShell& shell, DWORD_PTR blockId, CIdList* deletedIds)
{
    // A list of ids of its own, so removing links during the loop does not disturb it.
    CIdList components;
    if (!shell.m_objTree || !shell.m_objTree->GetSimModelMapIds(blockId, components))
        return 1;
    // An id is reported only after its deletion succeeded. The caller may pass null when it does
    // not need the ids.
    for (int i = 0; i < components.GetCount(); ++i)
        if (MappingOps::DeleteMappedComponent(shell, blockId, components.GetAt(i)) && deletedIds)
            deletedIds->AddTail(components.GetAt(i));
    return 1;
}

int ZovShell::MappingOps::DeleteMappedComponent(ZovShell& shell, DWORD_PTR blockId, DWORD_PTR componentId)
{
    CString source, area, block, model;
    const CZOVObjTreeNode* component = shell.m_objTree ? shell.m_objTree->GetNode(componentId) : nullptr;
    // Removing the link stands last in the chain because it changes the tree: it is reached only
    // when the block has a model and the id belongs to a VELMAR component. The link is gone before
    // the component itself is removed.
    if (!shell.m_objTree || !shell.m_objTree->GetInfoSimModel(blockId, source, area, block, nullptr, &model) || model.IsEmpty() ||
        !component || !component->IsVelmarComp() || !shell.m_objTree->RemoveMappingLink(blockId, componentId))
        return 0;
    MappingOps::MarkFileInformationChanged(shell);
    status_write_simple("Deleting the selected VELMAR project component.");
    shell.RemoveComponent(componentId, nullptr);
    status_write_simple("Updating the mapping information.");
    return 1;
}

void ZovShell::MappingOps::ForgetMappedComponent(ZovShell& shell, const CString& component)
{
    bool forgotten = false;
    if (NamedTexts* names = shell.ProjectInfo()->mappedNames.get()) {
        for (int i = 0; i < names->Count(); ++i) {
            CString kept;
            // Compares whole names, so forgetting "P1" leaves "P10" in place. From "P1\nP10\n" the
            // kept text is "P10\n".
            for (const CString& name : ListEntries(names->TextAt(i)))
                if (name != component)
                    kept += name + "\n";
            // The list is written and the change noted only if the rebuilt text differs.
            if (kept != names->TextAt(i)) {
                names->Set(names->NameAt(i), kept);
                forgotten = true;
            }
        }
    }
    if (NamedTexts* areas = shell.m_simulator->mapping.mappedAreas.get()) {
        // The separator is part of the ending, so component "P1" matches "B@@!!P1" but not
        // "B@@!!XP1". The component is found under whichever block it stands.
        const std::string ending = kTargetAreaSeparator + component.str();
        std::vector<CString> keys;
        for (int i = 0; i < areas->Count(); ++i) {
            const std::string& key = areas->NameAt(i).str();
            // The length is tested first: the subtraction is unsigned and would wrap around for a
            // key shorter than the ending.
            if (key.size() >= ending.size() && key.compare(key.size() - ending.size(), ending.size(), ending) == 0)
                keys.push_back(areas->NameAt(i));
        }
        // Removed in a second pass, since taking entries out during the first would move the
        // positions it counts through.
        for (const CString& key : keys)
            areas->Remove(key.str());
        forgotten = forgotten || !keys.empty();
    }
    if (forgotten)
        MappingOps::MarkFileInformationChanged(shell);
}

void ZovShell::MappingOps::ReloadFlowsheetData(ZovShell& shell)
{
    // The texts of the last load are cleared even if reading the areas fails afterwards.
    shell.m_simulator->simulatorLoadText1.Empty();
    shell.m_simulator->simulatorLoadText2.Empty();
    shell.m_simulator->reportFolder.Empty();
    status_write_simple("Please wait...");
    // The areas are marked as read only after a successful read and after the import areas have
    // been loaded from it.
    if (shell.ReadFlowsheetAreas(shell.ProjectObjectFile())) {
        SimulatorOps::LoadImportAreas(shell);
        shell.ProjectInfo()->areasRead = 1;
    }
}

void ZovShell::MappingOps::MarkFileInformationChanged(ZovShell& shell)
{
    // Callers need not test for an open project; without its information there is nothing to mark.
    if (shell.ProjectInfo())
        shell.ProjectInfo()->state = 1;
}
