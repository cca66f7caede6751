// Guarding a shared file while this program rewrites it: the lock file beside it (the guarded
// file's folder and base name with the extension "$LK": Lib/UNITS.d01 is guarded by
// Lib/UNITS.$LK) names who holds it, and another holder is told to the user. See lkfile.h for
// the lock file itself.
#pragma once

#include "platform/cstring.h"

// The lock file's path for the guarded file.
CString projfile_lock_path(const char* file);

// Takes the lock of the file: 1 with the lock file's path in lockPath. 0 when the file is in use
// (the user is told "The file '<base name>' is currently being used by <user>" when the lock file
// names a user) or when no lock can be made (then silently).
int projfile_lock_file(const char* file, CString& lockPath);
// Releases the lock this process took for the file and deletes its lock file: 1 when deleted;
// 0 when this process holds no lock for it (a lock file of another holder stays).
int projfile_unlock_file(const char* file);
// 0 when the file is free, or locked by this process or by a stale lock of this machine; 1 when
// another holder has it, with the user named in its lock file (empty when none). Asks nothing of
// the user.
int projfile_lock_owner(const char* file, CString& user);
// Deletes the file's lock file whoever holds it: for removing a lock by hand. 1 when deleted.
int projfile_remove_lock(const char* file);
