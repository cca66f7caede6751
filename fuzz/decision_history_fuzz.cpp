// Decision history reader: any stored action text is read without a crash; a damaged one leaves
// the record empty, a read one keeps every text terminated in its field and the areas in range.
#include "imports/project_dialog/decision_history.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto record = std::make_unique<DECISION_TESSARY>();
    std::memset(record.get(), 0, sizeof *record);
    const bool read = decisionhistory::ReadActionText(text, *record);
    if (!read && (record->scaleByCapacity != 0 || record->plantLocation[0] != '\0'))
        std::abort();
    if (record->plantLocation[sizeof record->plantLocation - 1] != '\0' ||
        record->engineeringLocation[sizeof record->engineeringLocation - 1] != '\0' ||
        record->capitalReportBase[sizeof record->capitalReportBase - 1] != '\0' ||
        record->currencySymbol[sizeof record->currencySymbol - 1] != '\0')
        std::abort();
    if (record->numAreas < 0 || record->numAreas > kDecisionMaxAreas)
        std::abort();
    return 0;
}
