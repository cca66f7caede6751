// CvlZOVLib: objects, names, component classes, basis links and card texts.
#include "imports/project_model/zovlib.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/private_records.h"
#include "imports/base_object/templates.h"
#include "imports/base_object/unittable.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/cards.h"
#include "imports/project_model/config.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "platform/paths.h"

#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>

using namespace baseobj;
using namespace projmodel;

namespace {

// Room for the classes listed beside a range; the longest list has four. The unused places are
// zero, which is why Holds has to turn class 0 away.
constexpr std::size_t kMostFamilyClasses = 12;

// A family's classes: a range of class ids, and the members named one by one beside it.
struct Family
{
    // InFamily searches by this text, so a spelling changed here must be changed in the
    // IsMultipleComponentUI methods too; otherwise they answer 0 for the whole family.
    const char* name;
    int first;
    int last;
    std::array<int, kMostFamilyClasses> members;

    // Both ends of the range belong to it. For Vessels, 25014 is found by the range and 25028 by
    // the list. The test against 0 keeps an unset class from matching the zeros that fill up
    // members.
    bool Holds(int classId) const
    {
        return (classId >= first && classId <= last) ||
               (classId != 0 && std::find(members.begin(), members.end(), classId) != members.end());
    }
};

// Multiple-component spreadsheet classes by family: the class numbers do not run family by
// family (25027 to 25029 are vessels, 25030 to 25033 heat exchangers, 25041 a tower).
constexpr std::array<Family, 7> kFamilies = {{
    {"Areas", 25001, 25012, {}},
    {"Vessels", 25013, 25015, {25027, 25028, 25029}},
    {"Towers", 25016, 25018, {25041}},
    {"Heat Exchangers", 25019, 25022, {25030, 25031, 25032, 25033}},
    {"Pumps", 25023, 25026, {25034, 25035, 25036}},
    {"Compressors", 25037, 25040, {}},
    {"Quoted Items", 25042, 25042, {}},
}};

bool InFamily(int classId, const char* name)
{
    for (const Family& family : kFamilies)
        if (std::string_view(family.name) == name)
            return family.Holds(classId);
    return false;
}

// A slot of a record of the installed class-template file (inch-pound).
std::string TemplateData(const char* record, const char* slot)
{
    return ReadSlotOfFile(platform::PathJoin(CvlTemplateList::Folder(), kInchPoundTemplateFile), record, slot);
}

// The model's item code is the slot looked up in the Families record, and its text must equal
// family exactly. These texts (Vessel, HeatExch) are not the names used in kFamilies.
bool ModelOfFamily(const char* model, const char* family)
{
    return model && *model && TemplateData("Families", ItemCodeOf(model).c_str()) == family;
}

// "%s#%d#%s": a name made unique in a file by the first free counter.
std::string UniqueName(const std::string& file, const std::string& prefix, const std::string& rest)
{
    // The plain name is tried first, so a counter appears only when it is needed. With prefix A
    // and rest B the names tried are AB, A#1#B, A#2#B and so on.
    const std::string whole = prefix + rest;
    if (!_vl_ld_27(file.c_str(), whole.c_str()))
        return whole;
    // The search ends at 9999, and the empty result then tells the callers that no name was found;
    // they must not use it as a name.
    for (int n = 1; n < 10000; ++n) {
        const std::string candidate = prefix + '#' + std::to_string(n) + '#' + rest;
        if (!_vl_ld_27(file.c_str(), candidate.c_str()))
            return candidate;
    }
    return std::string();
}

// The path follows the current project and scenario, not an argument, so FindPDItem, FindPCItem
// and SetLinkFromRawInfo depend on those being set beforehand. Empty when no working folder is
// found.
std::string StandardBasisOfCurrentProject()
{
    const std::string folder = WorkingFolder(CurrentProject().c_str(), CurrentScenario().c_str());
    return folder.empty() ? std::string() : platform::PathJoin(folder, "STD");
}

// The first entry of a set whose slots hold the values; empty when there is none.
CString FindEntry(int setClass, const std::vector<std::pair<const char*, int>>& wanted)
{
    CvlProjectConfigItemSet set(0, setClass, StandardBasisOfCurrentProject().c_str());
    CStrList names;
    set.GetEntries(names);
    for (int i = 0; i < names.GetCount(); ++i) {
        std::unique_ptr<CvlProjectConfigItem> entry(set.InstantiateEntry(names.GetAt(i)));
        bool matches = entry != nullptr;
        for (const auto& [slot, value] : wanted) {
            double number = -1;
            // Once one slot is missing or differs, the && keeps the remaining ones from being
            // read. The number is cut to an int before the comparison, so a stored 3.7 matches a
            // wanted 3.
            matches = matches && entry->GetValue(slot, number) && static_cast<int>(number) == value;
        }
        if (matches)
            return names.GetAt(i);
    }
    return CString();
}

} // namespace

// The class is read from the object's private record. A null or empty name, or a class text that
// is not a number, gives 0.
int CvlZOVLib::GetClassId(const char* file, const char* name)
{
    if (!name || !*name)
        return 0;
    const std::string path = ObjectFilePath(file);
    return static_cast<int>(ParseNumber(ReadSlotOfFile(path, PrivateRecord(name).c_str(), kClassSlot)).value_or(0));
}

namespace {
// Holds kept between OpenBulkFiles and CloseBulkFiles, one for each file path. A hold in a local
// variable would end with the method that made it.
std::map<std::string, std::unique_ptr<FileHold>>& BulkHolds()
{
    static std::map<std::string, std::unique_ptr<FileHold>> holds;
    return holds;
}
} // namespace

int CvlZOVLib::OpenBulkFiles(const char* folder)
{
    const std::string file = platform::PathJoin(platform::NativePath(folder ? folder : ""), kBulkFile);
    // Opens are not counted: after two opens of one folder, a single CloseBulkFiles drops the
    // hold. If Load fails the entry stays in the map, and the next open tries it again.
    auto& hold = BulkHolds()[file];
    if (!hold)
        hold = std::make_unique<FileHold>(file);
    return hold->Load() ? 1 : 0;
}

int CvlZOVLib::CloseBulkFiles(const char* folder)
{
    const std::string file = platform::PathJoin(platform::NativePath(folder ? folder : ""), kBulkFile);
    return BulkHolds().erase(file) ? 1 : 0;
}

int CvlZOVLib::GetBulkEditStatus(int bulkClass, const char* component, const char* folder)
{
    const std::string file = platform::PathJoin(platform::NativePath(folder ? folder : ""), kBulkFile);
    // A hold for the length of this call, so OpenBulkFiles need not come first. A file that does
    // not load counts as having no entries.
    FileHold hold(file);
    if (!component || !*component || !hold.Load())
        return 0;
    std::unique_ptr<CStrList> entries(lo_load_list2(file.c_str(), BulkSetRecord(component, bulkClass).c_str()));
    return entries && !entries->IsEmpty() ? 1 : 0;
}

int CvlZOVLib::GetDefaultMultiCompNameByClass(int classId, CString& name)
{
    for (const Family& family : kFamilies)
        if (family.Holds(classId)) {
            name = family.name;
            return 1;
        }
    return 0;
}

int CvlZOVLib::IsMultipleComponentUIVesselClass(int classId) { return InFamily(classId, "Vessels"); }
int CvlZOVLib::IsMultipleComponentUITowerClass(int classId) { return InFamily(classId, "Towers"); }
int CvlZOVLib::IsMultipleComponentUIHeatExchClass(int classId) { return InFamily(classId, "Heat Exchangers"); }
int CvlZOVLib::IsMultipleComponentUIPumpClass(int classId) { return InFamily(classId, "Pumps"); }
int CvlZOVLib::IsMultipleComponentUICompressClass(int classId) { return InFamily(classId, "Compressors"); }
int CvlZOVLib::IsMultipleComponentUIAreaClass(int classId) { return InFamily(classId, "Areas"); }
// This range is every family but Areas, from the first vessel class to Quoted Items. It is not
// taken from kFamilies, so a class added to the table outside 25013 to 25042 needs a change here
// too.
int CvlZOVLib::IsMultipleComponentUICompClass(int classId) { return classId >= 25013 && classId <= 25042 ? 1 : 0; }

int CvlZOVLib::GetAllMultipleComponentAreaClassIds(CStrList& namesWithClassIds)
{
    // Adds one entry, Areas|25001, to whatever the list already holds. It relies on Areas being
    // the first family of the table.
    namesWithClassIds.AddTail(CString(std::string(kFamilies[0].name) + '|' + std::to_string(kFamilies[0].first)));
    return 1;
}

int CvlZOVLib::IsVesselModel(const char* model) { return ModelOfFamily(model, "Vessel"); }
int CvlZOVLib::IsTowerModel(const char* model) { return ModelOfFamily(model, "Tower"); }
int CvlZOVLib::IsHeatExchModel(const char* model) { return ModelOfFamily(model, "HeatExch"); }
int CvlZOVLib::IsPumpModel(const char* model) { return ModelOfFamily(model, "Pump"); }
int CvlZOVLib::IsCompModel(const char* model) { return ModelOfFamily(model, "Compress"); }

int CvlZOVLib::ExtractCodesAndName(const char* description, CString& code, CString& name)
{
    const std::string text = description ? description : "";
    const std::string itemCode = ItemCodeOf(text);
    // The first 14 characters are set aside for the codes and the name starts at index 14. A text
    // of exactly 14 characters has no name left and is refused, with code and name untouched.
    if (text.size() <= 14 || itemCode.empty())
        return 0;
    code = itemCode;
    name = text.substr(14);
    return 1;
}

int CvlZOVLib::NamesGenerateNewCompName(const CvlProject& project, const char*, const char* description, CString& name)
{
    const std::string text = description ? description : "";
    if (!project.IsValid() || text.empty())
        return 0;
    // The counter goes in behind the first 14 characters, so the codes keep their place: a taken
    // name becomes those 14 characters, then #1#, then the rest.
    const std::string prefix = text.substr(0, std::min<std::size_t>(14, text.size()));
    std::string rest = text.size() > 14 ? text.substr(14) : std::string();
    const std::string unique = UniqueName(project.ProjectFile(), prefix, rest);
    if (unique.empty())
        return 0;
    name = unique;
    return 1;
}

CString CvlZOVLib::NamesGenerateNewAreaName(const CvlProject& project, const char* title)
{
    if (!project.IsValid() || !title || !*title || IsPrivateName(title))
        return CString();
    // With no prefix the counter comes first: a second area titled Unit is named #1#Unit. An empty
    // name covers both a refused title and a failed search.
    return CString(UniqueName(project.ProjectFile(), "", title));
}

namespace {

// The unit of an area slot in a template; empty when there is no template or the slot has none.
std::string AreaSlotUnit(const CvlTemplate* areaTemplate, const CString& slot)
{
    CString unit;
    if (areaTemplate)
        areaTemplate->GetSlotUnits(slot, unit);
    return unit.str();
}

// A value in the unit wanted; a value that does not convert (text, no unit, another quantity)
// stays as it is, so that nothing is lost on the way.
CString ValueInUnit(const CString& text, const std::string& givenUnit, const std::string& wantedUnit)
{
    if (wantedUnit.empty())
        return text;
    const std::optional<std::string> converted = ConvertValueText(text.str(), givenUnit, wantedUnit);
    return converted ? CString(*converted) : text;
}

} // namespace

int CvlZOVLib::GetAreaValuesInBaseUOM(const CvlProjectObject& area, CvlValueObject& values)
{
    // Base units are the inch-pound units of the area's template; a number without unit is in
    // the area's own (the project's) units.
    CStrList names, texts;
    if (!area.IsValid() || !area.LoadAllSlots(names, texts))
        return 0;
    area.RemoveAreaSlots(names);
    const CvlTemplate* own = area.Template();
    const CvlTemplate* base = CvlTemplateList::GetATemplate(area.ClassId(), 0);
    CStrList kept;
    for (int i = 0; i < names.GetCount(); ++i) {
        CString text;
        // Read again by name instead of taken from texts: RemoveAreaSlots works on names alone, so
        // the two lists may no longer match by index.
        area.GetValue(names.GetAt(i), text);
        kept.AddTail(ValueInUnit(text, AreaSlotUnit(own, names.GetAt(i)), AreaSlotUnit(base, names.GetAt(i))));
    }
    return values.UnLoadAllSlots(names, kept);
}

int CvlZOVLib::SetAreaValuesInUOM(const CvlValueObject& values, CvlProjectObject& area)
{
    // Each number with a unit goes in the area's (the project's) unit of its slot; a number
    // without unit is taken as given.
    CStrList names, texts;
    if (!area.IsValid() || !values.IsValid() || !values.LoadAllSlots(names, texts))
        return 0;
    const CvlTemplate* own = area.Template();
    CStrList converted;
    for (int i = 0; i < names.GetCount(); ++i) {
        const CString& text = texts.GetAt(i);
        // The second entry of a value text is its unit. Where there is one, no given unit is
        // passed along; GetAreaValuesInBaseUOM passes the template's unit because its numbers may
        // come without one.
        const bool hasUnit = !SecondEntry(text.str()).empty();
        converted.AddTail(hasUnit ? ValueInUnit(text, std::string(), AreaSlotUnit(own, names.GetAt(i))) : text);
    }
    return area.UnLoadAllSlots(names, converted);
}

int CvlZOVLib::SetProcCurrFacetInfo(CvlProjectObject& component, const char* costSlot, const char* currencySlot)
{
    CString currency;
    if (!component.IsValid() || !costSlot || !currencySlot)
        return 0;
    component.GetValue(currencySlot, currency);
    return component.SetFacet(costSlot, "Currency", CvlFacet(0, currency));
}

int CvlZOVLib::ConvertCodeToClass(const char* code, CString& classLabel, CString& subClassLabel, CString& thirdLabel)
{
    if (!code || !*code)
        return 0;
    const std::string labels = TemplateData("Labels", ItemCodeOf(code).c_str());
    if (labels.empty())
        return 0;
    const std::vector<std::string> parts = SplitList(labels);
    // Parts that the stored list lacks come back empty, so a code with two labels still succeeds
    // and clears thirdLabel.
    classLabel = parts.size() > 0 ? parts[0] : std::string();
    subClassLabel = parts.size() > 1 ? parts[1] : std::string();
    thirdLabel = parts.size() > 2 ? parts[2] : std::string();
    return 1;
}

int CvlZOVLib::ConvertClassToCode(const char*, const char* classLabel, const char* subClassLabel, const char* thirdLabel,
                                  CString& code)
{
    const std::string file = platform::PathJoin(CvlTemplateList::Folder(), kInchPoundTemplateFile);
    FileHold hold(file);
    std::unique_ptr<CStrList> keys(hold.Load() ? lo_load_list2(file.c_str(), "Labels") : nullptr);
    const std::string wanted = JoinList({classLabel ? classLabel : "", subClassLabel ? subClassLabel : "",
                                         thirdLabel ? thirdLabel : ""});
    for (int i = 0; keys && i < keys->GetCount(); ++i) {
        CString labels;
        _vl_ld_10(file.c_str(), "Labels", keys->GetAt(i), labels);
        // The reverse of ConvertCodeToClass: the three labels joined must equal the stored text as
        // a whole, letter case included, and the first key that fits is taken.
        if (labels.str() == wanted) {
            code = keys->GetAt(i);
            return 1;
        }
    }
    return 0;
}

CString CvlZOVLib::FindPDItem(int unit, int subordinate)
{
    return FindEntry(2319, {{"PdId", unit}, {"PdSubordinateId", subordinate}, {"PdUnitSubstationColumnNumber", 1}});
}

CString CvlZOVLib::FindPCItem(int center) { return FindEntry(2321, {{"PcId", center}}); }

int CvlZOVLib::SetLinkFromRawInfo(const CvlProjectObject& area)
{
    double unit = 0, subordinate = 0;
    if (!area.IsValid() || !area.GetValue("ArUnitSubstationIdentifier", unit))
        return 0;
    area.GetValue("ArUnitSubstationSubordinateNumber", subordinate);
    const CString entry = FindPDItem(static_cast<int>(unit), static_cast<int>(subordinate));
    if (entry.IsEmpty())
        return 0;
    // The entry is found through set class 2319 but opened as class 2277 from the same file. The
    // link number 2000200 must stay the one that DeleteAllProjectLinks and CleanAreaLinkInfo
    // remove.
    CvlProjectConfigItem item(0, 2277, StandardBasisOfCurrentProject().c_str(), nullptr, entry);
    return item.IsValid() ? item.SetLink(2000200, area) : 0;
}

int CvlZOVLib::DeleteAllProjectLinks(unsigned userInstance, const char* file, const char* project, const char* scenario)
{
    for (int setClass : {2319, 2321, 2322, 2323, 2387}) {
        CvlProjectConfigItemSet set(userInstance, setClass, file, nullptr, nullptr, project, scenario);
        CStrList names;
        set.GetEntries(names);
        for (int i = 0; i < names.GetCount(); ++i) {
            std::unique_ptr<CvlProjectConfigItem> entry(set.InstantiateEntry(names.GetAt(i)));
            // The list from GetLinks is freed here. It is fetched once for each entry, and the
            // names for DeleteLink are taken from it while the entry's links go.
            std::unique_ptr<CvlObjectInfoList> links(entry ? entry->GetLinks(2000200) : nullptr);
            for (int j = 0; links && j < links->GetCount(); ++j)
                entry->DeleteLink(2000200, links->At(j)->ObjectName());
        }
    }
    return 1;
}

int CvlZOVLib::CleanAreaLinkInfo(const CvlProjectObject& area)
{
    if (!area.IsValid())
        return 0;
    // The basis comes from the area's own folder, not from the current project as in
    // SetLinkFromRawInfo. Which entry holds the link is not looked up; the deletion is tried on
    // each one.
    CvlProjectConfigItemSet set(0, 2319, platform::PathJoin(area.Path().str(), "STD").c_str());
    CStrList names;
    set.GetEntries(names);
    for (int i = 0; i < names.GetCount(); ++i) {
        std::unique_ptr<CvlProjectConfigItem> entry(set.InstantiateEntry(names.GetAt(i)));
        if (entry)
            entry->DeleteLink(2000200, area);
    }
    return 1;
}

int CvlZOVLib::CreateProjectLinksFromRaw(const CvlProject& project)
{
    CStrList areas;
    project.GetAreas(areas);
    for (int i = 0; i < areas.GetCount(); ++i) {
        CvlProjectObject area(areas.GetAt(i), 0, &project);
        // An area without a matching entry is passed over and does not change the answer. The
        // entries come from the current project's basis, so project must be the current one for
        // its links to land there.
        SetLinkFromRawInfo(area);
    }
    return project.IsValid();
}

CString CvlZOVLib::GetObjectCards(const char* file, const char* name)
{
    const std::string path = ObjectFilePath(file);
    FileHold hold(path);
    if (!name || !hold.Load() || !_vl_ld_27(path.c_str(), name))
        return CString();
    return CString(ReadCardText(path.c_str(), name));
}

CString CvlZOVLib::GetObjectNBCards(const CvlProjectObject& object)
{
    CString nb;
    if (object.IsValid())
        _vl_ld_10(object.FnWithPath(), object.ObjectName(), "__$$__ALL_NB_CARDS_", nb);
    return nb;
}

int CvlZOVLib::SplitNBCards(const char* cards, CString& part1, CString& part2)
{
    const std::string text = cards ? cards : "";
    // The cut falls before the first line that starts with Q and a blank. For the two lines A and
    // Q 1 the match is at index 1, so split is 2: part1 keeps A with its line break and part2 is Q
    // 1.
    std::size_t split = text.find("\nQ ");
    // A text that opens with Q has no line break before it and needs its own test; part1 is then
    // empty. Without any such line the whole text goes to part1.
    split = text.compare(0, 2, "Q ") == 0 ? 0 : (split == std::string::npos ? text.size() : split + 1);
    part1 = text.substr(0, split);
    part2 = text.substr(split);
    return text.empty() ? 0 : 1;
}

int CvlZOVLib::IsPIDAttached(const CvlProjectObject& object)
{
    double attached = 0;
    // Attached means a number other than 0; a slot that cannot be read counts as not attached.
    return object.IsValid() && object.GetValue("__vl_PID_Is_Attached", attached) && attached != 0 ? 1 : 0;
}

int CvlZOVLib::IsVolModAttached(const CvlProjectObject& object)
{
    CString model;
    return object.IsValid() && object.GetValue("CpVolumetricModel", model) && !model.IsEmpty() ? 1 : 0;
}
