// Small pictures of 16 by 16 pixels drawn from shape descriptions (our own drawings), and their
// XPM form for the icon registry. A picture's pixels are palette letters; '.' is transparent.
#pragma once

#include <array>
#include <string>
#include <vector>

namespace resources::pictures {

constexpr int kSize = 16;

struct Picture
{
    std::array<std::string, kSize> rows;
};

Picture Blank();
void Fill(Picture& p, int left, int top, int right, int bottom, char colour);
void Frame(Picture& p, int left, int top, int right, int bottom, char colour);
void Disc(Picture& p, int cx, int cy, int radius, char colour);
// A line of one pixel width from (x0, y0) to (x1, y1).
void Line(Picture& p, int x0, int y0, int x1, int y1, char colour);
// The same picture in the selection frame of the selected state.
Picture Selected(Picture p);

// The XPM lines of a set of pictures (palette: k dark, w white, g green, o orange, y yellow,
// c light blue, b blue, r red, l grey, s selection blue, x black), kept while the object lives.
class XpmSet
{
public:
    explicit XpmSet(const std::vector<Picture>& pictures);
    int Count() const { return static_cast<int>(m_pointers.size()); }
    // The picture's XPM lines, or null for an index out of range.
    const char* const* At(int index) const;

private:
    std::vector<std::vector<std::string>> m_lines;
    std::vector<std::vector<const char*>> m_pointers;
};

} // namespace resources::pictures
