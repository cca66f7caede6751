// Copying between a stored scenario (location/p/s) and its working copy, and the location's
// project index "Projects.obi". Internal to the cache.
#pragma once

#include <string>

namespace projmodel {

// Copies the stored scenario's files (archives, object files, other loose files; not its lock
// files) into an empty working folder.
bool CopyStoredScenario(const std::string& archiveFolder, const std::string& workingFolder);
// Stores a working copy: archives and object files always, other loose files with notPacked.
// Every file is written under a temporary name first; the stored files are replaced only when
// all were written, and put back when a replacement fails. False leaves them as they were.
bool StoreWorkingCopy(const std::string& workingFolder, const std::string& archiveFolder, bool notPacked);

// Enters a project in / removes it from the location's "Projects.obi" (record "Projects", a slot
// per project), under the file lock, written atomically.
bool AddToProjectsIndex(const std::string& location, const std::string& project);
bool RemoveFromProjectsIndex(const std::string& location, const std::string& project);

} // namespace projmodel
