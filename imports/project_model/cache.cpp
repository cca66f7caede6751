/*
 * Moves a scenario between its stored folder and a working copy, and guards both with locks.
 * Starting a session takes the archive lock first, then fills or reuses the working copy, takes
 * the session lock and adds the session line; a failure on the way releases what was taken.
 * Storing commits the loaded object files before copying back, and marks the copy as kept when
 * either step fails. Ending a session drops this process's hold before the lock files and folders
 * go. The copy's info record ties these steps together: it names the location the copy came from
 * and whether it must survive deletion.
 */
#include "imports/project_model/cache.h"

#include "imports/object_file/object_file.h"
#include "imports/project_model/archivelock.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/session.h"
#include "imports/project_model/storedcopy.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <filesystem>

using namespace projmodel;

namespace {

// A missing file or a failed removal passes silently, so callers cannot tell whether the file is
// gone.
void RemoveFile(const std::string& path)
{
    std::error_code ignored;
    std::filesystem::remove(path, ignored);
}

// An explicit location wins, then the current one; ArchiveDir serves only while no current
// location is set.
std::string Location(const char* location)
{
    if (location && *location)
        return platform::NativePath(location);
    return CurrentLocation().empty() ? ArchiveDir() : CurrentLocation();
}

// Whether the working copy may be used by a new session of this location: false when it is the
// copy of a live session or of another location.
bool CopyIsUsable(const std::string& working, const std::string& location)
{
    if (IsLockLive(platform::PathJoin(working, kProjectLockFile)))
        return false;
    const CopyInfo info = ReadCopyInfo(working);
    // A folder without an info record counts as usable because StartSession does not trust its
    // contents: it deletes the folder and copies the stored scenario afresh.
    return !info.present || info.location == location;
}

// Ends one scenario's session and removes its working copy; false for a live session of
// another process.
bool DeleteScenario(const std::string& project, const std::string& scenario)
{
    const std::string working = WorkingFolder(project.c_str(), scenario.c_str());
    const std::string lock = platform::PathJoin(working, kProjectLockFile);
    // This process's own session also makes the lock live, so HoldsSession is asked first; only a
    // live lock that is not ours refuses.
    if (!HoldsSession(project, scenario) && IsLockLive(lock))
        return false;
    DropSession(project, scenario);
    RemoveSessionLine(lock);
    // Read before the tree is deleted: the record gives the location from which the archive
    // folder, and so the lock to release, is found.
    const CopyInfo info = ReadCopyInfo(working);
    const std::string archive = ArchiveFolder(project.c_str(), scenario.c_str(), info.location.c_str());
    if (!archive.empty())
        ReleaseArchiveLock(archive);
    if (info.kept) {
        RemoveFile(lock);   // the copy stays for a later store
        return true;
    }
    return platform::DeleteTree(working);
}

} // namespace

namespace projmodel {

// Takes the fields between the first three bars. For "x|ann|pc1|" the bars are at 1, 5 and 9,
// giving "ann" from position 2 and "pc1" from position 6. An unreadable file counts as empty text,
// and with fewer than three bars both names stay empty.
LockHolder ReadLockHolder(const std::string& lockPath)
{
    const std::string text = platform::ReadWholeFile(lockPath).value_or("");
    const std::size_t first = text.find('|');
    const std::size_t second = first == std::string::npos ? first : text.find('|', first + 1);
    const std::size_t third = second == std::string::npos ? second : text.find('|', second + 1);
    if (third == std::string::npos)
        return {};
    return {text.substr(first + 1, second - first - 1), text.substr(second + 1, third - second - 1)};
}

bool IsArchiveHeldByOther(const std::string& archiveFolder)
{
    return ArchiveLockHolderOf(archiveFolder) == ArchiveLockHolder::Other;
}

} // namespace projmodel

namespace {

// The session's working copy, lock and line, once the archive lock is ours.
bool StartSession(const char* project, const char* scenario, const std::string& archive, const std::string& location,
                  HWND window)
{
    const std::string working = WorkingFolder(project, scenario);
    const CopyInfo info = ReadCopyInfo(working);
    // Handed to TakeSessionLock with the session; vlCacheAbandonProject later asks SessionMadeCopy
    // to choose between deleting the copy and merely unlocking it.
    const bool madeCopy = !info.present || !platform::FolderExists(working);
    if (madeCopy) {
        // No session's copy: a fresh copy of the stored scenario (replacing a listing's copy).
        if (!platform::DeleteTree(working) || !platform::MakeFolders(working) || !CopyStoredScenario(archive, working))
            return false;
    }
    // The kept mark is carried over unchanged, so a copy holding unstored work stays protected
    // until a store succeeds.
    if (!WriteCopyInfo(working, location, info.kept) || !TakeSessionLock(project, scenario, working, madeCopy))
        return false;
    if (!AddSessionLine(window, platform::PathJoin(working, kProjectLockFile))) {
        DropSession(project, scenario);
        return false;
    }
    return true;
}

} // namespace

int vlCacheCreateProject(const char* project, const char* scenario, int, HWND window)
{
    if (!IsSafeName(project) || !IsSafeName(scenario))
        return 0;
    const std::string location = Location(nullptr);
    const std::string archive = ArchiveFolder(project, scenario, location.c_str());
    const std::string working = WorkingFolder(project, scenario);
    if (archive.empty() || working.empty())
        return 0;
    // Recovery comes before the folder is tested, so the checks below judge its result.
    RecoverStoredFolder(archive);
    if (!platform::FolderExists(archive) || !IsStoredFolderWritable(archive))
        return 0;
    if (HoldsSession(project, scenario) || !CopyIsUsable(working, location))
        return 0;
    // Taken before anything else: another instance's lock leaves everything as it was.
    if (!TakeArchiveLock(archive))
        return 0;
    // A save killed before left its work beside the stored folder; a later save would clear it
    // too, but a session that never saves would keep it.
    RemoveWorkOfKilledStores(archive);
    // StartSession leaves the archive lock to its caller, so a failure must release it here.
    if (!StartSession(project, scenario, archive, location, window)) {
        ReleaseArchiveLock(archive);
        return 0;
    }
    // Set only once the session stands; a failed call leaves the previous current location and
    // scenario in force.
    SetCurrentLocation(location.c_str());
    SetCurrentProjectScenario(project, scenario);
    return 1;
}

int vlCacheArchiveProject(const char* oldProject, const char* newProject, const char* oldScenario,
                          const char* newScenario, const char* location, int notPacked, HWND)
{
    if (!IsSafeName(oldProject) || !IsSafeName(newProject) || !IsSafeName(oldScenario) || !IsSafeName(newScenario))
        return 0;
    const std::string working = WorkingFolder(oldProject, oldScenario);
    const std::string root = Location(location);
    const std::string target = ArchiveFolder(newProject, newScenario, root.c_str());
    if (working.empty() || target.empty() || !platform::FolderExists(working))
        return 0;
    const CopyInfo info = ReadCopyInfo(working);
    // Storing to another location does not rebind the copy: it keeps its recorded location, which
    // CopyIsUsable compares at the next start.
    const std::string copyLocation = info.present ? info.location : root;
    // Changes the working copy could not take (a full disk) would be missing from the store.
    if (!l_obj_commit(1)) {
        // The kept mark makes DeleteScenario leave the folder in place.
        WriteCopyInfo(working, copyLocation, true);
        return 0;
    }
    if (!IsStoredFolderWritable(target) || !platform::MakeFolders(target) ||
        !StoreWorkingCopy(working, target, notPacked != 0)) {
        WriteCopyInfo(working, copyLocation, true);   // keep the copy: it holds what was not stored
        return 0;
    }
    // Everything is stored now, so clearing the mark lets DeleteScenario remove the copy again.
    WriteCopyInfo(working, copyLocation, false);
    return AddToProjectsIndex(root, newProject) ? 1 : 0;
}

int vlCacheDeleteProject(const char* project, const char* scenario)
{
    if (!IsSafeName(project) || (scenario && !IsSafeName(scenario)))
        return 0;
    if (scenario)
        return DeleteScenario(project, scenario) ? 1 : 0;
    const std::string folder = platform::PathJoin(ProjectsDir(), project);
    // Single results are ignored: a scenario live elsewhere is skipped and the call still answers
    // 1.
    for (const std::string& each : platform::ListFolder(folder, "*", platform::ListKind::Folders))
        DeleteScenario(project, each);
    // The project folder goes only when nothing is left in it, so live and kept copies survive.
    if (platform::ListFolder(folder, "*", platform::ListKind::All).empty())
        platform::DeleteTree(folder);
    return 1;
}

int vlCacheAbandonProject(const char* project, const char* scenario)
{
    if (!IsSafeName(project) || !IsSafeName(scenario) || !HoldsSession(project, scenario))
        return 0;
    if (!SessionMadeCopy(project, scenario))
        return zovlock_unlock_project(project, scenario, 0);
    return DeleteScenario(project, scenario) ? 1 : 0;
}

int vlCacheSessionUnlock(const char* lockPath)
{
    const std::string lock = platform::NativePath(lockPath ? lockPath : "");
    if (lock.empty())
        return 0;
    // Our own hold is dropped first; a lock still live after that belongs to another process.
    DropSessionAt(lock);
    if (IsLockLive(lock))
        return 0;
    // The answer tells whether the line was removed; the lock file goes either way.
    const bool removed = RemoveSessionLine(lock);
    RemoveFile(lock);
    return removed ? 1 : 0;
}

int vlCacheIsCopyKept(const char* project, const char* scenario)
{
    if (!IsSafeName(project) || !IsSafeName(scenario))
        return 0;
    return ReadCopyInfo(WorkingFolder(project, scenario)).kept ? 1 : 0;
}

int vlCacheIsSessionLive(const char* lockPath)
{
    return lockPath && IsLockLive(platform::NativePath(lockPath)) ? 1 : 0;
}

int vlCacheGetHolder(const char* project, const char* scenario, CString& user, CString& computer)
{
    // Emptied before any test, so an answer of 0 never leaves old names behind.
    user.Empty();
    computer.Empty();
    if (!IsSafeName(project) || !IsSafeName(scenario) || HoldsSession(project, scenario))
        return 0;
    const std::string lock = platform::PathJoin(WorkingFolder(project, scenario), kProjectLockFile);
    if (!IsLockLive(lock))
        return 0;
    const LockHolder holder = ReadLockHolder(lock);
    user = holder.user;
    computer = holder.computer;
    return 1;
}

// Unlike DeleteScenario, this leaves the working copy on disk, and its info record still gives the
// archive folder to unlock.
int zovlock_unlock_project(const char* project, const char* scenario, int)
{
    if (!IsSafeName(project) || !IsSafeName(scenario) || !HoldsSession(project, scenario))
        return 0;
    const std::string working = WorkingFolder(project, scenario);
    const std::string lock = platform::PathJoin(working, kProjectLockFile);
    DropSession(project, scenario);
    RemoveSessionLine(lock);
    RemoveFile(lock);
    const CopyInfo info = ReadCopyInfo(working);
    const std::string archive = ArchiveFolder(project, scenario, info.location.c_str());
    if (!archive.empty())
        ReleaseArchiveLock(archive);
    return 1;
}

int vlArchiveGetProjectNames(CString& names, int size)
{
    names.Empty();
    const std::string root = Location(nullptr);
    std::string text;
    for (const std::string& project : platform::ListFolder(root, "*", platform::ListKind::Folders)) {
        if (!IsSafeName(project.c_str()))
            continue;
        // Counts the name, its line break and one character to spare. With size 10, "abc" and
        // "defg" fit (4, then 9 characters); a further "x" would need 11, and the call answers 0
        // with names still empty rather than a cut list.
        if (static_cast<int>(text.size() + project.size() + 1) >= size)
            return 0;
        text += project + '\n';
    }
    names = text;
    return text.empty() ? 0 : 1;
}

int vlArchiveDeleteProject(const char* project)
{
    if (!IsSafeName(project))
        return 0;
    const std::string root = Location(nullptr);
    const std::string folder = platform::PathJoin(root, project);
    if (IsInstalledData(folder))
        return 0;
    // All scenarios are checked before anything is deleted, so one live session keeps the whole
    // project.
    for (const std::string& scenario : platform::ListFolder(folder, "*", platform::ListKind::Folders))
        if (IsLockLive(platform::PathJoin(WorkingFolder(project, scenario.c_str()), kProjectLockFile)))
            return 0;
    if (!platform::DeleteTree(folder))
        return 0;
    return RemoveFromProjectsIndex(root, project) ? 1 : 0;
}

int vlArchiveDeleteScenario(const char* location, const char* project, const char* scenario)
{
    if (!IsSafeName(project) || !IsSafeName(scenario))
        return 0;
    const std::string root = Location(location);
    const std::string folder = platform::PathJoin(root, project);
    if (IsInstalledData(folder) || !platform::DeleteTree(platform::PathJoin(folder, scenario)))
        return 0;
    // Anything left in the project folder keeps both the folder and its index entry.
    if (!platform::ListFolder(folder, "*", platform::ListKind::All).empty())
        return 1;
    std::error_code error;
    // Removes only an empty folder, unlike DeleteTree, so something added since the listing is not
    // lost; the error then keeps the index entry too.
    std::filesystem::remove(platform::NativePath(folder), error);
    return !error && RemoveFromProjectsIndex(root, project) ? 1 : 0;
}
