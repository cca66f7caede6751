// The results workbook: one worksheet per standard result sheet of a folder, named by the
// sheet's tab label, its number texts as numbers and the rest as strings, laid out as a new
// result grid is (first column bold and wider, the heading rows and first column frozen).
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace xlbridge {

// A sheet cell's text read as a number: blanks, one sign, digits with at most one point, and
// blanks only before and after. The decimals are the digits after the point.
struct SheetNumber
{
    double value = 0;
    int decimals = 0;
};
std::optional<SheetNumber> ParseSheetNumber(const std::string& text);

struct WorkbookSheet
{
    std::string file;   // the ".VLS" file name in the folder
    std::string label;  // the worksheet's name
    int frozenRows = 1;
};

// The standard sheets present in the folder, in workbook order.
std::vector<WorkbookSheet> StandardSheetsIn(const std::string& folder);

// Writes the workbook to a temporary file beside path and renames it over path, so a failed
// write leaves the previous workbook whole. False (with the reason in *error) when no sheet
// could be read or the file could not be written.
bool WriteResultsWorkbook(const std::string& folder, const std::string& path, std::string* error = nullptr);

} // namespace xlbridge
