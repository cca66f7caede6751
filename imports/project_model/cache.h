// The project cache: a session's working copy of a stored scenario in ProjectsDir/p/s, the
// session's line in ProjectsDir/"SESSION.LCK", its "PROJECT.LCK" in the working copy (held with
// an flock while the session lives, so a live session is told from a dead one), the archive
// folder's "Project.lck" naming user and computer, and the stored copy in location/p/s with the
// location's index "Projects.obi". Names with a separator, "..", a control character or none at
// all are refused before any path is made from them. README.md describes the files.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <string>

// Starts a cached session of a stored scenario: makes the working copy (copying the stored
// scenario in, but never over an existing working copy: one this location's session left
// behind, e.g. after a failed close, is used as it is), writes the lock files and the session
// line. 0 when the names are refused, the archive folder is missing, lies in the installed data
// or cannot be written (projmodel::IsStoredFolderWritable), or the working copy belongs to a
// live session or to another location.
int vlCacheCreateProject(const char* project, const char* scenario, int flag, HWND window);
// Ends the session of a scenario whose open failed: its lock files and line go, and so does a
// working copy the session made from the stored copy, so that the next session starts from the
// stored copy again; a working copy it took over (kept by a failed store, left by a crash)
// stays. 0 when this process holds no session of the scenario.
int vlCacheAbandonProject(const char* project, const char* scenario);
// Stores the working copy of oldProject/oldScenario into location/newProject/newScenario
// (location null: the current one): archives and object files always, the other loose files
// when notPacked is set. Files go under temporary names and replace the stored ones only when
// all were written; on failure the stored files stay as they were, the working copy is kept for
// a later try, and 0 is answered. Enters the project in the location's "Projects.obi".
int vlCacheArchiveProject(const char* oldProject, const char* newProject, const char* oldScenario,
                          const char* newScenario, const char* location, int notPacked, HWND window);
// Ends the cached session of a scenario (every scenario of the project when scenario is null)
// and deletes its working copy, its session line and lock files. A live session of another
// process is never ended; a working copy kept by a failed store stays. 0 for refused names.
int vlCacheDeleteProject(const char* project, const char* scenario);
// Removes the session line of the session whose "PROJECT.LCK" path is given, and that lock
// file; refused (0) while the session lives.
int vlCacheSessionUnlock(const char* lockPath);
// Nonzero when the scenario's working copy was kept by a store that failed (the next session
// starts from it).
int vlCacheIsCopyKept(const char* project, const char* scenario);
// Nonzero while a session holds the "PROJECT.LCK" at lockPath (this process's or another's).
int vlCacheIsSessionLive(const char* lockPath);
// Nonzero while a live session of another process holds the scenario's working copy; user and
// computer are those its "PROJECT.LCK" names.
int vlCacheGetHolder(const char* project, const char* scenario, CString& user, CString& computer);
// Ends this process's own session of a scenario (its lock files and line); 0 when it has none.
int zovlock_unlock_project(const char* project, const char* scenario, int flag);

// The projects stored in the current location, separated by "\n", within size characters.
int vlArchiveGetProjectNames(CString& names, int size = 65536);
// Deletes a stored project (all its scenarios) from the current location and its index entry;
// never one of the installed data.
int vlArchiveDeleteProject(const char* project);
// Deletes a stored scenario from location (null: the current one); with the project's last
// scenario go its then empty folder and its index entry. Never one of the installed data.
int vlArchiveDeleteScenario(const char* location, const char* project, const char* scenario);

namespace projmodel {
inline constexpr const char* kSessionFile = "SESSION.LCK";
inline constexpr const char* kProjectLockFile = "PROJECT.LCK";
inline constexpr const char* kArchiveLockFile = "Project.lck";
inline constexpr const char* kCacheInfoFile = "_$vlcache.inf";
inline constexpr const char* kProjectsIndexFile = "Projects.obi";

// Who a lock file of the cache names ("x|user|computer|..."); both empty when it names nobody.
struct LockHolder
{
    std::string user;
    std::string computer;
};
LockHolder ReadLockHolder(const std::string& lockPath);
// Whether the archive folder's lock keeps this instance from storing there: it is held by
// another user, another computer (also one of the same name) or another running instance.
bool IsArchiveHeldByOther(const std::string& archiveFolder);
} // namespace projmodel
