// The bitmaps of the symbol palette's select and rotate tiles.
#pragma once

#include "platform/wintypes.h"

namespace resources {

constexpr UINT IDB_PALETTE_SELECT = 102;
constexpr UINT IDB_PALETTE_ROTATE = 107;

// Registers both as bitmap resources; the palette shows its select and rotate tiles only then.
void RegisterPaletteBitmaps();

} // namespace resources
