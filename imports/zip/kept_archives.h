// Archives this process wrote or extracted lately, kept in memory with the disk version of each
// file they hold as it was then. A file still at that version holds exactly its entry's bytes, so
// a new archive copies that entry's compressed bytes instead of deflating the file again: saving
// a project packs files that mostly did not change since it was opened or last saved.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>
#include <zip.h>

namespace zipdetail {

class ReadArchive;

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

// How an archive's path is known among the archives kept or noted: absolute and normal.
std::string ArchiveKey(const std::string& path);

// An entry of a kept archive and the version its file had on disk.
struct KeptEntry
{
    std::string name;
    FileStamp stamp;
    zip_uint64_t index = 0;
};

// Keeps the archive at path (replacing what was kept for that path) with its entries' files; the
// oldest kept archive of another path goes when there are too many.
void KeepArchive(const std::string& path, std::shared_ptr<const std::string> bytes, std::vector<KeptEntry> entries);

// The kept archives opened for one write. Their entries stay readable while this lives, so it
// must outlive the archive that copies from them.
class KeptArchiveReader
{
public:
    KeptArchiveReader();
    ~KeptArchiveReader();
    KeptArchiveReader(const KeptArchiveReader&) = delete;
    KeptArchiveReader& operator=(const KeptArchiveReader&) = delete;

    struct Found
    {
        zip_t* archive = nullptr;   // null when no kept archive holds the file at that version
        zip_uint64_t index = 0;
    };
    Found Find(const std::string& entryName, const FileStamp& stamp) const;

private:
    struct Open
    {
        std::unique_ptr<ReadArchive> archive;
        std::vector<KeptEntry> entries;
    };
    std::vector<Open> m_open;
};

} // namespace zipdetail
