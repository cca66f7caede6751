// The ".reg" text form of registry trees:
//   Windows Registry Editor Version 5.00
//   [HKEY_CURRENT_USER\Software\Key]
//   @="default value"
//   "Name"="text with \\ and \" escaped"
//   "Count"=dword:0000000a
// Besides \\ and \" a text may hold \n and \r escapes, so any one-line-or-more text survives.
#include "platform/registry.h"

#include <charconv>
#include <cstdint>
#include <initializer_list>

namespace platform {
namespace {

// Reads and writes registry trees as text. ParseRegistryText hands the text to a fresh Parser,
// whose Run cuts it into lines; Section picks the tree and key that the following Value calls
// fill. A bad line does not end the parse unless it passes the key limit, and only the first
// problem is kept beside the trees read so far. FormatRegistryText is the way back, and
// FitsRegistryText tells beforehand whether a key or value keeps to the parser's limits, so the
// three must change together.
constexpr std::string_view kHeader = "Windows Registry Editor Version 5.00";
constexpr std::string_view kOldHeader = "REGEDIT4";

// Returns a view into the same text. '\r' is cut only at the end, which makes CRLF lines read like
// LF ones once Run has split at '\n'.
std::string_view Trim(std::string_view text)
{
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r'))
        text.remove_suffix(1);
    return text;
}

bool EqualsNoCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
        if (x != y)
            return false;
    }
    return true;
}

// Reads a quoted text at the start of `rest` (which begins with '"'); on success `rest` is left
// after the closing quote.
bool ReadQuoted(std::string_view& rest, std::string& out)
{
    out.clear();
    // Starts at 1 to step over the opening quote. A backslash takes the next character with it, so
    // an escaped quote does not end the text: "a\"b"=1 yields a"b and leaves =1 in `rest`.
    for (std::size_t i = 1; i < rest.size(); ++i) {
        char ch = rest[i];
        if (ch == '"') {
            rest.remove_prefix(i + 1);
            return true;
        }
        if (ch != '\\') {
            out += ch;
            continue;
        }
        if (++i == rest.size())
            return false;
        switch (rest[i]) {
        case '\\': out += '\\'; break;
        case '"': out += '"'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return false;
        }
    }
    return false;
}

// Takes one to eight hex digits, so the shift cannot push a digit out of 32 bits. For dword:1f the
// number goes 0, 1, then 1 * 16 + 15 = 31. A bad digit leaves `number` half built, so it counts
// only when the answer is true.
bool ReadDword(std::string_view data, DWORD& number)
{
    constexpr std::string_view prefix = "dword:";
    if (data.size() <= prefix.size() || data.size() > prefix.size() + 8 || !EqualsNoCase(data.substr(0, prefix.size()), prefix))
        return false;
    number = 0;
    for (char ch : data.substr(prefix.size())) {
        int digit;
        if (ch >= '0' && ch <= '9') digit = ch - '0';
        else if (ch >= 'a' && ch <= 'f') digit = ch - 'a' + 10;
        else if (ch >= 'A' && ch <= 'F') digit = ch - 'A' + 10;
        else return false;
        number = (number << 4) | static_cast<DWORD>(digit);
    }
    return true;
}

// Writes exactly the four escapes that ReadQuoted undoes. Escaping line ends keeps each value on
// one line, as the parser needs. An escape added here needs its counterpart in ReadQuoted and
// EscapedLength.
void Escape(std::string& out, std::string_view text)
{
    for (char ch : text) {
        switch (ch) {
        case '\\': out += "\\\\"; break;
        case '"': out += "\\\""; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += ch;
        }
    }
}

// "dword:" and the number in eight lower-case hex digits, as "%08x" writes it; a hive's flush
// writes every value again, and a format string parsed per value was most of its time.
void AppendDword(std::string& out, DWORD number)
{
    constexpr std::size_t kDigits = 8;
    char digits[kDigits];
    const std::size_t length =
        static_cast<std::size_t>(std::to_chars(digits, digits + kDigits, static_cast<std::uint32_t>(number), 16).ptr - digits);
    out += "dword:";
    // to_chars writes no leading zeros: 10 gives "a" with length 1, and seven zeros before it make
    // 0000000a.
    out.append(kDigits - length, '0');
    out.append(digits, length);
}

std::size_t EscapedLength(std::string_view text)
{
    std::size_t length = text.size();
    for (char ch : text)
        if (ch == '\\' || ch == '"' || ch == '\n' || ch == '\r')
            ++length;
    return length;
}

class Parser
{
public:
    RegistryText Run(std::string_view text);

private:
    // Notes the first problem, built from pieces: GCC 12 warns falsely about chains of
    // std::string operator+ here.
    void Problem(std::initializer_list<std::string_view> pieces)
    {
        if (!m_result.problem.empty())
            return;
        std::string& problem = m_result.problem;
        problem = "line ";
        problem += std::to_string(m_lineNumber);
        problem += ": ";
        for (std::string_view piece : pieces)
            problem.append(piece);
    }
    bool Line(std::string_view line);   // false stops the parse
    bool Section(std::string_view line);
    void Value(std::string_view line);

    RegistryText m_result;
    std::size_t m_lineNumber = 0;
    bool m_seenContent = false;
    RegistryTree* m_tree = nullptr;     // the current section's tree, null outside a sound section
    RegistryTree::Key* m_key = nullptr; // the current section's key in that tree
    std::size_t m_keyCount = 0;         // keys made in all trees, parents included
};

RegistryText Parser::Run(std::string_view text)
{
    if (text.size() >= 2 && ((text[0] == '\xFF' && text[1] == '\xFE') || (text[0] == '\xFE' && text[1] == '\xFF'))) {
        m_result.problem = "UTF-16 text is not read; the file must be UTF-8";
        return std::move(m_result);
    }
    if (text.substr(0, 3) == "\xEF\xBB\xBF")
        text.remove_prefix(3);
    while (!text.empty()) {
        ++m_lineNumber;
        std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!Line(line))
            break;
    }
    // A member is not moved implicitly on return; without std::move the trees would be copied.
    return std::move(m_result);
}

bool Parser::Line(std::string_view raw)
{
    if (raw.size() > kMaxRegistryLineBytes) {
        Problem({"line longer than ", std::to_string(kMaxRegistryLineBytes), " bytes"});
        return true;
    }
    if (raw.find('\0') != std::string_view::npos) {
        Problem({"binary data"});
        return true;
    }
    std::string_view line = Trim(raw);
    if (line.empty() || line.front() == ';')
        return true;
    // Only the first line that is neither blank nor a comment is tested for the header. If it is
    // something else, the problem is noted but the line is still read below.
    if (!m_seenContent) {
        m_seenContent = true;
        if (line == kHeader || line == kOldHeader)
            return true;
        Problem({"the header \"", kHeader, "\" is missing"});
    }
    if (line.front() == '[')
        return Section(line);
    if (line.front() == '"' || line.front() == '@') {
        Value(line);
        return true;
    }
    Problem({"not a section or a value"});
    return true;
}

bool Parser::Section(std::string_view line)
{
    // Cleared first, so that the values after a section refused below are reported and dropped
    // instead of landing in the previous key.
    m_tree = nullptr;
    const bool deletion = line.size() > 1 && line[1] == '-';
    if (line.back() != ']' || line.size() < 3 || deletion) {
        Problem({deletion ? "key deletions are not read" : "section without a closing ']'"});
        return true;
    }
    std::string_view full = line.substr(1, line.size() - 2);
    // [HKEY_CURRENT_USER\Software\Key] splits into HKEY_CURRENT_USER and Software\Key. Without a
    // backslash the whole text is the root name and `rest` is empty, which means the tree's root
    // key.
    std::string_view rootName = full.substr(0, full.find('\\'));
    std::string_view rest = rootName.size() < full.size() ? full.substr(rootName.size() + 1) : std::string_view();
    std::string path;
    std::string_view treeName;
    if (EqualsNoCase(rootName, kCurrentUserRootName)) {
        treeName = kCurrentUserRootName;
    } else if (EqualsNoCase(rootName, kLocalMachineRootName)) {
        treeName = kLocalMachineRootName;
    } else if (EqualsNoCase(rootName, kClassesRootName)) {
        // These keys have no tree of their own and go under kClassesRootPath in the local machine
        // tree. With an empty `rest` the path ends in '\', which is harmless because empty names
        // in a path are skipped.
        treeName = kLocalMachineRootName;
        path.append(kClassesRootPath);
        path += '\\';
    } else {
        Problem({"unknown root \"", rootName, "\""});
        return true;
    }
    path.append(rest);
    // Must come before MakeKey, which answers null for a path this deep; past this test `key` is
    // valid.
    if (RegistryPathDepth(path) > kMaxRegistryKeyDepth) {
        Problem({"key deeper than ", std::to_string(kMaxRegistryKeyDepth), " levels"});
        return true;
    }
    RegistryTree& tree = m_result.roots[std::string(treeName)];
    const std::size_t keysBefore = tree.KeyCount();
    RegistryTree::Key* key = tree.MakeKey(path);
    // Adds the difference, as MakeKey also makes missing parents and makes nothing for a key
    // already there: a first Software\A\B adds 3, a later Software\A adds 0.
    m_keyCount += tree.KeyCount() - keysBefore;
    if (m_keyCount > kMaxRegistryKeys) {
        Problem({"more than ", std::to_string(kMaxRegistryKeys), " keys"});
        return false;
    }
    m_tree = &tree;
    m_key = key;
    return true;
}

void Parser::Value(std::string_view line)
{
    if (!m_tree) {
        Problem({"value outside a sound section"});
        return;
    }
    std::string name;
    std::string_view rest = line;
    // '@' leaves `name` empty, which is how the default value is stored; FormatRegistryText turns
    // an empty name back into '@'.
    if (rest.front() == '@') {
        rest.remove_prefix(1);
    } else if (!ReadQuoted(rest, name)) {
        Problem({"bad value name"});
        return;
    }
    rest = Trim(rest);
    if (rest.empty() || rest.front() != '=') {
        Problem({"'=' expected after the value name"});
        return;
    }
    rest = Trim(rest.substr(1));
    DWORD number = 0;
    std::string text;
    if (!rest.empty() && rest.front() == '"') {
        if (!ReadQuoted(rest, text) || !Trim(rest).empty()) {
            Problem({"bad text value"});
            return;
        }
        // Uses the remembered key, so the path is not walked again for each value. A name already
        // set, in whatever ASCII case, gets the new value and keeps its place.
        m_tree->SetValue(*m_key, name, RegistryValue::Text(std::move(text)));
    } else if (ReadDword(rest, number)) {
        m_tree->SetValue(*m_key, name, RegistryValue::Number(number));
    } else {
        Problem({"only text and dword values are read"});
    }
}

} // namespace

RegistryText ParseRegistryText(std::string_view text)
{
    return Parser().Run(text);
}

bool FitsRegistryText(std::string_view rootName, std::string_view key, std::string_view name, const RegistryValue* value)
{
    const std::string path = NormalizeRegistryPath(key);
    // Paths are written without escapes, so a '\n' in one would break its line. The explicit
    // length 2 keeps the '\0' in the search set. The 3 extra bytes are '[', '\' and ']'.
    if (path.find_first_of(std::string_view("\n\0", 2)) != std::string::npos ||
        rootName.size() + path.size() + 3 > kMaxRegistryLineBytes || RegistryPathDepth(path) > kMaxRegistryKeyDepth)
        return false;
    if (!value)
        return true;
    const std::string_view text = value->type == REG_DWORD ? std::string_view() : std::string_view(value->text);
    if (name.find('\0') != std::string_view::npos || text.find('\0') != std::string_view::npos)
        return false;
    // "name"="text" or "name"=dword:12345678
    const std::size_t data = value->type == REG_DWORD ? 14 : EscapedLength(text) + 2;
    // The 3 is the name's two quotes and the '='. A dword named Count takes 5 + 3 + 14 = 22 bytes.
    // A default value is written as '@', so for it the sum is one byte too high.
    return EscapedLength(name) + 3 + data <= kMaxRegistryLineBytes;
}

std::string FormatRegistryText(const RegistryTree& tree, std::string_view rootName)
{
    std::string out(kHeader);
    out += "\n\n";
    // A key without values still gets its section line, so empty keys survive. The root key is
    // visited only if it has values, with an empty path, and its section then holds the root name
    // alone.
    tree.ForEachKey([&](const std::string& path, const RegistryTree::ValueList& values) {
        out += '[';
        out += rootName;
        if (!path.empty()) {
            out += '\\';
            out += path;
        }
        out += "]\n";
        for (const auto& [name, value] : values) {
            if (name.empty()) {
                out += '@';
            } else {
                out += '"';
                Escape(out, name);
                out += '"';
            }
            out += '=';
            if (value.type == REG_DWORD) {
                AppendDword(out, value.number);
            } else {
                out += '"';
                Escape(out, value.text);
                out += '"';
            }
            out += '\n';
        }
        out += '\n';
    });
    return out;
}

} // namespace platform
