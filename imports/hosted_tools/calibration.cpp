#include "imports/hosted_tools/calibration.h"

#include "imports/hosted_tools/calibration_entries.h"

#include "platform/xlsxreader.h"
#include "platform/xlsxwriter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace {

constexpr const char* kSheetName = "Calibration";
constexpr int kAccountColumn = 0;
constexpr int kDescriptionColumn = 1;
constexpr int kMaterialColumn = 2;
constexpr int kLabourColumn = 3;
constexpr const char* kHeaders[] = {"Account", "Description", "Calibrated Material Index", "Calibrated Labor Index"};

bool Fail(std::string* error, const std::string& reason)
{
    if (error)
        *error = reason;
    return false;
}

bool IsNumber(const std::string& text, double* value = nullptr)
{
    // Plain decimal notation only: strtod would also take hexadecimal and "inf" forms.
    if (text.empty() || text.find_first_not_of("0123456789.-+eE") != std::string::npos)
        return false;
    char* end = nullptr;
    const double number = std::strtod(text.c_str(), &end);
    if (*end != '\0' || !std::isfinite(number))
        return false;
    if (value)
        *value = number;
    return true;
}

// ---- writing

void WriteEntryRow(platform::XlsxWriter& book, int sheet, unsigned row, const calibration::IndexEntry& entry,
                   const std::map<std::string, std::string>& descriptions)
{
    const auto account = descriptions.find(entry.account);
    const std::string& description = account != descriptions.end() ? account->second : entry.description;
    book.WriteText(sheet, row, kAccountColumn, entry.account);
    book.WriteText(sheet, row, kDescriptionColumn, description);
    // Indices calibrated before are offered again; the columns are empty otherwise.
    double value = 0;
    if (entry.values.size() > 0 && IsNumber(entry.values[0], &value))
        book.WriteNumber(sheet, row, kMaterialColumn, value);
    if (entry.values.size() > 1 && IsNumber(entry.values[1], &value))
        book.WriteNumber(sheet, row, kLabourColumn, value);
}

// ---- reading

// The calibration sheet as the user saved it: the sheet of that name, or the first one when the
// spreadsheet program renamed it. The reason goes to *error.
std::optional<platform::XlsxSheet> ReadCalibrationSheet(const char* workbook, std::string* error)
{
    std::string reason;
    const std::unique_ptr<platform::XlsxWorkbook> book = platform::XlsxWorkbook::Open(workbook, &reason);
    if (!book) {
        Fail(error, "it is not a workbook");
        return std::nullopt;
    }
    const std::vector<std::string>& names = book->SheetNames();
    if (names.empty()) {
        Fail(error, "its calibration sheet cannot be read");
        return std::nullopt;
    }
    const bool named = std::find(names.begin(), names.end(), kSheetName) != names.end();
    std::optional<platform::XlsxSheet> sheet = book->ReadSheet(named ? kSheetName : names.front(), &reason);
    if (!sheet)
        Fail(error, "its calibration sheet is damaged: " + reason);
    return sheet;
}

// The text of a cell by 1-based row and zero-based column.
std::string CellOf(const platform::XlsxSheet& sheet, long row, int column)
{
    return sheet.Text(row, column + 1);
}

bool WriteLines(const std::string& path, const std::vector<std::string>& lines)
{
    // Written beside the file and moved over it, so a failed write leaves the indexing as it was.
    const std::string temporary = path + ".calibrating";
    {
        std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
        for (const std::string& line : lines)
            out << line << '\n';
        out.flush();
        if (!out) {
            std::remove(temporary.c_str());
            return false;
        }
    }
    if (std::rename(temporary.c_str(), path.c_str()) != 0) {
        std::remove(temporary.c_str());
        return false;
    }
    return true;
}

} // namespace

int CreateCalibrationExcel(const char* accountsFile, const char* indexFile, const char* workbook, int* count,
                           std::string* error)
{
    if (count)
        *count = 0;
    if (!indexFile || !workbook)
        return Fail(error, "no indexing file or workbook was named");
    const std::optional<calibration::IndexFile> index = calibration::ReadIndexFile(indexFile);
    if (!index)
        return Fail(error, std::string("the indexing file ") + indexFile + " cannot be read");
    const std::map<std::string, std::string> descriptions =
        calibration::ReadAccountDescriptions(accountsFile ? accountsFile : "");
    platform::XlsxWriter book(workbook);
    if (!book.IsOpen())
        return Fail(error, std::string("the workbook ") + workbook + " cannot be created");
    const int sheet = book.AddSheet(kSheetName);
    for (unsigned column = 0; column < std::size(kHeaders); ++column)
        book.WriteText(sheet, 0, column, kHeaders[column]);
    unsigned row = 1;
    for (const calibration::IndexEntry& entry : index->entries)
        WriteEntryRow(book, sheet, row++, entry, descriptions);
    if (!book.Close()) {
        std::remove(workbook);
        return Fail(error, std::string("the workbook ") + workbook + " cannot be written");
    }
    if (count)
        *count = static_cast<int>(index->entries.size());
    return 1;
}

int CreateCalibrationIndxFile(const char* accountsFile, const char* indexFile, const char* workbook, int count,
                              std::string* error)
{
    (void)accountsFile; // the accounts are matched by number; their descriptions are not read back
    if (!indexFile || !workbook)
        return Fail(error, "no indexing file or workbook was named");
    std::optional<calibration::IndexFile> index = calibration::ReadIndexFile(indexFile);
    if (!index || static_cast<int>(index->entries.size()) != count)
        return Fail(error, "the indexing file changed while it was calibrated");
    const std::optional<platform::XlsxSheet> rows = ReadCalibrationSheet(workbook, error);
    if (!rows)
        return 0;
    const long lastRow = static_cast<long>(count) + 1;
    if (rows->LastRow() > lastRow && !CellOf(*rows, rows->LastRow(), kAccountColumn).empty())
        return Fail(error, "it holds accounts the indexing does not");
    bool changed = false;
    for (int i = 0; i < count; ++i) {
        const calibration::IndexEntry& entry = index->entries[static_cast<std::size_t>(i)];
        const long row = i + 2;
        if (CellOf(*rows, row, kAccountColumn) != entry.account)
            return Fail(error, "its accounts are not those of the indexing");
        const std::string material = CellOf(*rows, row, kMaterialColumn);
        const std::string labour = CellOf(*rows, row, kLabourColumn);
        if (material.empty() && labour.empty())
            continue;
        if (!IsNumber(material) || !IsNumber(labour))
            return Fail(error, "account " + entry.account + " needs two numbers");
        index->lines[entry.line] = calibration::CalibratedLine(entry, material, labour);
        changed = true;
    }
    if (changed && !WriteLines(indexFile, index->lines))
        return Fail(error, std::string("the indexing file ") + indexFile + " cannot be written");
    return 1;
}
