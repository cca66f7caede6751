/*
 * Draws small square pictures as grids of palette letters and turns finished ones into XPM text. A
 * picture starts out as Blank, shapes are painted over it in the order of the calls, with later
 * ones covering earlier ones, and Selected adds a frame to a copy. XpmSet then puts a common
 * header before the rows of each picture and keeps the strings together with pointers to them.
 * Apart from Disc, the shape functions do no clipping, so their coordinates must lie between 0 and
 * 15.
 */
#include "resources/pictures.h"

#include <algorithm>
#include <cstdlib>

namespace resources::pictures {

// Gives each row its full 16 characters, which the shape functions rely on: they replace single
// characters and never lengthen a row.
Picture Blank()
{
    Picture picture;
    picture.rows.fill(std::string(kSize, '.'));
    return picture;
}

// All four edges belong to the rectangle: left 2, right 4 and top = bottom = 3 paints three pixels
// of row 3. If right is less than left, or bottom less than top, nothing is painted.
void Fill(Picture& p, int left, int top, int right, int bottom, char colour)
{
    for (int y = top; y <= bottom; ++y)
        for (int x = left; x <= right; ++x)
            p.rows[y][x] = colour;
}

// The edges are inclusive as in Fill, and the inside keeps what was drawn before. The corners are
// written by both loops, in the same colour.
void Frame(Picture& p, int left, int top, int right, int bottom, char colour)
{
    for (int x = left; x <= right; ++x)
        p.rows[top][x] = p.rows[bottom][x] = colour;
    for (int y = top; y <= bottom; ++y)
        p.rows[y][left] = p.rows[y][right] = colour;
}

// Tests every pixel of the grid against the squared radius, which needs no roots. Since only
// pixels of the grid are visited, a disc reaching over the edge is simply cut off. Radius 0 paints
// the centre alone, radius 1 a plus sign of five pixels.
void Disc(Picture& p, int cx, int cy, int radius, char colour)
{
    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            if ((x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius)
                p.rows[y][x] = colour;
}

void Line(Picture& p, int x0, int y0, int x1, int y1, char colour)
{
    // The longer of the two distances sets the number of steps, so that axis advances exactly one
    // pixel per step and the line has no gaps.
    const int steps = std::max(std::abs(x1 - x0), std::abs(y1 - y0));
    // Runs up to and including steps, so both end points are painted.
    for (int i = 0; i <= steps; ++i) {
        // When both ends coincide, steps is 0; the test avoids the division by zero and paints the
        // single point. Multiplying before dividing keeps the fraction: from (0, 0) to (4, 2) y
        // runs through 0, 0, 1, 1, 2, whereas 2 / 4 taken first would leave it at 0.
        const int x = steps ? x0 + (x1 - x0) * i / steps : x0;
        const int y = steps ? y0 + (y1 - y0) * i / steps : y0;
        p.rows[y][x] = colour;
    }
}

// The picture is taken by value, so the caller's own stays unframed. The frame replaces whatever
// was drawn on the outermost ring of pixels.
Picture Selected(Picture p)
{
    Frame(p, 0, 0, kSize - 1, kSize - 1, 's');
    return p;
}

// Works in two passes: first all the text is put in place in m_lines, then the pointers into it
// are collected. Pointers taken while the strings were still being gathered could be left behind
// when a vector grows and moves them.
XpmSet::XpmSet(const std::vector<Picture>& pictures)
{
    // The header announces 12 colours, and 12 colour strings follow it. A new palette letter needs
    // its string here and a higher count; without that, a reader would take the surplus colour
    // string for the first row.
    const std::vector<std::string> header = {
        "16 16 12 1", ". c None", "k c #303030", "w c #FFFFFF", "g c #3E9B4F", "o c #D98E2B",
        "y c #F2C94C", "c c #7FA7D9", "b c #3A78C2", "r c #C0392B", "l c #B0B0B0", "s c #1F4E8C",
        "x c #000000"};
    for (const Picture& picture : pictures) {
        // Each picture gets its own copy of the header, as every XPM has to be complete in itself:
        // 13 header strings and 16 rows make 29 lines.
        std::vector<std::string> xpm = header;
        xpm.insert(xpm.end(), picture.rows.begin(), picture.rows.end());
        m_lines.push_back(std::move(xpm));
    }
    // Both loops must go by reference: c_str() of a copied string would point to memory that is
    // gone after the loop step.
    for (const auto& xpm : m_lines) {
        std::vector<const char*> rows;
        for (const std::string& line : xpm)
            rows.push_back(line.c_str());
        m_pointers.push_back(std::move(rows));
    }
}

const char* const* XpmSet::At(int index) const
{
    // A negative index is refused before the cast, which would turn it into a huge unsigned
    // number. Count() itself is already out of range, so an empty set answers null for every
    // index.
    return index >= 0 && index < Count() ? m_pointers[static_cast<std::size_t>(index)].data() : nullptr;
}

} // namespace resources::pictures
