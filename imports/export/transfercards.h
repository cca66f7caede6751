// Cards of a transfer file: any bytes as lines of printable characters that fit a block file's
// records and survive its encoding (README.md). Writing and reading are exact inverses.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tqnexport {

// Transfer files larger than this are neither written as cards nor read back.
inline constexpr std::size_t kMaxTransferBytes = 256u * 1024u * 1024u;

// The card text of the bytes, every card ended by a line feed.
std::string CardsOfTransfer(std::string_view bytes);

// Reads the cards one at a time and gives back the transfer file's bytes once the end card
// confirmed them; any card out of place, damaged or over the limits makes the whole read fail.
class TransferCardReader
{
public:
    // False as soon as the card is not what the format allows at this place.
    bool Take(std::string_view card);
    // The bytes, when the end card was read and no card followed it.
    std::optional<std::string> Finish();

private:
    enum class Stage { Header, Data, Ended, Failed };
    bool Fail();
    bool TakeData(std::string_view escaped);
    bool TakeEnd(std::string_view card);

    Stage m_stage = Stage::Header;
    std::string m_bytes;
    std::size_t m_dataCards = 0;
};

} // namespace tqnexport
