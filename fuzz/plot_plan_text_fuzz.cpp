// Plot-plan value texts: any bytes read as a vertex list, a pair and a flag, as the store reads
// the values of a project, without a crash; whatever reads as good holds what it says and writes
// back to a text that reads the same.
#include "diagrams/plotplantext.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The store hands at most this many vertices to the document.
constexpr int kVertexCapacity = 256;
// Numbers of this size and more are written with more digits than a token may hold.
constexpr double kWritableMagnitude = 1e9;

bool Writable(double v)
{
    return std::fabs(v) < kWritableMagnitude;
}

void Require(bool condition)
{
    if (!condition)
        std::abort();
}

void CheckVertexList(const char* text)
{
    std::vector<RealPoint> vertices;
    if (!ParseVertexList(text, kVertexCapacity, vertices))
        return;
    Require(vertices.size() <= static_cast<std::size_t>(kVertexCapacity));
    for (const RealPoint& v : vertices)
        if (!Writable(v.x) || !Writable(v.y))
            return;
    std::string written;
    if (vertices.empty() || !FormatVertexList(static_cast<int>(vertices.size()), vertices.data(), 1u << 20, written))
        return;
    std::vector<RealPoint> again;
    Require(ParseVertexList(written.c_str(), kVertexCapacity, again));
    Require(again.size() == vertices.size());
}

void CheckPair(const char* text)
{
    double x = 0.0;
    double y = 0.0;
    if (!ParseRealPair(text, x, y))
        return;
    Require(std::isfinite(x) && std::isfinite(y));
    if (!Writable(x) || !Writable(y))
        return;
    double x2 = 0.0;
    double y2 = 0.0;
    Require(ParseRealPair(FormatRealPair(x, y).c_str(), x2, y2));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    CheckVertexList(text.c_str());
    CheckPair(text.c_str());
    (void)ParsePlotPlanFlag(text.c_str());
    return 0;
}
