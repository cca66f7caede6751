// Point lists of the diagram documents: any bytes read by both rules and both sizes of point,
// as the diagrams read stored lines and vertices, without a crash; whatever reads as good holds
// no more than the maximum and writes back to a text that reads the same points.
#include "controller/pointtext.h"

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// A stream line holds at most this many points.
constexpr std::size_t kMaximum = 256;

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void Check(const char* text, int fields, PointListRule rule)
{
    std::vector<DiagramPoint> points;
    if (!ReadPointList(text, fields, rule, points, kMaximum))
        return;
    Require(points.size() <= kMaximum);
    const PointListLayout layout = fields == 2 ? PointListLayout::Terminated : PointListLayout::Separated;
    std::string written;
    Require(FormatPointList(points, layout, written));
    std::vector<DiagramPoint> again;
    // The strict rule reads the terminated layout only.
    const PointListRule back = layout == PointListLayout::Terminated ? rule : PointListRule::Lenient;
    Require(ReadPointList(written.c_str(), fields, back, again, kMaximum));
    Require(again == points);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    for (int fields : {2, 3})
        for (PointListRule rule : {PointListRule::Lenient, PointListRule::Strict})
            Check(text.c_str(), fields, rule);
    return 0;
}
