// The process visualiser's request file: any bytes give a request or none without a crash, and a
// request given keeps to the file's limits.
#include "controller/visualiserrequest.h"

#include <cstdint>
#include <cstdlib>
#include <sstream>
#include <string>

namespace {

bool WithinLimits(const std::string& line)
{
    if (line.size() > visualiser::kRequestLineLimit)
        return false;
    for (const unsigned char c : line)
        if (c < 0x20 || c == 0x7F)
            return false;
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::istringstream in(std::string(reinterpret_cast<const char*>(data), size));
    const auto request = visualiser::ParseRequest(in);
    if (!request)
        return 0;
    if (!WithinLimits(request->component) || !WithinLimits(request->area))
        std::abort();
    if (request->kind != visualiser::kKindWithoutComponent && request->component.empty())
        std::abort();
    return 0;
}
