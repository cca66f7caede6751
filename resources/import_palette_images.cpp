// Icons 229-243, 335 and 336: the sixteen-pixel pictures of the import palettes' items (archive
// folder, project, scenario, area, component, locked or open scenario), each also framed for the
// selected state. Our own drawings.
#include "resources/import_palette_images.h"

#include "platform/imagelist.h"

#include <array>

namespace resources {

namespace {

// XPM layout: the first string gives width, height, number of colours and characters per pixel,
// then come the colour lines, then the rows. Here that is 1 + 3 + 16 = 20 strings. The array
// carries no length, so a reader trusts the header: a colour added without raising the 3 would be
// read as a row. None marks transparent pixels.
const char* const kArchiveXpm[] = {
    "16 16 3 1",
    "# c #000000", ". c None", "y c #F0D060",
    "................",
    "................",
    "..#####.........",
    ".#yyyyy#........",
    "#yyyyyyy#######.",
    "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.",
    "#yyyyyyyyyyyyy#.",
    "###############.",
    "................",
    "................",
    "................",
};

// Four colours, so the rows start at the sixth string. The drawing leaves the outermost pixels
// empty, which gives the selected picture room for its frame.
const char* const kProjectXpm[] = {
    "16 16 4 1",
    "# c #000000", ". c None", "b c #3060C0", "w c #FFFFFF",
    "................",
    "................",
    "..###########...",
    "..#bbbbbbbbb#...",
    "..#b#######b#...",
    "..#b#wwwww#b#...",
    "..#b#wwwww#b#...",
    "..#b#######b#...",
    "..#bbbbbbbbb#...",
    "..#b#######b#...",
    "..#b#wwwww#b#...",
    "..#b#wwwww#b#...",
    "..#b#######b#...",
    "..#bbbbbbbbb#...",
    "..###########...",
    "................",
};

// The same drawing with colour s on the outermost row and column of each side. Nothing derives it
// from the plain picture, so a change to one has to be repeated in the other.
const char* const kProjectSelectedXpm[] = {
    "16 16 5 1",
    "# c #000000", ". c None", "b c #3060C0", "s c #000080", "w c #FFFFFF",
    "ssssssssssssssss",
    "s..............s",
    "s.###########..s",
    "s.#bbbbbbbbb#..s",
    "s.#b#######b#..s",
    "s.#b#wwwww#b#..s",
    "s.#b#wwwww#b#..s",
    "s.#b#######b#..s",
    "s.#bbbbbbbbb#..s",
    "s.#b#######b#..s",
    "s.#b#wwwww#b#..s",
    "s.#b#wwwww#b#..s",
    "s.#b#######b#..s",
    "s.#bbbbbbbbb#..s",
    "s.###########..s",
    "ssssssssssssssss",
};

const char* const kScenarioXpm[] = {
    "16 16 3 1",
    "# c #000000", ". c None", "w c #FFFFFF",
    "................",
    "...########.....",
    "...#wwwwww##....",
    "...#wwwwww#w#...",
    "...#w####w####..",
    "...#wwwwwwwwww#.",
    "...#w########w#.",
    "...#wwwwwwwwww#.",
    "...#w########w#.",
    "...#wwwwwwwwww#.",
    "...#w########w#.",
    "...#wwwwwwwwww#.",
    "...#w#####wwww#.",
    "...#wwwwwwwwww#.",
    "...############.",
    "................",
};

// The frame takes only pixels that are transparent in the plain picture, so the page itself is
// unchanged.
const char* const kScenarioSelectedXpm[] = {
    "16 16 4 1",
    "# c #000000", ". c None", "s c #000080", "w c #FFFFFF",
    "ssssssssssssssss",
    "s..########....s",
    "s..#wwwwww##...s",
    "s..#wwwwww#w#..s",
    "s..#w####w####.s",
    "s..#wwwwwwwwww#s",
    "s..#w########w#s",
    "s..#wwwwwwwwww#s",
    "s..#w########w#s",
    "s..#wwwwwwwwww#s",
    "s..#w########w#s",
    "s..#wwwwwwwwww#s",
    "s..#w#####wwww#s",
    "s..#wwwwwwwwww#s",
    "s..############s",
    "ssssssssssssssss",
};

const char* const kAreaXpm[] = {
    "16 16 3 1",
    "# c #000000", ". c None", "g c #40A040",
    "................",
    "................",
    ".##############.",
    ".#gggggg#ggggg#.",
    ".#gggggg#ggggg#.",
    ".#gggggg#ggggg#.",
    ".#gggggg#ggggg#.",
    ".##############.",
    ".#ggg#gggggggg#.",
    ".#ggg#gggggggg#.",
    ".#ggg#gggggggg#.",
    ".#ggg#gggggggg#.",
    ".#ggg#gggggggg#.",
    ".##############.",
    "................",
    "................",
};

const char* const kAreaSelectedXpm[] = {
    "16 16 4 1",
    "# c #000000", ". c None", "g c #40A040", "s c #000080",
    "ssssssssssssssss",
    "s..............s",
    "s##############s",
    "s#gggggg#ggggg#s",
    "s#gggggg#ggggg#s",
    "s#gggggg#ggggg#s",
    "s#gggggg#ggggg#s",
    "s##############s",
    "s#ggg#gggggggg#s",
    "s#ggg#gggggggg#s",
    "s#ggg#gggggggg#s",
    "s#ggg#gggggggg#s",
    "s#ggg#gggggggg#s",
    "s##############s",
    "s..............s",
    "ssssssssssssssss",
};

const char* const kComponentXpm[] = {
    "16 16 4 1",
    "# c #000000", ". c None", "r c #C04040", "w c #FFFFFF",
    "................",
    "................",
    ".....######.....",
    "...##rrrrrr##...",
    "..#rrrrrrrrrr#..",
    "..#rrr####rrr#..",
    ".#rrr#wwww#rrr#.",
    ".#rrr#wwww#rrr##",
    ".#rrr#wwww#rrr#.",
    ".#rrr#wwww#rrr#.",
    "..#rrr####rrr#..",
    "..#rrrrrrrrrr#..",
    "...##rrrrrr##...",
    ".....######.....",
    "....########....",
    "................",
};

// The plain picture has one pixel in the last column, in its eighth row; here the frame covers it.
const char* const kComponentSelectedXpm[] = {
    "16 16 5 1",
    "# c #000000", ". c None", "r c #C04040", "s c #000080", "w c #FFFFFF",
    "ssssssssssssssss",
    "s..............s",
    "s....######....s",
    "s..##rrrrrr##..s",
    "s.#rrrrrrrrrr#.s",
    "s.#rrr####rrr#.s",
    "s#rrr#wwww#rrr#s",
    "s#rrr#wwww#rrr#s",
    "s#rrr#wwww#rrr#s",
    "s#rrr#wwww#rrr#s",
    "s.#rrr####rrr#.s",
    "s.#rrrrrrrrrr#.s",
    "s..##rrrrrr##..s",
    "s....######....s",
    "s...########...s",
    "ssssssssssssssss",
};

// The scenario page with a red lock over its lower right corner. The lock reaches the last column,
// which matters for the framed version.
const char* const kLockedXpm[] = {
    "16 16 4 1",
    "# c #000000", ". c None", "R c #D02020", "w c #FFFFFF",
    "................",
    "...########.....",
    "...#wwwwww##....",
    "...#wwwwww#w#...",
    "...#w####w####..",
    "...#wwwwwwwwww#.",
    "...#w#####wwww#.",
    "...#wwwwwwwww#..",
    "...#w####w##RR##",
    "...#wwwww#RR..RR",
    "...#w####RR....R",
    "...#wwwwwRRRRRRR",
    "...#w####RRRRRRR",
    "...#wwwwwRRRRRRR",
    "...######RRRRRRR",
    "................",
};

// The frame takes the last column, so the lock's body is six pixels wide here instead of seven.
const char* const kLockedSelectedXpm[] = {
    "16 16 5 1",
    "# c #000000", ". c None", "R c #D02020", "s c #000080", "w c #FFFFFF",
    "ssssssssssssssss",
    "s..########....s",
    "s..#wwwwww##...s",
    "s..#wwwwww#w#..s",
    "s..#w####w####.s",
    "s..#wwwwwwwwww#s",
    "s..#w#####wwww#s",
    "s..#wwwwwwwww#.s",
    "s..#w####w##RR#s",
    "s..#wwwww#RR..Rs",
    "s..#w####RR....s",
    "s..#wwwwwRRRRRRs",
    "s..#w####RRRRRRs",
    "s..#wwwwwRRRRRRs",
    "s..######RRRRRRs",
    "ssssssssssssssss",
};

// The folder touches the left edge, so the frame replaces its black outline there.
const char* const kArchiveSelectedXpm[] = {
    "16 16 4 1",
    "# c #000000", ". c None", "s c #000080", "y c #F0D060",
    "ssssssssssssssss",
    "s..............s",
    "s.#####........s",
    "s#yyyyy#.......s",
    "syyyyyyy#######s",
    "syyyyyyyyyyyyy#s",
    "syyyyyyyyyyyyy#s",
    "syyyyyyyyyyyyy#s",
    "syyyyyyyyyyyyy#s",
    "syyyyyyyyyyyyy#s",
    "syyyyyyyyyyyyy#s",
    "syyyyyyyyyyyyy#s",
    "s##############s",
    "s..............s",
    "s..............s",
    "ssssssssssssssss",
};

// Ties a resource id to its drawing. The pointer refers to one of the static arrays above, so
// nothing is owned or freed.
struct ImportIcon
{
    UINT id;
    const char* const* xpm;
};

// In the order of the palette's image list.
constexpr std::array<ImportIcon, kImportPaletteImageCount> kImportIcons = {{
    {241, kArchiveXpm},
    {229, kProjectXpm},
    {230, kProjectSelectedXpm},
    {233, kScenarioXpm},
    {234, kScenarioSelectedXpm},
    {237, kAreaXpm},
    {238, kAreaSelectedXpm},
    {239, kComponentXpm},
    {240, kComponentSelectedXpm},
    {335, kLockedXpm},
    {336, kLockedSelectedXpm},
    {243, kArchiveSelectedXpm},
}};

} // namespace

// The place in kImportIcons becomes the image index when the list starts empty: 241 is 0, 229 is
// 1, 230 is 2. A selected picture follows its plain one except for the archive, whose pair is 0
// and 11. Reordering the table therefore changes what the indexes show.
int AddImportPaletteImages(CImageList& list)
{
    int added = 0;
    // Add answers the new index, or -1 on failure. A failure does not stop the loop, so later
    // pictures move down by one: if 233 failed at index 3, 234 would land there.
    for (const ImportIcon& icon : kImportIcons)
        if (list.Add(platform::EnsureIconResource(icon.id, icon.xpm)) >= 0)
            ++added;
    // A result below kImportPaletteImageCount means the indexes no longer match the table.
    return added;
}

// For users that need the icons by id without an image list. It reads the same table as
// AddImportPaletteImages, so an id is paired with the same drawing in both.
void RegisterImportPaletteIcons()
{
    for (const ImportIcon& icon : kImportIcons)
        platform::EnsureIconResource(icon.id, icon.xpm);
}

} // namespace resources
