/*
 * Reads and changes slots of an index file through a working copy in the same folder. Each public
 * function checks its arguments and passes a callback to ReadIndex or ChangeIndex. These lock the
 * index, write its bytes to the copy, load that through a FileHold and run the callback on the
 * copy's object-file name. A change is committed to the copy, which is then renamed over the
 * index; a read discards its copy.
 */
#include "imports/utility/ascob.h"

#include "imports/base_object/filehold.h"
#include "imports/object_file/object_file.h"
#include "platform/atomicfile.h"
#include "platform/filelock.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>

namespace {

// The object-file layer names files without their extension and keeps them as "<name>.tjq":
// an index is worked on as such a copy beside it, under the index's lock.
constexpr const char* kWorkName = ".vlindexwork";
constexpr const char* kObjectFileExtension = ".tjq";

bool ValidArguments(const char* file, const char* record, const char* slot)
{
    return file && *file && record && *record && slot && *slot;
}

struct IndexCopy
{
    std::string work;       // the object-file name of the copy
    std::string workDisk;   // its file
};

// For "/data/Projects.obi" this gives work "/data/.vlindexwork" and workDisk
// "/data/.vlindexwork.tjq". The copy has to share the index's folder because a rename cannot cross
// file systems.
IndexCopy CopyBeside(const std::string& index)
{
    const std::string work = platform::PathJoin(platform::FolderOf(index), kWorkName);
    return {work, work + kObjectFileExtension};
}

void RemoveFile(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// Answers 1 only when load, change, commit and rename all succeed. Until the rename the index
// keeps its old bytes, so a failure at an earlier step leaves it as it was.
template <typename Change>
int ChangeIndex(const std::string& index, bool mayCreate, Change&& change)
{
    platform::ScopedFileLock lock(index);
    if (!lock.Held())
        return 0;
    const IndexCopy copy = CopyBeside(index);
    // When the index is about to be created nothing overwrites the copy, so one left by an
    // interrupted run would be loaded as its content.
    RemoveFile(copy.workDisk);
    const std::optional<std::string> bytes = platform::ReadWholeFile(index);
    // An index that exists but cannot be read fails even with mayCreate; otherwise a read error
    // would replace it with a nearly empty file.
    if (!bytes && (!mayCreate || platform::FileExists(index)))
        return 0;
    if (bytes && !platform::WriteFileAtomically(copy.workDisk, *bytes))
        return 0;
    bool changed = false;
    {
        baseobj::FileHold hold(copy.work);
        // The order matters: a change that answers false is never committed.
        changed = hold.LoadOrCreate() && change(copy.work.c_str()) && hold.Commit();
        hold.ReleaseAll();
        ftClearFile(copy.work.c_str());
    }
    changed = changed && std::rename(copy.workDisk.c_str(), index.c_str()) == 0;
    RemoveFile(copy.workDisk);
    return changed ? 1 : 0;
}

// Runs read on a loaded copy of the index (its object-file name), taken under the index's lock;
// false when the index cannot be read or read answers false.
template <typename Read>
bool ReadIndex(const std::string& index, Read&& read)
{
    platform::ScopedFileLock lock(index);
    const std::optional<std::string> bytes = lock.Held() ? platform::ReadWholeFile(index) : std::nullopt;
    if (!bytes)
        return false;
    const IndexCopy copy = CopyBeside(index);
    RemoveFile(copy.workDisk);
    if (!platform::WriteFileAtomically(copy.workDisk, *bytes))
        return false;
    bool found = false;
    {
        baseobj::FileHold hold(copy.work);
        // Load, unlike LoadOrCreate in ChangeIndex, and no Commit: reading creates nothing.
        found = hold.Load() && read(copy.work.c_str());
        hold.ReleaseAll();
        ftClearFile(copy.work.c_str());
    }
    RemoveFile(copy.workDisk);
    return found;
}

} // namespace

int ascob_get_slot_value_l(const char* file, const char* record, const char* slot, CString& value)
{
    value.Empty();
    if (!ValidArguments(file, record, slot))
        return 0;
    const bool found = ReadIndex(platform::NativePath(file),
                                 [&](const char* work) { return _vl_ld_10(work, record, slot, value) != 0; });
    if (!found)
        value.Empty();
    return found ? 1 : 0;
}

int ascob_update_slot_value(const char* file, const char* record, const char* slot, const char* value)
{
    if (!ValidArguments(file, record, slot))
        return 0;
    // The record is made ready first, and the slot is set only if that worked. A null value is
    // stored as empty text.
    return ChangeIndex(platform::NativePath(file), true, [&](const char* work) {
        return _vl_ld_20(work, record) && _vl_ld_13(work, record, slot, value ? value : "");
    });
}

int ascob_delete_slot(const char* file, const char* record, const char* slot)
{
    if (!ValidArguments(file, record, slot))
        return 0;
    // The result of the removal is ignored on purpose of the contract: an absent slot still counts
    // as success, while a missing index answers 0.
    return ChangeIndex(platform::NativePath(file), false, [&](const char* work) {
        _vl_ld_24(work, record, slot);
        return true;
    });
}

int ascob_get_record_values(const char* file, const char* record, std::map<std::string, std::string>& values)
{
    // Names of all slots of one record: an index holds one per library file.
    constexpr int kLongestNameList = 1 << 24;
    values.clear();
    if (!ValidArguments(file, record, "-"))
        return 0;
    return ReadIndex(platform::NativePath(file), [&](const char* work) {
        CString names;
        if (!_vl_ld_6(work, record, names, kLongestNameList))
            return false;
        const std::string all = names.str();
        // Names are separated by line feeds: "A\nB\n" gives "A" from 0 to 1, then "B" from 2 to 3,
        // and stops at 4. The min covers a last name without a line feed.
        for (std::size_t start = 0; start < all.size();) {
            const std::size_t end = std::min(all.find('\n', start), all.size());
            const std::string slot = all.substr(start, end - start);
            start = end + 1;
            CString value;
            // A slot whose text cannot be read is left out, and the call still answers 1.
            if (!slot.empty() && _vl_ld_10(work, record, slot.c_str(), value))
                values[slot] = value.str();
        }
        return true;
    }) ? 1 : 0;
}
