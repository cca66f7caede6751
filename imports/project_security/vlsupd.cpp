/*
 * Reads a tab-separated result file into a Results value and lays its figures out in the
 * scenario's sheets. Control runs one way: ReadResults accepts or refuses the whole file, the run
 * marker is compared with the file's head, the sheets are built in memory, and only then is the
 * first one written. The sheet builders rely on those earlier checks, since they look up head
 * entries and totals without testing for them. Changing what ReadResults or the entry function
 * lets through therefore means checking the builders too.
 */
#include "imports/project_security/vlsupd.h"

#include "imports/registry/installpath.h"
#include "imports/spreadsheet_file/sheet.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

// 64u << 20 is 67,108,864 bytes; a file of exactly that size is still read.
constexpr std::size_t kMaxResultBytes = 64u << 20;
// With the six totals, rows 152 to 157 are filled.
constexpr int kSummaryFirstRow = 152;
constexpr int kSummaryRows = 6;
constexpr int kEquipmentFirstRow = 5;   // rows 1-4 are the sheet's heading
// "ITEM", item, area, equipment, direct, manhours and bare-module cost; a file of a run before
// bare-module costs lacks the last.
constexpr std::size_t kItemFields = 7;

// Empty fields in the middle are kept but one at the end is lost: "A\t\tB" gives three fields,
// "PROJECT\t" only one. An empty line gives no fields at all, so callers must check the size
// before they use the first.
std::vector<std::string> Split(const std::string& line)
{
    std::vector<std::string> fields;
    std::istringstream parts(line);
    std::string field;
    while (std::getline(parts, field, '\t'))
        fields.push_back(field);
    return fields;
}

struct Results
{
    std::string kind;
    std::map<std::string, std::string> head;   // PROJECT, SCENARIO, RUN, CURRENCY
    std::vector<std::pair<std::string, std::string>> totals;
    std::vector<std::pair<std::string, std::string>> years;
    std::vector<std::vector<std::string>> items;
    std::vector<std::vector<std::string>> operating;
};

std::optional<Results> ReadResults(const std::string& path)
{
    // The size is asked first so that an oversized file is never loaded into memory.
    const std::optional<std::uint64_t> size = platform::FileSize(path);
    if (!size || *size > kMaxResultBytes)
        return std::nullopt;
    const std::optional<std::string> bytes = platform::ReadWholeFile(path);
    if (!bytes)
        return std::nullopt;
    std::istringstream lines(*bytes);
    std::string line;
    if (!std::getline(lines, line) || line != "VELMAR-RESULTS 1")
        return std::nullopt;
    Results results;
    bool ended = false;
    while (std::getline(lines, line)) {
        const std::vector<std::string> f = Split(line);
        if (f.empty())
            return std::nullopt;
        if (f[0] == "END") {
            ended = true;
            break;
        }
        // A line must match both a tag and its field count, and one that fits nowhere refuses the
        // whole file. The head tags also accept a single field, because Split drops an empty value
        // at the end. The tag itself is left out of the stored items and operating lines.
        if (f[0] == "KIND" && f.size() == 2)
            results.kind = f[1];
        else if ((f[0] == "PROJECT" || f[0] == "SCENARIO" || f[0] == "RUN" || f[0] == "CURRENCY") && f.size() <= 2)
            results.head[f[0]] = f.size() == 2 ? f[1] : "";
        else if (f[0] == "TOTAL" && f.size() == 3)
            results.totals.emplace_back(f[1], f[2]);
        else if (f[0] == "YEAR" && f.size() == 3)
            results.years.emplace_back(f[1], f[2]);
        else if (f[0] == "ITEM" && (f.size() == kItemFields || f.size() == kItemFields - 1))
            results.items.emplace_back(f.begin() + 1, f.end());
        else if (f[0] == "OPERATING" && f.size() >= 3 && f.size() <= 4)
            results.operating.emplace_back(f.begin() + 1, f.end());
        else
            return std::nullopt;
    }
    // Without an "END" line the file counts as cut short. Exactly six totals are required because
    // SummarySheet indexes that many without a check of its own.
    if (!ended || results.totals.size() != kSummaryRows)
        return std::nullopt;
    return results;
}

// The scenario's run marker: PROJECT, SCENARIO and RUN.
std::map<std::string, std::string> ReadRunMarker(const std::string& folder)
{
    std::map<std::string, std::string> marker;
    const std::optional<std::string> bytes = platform::ReadWholeFile(platform::PathJoin(folder, "BPROJID"));
    if (!bytes || bytes->size() > 65536)
        return marker;
    std::istringstream lines(*bytes);
    std::string line;
    while (std::getline(lines, line)) {
        const std::vector<std::string> f = Split(line);
        // Lines that do not have exactly two fields are passed over, and a repeated key keeps its
        // last value. A marker that cannot be read gives an empty map, which the caller's
        // comparison then refuses.
        if (f.size() == 2)
            marker[f[0]] = f[1];
    }
    return marker;
}

// The sheet as it is in the folder, else the installed reference sheet, else an empty one.
sheetfile::Sheet StartingSheet(const std::string& folder, const char* name)
{
    if (std::optional<sheetfile::Sheet> sheet = sheetfile::Sheet::Read(platform::PathJoin(folder, name)))
        return *sheet;
    char reference[MAX_PATH] = {};
    if (ZOVRegGetInstallDir("VLSRefDir", reference, MAX_PATH))
        if (std::optional<sheetfile::Sheet> sheet = sheetfile::Sheet::Read(platform::PathJoin(reference, name)))
            return *sheet;
    return {};
}

// Needs "CURRENCY" in the head, as at() throws when the key is missing. In each total the name
// goes to column 1 and the value to column 3.
sheetfile::Sheet SummarySheet(const std::string& folder, const Results& results)
{
    sheetfile::Sheet sheet = StartingSheet(folder, "PROJSUM.VLS");
    sheet.SetLabel(2, 36, results.head.at("CURRENCY"));
    for (int i = 0; i < kSummaryRows; ++i) {
        sheet.Set(1, kSummaryFirstRow + i, results.totals[i].first);
        sheet.Set(3, kSummaryFirstRow + i, results.totals[i].second);
    }
    return sheet;
}

sheetfile::Sheet CashFlowSheet(const std::string& folder, const Results& results)
{
    sheetfile::Sheet sheet = StartingSheet(folder, "CASHFLOW.VLS");
    sheet.Set(1, 1, "Capital spending by year (" + results.head.at("CURRENCY") + ")");
    // One row counter serves both lists, so the operating lines follow straight after the years.
    // With three years these take rows 3 to 5 and the first operating line lands in row 6.
    int row = 3;
    for (const auto& [year, amount] : results.years) {
        sheet.Set(1, row, "Year " + year);
        sheet.Set(3, row++, amount);
    }
    for (const std::vector<std::string>& line : results.operating) {
        sheet.Set(1, row, line[0]);
        sheet.Set(3, row, line[1]);
        // The third value is optional in the result file; column 4 gets an empty text when it is
        // absent.
        sheet.Set(4, row++, line.size() > 2 ? line[2] : "");
    }
    return sheet;
}

sheetfile::Sheet ExecutiveSheet(const std::string& folder, const Results& results)
{
    sheetfile::Sheet sheet = StartingSheet(folder, "EXECSUM.VLS");
    sheet.Set(1, 1, "Executive summary");
    sheet.Set(1, 3, "Project");
    sheet.Set(3, 3, results.head.at("PROJECT"));
    sheet.Set(1, 4, "Scenario");
    sheet.Set(3, 4, results.head.at("SCENARIO"));
    sheet.Set(1, 5, "Currency");
    sheet.Set(3, 5, results.head.at("CURRENCY"));
    int row = 7;
    for (const auto& [name, value] : results.totals) {
        sheet.Set(1, row, name);
        sheet.Set(3, row++, value);
    }
    return sheet;
}

sheetfile::Sheet EquipmentSheet(const Results& results)
{
    // Built from an empty sheet, unlike the other three, so no equipment rows of an earlier run
    // can remain below a shorter list.
    sheetfile::Sheet sheet;
    sheet.Set(1, 1, "Equipment");
    sheet.Set(1, 2, results.head.at("PROJECT") + " / " + results.head.at("SCENARIO"));
    const std::vector<const char*> headings = {"Item", "Area", "Equipment cost", "Direct cost", "Manhours", "Bare-module cost"};
    for (std::size_t column = 1; column <= headings.size(); ++column)
        sheet.Set(static_cast<int>(column), 4, headings[column - 1]);
    int row = kEquipmentFirstRow;
    for (const std::vector<std::string>& item : results.items) {
        // An item holds five or six values, the sixth being the bare-module cost; with five,
        // column 6 of its row is not set.
        for (std::size_t column = 1; column <= item.size(); ++column)
            sheet.Set(static_cast<int>(column), row, item[column - 1]);
        // Items beyond the sheet's last row are left out.
        if (++row > sheetfile::kMaxIndex)
            break;
    }
    return sheet;
}

} // namespace

int vlsupd_update_vls_Files_init(const char* resultFile, int, int)
{
    if (!resultFile || !*resultFile)
        return 0;
    const std::optional<Results> results = ReadResults(resultFile);
    if (!results)
        return 0;
    const std::string folder = platform::CurrentFolder();
    // The result file lies in a folder every project shares: only this scenario's last run may
    // fill its sheets.
    const std::map<std::string, std::string> marker = ReadRunMarker(folder);
    // A key missing on either side refuses the update just as a differing value does. This also
    // proves that "PROJECT" and "SCENARIO" are in the head before the builders ask for them.
    for (const char* key : {"PROJECT", "SCENARIO", "RUN"})
        if (!marker.count(key) || !results->head.count(key) || marker.at(key) != results->head.at(key))
            return 0;
    // The builders fetch the currency with at(), so its absence has to be caught before they run.
    if (!results->head.count("CURRENCY"))
        return 0;
    std::vector<std::pair<std::string, sheetfile::Sheet>> sheets = {
        {"PROJSUM.VLS", SummarySheet(folder, *results)},
        {"CASHFLOW.VLS", CashFlowSheet(folder, *results)},
    };
    if (results->kind == "INVEST") {
        sheets.emplace_back("EXECSUM.VLS", ExecutiveSheet(folder, *results));
        sheets.emplace_back("EQUIP.VLS", EquipmentSheet(*results));
    }
    bool written = true;
    // Write stands before written in the expression, so the remaining sheets are still tried after
    // one has failed. The answer is 1 only when all succeeded.
    for (const auto& [name, sheet] : sheets)
        written = sheet.Write(platform::PathJoin(folder, name)) && written;
    return written ? 1 : 0;
}
