#include "imports/object_file/object_text_format.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <optional>
#include <string>

namespace objfile {
namespace {

constexpr std::string_view kHeader = "tjq-object-file 1";
constexpr std::string_view kEndTag = "end";
constexpr char kSeparator = '\t';
constexpr char kHexDigits[] = "0123456789abcdef";

bool NeedsEscape(unsigned char c)
{
    return c == '\\' || c < 0x20 || c == 0x7f;
}

// The position of the first byte at or after from that needs an escape, or the text's size. Looks
// at eight bytes at a time: fields are long runs of plain text.
std::size_t FindEscapedByte(std::string_view text, std::size_t from)
{
    constexpr std::uint64_t kOnes = 0x0101010101010101ull;
    constexpr std::uint64_t kHighs = 0x8080808080808080ull;
    auto hasZeroByte = [](std::uint64_t v) { return (v - kOnes) & ~v & kHighs; };
    std::size_t i = from;
    for (; i + 8 <= text.size(); i += 8) {
        std::uint64_t block;
        std::memcpy(&block, text.data() + i, sizeof block);
        // Exact: a borrow in the subtractions starts only at a byte below the bound.
        const std::uint64_t below20 = (block - kOnes * 0x20) & ~block & kHighs;
        if (below20 | hasZeroByte(block ^ (kOnes * '\\')) | hasZeroByte(block ^ (kOnes * 0x7f)))
            break;
    }
    for (; i < text.size(); ++i)
        if (NeedsEscape(static_cast<unsigned char>(text[i])))
            return i;
    return text.size();
}

// Builds a file's text in a buffer sized for the text without escapes: plain fields are copied
// straight in, and the buffer grows only where escapes make the text longer.
class TextBuilder
{
public:
    explicit TextBuilder(std::size_t expectedSize) { m_text.resize(expectedSize); }

    void Put(std::string_view bytes)
    {
        MakeRoom(bytes.size());
        std::memcpy(m_text.data() + m_used, bytes.data(), bytes.size());
        m_used += bytes.size();
    }

    void Put(char c)
    {
        MakeRoom(1);
        m_text[m_used++] = c;
    }

    void PutEscaped(std::string_view field)
    {
        std::size_t start = 0;
        for (std::size_t i = FindEscapedByte(field, 0); i < field.size(); i = FindEscapedByte(field, start)) {
            Put(field.substr(start, i - start));   // bytes from 0x80 up (UTF-8 or not) stay as they are
            start = i + 1;
            const auto c = static_cast<unsigned char>(field[i]);
            switch (c) {
            case '\\': Put("\\\\"); break;
            case '\t': Put("\\t"); break;
            case '\n': Put("\\n"); break;
            case '\r': Put("\\r"); break;
            default: {
                const char hex[] = {'\\', 'x', kHexDigits[c >> 4], kHexDigits[c & 0xf]};
                Put(std::string_view(hex, sizeof hex));
            }
            }
        }
        Put(field.substr(start));
    }

    std::string Take()
    {
        m_text.resize(m_used);
        return std::move(m_text);
    }

private:
    void MakeRoom(std::size_t more)
    {
        if (m_used + more > m_text.size())
            m_text.resize(std::max(m_text.size() * 2, m_used + more));
    }

    std::string m_text;
    std::size_t m_used = 0;
};

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The inverse of AppendEscaped for a field holding an escape or a control byte; false for an
// escape it would never write or an unescaped control byte.
bool UnescapeInto(std::string_view field, std::string* out)
{
    out->clear();
    for (std::size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c != '\\') {
            if (NeedsEscape(static_cast<unsigned char>(c)))
                return false;   // control bytes are always escaped
            *out += c;
            continue;
        }
        if (++i >= field.size())
            return false;
        switch (field[i]) {
        case '\\': *out += '\\'; break;
        case 't': *out += '\t'; break;
        case 'n': *out += '\n'; break;
        case 'r': *out += '\r'; break;
        case 'x': {
            if (i + 2 >= field.size())
                return false;
            int high = HexValue(field[i + 1]);
            int low = HexValue(field[i + 2]);
            if (high < 0 || low < 0)
                return false;
            int byte = high * 16 + low;
            if (byte >= 0x20 && byte != 0x7f)
                return false;   // only control bytes are written this way
            *out += static_cast<char>(byte);
            i += 2;
            break;
        }
        default:
            return false;
        }
    }
    return true;
}

// The text of an escaped field: the field itself when it holds no escape (the usual case), else
// its unescaped form in *buffer. Nothing for a malformed field.
std::optional<std::string_view> Unescaped(std::string_view field, std::string* buffer)
{
    if (FindEscapedByte(field, 0) == field.size())
        return field;
    if (!UnescapeInto(field, buffer))
        return std::nullopt;
    return std::string_view(*buffer);
}

// The fields of a line between TABs; more than kMaxFields fields count as kMaxFields + 1.
constexpr std::size_t kMaxFields = 4;
struct Fields
{
    std::array<std::string_view, kMaxFields> text;
    std::size_t count = 0;
};

Fields SplitFields(std::string_view line)
{
    Fields fields;
    std::size_t start = 0;
    for (;;) {
        if (fields.count == kMaxFields) {
            ++fields.count;
            return fields;
        }
        std::size_t tab = line.find(kSeparator, start);
        fields.text[fields.count++] = line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start);
        if (tab == std::string_view::npos)
            return fields;
        start = tab + 1;
    }
}

std::optional<std::size_t> ParseCount(std::string_view digits)
{
    std::size_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return value;
}

// The number of slot lines at the start of text, counted up to a bound: room for the slots of a
// record is made once, while a damaged file cannot make a reader ask for much more room than
// its slots take.
std::size_t CountSlotLines(std::string_view text)
{
    constexpr std::size_t kMostCounted = 1 << 16;
    std::size_t count = 0;
    std::size_t start = 0;
    while (count < kMostCounted && text.substr(start, 2) == "S\t") {
        ++count;
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            break;
        start = end + 1;
    }
    return count;
}

class Parser
{
public:
    Parser(RecordSet* records, std::string* error) : m_records(records), m_error(error) {}

    bool Parse(std::string_view text)
    {
        if (text.size() > kMaxObjectFileBytes)
            return Fail("the file is larger than an object file may be");
        if (text.empty() || text.back() != '\n')
            return Fail("the file does not end with a complete line");
        std::size_t lineNumber = 0;
        std::size_t start = 0;
        while (start < text.size()) {
            std::size_t end = text.find('\n', start);
            std::string_view line = text.substr(start, end - start);
            start = end + 1;
            m_rest = text.substr(start);
            ++lineNumber;
            if (m_ended)
                return Fail("text follows the end line", lineNumber);
            if (!ParseLine(line, lineNumber))
                return false;
        }
        if (!m_ended)
            return Fail("the end line is missing");
        return true;
    }

private:
    bool ParseLine(std::string_view line, std::size_t lineNumber)
    {
        if (lineNumber == 1)
            return line == kHeader || Fail("not an object file of this format", lineNumber);
        const Fields fields = SplitFields(line);
        const std::string_view tag = fields.text[0];
        if (tag == "S" && fields.count == 4)
            return ParseSlot(fields.text[1], fields.text[2], fields.text[3], lineNumber);
        if (tag == "R" && fields.count == 2)
            return ParseRecord(fields.text[1], lineNumber);
        if (tag == kEndTag && fields.count == 3)
            return ParseEnd(fields.text[1], fields.text[2], lineNumber);
        return Fail("unknown line", lineNumber);
    }

    bool ParseRecord(std::string_view escapedName, std::size_t lineNumber)
    {
        std::optional<std::string_view> name = Unescaped(escapedName, &m_nameBuffer);
        if (!name)
            return Fail("bad escape in a record name", lineNumber);
        m_current = m_records->Add(Record(std::string(*name)));
        if (!m_current)
            return Fail("a record appears twice", lineNumber);
        m_current->ReserveSlots(CountSlotLines(m_rest));
        return true;
    }

    bool ParseSlot(std::string_view escapedKind, std::string_view escapedName, std::string_view escapedValue,
                   std::size_t lineNumber)
    {
        if (!m_current)
            return Fail("a slot comes before any record", lineNumber);
        std::optional<std::string_view> kind = Unescaped(escapedKind, &m_kindBuffer);
        std::optional<std::string_view> name = Unescaped(escapedName, &m_nameBuffer);
        std::optional<std::string_view> value = Unescaped(escapedValue, &m_valueBuffer);
        if (!kind || !name || !value)
            return Fail("bad escape in a slot", lineNumber);
        if (kind->empty())
            return Fail("a slot has no kind", lineNumber);
        if (!m_current->AddSlot(*name, *kind, *value))
            return Fail("a slot appears twice in one record", lineNumber);
        ++m_slotCount;
        return true;
    }

    bool ParseEnd(std::string_view recordCount, std::string_view slotCount, std::size_t lineNumber)
    {
        std::optional<std::size_t> records = ParseCount(recordCount);
        std::optional<std::size_t> slots = ParseCount(slotCount);
        if (!records || !slots || *records != m_records->Records().size() || *slots != m_slotCount)
            return Fail("the counts of the end line do not match the file", lineNumber);
        m_ended = true;
        return true;
    }

    bool Fail(const char* reason, std::size_t lineNumber = 0)
    {
        if (m_error) {
            *m_error = reason;
            if (lineNumber)
                *m_error += " (line " + std::to_string(lineNumber) + ")";
        }
        return false;
    }

    RecordSet* m_records;
    std::string* m_error;
    std::string_view m_rest;       // the text after the current line
    std::string m_kindBuffer;      // unescaped fields, reused from line to line
    std::string m_nameBuffer;
    std::string m_valueBuffer;
    Record* m_current = nullptr;   // valid until the next record line adds a record
    std::size_t m_slotCount = 0;
    bool m_ended = false;
};

} // namespace

std::string FormatObjectFile(const RecordSet& records)
{
    // The size of the text when nothing needs an escape, so it is built without moving.
    std::size_t size = kHeader.size() + 64;
    for (const Record& record : records.Records()) {
        size += record.Name().size() + 3;
        for (const Slot& slot : record.Slots())
            size += slot.kind.size() + slot.name.size() + slot.value.size() + 5;
    }
    TextBuilder out(size);
    out.Put(kHeader);
    out.Put('\n');
    for (const Record& record : records.Records()) {
        out.Put("R\t");
        out.PutEscaped(record.Name());
        out.Put('\n');
        for (const Slot& slot : record.Slots()) {
            out.Put("S\t");
            out.PutEscaped(slot.kind);
            out.Put(kSeparator);
            out.PutEscaped(slot.name);
            out.Put(kSeparator);
            out.PutEscaped(slot.value);
            out.Put('\n');
        }
    }
    out.Put(kEndTag);
    out.Put(kSeparator);
    out.Put(std::to_string(records.Records().size()));
    out.Put(kSeparator);
    out.Put(std::to_string(records.SlotCount()));
    out.Put('\n');
    return out.Take();
}

bool ParseObjectFile(std::string_view text, RecordSet* records, std::string* error)
{
    *records = RecordSet();
    RecordSet parsed;
    if (!Parser(&parsed, error).Parse(text))
        return false;
    *records = std::move(parsed);
    return true;
}

} // namespace objfile
