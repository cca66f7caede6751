// The transfer-file reader of the project model: any bytes are read whole, bounded and checked
// before an import may change anything; only a text that starts as a transfer file is taken.
#include "imports/project_model/transfer.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    if (vlIsTransferText(text) && text.find("VELMAR-TRANSFER 1\n") != 0)
        __builtin_trap();
    return 0;
}
