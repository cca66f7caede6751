/*
 * Turns doubles into slot text and back with std::to_chars and std::from_chars, which ignore the
 * locale, so a file reads the same under any language setting.
 */
#include "imports/object_file/number_text.h"

#include <charconv>

namespace objfile {

std::string FormatNumber(double number)
{
    char buffer[64];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, number);
    return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

std::optional<double> ParseNumber(std::string_view text)
{
    auto blank = [](char c) { return c == ' ' || c == '\t'; };
    while (!text.empty() && blank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && blank(text.back()))
        text.remove_suffix(1);
    // std::from_chars accepts a leading "-" but no "+", so the plus is dropped first.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    if (text.empty())
        return std::nullopt;
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text must be used up: "15 mm" stops after "15" and gives nothing.
    if (ec != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

} // namespace objfile
