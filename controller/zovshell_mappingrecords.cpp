// The mapping records of the open scenario: which components each simulator block made
// ("projmap"), in which area a component stands when not in its block's, the snapshot of the
// mapping taken before a simulator load ("Last Session" records of "map") and each block's last
// mapping; loaded into the controller's lists, backed up and looked up.
#include "controller/zovshell.h"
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

constexpr const char* kMapFile = "map";
constexpr const char* kTargetAreaSeparator = "@@!!";
constexpr int kLastSessionKind = 2;
constexpr int kLastMappingKind = 5;

constexpr const char* kMappedNames = "Mapped Names (Source-VELMAR)";
constexpr const char* kMappedConfigurations = "Mapped Configurations";
constexpr const char* kMappedAreas = "Mapped Areas";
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

CString ZovShell::TargetAreaKey(const char* block, const char* entry)
{
    if (!block || !*block || !entry || !*entry)
        return CString();
    CString key;
    key.Format("%s%s%s", block, kTargetAreaSeparator, entry);
    return key;
}

int ZovShell::CreateMappingFile(const char* file)
{
    if (!file || !*file || ffile_exists((std::string(file) + ".tjq").c_str()))
        return 1;
    if (_vl_af3_11(file) != OBJF_OK)
        return 0;
    ob_display_rect2(file);
    for (const char* record : kMappingRecords)
        _vl_af3_12(file, record);
    return _vl_af3_4(file) == OBJF_OK ? 1 : 0;
}

int ZovShell::SaveMappedAreas(const char* file)
{
    if (!file || !*file)
        return 0;
    if (!ffile_exists((std::string(file) + ".d01").c_str()))
        CreateMappingFile(file);
    if (!_vl_ld_32(file))
        return 0;
    // The mapped names go with the areas: the links of the blocks to their components are made
    // from them when the project is opened again.
    if ((m_simulator->mapping.mappedAreas && !m_simulator->mapping.mappedAreas->Unload(file, kMappedAreas)) ||
        (ProjectInfo() && ProjectInfo()->mappedNames && !ProjectInfo()->mappedNames->Unload(file, kMappedNames)))
        TellMappingProblem("Unable to save mappings for backup");
    return _vl_ld_34(file);
}

int ZovShell::LoadMappedNamesAndAreas(const char* file)
{
    ProjectInfo()->mappedNames.reset();
    m_simulator->mapping.mappedAreas.reset();
    if (!_vl_ld_31(file))
        return 0;
    ProjectInfo()->mappedNames = std::make_unique<NamedTexts>();
    if (!ProjectInfo()->mappedNames->Load(file, kMappedNames))
        TellMappingProblem("Unable to recover the mapping information.");
    if (_vl_ld_27(file, kMappedAreas)) {
        m_simulator->mapping.mappedAreas = std::make_unique<NamedTexts>();
        if (!m_simulator->mapping.mappedAreas->Load(file, kMappedAreas))
            TellMappingProblem("Unable to recover the mapping information.");
    }
    _vl_ld_33(file);
    return 1;
}

int ZovShell::BackupAndSnapshotMappings()
{
    SaveMappedAreas(projectfiles::kMappingFile);
    SnapshotLastSession();
    return 1;
}

int ZovShell::SnapshotLastSession()
{
    const ProjectFileAside aside(ProjectObjectFile());
    if (!_vl_ld_32(kMapFile))
        return 1;
    RemoveRecords(kMapFile, kLastSessionRecords);
    const char* mapping = projectfiles::kMappingFile;
    if (_vl_ld_32(mapping)) {
        CreateRecords(mapping, kMappingRecords);
        for (std::size_t i = 0; i < kMappingRecords.size(); ++i) {
            _vl_ld_20(kMapFile, kLastSessionRecords[i]);
            _vl_ld_38(mapping, kMappingRecords[i], kMapFile, kLastSessionRecords[i]);
        }
        _vl_ld_34(mapping);
    } else {
        CreateRecords(kMapFile, kLastSessionRecords);
    }
    _vl_ld_34(kMapFile);
    return 1;
}

int ZovShell::LoadLastSessionLists()
{
    m_simulator->mapping.lastSessionNames.reset();
    m_simulator->mapping.lastSessionConfigurations.reset();
    m_simulator->mapping.lastSessionTargetAreas.reset();
    const ProjectFileAside aside(ProjectObjectFile());
    if (!_vl_ld_31(kMapFile))
        return 1;
    for (const char* record : kLastSessionRecords)
        if (!_vl_ld_27(kMapFile, record)) {
            SnapshotLastSession();
            break;
        }
    std::unique_ptr<NamedTexts>* lists[] = {&m_simulator->mapping.lastSessionNames, &m_simulator->mapping.lastSessionConfigurations,
                                            &m_simulator->mapping.lastSessionTargetAreas};
    for (std::size_t i = 0; i < kLastSessionRecords.size(); ++i) {
        *lists[i] = std::make_unique<NamedTexts>();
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

void ZovShell::FreeMappingLists()
{
    m_simulator->mapping = MappingLists{};
    if (ProjectInfo())
        ProjectInfo()->mappedNames.reset();
}

int ZovShell::EnsureLastMappingRecords()
{
    if (!_vl_ld_32(kMapFile))
        return 1;
    if (!_vl_ld_27(kMapFile, kLastMappingRecords[0]) || !_vl_ld_27(kMapFile, kLastMappingRecords[1])) {
        RemoveRecords(kMapFile, kLastMappingRecords);
        CreateRecords(kMapFile, kLastMappingRecords);
        const char* mapping = projectfiles::kMappingFile;
        if (_vl_ld_31(mapping)) {
            for (std::size_t i = 0; i < kMappingRecords.size(); ++i)
                if (_vl_ld_27(mapping, kMappingRecords[i]))
                    _vl_ld_38(mapping, kMappingRecords[i], kMapFile, kLastMappingRecords[i]);
            _vl_ld_33(mapping);
        }
    }
    return _vl_ld_34(kMapFile);
}

int ZovShell::StoreMappedTargetArea(DWORD_PTR blockId, DWORD_PTR componentId, int kind)
{
    CString blockSource, blockArea, block, componentSource, componentArea, component;
    if (!m_objTree || !m_objTree->GetInfoSimModel(blockId, blockSource, blockArea, block) ||
        !m_objTree->GetInfoVlComp(componentId, componentSource, componentArea, component))
        return 0;
    const CString key = TargetAreaKey(block.c_str(), component.c_str());
    const char* file = kind == kLastSessionKind || kind == kLastMappingKind ? kMapFile : projectfiles::kMappingFile;
    const char* record = kind == kLastSessionKind   ? kLastSessionRecords[2]
                         : kind == kLastMappingKind ? kLastMappingRecords[2]
                                                    : kMappedAreas;
    const bool elsewhere = componentArea.CompareNoCase(blockArea) != 0;
    // The lists the controller holds of the record change with it, so that a later backup of
    // them does not write the old area back.
    NamedTexts* held = kind == kLastSessionKind   ? m_simulator->mapping.lastSessionTargetAreas.get()
                       : kind == kLastMappingKind ? nullptr
                                                  : m_simulator->mapping.mappedAreas.get();
    if (held)
        elsewhere ? held->Set(key, componentArea) : (void)held->Remove(key.str());
    if (kind != kLastSessionKind && kind != kLastMappingKind)
        MarkFileInformationChanged();
    const ProjectFileAside aside(ProjectObjectFile());
    if (!_vl_ld_32(file))
        return 0;
    _vl_ld_20(file, record);
    if (elsewhere)
        _vl_ld_13(file, record, key.c_str(), componentArea.c_str());
    else
        _vl_ld_24(file, record, key.c_str());
    return _vl_ld_34(file) ? 1 : 0;
}

int ZovShell::FindMappedTargetArea(const char* block, const char* entry, CString& area, int runMode)
{
    if (!block || !*block || !entry || !*entry)
        return 0;
    if (runMode == kLastSessionKind)
        return FindLastSessionTargetArea(block, entry, area);
    if (runMode == kLastMappingKind)
        return FindLastMappingTargetArea(block, entry, area);
    if (!m_simulator->mapping.mappedAreas)
        return 0;
    if (const CString* found = m_simulator->mapping.mappedAreas->Find(TargetAreaKey(block, entry).str());
        found && !found->IsEmpty()) {
        area = *found;
        return 1;
    }
    // The first area of "List of area items" that lists the entry, as the cached lists hold them.
    const CString listed = m_areaCache->ProjectAreaListing(entry);
    if (listed.IsEmpty())
        return 0;
    area = listed;
    return 1;
}

int ZovShell::FindLastSessionTargetArea(const char* block, const char* entry, CString& area)
{
    const NamedTexts* areas = m_simulator->mapping.lastSessionTargetAreas.get();
    const CString* found = areas ? areas->Find(TargetAreaKey(block, entry).str()) : nullptr;
    if (!found || found->IsEmpty())
        return 0;
    area = *found;
    return 1;
}

int ZovShell::FindLastMappingTargetArea(const char* block, const char* entry, CString& area)
{
    const ProjectFileAside aside(ProjectObjectFile());
    const LoadedFileHold map(kMapFile, false);
    CString found;
    _vl_ld_10(kMapFile, kLastMappingRecords[2], TargetAreaKey(block, entry).c_str(), found);
    if (found.IsEmpty())
        return 0;
    area = found;
    return 1;
}

int ZovShell::RecordLastMapping(DWORD_PTR blockId)
{
    CString source, area, block, names;
    if (!m_objTree || !m_objTree->GetInfoSimModel(blockId, source, area, block) ||
        !GetMappedComponentNames(blockId, names))
        return 0;
    const ProjectFileAside aside(ProjectObjectFile());
    if (!_vl_ld_32(kMapFile))
        return 0;
    bool complete = true;
    for (const char* record : kLastMappingRecords)
        complete = complete && _vl_ld_27(kMapFile, record);
    if (!complete)
        CreateRecords(kMapFile, kLastMappingRecords);
    _vl_ld_13(kMapFile, kLastMappingRecords[0], block.c_str(), names.c_str());
    StoreBlockConfiguration(kMapFile, kLastMappingRecords[1], blockId);
    // Written back in every case: a record that existed is changed as much as a new one (in a
    // mapping run, once at its end).
    return baseobj::WriteBackAndRelease(kMapFile) ? 1 : 0;
}

int ZovShell::AddMappedNames(const char* block, const char* names)
{
    if (!block)
        return 0;
    if (!ProjectInfo()->mappedNames)
        ProjectInfo()->mappedNames = std::make_unique<NamedTexts>();
    ProjectInfo()->mappedNames->Set(block, names ? names : "");
    MarkFileInformationChanged();
    return 1;
}

int ZovShell::IsBlockMapped(DWORD_PTR blockId) const
{
    CIdList components;
    return m_objTree && m_objTree->GetSimModelMapIds(blockId, components) && !components.IsEmpty() ? 1 : 0;
}

int ZovShell::GetMappedComponentNames(DWORD_PTR blockId, CString& names) const
{
    CIdList components;
    if (!m_objTree || !m_objTree->GetSimModelMapIds(blockId, components) || components.IsEmpty())
        return 0;
    names.Empty();
    for (int i = 0; i < components.GetCount(); ++i)
        if (const CZOVObjTreeNode* node = m_objTree->GetNode(components.GetAt(i)))
            names += CString(node->Name()) + "\n";
    return 1;
}

int ZovShell::ListMappedComponentNames(CStrList& names) const
{
    names.RemoveAll();
    CIdList items;
    if (!GetSimulatorImpactIds(&items))
        return 0;
    CIdList components;
    m_objTree->GetSimModelMapIds(items, components);
    for (int i = 0; i < components.GetCount(); ++i)
        if (const CZOVObjTreeNode* node = m_objTree->GetNode(components.GetAt(i)))
            names.AddTail(CString(node->Name()));
    return 1;
}

int ZovShell::DeleteMappedComponents(const CIdList* blockIds, CIdList* deletedIds)
{
    if (!blockIds || !deletedIds)
        return 0;
    for (int i = 0; i < blockIds->GetCount(); ++i)
        DeleteMappedComponentsOfBlock(blockIds->GetAt(i), deletedIds);
    return 1;
}

int ZovShell::DeleteMappedComponentsOfBlock(DWORD_PTR blockId, CIdList* deletedIds)
{
    CIdList components;
    if (!m_objTree || !m_objTree->GetSimModelMapIds(blockId, components))
        return 1;
    for (int i = 0; i < components.GetCount(); ++i)
        if (DeleteMappedComponent(blockId, components.GetAt(i)) && deletedIds)
            deletedIds->AddTail(components.GetAt(i));
    return 1;
}

int ZovShell::DeleteMappedComponent(DWORD_PTR blockId, DWORD_PTR componentId)
{
    CString source, area, block, model;
    const CZOVObjTreeNode* component = m_objTree ? m_objTree->GetNode(componentId) : nullptr;
    if (!m_objTree || !m_objTree->GetInfoSimModel(blockId, source, area, block, nullptr, &model) || model.IsEmpty() ||
        !component || !component->IsVelmarComp() || !m_objTree->RemoveMappingLink(blockId, componentId))
        return 0;
    MarkFileInformationChanged();
    status_write_simple("Deleting the selected VELMAR project component.");
    RemoveComponent(componentId, nullptr);
    status_write_simple("Updating the mapping information.");
    return 1;
}

void ZovShell::ForgetMappedComponent(const CString& component)
{
    bool forgotten = false;
    if (NamedTexts* names = ProjectInfo()->mappedNames.get()) {
        for (int i = 0; i < names->Count(); ++i) {
            CString kept;
            for (const CString& name : ListEntries(names->TextAt(i)))
                if (name != component)
                    kept += name + "\n";
            if (kept != names->TextAt(i)) {
                names->Set(names->NameAt(i), kept);
                forgotten = true;
            }
        }
    }
    if (NamedTexts* areas = m_simulator->mapping.mappedAreas.get()) {
        const std::string ending = kTargetAreaSeparator + component.str();
        std::vector<CString> keys;
        for (int i = 0; i < areas->Count(); ++i) {
            const std::string& key = areas->NameAt(i).str();
            if (key.size() >= ending.size() && key.compare(key.size() - ending.size(), ending.size(), ending) == 0)
                keys.push_back(areas->NameAt(i));
        }
        for (const CString& key : keys)
            areas->Remove(key.str());
        forgotten = forgotten || !keys.empty();
    }
    if (forgotten)
        MarkFileInformationChanged();
}

void ZovShell::ReloadFlowsheetData()
{
    m_simulator->simulatorLoadText1.Empty();
    m_simulator->simulatorLoadText2.Empty();
    m_simulator->reportFolder.Empty();
    status_write_simple("Please wait...");
    if (ReadFlowsheetAreas(ProjectObjectFile())) {
        LoadImportAreas();
        ProjectInfo()->areasRead = 1;
    }
}

void ZovShell::MarkFileInformationChanged()
{
    if (ProjectInfo())
        ProjectInfo()->state = 1;
}
