// The twelve 16 by 16 icons of the import palettes' items, registered under their resource ids
// (241, 229, 230, 233, 234, 237, 238, 239, 240, 335, 336, 243) in the order of the palettes'
// image list.
#pragma once

#include "platform/wintypes.h"

class CImageList;

namespace resources {

constexpr int kImportPaletteImageCount = 12;

// Registers the icons and appends them to the list in image-list order; answers how many were
// added.
int AddImportPaletteImages(CImageList& list);

// Registers the icons only (the library manager shows some of them).
void RegisterImportPaletteIcons();

} // namespace resources
