/*
 * Pre-mapping turns a block and a wanted configuration into two records of "zovproc": one slot per
 * role, and a configure record with the configuration and an update mark. The block's model comes
 * from "proc"; the configurations that model allows, and the roles that have a model key, come
 * from "MAP_CFG" in the system cache folder. The query functions read the two records back.
 * update_premap_objects sets the mark to "yes", premap_is_needed reports it, and the next
 * pre-mapping writes it back to "no". Reads load a file just for the call unless it is already
 * loaded, while writes load it for update and end with a save whose result decides the return
 * value.
 */
#include "imports/premap/premap.h"

#include "imports/list/strlist.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"
#include "imports/project_model/simcase.h"
#include "imports/registry/vlregistry.h"
#include "platform/paths.h"

#include <memory>
#include <string>
#include <vector>

namespace {

// Read and written here, whereas "proc" and "MAP_CFG" are only read.
constexpr const char* kOwnProcessFile = "zovproc";
constexpr const char* kProcessFile = "proc";
constexpr const char* kConfigurationsFile = "MAP_CFG";
constexpr const char* kConfigurationsRecord = "Configurations";
constexpr const char* kRoleTablesRecord = "Configurations Default Mapping";
constexpr const char* kEquipmentSlot = "Equipment";
constexpr const char* kItemModelSlot = "ITEM MODEL";
constexpr const char* kConfigureSlot = "configure";
constexpr const char* kUpdateSlot = "update";
constexpr const char* kPremapPrefix = "PREMAP#";
constexpr const char* kConfigureSuffix = "-configure";
constexpr const char* kSectionsRecord = "_parent_object_";
constexpr const char* kOutsideSectionsRecord = "_other_object_";
constexpr const char* kClassSlot = "__CLASS_ID__";
constexpr const char* kDesignKind = "DESIGN";
constexpr const char* kDesignSlot = "design criteria";
constexpr int kFolderSize = 512;

std::string ConfigurationsPath()
{
    // Zeroed first, so the folder is an empty string if the lookup writes nothing into it.
    char folder[kFolderSize] = {};
    VlRegGetInstallDir("SystemCacheDir", folder, sizeof folder);
    return platform::PathJoin(folder, kConfigurationsFile);
}

CString PremapRecord(const char* block)
{
    // A null block gives the bare prefix; block "C1" gives "PREMAP#C1" and, through
    // ConfigureRecord, "PREMAP#C1-configure".
    return CString(kPremapPrefix) + (block ? block : "");
}

CString ConfigureRecord(const char* block)
{
    return PremapRecord(block) + kConfigureSuffix;
}

// A slot of a file loaded for the read when nobody holds it; empty when missing.
CString ReadSlot(const std::string& file, const char* record, const char* slot)
{
    // True only when this call did the loading. A file the caller already holds must stay loaded,
    // so the unload below depends on it.
    const bool loadedHere = !_vl_ld_57(file.c_str()) && _vl_ld_31(file.c_str());
    CString value;
    _vl_ld_10(file.c_str(), record, slot, value);
    if (loadedHere)
        _vl_ld_33(file.c_str());
    return value;
}

CStrList Lines(const CString& text)
{
    // Lists in "MAP_CFG" are kept as one text with an entry per line.
    CStrList lines;
    lines.AddTextList(text.c_str(), '\n');
    return lines;
}

// "zovproc" loaded for update, made when missing; false when neither works.
bool LoadOwnProcessFile()
{
    if (_vl_ld_32(kOwnProcessFile))
        return true;
    // Both steps must succeed before the second attempt to load the file.
    if (_vl_af3_11(kOwnProcessFile) != OBJF_OK || _vl_af3_4(kOwnProcessFile) != OBJF_OK)
        return false;
    return _vl_ld_32(kOwnProcessFile) != 0;
}

// Changes only the loaded file: LoadOwnProcessFile must have succeeded before, and the caller
// saves afterwards.
void WritePremap(const char* block, const CString& configuration, const CStrList& roles)
{
    const CString record = PremapRecord(block);
    const CString configure = ConfigureRecord(block);
    // Both records are dropped and made afresh, so no role of the former configuration stays
    // behind, nor a design criteria name left by update_premap_objects.
    _vl_ld_25(kOwnProcessFile, record.c_str());
    _vl_ld_25(kOwnProcessFile, configure.c_str());
    _vl_ld_20(kOwnProcessFile, record.c_str());
    // The slot name is the data and the value stays empty; premap_block_roles reads the names back
    // in this order.
    for (int i = 0; i < roles.GetCount(); ++i)
        _vl_ld_13(kOwnProcessFile, record.c_str(), roles.GetAt(i).c_str(), "");
    _vl_ld_20(kOwnProcessFile, configure.c_str());
    _vl_ld_13(kOwnProcessFile, configure.c_str(), kConfigureSlot, configuration.c_str());
    // Settles an earlier mark, so premap_is_needed answers 0 until the configuration changes or
    // the block is marked again.
    _vl_ld_13(kOwnProcessFile, configure.c_str(), kUpdateSlot, "no");
}

// The blocks of the process file, section by section, then those outside any section.
std::vector<std::string> ProcessBlocks()
{
    std::vector<std::string> blocks;
    const bool loadedHere = !_vl_ld_57(kProcessFile) && _vl_ld_31(kProcessFile);
    std::vector<std::string> sections;
    // The list belongs to this function and is null when there is none, in which case only the
    // blocks outside sections are gathered.
    if (std::unique_ptr<CStrList> names(lo_load_list2(kProcessFile, kSectionsRecord)); names)
        for (int i = 0; i < names->GetCount(); ++i)
            sections.push_back(names->GetAt(i).str());
    sections.push_back(kOutsideSectionsRecord);
    // The class slot sits among the names of a section but is not a block, so it is left out.
    for (const std::string& section : sections)
        if (std::unique_ptr<CStrList> names(lo_load_list2(kProcessFile, section.c_str())); names)
            for (int i = 0; i < names->GetCount(); ++i)
                if (names->GetAt(i) != kClassSlot)
                    blocks.push_back(names->GetAt(i).str());
    if (loadedHere)
        _vl_ld_33(kProcessFile);
    return blocks;
}

// The configuration to pre-map with: the one given when the model allows it, else the first.
CString AllowedConfiguration(const char* model, const char* configuration)
{
    CStrList allowed;
    if (!premap_configurations(model, allowed))
        return CString();
    const CString given(configuration ? configuration : "");
    // With "A" and "B" allowed, "B" gives "B", while "C" or null gives "A". Entry 0 exists because
    // premap_configurations answers 1 only for a list that is not empty.
    return !given.IsEmpty() && allowed.Find(given.c_str()) >= 0 ? given : allowed.GetAt(0);
}

} // namespace

int premap_configurations(const char* model, CStrList& configurations)
{
    configurations.RemoveAll();
    if (!model || !*model)
        return 0;
    configurations = Lines(ReadSlot(ConfigurationsPath(), kConfigurationsRecord, model));
    return configurations.GetCount() > 0 ? 1 : 0;
}

// The two lists run in parallel: the key at index i belongs to the role at index i. A known
// configuration can still give empty lists, since the result tells only whether its equipment slot
// was found.
int premap_roles(const char* model, const char* configuration, CStrList& roles, CStrList& modelKeys)
{
    roles.RemoveAll();
    modelKeys.RemoveAll();
    if (!model || !*model || !configuration || !*configuration)
        return 0;
    const std::string file = ConfigurationsPath();
    // Held loaded across the whole loop, which reads one slot per role.
    const bool loadedHere = !_vl_ld_57(file.c_str()) && _vl_ld_31(file.c_str());
    CString table, equipment;
    _vl_ld_10(file.c_str(), kRoleTablesRecord, model, table);
    const int known = _vl_ld_10(file.c_str(), configuration, kEquipmentSlot, equipment);
    const CStrList listed = Lines(equipment);
    for (int i = 0; i < listed.GetCount(); ++i) {
        CString key;
        // A model without a role table leaves each key empty, so none of the roles is taken.
        if (!table.IsEmpty())
            _vl_ld_10(file.c_str(), table.c_str(), listed.GetAt(i).c_str(), key);
        // Trimmed before the test, so a key of blanks counts as no key.
        key.TrimRight();
        if (key.IsEmpty())
            continue;
        roles.AddTail(listed.GetAt(i));
        modelKeys.AddTail(key);
    }
    if (loadedHere)
        _vl_ld_33(file.c_str());
    return known ? 1 : 0;
}

CString premap_block_model(const char* block)
{
    return block && *block ? ReadSlot(kProcessFile, block, kItemModelSlot) : CString();
}

CString premap_stored_configuration(const char* block)
{
    return block && *block ? ReadSlot(kOwnProcessFile, ConfigureRecord(block).c_str(), kConfigureSlot) : CString();
}

// Stored "Tower", given "TOWER" and update "no" gives 0. An empty or null configuration gives 1,
// as does a block with nothing stored.
int premap_is_needed(const char* block, const char* configuration)
{
    const CString current(configuration ? configuration : "");
    const CString stored = premap_stored_configuration(block);
    const CString update = ReadSlot(kOwnProcessFile, ConfigureRecord(block).c_str(), kUpdateSlot);
    return stored.IsEmpty() || current.IsEmpty() || update.CompareNoCase("yes") == 0 ||
                   stored.CompareNoCase(current) != 0
               ? 1
               : 0;
}

int premap_block_roles(const char* block, CStrList& roles)
{
    roles.RemoveAll();
    if (!block || !*block)
        return 0;
    const bool loadedHere = !_vl_ld_57(kOwnProcessFile) && _vl_ld_31(kOwnProcessFile);
    // The visitor's views need not end in a NUL, so each name is copied into a string first. The
    // slot values are ignored.
    const int found = lo_visit_slots(kOwnProcessFile, PremapRecord(block).c_str(),
                                     [&roles](std::string_view role, std::string_view) {
                                         roles.AddTail(CString(std::string(role)));
                                     });
    if (loadedHere)
        _vl_ld_33(kOwnProcessFile);
    return found ? 1 : 0;
}

int pxlhxst_premap(const CvlProject& project, const CvlSimCase& simCase, int, const char* block,
                   const char* configuration)
{
    if (!project.IsValid() || !simCase.IsValid() || !block || !*block)
        return 0;
    const CString model = premap_block_model(block);
    // Settled before "zovproc" is touched, so a block that cannot be pre-mapped never causes the
    // file to be made.
    const CString chosen = AllowedConfiguration(model.c_str(), configuration);
    if (chosen.IsEmpty())
        return 0;
    CStrList roles, keys;
    premap_roles(model.c_str(), chosen.c_str(), roles, keys);
    if (!LoadOwnProcessFile())
        return 0;
    WritePremap(block, chosen, roles);
    return _vl_ld_34(kOwnProcessFile) ? 1 : 0;
}

int premap_repeat_all(const CvlProject& project, const CvlSimCase& simCase)
{
    if (!project.IsValid() || !simCase.IsValid())
        return 0;
    CStrList blocks;
    simCase.GetUnitOps(blocks);
    int repeated = 0;
    for (int i = 0; i < blocks.GetCount(); ++i) {
        // The stored name goes through the same check again: one the model no longer allows is
        // replaced by the model's first configuration. Each block is loaded and saved on its own,
        // so a failure leaves the others done and is just not counted.
        const CString stored = premap_stored_configuration(blocks.GetAt(i).c_str());
        if (!stored.IsEmpty())
            repeated += pxlhxst_premap(project, simCase, 0, blocks.GetAt(i).c_str(), stored.c_str());
    }
    return repeated;
}

int update_premap_objects(const char* kind, const char* name, const char* file)
{
    if (!file || !*file)
        return 0;
    // Read before the update load, so an empty process file ends the call without loading the
    // target.
    const std::vector<std::string> blocks = ProcessBlocks();
    if (blocks.empty() || !_vl_ld_32(file))
        return 0;
    const bool design = kind && CString(kind).CompareNoCase(kDesignKind) == 0;
    int marked = 0;
    for (const std::string& block : blocks) {
        const CString record = ConfigureRecord(block.c_str());
        // Blocks never pre-mapped are passed over; no record is made for them.
        if (!_vl_ld_27(file, record.c_str()))
            continue;
        _vl_ld_13(file, record.c_str(), kUpdateSlot, "yes");
        if (design)
            _vl_ld_13(file, record.c_str(), kDesignSlot, name ? name : "");
        ++marked;
    }
    // When the save fails the answer is 0, however many blocks were marked in memory.
    return _vl_ld_34(file) ? marked : 0;
}
