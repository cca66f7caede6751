// The block flow layout: simulator blocks laid out left to right in layers with the streams
// between them routed orthogonally around the boxes. Deterministic: the same blocks and streams
// give the same layout, whatever order they come in.
#pragma once

#include <string>
#include <utility>
#include <vector>

namespace blocklayout {

struct Block
{
    std::string name;
    std::string label;   // the text shown in the box: its display name, else its name
};

// A stream between two blocks; an empty (or unknown) from is a feed from the left edge, an empty
// (or unknown) to a product to the right edge.
struct Stream
{
    std::string name;
    std::string from;
    std::string to;
};

inline constexpr const char* kFromLeft = "From Left";
inline constexpr const char* kToRight = "To Right";

struct PlacedBlock
{
    std::string name;
    std::string label;
    int x = 0, y = 0;   // the centre
    int width = 0, height = 0;
    int Left() const { return x - width / 2; }
    int Right() const { return x + width / 2; }
    int Top() const { return y - height / 2; }
    int Bottom() const { return y + height / 2; }
};

struct PlacedStream
{
    std::string name;
    std::string source;   // block names; empty at an edge
    std::string sink;
    std::string status;   // kFromLeft, kToRight or empty
    std::vector<std::pair<int, int>> vertices;   // from source to sink; empty when unroutable
    int tagX = 0, tagY = 0;
};

struct Layout
{
    std::vector<PlacedBlock> blocks;     // by name
    std::vector<PlacedStream> streams;   // by name; streams with no block at either end are left out
    int width = 0, height = 0;
};

// The width of the box that shows a label.
int BoxWidthFor(const std::string& label);
Layout LayOut(std::vector<Block> blocks, std::vector<Stream> streams);

} // namespace blocklayout
