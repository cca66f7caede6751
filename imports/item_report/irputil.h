// How the text item report shapes one entry of a record: whether it is printed, its value and
// units, and its name cut to the report's column.
#pragma once

#include "platform/cstring.h"

inline constexpr int kIrpSlotWidth = 48;

// Whether the entry is printed: an empty value (blanks only) is not. A value stored as
// "number\nunit" gives the number as the value and the unit as the units; any further lines of
// a value are left out. Nonzero when the entry is to be printed.
int IrpUtilTrimValue(const char* name, CString& value, CString& units);
// Cuts the name to the report's column of 48 characters.
void IrpUtilTrimSlot(CString& name);
