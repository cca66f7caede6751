// The two sort arrows, drawn as 16 by 16 pictures with a transparent background.
#include "resources/sort_arrows.h"

#include "platform/imagelist.h"

namespace resources {

namespace {

// A space is the transparent pixel here, so the first of the two spaces in "  c None" is the
// pixel's letter and the second the separator. The arrow widens by two pixels a row, from 2 to 10.
const char* const kAscendingXpm[] = {
    "16 16 2 1", "  c None", "# c #404040",
    "                ", "                ", "                ", "                ",
    "       ##       ", "      ####      ", "     ######     ", "    ########    ",
    "   ##########   ", "                ", "                ", "                ",
    "                ", "                ", "                ", "                ",
};

// The ascending arrow turned upside down within the same five rows, so the two take up the same
// area of the picture.
const char* const kDescendingXpm[] = {
    "16 16 2 1", "  c None", "# c #404040",
    "                ", "                ", "                ", "                ",
    "   ##########   ", "    ########    ", "     ######     ", "      ####      ",
    "       ##       ", "                ", "                ", "                ",
    "                ", "                ", "                ", "                ",
};

// An image list's Add answers the new image's index, or -1 on failure. Index 0 is a success, hence
// the comparison with >= 0; the result is turned into 1 or 0 so that the caller can sum it up.
int AddIcon(CImageList& list, UINT id, const char* const* xpm)
{
    return list.Add(platform::EnsureIconResource(id, xpm)) >= 0 ? 1 : 0;
}

} // namespace

// The result is 2 when both arrows went in and 1 when one of them failed, without telling which.
int AddSortArrowImages(CImageList& list)
{
    return AddIcon(list, IDI_SORT_ASCENDING, kAscendingXpm) + AddIcon(list, IDI_SORT_DESCENDING, kDescendingXpm);
}

} // namespace resources
