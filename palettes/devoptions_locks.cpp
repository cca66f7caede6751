// Lock files this user left in the library folders: a lock whose holding process has ended is
// removed when the tree is made and at every Refresh, so the files show unlocked again.
#include "palettes/devoptions.h"

#include "imports/file_lock/filesafe.h"
#include "imports/registry/vlregistry.h"
#include "palettes/devoptionskinds.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <filesystem>
#include <set>
#include <string>
#include <system_error>
#include <vector>

namespace {

bool DevIsLockFileName(const std::filesystem::path& path)
{
    const CString extension = path.extension().string().c_str();
    return extension.CompareNoCase(".lck") == 0 || extension.CompareNoCase(".$lck") == 0;
}

// The install folders that hold library files: each kind's, and those of the single items,
// whose files are locked for editing like any other.
std::vector<const char*> DevLockedLibraryFolders()
{
    std::vector<const char*> names;
    for (const LibraryKind& kind : LibraryKinds())
        if (*kind.installFolder)
            names.push_back(kind.installFolder);
    for (const LibrarySingleItem& item : LibrarySingleItems())
        names.push_back(item.installFolder);
    return names;
}

} // namespace

void CDevOptions::RemoveOwnLockFiles()
{
    std::set<std::string> searched;
    for (const char* name : DevLockedLibraryFolders()) {
        char folder[260] = {};
        if (!VlRegGetInstallDir(name, folder, sizeof folder) || !searched.insert(folder).second)
            continue;
        std::error_code error;
        std::vector<std::string> locks;
        for (auto entry = std::filesystem::recursive_directory_iterator(
                 folder, std::filesystem::directory_options::skip_permission_denied, error);
             !error && entry != std::filesystem::recursive_directory_iterator(); entry.increment(error))
            if (entry->is_regular_file(error) && DevIsLockFileName(entry->path()))
                locks.push_back(entry->path().string());
        // Only locks no live process holds go: an edit still open here or in another instance
        // keeps its lock.
        for (const std::string& lock : locks)
            CvlFileSafe(lock.c_str(), FS_FILE_TYPE_PLAIN, platform::ExtensionOf(lock).substr(1).c_str())
                .RemoveStaleLockOfMine();
    }
}
