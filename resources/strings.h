// The program's string table: message texts and document strings by resource id.
#pragma once

#include "platform/wintypes.h"

namespace resources {

// Registers every text of the table with the platform's string table (AfxRegisterString).
void RegisterProgramStrings();

// The ids of the texts other code names.
constexpr UINT IDS_OLE_INIT_FAILED = 100;
constexpr UINT IDS_SAVE_PROJECT_CHANGES = 5000;
constexpr UINT IDS_CONFIRM_DELETE_AREA = 5001;
constexpr UINT IDS_CONFIRM_DELETE_COMPONENT = 5003;
constexpr UINT IDS_CONFIRM_DELETE_REPORT_GROUP = 5005;
// An import refused because the projects' units of measure differ, by the kind of item.
constexpr UINT IDS_IMPORT_UNITS_AREA = 6000;
constexpr UINT IDS_IMPORT_UNITS_COMPONENT = 6001;
constexpr UINT IDS_IMPORT_UNITS_SCENARIO = 6002;

} // namespace resources
