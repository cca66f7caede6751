// The attribute-file calls over the shared store. They answer statuses: 0 on success.
#include "imports/object_file/object_file.h"

#include "imports/object_file/object_file_access.h"
#include "imports/object_file/unwritten_create.h"

using namespace objfile;

namespace {

// The number passes through unchanged, so the enumerators' values are what callers of these
// functions see.
int Status(StoreStatus status) { return static_cast<int>(status); }

// The named record, or the selected one when the call names none.
std::string_view RecordName(const LoadedFile& file, const char* record)
{
    // Null and "" both mean the selected record. The result is a view and must not outlive the
    // text it points into.
    return (record && *record) ? std::string_view(record) : std::string_view(file.SelectedRecord());
}

// The loaded file and the record a call names; status is OBJF_OK when both are there.
struct RecordLookup
{
    LoadedFile* file = nullptr;
    std::string_view name;
    const Record* record = nullptr;
    // Starts as not open, so LookUpRecord can return early for a file that is not loaded without
    // setting it.
    int status = OBJF_NOT_OPEN;
};

RecordLookup LookUpRecord(const char* file, const char* record)
{
    RecordLookup lookup;
    lookup.file = LoadedFileNamed(file);
    if (!lookup.file)
        return lookup;
    lookup.name = RecordName(*lookup.file, record);
    // When the record is missing, file and name are still filled in; only record stays null.
    lookup.record = lookup.file->Records().Find(lookup.name);
    lookup.status = lookup.record ? OBJF_OK : OBJF_NO_RECORD;
    return lookup;
}

// The slot a call names, as views of its loaded record; OBJF_OK when it is there.
int LookUpSlot(const char* file, const char* record, const char* slot, Slot& found)
{
    const RecordLookup lookup = LookUpRecord(file, record);
    if (lookup.status != OBJF_OK)
        return lookup.status;
    const std::optional<Slot> slotFound = lookup.record->FindSlot(Text(slot));
    if (!slotFound)
        return OBJF_NO_SLOT;
    // Set only on success. The views point into the loaded record, so they are to be used or
    // copied before that record changes or is released.
    found = *slotFound;
    return OBJF_OK;
}

} // namespace

int _vl_af3_11(const char* file) { return Status(ObjectStore::Instance().Create(file)); }
int ftCreateUnwritten(const char* file) { return Status(ObjectStore::Instance().CreateUnwritten(file)); }
// The next four calls differ in the flag they pass: true for 2 and 4, false for 3 and 5.
int _vl_af3_2(const char* file) { return Status(ObjectStore::Instance().Load(file, true)); }
int _vl_af3_3(const char* file) { return Status(ObjectStore::Instance().Load(file, false)); }
int _vl_af3_4(const char* file) { return Status(ObjectStore::Instance().Release(file, true)); }
int _vl_af3_5(const char* file) { return Status(ObjectStore::Instance().Release(file, false)); }

int _vl_af3_9(const char* file, const char* record, const char* slot, CString& value, CString* kind, int /*asText*/)
{
    // A failed lookup leaves value empty, but kind keeps what the caller had in it.
    value.Empty();
    Slot found;
    const int status = LookUpSlot(file, record, slot, found);
    if (status != OBJF_OK)
        return status;
    value.str().assign(found.value);
    if (kind)
        *kind = CString(found.kind);
    return OBJF_OK;
}

// Unlike _vl_af3_9 this copies nothing: the view is good only while the file stays loaded and the
// record unchanged. It is empty on failure.
int lo_view_slot(const char* file, const char* record, const char* slot, std::string_view& value)
{
    value = {};
    Slot found;
    const int status = LookUpSlot(file, record, slot, found);
    if (status == OBJF_OK)
        value = found.value;
    return status;
}

int _vl_af3_18(const char* file, const char* record, const char* slot, const char* kind, const char* value,
               int /*extra*/)
{
    LoadedFile* loaded = LoadedFileNamed(file);
    if (!loaded)
        return OBJF_NOT_OPEN;
    // Written even when it holds that value already: these calls always mark the file changed.
    return loaded->PutSlot(RecordName(*loaded, record), Text(slot), Text(kind), Text(value), true) ? OBJF_OK
                                                                                                   : OBJF_NO_RECORD;
}

int _vl_af3_12(const char* file, const char* record)
{
    LoadedFile* loaded = LoadedFileNamed(file);
    if (!loaded)
        return OBJF_NOT_OPEN;
    // Added before it is selected, so the selection names a record that exists. The name does not
    // go through RecordName, so an empty one does not fall back on the selected record.
    loaded->AddRecordIfMissing(Text(record));
    loaded->Select(Text(record));
    return OBJF_OK;
}

int _vl_af3_32(const char* file, const char* record)
{
    // Answers yes or no instead of a status: 1 means present, and 0 covers both a missing record
    // and a file that is not loaded.
    const LoadedFile* loaded = LoadedFileNamed(file);
    return (loaded && loaded->Records().Find(RecordName(*loaded, record))) ? 1 : 0;
}

int _vl_af3_6(const char* file, const char* record, CString& text, int size)
{
    text.Empty();
    RecordLookup lookup = LookUpRecord(file, record);
    if (lookup.status != OBJF_OK)
        return lookup.status;
    std::string whole;
    for (const Slot slot : lookup.record->Slots())
        whole.append(slot.name).append(1, '\t').append(slot.value).append(1, '\n');
    // One byte of size is reserved for a terminator. Slots A=1 and BC=22 give "A\t1\nBC\t22\n", 10
    // characters, so size must be at least 11. The signed comparison makes a size of 0 or less too
    // long even for an empty record, and text stays empty then.
    if (static_cast<long long>(whole.size()) > static_cast<long long>(size) - 1)
        return OBJF_TOO_LONG;
    text = std::move(whole);
    return OBJF_OK;
}

int _vl_af3_7(const char* file, const char* record, CString& firstEntry)
{
    firstEntry.Empty();
    RecordLookup lookup = LookUpRecord(file, record);
    if (lookup.status != OBJF_OK)
        return lookup.status;
    // Returns on the first pass with the first slot's name; a record without slots falls through
    // to OBJF_NO_SLOT.
    for (const Slot slot : lookup.record->Slots()) {
        firstEntry = std::string(slot.name);
        return OBJF_OK;
    }
    return OBJF_NO_SLOT;
}

int _vl_af3_15(const char* file, const char* record, const char* slot)
{
    RecordLookup lookup = LookUpRecord(file, record);
    if (lookup.status != OBJF_OK)
        return lookup.status;
    // Checked on the read-only record first, so ChangeRecord is asked for only when there is a
    // slot to remove.
    if (!lookup.record->FindSlot(Text(slot)))
        return OBJF_NO_SLOT;
    lookup.file->ChangeRecord(lookup.name)->RemoveSlot(Text(slot));
    return OBJF_OK;
}

int _vl_af3_16(const char* file, const char* record)
{
    LoadedFile* loaded = LoadedFileNamed(file);
    if (!loaded)
        return OBJF_NOT_OPEN;
    // Copied because the view may point at the file's own selected name, while the name is still
    // needed after the removal to build the companion path.
    const std::string name(RecordName(*loaded, record));
    loaded->RemoveRecord(name);
    // An object file named after the record holds records to take over (an evaluated object's
    // report data, for one).
    std::string companionPath = loaded->Name().folder + '/' + name;
    std::optional<ObjectFileName> companion = ResolveObjectFileName(companionPath.c_str());
    // A record named like its own file resolves to that same file, which must not be merged into
    // itself.
    if (!companion || companion->key == loaded->Name().key)
        return OBJF_OK;
    StoreStatus status = StoreStatus::Ok;
    std::optional<RecordSet> merged = ObjectStore::Instance().Content(*companion, &status);
    // Having no companion is the ordinary case and counts as success. Another failure is passed
    // on, though the record has already been removed by then.
    if (!merged)
        return status == StoreStatus::NotFound ? OBJF_OK : static_cast<int>(status);
    for (const Record& companionRecord : merged->Records())
        loaded->PutRecord(companionRecord);
    return OBJF_OK;
}
