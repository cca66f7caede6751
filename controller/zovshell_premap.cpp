// Pre-mapped configurations: blocks whose simulator model maps onto a group of components with
// fixed roles (a column onto its tower and reboiler). Which configuration a block was pre-mapped
// with and which roles it made are read from "zovproc"; the configurations a model allows and
// their default role entries from "MAP_CFG" of the system cache; the block's model from "proc".
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/simulatordata.h"

#include "controller/projectrecords.h"

#include "controller/listtext.h"
#include "controller/loadedfilehold.h"
#include "controller/projectfileaside.h"
#include "controller/zovshell_lifecycle.h"

#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/premap/premap.h"
#include "imports/project_model/project.h"
#include "imports/project_model/simcase.h"
#include "imports/registry/installpath.h"
#include "platform/paths.h"
#include "project/projectfiles.h"

#include <algorithm>
#include <set>
#include <string>
#include <vector>

using namespace lifecycle;

using namespace projectrecords;

namespace {

// Answers whether a block's model takes a pre-mapped configuration, which one it has, and which
// targets belong to its roles. Reads go through ReadSlot, which loads the object file just for the
// read, so nothing is cached between calls and every answer reflects the files as they are then.
// Target lists are text, split by ListEntries, filtered or reordered, and put back with
// JoinEntries. An entry is matched by its role, either the text after its last dash or the part
// behind a fixed-width key. PremapSimulatorBlock hands the mapping itself to pxlhxst_premap.
constexpr const char* kItemModelSlot = "ITEM MODEL";
constexpr const char* kConfigurationsRecord = "Configurations";
constexpr const char* kDefaultMappingRecord = "Configurations Default Mapping";
constexpr const char* kEquipmentSlot = "Equipment";
constexpr const char* kUpdateSlot = "update";

// For a block B1 this is "PREMAP#B1". Its slot names are the roles, which OrderPremappedTargets
// collects.
CString PremapRecord(const char* block)
{
    CString record;
    record.Format("PREMAP#%s", block);
    return record;
}

// For a block B1 this is "PREMAP#B1-configure", a record apart from the roles, holding the
// configuration and the "update" mark.
CString PremapConfigureRecord(const char* block)
{
    CString record;
    record.Format("PREMAP#%s-configure", block);
    return record;
}

std::string ConfigurationsFile()
{
    return platform::PathJoin(vlreg::InstallFolder("SystemCacheDir"), "MAP_CFG");
}

// A slot of a record of an object file loaded for reading for the read, with the project's file
// let go meanwhile; empty when missing.
CString ReadSlot(const std::string& file, const CString& record, const char* slot)
{
    // Declared before the hold, so it is destroyed after it: the loaded file is let go first and
    // only then is the project's file taken back.
    const ProjectFileAside aside;
    const LoadedFileHold hold(file, false);
    CString value;
    _vl_ld_10(file.c_str(), record.c_str(), slot, value);
    return value;
}

// The stored configuration, under "configure" or "Configure".
CString StoredConfiguration(const char* block)
{
    const CString record = PremapConfigureRecord(block);
    CString configuration = ReadSlot(projectfiles::kOwnProcessFile, record, "configure");
    // The second spelling is read only when the first gives nothing, so "configure" wins where
    // both are filled.
    if (configuration.IsEmpty())
        configuration = ReadSlot(projectfiles::kOwnProcessFile, record, "Configure");
    return configuration;
}

CString BlockModel(const char* block)
{
    return ReadSlot(projectfiles::kProcessFile, block, kItemModelSlot);
}

// The text after the last "-" when that "-" is not the entry's first character; empty otherwise.
CString RoleSuffix(const CString& entry)
{
    CString suffix;
    // The return value can be ignored because suffix stays empty when there is no usable dash.
    text_after_last_dash(entry.c_str(), suffix);
    return suffix;
}

// The name part of an entry: from its fifteenth character on, or the whole of a shorter one.
CString NamePart(const CString& entry)
{
    // An entry of exactly 14 characters comes back whole; one of 15 gives just its last character.
    return entry.GetLength() < kKeyLength + 1 ? entry : entry.Mid(kKeyLength);
}

// Takes out the first entry in which the first "-" followed by the role ends the entry.
bool TakeRoleEntry(std::vector<CString>& entries, const CString& role, CString& entry)
{
    const std::string ending = "-" + role.str();
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        const std::string& text = it->str();
        const std::size_t first = text.find(ending);
        // With the role REB, "C1-REB" is taken. "C1-REB-2" is not, since the match ends at 6 of 8
        // characters, and neither is "A-REB-REB", whose first match ends at 5 of 9.
        if (first != std::string::npos && first + ending.size() == text.size()) {
            entry = *it;
            // The erase invalidates the iterator, so the function has to return at once. Taking
            // the entry out also keeps it from serving two roles.
            entries.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace

int text_after_last_dash(const char* text, CString& out)
{
    const std::string value = text ? text : "";
    const std::size_t dash = value.rfind('-');
    // "T-100-REB" gives "REB". "-REB" and "REB" return 0 and leave out untouched, while "T-"
    // returns 1 with an empty text.
    if (dash == std::string::npos || dash == 0)
        return 0;
    out = value.substr(dash + 1);
    return 1;
}

int ZovShell::MappingOps::IsConfigurationModel(const ZovShell& shell, const char* model)
{
    // Find gives a position, so 0 is a hit too.
    return model && *model && shell.m_simulator->configurationNames.Find(model) >= 0 ? 1 : 0;
}

int ZovShell::MappingOps::IsConfigurationBlock(ZovShell& shell, const char* block)
{
    return block && *block && MappingOps::IsConfigurationModel(shell, BlockModel(block).c_str()) ? 1 : 0;
}

int ZovShell::MappingOps::ReadPremapConfiguration(ZovShell& shell, const char* block, CString& configuration)
{
    // On 0 the caller's configuration is left as it was. A result of 1 only says that the model
    // allows configurations; the text may still be empty when none is stored.
    if (!MappingOps::IsConfigurationBlock(shell, block))
        return 0;
    configuration = StoredConfiguration(block);
    return 1;
}

int ZovShell::MappingOps::NeedsPremap(ZovShell& shell, const char* block, const char* configuration)
{
    if (!MappingOps::IsConfigurationBlock(shell, block))
        return 0;
    const CString current(configuration ? configuration : "");
    const CString stored = StoredConfiguration(block);
    const CString update = ReadSlot(projectfiles::kOwnProcessFile, PremapConfigureRecord(block), kUpdateSlot);
    // Pre-mapping is due when no configuration is given, when the update mark is "yes", or when
    // the stored one differs, case aside. Given "A", stored "a" and update "no" yield 0.
    return current.IsEmpty() || update.CompareNoCase("yes") == 0 || stored.CompareNoCase(current) != 0 ? 1 : 0;
}

int ZovShell::MappingOps::FindDefaultConfiguration(const char* block, const char* configuration, CString& fallback)
{
    const std::vector<CString> allowed =
        ListEntries(ReadSlot(ConfigurationsFile(), kConfigurationsRecord, BlockModel(block).c_str()));
    const CString given(configuration ? configuration : "");
    // Returns 0 both when the model has no list and when the given configuration is on it;
    // fallback is then untouched. With A and B allowed, a given C returns 1 and fallback A.
    if (allowed.empty() || std::find(allowed.begin(), allowed.end(), given) != allowed.end())
        return 0;
    fallback = allowed.front();
    return 1;
}

int ZovShell::MappingOps::StoreBlockConfiguration(ZovShell& shell, const char* file, const char* record, DWORD_PTR blockId)
{
    CString source, area, block, model;
    if (!shell.m_objTree || !shell.m_objTree->GetInfoSimModel(blockId, source, area, block, nullptr, &model) ||
        !MappingOps::IsConfigurationModel(shell, model.c_str()))
        return 0;
    CString configuration;
    // The result is ignored on purpose of the next test: configuration stays empty when the read
    // is refused, and an empty one is not stored.
    MappingOps::ReadPremapConfiguration(shell, block.c_str(), configuration);
    if (configuration.IsEmpty())
        return 0;
    return _vl_ld_13(file, record, block.c_str(), configuration.c_str()) ? 1 : 0;
}

// Puts the targets in the order of the block's pre-mapped roles, followed by the others without
// the configuration's default roles. With roles TOWER and REB, the targets C1-REB, X and C1-TOWER
// become C1-TOWER, C1-REB, X. Returns 0 with an empty list when the role record cannot be visited.
int ZovShell::MappingOps::OrderPremappedTargets(const char* block, const char* targets, CString& ordered)
{
    ordered.Empty();
    std::vector<CString> roles;
    {
        const ProjectFileAside aside;
        const LoadedFileHold hold(projectfiles::kOwnProcessFile, false);
        const int found = lo_visit_slots(projectfiles::kOwnProcessFile, PremapRecord(block).c_str(),
                                         [&roles](std::string_view role, std::string_view) {
                                             // Only the slot names matter here; the values are
                                             // passed over.
                                             roles.emplace_back(std::string(role));
                                         });
        if (!found)
            return 0;
    }
    std::vector<CString> rest = ListEntries(targets ? targets : "");
    std::vector<CString> output;
    for (const CString& role : roles)
        if (CString entry; !role.IsEmpty() && TakeRoleEntry(rest, role, entry))
            output.push_back(entry);
    CString remaining = JoinEntries(rest);
    if (!remaining.IsEmpty()) {
        CString defaults;
        // defaults goes in empty, so nothing is filtered out and the configuration name is sure to
        // be the first entry.
        if (MappingOps::GetConfigurationDefaultTargets(block, defaults)) {
            std::vector<CString> roleEntries = ListEntries(defaults);
            // The first entry is the configuration itself, not a role, and must not take part in
            // the removal.
            roleEntries.erase(roleEntries.begin());
            MappingOps::RemoveDefaultRoleTargets(remaining, JoinEntries(roleEntries).c_str());
        }
        if (!remaining.IsEmpty())
            output.push_back(remaining);
    }
    ordered = JoinEntries(output);
    return 1;
}

int ZovShell::MappingOps::GetConfigurationDefaultTargets(const char* block, CString& list)
{
    // list is read as well as written: the entries it arrives with name what to leave out. It is
    // copied first and replaced only on success.
    const CString incoming = list;
    const CString configuration = StoredConfiguration(block);
    if (configuration.IsEmpty())
        return 0;
    const std::string configurations = ConfigurationsFile();
    // The slot holds the name of another record in the same file, and that record gives a model
    // key for each role. Without it the result is the configuration name alone.
    const CString roleTable = ReadSlot(configurations, kDefaultMappingRecord, BlockModel(block).c_str());
    const std::vector<CString> roles = ListEntries(ReadSlot(configurations, configuration, kEquipmentSlot));
    std::vector<CString> result{configuration};
    for (const CString& role : roles) {
        const CString modelKey = roleTable.IsEmpty() ? CString() : ReadSlot(configurations, roleTable, role.c_str());
        if (modelKey.IsEmpty())
            continue;
        CString entry;
        // The key is padded to 14 characters so that NamePart can cut the role off again: "COLUMN"
        // gets eight blanks, then "REB" follows from the fifteenth character. A key must not be
        // longer than 14 for this to hold.
        entry.Format("%-14s%s", modelKey.c_str(), role.c_str());
        result.push_back(entry);
    }
    CString text = JoinEntries(result);
    MappingOps::RemoveTargetsByName(text, incoming.c_str());
    list = text;
    return 1;
}

int ZovShell::MappingOps::RemoveDefaultRoleTargets(CString& list, const char* defaults)
{
    std::set<std::string> roles;
    // An entry no longer than the key has no role behind it and adds nothing to the set.
    for (const CString& entry : ListEntries(defaults ? defaults : ""))
        if (entry.GetLength() > kKeyLength)
            roles.insert(entry.Mid(kKeyLength).str());
    std::vector<CString> kept;
    for (const CString& entry : ListEntries(list)) {
        const CString suffix = RoleSuffix(entry);
        // With the default role REB, "C1-REB" goes, while "C1-TOP" and the dashless "C1" stay.
        if (suffix.IsEmpty() || !roles.count(suffix.str()))
            kept.push_back(entry);
    }
    list = JoinEntries(kept);
    return 1;
}

int ZovShell::MappingOps::RemoveMappedTargets(CString& list, const char* names)
{
    return MappingOps::FilterTargetList(list, names, 0);
}

int ZovShell::MappingOps::RemoveTargetsByName(CString& list, const char* entries)
{
    return MappingOps::FilterTargetList(list, entries, 1);
}

// Drops from list the entries whose key occurs among the role suffixes of other. The suffix is
// always used for other; byNamePart only changes how list is read. With "C1-REB" in other, mode 0
// drops "C2-REB", and mode 1 drops a padded key followed by "REB".
int ZovShell::MappingOps::FilterTargetList(CString& list, const char* other, int byNamePart)
{
    std::set<std::string> suffixes;
    for (const CString& entry : ListEntries(other ? other : ""))
        if (const CString suffix = RoleSuffix(entry); !suffix.IsEmpty())
            suffixes.insert(suffix.str());
    std::vector<CString> kept;
    for (const CString& entry : ListEntries(list)) {
        const CString key = byNamePart ? NamePart(entry) : RoleSuffix(entry);
        if (key.IsEmpty() || !suffixes.count(key.str()))
            kept.push_back(entry);
    }
    list = JoinEntries(kept);
    return 1;
}

void ZovShell::MappingOps::PremapSimulatorBlock(ZovShell& shell, const char*, const char* block, const char* target, int)
{
    // The project file is taken again in every case, also when the project or case is invalid.
    const ProjectFileAside aside(shell.ProjectObjectFile());
    // Both objects are declared after aside, so they are gone before the project file is taken
    // again.
    const CvlProject project(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    const CvlSimCase simCase(shell.m_userInstance, shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (project.IsValid() && simCase.IsValid())
        pxlhxst_premap(project, simCase, 0, block, target);
}
