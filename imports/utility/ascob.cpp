#include "imports/utility/ascob.h"

#include "imports/base_object/filehold.h"
#include "imports/object_file/object_file.h"
#include "platform/atomicfile.h"
#include "platform/filelock.h"
#include "platform/files.h"
#include "platform/paths.h"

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

template <typename Change>
int ChangeIndex(const std::string& index, bool mayCreate, Change&& change)
{
    platform::ScopedFileLock lock(index);
    if (!lock.Held())
        return 0;
    const IndexCopy copy = CopyBeside(index);
    RemoveFile(copy.workDisk);
    const std::optional<std::string> bytes = platform::ReadWholeFile(index);
    if (!bytes && (!mayCreate || platform::FileExists(index)))
        return 0;
    if (bytes && !platform::WriteFileAtomically(copy.workDisk, *bytes))
        return 0;
    bool changed = false;
    {
        baseobj::FileHold hold(copy.work);
        changed = hold.LoadOrCreate() && change(copy.work.c_str()) && hold.Commit();
        hold.ReleaseAll();
        ftClearFile(copy.work.c_str());
    }
    changed = changed && std::rename(copy.workDisk.c_str(), index.c_str()) == 0;
    RemoveFile(copy.workDisk);
    return changed ? 1 : 0;
}

} // namespace

int ascob_get_slot_value_l(const char* file, const char* record, const char* slot, CString& value)
{
    value.Empty();
    if (!ValidArguments(file, record, slot))
        return 0;
    const std::string index = platform::NativePath(file);
    platform::ScopedFileLock lock(index);
    const std::optional<std::string> bytes = lock.Held() ? platform::ReadWholeFile(index) : std::nullopt;
    if (!bytes)
        return 0;
    const IndexCopy copy = CopyBeside(index);
    RemoveFile(copy.workDisk);
    if (!platform::WriteFileAtomically(copy.workDisk, *bytes))
        return 0;
    int found = 0;
    {
        baseobj::FileHold hold(copy.work);
        found = hold.Load() && _vl_ld_10(copy.work.c_str(), record, slot, value) ? 1 : 0;
        hold.ReleaseAll();
        ftClearFile(copy.work.c_str());
    }
    RemoveFile(copy.workDisk);
    if (!found)
        value.Empty();
    return found;
}

int ascob_update_slot_value(const char* file, const char* record, const char* slot, const char* value)
{
    if (!ValidArguments(file, record, slot))
        return 0;
    return ChangeIndex(platform::NativePath(file), true, [&](const char* work) {
        return _vl_ld_20(work, record) && _vl_ld_13(work, record, slot, value ? value : "");
    });
}

int ascob_delete_slot(const char* file, const char* record, const char* slot)
{
    if (!ValidArguments(file, record, slot))
        return 0;
    return ChangeIndex(platform::NativePath(file), false, [&](const char* work) {
        _vl_ld_24(work, record, slot);
        return true;
    });
}
