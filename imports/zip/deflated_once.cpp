#include "imports/zip/deflated_once.h"

#include "platform/atomicfile.h"

#include <cstddef>
#include <ctime>
#include <map>
#include <string_view>

namespace zipdetail {

namespace {

// Below this size deflating a file again costs less than reading it to compare.
constexpr long long kSmallestShared = 64 * 1024;

constexpr long long kNanosecondsPerSecond = 1000000000LL;

std::time_t WriteTime(const FileStamp& stamp)
{
    return static_cast<std::time_t>(stamp.modified / kNanosecondsPerSecond);
}

// One content of several files: the file read first, and the files of the same bytes.
struct SharedContent
{
    std::size_t first = 0;
    std::unique_ptr<platform::MappedFile> bytes;
    std::vector<std::size_t> files;   // first included
};

// The contents of equal size that more than one file holds, each with its files.
std::vector<SharedContent> ContentsOfSeveralFiles(const std::vector<platform::ZipFileToAdd>& files,
                                                  const std::vector<KeptEntry>& inputs)
{
    std::map<long long, std::vector<std::size_t>> bySize;
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!files[i].packedIn && !files[i].inMemory && inputs[i].stamp.size >= kSmallestShared)
            bySize[inputs[i].stamp.size].push_back(i);
    std::vector<SharedContent> shared;
    for (const auto& [size, sameSize] : bySize) {
        if (sameSize.size() < 2)
            continue;
        std::vector<SharedContent> contents;
        for (const std::size_t file : sameSize) {
            auto bytes = std::make_unique<platform::MappedFile>();
            platform::FileVersion version;
            // A file that changed since it was looked at keeps its own deflation.
            if (!bytes->Open(files[file].diskPath, version) ||
                static_cast<long long>(bytes->Bytes().size()) != size)
                continue;
            SharedContent* same = nullptr;
            for (SharedContent& content : contents)
                if (content.bytes->Bytes() == bytes->Bytes())
                    same = &content;
            if (same)
                same->files.push_back(file);
            else
                contents.push_back({file, std::move(bytes), {file}});
        }
        for (SharedContent& content : contents)
            if (content.files.size() > 1)
                shared.push_back(std::move(content));
    }
    return shared;
}

} // namespace

void DeflatedOnce::Share(std::vector<platform::ZipFileToAdd>& files, const std::vector<KeptEntry>& inputs)
{
    const std::vector<SharedContent> shared = ContentsOfSeveralFiles(files, inputs);
    if (shared.empty())
        return;
    // Each content deflated from the bytes compared, so that every file of it gets exactly those.
    std::vector<platform::ZipFileToAdd> contents;
    for (const SharedContent& content : shared) {
        platform::ZipFileToAdd once{files[content.first].entryName, files[content.first].diskPath};
        once.inMemory = content.bytes->Bytes();
        once.modified = WriteTime(inputs[content.first].stamp);
        contents.push_back(std::move(once));
    }
    auto bytes = std::make_shared<std::string>();
    if (!platform::BuildZipArchive(contents, *bytes).IsEmpty())
        return;
    auto deflated = std::make_unique<platform::ZipReadArchive>(
        std::move(bytes), files[shared.front().first].diskPath, platform::ZipReadArchive::Check::DirectoryOnly);
    if (!deflated->IsOpen())
        return;
    for (std::size_t index = 0; index < shared.size(); ++index)
        for (const std::size_t file : shared[index].files) {
            files[file].packedIn = deflated.get();
            files[file].packedIndex = index;
            files[file].modified = WriteTime(inputs[file].stamp);
        }
    m_deflated = std::move(deflated);
}

} // namespace zipdetail
