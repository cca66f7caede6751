// Fuzz target: reading a calibration workbook back into the indexing. The input is the workbook's
// bytes. Whatever it holds, a refused workbook leaves the indexing byte for byte as it was, and an
// accepted one leaves every line that is not an index entry, and every entry's account and
// description, as they were.
#include "fuzz/fuzz_input.h"
#include "imports/hosted_tools/calibration.h"
#include "imports/hosted_tools/calibration_entries.h"
#include "platform/atomicfile.h"
#include "platform/files.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

constexpr const char* kIndexingText = "TABLE IDX\nVERSION 1\nCOA ACC\n100\tEQUIPMENT\n300\tPIPING\t1.25\t0.5\n500\tSTEEL\n";
constexpr int kIndexEntries = 3;
constexpr std::size_t kHeaderLines = 3;
constexpr std::size_t kIndexingLines = kHeaderLines + kIndexEntries;
constexpr const char* kHeader[kHeaderLines] = {"TABLE IDX", "VERSION 1", "COA ACC"};
constexpr const char* kAccounts[kIndexEntries][2] = {{"100", "EQUIPMENT"}, {"300", "PIPING"}, {"500", "STEEL"}};

// The indexing file of this run; the reader writes its new text beside it and moves it over.
const fs::path& IndexingPath()
{
    static const fs::path path = fs::temp_directory_path() / ("calibration_fuzz." + std::to_string(::getpid()) + ".DAT");
    return path;
}

// Aborts unless the calibrated indexing kept its header and its entries' accounts and
// descriptions, each entry with no indices or two.
void CheckOnlyIndicesChanged()
{
    const std::optional<calibration::IndexFile> calibrated = calibration::ReadIndexFile(IndexingPath().string());
    if (!calibrated || calibrated->lines.size() != kIndexingLines ||
        calibrated->entries.size() != static_cast<std::size_t>(kIndexEntries))
        std::abort();
    for (std::size_t i = 0; i < kHeaderLines; ++i)
        if (calibrated->lines[i] != kHeader[i])
            std::abort();
    for (std::size_t i = 0; i < calibrated->entries.size(); ++i) {
        const calibration::IndexEntry& entry = calibrated->entries[i];
        if (entry.line != kHeaderLines + i || entry.account != kAccounts[i][0] ||
            entry.description != kAccounts[i][1] || (!entry.values.empty() && entry.values.size() != 2))
            std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::InputFile workbook(data, size);
    if (!platform::WriteFileAtomically(IndexingPath().string(), kIndexingText))
        std::abort();
    std::string error;
    const int answer =
        CreateCalibrationIndxFile(nullptr, IndexingPath().c_str(), workbook.Path().c_str(), kIndexEntries, &error);
    if (answer == 0 && (platform::ReadWholeFile(IndexingPath().string()) != kIndexingText || error.empty()))
        std::abort();
    if (answer != 0)
        CheckOnlyIndicesChanged();
    std::error_code ignored;
    fs::remove(IndexingPath(), ignored);
    return 0;
}
