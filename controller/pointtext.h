// The point text of the diagram documents: the one way diagram geometry is written into and read
// from slot values. Coordinates are decimal integers as "%d" prints them; a point is "x,y" or
// "x,y,z"; a point list is its count, then each point after a ';', in one of two layouts:
//   terminated  "2;10,20;30,40;"      (process flow stream lines, plot plan vertex lists)
//   separated   "2;10,20,0;30,40,0"   (the block flow diagram's vertices)
#pragma once

#include <cstddef>
#include <string>
#include <vector>

// Room a point triplet's text needs: three ints of at most 11 characters, two commas, the null.
constexpr std::size_t kPointTripletTextSize = 36;

// Reads "x,y,z". Answers 0 when text is null or either comma is missing, else 1. A field that
// does not start with a number leaves its output as the caller set it; the fields read before a
// missing comma keep their values.
int ParsePointTriplet(const char* text, int* x, int* y, int* z);
// Writes "x,y,z" into destination, which holds at least kPointTripletTextSize characters.
// Answers 0 when destination is null, else 1.
int FormatPointTriplet(int x, int y, int z, char* destination);

struct DiagramPoint
{
    int x = 0;
    int y = 0;
    int z = 0;   // 0 wherever the program computes the point itself

    bool operator==(const DiagramPoint&) const = default;
};

enum class PointListLayout {
    Terminated,   // "n;" then "x,y;" per point
    Separated,    // "n" then ";x,y,z" per point
};

// Writes the list: pairs in the terminated layout, triplets in the separated one. A piece is
// appended only while the text stays below capacity characters; answers true only when every
// point was appended (text then holds what fitted).
bool FormatPointList(const std::vector<DiagramPoint>& points, PointListLayout layout, std::string& text,
                     std::size_t capacity = std::string::npos);

enum class PointListRule {
    // The count, then for each point the fields after the next ';'; a ';' after the last point
    // is neither needed nor harmful. Reads both layouts.
    Lenient,
    // Each field ends at the nearer ',' or ';': the count and a point's last field at ';', the
    // others at ','. Reads the terminated layout only.
    Strict,
};

// Reads a list of points with `fields` coordinates each (2 or 3; a pair's z is 0), at most
// `maximum` of them. Answers true when the count was read and exactly that many points
// followed; points holds what was read either way.
bool ReadPointList(const char* text, int fields, PointListRule rule, std::vector<DiagramPoint>& points,
                   std::size_t maximum = 1u << 20);
