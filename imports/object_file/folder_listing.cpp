#include "imports/object_file/folder_listing.h"

#include "imports/object_file/object_file_name.h"

#include <filesystem>
#include <system_error>
#include <unordered_map>
#include <unordered_set>

namespace fs = std::filesystem;

namespace objfile {
namespace {

struct Listing
{
    std::unordered_set<std::string> names;                    // as spelled on disk
    std::unordered_map<std::string, std::string> byFolded;    // the first entry of each folded name
};

struct KeptListings
{
    int depth = 0;
    std::unordered_map<std::string, Listing> byFolder;
};

// One key for one folder however it is spelled (".", "a/b/", "a/./b").
std::string FolderKey(const std::string& folder)
{
    return AbsoluteNormalPath(folder).value_or(folder);
}

KeptListings& Kept()
{
    static KeptListings kept;
    return kept;
}

// A folded name already there keeps its first spelling, as a scan of the folder finds it first.
void AddName(Listing& listing, std::string name)
{
    listing.byFolded.try_emplace(FoldCase(name), name);
    listing.names.insert(std::move(name));
}

// Only plain files count (a link counts by what it leads to), as in a search without a listing.
Listing ReadListing(const std::string& folder)
{
    Listing listing;
    std::error_code error;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError))
            continue;
        // The name is the entry's path after its last '/': taking it as a path's filename
        // would split the whole path into its parts for every entry.
        const std::string& path = it->path().native();
        AddName(listing, path.substr(path.find_last_of('/') + 1));
    }
    return listing;
}

std::optional<std::string> FindInListing(const std::string& folder, const std::string& fileName)
{
    auto& folders = Kept().byFolder;
    const std::string key = FolderKey(folder);
    auto it = folders.find(key);
    if (it == folders.end())
        it = folders.emplace(key, ReadListing(folder)).first;
    const Listing& listing = it->second;
    if (listing.names.count(fileName))
        return (fs::path(folder) / fileName).string();
    auto folded = listing.byFolded.find(FoldCase(fileName));
    if (folded == listing.byFolded.end())
        return std::nullopt;
    return (fs::path(folder) / folded->second).string();
}

std::optional<std::string> SearchDisk(const std::string& folder, const std::string& fileName)
{
    std::error_code error;
    fs::path exact = fs::path(folder) / fileName;
    if (fs::is_regular_file(exact, error))
        return exact.string();
    std::string wanted = FoldCase(fileName);
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
        if (FoldCase(it->path().filename().string()) == wanted && it->is_regular_file(error))
            return it->path().string();
    }
    return std::nullopt;
}

} // namespace

FolderListingScope::FolderListingScope() { ++Kept().depth; }

FolderListingScope::~FolderListingScope()
{
    KeptListings& kept = Kept();
    if (--kept.depth == 0)
        kept.byFolder.clear();
}

std::optional<std::string> FindFileFoldingCase(const std::string& folder, const std::string& fileName)
{
    return Kept().depth > 0 ? FindInListing(folder, fileName) : SearchDisk(folder, fileName);
}

void ForgetFolderListing(const std::string& folder)
{
    KeptListings& kept = Kept();
    if (!kept.byFolder.empty())
        kept.byFolder.erase(FolderKey(folder));
}

void NoteFileWrittenHere(const std::string& path)
{
    KeptListings& kept = Kept();
    if (kept.byFolder.empty())
        return;
    const fs::path written(path);
    auto it = kept.byFolder.find(FolderKey(written.parent_path().string()));
    if (it != kept.byFolder.end())
        AddName(it->second, written.filename().string());
}

} // namespace objfile
