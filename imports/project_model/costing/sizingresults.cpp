// Reading the sizing run's files. Each line is handled in pieces of at most one result line's
// width, as the engine writes them; the files and the number of lines read are bounded so a
// damaged file cannot hold the program.
#include "imports/project_model/costing/sizingresults.h"

#include "platform/paths.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

namespace {

constexpr std::size_t kResultLineWidth = 268;
constexpr std::size_t kMaxSizingFileBytes = 64u << 20;
constexpr std::size_t kMaxSizingLines = 1'000'000;
constexpr int kMaxLineNumber = 40;
constexpr int kLineNotTaken = 4;
constexpr double kHundredths = 100.0;
constexpr int kKeyLineFactor = 100;

// 1-based columns of a result line, first to last.
struct SizingColumns
{
    std::size_t first;
    std::size_t last;
};
constexpr SizingColumns kLineNumberColumns{1, 3};
constexpr SizingColumns kInternalNumberColumns{65, 68};
constexpr SizingColumns kKindColumns{250, 250};
constexpr SizingColumns kLengthColumns{263, 268};

constexpr std::string_view kHeading = "COMPONENT";
constexpr std::string_view kError = ">ERROR>  ";
constexpr std::string_view kFatal = ">FATAL>  ";

// Turns 1-based inclusive columns into an offset and a length: 65 to 68 become offset 64, length
// 4. The piece must reach the first column or substr throws, so callers check its width first.
std::string SizingField(std::string_view line, SizingColumns columns)
{
    return std::string(line.substr(columns.first - 1, columns.last - columns.first + 1));
}

// Calls handle for every piece of every line until it answers false or a bound is reached.
template <typename Handle>
void ForEachPiece(std::string_view text, Handle handle)
{
    std::size_t lines = 0;
    while (!text.empty() && lines < kMaxSizingLines) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view() : text.substr(end + 1);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        // The body runs at least once, so an empty line is also handed over and counts toward the
        // bound. A line of 600 characters arrives as pieces of 268, 268 and 64.
        do {
            const std::string_view piece = line.substr(0, kResultLineWidth);
            line.remove_prefix(piece.size());
            ++lines;
            if (!handle(piece))
                return;
        } while (!line.empty() && lines < kMaxSizingLines);
    }
    if (!text.empty())
        std::fprintf(stderr, "Sizing results: more than %zu lines; the rest is not read.\n", kMaxSizingLines);
}

// The first piece starting with one of the three markers decides: a heading or an error means the
// run went on, a fatal message means it failed. Text without a marker counts as not failed. A
// "SIZING.ERR" from the scan opens with a heading, so its refused lines do not fail the reading.
bool RunFailed(std::string_view errText)
{
    bool fatal = false;
    ForEachPiece(errText, [&](std::string_view piece) {
        if (piece.starts_with(kHeading) || piece.starts_with(kError))
            return false;
        if (piece.starts_with(kFatal)) {
            fatal = true;
            return false;
        }
        return true;
    });
    return fatal;
}

std::optional<std::string> ReadBounded(const std::string& path)
{
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    std::ifstream file(path, std::ios::binary);
    // A file that is missing or cannot be opened gives no value, which callers can tell from an
    // empty file.
    if (error || !file)
        return std::nullopt;
    if (size > kMaxSizingFileBytes)
        std::fprintf(stderr, "Sizing results: %s is larger than %zu bytes; the rest is not read.\n", path.c_str(),
                     kMaxSizingFileBytes);
    // The minimum is taken in the wider type before the cast, so a huge size cannot wrap to a
    // small one.
    std::string text(static_cast<std::size_t>(std::min<std::uintmax_t>(size, kMaxSizingFileBytes)), '\0');
    file.read(text.data(), static_cast<std::streamsize>(text.size()));
    // Drops the unread tail if fewer bytes arrived than the size promised.
    text.resize(static_cast<std::size_t>(file.gcount()));
    return text;
}

} // namespace

int ReadSizingTexts(std::string_view errText, std::string_view outText, SizingResults& results)
{
    // Checked before anything is stored, so a failed run leaves results as they were.
    if (RunFailed(errText))
        return 0;
    int shortLines = 0;
    ForEachPiece(outText, [&](std::string_view piece) {
        if (piece.starts_with(kHeading) || piece.empty())
            return true;
        // Shorter pieces, including the tail of an overlong line, lack the length columns. They
        // are counted for one message at the end instead of one each.
        if (piece.size() < kResultLineWidth) {
            ++shortLines;
            return true;
        }
        const int lineNumber = std::atoi(SizingField(piece, kLineNumberColumns).c_str());
        const int kind = std::atoi(SizingField(piece, kKindColumns).c_str());
        // A blank or non-numeric line number reads as 0 and is dropped here.
        if (lineNumber < 1 || lineNumber > kMaxLineNumber || kind == kLineNotTaken)
            return true;
        const int internalNumber = std::atoi(SizingField(piece, kInternalNumberColumns).c_str());
        const double length = std::atof(SizingField(piece, kLengthColumns).c_str()) / kHundredths;
        // Entries already in the map stay unless a line has the same key; of two lines with one
        // key, the later wins.
        results[internalNumber * kKeyLineFactor + lineNumber] = static_cast<float>(length);
        return true;
    });
    if (shortLines > 0)
        std::fprintf(stderr, "Sizing results: %d line(s) shorter than %zu characters not taken.\n", shortLines,
                     kResultLineWidth);
    return 1;
}

int ReadSizingResults(const std::string& folder, SizingResults& results)
{
    const std::optional<std::string> errText = ReadBounded(platform::PathJoin(folder, kSizingErrFileName));
    // A missing error file is not taken as a failure; the results are then read as usual.
    if (errText && RunFailed(*errText))
        return 0;
    const std::optional<std::string> outText = ReadBounded(platform::PathJoin(folder, kSizingOutFileName));
    if (!outText)
        return 1;
    // The error text was already judged above, so an empty one is passed and the second check lets
    // it through.
    return ReadSizingTexts(std::string_view(), *outText, results);
}
