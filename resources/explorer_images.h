// Bitmap 150: the strip of 25 pictures of 16 by 16 pixels the explorer's trees and the component
// list show beside their items. Image n is an item's picture, n + 1 the same picture framed for
// the selected state.
#pragma once

#include "platform/wintypes.h"

class CImageList;

namespace resources {

constexpr UINT IDB_EXPLORER_STRIP = 150;
constexpr int kExplorerImageCount = 25;
// The strip's pictures are registered as icons under these ids, one per index.
constexpr UINT kExplorerImageFirstId = 15000;

// The XPM lines of one picture of the strip (0 to 24), or null.
const char* const* ExplorerImageXpm(int index);
// Appends the strip's 25 pictures to the list in index order; answers how many were added.
int AddExplorerImages(CImageList& list);

} // namespace resources
