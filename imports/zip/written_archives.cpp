#include "imports/zip/written_archives.h"

#include "imports/zip/held_entries.h"

#include <optional>

namespace zipdetail {

namespace {

// A save writes the project archive twice (its backup copy, then the store) and the data archive
// once; a few notes cover them.
constexpr std::size_t kNotedArchives = 4;

struct WrittenArchive
{
    std::string key;
    FileStamp stamp;
    std::vector<PackedFile> files;
};

std::vector<WrittenArchive>& Written()
{
    static std::vector<WrittenArchive> written;   // oldest first
    return written;
}

} // namespace

void NoteWrittenArchive(const std::string& path, std::vector<PackedFile> files)
{
    const std::string key = ArchiveKey(path);
    std::vector<WrittenArchive>& written = Written();
    std::erase_if(written, [&key](const WrittenArchive& archive) { return archive.key == key; });
    const std::optional<FileStamp> stamp = StampOf(path);
    if (!stamp)
        return;
    if (written.size() >= kNotedArchives)
        written.erase(written.begin());
    written.push_back({key, *stamp, std::move(files)});
}

} // namespace zipdetail

namespace zipfiles {

std::vector<std::string> EntriesHeldUnchanged(const std::string& archivePath)
{
    using namespace zipdetail;
    const std::string key = ArchiveKey(archivePath);
    std::vector<std::string> held;
    for (const WrittenArchive& archive : Written()) {
        if (archive.key != key || StampOf(archivePath) != archive.stamp)
            continue;
        for (const PackedFile& file : archive.files)
            if (StampOf(file.path) == file.stamp)
                held.push_back(file.entryName);
    }
    return held;
}

} // namespace zipfiles
