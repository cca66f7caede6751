// Wildcard matching and folder listing, in the C++ shape and as FindFirstFile/FindNextFile.
#include "platform/files.h"
#include "files_error.h"
#include "handle_table.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <optional>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>

namespace fs = std::filesystem;

namespace {

// Only ASCII letters are folded, independent of the locale. Other bytes, including those of UTF-8
// sequences, pass unchanged, so accented letters must match exactly.
char foldCase(char c)
{
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}

// Narrows the view without copying, so the result is valid only as long as the text behind it.
std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t'))
        text.remove_suffix(1);
    return text;
}

// A search in progress: the matching entries, read at FindFirstFile, and the next one to hand out.
struct FindSearch
{
    std::vector<WIN32_FIND_DATA> entries;
    // FindFirstFile hands out entry 0 and leaves this at 1; when it equals the number of entries
    // the search is exhausted.
    std::size_t next = 0;
};

// One table serves FindFirstFile, FindNextFile and FindClose. As a local static it is built at the
// first call, whatever the start-up order of other globals.
platform::detail::HandleTable<FindSearch>& searches()
{
    static platform::detail::HandleTable<FindSearch> table;
    return table;
}

WIN32_FIND_DATA describe(const fs::directory_entry& entry, const std::string& name)
{
    WIN32_FIND_DATA data;
    std::error_code error;
    // This follows links, so a link to a folder is described as a folder.
    if (entry.is_directory(error)) {
        data.dwFileAttributes = FILE_ATTRIBUTE_DIRECTORY;
    } else {
        const std::uintmax_t size = entry.file_size(error);
        if (!error) {
            // The 64-bit size is split in two: 5 GiB is 0x140000000, which gives 0x40000000 low
            // and 1 high. When the size cannot be read, neither half is set.
            data.nFileSizeLow = static_cast<DWORD>(size & 0xFFFFFFFFu);
            data.nFileSizeHigh = static_cast<DWORD>(size >> 32);
        }
        const fs::perms perms = entry.status(error).permissions();
        data.dwFileAttributes = (perms & fs::perms::owner_write) != fs::perms::none ? FILE_ATTRIBUTE_NORMAL
                                                                                     : FILE_ATTRIBUTE_READONLY;
    }
    // A longer name is cut, so the copy never reaches the last character of the field.
    std::memcpy(data.cFileName, name.c_str(), std::min<std::size_t>(name.size(), MAX_PATH - 1));
    return data;
}

// Calls visit(entry, name) for every entry of folder whose name matches pattern, in name order.
template <typename Visit>
void forEachMatch(const std::string& folder, std::string_view pattern, Visit visit)
{
    std::error_code error;
    std::vector<std::pair<std::string, fs::directory_entry>> matches;
    // The iterator leaves out "." and "..". An error ends the loop, and the entries matched until
    // then are still visited; a folder that cannot be opened simply gives no visits.
    for (fs::directory_iterator it(folder.empty() ? "." : folder, error), end; !error && it != end; it.increment(error)) {
        std::string name = it->path().filename().string();
        if (platform::MatchesPattern(name, pattern))
            matches.emplace_back(std::move(name), *it);
    }
    // The file system hands entries out in no fixed order, so they are collected before the first
    // visit. The comparison is by byte: "B" comes before "a".
    std::sort(matches.begin(), matches.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (const auto& [name, entry] : matches)
        visit(entry, name);
}

// What the listed entry is: the listing's own type, a look at the entry (not following a link)
// only where the file system gives none. Nothing when that look fails.
std::optional<platform::EntryType> entryTypeOf(int folder, const dirent& entry)
{
    switch (entry.d_type) {
    case DT_REG:
        return platform::EntryType::File;
    case DT_DIR:
        return platform::EntryType::Folder;
    case DT_LNK:
        return platform::EntryType::Link;
    // Some file systems do not report a type while listing; only these entries pay for the extra
    // call below.
    case DT_UNKNOWN:
        break;
    default:
        return platform::EntryType::Other;
    }
    struct stat info {};
    // The name is resolved against the open folder, so the answer does not depend on the current
    // directory or on the folder's path still being the same.
    if (::fstatat(folder, entry.d_name, &info, AT_SYMLINK_NOFOLLOW) != 0)
        return std::nullopt;
    if (S_ISLNK(info.st_mode))
        return platform::EntryType::Link;
    if (S_ISREG(info.st_mode))
        return platform::EntryType::File;
    return S_ISDIR(info.st_mode) ? platform::EntryType::Folder : platform::EntryType::Other;
}

} // namespace

namespace platform {

// The pattern must cover the whole name, not just a part of it, and ASCII case is ignored.
bool MatchesPattern(std::string_view name, std::string_view pattern)
{
    // Taken literally this would demand a dot; here it also matches names without one, as Windows
    // does.
    if (pattern == "*.*")
        return true;
    // Greedy matching that remembers the last '*' and widens what it took when a later part fails.
    std::size_t n = 0, p = 0;
    std::size_t starPattern = std::string_view::npos, starName = 0;
    while (n < name.size()) {
        if (p < pattern.size() && pattern[p] == '*') {
            // The star first takes nothing; matching goes on with the pattern character after it.
            starPattern = p++;
            starName = n;
        } else if (p < pattern.size() && (pattern[p] == '?' || foldCase(pattern[p]) == foldCase(name[n]))) {
            ++n;
            ++p;
        } else if (starPattern != std::string_view::npos) {
            // Lets the last star take one more character and starts again behind it. For "abcbd"
            // against "a*bd", the first "b" fits but "c" is not "d"; the star grows to "b", then
            // to "bc", and "bd" matches the rest. Earlier stars need no second try, since their
            // shortest match leaves the most text for what follows.
            p = starPattern + 1;
            n = ++starName;
        } else {
            return false;
        }
    }
    // Stars left over match nothing, so "a*" accepts "a"; any other leftover means the name was
    // too short.
    while (p < pattern.size() && pattern[p] == '*')
        ++p;
    return p == pattern.size();
}

bool MatchesAnyPattern(std::string_view name, std::string_view patternList)
{
    while (!patternList.empty()) {
        const std::size_t end = patternList.find_first_of(";,");
        // For the last pattern end is npos, and substr then takes everything that remains.
        const std::string_view pattern = trimBlanks(patternList.substr(0, end));
        // Empty pieces, as in "*.bmp;;*.png", are passed over, so an empty list matches no name at
        // all.
        if (!pattern.empty() && MatchesPattern(name, pattern))
            return true;
        if (end == std::string_view::npos)
            break;
        patternList.remove_prefix(end + 1);
    }
    return false;
}

std::vector<std::string> ListFolder(PathText folder, std::string_view pattern, ListKind kind)
{
    std::vector<std::string> names;
    forEachMatch(folder.str(), pattern, [&](const fs::directory_entry& entry, const std::string& name) {
        std::error_code error;
        const bool isFolder = entry.is_directory(error);
        // For a kind other than All, an entry stays when "folders wanted" equals "is a folder". A
        // link to a folder counts as a folder, because is_directory follows it.
        if (kind == ListKind::All || (kind == ListKind::Folders) == isFolder)
            names.push_back(name);
    });
    return names;
}

std::string FindFileNoCase(PathText folder, std::string_view name)
{
    // The name is used as a pattern further down, so one with a wildcard is refused; otherwise it
    // could find a different file.
    if (folder.empty() || name.empty() || name.find_first_of("*?") != std::string_view::npos)
        return std::string();
    const std::string exact = PathJoin(folder, name);
    // The exact spelling wins over other spellings and saves reading the folder.
    if (FileExists(exact))
        return exact;
    // Several names may differ only in case. The list is sorted by byte, so of "README" and
    // "Readme" the first is taken, in every run.
    const std::vector<std::string> found = ListFolder(folder, name);
    return found.empty() ? std::string() : PathJoin(folder, found.front());
}

std::vector<FolderEntry> ListFolderEntries(PathText folder)
{
    std::vector<FolderEntry> entries;
    DIR* dir = ::opendir(folder.str().c_str());
    // A folder that cannot be opened gives the same empty list as an empty folder.
    if (!dir)
        return entries;
    // readdir may reuse its entry at the next call, so the name is copied into a string before the
    // loop goes on. The order is that of the file system, not sorted as in ListFolder.
    while (const dirent* entry = ::readdir(dir)) {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        const std::optional<EntryType> type = entryTypeOf(::dirfd(dir), *entry);
        if (!type)
            break;
        entries.push_back({std::string(name), *type});
    }
    ::closedir(dir);
    return entries;
}

} // namespace platform

HANDLE FindFirstFile(LPCSTR pattern, WIN32_FIND_DATA* data)
{
    if (!pattern || !*pattern || !data) {
        platform::detail::Fail(ERROR_INVALID_PARAMETER);
        return INVALID_HANDLE_VALUE;
    }
    auto search = std::make_unique<FindSearch>();
    const std::string folder = platform::FolderOf(pattern);
    // The whole listing is read now, and FindNextFile only walks through this copy: files created
    // or deleted later do not change a running search.
    forEachMatch(folder, platform::FileNameOf(pattern), [&](const fs::directory_entry& entry, const std::string& name) {
        search->entries.push_back(describe(entry, name));
    });
    if (search->entries.empty()) {
        // Tells an existing folder without a match from a folder that is not there.
        platform::detail::Fail(platform::FolderExists(folder.empty() ? "." : folder) ? 2 : ERROR_PATH_NOT_FOUND);
        return INVALID_HANDLE_VALUE;
    }
    *data = search->entries[search->next++];
    platform::detail::Succeed();
    // The table takes over the search, which lives until FindClose removes it. The first entry was
    // copied out before, because search is empty after the move.
    return searches().Add(std::move(search));
}

BOOL FindNextFile(HANDLE handle, WIN32_FIND_DATA* data)
{
    FindSearch* search = searches().Find(handle);
    if (!search || !data)
        return platform::detail::Fail(ERROR_INVALID_PARAMETER);
    // next does not move here, so further calls keep answering ERROR_NO_MORE_FILES until the
    // handle is closed.
    if (search->next >= search->entries.size())
        return platform::detail::Fail(ERROR_NO_MORE_FILES);
    *data = search->entries[search->next++];
    return platform::detail::Succeed();
}

BOOL FindClose(HANDLE handle)
{
    return searches().Remove(handle) ? platform::detail::Succeed() : platform::detail::Fail(ERROR_INVALID_PARAMETER);
}
