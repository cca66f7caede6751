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

namespace zipdetail {
namespace {

// The note of the archive at path while the file there is still the one written; null otherwise.
const WrittenArchive* WrittenAndUnchanged(const std::string& archivePath)
{
    const std::string key = ArchiveKey(archivePath);
    for (const WrittenArchive& archive : Written())
        if (archive.key == key)
            return StampOf(archivePath) == archive.stamp ? &archive : nullptr;
    return nullptr;
}

} // namespace
} // namespace zipdetail

namespace zipfiles {

std::vector<std::string> EntriesHeldUnchanged(const std::string& archivePath)
{
    using namespace zipdetail;
    std::vector<std::string> held;
    if (const WrittenArchive* archive = WrittenAndUnchanged(archivePath))
        for (const PackedFile& file : archive->files)
            if (StampOf(file.path) == file.stamp)
                held.push_back(file.entryName);
    return held;
}

bool IsArchiveAsWritten(const std::string& archivePath)
{
    return zipdetail::WrittenAndUnchanged(archivePath) != nullptr;
}

} // namespace zipfiles
