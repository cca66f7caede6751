// The drag payloads a drop may bring from any process: the readers of the internal and the
// equipment payload take any bytes without a crash, and what they give stays within bounds.
#include "controller/dragpayload.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

namespace {
constexpr const char* kProject = "Plant";
constexpr long kWindow = 4242;
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string_view block(reinterpret_cast<const char*>(data), size);
    CString view;
    dragpayload::ReadSource(block, kProject, kWindow, view);
    std::vector<DWORD_PTR> ids;
    if (dragpayload::ReadIds(block, kProject, kWindow, view, ids))
        for (DWORD_PTR id : ids)
            if (id == 0 || id > UINT32_MAX)
                std::abort();
    CString code;
    if (dragpayload::ReadEquipmentCode(block, code) &&
        (code.IsEmpty() || static_cast<std::size_t>(code.GetLength()) > dragpayload::kMaxItemCodeLength))
        std::abort();
    return 0;
}
