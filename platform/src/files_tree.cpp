// Whole folder trees: delete and copy.
#include "platform/files.h"
#include "platform/folderswap.h"

#include <algorithm>
#include <cstdio>
#include <fcntl.h>
#include <filesystem>

namespace fs = std::filesystem;

namespace {

// Whether inner is outer itself or lies inside it (both made absolute and free of links).
bool isWithin(const fs::path& inner, const fs::path& outer)
{
    std::error_code error;
    // weakly_canonical also accepts a path whose last parts do not exist yet, which is usual for a
    // copy target.
    const fs::path a = fs::weakly_canonical(inner, error);
    const fs::path b = fs::weakly_canonical(outer, error);
    // Compares whole path components, not characters: "/data/ab" is not within "/data/a", but
    // "/data/a/b" is. inner lies within outer when all components of outer were used up.
    auto [endB, endA] = std::mismatch(b.begin(), b.end(), a.begin(), a.end());
    return endB == b.end();
}

bool copyLink(const fs::path& from, const fs::path& to, bool overwrite)
{
    std::error_code error;
    // Looks at the link itself, so a dangling link at the target also counts as existing.
    if (fs::exists(fs::symlink_status(to, error))) {
        if (!overwrite)
            return true;
        // copy_symlink does not replace an existing entry, so the old one has to go first.
        fs::remove(to, error);
    }
    fs::copy_symlink(from, to, error);
    return !error;
}

} // namespace

namespace platform {

bool DeleteTree(PathText path)
{
    if (path.empty())
        return false;
    std::error_code error;
    fs::remove_all(path.str(), error);
    // Success is judged by what is left, so a path that never existed counts as deleted. A link is
    // removed without touching what it points to.
    return !fs::exists(fs::symlink_status(path.str(), error));
}

bool ExchangePaths(PathText first, PathText second)
{
    // Both paths must exist and be on one file system. The swap is a single step, so neither name
    // is ever missing in between.
    return ::renameat2(AT_FDCWD, first.str().c_str(), AT_FDCWD, second.str().c_str(), RENAME_EXCHANGE) == 0;
}

bool CopyTree(PathText source, PathText target, bool overwrite,
              const std::function<bool(const std::string& relativePath)>& accept)
{
    const fs::path from = source.str();
    const fs::path to = target.str();
    // Copying a folder into itself would never end.
    if (!FolderExists(source) || isWithin(to, from) || !MakeFolders(target))
        return false;
    bool complete = true;
    std::error_code error;
    // With skip_existing, copy_file answers false without an error for a file already present;
    // that file keeps its content and permissions and does not spoil the result.
    const fs::copy_options fileOptions = overwrite ? fs::copy_options::overwrite_existing : fs::copy_options::skip_existing;
    for (fs::recursive_directory_iterator it(from, error), end; !error && it != end; it.increment(error)) {
        const fs::path relative = it->path().lexically_relative(from);
        const fs::path destination = to / relative;
        std::error_code entryError;
        // Links are tested first, because is_directory follows them and would turn a link to a
        // folder into a real folder.
        if (it->is_symlink(entryError)) {
            // accept is asked for links and files but not for folders, so a folder appears in the
            // target even when everything in it is refused.
            if (!accept || accept(relative.string()))
                complete = copyLink(it->path(), destination, overwrite) && complete;
        } else if (it->is_directory(entryError)) {
            fs::create_directories(destination, entryError);
        } else if (!accept || accept(relative.string())) {
            // A copy is its owner's to change, also one of read-only installed data.
            if (fs::copy_file(it->path(), destination, fileOptions, entryError))
                fs::permissions(destination, fs::perms::owner_write, fs::perm_options::add, entryError);
        }
        // A failed entry makes the final answer false, but the loop goes on and copies what it
        // can.
        complete = !entryError && complete;
    }
    return complete && !error;
}

} // namespace platform
