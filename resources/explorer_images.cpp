// The pictures of the explorer's image strip, our own drawings: each pair is a picture and the
// same picture in a selection frame. The pictures are drawn from small shape descriptions so the
// pairs cannot drift apart.
#include "resources/explorer_images.h"

#include "platform/imagelist.h"

#include <array>
#include <string>
#include <vector>

namespace resources {

namespace {

constexpr int kSize = 16;

// One picture: a 16 by 16 grid of palette letters ('.' transparent).
struct Picture
{
    std::array<std::string, kSize> rows;
};

Picture Blank()
{
    Picture picture;
    picture.rows.fill(std::string(kSize, '.'));
    return picture;
}

void Fill(Picture& p, int left, int top, int right, int bottom, char colour)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            p.rows[y][x] = colour;
}

void Frame(Picture& p, int left, int top, int right, int bottom, char colour)
{
    for (int x = left; x <= right; ++x)
        p.rows[top][x] = p.rows[bottom][x] = colour;
    for (int y = top; y <= bottom; ++y)
        p.rows[y][left] = p.rows[y][right] = colour;
}

void Disc(Picture& p, int cx, int cy, int radius, char colour)
{
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                p.rows[y][x] = colour;
}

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

Picture Selected(Picture p)
{
    Frame(p, 0, 0, kSize - 1, kSize - 1, 's');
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

// The XPM form of every picture, kept for the life of the program.
struct XpmStrip
{
    std::vector<std::vector<std::string>> lines;
    std::vector<std::vector<const char*>> pointers;

    XpmStrip()
    {
        const std::vector<std::string> header = {
            "16 16 12 1", ". c None", "k c #303030", "w c #FFFFFF", "g c #3E9B4F", "o c #D98E2B",
            "y c #F2C94C", "c c #7FA7D9", "b c #3A78C2", "r c #C0392B", "l c #B0B0B0", "s c #1F4E8C",
            "x c #000000"};
        for (const Picture& picture : Strip()) {
            std::vector<std::string> xpm = header;
            xpm.insert(xpm.end(), picture.rows.begin(), picture.rows.end());
            lines.push_back(std::move(xpm));
        }
        for (const auto& xpm : lines) {
            std::vector<const char*> rows;
            for (const std::string& line : xpm)
                rows.push_back(line.c_str());
            pointers.push_back(std::move(rows));
        }
    }
};

const XpmStrip& TheStrip()
{
    static const XpmStrip strip;
    return strip;
}

} // namespace

const char* const* ExplorerImageXpm(int index)
{
    const XpmStrip& strip = TheStrip();
    if (index < 0 || index >= static_cast<int>(strip.pointers.size()))
        return nullptr;
    return strip.pointers[static_cast<std::size_t>(index)].data();
}

int AddExplorerImages(CImageList& list)
{
    int added = 0;
    for (int index = 0; index < kExplorerImageCount; ++index) {
        const UINT id = kExplorerImageFirstId + static_cast<UINT>(index);
        if (!platform::LoadIconResource(id))
            platform::RegisterIconResource(id, ExplorerImageXpm(index));
        if (list.Add(platform::LoadIconResource(id)) >= 0)
            ++added;
    }
    return added;
}

} // namespace resources
