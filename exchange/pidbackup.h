// The copy of the P&ID database taken when the mapping dialog opens ("pid_backup.accdb"), and
// putting it back. Both copies are whole or not made: each is written under a temporary name
// and renamed over its target once complete.
#pragma once

#include <string>

// Copies the folder's "pid.accdb" over its "pid_backup.accdb"; false, with the reason, when it
// could not (the old backup then stays as it was).
bool BackUpPidDatabase(const std::string& projectFolder, std::string& reason);
// Copies "pid_backup.accdb" over "pid.accdb"; false, with the reason, when it could not (both
// files then stay as they were).
bool RestorePidDatabase(const std::string& projectFolder, std::string& reason);
