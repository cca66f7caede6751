// The 25 pictures of the basis trees' image list, registered as icons under their resource ids
// (our own drawings). Index 2n and 2n + 1 are a node kind's normal and selected picture; index 22
// is the root "Project" in both states.
#pragma once

#include "platform/wintypes.h"

class CImageList;

namespace resources {

constexpr int kBasisTreeImageCount = 25;

// The icon resource id of each image, in image-list order.
UINT BasisTreeIconId(int index);
// The XPM lines of image index (0 to 24), or null.
const char* const* BasisTreeImageXpm(int index);
// Appends the 25 pictures in index order (registering their icons when missing); answers how
// many were added.
int AddBasisTreeImages(CImageList& list);

} // namespace resources
