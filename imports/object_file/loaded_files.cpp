// The loaded-file calls and the slot-list calls over the shared store.
#include "imports/object_file/object_file.h"
#include "imports/object_file/write_failure.h"

#include "imports/object_file/number_text.h"
#include "imports/object_file/object_file_access.h"
#include "imports/object_file/object_file_name.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string_view>

using namespace objfile;

namespace {

// A record copied into another file often gets a few short slots next (the clipboard notes each
// copied component's direct costs): room for them spares moving the whole copy for the first.
constexpr std::size_t kCopiedRecordRoomSlots = 2;
constexpr std::size_t kCopiedRecordRoomBytes = 64;

// Appends one text per line while the whole stays within size - 1 characters.
bool AppendLineWithin(CString& out, std::string_view text, int size)
{
    // The 1 added is for the "\n". With size 10 the limit is 9 characters: "abcd" fits once (5),
    // but a second one would make 10. The signed type keeps a size of 0 a limit of -1, which
    // refuses every line, instead of wrapping round to a huge one.
    if (static_cast<long long>(out.str().size() + text.size() + 1) > static_cast<long long>(size) - 1)
        return false;
    out.str().append(text).push_back('\n');
    return true;
}

int Answer(bool done) { return done ? 1 : 0; }

// A slot given the kind and value it holds already is left as it is, and so is its file: writing
// back what was read (order numbers at each open, an evaluation repeated) changes nothing.
bool PutSlot(const char* file, const char* record, const char* slot, std::string_view kind, std::string_view value)
{
    // A file that is not loaded ends here with false; nothing is loaded on the caller's behalf.
    LoadedFile* loaded = LoadedFileNamed(file);
    return loaded && loaded->PutSlot(Text(record), Text(slot), kind, value);
}

} // namespace

int _vl_ld_57(const char* file) { return Answer(ObjectStore::Instance().FindExactly(file) != nullptr); }

int lo_loaded_in_folder(const char* file, const char* folder)
{
    const LoadedFile* loaded = folder ? LoadedFileNamed(file) : nullptr;
    if (!loaded)
        return 0;
    const std::string& kept = loaded->Name().folder;
    // The folder is compared as given first, so the usual spelling costs no path work. Only a
    // different spelling is made absolute and normal and compared again, and one that cannot be
    // made so counts as another folder.
    if (kept == folder)
        return 1;
    const std::optional<std::string> normal = AbsoluteNormalPath(folder);
    return Answer(normal && *normal == kept);
}

int lo_mark_scratch(const char* file)
{
    LoadedFile* loaded = LoadedFileNamed(file);
    if (!loaded)
        return 0;
    loaded->MarkScratch();
    return 1;
}

// The four load and release calls differ only in the flag, which is true for update and for
// writing back. Any status other than Ok becomes a plain 0, so the caller does not learn the
// reason here.
int _vl_ld_31(const char* file) { return Answer(ObjectStore::Instance().Load(file, false) == StoreStatus::Ok); }
int _vl_ld_32(const char* file) { return Answer(ObjectStore::Instance().Load(file, true) == StoreStatus::Ok); }
int _vl_ld_33(const char* file) { return Answer(ObjectStore::Instance().Release(file, false) == StoreStatus::Ok); }
int _vl_ld_34(const char* file) { return Answer(ObjectStore::Instance().Release(file, true) == StoreStatus::Ok); }

int _vl_ld_10(const char* file, const char* record, const char* slot, CString& value, const char* defaultValue)
{
    const std::optional<Slot> found = FindSlot(file, record, slot);
    // An existing but empty slot gives an empty text and 1, not the default; the answer tells the
    // two cases apart.
    value.str().assign(found ? std::string_view(found->value) : Text(defaultValue));
    return Answer(found.has_value());
}

int _vl_ld_9(const char* file, const char* record, const char* slot, double& number, const char* defaultValue)
{
    const std::optional<Slot> found = FindSlot(file, record, slot);
    std::optional<double> parsed = found ? ParseNumber(found->value) : std::nullopt;
    // The default also stands in for a slot that exists but does not parse: "abc" with default
    // "2.5" gives 2.5 and answers 0. When the default is no number either, the result is 0.0.
    number = parsed.value_or(ParseNumber(Text(defaultValue)).value_or(0.0));
    return Answer(parsed.has_value());
}

int _vl_ld_8(const char* file, const char* record, const char* slot, CString& text, CString& kind, double& real,
             const char* defaultValue)
{
    const std::optional<Slot> found = FindSlot(file, record, slot);
    text.str().assign(found ? std::string_view(found->value) : Text(defaultValue));
    kind = found ? found->kind : std::string_view("c");
    // Only kind "f" is read as a number: a "c" slot holding "15" gives the text "15" and a real of
    // 0.0. A missing slot reports kind "c" beside the default text.
    real = (found && found->kind == "f") ? ParseNumber(found->value).value_or(0.0) : 0.0;
    return Answer(found.has_value());
}

int _vl_ld_12(const char* file, const char* record, const char* slot, double real)
{
    // The number is kept as text in its shortest exact form, so reading it with _vl_ld_9 gives the
    // same double.
    return Answer(PutSlot(file, record, slot, "f", FormatNumber(real)));
}

int _vl_ld_13(const char* file, const char* record, const char* slot, const char* value)
{
    return Answer(PutSlot(file, record, slot, "c", Text(value)));
}

int _vl_ld_6(const char* file, const char* record, CString& names, int size)
{
    names.Empty();
    const Record* found = FindRecord(file, record);
    if (!found)
        return 0;
    // Stops at the first name that does not fit, even if a shorter one after it would. The names
    // before it stay in the output, so an answer of 0 can come with a partial list.
    for (const Slot slot : found->Slots())
        if (!AppendLineWithin(names, slot.name, size))
            return 0;
    return 1;
}

int _vl_ld_20(const char* file, const char* record, const char* /*text*/)
{
    LoadedFile* loaded = LoadedFileNamed(file);
    if (!loaded)
        return 0;
    loaded->AddRecordIfMissing(Text(record));
    return 1;
}

int _vl_ld_27(const char* file, const char* record) { return Answer(FindRecord(file, record) != nullptr); }

int _vl_ld_25(const char* file, const char* record)
{
    LoadedFile* loaded = LoadedFileNamed(file);
    if (!loaded)
        return 0;
    // Whether there was such a record does not change the answer, so deleting it twice succeeds
    // both times.
    loaded->RemoveRecord(Text(record));
    return 1;
}

int _vl_ld_24(const char* file, const char* record, const char* slot)
{
    if (!FindSlot(file, record, slot))
        return 0;
    // RecordToChange is used without a null check because the slot just found shows that the file
    // is loaded and the record exists. Keep the search above in front of it.
    return Answer(RecordToChange(file, record)->RemoveSlot(Text(slot)));
}

int _vl_ld_21(const char* file, const char* record, const char* slot)
{
    // A slot already there must return before SetSlot, which would replace its value with an empty
    // one.
    if (FindSlot(file, record, slot))
        return 1;
    Record* target = RecordToChange(file, record);
    if (target)
        target->SetSlot(Text(slot), "c", "");
    return Answer(target != nullptr);
}

int _vl_ld_26(const char* file) { return Answer(ObjectStore::Instance().Delete(file)); }

int _vl_ld_36(const char* sourceFile, const char* targetFile)
{
    return Answer(ObjectStore::Instance().Copy(sourceFile, targetFile));
}

int _vl_ld_38(const char* sourceFile, const char* sourceRecord, const char* targetFile, const char* targetRecord)
{
    const Record* source = FindRecord(sourceFile, sourceRecord);
    LoadedFile* target = LoadedFileNamed(targetFile);
    if (!source || !target)
        return 0;
    // The copy is complete, under its new name, before PutRecord changes the target. The source
    // pointer refers to a record inside a loaded file, and when both names mean the same file that
    // change could move or replace it.
    Record copy(*source, std::string(Text(targetRecord)), kCopiedRecordRoomSlots, kCopiedRecordRoomBytes);
    target->PutRecord(std::move(copy));
    return 1;
}

int lo_load_list2_all(const char* file, const char* record, CStrList** names, CStrList** values)
{
    if (!names || !values)
        return 0;
    *names = nullptr;
    *values = nullptr;
    const Record* found = FindRecord(file, record);
    if (!found)
        return 0;
    // The lists have owners while they are filled, so an exception frees them and leaves the
    // caller's pointers null. Both are handed over only once complete, never one without the
    // other.
    auto nameList = std::make_unique<CStrList>();
    auto valueList = std::make_unique<CStrList>();
    for (const Slot slot : found->Slots()) {
        nameList->AddTail(CString(slot.name));
        valueList->AddTail(CString(slot.value));
    }
    *names = nameList.release();   // the caller owns both lists from here on
    *values = valueList.release();
    return 1;
}

int lo_visit_slots(const char* file, const char* record,
                   const std::function<void(std::string_view name, std::string_view value)>& visit)
{
    const Record* found = FindRecord(file, record);
    if (!found)
        return 0;
    // The loop walks the loaded record itself, so visit must not add, change or remove slots of
    // this record.
    for (const Slot slot : found->Slots())
        visit(slot.name, slot.value);
    return 1;
}

int lo_view_slots(const char* file, const char* record, std::span<const std::string_view> slots,
                  std::span<std::optional<std::string_view>> values)
{
    // Cleared before the record is looked up, so a failed call leaves no views from an earlier
    // one. These could point into text that is gone.
    std::fill(values.begin(), values.end(), std::nullopt);
    const Record* held = FindRecord(file, record);
    if (!held)
        return 0;
    // The shorter span sets the limit; values beyond the last slot name stay empty.
    for (std::size_t i = 0; i < slots.size() && i < values.size(); ++i)
        if (const std::optional<Slot> slot = held->FindSlot(slots[i]))
            values[i] = slot->value;
    return 1;
}

int lo_unload_list2_all(const char* file, const char* record, const CStrList* names, const CStrList* values)
{
    LoadedFile* loaded = LoadedFileNamed(file);
    // Lists of different lengths are refused before anything is changed, since names and values
    // are paired by position.
    if (!loaded || !names || !values || names->GetCount() != values->GetCount())
        return 0;
    // Built apart from the loaded record and put in its place whole, so slots not in the list
    // disappear. Each slot gets kind "c", also one that was "f" before; _vl_ld_8 then gives 0.0 as
    // its real.
    Record rewritten{std::string(Text(record))};
    for (int i = 0; i < names->GetCount(); ++i)
        rewritten.SetSlot(names->GetAt(i).str(), "c", values->GetAt(i).str());
    loaded->PutRecord(std::move(rewritten));
    return 1;
}

CStrList* lo_load_list2(const char* file, const char* record)
{
    const Record* found = FindRecord(file, record);
    if (!found)
        return nullptr;
    auto list = std::make_unique<CStrList>();
    for (const Slot slot : found->Slots())
        list->AddTail(CString(slot.name));
    return list.release();   // owned by the caller
}

int lo_unload_list2(const char* file, const char* record, const CStrList* names)
{
    LoadedFile* loaded = LoadedFileNamed(file);
    if (!loaded || !names)
        return 0;
    // The old record stays in the file while the new one is built from it, so its kinds and values
    // must be read before PutRecord replaces it. With a="1" and b="2", the names b and c give
    // b="2" and an empty c, and a is gone.
    const Record* existing = loaded->Records().Find(Text(record));
    Record rewritten{std::string(Text(record))};
    for (int i = 0; i < names->GetCount(); ++i) {
        const std::string& name = names->GetAt(i).str();
        const std::optional<Slot> kept = existing ? existing->FindSlot(name) : std::nullopt;
        rewritten.SetSlot(name, kept ? kept->kind : "c", kept ? kept->value : "");
    }
    loaded->PutRecord(std::move(rewritten));
    return 1;
}

int l_obj_commit(int /*flag*/) { return Answer(ObjectStore::Instance().CommitAll()); }
std::string l_obj_write_failure() { return ObjectStore::Instance().WriteFailure(); }
int l_obj_write_failure_code() { return ObjectStore::Instance().WriteFailureCode(); }
int l_obj_reload() { return Answer(ObjectStore::Instance().ReloadAll()); }

int ftClearFile(const char* file) { return Answer(ObjectStore::Instance().Forget(file)); }

int ftRelease(const char* folder)
{
    const std::string where = folder && *folder ? platform::NativePath(folder) : platform::CurrentFolder();
    return Answer(ObjectStore::Instance().ReleaseFolder(where));
}

int ftReleaseDirectory(const char* folder)
{
    // ftRelease would take a null or empty folder as the current one, and the walk would then
    // cover a tree nobody named.
    if (!folder || !*folder)
        return 0;
    int written = ftRelease(folder) != 0 ? 1 : 0;
    // A failed write does not stop the walk: the recursive call runs whatever written holds, so
    // the remaining folders are still released, and one failure anywhere makes the final answer 0.
    for (const std::string& name : platform::ListFolder(folder, "*", platform::ListKind::Folders))
        written &= ftReleaseDirectory(platform::PathJoin(folder, name).c_str()) != 0 ? 1 : 0;
    return written;
}

int ffile_obj_file_copy(const char* sourceFile, const char* targetFile) { return _vl_ld_36(sourceFile, targetFile); }

// Works on the disk files alone. Changes still in memory are not written here, so a commit or a
// write-back release has to come first for them to be flushed.
int ftFileCommit(const char* file)
{
    const std::optional<objfile::ObjectFileName> name = objfile::ResolveObjectFileName(file);
    if (!name)
        return 0;
    // Counted so that a name with no part on disk answers 0 rather than passing for a success.
    int flushed = 0;
    for (const std::string& part : objfile::ObjectFileDiskParts(*name)) {
        const int descriptor = ::open(part.c_str(), O_RDONLY | O_CLOEXEC);
        if (descriptor < 0)
            continue;
        // The result is kept until the descriptor is closed, so a failed flush does not leak it.
        const bool synced = ::fsync(descriptor) == 0;
        ::close(descriptor);
        if (!synced)
            return 0;
        ++flushed;
    }
    return flushed > 0 ? 1 : 0;
}
