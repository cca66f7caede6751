#include "imports/object_file/object_text_format.h"

#include "imports/object_file/escaped_bytes.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <deque>
#include <optional>
#include <string>
#include <vector>

namespace objfile {
namespace {

constexpr std::string_view kHeader = "tjq-object-file 1";
constexpr std::string_view kEndTag = "end";
constexpr char kSeparator = '\t';
constexpr char kHexDigits[] = "0123456789abcdef";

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

    // Writes a slot line. Its fields are copied as they are and the line is then looked at as a
    // whole: only when a byte other than its TABs and its LF needs an escape is it written again
    // field by field.
    void PutSlotLine(std::string_view kind, std::string_view name, std::string_view value)
    {
        const std::size_t tab1 = 1;
        const std::size_t tab2 = tab1 + 1 + kind.size();
        const std::size_t tab3 = tab2 + 1 + name.size();
        const std::size_t lineFeed = tab3 + 1 + value.size();
        MakeRoom(lineFeed + 1);
        char* line = m_text.data() + m_used;
        line[0] = 'S';
        line[tab1] = kSeparator;
        std::memcpy(line + tab1 + 1, kind.data(), kind.size());
        line[tab2] = kSeparator;
        std::memcpy(line + tab2 + 1, name.data(), name.size());
        line[tab3] = kSeparator;
        std::memcpy(line + tab3 + 1, value.data(), value.size());
        line[lineFeed] = '\n';
        if (!IsPlainSlotLine(line, kind.size(), name.size(), value.size()))
            return PutEscapedSlotLine(kind, name, value);
        m_used += lineFeed + 1;
    }

    std::string Take()
    {
        m_text.resize(m_used);
        return std::move(m_text);
    }

    std::size_t Used() const { return m_used; }
    std::string_view Text() const { return std::string_view(m_text.data(), m_used); }
    // Starts over in the same room (after the text was handed on).
    void Clear() { m_used = 0; }

private:
    void PutEscapedSlotLine(std::string_view kind, std::string_view name, std::string_view value)
    {
        Put("S\t");
        PutEscaped(kind);
        Put(kSeparator);
        PutEscaped(name);
        Put(kSeparator);
        PutEscaped(value);
        Put('\n');
    }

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
    out->reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        // The plain run up to the next escape goes over at once.
        const std::size_t special = FindEscapedByte(field, i);
        out->append(field.data() + i, special - i);
        i = special;
        if (i >= field.size())
            break;
        if (field[i] != '\\')
            return false;   // control bytes are always escaped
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

// The text of a field: the field itself when it holds no escape (the usual case), else its
// unescaped form in *buffer. Nothing for a malformed field.
std::optional<std::string_view> Unescaped(std::string_view field, bool escaped, std::string* buffer)
{
    if (!escaped)
        return field;
    if (!UnescapeInto(field, buffer))
        return std::nullopt;
    return std::string_view(*buffer);
}

// One line split at its TABs; more than kMaxFields fields count as more than kMaxFields.
constexpr std::size_t kMaxFields = 4;
struct Line
{
    std::array<std::string_view, kMaxFields> fields;
    std::size_t count = 0;
    unsigned escaped = 0;   // bit i: field i holds a backslash or a control byte

    bool Escaped(std::size_t field) const { return (escaped >> field) & 1u; }
};

// Splits the line that starts at start into *line and answers where the next line starts. One
// pass over the bytes, a block at a time, finds the TABs, the LF and the bytes that need an escape
// together. The text must end with LF.
std::size_t ScanLine(std::string_view text, std::size_t start, Line* line)
{
    line->count = 0;
    line->escaped = 0;
    std::size_t fieldStart = start;
    for (std::size_t i = start;; i += kScanBlock) {
        std::uint32_t special = i + kScanBlock <= text.size() ? SpecialBytes(text.data() + i)
                                                          : SpecialBytesOfShortBlock(text.data() + i, text.size() - i);
        for (; special; special &= special - 1) {
            const std::size_t at = i + LowestBit(special);
            const char c = text[at];
            if (c != kSeparator && c != '\n') {
                if (line->count < kMaxFields)
                    line->escaped |= 1u << line->count;
                continue;
            }
            if (line->count < kMaxFields)
                line->fields[line->count] = std::string_view(text.data() + fieldStart, at - fieldStart);
            ++line->count;
            fieldStart = at + 1;
            if (c == '\n')
                return at + 1;
        }
    }
}

// Real records take a few hundred bytes of text with their slots.
constexpr std::size_t kBytesPerRecordTrusted = 64;

std::optional<std::size_t> ParseCount(std::string_view digits)
{
    std::size_t value = 0;
    auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), value);
    if (ec != std::errc() || end != digits.data() + digits.size() || digits.empty())
        return std::nullopt;
    return value;
}

// Reads a file's lines into records. The slots of a record are gathered as views of the text
// and added once the record is complete: room for them is made once, and their names are checked
// for repeats all together.
class Parser
{
public:
    Parser(RecordSet* records, std::string* error) : m_records(records), m_error(error) {}

    bool Parse(std::string_view text)
    {
        m_text = text;
        if (text.size() > kMaxObjectFileBytes)
            return Fail("the file is larger than an object file may be");
        if (text.empty() || text.back() != '\n')
            return Fail("the file does not end with a complete line");
        if (text.substr(0, kHeader.size()) != kHeader || text[kHeader.size()] != '\n')
            return Fail("not an object file of this format", 1);
        ReserveRecordsOfEndLine(text);
        std::size_t lineNumber = 1;
        Line line;
        for (std::size_t start = kHeader.size() + 1; start < text.size();) {
            const std::size_t lineStart = start;
            start = ScanLine(text, start, &line);
            ++lineNumber;
            if (m_ended)
                return Fail("text follows the end line", lineNumber);
            if (!ParseLine(line, lineNumber, lineStart, start))
                return false;
        }
        if (!m_ended)
            return Fail("the end line is missing");
        return true;
    }

private:
    struct PendingSlot
    {
        std::string_view kind;
        std::string_view name;
        std::string_view value;
    };

    // Makes room for the records the end line counts, so that reading a large file never moves
    // the records read so far. Only a count of at most a record per kBytesPerRecordTrusted bytes
    // of text is trusted, so that a false end line cannot make the reader claim much more memory
    // than the file's own size; a wrong count is found when the end line is read in turn.
    void ReserveRecordsOfEndLine(std::string_view text)
    {
        const std::size_t lineStart = text.rfind('\n', text.size() - 2) + 1;
        std::string_view endLine = text.substr(lineStart, text.size() - 1 - lineStart);
        if (endLine.substr(0, kEndTag.size()) != kEndTag || endLine.size() <= kEndTag.size()
            || endLine[kEndTag.size()] != kSeparator)
            return;
        endLine.remove_prefix(kEndTag.size() + 1);
        std::optional<std::size_t> records = ParseCount(endLine.substr(0, endLine.find(kSeparator)));
        if (records && *records <= text.size() / kBytesPerRecordTrusted)
            m_records->Reserve(*records);
    }

    bool ParseLine(const Line& line, std::size_t lineNumber, std::size_t lineStart, std::size_t lineEnd)
    {
        const std::string_view tag = line.fields[0];
        if (tag == "S" && line.count == 4)
            return ParseSlot(line, lineNumber, lineStart, lineEnd);
        if (tag == "R" && line.count == 2)
            return ParseRecord(line, lineNumber);
        if (tag == kEndTag && line.count == 3)
            return ParseEnd(line.fields[1], line.fields[2], lineNumber);
        return Fail("unknown line", lineNumber);
    }

    bool ParseRecord(const Line& line, std::size_t lineNumber)
    {
        if (!AddPendingSlots())
            return false;
        std::optional<std::string_view> name = Unescaped(line.fields[1], line.Escaped(1), &m_nameBuffer);
        if (!name)
            return Fail("bad escape in a record name", lineNumber);
        m_current = m_records->Add(Record(std::string(*name)));
        if (!m_current)
            return Fail("a record appears twice", lineNumber);
        m_currentLine = lineNumber;
        return true;
    }

    bool ParseSlot(const Line& line, std::size_t lineNumber, std::size_t lineStart, std::size_t lineEnd)
    {
        if (!m_current)
            return Fail("a slot comes before any record", lineNumber);
        // A record's slot lines follow each other: they are taken as one piece unless one holds
        // an escape.
        if (m_pending.empty())
            m_linesStart = lineStart;
        m_linesEnd = lineEnd;
        m_pendingEscaped = m_pendingEscaped || line.escaped;
        PendingSlot slot{line.fields[1], line.fields[2], line.fields[3]};
        if (line.escaped && (!Keep(line, 1, &slot.kind) || !Keep(line, 2, &slot.name) || !Keep(line, 3, &slot.value)))
            return Fail("bad escape in a slot", lineNumber);
        if (slot.kind.empty())
            return Fail("a slot has no kind", lineNumber);
        m_pending.push_back(slot);
        ++m_slotCount;
        return true;
    }

    // The unescaped text of a field that holds escapes, kept until the pending slots are added.
    bool Keep(const Line& line, std::size_t field, std::string_view* text)
    {
        if (!line.Escaped(field))
            return true;
        std::string& unescaped = m_unescaped.emplace_back();
        if (!UnescapeInto(line.fields[field], &unescaped))
            return false;
        *text = unescaped;
        return true;
    }

    // Adds the gathered slots to the current record.
    bool AddPendingSlots()
    {
        if (!m_current)
            return true;
        if (m_pendingEscaped) {
            // Room for every line at once: a record's bytes are claimed once, not doubled in steps.
            std::size_t lineBytes = 0;
            for (const PendingSlot& slot : m_pending)
                lineBytes += kSlotLineOverhead + slot.kind.size() + slot.name.size() + slot.value.size();
            m_current->ReserveSlots(m_pending.size(), lineBytes);
            for (const PendingSlot& slot : m_pending)
                m_current->AppendUnchecked(slot.name, slot.kind, slot.value);
        } else {
            AdoptPendingLines();
        }
        m_pending.clear();
        m_unescaped.clear();
        m_pendingEscaped = false;
        if (!m_current->IndexAppendedSlots())
            return Fail("a slot appears twice in one record", m_currentLine);
        return true;
    }

    // Gives the current record its slot lines as they are in the text, none holding an escape.
    void AdoptPendingLines()
    {
        const char* lines = m_text.data() + m_linesStart;
        m_places.clear();
        for (const PendingSlot& slot : m_pending) {
            SlotPlace place;
            place.at = static_cast<std::uint32_t>(slot.kind.data() - lines);
            place.kindSize = static_cast<std::uint32_t>(slot.kind.size());
            place.nameSize = static_cast<std::uint32_t>(slot.name.size());
            place.valueSize = static_cast<std::uint32_t>(slot.value.size());
            m_places.push_back(place);
        }
        m_current->AdoptSlotLines(m_pending.empty() ? std::string_view() : m_text.substr(m_linesStart, m_linesEnd - m_linesStart),
                                  m_places);
    }

    bool ParseEnd(std::string_view recordCount, std::string_view slotCount, std::size_t lineNumber)
    {
        if (!AddPendingSlots())
            return false;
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
    std::string_view m_text;
    std::string m_nameBuffer;                // an unescaped record name
    std::vector<PendingSlot> m_pending;      // the current record's slots, not yet added
    std::deque<std::string> m_unescaped;     // their fields that held escapes (a deque never moves them)
    bool m_pendingEscaped = false;           // a pending slot's line holds an escape
    std::size_t m_linesStart = 0;            // where the pending slots' lines start and end in the text
    std::size_t m_linesEnd = 0;
    std::vector<SlotPlace> m_places;         // of the pending slots in their lines
    Record* m_current = nullptr;             // valid until the next record line adds a record
    std::size_t m_currentLine = 0;
    std::size_t m_slotCount = 0;
    bool m_ended = false;
};

} // namespace

namespace {

// Formats the records into out; afterLine runs after each line and may hand the text on. False
// when it answers false.
template <typename AfterLine>
bool FormatInto(const RecordSet& records, TextBuilder& out, AfterLine&& afterLine)
{
    out.Put(kHeader);
    out.Put('\n');
    for (const Record& record : records.Records()) {
        out.Put("R\t");
        out.PutEscaped(record.Name());
        out.Put('\n');
        if (!afterLine())
            return false;
        // A record that keeps its slot lines as written gives them as they are, a piece at a time.
        if (std::optional<std::string_view> lines = record.LinesAsWritten()) {
            for (std::string_view rest = *lines; !rest.empty();) {
                const std::string_view piece = rest.substr(0, kFormatPieceBytes);
                out.Put(piece);
                rest.remove_prefix(piece.size());
                if (!afterLine())
                    return false;
            }
            continue;
        }
        for (const Slot slot : record.Slots()) {
            out.PutSlotLine(slot.kind, slot.name, slot.value);
            if (!afterLine())
                return false;
        }
    }
    out.Put(kEndTag);
    out.Put(kSeparator);
    out.Put(std::to_string(records.Records().size()));
    out.Put(kSeparator);
    out.Put(std::to_string(records.SlotCount()));
    out.Put('\n');
    return true;
}

} // namespace

namespace {

// The size of the text when nothing needs an escape, so it is built without moving.
std::size_t ExpectedTextSize(const RecordSet& records)
{
    std::size_t size = kHeader.size() + 64;
    for (const Record& record : records.Records())
        size += record.Name().size() + 3 + record.LineBytes();
    return size;
}

} // namespace

std::string FormatObjectFile(const RecordSet& records)
{
    TextBuilder out(ExpectedTextSize(records));
    FormatInto(records, out, [] { return true; });
    return out.Take();
}

bool FormatObjectFile(const RecordSet& records, const std::function<bool(std::string_view)>& sink)
{
    // One piece of room, used again for every piece: a file of any size touches the same memory,
    // and a small file no more than its text needs.
    constexpr std::size_t kRoomPastAPiece = 4096;
    TextBuilder out(std::min(ExpectedTextSize(records), kFormatPieceBytes) + kRoomPastAPiece);
    auto handOn = [&] {
        if (out.Used() < kFormatPieceBytes)
            return true;
        const bool taken = sink(out.Text());
        out.Clear();
        return taken;
    };
    if (!FormatInto(records, out, handOn))
        return false;
    return out.Used() == 0 || sink(out.Text());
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
