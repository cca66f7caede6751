/*
 * Encodes bytes as lines of text, called cards, and decodes them with strict checks. The text is a
 * header card, data cards that begin with D, and an end card with the byte count, the data card
 * count and an FNV-1a checksum. The reader walks through the same order as a state machine: it
 * collects bytes until the end card, which it rebuilds from what it collected and compares. It
 * must be given every card in order through Take, and then asked once with Finish.
 */
#include "imports/export/transfercards.h"

#include "platform/fnv1a.h"

#include <cstdint>
#include <cstdio>

namespace tqnexport {

namespace {

constexpr std::string_view kCardsHeader = "TQN-CARDS 1";
constexpr char kDataCardMark = 'D';
constexpr char kEscapeMark = '%';
// Characters of escaped text on one data card: well inside a block file's 320-character record.
constexpr std::size_t kCardDataLength = 300;
constexpr std::size_t kEscapeLength = 3;
constexpr char kHexDigits[] = "0123456789ABCDEF";

// Bytes written as they are: the graphic ASCII characters, which a block file keeps wherever
// they stand. A blank would be lost at the end of a card, so it is escaped like the rest.
bool StandsForItself(unsigned char byte)
{
    return byte > ' ' && byte < 0x7F && byte != kEscapeMark;
}

// Only upper-case digits count, as in kHexDigits, so that an escaped byte has a single spelling;
// "%2f" is refused.
int HexValue(char digit)
{
    if (digit >= '0' && digit <= '9')
        return digit - '0';
    if (digit >= 'A' && digit <= 'F')
        return digit - 'A' + 10;
    return -1;
}


// Writer and reader both build the card here, so the comparison in TakeEnd is one of whole texts.
// Without any bytes it starts "END 0 0 ", followed by the checksum as 16 digits padded with zeros.
std::string EndCard(std::size_t bytes, std::size_t dataCards, std::uint64_t checksum)
{
    char card[80];
    std::snprintf(card, sizeof card, "END %zu %zu %016llX", bytes, dataCards,
                  static_cast<unsigned long long>(checksum));
    return card;
}

} // namespace

std::string CardsOfTransfer(std::string_view bytes)
{
    std::string cards(kCardsHeader);
    cards += '\n';
    std::size_t dataCards = 0;
    std::string data;
    auto flush = [&] {
        cards += kDataCardMark;
        cards += data;
        cards += '\n';
        data.clear();
        ++dataCards;
    };
    for (const char c : bytes) {
        const auto byte = static_cast<unsigned char>(c);
        const std::size_t length = StandsForItself(byte) ? 1 : kEscapeLength;
        // An escape is never split over two cards: with 298 characters on the card, three more
        // would make 301, so the card is flushed and the escape opens the next one.
        if (data.size() + length > kCardDataLength)
            flush();
        if (length == 1) {
            data += c;
        } else {
            data += kEscapeMark;
            // The high half of the byte comes first: a blank, 0x20, becomes %20.
            data += kHexDigits[byte >> 4];
            data += kHexDigits[byte & 0x0F];
        }
    }
    // Empty input gets no data card at all, which suits the reader, as it refuses an empty one.
    if (!data.empty())
        flush();
    cards += EndCard(bytes.size(), dataCards, platform::Fnv1a64(bytes));
    cards += '\n';
    return cards;
}

// Failure is final: the collected bytes are dropped, and every later Take ends here again.
bool TransferCardReader::Fail()
{
    m_stage = Stage::Failed;
    m_bytes.clear();
    return false;
}

bool TransferCardReader::TakeData(std::string_view escaped)
{
    if (escaped.empty() || escaped.size() > kCardDataLength)
        return Fail();
    for (std::size_t i = 0; i < escaped.size(); ++i) {
        const auto c = static_cast<unsigned char>(escaped[i]);
        if (c != kEscapeMark) {
            if (!StandsForItself(c))
                return Fail();
            m_bytes += static_cast<char>(c);
            continue;
        }
        // The mark is the first of the three characters. For the text "%4", i + 3 is 3 and passes
        // the size of 2, so the missing digit is not read.
        if (i + kEscapeLength > escaped.size())
            return Fail();
        const int high = HexValue(escaped[i + 1]);
        const int low = HexValue(escaped[i + 2]);
        // Only the one spelling the writer uses: a byte that stands for itself is never escaped.
        if (high < 0 || low < 0 || StandsForItself(static_cast<unsigned char>(high * 16 + low)))
            return Fail();
        m_bytes += static_cast<char>(high * 16 + low);
        // Skips the two digits; the loop's own step moves past the mark.
        i += kEscapeLength - 1;
    }
    if (m_bytes.size() > kMaxTransferBytes)
        return Fail();
    ++m_dataCards;
    return true;
}

bool TransferCardReader::TakeEnd(std::string_view card)
{
    if (card != EndCard(m_bytes.size(), m_dataCards, platform::Fnv1a64(m_bytes)))
        return Fail();
    m_stage = Stage::Ended;
    return true;
}

bool TransferCardReader::Take(std::string_view card)
{
    switch (m_stage) {
    case Stage::Header:
        if (card != kCardsHeader)
            return Fail();
        m_stage = Stage::Data;
        return true;
    case Stage::Data:
        if (!card.empty() && card.front() == kDataCardMark)
            return TakeData(card.substr(1));
        return TakeEnd(card);
    case Stage::Ended:
    case Stage::Failed:
        break;
    }
    // A card after the end card turns even a finished read into a failed one.
    return Fail();
}

std::optional<std::string> TransferCardReader::Finish()
{
    if (m_stage != Stage::Ended)
        return std::nullopt;
    // Moves the bytes out of the reader, so a reader gives its result once.
    return std::move(m_bytes);
}

} // namespace tqnexport
