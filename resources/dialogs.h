// The program's dialog templates: captions, fonts, sizes and controls in dialog units.
#pragma once

#include "platform/wintypes.h"

namespace resources {

// Registers every template of the table with the platform (platform/dlgtemplate.h).
void RegisterProgramDialogs();

// The diagram views' print scale, grid and zoom dialogs.
constexpr UINT IDD_VIEW_SETTINGS = 108;
constexpr UINT IDD_GRID_PROPERTIES = 133;
constexpr UINT IDD_VIEW_ZOOM = 134;
// The diagram framework's zoom and page set-up dialogs.
constexpr UINT IDD_DIAGRAM_ZOOM = 207;
constexpr UINT IDD_DIAGRAM_PAGE_SETUP = 208;
constexpr UINT IDD_DELETE_CONFIRMATION = 271;
constexpr UINT IDD_LIGHTING_PANELBOARD_NAME = 355;
// The component list's column settings.
constexpr UINT IDD_LIST_COLUMN_SETTINGS = 347;
constexpr UINT IDD_REPORT_GROUPS = 254;
// The contractors tree: a new contractor's name, its delete confirmation, and the workforces a
// contractor is linked to.
constexpr UINT IDD_ADD_CONTRACTOR = 257;
constexpr UINT IDD_DELETE_CONTRACTOR = 259;
constexpr UINT IDD_LINK_CONSTRUCTION_WORKFORCE = 263;
constexpr UINT IDD_LINK_ENGINEERING_WORKFORCE = 264;
// The titles of new power-distribution and process-control items.
constexpr UINT IDD_ADD_TRANSMISSION_LINE = 268;
constexpr UINT IDD_ADD_MAIN_SUBSTATION = 269;
constexpr UINT IDD_ADD_UNIT_SUBSTATION = 270;
constexpr UINT IDD_ADD_OPERATOR_CENTER = 274;
constexpr UINT IDD_ADD_CONTROL_CENTER = 275;
constexpr UINT IDD_ADD_PLC_CENTER = 276;
constexpr UINT IDD_ADD_SPECIALTY_CENTER = 277;
// The basis trees' link dialogs.
constexpr UINT IDD_LINK_PC_TO_AREA = 279;
constexpr UINT IDD_LINK_AREA_TO_PD = 280;
constexpr UINT IDD_LINK_PC_TO_PD = 281;
constexpr UINT IDD_LINK_CS_TO_PC = 284;
constexpr UINT IDD_LINK_CS_TO_PD = 287;
constexpr UINT IDD_LINK_PB_TO_AREA = 357;
// The P&ID mapping dialog and its question before everything is un-mapped.
constexpr UINT IDD_PID_MAPPING = 3015;
constexpr UINT IDD_PID_UNMAP_ALL = 3016;
// The decision analysis: scaling, relocation and the reports to make.
constexpr UINT IDD_DECISION_TESSARY = 3017;
// The plot plan's units scale and label attributes.
constexpr UINT IDD_PLOT_PLAN_SCALE = 3201;
constexpr UINT IDD_PLOT_PLAN_LABELS = 3202;
// The progress window of a P&ID import and its bar.
constexpr UINT IDD_PID_PROGRESS = 360;
constexpr int IDC_PID_PROGRESS_BAR = 1036;
// The sheets of a 3D-model import.
constexpr UINT IDD_ADD_SP3D_SHEETS = 361;
// The utility model's choice of a utility and its wait for the user's workbook.
constexpr UINT IDD_SELECT_UTILITY = 3401;
constexpr UINT IDD_UTILITY_MESSAGE = 3402;
// The name and description of a new library file, with the names already in its folder.
constexpr UINT IDD_LIBRARY_NAME = 5281;
constexpr int IDC_LIBRARY_EXISTING_NAMES = 5282;
constexpr int IDC_LIBRARY_NAME = 5283;
constexpr int IDC_LIBRARY_DESCRIPTION = 5284;

} // namespace resources
