// The frame of a request another program sends over a local socket: any bytes decode or are
// refused without a crash, and a decoded request, encoded again, gives the same bytes.
#include "platform/localsocket.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <span>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::span<const std::uint8_t> bytes(data, size);
    const auto request = platform::DecodeLocalRequest(bytes);
    if (!request)
        return 0;
    if (request->text.size() > platform::kLocalRequestMaxText)
        std::abort();
    const std::vector<std::uint8_t> again = platform::EncodeLocalRequest(*request);
    if (again.size() != size || !std::equal(again.begin(), again.end(), data))
        std::abort();
    return 0;
}
