// Standard-basis card patch: any decoded card text is patched without a crash, keeps its length
// and its line breaks, and changes at most two bytes, each to a blank.
#include "controller/stdcardpatch.h"

#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string before(reinterpret_cast<const char*>(data), size);
    std::string after = before;
    const int changed = PatchStandardBasisCards(after);
    if (after.size() != before.size())
        std::abort();
    int differences = 0;
    for (size_t i = 0; i < size; ++i) {
        if (after[i] == before[i])
            continue;
        if (after[i] != ' ' || before[i] == '\n' || before[i] == '\r')
            std::abort();
        ++differences;
    }
    if (differences > 2 || (differences > 0) != (changed != 0))
        std::abort();
    return 0;
}
