// The archive folder's "Project.lck": which running instance may store into a stored scenario.
// It names user, computer and the taking instance's token; it is made in one step (never seen
// half written, never taken twice) and a store goes ahead only while it carries this instance's
// token. Internal to the cache.
#pragma once

#include <cstddef>
#include <string>

namespace projmodel {

enum class ArchiveLockHolder {
    None,     // no lock, or one that names nobody
    Ours,     // this instance's
    Ended,    // an instance of this user on this computer that no longer runs
    Other,    // another user, another computer (one of the same name too), a live instance here
};

ArchiveLockHolder ArchiveLockHolderOf(const std::string& archiveFolder);
// Takes the lock of an existing archive folder: answers true when it is this instance's
// afterwards. A lock an ended instance left is taken over; another's is never touched.
bool TakeArchiveLock(const std::string& archiveFolder);
// Removes the lock when it is this instance's; another's stays.
void ReleaseArchiveLock(const std::string& archiveFolder);

// Sixteen random hexadecimal digits, for names of the cache's own work that must not meet.
std::string RandomTag();
inline constexpr std::size_t kRandomTagLength = 16;

} // namespace projmodel
