// Writing the line interconnections (mode 2) and stream-to-line mappings (mode 3) of the P&ID
// database into the components' piping lines, and the pipe lengths of interconnected lines.
#pragma once

#include "platform/cstring.h"

// 1 when every row was written; 0 when the query could not be read (nothing is changed then)
// or rows that name no equipment item were skipped (one message says how many).
int PidUpdateLineConnections(int mode, const CString& databasePath);
// The result of the last equipment-side write, 0 when nothing was written.
int PidUpdatePipeLengths(int mode, const CString& databasePath);

constexpr const char* kPidVl2ScanFailed = "VL2SCN failed.";
// "%d" the number of rows skipped.
constexpr const char* kPidRowsWithoutEquipment =
    "%d mapped line(s) name no project equipment item and were not written.";
