// Sessions of the cache: the lines of "SESSION.LCK", the flock held on a session's
// "PROJECT.LCK", and the working copy's information file (its location and whether a failed
// store kept it). Internal to the cache.
#pragma once

#include "platform/wintypes.h"

#include <string>

namespace projmodel {

struct CopyInfo
{
    bool present = false;
    std::string location;
    bool kept = false;
};

CopyInfo ReadCopyInfo(const std::string& workingFolder);
bool WriteCopyInfo(const std::string& workingFolder, const std::string& location, bool kept);

// Whether a "PROJECT.LCK" is held by a live session (this process's or another's).
bool IsLockLive(const std::string& lockPath);
// Takes this process's session lock on the working copy: creates "PROJECT.LCK" and flocks it.
// madeCopy tells that the session made the working copy from the stored copy (rather than
// taking over one that was there).
bool TakeSessionLock(const std::string& project, const std::string& scenario, const std::string& workingFolder,
                     bool madeCopy);
// Whether this process holds the session of the scenario; lets it go (closing the lock).
bool HoldsSession(const std::string& project, const std::string& scenario);
// Whether this process's session of the scenario made its working copy from the stored copy.
bool SessionMadeCopy(const std::string& project, const std::string& scenario);
void DropSession(const std::string& project, const std::string& scenario);
// Lets go of any session this process holds whose lock file is at lockPath.
void DropSessionAt(const std::string& lockPath);

// Adds / removes the session line naming lockPath, under the file lock, atomically.
bool AddSessionLine(HWND window, const std::string& lockPath);
bool RemoveSessionLine(const std::string& lockPath);
std::string SessionFile();

} // namespace projmodel
