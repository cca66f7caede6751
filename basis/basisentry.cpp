/*
 * Splits a definition line into eight fields and turns them into an entry's depth, title, number
 * and texts. The split yields views into the caller's line, and parsing copies each one, cut to
 * its width, before it returns, so the entry does not depend on the line afterwards. The buffer
 * copies leave the target untouched when there is no text to give.
 */
#include "basis/basisentry.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace {

constexpr char kFieldSeparator = '|';
constexpr char kDepthMark = ':';
constexpr int kFieldCount = 8;
// The widths of the fields; text beyond a width is cut.
constexpr int kPrefixWidth = 31;
constexpr int kTitleWidth = 127;
constexpr int kNumberWidth = 31;
constexpr int kFlagsWidth = 63;
constexpr int kKeyWidth = 127;
constexpr int kDescriptionWidth = 127;
constexpr int kExtraWidths[CBasisEntry::kExtraCount] = {259, 127, 127};
constexpr int kKeyBufferSize = 256;

// The copy through std::string supplies the terminator that a view into the middle of a line
// lacks.
CString Cut(std::string_view field, int width)
{
    return CString(std::string(field.substr(0, static_cast<size_t>(width))).c_str());
}

// The fields of a line: a field ends at '|', at a line break or at the end of the text; fields
// the line does not reach stay empty.
void SplitFields(const char* line, std::string_view (&fields)[kFieldCount])
{
    std::string_view rest(line ? line : "");
    const size_t lineEnd = rest.find_first_of("\r\n");
    if (lineEnd != std::string_view::npos)
        rest = rest.substr(0, lineEnd);
    // Runs through all eight fields even after the text has ended, so "a|b" fills the first two
    // and sets the others empty; anything after an eighth separator is ignored.
    for (int index = 0; index < kFieldCount; ++index) {
        const size_t end = rest.find(kFieldSeparator);
        fields[index] = rest.substr(0, end);
        if (end == std::string_view::npos) {
            rest = {};
            continue;
        }
        rest.remove_prefix(end + 1);
    }
}

// The decimal value at the start of the text (blanks and a sign allowed), 0 when there is none;
// values beyond the 32-bit range stop at its ends.
int LeadingNumber(const CString& text)
{
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    if (end == text.c_str())
        return 0;
    // Matters where long is wider than int: "3000000000" then becomes INT_MAX instead of wrapping
    // to a negative number.
    if (value > INT_MAX)
        return INT_MAX;
    if (value < INT_MIN)
        return INT_MIN;
    return static_cast<int>(value);
}

} // namespace

CBasisEntry::CBasisEntry(const char* title, int number, const char* key)
    : m_title(title ? title : ""),
      m_number(number),
      m_key(key ? key : ""),
      m_editable(static_cast<unsigned>(number) >= kFirstEditableNumber ? TRUE : FALSE)
{
}

void CBasisEntry::Parse(const char* line)
{
    std::string_view fields[kFieldCount];
    SplitFields(line, fields);

    const std::string_view first = fields[0];
    // The last ':' of the field ends the prefix, so a title cannot hold one: ":::Pumps" gives
    // depth 3 and "Pumps", but "::A:B" gives depth 3 and "B".
    const size_t lastMark = first.rfind(kDepthMark);
    const std::string_view prefix = lastMark == std::string_view::npos ? std::string_view() : first.substr(0, lastMark + 1);
    // Only the marks within the first 31 characters count towards the depth, while the title still
    // starts after the whole prefix.
    const std::string_view cutPrefix = prefix.substr(0, kPrefixWidth);
    m_depth = static_cast<int>(std::count(cutPrefix.begin(), cutPrefix.end(), kDepthMark));
    m_title = Cut(first.substr(prefix.size()), kTitleWidth);

    m_number = LeadingNumber(Cut(fields[1], kNumberWidth));
    // The cast makes -1 the largest unsigned value, so it passes the test as 20000 does, while
    // 19999 fails.
    m_editable = static_cast<unsigned>(m_number) >= kFirstEditableNumber ? TRUE : FALSE;
    m_flags = Cut(fields[2], kFlagsWidth);
    m_key = Cut(fields[3], kKeyWidth);
    m_description = Cut(fields[4], kDescriptionWidth);
    for (int index = 0; index < kExtraCount; ++index)
        m_extra[index] = Cut(fields[5 + index], kExtraWidths[index]);
}

void CBasisEntry::GetTitle(char* buffer, int length) const
{
    if (!buffer || length <= 0 || m_title.IsEmpty())
        return;
    const size_t count = std::min(static_cast<size_t>(length), m_title.str().size());
    std::memcpy(buffer, m_title.c_str(), count);
    // The terminator is written only where room is left: "Pumps" with length 10 gets one, with
    // length 5 it does not. A caller must allow for that.
    if (count < static_cast<size_t>(length))
        buffer[count] = '\0';
}

void CBasisEntry::CopyKey(char* buffer) const
{
    if (!buffer || m_key.IsEmpty())
        return;
    // At most 255 characters are copied, which leaves the last place of the buffer for the
    // terminator.
    const size_t count = std::min(static_cast<size_t>(kKeyBufferSize - 1), m_key.str().size());
    std::memcpy(buffer, m_key.c_str(), count);
    buffer[count] = '\0';
}

BOOL CBasisEntry::HasOperations() const
{
    return m_flags.Find('1') >= 0 ? TRUE : FALSE;
}
