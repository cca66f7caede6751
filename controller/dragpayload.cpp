/*
 * Writes and reads the text blocks that carry dragged items. InternalText puts view, project and
 * window number on three lines, then two empty lines and one line for each id. ReadSource checks
 * that a block comes from the same project and window, and ReadIds builds on it to collect the
 * ids. ReadEquipmentCode reads another format, a code between two markers. The readers check a
 * block's size first and look no further than its first zero byte.
 */
#include "controller/dragpayload.h"

#include "platform/textrules.h"

#include <cstdint>
#include <limits>

namespace dragpayload {
namespace {

constexpr std::string_view kIdSuffix = "ld";
constexpr std::string_view kEquipmentMarker = "@#";
constexpr std::size_t kSourceLines = 3;
// Counted from 1. For view V, project P, window 12 and id 7 the lines are "V", "P", "12", "", ""
// and "7ld", so the first id is at index 5. A block without ids has five lines and ReadIds refuses
// it.
constexpr std::size_t kFirstIdLine = 6;
constexpr int kDecimalBase = 10;

// The text of a block: up to its first zero byte.
std::string_view TextOf(std::string_view block)
{
    const std::size_t zero = block.find('\0');
    return zero == std::string_view::npos ? block : block.substr(0, zero);
}

std::vector<std::string_view> SplitLines(std::string_view text)
{
    std::vector<std::string_view> lines;
    for (std::size_t start = 0;;) {
        const std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) {
            // The rest after the last newline is a line too, even when empty, so the result has at
            // least one entry.
            lines.push_back(text.substr(start));
            return lines;
        }
        lines.push_back(text.substr(start, end - start));
        start = end + 1;
    }
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The leading decimal number of a line (0 when it starts with no digit); false when it does not
// fit in 32 bits.
bool LeadingNumber(std::string_view line, DWORD_PTR& number)
{
    std::uint64_t value = 0;
    for (char c : line) {
        if (!IsDigit(c))
            break;
        value = value * kDecimalBase + static_cast<std::uint64_t>(c - '0');
        // Tested after each digit, so value stays far below the 64-bit limit however long the line
        // is.
        if (value > std::numeric_limits<std::uint32_t>::max())
            return false;
    }
    number = static_cast<DWORD_PTR>(value);
    return true;
}

bool IsControl(char c)
{
    // As a signed char, bytes from 0x80 up would be negative and pass for control characters.
    const auto byte = static_cast<unsigned char>(c);
    return byte < 0x20 || byte == 0x7F;
}

} // namespace

std::string InternalText(const char* view, const char* project, long window, const std::vector<DWORD_PTR>& ids)
{
    std::string text = std::string(view ? view : "") + '\n' + (project ? project : "") + '\n' + std::to_string(window) +
                       "\n\n";
    for (DWORD_PTR id : ids)
        text += '\n' + std::to_string(id) + std::string(kIdSuffix);
    return text;
}

long WindowNumber(HWND window)
{
    // Window handles have 32 significant bits on Windows, so the narrowing to long keeps them
    // distinct.
    return static_cast<long>(reinterpret_cast<std::intptr_t>(window));
}

bool ReadSource(std::string_view block, const char* project, long window, CString& view)
{
    if (block.size() > kMaxInternalBytes)
        return false;
    const std::vector<std::string_view> lines = SplitLines(TextOf(block));
    // The window is compared as text, so "012" does not match 12. The project may differ in letter
    // case.
    if (lines.size() < kSourceLines || !platform::EqualNoCase(lines[1], project ? project : "") || lines[2] != std::to_string(window))
        return false;
    view = CString(std::string(lines[0]).c_str());
    return true;
}

bool ReadIds(std::string_view block, const char* project, long window, CString& view, std::vector<DWORD_PTR>& ids)
{
    if (!ReadSource(block, project, window, view))
        return false;
    const std::vector<std::string_view> lines = SplitLines(TextOf(block));
    if (lines.size() < kFirstIdLine)
        return false;
    // Collected apart, so a bad line leaves the caller's ids untouched, though view is already set
    // by then.
    std::vector<DWORD_PTR> read;
    for (std::size_t i = kFirstIdLine - 1; i < lines.size(); ++i) {
        DWORD_PTR id = 0;
        if (!LeadingNumber(lines[i], id))
            return false;
        // "12ld" gives 12; an empty line gives 0 and is skipped.
        if (id != 0)
            read.push_back(id);
    }
    ids.insert(ids.end(), read.begin(), read.end());
    return true;
}

bool ReadEquipmentCode(std::string_view block, CString& code)
{
    if (block.size() > kMaxEquipmentBytes)
        return false;
    const std::string_view text = TextOf(block);
    const std::size_t first = text.find(kEquipmentMarker);
    if (first == std::string_view::npos || first == 0)
        return false;
    const std::string_view rest = text.substr(first + kEquipmentMarker.size());
    const std::size_t second = rest.find(kEquipmentMarker);
    // In "X@#P-101@#Y" the second marker is at 5 in the rest, which gives "P-101". An empty or
    // overlong code is refused.
    if (second == std::string_view::npos || second == 0 || second > kMaxItemCodeLength)
        return false;
    const std::string_view found = rest.substr(0, second);
    for (char c : found)
        if (IsControl(c))
            return false;
    code = CString(std::string(found).c_str());
    return true;
}

} // namespace dragpayload
