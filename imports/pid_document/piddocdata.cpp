/*
 * Converts between the fixed-size record and a small text file: a header line, eight lines of
 * name, tab and text, then the kind, in strict order. Writing formats everything in memory before
 * the disk is touched; reading takes a bounded amount and parses it into a zeroed record.
 * kTextFields drives both directions, so changing a name or the order there makes existing files
 * unreadable. Callbacks stay in a map of this process, which has no lock.
 */
#include "imports/pid_document/piddocdata.h"

#include "platform/atomicfile.h"

#include <array>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <string_view>

namespace {

constexpr std::string_view kHeaderLine = "pid-document 1";
constexpr std::string_view kKindName = "kind";
constexpr char kSeparator = '\t';
// Nine lines of at most 259 bytes of text and a name each: anything longer is not a document.
constexpr std::size_t kLongestDocument = 4096;

using TextArray = char[kPidTextSize];

// The texts in the order the file holds them.
const std::array<std::pair<std::string_view, TextArray PIDTREEDOCDATA::*>, 8> kTextFields = {{
    {"system table", &PIDTREEDOCDATA::systemTable},
    {"system folder", &PIDTREEDOCDATA::systemFolder},
    {"system cross-reference", &PIDTREEDOCDATA::systemCrossReference},
    {"system title", &PIDTREEDOCDATA::systemTitle},
    {"user table", &PIDTREEDOCDATA::userTable},
    {"user folder", &PIDTREEDOCDATA::userFolder},
    {"user cross-reference", &PIDTREEDOCDATA::userCrossReference},
    {"user title", &PIDTREEDOCDATA::userTitle},
}};

// The callbacks of the document files this process wrote, by path.
std::map<std::string, PIDDOCUMENTCALLBACK>& Callbacks()
{
    // The key is the path text exactly as given, so the same file under another spelling, say
    // relative instead of absolute, finds no callback.
    static std::map<std::string, PIDDOCUMENTCALLBACK> callbacks;
    return callbacks;
}

bool IsPlainText(std::string_view text)
{
    // The bytes are taken as unsigned because a signed char from 0x80 up would be negative and
    // fail the test, refusing UTF-8 text. Tab and LF are refused too, which keeps a text from
    // being mistaken for a separator or a new line.
    for (unsigned char c : text) {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

// The text of a zero-terminated field, or nothing when it has no terminator.
bool FieldText(const TextArray& field, std::string_view* text)
{
    // The search stops at the array's size, so an unterminated text never leads into the next
    // field.
    const void* end = std::memchr(field, '\0', kPidTextSize);
    if (!end)
        return false;
    *text = std::string_view(field, static_cast<const char*>(end) - field);
    return true;
}

bool IsKnownKind(std::int32_t kind) { return kind == kPidLibraryKind || kind == kVolumetricModelKind; }

bool FormatDocument(const PIDTREEDOCDATA& record, std::string* bytes)
{
    *bytes = std::string(kHeaderLine) + '\n';
    for (const auto& [name, member] : kTextFields) {
        std::string_view text;
        if (!FieldText(record.*member, &text) || !IsPlainText(text))
            return false;
        *bytes += std::string(name) + kSeparator + std::string(text) + '\n';
    }
    if (!IsKnownKind(record.libraryKind))
        return false;
    *bytes += std::string(kKindName) + kSeparator + std::to_string(record.libraryKind) + '\n';
    return true;
}

// Takes the next line (without its LF) off the content; false when no LF ends one.
bool NextLine(std::string_view* content, std::string_view* line)
{
    const std::size_t end = content->find('\n');
    // The last line needs its LF as well, so a file cut off in the middle of a line is refused.
    if (end == std::string_view::npos)
        return false;
    *line = content->substr(0, end);
    content->remove_prefix(end + 1);
    return true;
}

// The value of a "name<TAB>value" line of the given name.
bool NamedValue(std::string_view line, std::string_view name, std::string_view* value)
{
    // The length test comes first so that the separator's position exists. For "kind<TAB>1" the
    // name takes 4 characters, index 4 holds the tab and the value is "1".
    if (line.size() <= name.size() || line.substr(0, name.size()) != name || line[name.size()] != kSeparator)
        return false;
    *value = line.substr(name.size() + 1);
    return true;
}

bool ParseInto(std::string_view content, PIDTREEDOCDATA* record)
{
    std::string_view line;
    if (!NextLine(&content, &line) || line != kHeaderLine)
        return false;
    for (const auto& [name, member] : kTextFields) {
        std::string_view text;
        // A text of 259 bytes still fits; 260 would leave no room for the terminator.
        if (!NextLine(&content, &line) || !NamedValue(line, name, &text) || text.size() >= kPidTextSize ||
            !IsPlainText(text))
            return false;
        // copy writes no terminator; the zeroes ParsePidDocument put into the record beforehand
        // provide it.
        text.copy(record->*member, text.size());
    }
    std::string_view kind;
    if (!NextLine(&content, &line) || !NamedValue(line, kKindName, &kind) || kind.size() != 1)
        return false;
    // '1' gives 1, while a character such as 'x' gives 72 and fails the check of the kind below.
    record->libraryKind = kind[0] - '0';
    // Anything left after the kind line makes the document invalid.
    return IsKnownKind(record->libraryKind) && content.empty();
}

std::string ReadBounded(const char* path, bool* tooLong)
{
    std::ifstream in(path, std::ios::binary);
    // The extra byte tells a file of exactly the limit from a longer one. A file that cannot be
    // opened gives empty content, which then fails at the header line.
    std::string content(kLongestDocument + 1, '\0');
    in.read(content.data(), static_cast<std::streamsize>(content.size()));
    content.resize(static_cast<std::size_t>(in.gcount()));
    *tooLong = content.size() > kLongestDocument;
    return content;
}

} // namespace

namespace piddoc {

bool ParsePidDocument(const char* bytes, std::size_t size, PIDTREEDOCDATA* record)
{
    *record = PIDTREEDOCDATA {};
    // Parsing may fail after some texts were already copied, so the record is cleared again and
    // the caller sees no half-filled one.
    if (!bytes || size > kLongestDocument || !ParseInto(std::string_view(bytes, size), record)) {
        *record = PIDTREEDOCDATA {};
        return false;
    }
    record->systemHalf = kPidSystemHalf;
    record->userHalf = kPidUserHalf;
    return true;
}

} // namespace piddoc

int PIDTreeWritePIDDocument(const char* documentPath, const PIDTREEDOCDATA* record)
{
    std::string bytes;
    if (!documentPath || !*documentPath || !record || !FormatDocument(*record, &bytes))
        return 0;
    if (!platform::WriteFileAtomically(documentPath, bytes))
        return 0;
    // Reached only after a successful write. A null callback also replaces the one kept before.
    Callbacks()[documentPath] = record->callback;
    return 1;
}

int PIDTreeReadPIDDocument(const char* documentPath, PIDTREEDOCDATA* record)
{
    if (!record)
        return 0;
    *record = PIDTREEDOCDATA {};
    if (!documentPath || !*documentPath)
        return 0;
    bool tooLong = false;
    const std::string content = ReadBounded(documentPath, &tooLong);
    if (tooLong || !piddoc::ParsePidDocument(content.data(), content.size(), record))
        return 0;
    const auto kept = Callbacks().find(documentPath);
    record->callback = kept == Callbacks().end() ? nullptr : kept->second;
    return 1;
}
