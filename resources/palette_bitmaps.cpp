// Bitmaps 102 and 107: the select and rotate tiles of the diagrams' symbol palette, 32 by 30
// pictures on the button face's grey.
#include "resources/palette_bitmaps.h"

#include "platform/gdiobjects.h"
#include "platform/syscolor.h"

#include <array>
#include <cstdio>
#include <iterator>

namespace resources {

namespace {

// The first string is the XPM header: 32 pixels wide, 30 high, 3 colours, 1 character per pixel.
// It is followed by 3 colour strings and 30 rows, 34 strings in all, and these numbers must change
// together with the drawing. The "." colour has to stay the first of the colours, because
// RegisterOnButtonFace replaces the string at that place without looking at its letter. Black "#"
// outlines the pointer and white "o" fills it.
const char* const kSelectXpm[] = {
    "32 30 3 1", ". c #C0C0C0", "# c #000000", "o c #FFFFFF",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    "..........#.....................",
    "..........##....................",
    "..........#o#...................",
    "..........#oo#..................",
    "..........#ooo#.................",
    "..........#oooo#................",
    "..........#ooooo#...............",
    "..........#oooooo#..............",
    "..........#ooooooo#.............",
    "..........#oooooooo#............",
    "..........#ooooooooo#...........",
    "..........#oooooo#####..........",
    "..........#ooo#oo#..............",
    "..........#oo#.#oo#.............",
    "..........#o#..#oo#.............",
    "..........##....#oo#............",
    "..........#.....#oo#............",
    ".................#oo#...........",
    ".................#oo#...........",
    "..................##............",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};

// An open ring ending in an arrow head, laid out like the select picture: header, 3 colours, 30
// rows. The grey given here for "." is never registered, since the button face colour takes its
// place.
const char* const kRotateXpm[] = {
    "32 30 3 1", ". c #C0C0C0", "# c #000000", "o c #FFFFFF",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
    ".....................#..........",
    "............###########.........",
    "..........##############........",
    ".........####.......#####.......",
    "........####.........#####......",
    "........###..........####.......",
    ".......###...........###........",
    ".......##............##.........",
    ".......##............#..........",
    ".......##.......................",
    "......###.......................",
    ".......##.......................",
    ".......##.......................",
    ".......##.......................",
    ".......###.............#........",
    "........###...........###.......",
    "........####.........####.......",
    ".........####.......####........",
    "..........#############.........",
    "............#########...........",
    "................................",
    "................................",
    "................................",
    "................................",
    "................................",
};

// The picture with its background "." in the button face colour, so that it sits on its button
// as the palette's drawn tiles do.
template <std::size_t Lines>
void RegisterOnButtonFace(UINT id, const char* const (&xpm)[Lines])
{
    // String 0 is the header, so the first colour is string 1. Both tables keep "." there; with
    // another order a different colour would be overwritten.
    constexpr std::size_t kBackgroundLine = 1;
    // The colour is read at each registration, so a picture carries the face colour that was in
    // force at that moment.
    const COLORREF face = GetSysColor(COLOR_BTNFACE);
    // The finished text has 11 characters, 5 for ". c #" and 6 hex digits, so with its closing
    // zero it takes 12 of the 16 bytes.
    char background[16];
    // A COLORREF holds blue in its high byte and red in its low one, while XPM wants red first, so
    // the parts are written one by one. RGB(212, 208, 200) becomes ". c #D4D0C8". The 02 in the
    // format keeps a leading zero: a part of 10 must give "0A", or the colour would be a digit
    // short.
    std::snprintf(background, sizeof background, ". c #%02X%02X%02X", GetRValue(face), GetGValue(face), GetBValue(face));
    // Holds pointers only, as many as the table has strings (34 for both pictures). The shared
    // constant table itself stays as it is.
    std::array<const char*, Lines> lines;
    std::copy(std::begin(xpm), std::end(xpm), lines.begin());
    // Must follow the copy, which would otherwise put the table's grey back. The entry points into
    // the local buffer, so this list of lines can be used only until the function returns.
    lines[kBackgroundLine] = background;
    // No length is passed along: in XPM the header tells how many colour strings and rows follow.
    platform::RegisterBitmapResource(id, lines.data());
}

} // namespace

// Each tile goes through RegisterOnButtonFace on its own, with its own reading of the face colour.
// A further tile needs its table, its id and a call here; the number of strings is deduced from
// the table.
void RegisterPaletteBitmaps()
{
    RegisterOnButtonFace(IDB_PALETTE_SELECT, kSelectXpm);
    RegisterOnButtonFace(IDB_PALETTE_ROTATE, kRotateXpm);
}

} // namespace resources
