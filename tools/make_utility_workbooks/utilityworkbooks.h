// The writer of the utility models' workbooks, for the generator program and the tests.
#pragma once

#include <string>
#include <vector>

namespace utilitygen {

// The folder under the data folder that the install folder "VLSRefDir" names.
inline constexpr const char* kReferenceSheetsFolder = "reference/investment_sheets";

// The workbooks' names, in the order they are written: per model its input, design,
// specification and output workbook.
std::vector<std::string> UtilityWorkbookNames();

// Writes every workbook into the folder, replacing what is there; the bytes depend on nothing
// but this code and the workbook library. False with the reason in *error.
bool WriteUtilityWorkbooks(const std::string& folder, std::string* error);

} // namespace utilitygen
