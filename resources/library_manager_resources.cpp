// The library manager's menu and icons. The folder icons (241, 243) and the lock icons (335, 336)
// are the import palettes' own; the library file (244, 245) and the drawing libraries (348, 349)
// are drawn here. Our own drawings.
#include "resources/library_manager_resources.h"

#include "platform/imagelist.h"
#include "platform/menu.h"
#include "resources/import_palette_images.h"
#include "resources/resource_ids.h"

#include <array>

namespace resources {

namespace {

// The first string of an XPM picture gives width, height, number of colours and characters per
// pixel. "16 16 4 1" is therefore followed by four colour strings and sixteen rows of sixteen
// characters, 21 strings in all. A change to the picture has to keep these counts in step. The
// colour None leaves a pixel transparent.
const char* const kLibraryFileXpm[] = {
    "16 16 4 1",
    "# c #000000", ". c None", "w c #FFFFFF", "g c #408040",
    "................",
    "...#########....",
    "...#wwwwwww##...",
    "...#wwwwwww#w#..",
    "...#wgggggw####.",
    "...#wwwwwwwwww#.",
    "...#wgggggggww#.",
    "...#wwwwwwwwww#.",
    "...#wgggggggww#.",
    "...#wwwwwwwwww#.",
    "...#wgggggggww#.",
    "...#wwwwwwwwww#.",
    "...#wgggggggww#.",
    "...#wwwwwwwwww#.",
    "...############.",
    "................",
};

// The same sheet with a one pixel frame in the fifth colour. The frame replaces only the outermost
// ring, which is transparent in the normal picture, so no pixel of the sheet is lost.
const char* const kLibraryFileSelectedXpm[] = {
    "16 16 5 1",
    "# c #000000", ". c None", "w c #FFFFFF", "g c #408040", "s c #000080",
    "ssssssssssssssss",
    "s..#########...s",
    "s..#wwwwwww##..s",
    "s..#wwwwwww#w#.s",
    "s..#wgggggw####s",
    "s..#wwwwwwwwww#s",
    "s..#wgggggggww#s",
    "s..#wwwwwwwwww#s",
    "s..#wgggggggww#s",
    "s..#wwwwwwwwww#s",
    "s..#wgggggggww#s",
    "s..#wwwwwwwwww#s",
    "s..#wgggggggww#s",
    "s..#wwwwwwwwww#s",
    "s..############s",
    "ssssssssssssssss",
};

// The outer ring stays transparent here too, which leaves room for the frame of the selected
// picture.
const char* const kDrawingLibraryXpm[] = {
    "16 16 4 1",
    "# c #000000", ". c None", "w c #FFFFFF", "b c #2050B0",
    "................",
    ".##############.",
    ".#wwwwwwwwwwww#.",
    ".#wbbbwwwwwwww#.",
    ".#wbwbbbbbbbww#.",
    ".#wbbbwwwwwbww#.",
    ".#wwwwwwwwwbww#.",
    ".#wwwwwwwwbbbw#.",
    ".#wwwwwwwwbwbw#.",
    ".#wwwwwwwwbbbw#.",
    ".#wwwwwwwwwbww#.",
    ".#wbbbbbbbbbww#.",
    ".#wwwwwwwwwwww#.",
    ".#wwwwwwwwwwww#.",
    ".##############.",
    "................",
};

// Has to follow each change to the normal picture, since the pixels are repeated here and not
// derived from it.
const char* const kDrawingLibrarySelectedXpm[] = {
    "16 16 5 1",
    "# c #000000", ". c None", "w c #FFFFFF", "b c #2050B0", "s c #000080",
    "ssssssssssssssss",
    "s##############s",
    "s#wwwwwwwwwwww#s",
    "s#wbbbwwwwwwww#s",
    "s#wbwbbbbbbbww#s",
    "s#wbbbwwwwwbww#s",
    "s#wwwwwwwwwbww#s",
    "s#wwwwwwwwbbbw#s",
    "s#wwwwwwwwbwbw#s",
    "s#wwwwwwwwbbbw#s",
    "s#wwwwwwwwwbww#s",
    "s#wbbbbbbbbbww#s",
    "s#wwwwwwwwwwww#s",
    "s#wwwwwwwwwwww#s",
    "s##############s",
    "ssssssssssssssss",
};

// One place in the image list. The place comes from the row's position in the table and not from
// its id, so reordering rows changes which picture an index shows.
struct LibraryManagerIcon
{
    UINT id;
    const char* const* xpm;   // null: an icon of the import palettes
};

// In the order of the tree's image list: folder, library file, locked file, drawing library,
// each normal and then selected.
constexpr std::array<LibraryManagerIcon, kLibraryManagerImageCount> kLibraryManagerIcons = {{
    {241, nullptr},
    {243, nullptr},
    {244, kLibraryFileXpm},
    {245, kLibraryFileSelectedXpm},
    {335, nullptr},
    {336, nullptr},
    {348, kDrawingLibraryXpm},
    {349, kDrawingLibrarySelectedXpm},
}};

} // namespace

// Both popups use the same ids for Modify and Refresh, so the command alone does not tell which
// popup it came from.
void RegisterLibraryManagerMenu()
{
    using Item = platform::MenuTemplateItem;
    platform::RegisterMenuResource(IDR_LIBRARY_MENU,
                                   {Item{"Context Menu General", 0, {Item{"Modify", ID_LIBRARY_MODIFY},
                                                                     Item{"Duplicate", ID_LIBRARY_DUPLICATE},
                                                                     Item{"Delete", ID_LIBRARY_DELETE},
                                                                     Item::Separator(),
                                                                     Item{"New", ID_LIBRARY_NEW},
                                                                     Item{"Import", ID_LIBRARY_IMPORT},
                                                                     Item::Separator(),
                                                                     Item{"Refresh", ID_LIBRARY_REFRESH}}},
                                    Item{"PID Context Menu", 0, {Item{"Modify", ID_LIBRARY_MODIFY},
                                                                 Item::Separator(),
                                                                 Item{"Refresh", ID_LIBRARY_REFRESH}}}});
}

// Walks the table once and appends in its order. With an empty list and no failure, icon 244 gets
// index 2 and its selected form 245 gets index 3.
int AddLibraryManagerImages(CImageList& list)
{
    // Has to come before the loop: the rows without a picture are looked up by id alone, and this
    // call registers those icons.
    RegisterImportPaletteIcons();
    int added = 0;
    for (const LibraryManagerIcon& icon : kLibraryManagerIcons) {
        const HICON image = icon.xpm ? platform::EnsureIconResource(icon.id, icon.xpm) : platform::LoadIconResource(icon.id);
        // A negative index means the icon was not added. The loop goes on, and the result then
        // stays below kLibraryManagerImageCount.
        if (list.Add(image) >= 0)
            ++added;
    }
    return added;
}

} // namespace resources
