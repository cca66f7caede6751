/*
 * Loads class templates, unit names and slot descriptions from the installed data and answers
 * lookups from memory. Template lookups go through LoadedFile, which reads the file of one units
 * basis on first use and keeps the result until Clear. Slot descriptions have a cache of their
 * own, tied to the installed data folder and not to the folder set with SetFolder. The component
 * class list is read from the file at each call. The caches are plain statics with no locking
 * here.
 */
#include "imports/base_object/templates.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/registry/installpath.h"
#include "platform/appdirs.h"
#include "platform/paths.h"
#include "platform/textrules.h"

#include <fstream>
#include <map>
#include <memory>
#include <optional>

using namespace baseobj;

namespace {

// What one template file holds once read. The templates sit behind unique_ptr, so a pointer handed
// to a caller does not move when the vector grows; it lasts until Clear.
struct TemplateFile
{
    bool loaded = false;
    std::vector<std::unique_ptr<CvlTemplate>> templates;
    // Leads from a class to a template's name, not to the template, so a lookup by class ends in
    // one by name.
    std::map<int, std::string> keyByClass;
    std::map<int, std::string> unitByCode;
};

// Keyed 1 for metric and 0 for inch-pound.
std::map<int, TemplateFile>& Files()
{
    static std::map<int, TemplateFile> files;
    return files;
}

struct Lists
{
    std::unique_ptr<CStrList> names;
    std::unique_ptr<CStrList> values;
};

// Takes ownership of the two parallel lists the loader hands back: entry i of values belongs to
// entry i of names. Both start null, so callers test names before looping.
Lists LoadRecord(const std::string& file, const char* record)
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    lo_load_list2_all(file.c_str(), record, &names, &values);
    return {std::unique_ptr<CStrList>(names), std::unique_ptr<CStrList>(values)};
}

// Text that is not a number becomes 0, and a fraction is cut off.
int NumberOf(const CString& text) { return static_cast<int>(ParseNumber(text.str()).value_or(0)); }

// Each entry of the template's record is a slot whose value is "default\nunit\nflags". For example
// "60\nHP\nR" gives default 60, unit HP and a required slot; "60" alone gives no unit and an
// optional slot.
std::vector<CvlTemplate::Slot> ReadSlots(const std::string& file, const char* key)
{
    std::vector<CvlTemplate::Slot> slots;
    Lists lists = LoadRecord(file, key);
    for (int i = 0; lists.names && i < lists.names->GetCount(); ++i) {
        const std::vector<std::string> fields = SplitList(lists.values->GetAt(i).str());
        CvlTemplate::Slot slot;
        slot.name = lists.names->GetAt(i).str();
        slot.defaultValue = fields.size() > 0 ? fields[0] : std::string();
        slot.unit = fields.size() > 1 ? fields[1] : std::string();
        slot.required = fields.size() > 2 && fields[2].find('R') != std::string::npos;
        slots.push_back(std::move(slot));
    }
    return slots;
}

TemplateFile& LoadedFile(int metric)
{
    // Any nonzero metric shares entry 1.
    TemplateFile& entry = Files()[metric ? 1 : 0];
    if (entry.loaded)
        return entry;
    // Set before the file is read, so a file that cannot be loaded counts as empty and is not
    // tried again until Clear.
    entry.loaded = true;
    const std::string file = platform::PathJoin(CvlTemplateList::Folder(), metric ? kMetricTemplateFile : kInchPoundTemplateFile);
    // Holds the file across all the record reads below: the three index records and one record per
    // template.
    FileHold hold(file);
    if (!hold.Load())
        return entry;
    Lists keys = LoadRecord(file, "Templates");
    for (int i = 0; keys.names && i < keys.names->GetCount(); ++i) {
        const CString& key = keys.names->GetAt(i);
        entry.templates.push_back(std::make_unique<CvlTemplate>(key.str(), NumberOf(keys.values->GetAt(i)), metric != 0,
                                                                ReadSlots(file, key)));
    }
    // Here the names are class numbers and the values template names; a repeated class keeps the
    // last.
    Lists classes = LoadRecord(file, "Classes");
    for (int i = 0; classes.names && i < classes.names->GetCount(); ++i)
        entry.keyByClass[NumberOf(classes.names->GetAt(i))] = classes.values->GetAt(i).str();
    Lists units = LoadRecord(file, "Units");
    for (int i = 0; units.names && i < units.names->GetCount(); ++i)
        entry.unitByCode[NumberOf(units.names->GetAt(i))] = units.values->GetAt(i).str();
    return entry;
}

} // namespace

CvlTemplate::CvlTemplate(std::string name, int classId, bool metric, std::vector<Slot> slots)
    : m_name(std::move(name)), m_classId(classId), m_metric(metric), m_slots(std::move(slots))
{
    // Reads m_slots because the parameter has been moved from. emplace keeps the first position
    // when a slot name occurs twice.
    for (std::size_t i = 0; i < m_slots.size(); ++i)
        m_index.emplace(m_slots[i].name, i);
}

const CvlTemplate::Slot* CvlTemplate::Find(const char* slot) const
{
    if (!slot)
        return nullptr;
    auto found = m_index.find(slot);
    return found == m_index.end() ? nullptr : &m_slots[found->second];
}

int CvlTemplate::GetSlotUnits(const char* slot, CString& units) const
{
    const Slot* found = Find(slot);
    // A slot without a unit fails like an unknown slot, and units keeps what it had.
    if (!found || found->unit.empty())
        return 0;
    units = found->unit;
    return 1;
}

int CvlTemplate::GetDefault(const char* slot, CString& value) const
{
    const Slot* found = Find(slot);
    if (!found)
        return 0;
    // An empty default still counts as found, so the result tells "no default text" from "no such
    // slot".
    value = found->defaultValue;
    return 1;
}

int CvlTemplate::IsRequired(const char* slot) const
{
    const Slot* found = Find(slot);
    return found && found->required ? 1 : 0;
}

int CvlTemplate::GetSlots(CStrList& names) const
{
    for (const Slot& slot : m_slots)
        names.AddTail(slot.name);
    return 1;
}

const CvlTemplate* CvlTemplateList::GetATemplate(const char* name, int metric)
{
    if (!name || !*name)
        return nullptr;
    // Exact, case-sensitive match; the first template of that name wins.
    for (const auto& candidate : LoadedFile(metric).templates)
        if (candidate->Name() == name)
            return candidate.get();
    return nullptr;
}

const CvlTemplate* CvlTemplateList::GetATemplate(int classId, int metric)
{
    const TemplateFile& file = LoadedFile(metric);
    auto key = file.keyByClass.find(classId);
    return key == file.keyByClass.end() ? nullptr : GetATemplate(key->second.c_str(), metric);
}

// Destroys the templates, so pointers obtained earlier from GetATemplate must not be used after
// this.
void CvlTemplateList::Clear() { Files().clear(); }

namespace {
std::string& FolderOverride()
{
    static std::string folder;
    return folder;
}
} // namespace

void CvlTemplateList::SetFolder(const std::string& folder)
{
    FolderOverride() = folder;
    // The cache is keyed by units basis alone, so without this the old folder's templates would
    // still be served.
    Clear();
}

namespace {
// The installed data: the folder "SourceDir" names, else the program's own.
std::string InstalledData()
{
    char source[MAX_PATH] = {};
    return ZOVRegGetInstallDir("SourceDir", source, MAX_PATH) ? std::string(source) : platform::InstalledDataDir();
}
} // namespace

std::string CvlTemplateList::Folder()
{
    if (!FolderOverride().empty())
        return FolderOverride();
    return platform::PathJoin(InstalledData(), "class_templates");
}

int CvlTemplateObject::LookUpUnitInfo(int code, CString& unitName, int)
{
    // Metric is searched first, so a code present in both files gets its metric file's name.
    for (int metric : {1, 0}) {
        const TemplateFile& file = LoadedFile(metric);
        auto found = file.unitByCode.find(code);
        if (found != file.unitByCode.end()) {
            unitName = found->second;
            return 1;
        }
    }
    return 0;
}

namespace {

constexpr const char* kLabelsRecord = "Labels";
// Beside the templates' folder, which holds only what the template generator writes.
constexpr const char* kSlotDescriptionsFile = "definitions/slot_descriptions.txt";
constexpr char kDescriptionSeparator = '|';

// The descriptions of the installed data's file, read again when the data folder changes.
struct DescriptionCache
{
    std::string folder;
    bool loaded = false;
    std::map<std::string, std::string> bySlot;
};

DescriptionCache& Descriptions()
{
    static DescriptionCache cache;
    const std::string folder = InstalledData();
    // A changed installed folder makes the cache stale even when it is loaded.
    if (cache.loaded && cache.folder == folder)
        return cache;
    // Marked loaded before reading, so a missing file leaves an empty set that is not retried for
    // the same folder.
    cache = DescriptionCache{folder, true, {}};
    std::ifstream in(platform::PathJoin(folder, kSlotDescriptionsFile));
    std::string line;
    while (std::getline(in, line)) {
        const std::string text = platform::Trimmed(line, platform::kLineBlanksAndReturn);
        // Only the first bar separates, so a description may contain further bars.
        const auto bar = text.find(kDescriptionSeparator);
        if (text.empty() || text[0] == '#' || bar == std::string::npos)
            continue;
        const std::string slot = platform::Trimmed(text.substr(0, bar), platform::kLineBlanksAndReturn);
        const std::string description = platform::Trimmed(text.substr(bar + 1), platform::kLineBlanksAndReturn);
        if (!slot.empty() && !description.empty())
            cache.bySlot[slot] = description;
    }
    return cache;
}

} // namespace

namespace baseobj {

// Reads the inch-pound file only, whatever units are in use.
std::vector<ComponentClass> InstalledComponentClasses()
{
    std::vector<ComponentClass> classes;
    const std::string file = platform::PathJoin(CvlTemplateList::Folder(), kInchPoundTemplateFile);
    FileHold hold(file);
    if (!hold.Load())
        return classes;
    Lists labels = LoadRecord(file, kLabelsRecord);
    for (int i = 0; labels.names && labels.values && i < labels.names->GetCount(); ++i) {
        ComponentClass entry{labels.names->GetAt(i).str(), {}};
        for (const std::string& label : SplitList(labels.values->GetAt(i).str()))
            if (!label.empty())
                entry.labels.push_back(label);
        // A class whose labels are all empty is left out.
        if (!entry.labels.empty())
            classes.push_back(std::move(entry));
    }
    return classes;
}

std::string SlotDescription(const std::string& slot)
{
    // "[n] name": the number between the brackets, the name after them.
    std::string number, name = slot;
    const auto close = slot.find(']');
    // The first character after "[" that is not a digit must be the first "]". "[2] Name" passes
    // with both at position 2; "[]" fails because close is 1, and "[a]" because the letter comes
    // first. Slots that fail are looked up by their whole text.
    if (!slot.empty() && slot[0] == '[' && close != std::string::npos && close > 1 &&
        slot.find_first_not_of("0123456789", 1) == close) {
        number = slot.substr(1, close - 1);
        name = platform::Trimmed(slot.substr(close + 1), platform::kLineBlanksAndReturn);
    }
    const auto& bySlot = Descriptions().bySlot;
    const auto found = bySlot.find(name);
    if (found == bySlot.end())
        return std::string();
    return number.empty() ? found->second : found->second + " [" + number + "]";
}

// The fresh cache has loaded false, which forces the next lookup to read.
void ClearSlotDescriptions() { Descriptions() = DescriptionCache{}; }

} // namespace baseobj
