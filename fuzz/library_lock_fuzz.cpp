// Library lock files, P&ID library documents and the transfer cards of files imported into the
// libraries: any bytes are read without a crash, what reads keeps within its bounds, and what
// reads writes back to the same bytes.
#include "fuzz/fuzz_input.h"
#include "imports/export/transfercards.h"
#include "imports/file_lock/lockline.h"
#include "imports/pid_document/piddocdata.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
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

// The bytes as the lines a block file gives back: each card is one line, without its line feed.
void CheckTransferCards(std::string_view bytes)
{
    tqnexport::TransferCardReader reader;
    std::string_view rest = bytes;
    bool sound = true;
    while (sound && !rest.empty()) {
        const std::size_t end = rest.find('\n');
        sound = reader.Take(rest.substr(0, end));
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
    }
    const std::optional<std::string> transfer = sound ? reader.Finish() : std::nullopt;
    if (!transfer)
        return;
    if (transfer->size() > tqnexport::kMaxTransferBytes)
        std::abort();
    // Reading is strict: the only cards that read are the ones the writer makes of their bytes.
    std::string cards(bytes);
    if (cards.back() != '\n')
        cards += '\n';
    if (tqnexport::CardsOfTransfer(*transfer) != cards)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    const fuzz::InputFile input(data, size);
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    CheckLockLine(bytes);
    CheckPidDocument(input, bytes);
    CheckTransferCards(bytes);
    return 0;
}
