// File-in-use lock files: before the program rewrites a file that other installations may share
// (a library's units file, a definitions object, the user-administration files), it places a
// lock file beside it that names the machine, user and computer holding it. The lock is advisory.
//
// A lock file holds one line without a line end: "node id|user|computer|lock file path". The
// node id is this machine's identity (see lkfile_get_node_id); a user or computer name that
// cannot be read is written as "[ERROR]". The process that made a lock holds it (a flock on the
// file) until it releases it or ends, so a lock whose process is gone is recognised as stale.
#pragma once

#include "platform/cstring.h"

// The section of the work INI file that holds "NodeId" and "NetBiosInstalled".
inline constexpr const char* kLockSettingsSection = "ZOV";

// Creates the lock file and writes its whole line; 1 when done, and the lock is then held by this
// process until lkfile_unlock. A stale lock of this machine and computer is replaced; any other
// existing lock file makes it fail.
int lkfile_lock(const char* lockPath, const char* section);

// 1 when the lock may be taken: no lock file exists and one can be made in its folder, or the
// lock file is this machine's and computer's and no live process holds it (stale). 0 otherwise:
// a live lock, another machine's lock, a lock that cannot be read, or a folder where no file
// can be made. User and computer receive the names the lock file gives (empty when none).
int lkfile_check(const char* lockPath, const char* section, CString& user, CString& computer);

// Deletes a lock that this process holds and lets go of it; 1 when deleted. A lock file that
// this process did not make is left alone and gives 0.
int lkfile_unlock(const char* lockPath);

// 1 when this process made the lock and holds it.
int lkfile_held_here(const char* lockPath);

// Results of the guarded read.
constexpr int kGuardedReadSiblingPresent = -999;
constexpr int kGuardedReadShort = 34;
// The sibling lock that keeps readers away from a file: the path with its last three characters
// replaced by "LCK" (X.$LK has the sibling X.LCK); empty for a path that ends in "LCK" itself.
CString lkfile_sibling_lock_name(const char* path);
// Reads up to size bytes of the file into text once its sibling lock is gone, trying for about
// a tenth of a second: kGuardedReadSiblingPresent when the sibling stayed; the system error
// number when the file cannot be opened or read; 0 when size bytes were read; kGuardedReadShort
// when fewer were (text holds them).
int lkfile_read_guarded(const char* path, CString& text, int size);

// This machine's identity: "NodeId" of the work INI's section (default "UNKNOWN"), replaced by
// the first network adapter's address unless "NetBiosInstalled" reads "FALSE" (any case).
CString lkfile_get_node_id(const char* section);
// "NodeId" (default "UNKNOWN") and "NetBiosInstalled" (default "TRUE") of the section.
void lkfile_read_node_id_setting(const char* section, CString& nodeId, CString& netBiosInstalled);
// The first network adapter's address as twelve upper-case hexadecimal digits; 0 (address
// empty) when there is none. Asked of the system until it first answers, then kept.
int lkfile_get_adapter_address(CString& address);
