// Copying between a stored scenario (location/p/s) and its working copy, and the location's
// project index "Projects.obi". Internal to the cache.
#pragma once

#include <string>

namespace projmodel {

// Names of the cache's own work files and folders in and beside stored scenarios begin so; no
// project or scenario may take such a name (IsSafeName).
inline constexpr const char* kCacheWorkPrefix = ".vl";

// Copies the stored scenario's files (archives, object files, other loose files; not its lock
// files) into an empty working folder; an archive becomes a second name of the stored file where
// the file system allows it.
bool CopyStoredScenario(const std::string& archiveFolder, const std::string& workingFolder);
// Stores a working copy: archives and object files always, other loose files with notPacked;
// packed, an object file that an archive of the copy holds as it is now is left to the archive
// (zipfiles::EntriesHeldUnchanged), its loose copy in the stored folder going with the store.
// Only the instance that holds the archive folder's lock stores (a free lock is taken). The new
// stored folder is built beside the stored one and takes its place in one step, so a reader, a
// second instance or a store killed at any moment finds all of one store or all of the other.
// False leaves the stored folder as it was.
bool StoreWorkingCopy(const std::string& workingFolder, const std::string& archiveFolder, bool notPacked);
// Puts back a stored folder that a killed store left under its aside name.
void RecoverStoredFolder(const std::string& archiveFolder);
// Removes the work folders that killed stores of the scenario left beside its stored folder. To be
// called only while this instance holds the archive folder's lock: every store takes it first, so
// no store that still runs has its folders there.
void RemoveWorkOfKilledStores(const std::string& archiveFolder);

// Enters a project in / removes it from the location's "Projects.obi" (record "Projects", a slot
// per project), under the file lock, written atomically.
bool AddToProjectsIndex(const std::string& location, const std::string& project);
bool RemoveFromProjectsIndex(const std::string& location, const std::string& project);

} // namespace projmodel
