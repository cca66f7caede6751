// The readable names of the standard result sheets: the labels of their result tabs and the
// names of their worksheets in the results workbook.
#pragma once

#include <string>

namespace sheetfile {

// The label of a standard sheet's file name, compared without regard to case: "Cashflow",
// "Project Summary", "Executive Summary" or "Equipment" when the part before the first point is
// "CASHFLOW", "PROJSUM", "EXECSUM" or "EQUIP", and "Equipment" followed by the digit when the
// name without its extension is "EQUIP" and one digit from 1 to 9. Empty for any other sheet.
std::string StandardSheetLabel(const std::string& fileName);

} // namespace sheetfile
