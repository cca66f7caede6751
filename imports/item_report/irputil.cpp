/*
 * Splits a stored value at its line feeds into printed text and units, and cuts names to the
 * column width.
 */
#include "imports/item_report/irputil.h"

#include <string>

int IrpUtilTrimValue(const char*, CString& value, CString& units)
{
    const std::string text = value.str();
    const std::size_t lineEnd = text.find('\n');
    std::string shown = text.substr(0, lineEnd);
    // A value of one line leaves units as the caller passed it; "5\nkg\nx" gives 5 and kg.
    if (lineEnd != std::string::npos) {
        const std::size_t unitEnd = text.find('\n', lineEnd + 1);
        units = text.substr(lineEnd + 1, unitEnd == std::string::npos ? std::string::npos : unitEnd - lineEnd - 1).c_str();
    }
    value = shown.c_str();
    return shown.find_first_not_of(" \t\r") == std::string::npos ? 0 : 1;
}

void IrpUtilTrimSlot(CString& name)
{
    if (name.GetLength() > kIrpSlotWidth)
        name = name.Left(kIrpSlotWidth);
}
