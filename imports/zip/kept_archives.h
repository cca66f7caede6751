// Archives this process wrote or extracted lately, kept in memory with their bytes and the disk
// version of each file they hold as it was then; for one it wrote, also the version of the archive
// file itself. They answer three questions:
// - a file still at its entry's version holds exactly that entry's bytes, so a new archive copies
//   the entry's compressed bytes instead of deflating the file again (KeptArchiveReader): saving a
//   project packs files that mostly did not change since it was opened or last saved;
// - the same files packed again for the same archive give the same bytes, written again without
//   building them (WrittenBytesFor): a save packs the project archive for its backup copy and
//   again for the store, right after;
// - which files an archive still holds as they are on disk (held_entries.h), for the store.
#pragma once

#include "platform/ziparchive.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace zipdetail {

// A file's disk version. Every writer of the program replaces a file by renaming a new one over
// it, and a write in place changes the times, so an equal version means equal bytes.
struct FileStamp
{
    unsigned long long device = 0;
    unsigned long long inode = 0;
    long long size = 0;
    long long modified = 0;   // nanoseconds
    long long changed = 0;    // nanoseconds, status change
    bool operator==(const FileStamp&) const = default;
};

// Nothing when the file cannot be looked at.
std::optional<FileStamp> StampOf(const std::string& path);

// How an archive's path is known among the archives kept: absolute and normal.
std::string ArchiveKey(const std::string& path);

// An entry of a kept archive: its name, the file it was packed from or extracted to, the version
// that file had on disk then, and its place in the archive.
struct KeptEntry
{
    std::string name;
    std::string path;
    FileStamp stamp;
    std::uint64_t index = 0;
    bool operator==(const KeptEntry&) const = default;
};

// Keeps the archive at path, just extracted, with its entries' files (replacing what was kept for
// that path); the oldest kept archive of another path goes when there are too many.
void KeepArchive(const std::string& path, std::shared_ptr<const std::string> bytes, std::vector<KeptEntry> entries);
// The same for an archive just written at path from its entries' files: the archive file's own
// version is kept too.
void KeepWrittenArchive(const std::string& path, std::shared_ptr<const std::string> bytes,
                        std::vector<KeptEntry> entries);
// The bytes this process last wrote for the archive at path when they were packed from exactly
// these files at these versions (the archive file itself may have gone since); null otherwise.
std::shared_ptr<const std::string> WrittenBytesFor(const std::string& path, const std::vector<KeptEntry>& entries);

// The kept archives for one write, each opened when a file is first found in it. Their entries
// stay readable while this lives, so it must outlive the archive that copies from them.
class KeptArchiveReader
{
public:
    KeptArchiveReader();
    ~KeptArchiveReader();
    KeptArchiveReader(const KeptArchiveReader&) = delete;
    KeptArchiveReader& operator=(const KeptArchiveReader&) = delete;

    struct Found
    {
        const platform::ZipReadArchive* archive = nullptr;   // null when no kept archive holds the file
                                                             // at that version
        std::uint64_t index = 0;
    };
    Found Find(const std::string& entryName, const FileStamp& stamp) const;

private:
    struct Source
    {
        std::string key;
        std::shared_ptr<const std::string> bytes;
        std::vector<KeptEntry> entries;
        mutable std::unique_ptr<platform::ZipReadArchive> archive;   // opened at its first match
        mutable bool unreadable = false;
    };
    // The kept archive opened, or null where libzip cannot read its bytes.
    const platform::ZipReadArchive* Opened(const Source& source) const;

    std::vector<Source> m_sources;
};

} // namespace zipdetail
