/*
 * Turns a bar-separated text file into numbered rows of trimmed strings and converts single fields
 * on demand. Read cuts the lines and checks the field count; a caller then hands a field, with its
 * row's line number, to Number, Year, OptionalNumber or RequireSource. These throw Error with the
 * finished message on a bad field, so a value that comes back has passed its check. No state is
 * kept between calls.
 */
#include "imports/project_model/costing/tablefile.h"

#include "imports/object_file/number_text.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <cmath>
#include <sstream>

namespace costing::tablefile {
namespace {

constexpr std::size_t kMaxTableBytes = 1 << 20;
constexpr const char* kSourcesTable = "sources.tbl";

std::vector<std::string> BarFields(const std::string& line)
{
    // One more field than there are bars, so empty fields keep their place: "a | | c" becomes
    // {"a", "", "c"}, and a bar at the end adds an empty last field.
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (;;) {
        const std::size_t bar = line.find('|', start);
        fields.push_back(Trim(std::string_view(line).substr(start, bar == std::string::npos ? std::string::npos : bar - start)));
        if (bar == std::string::npos)
            return fields;
        start = bar + 1;
    }
}

} // namespace

Error::Error(const std::string& file, int line, const std::string& what)
    : m_text("Fatal: cost table " + file + (line > 0 ? ", line " + std::to_string(line) : std::string()) + ": " + what)
{
}

std::string Trim(std::string_view text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos)
        return {};
    const std::size_t last = text.find_last_not_of(" \t\r");
    return std::string(text.substr(first, last - first + 1));
}

Lines Read(const std::string& folder, const char* name, std::size_t fieldCount)
{
    Lines table{platform::PathJoin(folder, name), {}};
    // The size is asked first so that an oversized file is refused before its bytes are loaded.
    const std::optional<std::uint64_t> size = platform::FileSize(table.file);
    if (size && *size > kMaxTableBytes)
        throw Error(table.file, 0, "larger than 1 MiB");
    const std::optional<std::string> bytes = platform::ReadWholeFile(table.file);
    if (!bytes)
        throw Error(table.file, 0, "cannot be read");
    std::istringstream lines(*bytes);
    std::string line;
    // Skipped lines are counted too, so the number matches the line in the file.
    for (int number = 1; std::getline(lines, line); ++number) {
        const std::string trimmed = Trim(line);
        if (trimmed.empty() || trimmed[0] == '#')
            continue;
        std::vector<std::string> fields = BarFields(trimmed);
        if (fields.size() != fieldCount)
            throw Error(table.file, number, std::to_string(fields.size()) + " fields where " +
                                                std::to_string(fieldCount) + " are needed");
        table.rows.emplace_back(number, std::move(fields));
    }
    return table;
}

double Number(const Lines& table, int line, const std::string& text, const char* what)
{
    const std::optional<double> number = objfile::ParseNumber(text);
    if (!number || !std::isfinite(*number))
        throw Error(table.file, line, std::string(what) + " \"" + text + "\" is no number");
    return *number;
}

int Year(const Lines& table, int line, const std::string& text, const char* what)
{
    constexpr double kFirstYear = 1000;
    constexpr double kLastYear = 9999;
    // Number has already refused infinity and NaN, and the tests below precede the cast, so the
    // int is exact: 1998 passes, 1998.5 and 998 do not.
    const double year = Number(table, line, text, what);
    if (year < kFirstYear || year > kLastYear || std::floor(year) != year)
        throw Error(table.file, line, std::string(what) + " \"" + text + "\" is no year");
    return static_cast<int>(year);
}

std::optional<double> OptionalNumber(const Lines& table, int line, const std::string& text, const char* what)
{
    if (text.empty())
        return std::nullopt;
    return Number(table, line, text, what);
}

std::vector<std::string> List(const std::string& text)
{
    std::vector<std::string> items;
    std::istringstream parts(text);
    std::string item;
    // Empty items are dropped, so "a,,b" gives two items and an empty text gives none.
    while (std::getline(parts, item, ','))
        if (!Trim(item).empty())
            items.push_back(Trim(item));
    return items;
}

void RequireSource(const Lines& table, int line, const std::map<std::string, std::string>& sources,
                   const std::string& source)
{
    if (!sources.count(source))
        throw Error(table.file, line, "source \"" + source + "\" is not in " + kSourcesTable);
}

} // namespace costing::tablefile
