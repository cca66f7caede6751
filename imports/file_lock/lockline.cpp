/*
 * Writes and reads the line of a lock file. LockLineOfThisProcess gathers the fields,
 * FormatLockLine joins them, and ParseLockLine takes them apart again, strictly: it answers
 * nothing as soon as one check fails, so a caller never gets a half-filled LockLine. The parsing
 * works on views into the caller's content and copies the fields only at the end.
 */
#include "imports/file_lock/lockline.h"

#include "platform/files.h"

#include <charconv>
#include <ctime>
#include <unistd.h>
#include <vector>

namespace filelock {

namespace {

constexpr char kFieldSeparator = '\t';
constexpr std::size_t kFieldCount = 3;

bool IsPlainField(std::string_view field)
{
    if (field.empty())
        return false;
    // Taken as unsigned, since with a signed char the bytes from 0x80 up would be negative and
    // count as control bytes.
    for (unsigned char c : field) {
        if (c < 0x20 || c == 0x7F)
            return false;
    }
    return true;
}

std::vector<std::string_view> SplitFields(std::string_view line)
{
    std::vector<std::string_view> fields;
    // Stops at four fields, one more than allowed, which is enough for the count check to fail:
    // "a", "b", "7", "x" between tabs gives four, "a", "b" gives two, and both are refused.
    while (fields.size() <= kFieldCount) {
        const std::size_t separator = line.find(kFieldSeparator);
        fields.push_back(line.substr(0, separator));
        if (separator == std::string_view::npos)
            break;
        line.remove_prefix(separator + 1);
    }
    return fields;
}

// A positive decimal number as FormatLockLine writes it: no leading zero, so that a line that
// reads is the line written.
std::optional<long> ParseProcess(std::string_view text)
{
    if (text.empty() || text.front() == '0')
        return std::nullopt;
    long process = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), process);
    // from_chars stops without an error at the first character that is no digit, so "12x" is
    // caught only by the end check; it also reads a minus sign, so "-5" is caught by the sign
    // check.
    if (error != std::errc() || end != text.data() + text.size() || process <= 0)
        return std::nullopt;
    return process;
}

std::string NowText()
{
    const std::time_t now = std::time(nullptr);
    std::tm local {};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
    return text;
}

} // namespace

std::string FormatLockLine(const LockLine& line)
{
    return line.owner + kFieldSeparator + line.time + kFieldSeparator + std::to_string(line.process) + '\n';
}

std::optional<LockLine> ParseLockLine(std::string_view content)
{
    if (content.size() > kLongestLockLine || content.empty() || content.back() != '\n')
        return std::nullopt;
    // Only one line end is taken off; a second one stays in the process field and makes it
    // unreadable.
    content.remove_suffix(1);
    const std::vector<std::string_view> fields = SplitFields(content);
    if (fields.size() != kFieldCount || !IsPlainField(fields[0]) || !IsPlainField(fields[1]))
        return std::nullopt;
    const std::optional<long> process = ParseProcess(fields[2]);
    if (!process)
        return std::nullopt;
    return LockLine {std::string(fields[0]), std::string(fields[1]), *process};
}

LockLine LockLineOfThisProcess()
{
    return LockLine {platform::UserName() + "$" + platform::ComputerName(), NowText(), static_cast<long>(::getpid())};
}

} // namespace filelock
