/*
 * Collects the result sheets of a folder into one xlsx workbook. WriteResultsWorkbook asks
 * StandardSheetsIn which sheets exist, reads them, and passes each readable one to WriteSheet,
 * which lets ParseSheetNumber decide between a number cell and a string cell. The output goes to a
 * temporary file in the target's folder, and that file takes the final name only once the sheets
 * are written and the workbook is closed.
 */
#include "imports/spreadsheet_bridge/resultsworkbook.h"

#include "imports/spreadsheet_file/sheet.h"
#include "imports/spreadsheet_file/sheetlabels.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/xlsxwriter.h"

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

namespace xlbridge {

namespace {

// Beyond this many significant digits a double would change the number: such a text stays text.
constexpr int kMaxExactDigits = 15;
// Leading zeros do not count as significant, so a tiny fraction could pass the digit limit with a
// very long tail; this bounds the decimals handed to the cell format.
constexpr int kMaxDecimals = 30;
// The new-sheet layout of the result grid: the first column bold and 50 wide, equipment sheets
// with four heading rows, the others with one.
constexpr std::uint32_t kFirstColumnPixels = 50;
constexpr int kEquipmentFrozenRows = 4;

std::string Upper(std::string text)
{
    for (char& c : text)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// Text is bold in the first column and plain elsewhere; a number has its decimals' format too.
constexpr platform::XlsxFormat kBoldText{true, -1};

const platform::XlsxFormat* TextFormat(bool bold)
{
    return bold ? &kBoldText : nullptr;
}

// Gives up on the first cell that cannot be written; cells without text, such as those holding
// only a label, are skipped.
bool WriteSheet(platform::XlsxWriter& workbook, const WorkbookSheet& entry, const sheetfile::Sheet& sheet)
{
    const int worksheet = workbook.AddSheet(entry.label);
    if (worksheet < 0)
        return false;
    workbook.SetColumnPixels(worksheet, 0, 0, kFirstColumnPixels, TextFormat(true));
    workbook.FreezePanes(worksheet, static_cast<unsigned>(entry.frozenRows), 1);
    for (const auto& [at, cell] : sheet.Cells()) {
        if (cell.text.empty())
            continue;
        // The sheet counts rows and columns from 1 and the writer from 0, so the key (5, 2) is
        // written at row 4, column 1.
        const auto row = static_cast<unsigned>(at.first - 1);
        const auto col = static_cast<unsigned>(at.second - 1);
        const bool bold = col == 0;
        bool written = false;
        if (const std::optional<SheetNumber> number = ParseSheetNumber(cell.text)) {
            // The decimals travel with the value because the double alone loses them: "12.50"
            // gives 12.5 with 2 decimals.
            const platform::XlsxFormat format{bold, number->decimals};
            written = workbook.WriteNumber(worksheet, row, col, number->value, &format);
        } else {
            written = workbook.WriteText(worksheet, row, col, cell.text, TextFormat(bold));
        }
        if (!written)
            return false;
    }
    return true;
}

void SetError(std::string* error, const std::string& text)
{
    if (error)
        *error = text;
}

} // namespace

// Scans the trimmed text once, counting digits as it goes, and converts only if the counts stay
// within the limits. "-0.0120" has 5 digits, 3 of them significant, and 4 decimals.
std::optional<SheetNumber> ParseSheetNumber(const std::string& text)
{
    std::size_t pos = text.find_first_not_of(' ');
    const std::size_t end = text.find_last_not_of(' ');
    // A blank or empty text must leave here, since both positions are then npos and cannot form a
    // substring.
    if (pos == std::string::npos)
        return std::nullopt;
    const std::string body = text.substr(pos, end - pos + 1);
    std::size_t i = body[0] == '+' || body[0] == '-' ? 1 : 0;
    int digits = 0, significant = 0, decimals = 0;
    bool point = false;
    for (; i < body.size(); ++i) {
        const char c = body[i];
        if (c == '.' && !point) {
            point = true;
        } else if (std::isdigit(static_cast<unsigned char>(c))) {
            ++digits;
            // Zeros before the first other digit carry no precision; later zeros do count, as in
            // "100", which has three.
            if (significant > 0 || c != '0')
                ++significant;
            if (point)
                ++decimals;
        } else {
            // A second point, an exponent, a thousands separator or an inner blank ends up here,
            // and the text stays text.
            return std::nullopt;
        }
    }
    // The digit check refuses a lone sign or point, which the loop lets through.
    if (digits == 0 || significant > kMaxExactDigits || decimals > kMaxDecimals)
        return std::nullopt;
    return SheetNumber{std::strtod(body.c_str(), nullptr), decimals};
}

// Builds the full list of candidates in workbook order, then keeps those whose name is in the
// folder's listing.
std::vector<WorkbookSheet> StandardSheetsIn(const std::string& folder)
{
    std::vector<WorkbookSheet> sheets;
    for (const char* file : {"EXECSUM.VLS", "PROJSUM.VLS", "CASHFLOW.VLS"})
        sheets.push_back({file, sheetfile::StandardSheetLabel(file), 1});
    sheets.push_back({"EQUIP.VLS", sheetfile::StandardSheetLabel("EQUIP.VLS"), kEquipmentFrozenRows});
    for (int n = 1; n <= 9; ++n) {
        const std::string file = "EQUIP" + std::to_string(n) + ".VLS";
        sheets.push_back({file, sheetfile::StandardSheetLabel(file), kEquipmentFrozenRows});
    }
    // Sheet files are found whatever the letter case of their names.
    std::map<std::string, std::string> present;
    // If two names differ only in letter case, emplace keeps the one listed first.
    for (const std::string& name : platform::ListFolder(folder, "*.vls"))
        present.emplace(Upper(name), name);
    std::vector<WorkbookSheet> found;
    // Walking the candidates rather than the map preserves the workbook order, because the map is
    // sorted by name.
    for (WorkbookSheet& sheet : sheets)
        if (const auto it = present.find(sheet.file); it != present.end()) {
            // The spelling found on disk replaces the standard one, so that the later read also
            // works where file names are case-sensitive.
            sheet.file = it->second;
            found.push_back(std::move(sheet));
        }
    return found;
}

bool WriteResultsWorkbook(const std::string& folder, const std::string& path, std::string* error)
{
    std::vector<std::pair<WorkbookSheet, sheetfile::Sheet>> sheets;
    // A sheet that cannot be read is left out without failing the whole workbook; only an empty
    // result is an error.
    for (WorkbookSheet& entry : StandardSheetsIn(folder))
        if (std::optional<sheetfile::Sheet> sheet = sheetfile::Sheet::Read(platform::PathJoin(folder, entry.file)))
            sheets.emplace_back(std::move(entry), std::move(*sheet));
    if (sheets.empty()) {
        SetError(error, "no result sheet could be read in " + folder);
        return false;
    }
    // Made in the target's own folder because std::rename cannot be relied on to move a file
    // between file systems.
    const std::string temp = platform::CreateTempFile(platform::FolderOf(path), ".ZOVWB-", ".xlsx");
    if (temp.empty()) {
        SetError(error, "no temporary file could be made beside " + path);
        return false;
    }
    platform::XlsxWriter workbook(temp);
    bool written = workbook.IsOpen();
    if (written) {
        // WriteSheet stands on the left of the && so that it runs for the remaining sheets even
        // after one has failed.
        for (const auto& [entry, sheet] : sheets)
            written = WriteSheet(workbook, entry, sheet) && written;
        // Close runs after a failed sheet too, and must come before the rename so that the
        // finished file is what gets moved.
        if (!workbook.Close(error))
            written = false;
    }
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
        // The general message is used only when no more specific reason has been filled in.
        if (error && error->empty())
            *error = "the workbook could not be written to " + path;
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace xlbridge
