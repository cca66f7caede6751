// Library lock files and P&ID library documents: any bytes are read without a crash, what
// reads keeps within its bounds, and what reads writes back to the same bytes.
#include "fuzz/fuzz_input.h"
#include "imports/file_lock/lockline.h"
#include "imports/pid_document/piddocdata.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

void CheckLockLine(std::string_view bytes)
{
    const std::optional<filelock::LockLine> line = filelock::ParseLockLine(bytes);
    if (!line)
        return;
    if (line->owner.empty() || line->owner.size() > filelock::kLongestLockLine || line->process <= 0)
        std::abort();
    if (filelock::FormatLockLine(*line) != bytes)
        std::abort();
}

void CheckPidDocument(const fuzz::InputFile& input, std::string_view bytes)
{
    PIDTREEDOCDATA record;
    if (!PIDTreeReadPIDDocument(input.Path().c_str(), &record))
        return;
    for (const char* text : {record.systemTable, record.systemFolder, record.systemCrossReference,
                             record.systemTitle, record.userTable, record.userFolder, record.userCrossReference,
                             record.userTitle})
        if (!std::memchr(text, '\0', kPidTextSize))
            std::abort();
    if (record.callback || (record.libraryKind != kPidLibraryKind && record.libraryKind != kVolumetricModelKind))
        std::abort();
    PIDTREEDOCDATA parsed;
    if (!piddoc::ParsePidDocument(bytes.data(), bytes.size(), &parsed) ||
        std::memcmp(&parsed, &record, sizeof record) != 0)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::InputFile input(data, size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckLockLine(bytes);
    CheckPidDocument(input, bytes);
    return 0;
}
