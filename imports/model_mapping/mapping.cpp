/*
 * Proposes target components for simulator blocks, creates them in a project and refills them
 * after a reload. MapGetTarget2 takes a block's targets from earlier runs' records or the model's
 * defaults; MapToVlComp4 makes a component from one target, and FillValues copies block fields
 * into its slots, as it does again for PostReload. A target is a model key padded to 14 characters
 * followed by the component's name, and several are joined by newlines. Functions that load an
 * object file for their own use release it again, but leave one that was already loaded alone.
 */
#include "imports/model_mapping/mapping.h"

#include "imports/base_object/filehold.h"
#include "imports/list/strlist.h"
#include "imports/object_file/object_file.h"
#include "imports/premap/premap.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/simcase.h"
#include "imports/project_model/zovlib.h"

#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace {

constexpr const char* kComponentMapFile = "map";
constexpr const char* kMapMappingFile = "projmap";
constexpr const char* kProcessFile = "proc";
constexpr const char* kModelsRecord = "Mapped Models (Source-VELMAR)";
constexpr const char* kMappedNamesRecord = "Mapped Names (Source-VELMAR)";
constexpr const char* kLastSessionNames = "Last Session Mapped Names (Source-VELMAR)";
constexpr const char* kLastMappingNames = "Last Mapping Mapped Names (Source-VELMAR)";
constexpr const char* kLastMappingModels = "Last Mapping Models";
constexpr const char* kFieldTablePrefix = "FIELDS#";
constexpr const char* kDoNotMap = "_DO_NOT_MAP";
constexpr const char* kRoleSeparator = "=";
constexpr const char* kDisplayNameSlot = "Display Name";
constexpr const char* kDescriptionSlot = "CpItemDescription";
constexpr const char* kUserTagSlot = "CpUserTag";
constexpr const char* kRemarksSlot = "CpRemarks1";
constexpr const char* kTypeSlot = "type";
// Tied to the "%-14s" in Entry: KeyOf, NameOf and the display names cut at this length, so the two
// have to change together.
constexpr int kKeyLength = 14;
constexpr int kRemarkLength = 70;
constexpr int kLastSessionMode = 2;
constexpr int kLastMappingMode = 5;

// A slot of a file loaded for the read when nobody holds it; found tells whether it was there.
CString ReadSlot(const char* file, const char* record, const char* slot, bool* found = nullptr)
{
    // True only when this call did the loading, so a file that a caller already holds is still
    // loaded afterwards.
    const bool loadedHere = !_vl_ld_57(file) && _vl_ld_31(file);
    CString value;
    const int read = _vl_ld_10(file, record, slot, value);
    // Tells a missing slot from one that is there but empty, a difference MapGetTarget2 relies on
    // for the last mapping.
    if (found)
        *found = read != 0;
    if (loadedHere)
        _vl_ld_33(file);
    return value;
}

std::vector<CString> Lines(const CString& text)
{
    CStrList list;
    // A final newline adds no line, but empty lines in between are kept, which is why several
    // callers test for them.
    list.AddTextList(text.c_str(), '\n');
    std::vector<CString> lines;
    for (int i = 0; i < list.GetCount(); ++i)
        lines.push_back(list.GetAt(i));
    return lines;
}

CString Join(const std::vector<CString>& lines)
{
    CString text;
    // Newlines go between lines only, and no lines give an empty text, which MapGetTarget2 takes
    // as no targets.
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    return text;
}

CString Entry(const CString& modelKey, const CString& name)
{
    CString entry;
    // Key "PUMP" and name "B1" give "PUMP", ten blanks and "B1". A key over 14 characters is not
    // cut and would push the name past the place where KeyOf and NameOf split.
    entry.Format("%-14s%s", modelKey.c_str(), name.c_str());
    return entry;
}

CString KeyOf(const CString& entry)
{
    CString key = entry.Left(kKeyLength);
    key.TrimRight();
    return key;
}

CString NameOf(const CString& entry)
{
    return entry.GetLength() > kKeyLength ? entry.Mid(kKeyLength) : CString();
}

// The map's entries for a plain model: each line a model key, or "key=role" for a component
// named after the block and the role.
CString DefaultTargets(const char* block, const char* model)
{
    const CString listed = ReadSlot(kComponentMapFile, kModelsRecord, model);
    // The marker is handed on as it stands, without key padding or a name, so it can still be
    // recognised by comparison.
    if (listed == kDoNotMap)
        return listed;
    std::vector<CString> entries;
    for (const CString& line : Lines(listed)) {
        const int separator = line.Find(kRoleSeparator);
        CString key = separator < 0 ? line : line.Left(separator);
        key.TrimRight();
        if (key.IsEmpty())
            continue;
        // For block "B1" the line "PUMP" names the component "B1", while "PUMP=feed" names it
        // "B1-feed".
        const CString name = separator < 0 ? CString(block) : CString(block) + "-" + line.Mid(separator + 1);
        entries.push_back(Entry(key, name));
    }
    return Join(entries);
}

// A configuration block's entries: its stored (or default) configuration and one entry per role.
CString ConfigurationTargets(const char* block, const char* model, CString& configuration)
{
    configuration = premap_stored_configuration(block);
    CStrList allowed;
    premap_configurations(model, allowed);
    // A stored configuration counts only while the model still allows it; otherwise the first
    // allowed one is taken, or none when the model has none.
    if (configuration.IsEmpty() || allowed.Find(configuration.c_str()) < 0)
        configuration = allowed.GetCount() ? allowed.GetAt(0) : CString();
    CStrList roles, keys;
    premap_roles(model, configuration.c_str(), roles, keys);
    std::vector<CString> entries;
    // Roles and keys run in step: the key at an index is the model key of the role at that index.
    for (int i = 0; i < roles.GetCount(); ++i)
        entries.push_back(Entry(keys.GetAt(i), CString(block) + "-" + roles.GetAt(i)));
    return Join(entries);
}

// The names recorded for the block in a record of "map", as targets.
CString RecordedTargets(const char* record, const char* block)
{
    std::vector<CString> entries;
    for (const CString& name : Lines(ReadSlot(kComponentMapFile, record, block)))
        if (!name.IsEmpty())
            entries.push_back(name);
    return Join(entries);
}

CString ShownText(const CString& display)
{
    return display.GetLength() > kKeyLength ? display.Mid(kKeyLength) : display;
}

// The display name a component keeps: the one given, with the entry's model key in front when
// it does not begin with it; the entry itself without one.
CString DisplayNameFor(const char* entry, const char* displayName)
{
    const CString given(displayName ? displayName : "");
    const CString key = CString(entry).Left(kKeyLength);
    if (given.IsEmpty())
        return entry;
    // With key "PUMP", a given "Feed" becomes "PUMP", ten blanks and "Feed"; a name that already
    // starts with the padded key and goes on after it is kept unchanged.
    return given.Left(kKeyLength) == key && given.GetLength() > kKeyLength ? given : key + ShownText(given);
}

// The pairs of the field table of a model key: the component's slot, the block's field.
std::vector<std::pair<CString, CString>> FieldTable(const CString& modelKey)
{
    std::vector<std::pair<CString, CString>> fields;
    const CString record = CString(kFieldTablePrefix) + modelKey;
    const bool loadedHere = !_vl_ld_57(kComponentMapFile) && _vl_ld_31(kComponentMapFile);
    lo_visit_slots(kComponentMapFile, record.c_str(), [&fields](std::string_view slot, std::string_view field) {
        // The views are copied into strings, so the result does not depend on the file, which may
        // be released before the return.
        fields.emplace_back(CString(std::string(slot)), CString(std::string(field)));
    });
    if (loadedHere)
        _vl_ld_33(kComponentMapFile);
    return fields;
}

// The field table of a component: that of its role in the block's configuration
// ("FIELDS#<model key>#<role>", the component being named "<block>-<role>") when the map has
// one, else that of its model key.
std::vector<std::pair<CString, CString>> FieldTableOf(const CvlProjectObject& component, const CString& modelKey,
                                                      const char* block)
{
    const CString name = component.ObjectName().GetLength() > kKeyLength ? component.ObjectName().Mid(kKeyLength)
                                                                          : CString();
    const CString rolePrefix = CString(block ? block : "") + "-";
    // For block "B1" and key "PUMP", the name "B1-feed" looks up "FIELDS#PUMP#feed". A bare "B1-"
    // has no role and goes to the key's own table.
    if (name.GetLength() > rolePrefix.GetLength() && name.Left(rolePrefix.GetLength()) == rolePrefix) {
        auto roleFields = FieldTable(modelKey + "#" + name.Mid(rolePrefix.GetLength()));
        if (!roleFields.empty())
            return roleFields;
    }
    return FieldTable(modelKey);
}

void FillValues(CvlProjectObject& component, const CString& modelKey, const char* block)
{
    const bool loadedHere = !_vl_ld_57(kProcessFile) && _vl_ld_31(kProcessFile);
    for (const auto& [slot, field] : FieldTableOf(component, modelKey, block)) {
        CString value;
        // A field the block does not have leaves its slot as it was. Values are only set here; the
        // caller has to commit the component.
        if (_vl_ld_10(kProcessFile, block, field.c_str(), value))
            component.SetValue(slot.c_str(), value.c_str());
    }
    if (loadedHere)
        _vl_ld_33(kProcessFile);
}

bool WriteSlot(const char* file, const char* record, const char* slot, const char* value)
{
    if (!_vl_ld_32(file))
        return false;
    _vl_ld_20(file, record);
    _vl_ld_13(file, record, slot, value);
    // A mapping run writes the file once at its end, not once a block.
    return baseobj::WriteBackAndRelease(file);
}

} // namespace

int IsConfigModel2(const char* model)
{
    // The list itself is dropped; a model counts as a configuration model when
    // premap_configurations answers nonzero.
    CStrList configurations;
    return premap_configurations(model, configurations);
}

int MapGetTarget2(const CvlProject& project, const char* block, const char* model, CString& configuration,
                  CString& targets, int runMode)
{
    configuration.Empty();
    targets.Empty();
    if (!project.IsValid() || !block || !*block)
        return 0;
    // This mode answers from the last mapping alone and never falls back to the model's defaults,
    // unlike the last-session mode below.
    if (runMode == kLastMappingMode) {
        bool recorded = false;
        const CString lastModel = ReadSlot(kComponentMapFile, kLastMappingModels, block, &recorded);
        // AfterMapSaveLastMapping2 stores an empty model when it is given none. Such a slot,
        // present but empty, marks the block as not to be mapped; a missing slot leads to the
        // recorded names instead.
        targets = recorded && lastModel.IsEmpty() ? CString(kDoNotMap) : RecordedTargets(kLastMappingNames, block);
        if (!targets.IsEmpty() && IsConfigModel2(model))
            configuration = premap_stored_configuration(block);
        return targets.IsEmpty() ? 0 : 1;
    }
    if (runMode == kLastSessionMode) {
        // A block without names from the last session, such as a new one, goes on to the defaults
        // below.
        targets = RecordedTargets(kLastSessionNames, block);
        if (!targets.IsEmpty()) {
            if (IsConfigModel2(model))
                configuration = premap_stored_configuration(block);
            return 1;
        }
    }
    // A missing model ends the search only here, since the records above are keyed by block.
    if (!model || !*model)
        return 0;
    targets = IsConfigModel2(model) ? ConfigurationTargets(block, model, configuration) : DefaultTargets(block, model);
    return targets.IsEmpty() ? 0 : 1;
}

int GetTargetDisplay(const char* name, const char* targets, CString& display)
{
    std::vector<CString> displays;
    for (const CString& entry : Lines(targets ? targets : ""))
        displays.push_back(entry.GetLength() > kKeyLength ? entry : Entry(entry, name ? name : ""));
    display = Join(displays);
    return 1;
}

int GetMappedNames2(const char* block, CString& names)
{
    names.Empty();
    if (!block || !*block)
        return 0;
    names = ReadSlot(kMapMappingFile, kMappedNamesRecord, block);
    return names.IsEmpty() ? 0 : 1;
}

int IsPremapNeeded2(const char* block, const char* model, const char* configuration)
{
    return IsConfigModel2(model) ? premap_is_needed(block, configuration) : 0;
}

int tqn_map_need_default_config2(const char*, const char* model, const char* configuration, CString& out)
{
    CStrList allowed;
    if (!premap_configurations(model, allowed))
        return 0;
    // Answers 0 both for a model without configurations and for a configuration the model allows;
    // out is set only together with the answer 1.
    if (configuration && *configuration && allowed.Find(configuration) >= 0)
        return 0;
    out = allowed.GetAt(0);
    return 1;
}

int size_do_premap2(const char* project, const char* scenario, unsigned userInstance, const char*, const char* block,
                    const char* configuration, int)
{
    const CvlProject model(userInstance, project, scenario);
    const CvlSimCase simCase(userInstance, project, scenario);
    return pxlhxst_premap(model, simCase, 0, block, configuration);
}

int MapTrimPremappedTarget2(const char* block, const char* targets, CString& trimmed)
{
    CStrList roles;
    trimmed.Empty();
    if (!premap_block_roles(block, roles))
        return 0;
    std::vector<CString> rest = Lines(targets ? targets : "");
    std::vector<CString> kept;
    // The result follows the order of the roles, not of the targets: roles "feed" and "top" with
    // targets ending in "-top", "-x" and "-feed" give the "-feed" one, then the "-top" one, and
    // drop "-x".
    for (int i = 0; i < roles.GetCount(); ++i) {
        const std::string ending = "-" + roles.GetAt(i).str();
        for (auto it = rest.begin(); it != rest.end(); ++it) {
            const std::string& text = it->str();
            if (text.size() > ending.size() && text.compare(text.size() - ending.size(), ending.size(), ending) == 0) {
                kept.push_back(*it);
                // Removing the target keeps a later role from taking it twice. The copy has to
                // come first and the loop has to end here, because erase invalidates both the
                // iterator and the text reference.
                rest.erase(it);
                break;
            }
        }
    }
    trimmed = Join(kept);
    return 1;
}

int MapToVlComp4(const char*, const char*, const char* block, const char* model, const char* displayName,
                 CString& componentName, const char* entry, const char* targetArea, int, const CvlProject& project,
                 const char*, int)
{
    componentName.Empty();
    const CString target(entry ? entry : "");
    if (!project.IsValid() || !block || !*block || NameOf(target).IsEmpty() || !targetArea || !*targetArea)
        return 0;
    const CvlProjectObject area(targetArea, CvlZOVLib::GetClassId(project.ProjectFile().c_str(), targetArea), &project);
    // A component of this name already in the project is refused rather than filled anew;
    // MapFillComponentValues is the way to refresh one.
    if (!area.IsValid() || CvlProjectObject(target.c_str(), VL_CLASS_COMPONENT, &project).IsValid())
        return 0;
    CvlProjectObject component(target.c_str(), VL_CLASS_COMPONENT, &area, 1);
    if (!component.IsValid())
        return 0;
    const CString display = DisplayNameFor(target.c_str(), displayName);
    component.SetValue(kDisplayNameSlot, display.c_str());
    component.SetValue(kDescriptionSlot, ShownText(display).c_str());
    component.SetValue(kUserTagSlot, ShownText(display).c_str());
    CString remark;
    remark.Format("Equipment mapped from '%s'.", block);
    // The fixed words take 25 of the 70 characters, so a block name of up to 45 fits whole; a
    // longer one loses the end of the remark.
    component.SetValue(kRemarksSlot, remark.Left(kRemarkLength).c_str());
    if (model && *model)
        component.SetValue(kTypeSlot, model);
    // Runs after the fixed slots, so a field table that names one of them, such as the
    // description, has the last word.
    FillValues(component, KeyOf(target), block);
    if (!component.Commit())
        return 0;
    // Set only after the commit, so the name stays empty on every failure.
    componentName = target;
    return 1;
}

int MapFillComponentValues(const CvlProject& project, const char* component, const char* block)
{
    CvlProjectObject object(component, VL_CLASS_COMPONENT, &project);
    if (!object.IsValid() || !block || !*block)
        return 0;
    // The component's name is a full entry, so its first 14 characters give the model key for the
    // field table.
    FillValues(object, KeyOf(CString(component)), block);
    return object.Commit() ? 1 : 0;
}

int AfterMapSaveLastMapping2(const char* block, const char* model)
{
    if (!block || !*block)
        return 0;
    // An empty model is stored too, not skipped: MapGetTarget2 reads it back as the mark for a
    // block that was left unmapped.
    return WriteSlot(kComponentMapFile, kLastMappingModels, block, model ? model : "") ? 1 : 0;
}

int IsReload(const CvlProject& project, const char* processFile)
{
    if (!project.IsValid() || !processFile || !*processFile)
        return 0;
    // The process file is named without its extension: "proc" is looked up as "proc.d01".
    return ffile_exists((std::string(processFile) + ".d01").c_str()) ? 1 : 0;
}

int do_repremap(const CvlProject& project)
{
    const CvlSimCase simCase(0, project.ProjectName().c_str(), project.ScenarioName().c_str());
    return premap_repeat_all(project, simCase);
}

int PostReload(const CvlProject& project)
{
    if (!project.IsValid())
        return 0;
    CStrList* blocks = nullptr;
    CStrList* lists = nullptr;
    if (!_vl_ld_31(kMapMappingFile))
        return 0;
    // Both lists are filled from the record and belong to this function, so the mapping file can
    // be released before the components are worked on; they are deleted at the end.
    lo_load_list2_all(kMapMappingFile, kMappedNamesRecord, &blocks, &lists);
    _vl_ld_33(kMapMappingFile);
    int refreshed = 0;
    // Holding the process file over the whole loop spares FillValues from loading and releasing it
    // for each component.
    const bool loadedHere = !_vl_ld_57(kProcessFile) && _vl_ld_31(kProcessFile);
    for (int i = 0; blocks && lists && i < blocks->GetCount(); ++i)
        for (const CString& component : Lines(lists->GetAt(i)))
            if (!component.IsEmpty() && _vl_ld_27(kProcessFile, blocks->GetAt(i).c_str()))
                refreshed += MapFillComponentValues(project, component.c_str(), blocks->GetAt(i).c_str());
    if (loadedHere)
        _vl_ld_33(kProcessFile);
    delete blocks;
    delete lists;
    return refreshed;
}
