// Fuzz target: extracting an archive from elsewhere into a scenario folder. The input is the
// archive's bytes. Whatever it holds, extraction writes nothing outside the folder, makes no
// symbolic link, leaves the archive itself as it was, and takes no bytes that are no archive.
#include "imports/zip/zipengine.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSentinelText = "outside the scenario folder";
constexpr std::size_t kSmallestArchiveBytes = 22;   // an end record alone
constexpr std::string_view kEndRecordMark = "PK\x05\x06";

// A scratch folder for the whole run, removed at exit: "scenario" receives the archives,
// "sentinel" beside it must never change. Kept on the heap so it outlives the exit handler.
const fs::path& Scratch()
{
    static const fs::path* root = [] {
        std::string pattern = (fs::temp_directory_path() / "zip_extract_fuzz.XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        std::atexit([] {
            std::error_code error;
            fs::remove_all(Scratch(), error);
        });
        return new fs::path(pattern);
    }();
    return *root;
}

std::string ReadAll(const fs::path& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void WriteAll(const fs::path& path, std::string_view bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        std::abort();
}

// Aborts when anything but the scenario folder and the unchanged sentinel lies beside it, or when
// the scenario folder holds a symbolic link.
void CheckNothingEscaped(const fs::path& scenario, const fs::path& sentinel)
{
    for (const fs::directory_entry& entry : fs::directory_iterator(Scratch())) {
        if (entry.path() != scenario && entry.path() != sentinel)
            std::abort();
    }
    if (ReadAll(sentinel) != kSentinelText)
        std::abort();
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(scenario)) {
        if (entry.is_symlink())
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const fs::path scenario = Scratch() / "scenario";
    const fs::path sentinel = Scratch() / "sentinel";
    const fs::path archive = scenario / "BaseCase.vzp";
    fs::remove_all(scenario);
    fs::create_directories(scenario);
    WriteAll(sentinel, kSentinelText);
    WriteAll(archive, bytes);

    CvlZipEngine engine(archive.c_str(), CvlZipEngine::kReadProjectArchive);
    const int extracted = engine.Unzip(scenario.c_str());
    CheckNothingEscaped(scenario, sentinel);
    // Taken as an archive only when the bytes hold at least an archive's end record.
    if (extracted && (bytes.size() < kSmallestArchiveBytes || bytes.find(kEndRecordMark) == std::string_view::npos))
        std::abort();
    if (ReadAll(archive) != bytes)
        std::abort();
    fs::remove_all(scenario);
    return 0;
}
