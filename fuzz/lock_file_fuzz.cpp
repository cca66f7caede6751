// Scenario lock files: any bytes as "Project.lck" are read for the item page and judged for
// Unlock without a crash, and the texts read keep within their bounds.
#include "palettes/ImportPalette.h"
#include "fuzz/fuzz_input.h"

#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::InputFile input(data, size);
    if (const std::optional<ScenarioLockInfo> info = CImportPalette::ReadLockInfo(input.Path().c_str()))
        if (info->user.size() > 256 || info->computer.size() > 15)
            std::abort();
    CImportPalette::IsUnlockAllowed(input.Path().c_str());
    return 0;
}
