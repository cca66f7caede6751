// The pictures of the explorer's image strip, our own drawings: each pair is a picture and the
// same picture in a selection frame. The pictures are drawn from small shape descriptions so the
// pairs cannot drift apart.
#include "resources/explorer_images.h"

#include "platform/imagelist.h"
#include "resources/pictures.h"

#include <vector>

namespace resources {

namespace {

using namespace pictures;

// The pictures by pair: what each kind of item looks like.
Picture ProcessRoot()   // a flask
{
    Picture p = Blank();
    Fill(p, 6, 2, 9, 6, 'k');
    Fill(p, 7, 2, 8, 6, 'w');
    Disc(p, 7, 10, 5, 'k');
    Disc(p, 7, 10, 4, 'g');
    return p;
}

Picture ProjectRoot()   // a folder
{
    Picture p = Blank();
    Fill(p, 1, 3, 6, 5, 'o');
    Fill(p, 1, 5, 14, 13, 'y');
    Frame(p, 1, 5, 14, 13, 'o');
    return p;
}

Picture Area(char colour)   // a plot of ground
{
    Picture p = Blank();
    Fill(p, 2, 4, 13, 12, colour);
    Frame(p, 2, 4, 13, 12, 'k');
    return p;
}

Picture UnitOperation(bool linked)   // a vessel, with a link mark when mapped
{
    Picture p = Blank();
    Fill(p, 5, 2, 10, 13, 'b');
    Frame(p, 5, 2, 10, 13, 'k');
    if (linked)
        Fill(p, 11, 7, 14, 9, 'r');
    return p;
}

Picture Component(char colour)   // a pump
{
    Picture p = Blank();
    Disc(p, 7, 7, 5, 'k');
    Disc(p, 7, 7, 4, colour);
    Fill(p, 10, 2, 14, 4, 'k');
    Fill(p, 3, 12, 12, 13, 'k');
    return p;
}

Picture ReportGroup()   // a stack of sheets
{
    Picture p = Blank();
    for (int step = 0; step < 3; ++step) {
        Fill(p, 2 + 2 * step, 2 + 2 * step, 11 + 2 * step, 9 + 2 * step, 'w');
        Frame(p, 2 + 2 * step, 2 + 2 * step, 11 + 2 * step, 9 + 2 * step, 'k');
    }
    return p;
}

Picture Unused()
{
    Picture p = Blank();
    Frame(p, 4, 4, 11, 11, 'l');
    return p;
}

std::vector<Picture> Strip()
{
    // Index: 0 process root, 1 project root, 3/4 user area, 5/6 simulator area, 7/8 unit
    // operation, 9/10 linked unit operation, 11/12 simulator component, 13/14 user component,
    // 23/24 report group; 2 and 15 to 22 are not shown by the trees.
    std::vector<Picture> strip;
    strip.push_back(ProcessRoot());
    strip.push_back(ProjectRoot());
    strip.push_back(Selected(ProjectRoot()));
    for (const Picture& picture : {Area('c'), Area('g'), UnitOperation(false), UnitOperation(true), Component('o'),
                                   Component('b')}) {
        strip.push_back(picture);
        strip.push_back(Selected(picture));
    }
    while (strip.size() < 23)
        strip.push_back(Unused());
    strip.push_back(ReportGroup());
    strip.push_back(Selected(ReportGroup()));
    return strip;
}

const XpmSet& TheStrip()
{
    static const XpmSet strip(Strip());
    return strip;
}

} // namespace

const char* const* ExplorerImageXpm(int index)
{
    return TheStrip().At(index);
}

int AddExplorerImages(CImageList& list)
{
    int added = 0;
    for (int index = 0; index < kExplorerImageCount; ++index) {
        const UINT id = kExplorerImageFirstId + static_cast<UINT>(index);
        if (list.Add(platform::EnsureIconResource(id, ExplorerImageXpm(index))) >= 0)
            ++added;
    }
    return added;
}

} // namespace resources
