// Icons 344 and 345: the small up and down arrows a list's header shows beside the title of the
// column its rows are sorted by (ascending and descending).
#pragma once

#include "platform/wintypes.h"

class CImageList;

namespace resources {

constexpr UINT IDI_SORT_ASCENDING = 344;
constexpr UINT IDI_SORT_DESCENDING = 345;

// Appends the ascending arrow (image 0) and the descending arrow (image 1); answers how many
// were added.
int AddSortArrowImages(CImageList& list);

} // namespace resources
