// The basis trees' pictures: contractors and workforces, lines and substations, control centers,
// links, consets and panel boards.
#include "resources/basis_tree_images.h"

#include "platform/imagelist.h"
#include "resources/pictures.h"

#include <array>

namespace resources {

namespace {

using namespace pictures;

// The ids follow no sequence, so position alone ties them to the drawings: entry i belongs to
// picture i of Pictures(). The pylon, for example, has 304 and 305 at indexes 6 and 7.
constexpr std::array<UINT, kBasisTreeImageCount> kIconIds = {
    298, 300, 303, 294, 301, 297, 304, 305, 315, 316, 322, 323, 318,
    326, 308, 309, 313, 314, 310, 312, 306, 324, 229, 358, 359,
};

Picture Contractor()   // a hard hat
{
    Picture p = Blank();
    Disc(p, 7, 9, 6, 'y');
    // Clears the lower part of the disc so that only the dome is left; the brim must come after
    // this or it would be erased too.
    Fill(p, 0, 10, 15, 15, '.');
    Fill(p, 1, 10, 14, 11, 'o');
    Fill(p, 7, 3, 8, 9, 'o');
    return p;
}

Picture EngineeringWorkforce()   // a set square
{
    Picture p = Blank();
    // Row y is filled from column 2 to column y: one pixel in row 2, twelve in row 13. The outline
    // is drawn afterwards to lie on top.
    for (int y = 2; y <= 13; ++y)
        Line(p, 2, y, 2 + (y - 2), y, 'c');
    Line(p, 2, 2, 2, 13, 'k');
    Line(p, 2, 13, 13, 13, 'k');
    Line(p, 2, 2, 13, 13, 'k');
    return p;
}

Picture ConstructionWorkforce()   // a hammer
{
    Picture p = Blank();
    Fill(p, 3, 2, 12, 5, 'k');
    Fill(p, 7, 6, 8, 14, 'o');
    return p;
}

Picture Pylon()   // a pylon
{
    Picture p = Blank();
    pictures::Line(p, 7, 1, 3, 14, 'k');
    pictures::Line(p, 8, 1, 12, 14, 'k');
    pictures::Line(p, 2, 5, 13, 5, 'k');
    pictures::Line(p, 4, 9, 11, 9, 'k');
    return p;
}

// Right and bottom mirror left and top: (1, 2) gives a box from 1,2 to 14,13 and (3, 4) one from
// 3,4 to 12,11. The flash bends at row 8 in both and ends on the bottom edge, 13 - top + 2, which
// is row 13 or 11.
Picture Substation(int left, int top, char colour)   // a box with a flash
{
    Picture p = Blank();
    Fill(p, left, top, 15 - left, 15 - top, colour);
    Frame(p, left, top, 15 - left, 15 - top, 'k');
    pictures::Line(p, 8, top + 2, 6, 8, 'y');
    pictures::Line(p, 6, 8, 9, 8, 'y');
    pictures::Line(p, 9, 8, 7, 13 - top + 2, 'y');
    return p;
}

Picture OperatorCenter()   // a screen on a stand
{
    Picture p = Blank();
    Fill(p, 1, 2, 14, 10, 'k');
    Fill(p, 2, 3, 13, 9, 'c');
    Fill(p, 6, 11, 9, 12, 'k');
    Fill(p, 3, 13, 12, 13, 'k');
    return p;
}

Picture Center(bool linked)   // a chip, with a link mark under a unit
{
    Picture p = Blank();
    Fill(p, 4, 4, 11, 11, 'k');
    Fill(p, 5, 5, 10, 10, 'g');
    // at takes 5, 7 and 9, giving three pins on each side of the chip.
    for (int at = 5; at <= 10; at += 2) {
        Fill(p, at, 2, at, 3, 'k');
        Fill(p, at, 12, at, 13, 'k');
        Fill(p, 2, at, 3, at, 'k');
        Fill(p, 12, at, 13, at, 'k');
    }
    if (linked)
        Fill(p, 12, 12, 15, 15, 'r');
    return p;
}

Picture AreaLink()   // a plot of ground with a link mark
{
    Picture p = Blank();
    Fill(p, 1, 4, 12, 12, 'g');
    Frame(p, 1, 4, 12, 12, 'k');
    Fill(p, 11, 11, 15, 15, 'r');
    return p;
}

Picture Conset()   // a contract with a seal
{
    Picture p = Blank();
    Fill(p, 3, 1, 12, 14, 'w');
    Frame(p, 3, 1, 12, 14, 'k');
    for (int y = 4; y <= 8; y += 2)
        pictures::Line(p, 5, y, 10, y, 'l');
    Disc(p, 10, 12, 2, 'r');
    return p;
}

Picture Root()   // a folder
{
    Picture p = Blank();
    Fill(p, 1, 3, 6, 5, 'o');
    Fill(p, 1, 5, 14, 13, 'y');
    Frame(p, 1, 5, 14, 13, 'o');
    return p;
}

Picture PanelBoard()   // a panel of switches
{
    Picture p = Blank();
    Fill(p, 3, 1, 12, 14, 'l');
    Frame(p, 3, 1, 12, 14, 'k');
    // Three rows of switches, at 3, 7 and 11; a further row would fall outside the frame.
    for (int y = 3; y <= 11; y += 4) {
        Fill(p, 5, y, 6, y + 1, 'k');
        Fill(p, 9, y, 10, y + 1, 'b');
    }
    return p;
}

// The order must match kIconIds. Eleven kinds in pairs fill indexes 0 to 21, the root takes 22
// alone, and the panel board follows at 23 and 24. The unlinked center, kind 7, lands at 14 and
// 15, ids 308 and 309.
std::vector<Picture> Pictures()
{
    std::vector<Picture> pictures;
    for (const Picture& picture : {Contractor(), EngineeringWorkforce(), ConstructionWorkforce(), Pylon(),
                                   Substation(1, 2, 'b'), Substation(3, 4, 'c'), OperatorCenter(), Center(false),
                                   Center(true), AreaLink(), Conset()}) {
        pictures.push_back(picture);
        pictures.push_back(Selected(picture));
    }
    pictures.push_back(Root());
    pictures.push_back(PanelBoard());
    pictures.push_back(Selected(PanelBoard()));
    return pictures;
}

const XpmSet& TheImages()
{
    // All pictures are drawn once, at the first call, and kept until the program ends.
    static const XpmSet images(Pictures());
    return images;
}

} // namespace

UINT BasisTreeIconId(int index)
{
    return index >= 0 && index < kBasisTreeImageCount ? kIconIds[static_cast<std::size_t>(index)] : 0;
}

const char* const* BasisTreeImageXpm(int index)
{
    return TheImages().At(index);
}

// The list should be empty beforehand: otherwise the pictures follow those already there and their
// positions no longer equal the indexes used here. A failed picture does not stop the loop, so a
// result below 25 is the only sign of it.
int AddBasisTreeImages(CImageList& list)
{
    int added = 0;
    for (int index = 0; index < kBasisTreeImageCount; ++index) {
        const UINT id = BasisTreeIconId(index);
        if (list.Add(platform::EnsureIconResource(id, BasisTreeImageXpm(index))) >= 0)
            ++added;
    }
    return added;
}

} // namespace resources
