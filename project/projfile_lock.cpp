/*
 * Derives the lock file's path from the guarded file's name on each call and leaves the locking
 * itself to the lkfile calls. Taking a lock checks for a holder first, then locks. A successful
 * take is to be paired with a release under the same name.
 */
#include "project/projfile_lock.h"

#include "project/lkfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <cstdio>

namespace {

constexpr const char* kLockExtension = "$LK";

void TellHolder(const char* file, const CString& user)
{
    CString text;
    text.Format("The file '%s' is currently being used by %s", platform::BaseNameOf(file).c_str(), user.c_str());
    AfxMessageBox(text, MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

CString projfile_lock_path(const char* file)
{
    // The guarded file's extension is dropped, so UNITS.d01 and UNITS.d02 in one folder share one
    // lock.
    const platform::PathParts parts = platform::SplitPath(file);
    return CString(parts.folder + parts.baseName + "." + kLockExtension);
}

int projfile_lock_file(const char* file, CString& lockPath)
{
    if (!file || !*file)
        return 0;
    const CString path = projfile_lock_path(file);
    CString user;
    CString computer;
    if (lkfile_check(path, kLockSettingsSection, user, computer)) {
        if (lkfile_lock(path, kLockSettingsSection)) {
            lockPath = path;
            return 1;
        }
        // Another instance may have taken it in between: learn who.
        lkfile_check(path, kLockSettingsSection, user, computer);
    }
    // Still empty when no holder was named, so that failure stays silent.
    if (!user.IsEmpty())
        TellHolder(file, user);
    return 0;
}

int projfile_unlock_file(const char* file)
{
    return file && *file ? lkfile_unlock(projfile_lock_path(file)) : 0;
}

int projfile_lock_owner(const char* file, CString& user)
{
    user.Empty();
    if (!file || !*file)
        return 0;
    const CString path = projfile_lock_path(file);
    // A lock held here or a missing lock file answers 0 before lkfile_check is asked.
    if (lkfile_held_here(path) || !platform::FileExists(path.str()))
        return 0;
    CString computer;
    if (lkfile_check(path, kLockSettingsSection, user, computer))
        return 0;
    return 1;
}

int projfile_remove_lock(const char* file)
{
    // Bypasses lkfile, so no holder is checked.
    return file && *file && std::remove(projfile_lock_path(file)) == 0 ? 1 : 0;
}
