#include "imports/object_file/object_text_format.h"

#include <charconv>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

namespace objfile {
namespace {

constexpr std::string_view kHeader = "tjq-object-file 1";
constexpr std::string_view kEndTag = "end";
constexpr char kSeparator = '\t';
constexpr char kHexDigits[] = "0123456789abcdef";

void AppendEscaped(std::string& out, std::string_view field)
{
    for (unsigned char c : field) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default:
            if (c < 0x20 || c == 0x7f) {
                out += "\\x";
                out += kHexDigits[c >> 4];
                out += kHexDigits[c & 0xf];
            } else {
                out += static_cast<char>(c);   // bytes from 0x80 up (UTF-8 or not) stay as they are
            }
        }
    }
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
}

// The inverse of AppendEscaped; nothing for an escape it would never write.
std::optional<std::string> Unescape(std::string_view field)
{
    std::string out;
    out.reserve(field.size());
    for (std::size_t i = 0; i < field.size(); ++i) {
        char c = field[i];
        if (c != '\\') {
            if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f)
                return std::nullopt;   // control bytes are always escaped
            out += c;
            continue;
        }
        if (++i >= field.size())
            return std::nullopt;
        switch (field[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 'x': {
            if (i + 2 >= field.size())
                return std::nullopt;
            int high = HexValue(field[i + 1]);
            int low = HexValue(field[i + 2]);
            if (high < 0 || low < 0)
                return std::nullopt;
            int byte = high * 16 + low;
            if (byte >= 0x20 && byte != 0x7f)
                return std::nullopt;   // only control bytes are written this way
            out += static_cast<char>(byte);
            i += 2;
            break;
        }
        default:
            return std::nullopt;
        }
    }
    return out;
}

std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t tab = line.find(kSeparator, start);
        fields.push_back(line.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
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
        std::vector<std::string_view> fields = SplitFields(line);
        if (fields[0] == "R" && fields.size() == 2)
            return ParseRecord(fields[1], lineNumber);
        if (fields[0] == "S" && fields.size() == 4)
            return ParseSlot(fields[1], fields[2], fields[3], lineNumber);
        if (fields[0] == kEndTag && fields.size() == 3)
            return ParseEnd(fields[1], fields[2], lineNumber);
        return Fail("unknown line", lineNumber);
    }

    bool ParseRecord(std::string_view escapedName, std::size_t lineNumber)
    {
        std::optional<std::string> name = Unescape(escapedName);
        if (!name)
            return Fail("bad escape in a record name", lineNumber);
        if (m_records->Find(*name))
            return Fail("a record appears twice", lineNumber);
        m_current = &m_records->Ensure(*name);
        m_currentSlotNames.clear();
        return true;
    }

    bool ParseSlot(std::string_view escapedKind, std::string_view escapedName, std::string_view escapedValue,
                   std::size_t lineNumber)
    {
        if (!m_current)
            return Fail("a slot comes before any record", lineNumber);
        std::optional<std::string> kind = Unescape(escapedKind);
        std::optional<std::string> name = Unescape(escapedName);
        std::optional<std::string> value = Unescape(escapedValue);
        if (!kind || !name || !value)
            return Fail("bad escape in a slot", lineNumber);
        if (kind->empty())
            return Fail("a slot has no kind", lineNumber);
        // A set of the record's names keeps a damaged file with huge records from costing
        // quadratic time.
        if (!m_currentSlotNames.insert(*name).second)
            return Fail("a slot appears twice in one record", lineNumber);
        m_current->slots.push_back(Slot{std::move(*name), std::move(*kind), std::move(*value)});
        return true;
    }

    bool ParseEnd(std::string_view recordCount, std::string_view slotCount, std::size_t lineNumber)
    {
        std::optional<std::size_t> records = ParseCount(recordCount);
        std::optional<std::size_t> slots = ParseCount(slotCount);
        if (!records || !slots || *records != m_records->Records().size() || *slots != m_records->SlotCount())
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
    Record* m_current = nullptr;
    std::unordered_set<std::string> m_currentSlotNames;
    bool m_ended = false;
};

} // namespace

std::string FormatObjectFile(const RecordSet& records)
{
    std::string out(kHeader);
    out += '\n';
    for (const Record& record : records.Records()) {
        out += "R\t";
        AppendEscaped(out, record.name);
        out += '\n';
        for (const Slot& slot : record.slots) {
            out += "S\t";
            AppendEscaped(out, slot.kind);
            out += kSeparator;
            AppendEscaped(out, slot.name);
            out += kSeparator;
            AppendEscaped(out, slot.value);
            out += '\n';
        }
    }
    out += kEndTag;
    out += kSeparator + std::to_string(records.Records().size());
    out += kSeparator + std::to_string(records.SlotCount()) + '\n';
    return out;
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
