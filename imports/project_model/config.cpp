/*
 * Opens the records that hold a project's configurations, configuration items and item sets, and
 * reads and edits the text specification files beside them. A code picks the file and object
 * through FindConfigCode, ConfigFilePath turns that into a path, and a constructor then looks for
 * its record, adding it only when asked to create; the outcome is kept as the object's validity,
 * which methods test before working. A set's record lists the entry names as slots, while each
 * entry has a record of its own in the same file, so adding, renaming or deleting an entry touches
 * both. CvlCache and CvlItemCache load items on demand and keep them. CvlFlatFile holds its text
 * in memory, and edits reach the disk only through Write.
 */
#include "imports/project_model/config.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/private_records.h"
#include "imports/base_object/unittable.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/configcodes.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"

#include <algorithm>
#include <string_view>

using namespace baseobj;
using namespace projmodel;

namespace {

// A group is stored as a private slot whose name is this prefix plus the group name. AddGroup,
// DeleteGroup and GetGroupList must agree on it, or groups already stored are no longer found.
constexpr const char* kGroupPrefix = "#vl#group\t";
// Holds "1" or "0" once SetIsEditable has been called; IsEditable and ValuesMayChange differ on
// what any other content means.
constexpr const char* kEditableSlot = "#vl#editable";
constexpr int kContractsScope = 2352;
constexpr int kScopeSet = 2303;
constexpr int kConsetItem = 2373;
constexpr int kAreaLink = 2000200;

std::string DefaultFileOf(int code)
{
    // A code without a row falls back to "STD", so the result is usable as a file name for unknown
    // codes too.
    const ConfigCode* row = FindConfigCode(code);
    return row ? row->file : "STD";
}

std::unique_ptr<CStrList> SlotNames(const char* file, const std::string& record)
{
    // The returned list is owned here, so callers need not free it. It may be null, which is why
    // the loops over it test the pointer as well as the index.
    return std::unique_ptr<CStrList>(lo_load_list2(file, record.c_str()));
}

} // namespace

namespace projmodel {

// An empty result means that no working folder was found; Open then leaves a configuration without
// a record. For example, file "INV" with a project gives "INV" inside that project's working
// folder, while "sub/INV" skips the project and goes straight to ObjectFilePath.
std::string ConfigFilePath(int code, const char* file, const char* project, const char* scenario)
{
    // Converted first, because the test for a folder below looks only for '/'.
    const std::string name = file && *file ? platform::NativePath(file) : DefaultFileOf(code);
    if (name.find('/') != std::string::npos || !project || !*project)
        return ObjectFilePath(name.c_str());
    const char* scenarioName = scenario && *scenario ? scenario : CurrentScenario().c_str();
    const std::string folder = WorkingFolder(project, scenarioName);
    return folder.empty() ? std::string() : platform::PathJoin(folder, name);
}

} // namespace projmodel

// ---- CvlProjectConfig -------------------------------------------------------------------

namespace {

// The caller's name wins over the object in the code's row. With neither, the empty name makes
// Open stop before it looks for a record.
std::string ObjectOf(int code, const char* name)
{
    if (name && *name)
        return name;
    const ConfigCode* row = FindConfigCode(code);
    return row && row->object ? row->object : "";
}

std::string ProjectConfigFile(const CvlProject* project, int code)
{
    // Runs while the base class is being constructed, so a null or invalid project has to be
    // handled here; the empty path it gives is caught later in Open.
    return project && project->IsValid() ? platform::PathJoin(project->Path().str(), DefaultFileOf(code)) : std::string();
}

} // namespace

CvlProjectConfig::CvlProjectConfig(const CvlProject* project, int code, const char* name, int create)
    : CvlObject(project ? project->UserInstance() : 0, ProjectConfigFile(project, code).c_str(), ObjectOf(code, name).c_str(),
                code)
{
    Open(create);
}

CvlProjectConfig::CvlProjectConfig(unsigned userInstance, int code, const char* file, const char* name,
                                   const char* project, const char* scenario, int create, const char*)
    : CvlObject(userInstance, ConfigFilePath(code, file, project, scenario).c_str(), ObjectOf(code, name).c_str(), code)
{
    Open(create);
}

CvlProjectConfig::~CvlProjectConfig() = default;

// Shared by both constructors, which have already fixed the file and object name. A missing record
// is added only when create is nonzero and the file could be loaded or created; otherwise the
// configuration ends up not valid.
void CvlProjectConfig::Open(int create)
{
    if (Hold().File().empty() || ObjectName().IsEmpty())
        return;
    bool exists = LoadAndFindRecord();
    if (!exists && create && Hold().LoadOrCreate())
        exists = _vl_ld_20(FileText(), RecordText()) != 0;
    SetValid(exists);
}

int CvlProjectConfig::SetIsEditable(int editable)
{
    return IsValid() && SetMeta(kEditableSlot, editable ? "1" : "0") ? 1 : 0;
}

// Editable must have been said explicitly: a slot that is neither "1" nor "0" counts as not
// editable here, yet ValuesMayChange answers 1 for it.
int CvlProjectConfig::IsEditable() const { return IsValid() && Meta(kEditableSlot) == "1" ? 1 : 0; }

// Locked must have been said explicitly, so a configuration that is not valid also answers 1.
int CvlProjectConfig::ValuesMayChange() const { return IsValid() && Meta(kEditableSlot) == "0" ? 0 : 1; }

int CvlProjectConfig::GetGroupList(CStrList& groups) const
{
    if (!IsValid())
        return 0;
    // Groups are slots of the private record, not of the configuration's own record, so they are
    // read from there by name alone.
    std::unique_ptr<CStrList> names = SlotNames(FileText(), PrivateRecordName());
    const std::string prefix = kGroupPrefix;
    int count = 0;
    // Slots of other kinds share the private record and are passed over. A slot "#vl#group<TAB>3"
    // yields the group "3".
    for (int i = 0; names && i < names->GetCount(); ++i)
        if (names->GetAt(i).str().compare(0, prefix.size(), prefix) == 0) {
            groups.AddTail(names->GetAt(i).str().substr(prefix.size()));
            ++count;
        }
    // An existing configuration without groups answers 0, just as one that is not valid does.
    return count > 0 ? 1 : 0;
}

int CvlProjectConfig::AddGroup(const char* group)
{
    // The slot's value stays empty because the group's name is already in the slot name, which is
    // all GetGroupList reads.
    return IsValid() && group && *group && SetMeta((std::string(kGroupPrefix) + group).c_str(), "") ? 1 : 0;
}

int CvlProjectConfig::DeleteGroup(const char* group)
{
    return IsValid() && group && RemoveMeta((std::string(kGroupPrefix) + group).c_str()) ? 1 : 0;
}

// The file is read on the first call and the same object is returned afterwards, so later changes
// on disk are not seen but unwritten edits are. A file that could not be read still gives an
// object; callers have to check its IsValid as well as null.
CvlFlatFile* CvlProjectConfig::GetFFSpecsObj()
{
    const ConfigCode* row = FindConfigCode(ClassId());
    if (!row || row->kind != ConfigKind::FlatFile)
        return nullptr;
    if (!m_flatFile)
        m_flatFile = std::make_unique<CvlFlatFile>(platform::PathJoin(Path().str(), row->file));
    return m_flatFile.get();
}

// Equality is judged by the table name and the number of entries. A specification missing or
// unreadable on either side counts as different.
int CvlProjectConfig::CompareCOA(const CvlProjectConfig& other)
{
    CvlFlatFile* mine = GetFFSpecsObj();
    // The cast is needed because GetFFSpecsObj may fill the other object's cached file on first
    // use.
    CvlFlatFile* theirs = const_cast<CvlProjectConfig&>(other).GetFFSpecsObj();
    if (!mine || !theirs || !mine->IsValid() || !theirs->IsValid())
        return 1;
    return mine->TableName() == theirs->TableName() && mine->GetEntries() == theirs->GetEntries() ? 0 : 1;
}

int CvlProjectConfig::IsCompatibleWithCOA(const CvlProjectConfig& codeOfAccounts)
{
    CvlFlatFile* mine = GetFFSpecsObj();
    CvlFlatFile* coa = const_cast<CvlProjectConfig&>(codeOfAccounts).GetFFSpecsObj();
    // Decided before the other side is looked at: a specification that is unreadable or names no
    // code of accounts is compatible with any, even one that cannot be read.
    if (!mine || !mine->IsValid() || !mine->HasCOAFile())
        return 1;
    return coa && coa->IsValid() && mine->RefersToAccounts(coa->TableName()) ? 1 : 0;
}

// ---- Items and sets ---------------------------------------------------------------------

CvlProjectConfigItem::CvlProjectConfigItem(unsigned userInstance, int classId, const char* file, const char*,
                                           const char* name, const char* project, const char* scenario, int create,
                                           const char*)
    : CvlObject(userInstance, ConfigFilePath(SetClassOfEntry(classId) ? SetClassOfEntry(classId) : classId, file, project,
                                             scenario).c_str(),
                name, classId)
{
    // Without a name there is no record to look for, so the item is left unopened, even with
    // create set.
    if (!name || !*name)
        return;
    // The record name is built from class and name together, and has to be set before
    // LoadAndFindRecord searches for it.
    UseRecord(ConfigItemRecord(classId, name));
    bool exists = LoadAndFindRecord();
    if (!exists && create && Hold().LoadOrCreate())
        exists = _vl_ld_20(FileText(), RecordText()) != 0;
    SetValid(exists);
}

int CvlProjectConfigItem::Delete() { return RemoveRecords(); }

int CvlProjectConfigItem::GetUOMSlotInfo(const char* slot, int& hasUnits, CString& type, CString& factorSlot,
                                         int& unitCode) const
{
    CvlSlot value;
    // On this exit the output arguments keep whatever the caller had in them.
    if (!GetValue(slot, value))
        return 0;
    hasUnits = value.HasUnits();
    // A unit that FindUnit does not know leaves hasUnits set while the type is empty and the code
    // 0, so callers can tell it from a value without units.
    const baseobj::UnitRow* unit = hasUnits ? baseobj::FindUnit(value.Units().str()) : nullptr;
    type = unit ? std::string(baseobj::QuantityName(unit->quantity)) : std::string();
    // A custom unit keeps its conversion factor beside it, in "<slot> Factor".
    const CString factor = CString(slot) + " Factor";
    CString factorValue;
    // The factor is looked up only for a value with units. For slot "Length" the name tried is
    // "Length Factor", and it is reported only if the item has that slot.
    factorSlot = hasUnits && GetValue(factor.c_str(), factorValue) ? factor : CString();
    unitCode = unit ? unit->code : 0;
    return 1;
}

// Opens without creating, so a node whose record is gone gives null. The caller owns the object
// returned.
CvlObject* CvlProjectConfigItem::InstantiateRelative(const CvlObjectInfoNode& node) const
{
    auto item = std::make_unique<CvlProjectConfigItem>(UserInstance(), node.ClassId(), node.File(), nullptr,
                                                        node.ObjectName());
    return item->IsValid() ? item.release() : nullptr;
}

CvlProjectConfigItemSet::CvlProjectConfigItemSet(unsigned userInstance, int setClass, const char* file, const char*,
                                                 const char*, const char* project, const char* scenario, int create,
                                                 const char*)
    : CvlObject(userInstance, ConfigFilePath(setClass, file, project, scenario).c_str(), "", setClass)
{
    // A class with no entry class is not a set, so no file is searched or created for it.
    if (!EntryClassOfSet(setClass))
        return;
    // The base was constructed with an empty name; the record name follows from the class alone
    // and must be in place before the search.
    Rename(ConfigSetRecord(setClass).c_str());
    bool exists = LoadAndFindRecord();
    if (!exists && create && Hold().LoadOrCreate())
        exists = _vl_ld_20(FileText(), RecordText()) != 0;
    SetValid(exists);
}

int CvlProjectConfigItemSet::EntryClass() const { return EntryClassOfSet(ClassId()); }

int CvlProjectConfigItemSet::GetEntries() const
{
    // Counts in a fresh list, because the other overload appends to what it is given.
    CStrList names;
    GetEntries(names);
    return names.GetCount();
}

int CvlProjectConfigItemSet::GetEntries(CStrList& names) const
{
    if (!IsValid())
        return 0;
    std::unique_ptr<CStrList> entries = SlotNames(FileText(), RecordText());
    for (int i = 0; entries && i < entries->GetCount(); ++i)
        names.AddTail(entries->GetAt(i));
    // Tells whether the set has entries, not how many; use the overload without arguments for the
    // count.
    return entries && !entries->IsEmpty() ? 1 : 0;
}

CvlProjectConfigItem* CvlProjectConfigItemSet::InstantiateEntry(const char* name) const
{
    CString ignored;
    // The set's list decides what is an entry: an item record whose name is not listed is not
    // opened. Only the presence of the slot matters, so its value is dropped.
    if (!IsValid() || !name || !_vl_ld_10(FileText(), RecordText(), name, ignored))
        return nullptr;
    auto entry = std::make_unique<CvlProjectConfigItem>(UserInstance(), EntryClass(), FnWithPath(), nullptr, name);
    return entry->IsValid() ? entry.release() : nullptr;
}

// The first four characters are skipped unchecked, so "Item 12" leaves " 12" and gives 12. Names
// of four characters or fewer, and those with no number there, give 0.
int CvlProjectConfigItemSet::EntryNumberOf(const char* name)
{
    if (!name || std::string_view(name).size() <= 4)
        return 0;
    return static_cast<int>(ParseNumber(std::string_view(name).substr(4)).value_or(0));
}

int CvlProjectConfigItemSet::AddEntry(const char* name)
{
    // The file has to be held for update before the names are read, since the next number is
    // worked out from them.
    if (!IsValid() || !Hold().HoldForUpdate())
        return 0;
    std::string entry = name && *name ? std::string(name) : std::string();
    if (entry.empty()) {
        CStrList names;
        GetEntries(names);
        // Taken from the entry that stands last, not from the highest number: a list ending in
        // "Item 7" gives "Item 8", and an empty set starts with "Item 1".
        const int last = names.IsEmpty() ? 0 : EntryNumberOf(names.GetAt(names.GetCount() - 1));
        entry = "Item " + std::to_string(last + 1);
    }
    if (!_vl_ld_21(FileText(), RecordText(), entry.c_str()))
        return 0;
    // The name is now listed in the set; creating the item adds the record that InstantiateEntry
    // will open.
    CvlProjectConfigItem item(UserInstance(), EntryClass(), FnWithPath(), nullptr, entry.c_str(), nullptr, nullptr, 1);
    if (!item.IsValid())
        return 0;
    if (ClassId() == kScopeSet)
        KeepContractsScopeCurrent(EntryNumberOf(entry.c_str()));
    return 1;
}

void CvlProjectConfigItemSet::KeepContractsScopeCurrent(int consetNumber)
{
    // A scope entry whose name carries no number has no conset to record.
    if (consetNumber <= 0)
        return;
    CvlProjectConfig scope(UserInstance(), kContractsScope, FnWithPath(), nullptr, nullptr, nullptr, 1);
    if (!scope.IsValid())
        return;
    double last = 0;
    scope.GetValue("Last Conset Number", last);
    // The stored number only goes up: with 5 stored, adding entry 3 leaves 5, while adding entry 6
    // stores 6.
    if (consetNumber > last)
        scope.SetValue("Last Conset Number", static_cast<double>(consetNumber));
    scope.AddGroup(std::to_string(consetNumber).c_str());
    // The object is made only for its effect of creating the record and is dropped at once. Conset
    // items are named by the bare number, "3" rather than "Item 3", the form LinkAreaToFirstConset
    // looks up.
    CvlProjectConfigItem(UserInstance(), kConsetItem, FnWithPath(), nullptr, std::to_string(consetNumber).c_str(),
                         nullptr, nullptr, 1);
}

int CvlProjectConfigItemSet::DeleteEntry(const char* name)
{
    if (!IsValid() || !name || !Hold().HoldForUpdate())
        return 0;
    // The item has to go while the set still lists it, because InstantiateEntry refuses unlisted
    // names. An entry whose record cannot be opened is still taken off the list below.
    std::unique_ptr<CvlProjectConfigItem> entry(InstantiateEntry(name));
    if (entry)
        entry->Delete();
    return _vl_ld_24(FileText(), RecordText(), name);
}

int CvlProjectConfigItemSet::SetEntryName(const char* oldName, const char* newName)
{
    if (!IsValid() || !oldName || !newName || !*newName || !Hold().HoldForUpdate())
        return 0;
    CStrList names;
    GetEntries(names);
    CStrList renamed;
    bool found = false;
    // Checks and builds the new list in one pass, before any record is touched. The new name takes
    // the old one's position, so the order is kept; a new name already in the list, including the
    // entry's own, is refused.
    for (int i = 0; i < names.GetCount(); ++i) {
        if (names.GetAt(i) == newName)
            return 0;
        found = found || names.GetAt(i) == oldName;
        renamed.AddTail(names.GetAt(i) == oldName ? CString(newName) : names.GetAt(i));
    }
    if (!found)
        return 0;
    const int entryClass = EntryClass();
    // Item records are found by a name that contains the entry name, so both the record and its
    // private one must move along. They are put under the new name first, and the old ones are
    // dropped after that.
    _vl_ld_38(FileText(), ConfigItemRecord(entryClass, oldName).c_str(), FileText(), ConfigItemRecord(entryClass, newName).c_str());
    _vl_ld_38(FileText(), PrivateRecord(ConfigItemRecord(entryClass, oldName)).c_str(), FileText(),
              PrivateRecord(ConfigItemRecord(entryClass, newName)).c_str());
    _vl_ld_25(FileText(), ConfigItemRecord(entryClass, oldName).c_str());
    _vl_ld_25(FileText(), PrivateRecord(ConfigItemRecord(entryClass, oldName)).c_str());
    return lo_unload_list2(FileText(), RecordText(), &renamed);
}

int CvlProjectConfigItemSet::SetEntryNumber(const char* name, int number)
{
    // For example, 5 renames the entry to "Item 5"; this fails when the set already has an "Item
    // 5". Zero and negative numbers are refused.
    return number > 0 ? SetEntryName(name, ("Item " + std::to_string(number)).c_str()) : 0;
}

// ---- Caches -----------------------------------------------------------------------------

CvlItemCache::CvlItemCache(unsigned userInstance, int setClass, const std::string& file)
    : m_userInstance(userInstance), m_setClass(setClass), m_file(file)
{
    // The set is needed only to read its names. They are a snapshot, so entries added or renamed
    // later do not appear in this cache.
    CvlProjectConfigItemSet set(userInstance, setClass, file.c_str());
    CStrList names;
    set.GetEntries(names);
    for (int i = 0; i < names.GetCount(); ++i)
        m_names.push_back(names.GetAt(i).str());
    // One empty place per name, so that a position means the same in both vectors; Item fills the
    // places as they are asked for.
    m_items.resize(m_names.size());
}

CvlProjectConfigItem* CvlItemCache::Item(int position)
{
    if (position < 0 || position >= Length())
        return nullptr;
    auto& item = m_items[static_cast<std::size_t>(position)];
    // An item that fails to open stays in its place, so later calls answer null without trying the
    // file again.
    if (!item)
        item = std::make_unique<CvlProjectConfigItem>(m_userInstance, EntryClassOfSet(m_setClass), m_file.c_str(), nullptr,
                                                      m_names[static_cast<std::size_t>(position)].c_str());
    return item->IsValid() ? item.get() : nullptr;
}

CvlProjectConfigItem* CvlItemCache::Item(const char* name)
{
    // Goes through the position overload so that both ways of asking share one cached object.
    for (std::size_t i = 0; name && i < m_names.size(); ++i)
        if (m_names[i] == name)
            return Item(static_cast<int>(i));
    return nullptr;
}

CString CvlItemCache::GetTextAt(int position) const
{
    return position >= 0 && position < Length() ? CString(m_names[static_cast<std::size_t>(position)]) : CString();
}

// The path is resolved once, with the default file of code 2302, and then handed to each item
// cache made here.
CvlCache::CvlCache(unsigned userInstance, const char* path, const char* project, const char* scenario)
    : m_userInstance(userInstance), m_path(ConfigFilePath(2302, path, project, scenario))
{
}

CvlItemCache* CvlCache::ItemCache(int setClass)
{
    for (const auto& cache : m_caches)
        if (cache->Set() == setClass)
            return cache.get();
    if (!EntryClassOfSet(setClass) || m_path.empty())
        return nullptr;
    // The caches are held by pointer, so one returned earlier stays where it is when the vector
    // grows.
    m_caches.push_back(std::make_unique<CvlItemCache>(m_userInstance, setClass, m_path));
    return m_caches.back().get();
}

// ---- Flat files ---------------------------------------------------------------------------

CvlFlatFile::CvlFlatFile(std::string path) : m_path(std::move(path))
{
    // An unreadable file leaves the object not valid, and then AddEntry, Write and the header
    // setters refuse to work.
    std::optional<std::string> text = platform::ReadWholeFile(m_path);
    if (!text)
        return;
    m_valid = true;
    // The text is kept as read, comments included, so that Write can give back the lines it does
    // not change.
    m_text = std::move(*text);
    for (const std::string& line : SplitList(m_text)) {
        if (line.empty() || line[0] == '*')
            continue;
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test. Header lines are recognised wherever they stand, and a later one replaces the
        // value of an earlier one.
        if (line.rfind("TABLE ", 0) == 0)
            m_table = line.substr(6);
        else if (line.rfind("VERSION ", 0) == 0)
            m_version = static_cast<int>(ParseNumber(line.substr(8)).value_or(0));
        else if (line.rfind("COA ", 0) == 0)
            m_coa = line.substr(4);
        else {
            const std::size_t tab = line.find('\t');
            // The second tab is sought only after a first one. "AB<TAB>Pipe<TAB>7" gives symbol
            // "AB", description "Pipe" and number 7; "AB" alone is a symbol with an empty
            // description.
            const std::size_t numberTab = tab == std::string::npos ? tab : line.find('\t', tab + 1);
            Entry entry;
            entry.symbol = line.substr(0, tab);
            if (tab != std::string::npos)
                entry.description = line.substr(tab + 1, numberTab == std::string::npos ? numberTab : numberTab - tab - 1);
            const int given = numberTab == std::string::npos
                                  ? 0
                                  : static_cast<int>(ParseNumber(line.substr(numberTab + 1)).value_or(0));
            const int next = m_entries.empty() ? 1 : m_entries.back().number + 1;
            // A given number is used only if it is positive and not yet taken. After an entry
            // numbered 5, a line without a number becomes 6.
            entry.number = given > 0 && !Find(given) ? given : next;
            m_entries.push_back(std::move(entry));
        }
    }
}

const CvlFlatFile::Entry* CvlFlatFile::Find(int number) const
{
    for (const Entry& entry : m_entries)
        if (entry.number == number)
            return &entry;
    return nullptr;
}

int CvlFlatFile::EntryNumber(int position) const
{
    return position >= 0 && position < GetEntries() ? m_entries[static_cast<std::size_t>(position)].number : 0;
}

// Reserves the number in memory at once, so a second call with it fails even before Write.
int CvlFlatFile::AddEntry(int number, const char* symbol, const char* description)
{
    if (!m_valid || number < 1 || Find(number))
        return 0;
    // Worked out before the new entry is appended, since it depends on the entry that was last
    // until now.
    const int next = m_entries.empty() ? 1 : m_entries.back().number + 1;
    m_entries.push_back({number, symbol ? symbol : "", description ? description : ""});
    // Keeps the first added entry from running on into a last line that has no line break.
    if (!m_text.empty() && m_text.back() != '\n' && m_added.empty())
        m_added += '\n';
    m_added += m_entries.back().symbol + '\t' + m_entries.back().description;
    // Follows the constructor's numbering: after entry 4, number 5 is left out because reading
    // gives it anyway, while 9 is written out.
    if (number != next)
        m_added += '\t' + std::to_string(number);
    m_added += '\n';
    return 1;
}

int CvlFlatFile::Write()
{
    if (!m_valid)
        return 0;
    // With nothing pending the file is not rewritten, and that counts as success.
    if (m_added.empty() && !m_headerChanged)
        return 1;
    if (!platform::WriteFileAtomically(m_path, m_text + m_added))
        return 0;
    // Pending entries join the text only after a successful write; after a failed one they are
    // still pending, and Write can be called again.
    m_text += m_added;
    m_added.clear();
    m_headerChanged = false;
    return 1;
}

bool CvlFlatFile::RefersToAccounts(const CString& accountsTable) const
{
    // An exported indexing names its code of accounts by the library file, whose table carries
    // the file's name (the export renames it).
    constexpr std::string_view kAccountsFileExtension = ".COA";
    std::string_view named = m_coa.str();
    // The length must exceed the extension's, so a name that is just ".COA" is not cut down to
    // nothing. "PIPES.COA" matches a table "pipes", as case is ignored throughout.
    if (named.size() > kAccountsFileExtension.size() &&
        EqualNoCase(named.substr(named.size() - kAccountsFileExtension.size()), kAccountsFileExtension))
        named.remove_suffix(kAccountsFileExtension.size());
    return !named.empty() && EqualNoCase(named, accountsTable.str());
}

int CvlFlatFile::SetTableName(const char* name)
{
    // The text is changed first, so the table name in memory stays as it was when the line is
    // refused.
    if (!SetHeaderLine("TABLE ", name ? name : ""))
        return 0;
    m_table = name ? name : "";
    return 1;
}

int CvlFlatFile::SetCOAName(const char* name)
{
    if (!SetHeaderLine("COA ", name ? name : ""))
        return 0;
    m_coa = name ? name : "";
    return 1;
}

int CvlFlatFile::SetVersion(int version)
{
    // Negative versions are refused before the text is touched.
    if (version < 0 || !SetHeaderLine("VERSION ", std::to_string(version)))
        return 0;
    m_version = version;
    return 1;
}

int CvlFlatFile::SetHeaderLine(const char* keyword, const std::string& value)
{
    // A line break in the value would split it into further lines, which would be read back as
    // entries or headers.
    if (!m_valid || value.find_first_of("\r\n") != std::string::npos)
        return 0;
    const std::string line = keyword + value;
    // The header is the leading run of header and comment lines; a new header line ends it.
    std::size_t start = 0;
    std::size_t headerEnd = 0;
    while (start < m_text.size()) {
        std::size_t end = m_text.find('\n', start);
        if (end == std::string::npos)
            end = m_text.size();
        const std::string_view current(m_text.data() + start, end - start);
        // Replaced in place, so the line keeps its position. The return has to follow directly,
        // since the edit may move the text that the current view points into.
        if (current.rfind(keyword, 0) == 0) {
            m_text.replace(start, end - start, line);
            m_headerChanged = true;
            return 1;
        }
        const bool header = current.empty() || current[0] == '*' || current.rfind("TABLE ", 0) == 0 ||
                            current.rfind("VERSION ", 0) == 0 || current.rfind("COA ", 0) == 0;
        // The first entry line ends the header, so headerEnd stays just behind the last header or
        // comment line, or at 0 when there is none.
        if (!header)
            break;
        start = end + 1;
        // Clamped because start goes one past the end when the last line has no line break: for
        // "TABLE A" end is 7, start 8 and headerEnd 7.
        headerEnd = std::min(start, m_text.size());
    }
    // Such a last line gets its break first, so adding version 2 to "TABLE A" gives "TABLE A",
    // then "VERSION 2" on its own line.
    if (headerEnd > 0 && m_text[headerEnd - 1] != '\n')
        m_text.insert(headerEnd++, "\n");
    m_text.insert(headerEnd, line + "\n");
    m_headerChanged = true;
    return 1;
}

int CvlFlatFile::GetValue(const char* slot, CString& value) const
{
    if (!m_valid || !slot)
        return 0;
    // The table name is the one value offered by slot name; other slots answer 0 and leave the
    // value untouched.
    if (std::string_view(slot) == "CpTableName") {
        value = m_table;
        return 1;
    }
    return 0;
}

int CvlFlatFile::GetEntry(int number, CString& symbol, CString& description) const
{
    // Looks up by item number, not by position; EntryNumber converts one into the other.
    const Entry* entry = Find(number);
    if (!entry)
        return 0;
    symbol = entry->symbol;
    description = entry->description;
    return 1;
}

CvlProjectConfigItemSetInMemory::CvlProjectConfigItemSetInMemory(const CvlFlatFile& file)
{
    for (int position = 0; position < file.GetEntries(); ++position) {
        // Items are named by number while the loop runs by position, so an entry numbered 7 in
        // first place becomes "Item 7". The texts are copied, so later changes to the flat file do
        // not show here.
        const int number = file.EntryNumber(position);
        CString symbol, description;
        file.GetEntry(number, symbol, description);
        auto item = std::make_unique<CvlGenericObjectInMemory>(0, "", ("Item " + std::to_string(number)).c_str());
        item->SetValue("GpCustomPipeSymbol", symbol);
        item->SetValue("GpCustomPipeDescription", description);
        m_items.push_back(std::move(item));
    }
}

int CvlProjectConfigItemSetInMemory::GetEntries(CStrList& names) const
{
    for (const auto& item : m_items)
        names.AddTail(item->ObjectName());
    return m_items.empty() ? 0 : 1;
}

const CvlObject* CvlProjectConfigItemSetInMemory::Entry(int position) const
{
    // The item stays owned by this set and must not be deleted by the caller.
    return position >= 0 && position < GetEntries() ? m_items[static_cast<std::size_t>(position)].get() : nullptr;
}

const CvlObject* CvlProjectConfigItemSetInMemory::Entry(const char* name) const
{
    for (const auto& item : m_items)
        if (name && item->ObjectName() == name)
            return item.get();
    return nullptr;
}

int LinkAreaToFirstConset(const CvlProjectObject& area)
{
    // Opened without create, so the result is 0 as long as conset "1" does not exist in the area's
    // "STD" file.
    CvlProjectConfigItem conset(area.UserInstance(), kConsetItem, platform::PathJoin(area.Path().str(), "STD").c_str(),
                                nullptr, "1");
    return conset.IsValid() && conset.SetLink(kAreaLink, area) ? 1 : 0;
}

CvlTextSpecsFile::CvlTextSpecsFile(const char* path) : m_path(platform::NativePath(path ? path : "")) {}

char* CvlTextSpecsFile::GetUOMCards() const
{
    const std::optional<std::string> text = platform::ReadWholeFile(m_path);
    if (!text)
        return nullptr;
    std::string cards;
    // Null stands both for a file that cannot be read and for one without such lines. The cards
    // found keep their file order, each ended by a line break.
    for (const std::string& line : SplitList(*text))
        if (line.rfind("UOM", 0) == 0)
            cards += line + '\n';
    if (cards.empty())
        return nullptr;
    // One extra place for the terminator, which the copy does not add. It must be allocated with
    // new[] because CvlStringLib::Free releases it with delete[].
    char* copy = new char[cards.size() + 1];
    std::copy(cards.begin(), cards.end(), copy);
    copy[cards.size()] = '\0';
    return copy;
}

// A null text is accepted, since delete[] does nothing with it, so the result of GetUOMCards can
// be passed on unchecked.
void CvlStringLib::Free(char* text) { delete[] text; }
