#include "imports/project_model/storedcopy.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/object_file/object_text_format.h"
#include "imports/project_model/archivelock.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/projectpaths.h"
#include "imports/zip/held_entries.h"
#include "platform/atomicfile.h"
#include "platform/durablenames.h"
#include "platform/filelock.h"
#include "platform/files.h"
#include "platform/folderswap.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace projmodel {
namespace {

// The new stored folder, built beside the stored one: ".vlnew.<scenario>.<random tag>".
constexpr const char* kStagingPrefix = ".vlnew.";
// The stored folder stepping aside where the file system cannot swap two folders.
constexpr const char* kAsidePrefix = ".vlold.";
constexpr const char* kIndexRecord = "Projects";

// Files of a folder that belong to the scenario's data: not its lock, session or work files.
bool IsScenarioFile(const std::string& name)
{
    return !baseobj::EqualNoCase(platform::ExtensionOf(name), ".lck") && name != kCacheInfoFile &&
           name.rfind(kCacheWorkPrefix, 0) != 0;
}

bool IsArchive(const std::string& name)
{
    const std::string extension = baseobj::FoldCase(platform::ExtensionOf(name));
    return extension == ".vzp" || extension == ".vzt" || extension == ".szp";
}

bool IsArchiveOrObjectFile(const std::string& name)
{
    const std::string extension = baseobj::FoldCase(platform::ExtensionOf(name));
    return IsArchive(name) || extension == ".tjq" || (extension.size() == 4 && extension.compare(0, 3, ".d0") == 0);
}

// The files of the working copy that one of its archives, packed by this process right before the
// store, holds as they are now. The stored archive brings them back at the next open, and the
// save clears their loose copies from the stored folder anyway: they are not copied there.
std::set<std::string> HeldByArchives(const std::string& workingFolder, const std::vector<std::string>& names)
{
    std::set<std::string> held;
    for (const std::string& name : names)
        if (IsArchive(name))
            for (std::string& entry : zipfiles::EntriesHeldUnchanged(platform::PathJoin(workingFolder, name)))
                held.insert(std::move(entry));
    return held;
}

// The most a copy holds in memory at a time.
constexpr std::size_t kCopyPieceBytes = std::size_t{1} << 20;

bool WriteAllBytes(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t written = ::write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return false;
        bytes.remove_prefix(static_cast<std::size_t>(written));
    }
    return true;
}

// Reads the file through a piece of memory at a time and hands each piece to write: a copy read
// whole first would fill a buffer the size of the file before reading into it. False when the
// file cannot be read or write refuses a piece.
template <typename Write>
bool ReadInPieces(const std::string& from, Write&& write)
{
    const int source = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (source < 0)
        return false;
    struct stat info {};
    const bool sized = ::fstat(source, &info) == 0 && S_ISREG(info.st_mode);
    const std::size_t size = sized ? static_cast<std::size_t>(info.st_size) : 0;
    const std::size_t pieceBytes = std::clamp<std::size_t>(size + 1, 1, kCopyPieceBytes);
    const std::unique_ptr<char[]> piece(new char[pieceBytes]);
    bool copied = true;
    while (copied) {
        const ssize_t read = ::read(source, piece.get(), pieceBytes);
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0) {
            copied = read == 0;
            break;
        }
        copied = write(std::string_view(piece.get(), static_cast<std::size_t>(read)));
    }
    ::close(source);
    return copied;
}

// Copies as the program writes its files: whole or not at all, in place of the target. The
// target's folder is the caller's to flush.
bool CopyFileBytes(const std::string& from, const std::string& to)
{
    platform::AtomicFileWriter writer;
    return writer.Open(to) && ReadInPieces(from, [&](std::string_view piece) { return writer.Write(piece); }) &&
           writer.Commit(nullptr, nullptr, platform::AtomicFileWriter::FolderFlush::ByCaller);
}

// Copies into a file made for it; with flush, its bytes are on disk when this answers true.
bool CopyToNewFile(const std::string& from, const std::string& to, bool flush)
{
    const int target = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (target < 0)
        return false;
    const bool copied = ReadInPieces(from, [&](std::string_view piece) { return WriteAllBytes(target, piece); }) &&
                        (!flush || ::fsync(target) == 0);
    return ::close(target) == 0 && copied;
}

// Writes a file of the staging folder straight under its name: no reader sees that folder before
// it takes the stored folder's place, so a temporary name and a rename per file add nothing. The
// file is flushed here; the folder's entries once, when the folder is complete.
bool CopyIntoStaging(const std::string& from, const std::string& to)
{
    return CopyToNewFile(from, to, true);
}

bool FlushFileBytes(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0;
    return ::close(fd) == 0 && flushed;
}

// An archive of the working copy goes into the staging folder as the same file (a hard link), so
// that its bytes are not read and written again: archives are only ever replaced by renaming a new
// file over them, never rewritten in place, so the stored copy cannot change with the working one.
// Its bytes are flushed, unless it is still the archive this process's pack wrote and flushed (the
// link changes that file's status time, so this is asked first); a copy where no link can be made.
bool PutArchiveIntoStaging(const std::string& from, const std::string& to)
{
    const bool flushedByPack = zipfiles::IsArchiveAsWritten(from);
    if (::link(from.c_str(), to.c_str()) != 0)
        return CopyIntoStaging(from, to);
    if (flushedByPack || FlushFileBytes(to))
        return true;
    std::remove(to.c_str());
    return false;
}

// A stored archive goes into a fresh working copy as the same file (a hard link), which the unpack
// then takes apart: archives are only ever replaced by renaming a new file over them, never
// rewritten in place, so the stored archive cannot change with the working one, and its bytes
// are on disk already. A copy where no link can be made.
bool LinkStoredArchive(const std::string& from, const std::string& to)
{
    return ::link(from.c_str(), to.c_str()) == 0 || CopyFileBytes(from, to);
}

void Remove(const std::string& path)
{
    std::error_code ignored;
    fs::remove(path, ignored);
}

bool Rename(const std::string& from, const std::string& to) { return std::rename(from.c_str(), to.c_str()) == 0; }

// Whether name is a work folder of the scenario: the prefix, the scenario, a dot and exactly a
// random tag, so that the work of a scenario named "<scenario>.<more>" never counts.
bool IsWorkFolderOf(const std::string& name, const char* prefix, const std::string& scenario)
{
    const std::string start = prefix + scenario + '.';
    if (name.size() != start.size() + kRandomTagLength || name.compare(0, start.size(), start) != 0)
        return false;
    return std::all_of(name.begin() + static_cast<std::ptrdiff_t>(start.size()), name.end(),
                       [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; });
}

std::vector<std::string> WorkFoldersOf(const std::string& projectFolder, const char* prefix, const std::string& scenario)
{
    std::vector<std::string> found;
    for (const std::string& name : platform::ListFolder(projectFolder, "*", platform::ListKind::Folders))
        if (IsWorkFolderOf(name, prefix, scenario))
            found.push_back(platform::PathJoin(projectFolder, name));
    return found;
}

// A store killed between stepping the stored folder aside and putting the new one in its place
// left the stored folder whole under its aside name: it goes back.
void RecoverInterruptedStore(const std::string& projectFolder, const std::string& scenario)
{
    const std::string stored = platform::PathJoin(projectFolder, scenario);
    if (platform::FolderExists(stored))
        return;
    for (const std::string& aside : WorkFoldersOf(projectFolder, kAsidePrefix, scenario))
        if (Rename(aside, stored))
            return;
}

// Work folders killed stores left. Only the lock's holder stores, so while it is ours any other
// store's folder belongs to a store that is refused or dead.
void RemoveLeftoverWork(const std::string& projectFolder, const std::string& scenario)
{
    for (const char* prefix : {kStagingPrefix, kAsidePrefix})
        for (const std::string& folder : WorkFoldersOf(projectFolder, prefix, scenario))
            platform::DeleteTree(folder);
}

// Puts an entry of the stored folder into the new one as the same file (a hard link; a copy
// where the file system has none); folders entry by entry, each flushed when complete, as the
// staging folder itself is.
bool CarryEntry(const fs::path& from, const fs::path& to)
{
    std::error_code error;
    const fs::file_status status = fs::symlink_status(from, error);
    if (error)
        return false;
    if (fs::is_symlink(status)) {
        fs::copy_symlink(from, to, error);
        return !error;
    }
    if (fs::is_directory(status)) {
        if (!fs::create_directory(to, from, error))
            return false;
        for (fs::directory_iterator it(from, error), end; !error && it != end; it.increment(error))
            if (!CarryEntry(it->path(), to / it->path().filename()))
                return false;
        return !error && platform::FlushFolder(to.string());
    }
    fs::create_hard_link(from, to, error);
    if (error) {
        error.clear();
        fs::copy_file(from, to, error);
    }
    return !error;
}

// The new stored folder: the working copy's files to store, flushed, but those its archives hold,
// and every other entry of the stored folder, its lock among them, carried over as it is (a
// loose copy of a file the archives hold is not); then the folder's entries are flushed, so that
// what takes the stored folder's place is complete on disk.
bool BuildStaging(const std::string& staging, const std::string& workingFolder, const std::vector<std::string>& names,
                  const std::set<std::string>& held, const std::string& archiveFolder)
{
    std::error_code error;
    if (!fs::create_directory(staging, archiveFolder, error))
        return false;
    for (const std::string& name : names) {
        if (held.count(name))
            continue;
        const std::string from = platform::PathJoin(workingFolder, name);
        const std::string to = platform::PathJoin(staging, name);
        if (!(IsArchive(name) ? PutArchiveIntoStaging(from, to) : CopyIntoStaging(from, to)))
            return false;
    }
    for (fs::directory_iterator it(archiveFolder, error), end; !error && it != end; it.increment(error)) {
        const std::string name = it->path().filename().string();
        const bool replaced = held.count(name) || std::find(names.begin(), names.end(), name) != names.end();
        if (!replaced && name.rfind(kCacheWorkPrefix, 0) != 0 && !CarryEntry(it->path(), fs::path(staging) / name))
            return false;
    }
    return !error && platform::FlushFolder(staging);
}

// The new folder takes the stored folder's place in one step. Where folders cannot be swapped,
// the stored folder steps aside first and comes back when the new one cannot take its place.
// The project folder is flushed after the swap, so that the stored folder a save reports stays
// in place after a crash.
bool PutInPlace(const std::string& staging, const std::string& archiveFolder, const std::string& aside)
{
    const std::string projectFolder = fs::path(archiveFolder).parent_path().string();
    if (platform::ExchangePaths(staging, archiveFolder)) {
        platform::FlushFolder(projectFolder);
        return true;
    }
    if (!Rename(archiveFolder, aside))
        return false;
    if (Rename(staging, archiveFolder)) {
        platform::FlushFolder(projectFolder);
        platform::DeleteTree(aside);
        return true;
    }
    Rename(aside, archiveFolder);
    return false;
}

} // namespace

bool CopyStoredScenario(const std::string& archiveFolder, const std::string& workingFolder)
{
    for (const std::string& name : platform::ListFolder(archiveFolder)) {
        if (!IsScenarioFile(name))
            continue;
        const std::string from = platform::PathJoin(archiveFolder, name);
        const std::string to = platform::PathJoin(workingFolder, name);
        if (!(IsArchive(name) ? LinkStoredArchive(from, to) : CopyFileBytes(from, to)))
            return false;
    }
    // The copy's names, each file flushed already, are made durable together.
    return platform::FlushFolder(workingFolder);
}

bool StoreWorkingCopy(const std::string& workingFolder, const std::string& archiveFolder, bool notPacked)
{
    std::vector<std::string> names;
    for (const std::string& name : platform::ListFolder(workingFolder))
        if (IsScenarioFile(name) && (notPacked || IsArchiveOrObjectFile(name)))
            names.push_back(name);
    const fs::path stored(archiveFolder);
    const std::string projectFolder = stored.parent_path().string();
    const std::string scenario = stored.filename().string();
    RecoverInterruptedStore(projectFolder, scenario);
    if (!platform::FolderExists(archiveFolder) || !TakeArchiveLock(archiveFolder))
        return false;
    RemoveLeftoverWork(projectFolder, scenario);
    const std::string tag = RandomTag();
    const std::string staging = platform::PathJoin(projectFolder, kStagingPrefix + scenario + '.' + tag);
    const std::string aside = platform::PathJoin(projectFolder, kAsidePrefix + scenario + '.' + tag);
    // Who holds the lock is read from the new folder's link to it, the moment before the new
    // folder takes the stored one's place: another instance's lock refuses the store.
    const std::set<std::string> held = notPacked ? std::set<std::string>() : HeldByArchives(workingFolder, names);
    const bool placed = BuildStaging(staging, workingFolder, names, held, archiveFolder) &&
                        ArchiveLockHolderOf(staging) == ArchiveLockHolder::Ours &&
                        PutInPlace(staging, archiveFolder, aside);
    platform::DeleteTree(staging);   // after the swap, the old stored folder
    return placed;
}

void RecoverStoredFolder(const std::string& archiveFolder)
{
    const fs::path stored(archiveFolder);
    RecoverInterruptedStore(stored.parent_path().string(), stored.filename().string());
}

void RemoveWorkOfKilledStores(const std::string& archiveFolder)
{
    const fs::path stored(archiveFolder);
    RemoveLeftoverWork(stored.parent_path().string(), stored.filename().string());
}

namespace {

// What a change of the index did to its copy.
enum class IndexChange
{
    Failed,
    Unchanged,
    Changed,
};

// A private copy to work on: it never becomes the index itself (a change writes the copy anew,
// flushed, before it takes the index's place), so it needs no flush of its own.
bool CopyForWork(const std::string& from, const std::string& to)
{
    return CopyToNewFile(from, to, false);
}

// Whether the index lists the project, read from the index file as it stands. Nothing when the
// file is missing or not an object file of this format: the object-file calls decide then.
std::optional<bool> IndexListsProject(const std::string& index, const std::string& project)
{
    const std::optional<std::string> text = platform::ReadWholeFile(index);
    objfile::RecordSet records;
    if (!text || !objfile::ParseObjectFile(*text, &records))
        return std::nullopt;
    const objfile::Record* listed = records.Find(kIndexRecord);
    return listed && listed->FindSlot(project).has_value();
}

// Changes the index under its file lock: the index is read into a temporary object file, changed
// through the object-file calls and renamed over "Projects.obi", whose folder is then flushed so
// that the change outlives a crash. An index the change left as it was is not written again;
// one that already is as wanted (unchanged(index) says so) gets no work copy either.
template <typename Unchanged, typename Change>
bool ChangeProjectsIndex(const std::string& location, Unchanged&& unchanged, Change&& change)
{
    const std::string index = platform::PathJoin(location, kProjectsIndexFile);
    platform::ScopedFileLock lock(index);
    if (!lock.Held())
        return false;
    if (unchanged(index))
        return true;
    const std::string work = platform::PathJoin(location, ".vlindex");
    const std::string workDisk = work + ".tjq";
    Remove(workDisk);
    if (platform::FileExists(index) && !CopyForWork(index, workDisk))
        return false;
    baseobj::FileHold hold(work);
    const IndexChange result = hold.LoadOrCreate() ? change(work.c_str()) : IndexChange::Failed;
    bool done = result == IndexChange::Unchanged || (result == IndexChange::Changed && hold.Commit());
    hold.ReleaseAll();
    if (done && result == IndexChange::Changed)
        done = Rename(workDisk, index) && platform::FlushFolder(location);
    Remove(workDisk);
    return done;
}

} // namespace

bool AddToProjectsIndex(const std::string& location, const std::string& project)
{
    // A project saved again is listed already: the usual case reads the index and no more.
    const auto alreadyListed = [&](const std::string& index) {
        return IndexListsProject(index, project).value_or(false);
    };
    return ChangeProjectsIndex(location, alreadyListed, [&](const char* file) {
        CString listed;
        if (_vl_ld_10(file, kIndexRecord, project.c_str(), listed))
            return IndexChange::Unchanged;
        return _vl_ld_20(file, kIndexRecord) && _vl_ld_21(file, kIndexRecord, project.c_str()) ? IndexChange::Changed
                                                                                             : IndexChange::Failed;
    });
}

bool RemoveFromProjectsIndex(const std::string& location, const std::string& project)
{
    const auto unchecked = [](const std::string&) { return false; };
    return ChangeProjectsIndex(location, unchecked, [&](const char* file) {
        if (!_vl_ld_20(file, kIndexRecord))
            return IndexChange::Failed;
        _vl_ld_24(file, kIndexRecord, project.c_str());
        return IndexChange::Changed;
    });
}

} // namespace projmodel
