// The entries of a value text "value\nunit", and numbers and lists as the engine's messages and
// reports write them.
#pragma once

#include <cstdio>
#include <string>
#include <vector>

namespace costing {

inline std::string FirstEntry(const std::string& text) { return text.substr(0, text.find('\n')); }

inline std::string SecondEntry(const std::string& text)
{
    const std::size_t lineEnd = text.find('\n');
    return lineEnd == std::string::npos ? std::string() : FirstEntry(text.substr(lineEnd + 1));
}

// Up to six significant digits, as "%g" writes them.
inline std::string ShortNumber(double value)
{
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%g", value);
    return buffer;
}

// A field of a line format that separates fields by TAB or '|': no separators, no line breaks.
inline std::string LineField(std::string text)
{
    for (char& c : text)
        if (c == '\t' || c == '\n' || c == '\r' || c == '|')
            c = ' ';
    return text;
}

inline std::string JoinedTexts(const std::vector<std::string>& texts, const char* separator = ", ")
{
    std::string joined;
    for (const std::string& text : texts)
        joined += (joined.empty() ? "" : separator) + text;
    return joined;
}

} // namespace costing
