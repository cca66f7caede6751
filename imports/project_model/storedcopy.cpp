#include "imports/project_model/storedcopy.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/cache.h"
#include "platform/atomicfile.h"
#include "platform/filelock.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <vector>

namespace fs = std::filesystem;

namespace projmodel {
namespace {

constexpr const char* kNewPrefix = ".vlnew.";
constexpr const char* kOldPrefix = ".vlold.";
constexpr const char* kIndexRecord = "Projects";
// Stores into one archive folder take turns under this file's lock (the lock file adds
// ".lock"): two stores at once would share the temporary names and leave files of both.
constexpr const char* kStoreLockName = ".vlstore";

// Files of a folder that belong to the scenario's data: not its lock, session or copy files.
bool IsScenarioFile(const std::string& name)
{
    return !baseobj::EqualNoCase(platform::ExtensionOf(name), ".lck") && name != kCacheInfoFile &&
           name.rfind(kNewPrefix, 0) != 0 && name.rfind(kOldPrefix, 0) != 0 && name.rfind(kStoreLockName, 0) != 0;
}

bool IsArchiveOrObjectFile(const std::string& name)
{
    const std::string extension = baseobj::FoldCase(platform::ExtensionOf(name));
    return extension == ".vzp" || extension == ".vzt" || extension == ".szp" || extension == ".tjq" ||
           (extension.size() == 4 && extension.compare(0, 3, ".d0") == 0);
}

bool CopyFileBytes(const std::string& from, const std::string& to)
{
    const std::optional<std::string> bytes = platform::ReadWholeFile(from);
    return bytes && platform::WriteFileAtomically(to, *bytes);
}

void Remove(const std::string& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

bool Rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

} // namespace

bool CopyStoredScenario(const std::string& archiveFolder, const std::string& workingFolder)
{
    for (const std::string& name : platform::ListFolder(archiveFolder))
        if (IsScenarioFile(name) &&
            !CopyFileBytes(platform::PathJoin(archiveFolder, name), platform::PathJoin(workingFolder, name)))
            return false;
    return true;
}

bool StoreWorkingCopy(const std::string& workingFolder, const std::string& archiveFolder, bool notPacked)
{
    std::vector<std::string> names;
    for (const std::string& name : platform::ListFolder(workingFolder))
        if (IsScenarioFile(name) && (notPacked || IsArchiveOrObjectFile(name)))
            names.push_back(name);
    auto at = [&](const char* prefix, const std::string& name) {
        return platform::PathJoin(archiveFolder, std::string(prefix) + name);
    };
    const platform::ScopedFileLock storing(platform::PathJoin(archiveFolder, kStoreLockName));
    if (!storing.Held())
        return false;
    // 1. Every file under a temporary name, flushed.
    for (std::size_t i = 0; i < names.size(); ++i) {
        if (!CopyFileBytes(platform::PathJoin(workingFolder, names[i]), at(kNewPrefix, names[i]))) {
            for (std::size_t j = 0; j <= i; ++j)
                Remove(at(kNewPrefix, names[j]));
            return false;
        }
    }
    // 2. Each stored file steps aside and the new one takes its name; a failure puts back what
    //    was already replaced.
    std::vector<std::pair<std::string, bool>> done;   // name, whether an old file stepped aside
    for (const std::string& name : names) {
        const std::string stored = platform::PathJoin(archiveFolder, name);
        const bool hadOld = platform::FileExists(stored);
        const bool asideOk = !hadOld || Rename(stored, at(kOldPrefix, name));
        if (asideOk && Rename(at(kNewPrefix, name), stored)) {
            done.emplace_back(name, hadOld);
            continue;
        }
        if (asideOk && hadOld)
            Rename(at(kOldPrefix, name), stored);
        for (auto it = done.rbegin(); it != done.rend(); ++it) {
            const std::string back = platform::PathJoin(archiveFolder, it->first);
            Remove(back);
            if (it->second)
                Rename(at(kOldPrefix, it->first), back);
        }
        for (const std::string& each : names)
            Remove(at(kNewPrefix, each));
        return false;
    }
    // 3. The old files go.
    for (const auto& [name, hadOld] : done)
        if (hadOld)
            Remove(at(kOldPrefix, name));
    return true;
}

namespace {

// Changes the index under its file lock: the index is read into a temporary object file, changed
// through the object-file calls and renamed over "Projects.obi".
template <typename Change>
bool ChangeProjectsIndex(const std::string& location, Change&& change)
{
    const std::string index = platform::PathJoin(location, kProjectsIndexFile);
    platform::ScopedFileLock lock(index);
    if (!lock.Held())
        return false;
    const std::string work = platform::PathJoin(location, ".vlindex");
    const std::string workDisk = work + ".tjq";
    Remove(workDisk);
    if (platform::FileExists(index) && !CopyFileBytes(index, workDisk))
        return false;
    baseobj::FileHold hold(work);
    bool changed = hold.LoadOrCreate() && _vl_ld_20(work.c_str(), kIndexRecord) && change(work.c_str()) && hold.Commit();
    hold.ReleaseAll();
    changed = changed && Rename(workDisk, index);
    Remove(workDisk);
    return changed;
}

} // namespace

bool AddToProjectsIndex(const std::string& location, const std::string& project)
{
    return ChangeProjectsIndex(location, [&](const char* file) {
        return _vl_ld_21(file, kIndexRecord, project.c_str()) != 0;
    });
}

bool RemoveFromProjectsIndex(const std::string& location, const std::string& project)
{
    return ChangeProjectsIndex(location, [&](const char* file) {
        _vl_ld_24(file, kIndexRecord, project.c_str());
        return true;
    });
}

} // namespace projmodel
