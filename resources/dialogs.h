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

} // namespace resources
