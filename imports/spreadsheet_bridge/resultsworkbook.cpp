#include "imports/spreadsheet_bridge/resultsworkbook.h"

#include "imports/spreadsheet_file/sheet.h"
#include "imports/spreadsheet_file/sheetlabels.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <xlsxwriter.h>

#include <cctype>
#include <cstdio>
#include <map>
#include <memory>
#include <utility>

namespace xlbridge {

namespace {

// Beyond this many significant digits a double would change the number: such a text stays text.
constexpr int kMaxExactDigits = 15;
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

// Formats made once per workbook: bold or not, with the number's decimals.
class Formats
{
public:
    explicit Formats(lxw_workbook* workbook) : m_workbook(workbook) {}

    lxw_format* Text(bool bold) { return bold ? Get(true, -1) : nullptr; }
    lxw_format* Number(bool bold, int decimals) { return Get(bold, decimals); }

private:
    lxw_format* Get(bool bold, int decimals)
    {
        auto [it, made] = m_formats.try_emplace({bold, decimals}, nullptr);
        if (made) {
            it->second = workbook_add_format(m_workbook);
            if (bold)
                format_set_bold(it->second);
            if (decimals >= 0) {
                const std::string format = decimals > 0 ? "#,##0." + std::string(decimals, '0') : "#,##0";
                format_set_num_format(it->second, format.c_str());
            }
        }
        return it->second;
    }

    lxw_workbook* m_workbook;
    std::map<std::pair<bool, int>, lxw_format*> m_formats;
};

bool WriteSheet(lxw_workbook* workbook, Formats& formats, const WorkbookSheet& entry, const sheetfile::Sheet& sheet)
{
    lxw_worksheet* worksheet = workbook_add_worksheet(workbook, entry.label.c_str());
    if (!worksheet)
        return false;
    worksheet_set_column_pixels(worksheet, 0, 0, kFirstColumnPixels, formats.Text(true));
    worksheet_freeze_panes(worksheet, static_cast<lxw_row_t>(entry.frozenRows), 1);
    for (const auto& [at, cell] : sheet.Cells()) {
        if (cell.text.empty())
            continue;
        const auto row = static_cast<lxw_row_t>(at.first - 1);
        const auto col = static_cast<lxw_col_t>(at.second - 1);
        const bool bold = col == 0;
        lxw_error result = LXW_NO_ERROR;
        if (const std::optional<SheetNumber> number = ParseSheetNumber(cell.text))
            result = worksheet_write_number(worksheet, row, col, number->value, formats.Number(bold, number->decimals));
        else
            result = worksheet_write_string(worksheet, row, col, cell.text.c_str(), formats.Text(bold));
        if (result != LXW_NO_ERROR)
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

std::optional<SheetNumber> ParseSheetNumber(const std::string& text)
{
    std::size_t pos = text.find_first_not_of(' ');
    const std::size_t end = text.find_last_not_of(' ');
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
            if (significant > 0 || c != '0')
                ++significant;
            if (point)
                ++decimals;
        } else {
            return std::nullopt;
        }
    }
    if (digits == 0 || significant > kMaxExactDigits || decimals > kMaxDecimals)
        return std::nullopt;
    return SheetNumber{std::strtod(body.c_str(), nullptr), decimals};
}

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
    for (const std::string& name : platform::ListFolder(folder, "*.vls"))
        present.emplace(Upper(name), name);
    std::vector<WorkbookSheet> found;
    for (WorkbookSheet& sheet : sheets)
        if (const auto it = present.find(sheet.file); it != present.end()) {
            sheet.file = it->second;
            found.push_back(std::move(sheet));
        }
    return found;
}

bool WriteResultsWorkbook(const std::string& folder, const std::string& path, std::string* error)
{
    std::vector<std::pair<WorkbookSheet, sheetfile::Sheet>> sheets;
    for (WorkbookSheet& entry : StandardSheetsIn(folder))
        if (std::optional<sheetfile::Sheet> sheet = sheetfile::Sheet::Read(platform::PathJoin(folder, entry.file)))
            sheets.emplace_back(std::move(entry), std::move(*sheet));
    if (sheets.empty()) {
        SetError(error, "no result sheet could be read in " + folder);
        return false;
    }
    const std::string temp = platform::CreateTempFile(platform::FolderOf(path), ".ZOVWB-", ".xlsx");
    if (temp.empty()) {
        SetError(error, "no temporary file could be made beside " + path);
        return false;
    }
    lxw_workbook* workbook = workbook_new(temp.c_str());
    bool written = workbook != nullptr;
    if (workbook) {
        Formats formats(workbook);
        for (const auto& [entry, sheet] : sheets)
            written = WriteSheet(workbook, formats, entry, sheet) && written;
        const lxw_error closed = workbook_close(workbook);
        if (closed != LXW_NO_ERROR) {
            SetError(error, lxw_strerror(closed));
            written = false;
        }
    }
    if (!written || std::rename(temp.c_str(), path.c_str()) != 0) {
        if (error && error->empty())
            *error = "the workbook could not be written to " + path;
        std::remove(temp.c_str());
        return false;
    }
    return true;
}

} // namespace xlbridge
