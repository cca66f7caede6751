#include "imports/zip/kept_archives.h"

#include "imports/zip/held_entries.h"

#include <filesystem>
#include <sys/stat.h>

namespace zipdetail {

namespace {

// A project's scenario has two archives, its project files and its data.
constexpr std::size_t kKeptArchives = 2;

struct KeptArchive
{
    std::string key;
    std::shared_ptr<const std::string> bytes;
    std::vector<KeptEntry> entries;
    bool writtenHere = false;                  // written by this process, not extracted
    std::optional<FileStamp> writtenVersion;   // the archive file's version right after that write
};

std::vector<KeptArchive>& Kept()
{
    static std::vector<KeptArchive> kept;   // oldest first
    return kept;
}

long long Nanoseconds(const timespec& time) { return time.tv_sec * 1000000000LL + time.tv_nsec; }

void Keep(KeptArchive archive)
{
    std::vector<KeptArchive>& kept = Kept();
    std::erase_if(kept, [&archive](const KeptArchive& each) { return each.key == archive.key; });
    if (kept.size() >= kKeptArchives)
        kept.erase(kept.begin());
    kept.push_back(std::move(archive));
}

const KeptArchive* KeptAt(const std::string& path)
{
    const std::string key = ArchiveKey(path);
    for (const KeptArchive& archive : Kept())
        if (archive.key == key)
            return &archive;
    return nullptr;
}

// The archive kept for path while the file there is still the one this process wrote.
const KeptArchive* WrittenAndUnchanged(const std::string& path)
{
    const KeptArchive* archive = KeptAt(path);
    return archive && archive->writtenVersion && StampOf(path) == archive->writtenVersion ? archive : nullptr;
}

} // namespace

std::optional<FileStamp> StampOf(const std::string& path)
{
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0)
        return std::nullopt;
    return FileStamp{static_cast<unsigned long long>(info.st_dev), static_cast<unsigned long long>(info.st_ino),
                     static_cast<long long>(info.st_size), Nanoseconds(info.st_mtim), Nanoseconds(info.st_ctim)};
}

std::string ArchiveKey(const std::string& path)
{
    std::error_code error;
    const std::filesystem::path absolute = std::filesystem::absolute(path, error);
    return error ? path : absolute.lexically_normal().string();
}

void KeepArchive(const std::string& path, std::shared_ptr<const std::string> bytes, std::vector<KeptEntry> entries)
{
    Keep({ArchiveKey(path), std::move(bytes), std::move(entries), false, std::nullopt});
}

void KeepWrittenArchive(const std::string& path, std::shared_ptr<const std::string> bytes,
                        std::vector<KeptEntry> entries)
{
    Keep({ArchiveKey(path), std::move(bytes), std::move(entries), true, StampOf(path)});
}

std::shared_ptr<const std::string> WrittenBytesFor(const std::string& path, const std::vector<KeptEntry>& entries)
{
    const KeptArchive* archive = KeptAt(path);
    return archive && archive->writtenHere && archive->entries == entries ? archive->bytes : nullptr;
}

KeptArchiveReader::KeptArchiveReader()
{
    for (const KeptArchive& kept : Kept())
        m_sources.push_back({kept.key, kept.bytes, kept.entries, nullptr, false});
}

KeptArchiveReader::~KeptArchiveReader() = default;

// The bytes are this process's own, built here or checked entry by entry when extracted, and
// unchanged in memory since: the central directory is all that needs reading.
const platform::ZipReadArchive* KeptArchiveReader::Opened(const Source& source) const
{
    using platform::ZipReadArchive;
    if (!source.archive && !source.unreadable) {
        source.archive = std::make_unique<ZipReadArchive>(source.bytes, source.key, ZipReadArchive::Check::DirectoryOnly);
        source.unreadable = !source.archive->IsOpen();
    }
    return source.unreadable ? nullptr : source.archive.get();
}

KeptArchiveReader::Found KeptArchiveReader::Find(const std::string& entryName, const FileStamp& stamp) const
{
    for (const Source& source : m_sources) {
        for (const KeptEntry& entry : source.entries) {
            if (entry.name == entryName && entry.stamp == stamp) {
                if (const platform::ZipReadArchive* archive = Opened(source))
                    return {archive, entry.index};
            }
        }
    }
    return {};
}

} // namespace zipdetail

namespace zipfiles {

std::vector<std::string> EntriesHeldUnchanged(const std::string& archivePath)
{
    using namespace zipdetail;
    std::vector<std::string> held;
    if (const KeptArchive* archive = WrittenAndUnchanged(archivePath))
        for (const KeptEntry& entry : archive->entries)
            if (StampOf(entry.path) == entry.stamp)
                held.push_back(entry.name);
    return held;
}

bool IsArchiveAsWritten(const std::string& archivePath)
{
    return zipdetail::WrittenAndUnchanged(archivePath) != nullptr;
}

} // namespace zipfiles
