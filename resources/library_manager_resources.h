// The library manager's context menu (resource 237) and the eight 16 by 16 icons of its items
// (241, 243, 244, 245, 335, 336, 348, 349) in the order of its image list.
#pragma once

#include "platform/wintypes.h"

class CImageList;

namespace resources {

constexpr UINT IDR_LIBRARY_MENU = 237;

constexpr int kLibraryManagerImageCount = 8;

// Registers the menu resource with its two popups, "Context Menu General" and "PID Context Menu".
void RegisterLibraryManagerMenu();
// Registers the icons and appends them to the list in image-list order; answers how many were
// added.
int AddLibraryManagerImages(CImageList& list);

} // namespace resources
