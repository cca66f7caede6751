/*
 * Turns a block file of cards back into the transfer file it carries, and writes a transfer file
 * out as such cards. An export records its arguments, checks the switches and paths, then the
 * format, and decodes the whole transfer into memory before it touches the output path. The card
 * format itself is left to TransferCardReader and CardsOfTransfer.
 */
#include "imports/export/tqn_export.h"

#include "imports/block_file/blkf.h"
#include "imports/export/transfercards.h"
#include "platform/atomicfile.h"
#include "platform/files.h"

#include <cstdio>
#include <cstring>
#include <optional>
#include <string_view>

namespace {

constexpr std::string_view kWriteSwitch = "-w";
constexpr std::string_view kEditSwitch = "-ed";
// The formats whose input file is the transfer file itself.
constexpr std::string_view kTransferFormats[] = {"-rxt", "-vl2"};

std::vector<std::string>& LastArguments()
{
    static std::vector<std::string> arguments;
    return arguments;
}

// Null compares as empty text, so a missing argument fails the checks in tqn_export without a null
// test of its own.
std::string_view Text(const char* argument)
{
    return argument ? std::string_view(argument) : std::string_view();
}

bool IsTransferFormat(std::string_view format)
{
    for (const std::string_view known : kTransferFormats)
        if (format == known)
            return true;
    return false;
}

// The transfer file the cards of the block file carry; nothing when the file is no block file
// or its cards are damaged.
std::optional<std::string> ReadTransferCards(const char* cardFile)
{
    if (blkf_open(cardFile) != 0)
        return std::nullopt;
    tqnexport::TransferCardReader reader;
    char record[BLKF_RECORD_SIZE + 1];
    char line[BLKF_RECORD_SIZE + 1];
    bool sound = true;
    // The loop ends at the first card the reader refuses or the first nonzero answer of the block
    // file. Finish then decides whether the cards were complete, because it gives bytes only after
    // the end card.
    while (sound && blkf_read_record(record) == 0)
        sound = reader.Take(blkf_decode_record(record, line));
    blkf_close();
    return sound ? reader.Finish() : std::nullopt;
}

} // namespace

int tqn_export(const char* write, const char* format, const char* edit, const char* cardFile,
               const char* outputFile, const char* option)
{
    // Recorded before any check, so that refused calls can be looked up too; null arguments are
    // kept as empty strings.
    LastArguments().clear();
    for (const char* argument : {write, format, edit, cardFile, outputFile, option})
        LastArguments().emplace_back(argument ? argument : "");
    if (Text(write) != kWriteSwitch || Text(edit) != kEditSwitch || Text(cardFile).empty() || Text(outputFile).empty())
        return TQN_EXPORT_BAD_ARGUMENTS;
    // The format may still be null here, but not after this test, since empty text matches no
    // known format.
    if (!IsTransferFormat(Text(format))) {
        std::fprintf(stderr, "Export %s of \"%s\" is not available in this build.\n", format ? format : "", cardFile);
        return TQN_EXPORT_NOT_AVAILABLE;
    }
    const std::optional<std::string> transfer = ReadTransferCards(cardFile);
    if (!transfer) {
        std::fprintf(stderr, "Export %s: \"%s\" holds no sound transfer cards.\n", format, cardFile);
        return TQN_EXPORT_BAD_CARDS;
    }
    return platform::WriteFileAtomically(outputFile, *transfer) ? TQN_EXPORT_DONE : TQN_EXPORT_WRITE_FAILED;
}

int tqn_write_cards(const char* transferFile, const char* cardFile)
{
    if (!transferFile || !cardFile)
        return -1;
    const std::optional<std::uint64_t> size = platform::FileSize(transferFile);
    if (!size || *size > tqnexport::kMaxTransferBytes)
        return -1;
    // The whole file is in memory before the cards are written, which is why both paths may name
    // the same file.
    const std::optional<std::string> bytes = platform::ReadWholeFile(transferFile);
    if (!bytes)
        return -1;
    return platform::WriteFileAtomically(cardFile, tqnexport::CardsOfTransfer(*bytes)) ? 0 : -1;
}

const std::vector<std::string>& tqn_export_last_arguments()
{
    return LastArguments();
}
