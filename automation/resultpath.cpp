// The result path's checks. The archive and projects folders hold the program's own files beside
// the project folders: a result written over one of them (the archive's index, say) would break
// every later store or delete, so only a plain file of the client's own in either folder is let
// through.
#include "automation/resultpath.h"

#include "automation/coserver.h"
#include "imports/registry/installpath.h"
#include "platform/paths.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <filesystem>
#include <string>
#include <string_view>

namespace {

std::string Lower(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// The folder with links resolved, or empty when it does not exist.
std::filesystem::path Resolved(const std::string& folder)
{
    std::error_code error;
    auto path = std::filesystem::canonical(platform::NativePath(folder), error);
    return error ? std::filesystem::path() : path;
}

// Extensions of the files the program keeps: object files and their parts, archives, locks and
// indexes.
bool HasKeptExtension(const std::string& lowerName)
{
    static constexpr std::array<std::string_view, 16> kKept = {
        ".tjq", ".d01", ".d02", ".d03", ".d04", ".d05", ".vzp", ".vzt",
        ".szp", ".lck", ".lock", ".yqw", ".vls", ".ccp", ".obi", ".inf"};
    const std::string extension = std::filesystem::path(lowerName).extension().string();
    return std::find(kKept.begin(), kKept.end(), extension) != kKept.end();
}

// Names the program gives its own files in the two folders: the project cache's work names
// (hidden ones such as ".vllock..." and "_$vlcache.inf") and the temporary files that whole-file
// writes rename over their targets ("<name>.tmpXXXXXX").
bool IsKeptName(const std::string& lowerName)
{
    constexpr std::string_view kCachePrefix = "_$vl";
    constexpr std::string_view kTemporaryMarker = ".tmp";
    const std::string_view name(lowerName);
    if (name.front() == '.' || name.substr(0, kCachePrefix.size()) == kCachePrefix)
        return true;
    if (name.find(kTemporaryMarker) != std::string_view::npos)
        return true;
    return HasKeptExtension(lowerName);
}

} // namespace

bool IsAllowedResultPath(const char* path)
{
    if (!path || !*path)
        return false;
    const std::filesystem::path given(platform::NativePath(path));
    if (!given.is_absolute())
        return false;
    for (const auto& part : given)
        if (part == "..")
            return false;
    // The file need not exist; its folder must, and is resolved with its links.
    const std::filesystem::path folder = Resolved(given.parent_path().string());
    const std::string name = given.filename().string();
    if (folder.empty() || name.empty() || name == ".")
        return false;
    const std::filesystem::path target = folder / name;
    std::error_code error;
    if (std::filesystem::is_symlink(target, error) || std::filesystem::is_directory(target, error))
        return false;
    if (IsKeptName(Lower(name)))
        return false;
    for (const char* root : {"ProjectArchiveDir", "ProjectsDir"}) {
        const std::filesystem::path resolvedRoot = Resolved(vlreg::InstallFolder(root));
        if (!resolvedRoot.empty() && folder == resolvedRoot)
            return true;
    }
    return false;
}
