/*
 * Keeps named entries for a component, grouped in one set per class id, in a bulk file in the
 * component's folder. A set's record lists the names of its entries, and each entry has a record
 * of its own whose name extends the set's. CvlInstallationBulkSet works on the file through
 * m_hold: its changes ask for HoldForUpdate first, and Commit ends them. The copy and delete
 * functions for a whole component go through the sets of all kBulkClasses.
 */
#include "imports/project_model/bulk.h"

#include "imports/base_object/private_records.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/projectobject.h"
#include "platform/paths.h"

#include <memory>

using namespace baseobj;

namespace projmodel {
// Component "P1" with class 7135 gives "#vl#bulk#P1#7135"; EntryRecord adds the entry, as in
// "#vl#bulk#P1#7135#A". Changing this form would cut off the sets already stored.
std::string BulkSetRecord(const char* component, int classId)
{
    return "#vl#bulk#" + std::string(component ? component : "") + '#' + std::to_string(classId);
}
} // namespace projmodel

namespace {

std::string BulkFileOf(const CvlBaseObject& object) { return platform::PathJoin(object.Path().str(), projmodel::kBulkFile); }

std::unique_ptr<CStrList> SlotNames(const std::string& file, const std::string& record)
{
    return std::unique_ptr<CStrList>(lo_load_list2(file.c_str(), record.c_str()));
}

} // namespace

// Only the object's folder is used, so any object of the project gives the same answer.
bool ProjectHasBulkFile(const CvlBaseObject& anyObject)
{
    baseobj::FileHold bulk(BulkFileOf(anyObject));
    return bulk.Load();
}

CvlBulkEntry::CvlBulkEntry(unsigned userInstance, const std::string& file, const std::string& record, const char* name)
    : CvlObject(userInstance, file.c_str(), name)
{
    // The record must be set before the load, because an entry's record has a longer name than the
    // entry itself.
    UseRecord(record);
    SetValid(LoadAndFindRecord());
}

// Without create, a file that does not load or a set that is not there leaves the object invalid,
// and the other methods then do nothing.
CvlInstallationBulkSet::CvlInstallationBulkSet(int classId, const CvlProjectObject& component, int create)
    : CvlBase(component.UserInstance()), m_classId(classId), m_file(BulkFileOf(component)),
      m_record(projmodel::BulkSetRecord(component.ObjectName(), classId)), m_hold(m_file)
{
    if (!component.IsValid())
        return;
    const bool loaded = create ? m_hold.LoadOrCreate() : m_hold.Load();
    if (!loaded)
        return;
    if (_vl_ld_27(m_file.c_str(), m_record.c_str())) {
        SetValid(true);
        return;
    }
    // The order matters: without create nothing is written, and the record is made only once the
    // file is held for update.
    SetValid(create && m_hold.HoldForUpdate() && _vl_ld_20(m_file.c_str(), m_record.c_str()));
}

std::string CvlInstallationBulkSet::EntryRecord(const char* name) const { return m_record + '#' + (name ? name : ""); }

int CvlInstallationBulkSet::GetEntries() const
{
    CStrList names;
    GetEntries(names);
    return names.GetCount();
}

int CvlInstallationBulkSet::GetEntries(CStrList& names) const
{
    if (!IsValid())
        return 0;
    std::unique_ptr<CStrList> entries = SlotNames(m_file, m_record);
    for (int i = 0; entries && i < entries->GetCount(); ++i)
        names.AddTail(entries->GetAt(i));
    // An empty set answers 0, just as an invalid one does; callers that must tell them apart have
    // to ask IsValid.
    return entries && !entries->IsEmpty() ? 1 : 0;
}

CvlBulkEntry* CvlInstallationBulkSet::InstantiateEntry(const char* name) const
{
    CString ignored;
    // Only whether the set lists the name matters here; the value read with it is not used.
    if (!IsValid() || !name || !*name || !_vl_ld_10(m_file.c_str(), m_record.c_str(), name, ignored))
        return nullptr;
    auto entry = std::make_unique<CvlBulkEntry>(UserInstance(), m_file, EntryRecord(name), name);
    // Ownership passes to the caller, who must delete the entry; one that is not valid is freed
    // here and gives null.
    return entry->IsValid() ? entry.release() : nullptr;
}

int CvlInstallationBulkSet::AddEntry(const char* name)
{
    if (!IsValid() || !name || !*name || !m_hold.HoldForUpdate())
        return 0;
    return _vl_ld_21(m_file.c_str(), m_record.c_str(), name) && _vl_ld_20(m_file.c_str(), EntryRecord(name).c_str()) ? 1 : 0;
}

int CvlInstallationBulkSet::DeleteEntry(const char* name)
{
    if (!IsValid() || !name || !m_hold.HoldForUpdate())
        return 0;
    // The entry's private record and its own record go first, then its name in the set. The answer
    // speaks only for the name.
    _vl_ld_25(m_file.c_str(), PrivateRecord(EntryRecord(name)).c_str());
    _vl_ld_25(m_file.c_str(), EntryRecord(name).c_str());
    return _vl_ld_24(m_file.c_str(), m_record.c_str(), name);
}

int CvlInstallationBulkSet::DeleteAllEntries()
{
    // The names are copied out first, since each DeleteEntry changes the list they come from.
    CStrList names;
    GetEntries(names);
    for (int i = 0; i < names.GetCount(); ++i)
        DeleteEntry(names.GetAt(i));
    return IsValid();
}

int CvlInstallationBulkSet::Commit() { return IsValid() && m_hold.Commit() ? 1 : 0; }

int DeleteComponentBulkSets(const CvlProjectObject& component)
{
    const std::string file = BulkFileOf(component);
    FileHold hold(file);
    // Without a bulk file there is nothing to delete, which counts as success.
    if (!hold.Load())
        return 1;
    for (int classId : projmodel::kBulkClasses) {
        CvlInstallationBulkSet set(classId, component);
        if (!set.IsValid())
            continue;
        // Entries go before the set's record, because that record is where their names are found.
        set.DeleteAllEntries();
        hold.HoldForUpdate();
        _vl_ld_25(file.c_str(), projmodel::BulkSetRecord(component.ObjectName(), classId).c_str());
    }
    return 1;
}

int CopyComponentBulkSets(const CvlProjectObject& source, CvlProjectObject& target)
{
    // A project without a bulk file has no bulk sets: it is looked for once, not once a class,
    // since a drop copies many components.
    if (!ProjectHasBulkFile(source))
        return 1;
    for (int classId : projmodel::kBulkClasses) {
        CvlInstallationBulkSet from(classId, source);
        CStrList names;
        // A class without entries is passed over before the target's set is opened with create, so
        // the copy makes no empty sets.
        if (!from.IsValid() || !from.GetEntries(names))
            continue;
        CvlInstallationBulkSet to(classId, target, 1);
        // Ends the whole copy; classes handled in earlier rounds are not taken back.
        if (!to.IsValid())
            return 0;
        for (int i = 0; i < names.GetCount(); ++i) {
            std::unique_ptr<CvlBulkEntry> entry(from.InstantiateEntry(names.GetAt(i)));
            // An entry that cannot be read or added is left out, and the others are still copied.
            if (!entry || !to.AddEntry(names.GetAt(i)))
                continue;
            // Opened only after AddEntry, since InstantiateEntry gives null for a name the set
            // does not list.
            std::unique_ptr<CvlBulkEntry> copy(to.InstantiateEntry(names.GetAt(i)));
            CStrList slots, values;
            entry->LoadAllSlots(slots, values);
            if (copy)
                copy->UnLoadAllSlots(slots, values);
        }
        to.Commit();
    }
    return 1;
}

int HasPipingLines(const CvlProjectObject& component)
{
    // Opened without create, so that asking never adds a file or a set to the project.
    CvlInstallationBulkSet set(7135, component);
    return set.IsValid() && set.GetEntries() > 0 ? 1 : 0;
}
