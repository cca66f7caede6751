#include "imports/zip/kept_archives.h"

#include "imports/zip/zip_archive.h"

#include <filesystem>
#include <sys/stat.h>

namespace zipdetail {

namespace {

// A project's scenario has two archives, its project files and its data.
constexpr std::size_t kKeptArchives = 2;

struct KeptArchive
{
    std::string path;
    std::shared_ptr<const std::string> bytes;
    std::vector<KeptEntry> entries;
};

std::vector<KeptArchive>& Kept()
{
    static std::vector<KeptArchive> kept;   // oldest first
    return kept;
}

long long Nanoseconds(const timespec& time) { return time.tv_sec * 1000000000LL + time.tv_nsec; }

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
    const std::string key = ArchiveKey(path);
    std::vector<KeptArchive>& kept = Kept();
    std::erase_if(kept, [&key](const KeptArchive& archive) { return archive.path == key; });
    if (kept.size() >= kKeptArchives)
        kept.erase(kept.begin());
    kept.push_back({key, std::move(bytes), std::move(entries)});
}

KeptArchiveReader::KeptArchiveReader()
{
    for (const KeptArchive& kept : Kept()) {
        auto archive = std::make_unique<ReadArchive>(kept.bytes, kept.path);
        if (archive->IsOpen())
            m_open.push_back({std::move(archive), kept.entries});
    }
}

KeptArchiveReader::~KeptArchiveReader() = default;

KeptArchiveReader::Found KeptArchiveReader::Find(const std::string& entryName, const FileStamp& stamp) const
{
    for (const Open& open : m_open) {
        for (const KeptEntry& entry : open.entries) {
            if (entry.name == entryName && entry.stamp == stamp)
                return {open.archive->Get(), entry.index};
        }
    }
    return {};
}

} // namespace zipdetail
