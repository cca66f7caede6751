/*
 * Reads the '|'-separated material selection table and picks a row for a temperature and a gauge
 * pressure. Reading is all or nothing: one malformed row drops the rows before it and is reported
 * by its line. Choosing scans the rows in file order, so where several fit, their order in the
 * file decides.
 */
#include "imports/material_selection/selectiontable.h"

#include "imports/object_file/number_text.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/textrules.h"

#include <sstream>
#include <strings.h>

namespace matsel {

namespace {

constexpr std::size_t kColumns = 6;
// In bytes, 1 MiB; a larger file is refused with the same message as one that cannot be read.
constexpr std::size_t kLargestTable = 1 << 20;
constexpr const char* kNoLimit = "-";

std::vector<std::string> Columns(const std::string& line)
{
    std::vector<std::string> columns;
    std::stringstream stream(line);
    // getline gives no piece after a final '|', so a row of five columns closed by '|' still
    // counts as five and is refused.
    for (std::string column; std::getline(stream, column, '|');)
        columns.push_back(platform::Trimmed(column, platform::kLineBlanksAndReturn));
    return columns;
}

// A number, or none for "-"; false when the text is neither.
bool ReadLimit(const std::string& text, std::optional<double>& limit)
{
    if (text == kNoLimit) {
        limit.reset();
        return true;
    }
    limit = objfile::ParseNumber(text);
    return limit.has_value();
}

} // namespace

std::string SelectionTablePath()
{
    return platform::PathJoin(platform::InstalledDataDir(), "materials", "selection.tbl");
}

std::optional<std::vector<SelectionRow>> ReadSelectionTable(const std::string& path, std::string& error)
{
    const std::optional<std::string> text = platform::ReadWholeFile(path);
    if (!text || text->size() > kLargestTable) {
        error = path + ": the material selection table cannot be read";
        return std::nullopt;
    }
    std::vector<SelectionRow> rows;
    std::stringstream lines(*text);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Counted before comments and empty lines are skipped, so the number in an error matches
        // the line in the file.
        ++number;
        line = platform::Trimmed(line, platform::kLineBlanksAndReturn);
        if (line.empty() || line.front() == '#')
            continue;
        const std::vector<std::string> columns = Columns(line);
        SelectionRow row;
        std::optional<double> lowest;
        // ReadLimit accepts "-" for any limit, so the separate test of lowest is what makes the
        // lower temperature compulsory; the two upper limits may stay open.
        if (columns.size() != kColumns || columns[0].empty() || columns[1].empty() || !ReadLimit(columns[2], lowest) ||
            !lowest || !ReadLimit(columns[3], row.highestC) || !ReadLimit(columns[4], row.highestKpaGauge)) {
            error = path + ", line " + std::to_string(number) + ": not a row of the material selection table";
            return std::nullopt;
        }
        row.table = columns[0];
        row.material = columns[1];
        row.lowestC = *lowest;
        row.source = columns[5];
        rows.push_back(std::move(row));
    }
    return rows;
}

const SelectionRow* ChooseMaterial(const std::vector<SelectionRow>& rows, const std::string& table,
                                   double temperatureC, double pressureKpaGauge)
{
    for (const SelectionRow& row : rows) {
        // Table names match in any case, and the limits themselves still fit: a row from 0 to 400
        // C serves both 0 and 400, while 400.1 moves on to the next row.
        if (strcasecmp(row.table.c_str(), table.c_str()) != 0 || temperatureC < row.lowestC)
            continue;
        if (row.highestC && temperatureC > *row.highestC)
            continue;
        if (row.highestKpaGauge && pressureKpaGauge > *row.highestKpaGauge)
            continue;
        return &row;
    }
    return nullptr;
}

} // namespace matsel
