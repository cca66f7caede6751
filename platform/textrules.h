// Small tests and trims of plain text that files, fields and payloads all need: whether a text
// is blank, the text without its surrounding blanks, and a comparison that ignores the case of
// ASCII letters. Each takes the set of blank characters its caller's format defines.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Space, tab, carriage return and line feed: the white space of XML and of text lines.
constexpr std::string_view kBlanks = " \t\r\n";
// Space and tab: the blanks inside one line.
constexpr std::string_view kLineBlanks = " \t";
// Blanks within a line read from a file that may end its lines with CR LF.
constexpr std::string_view kLineBlanksAndReturn = " \t\r";
// What the C library counts as space in the "C" locale.
constexpr std::string_view kAllSpaces = " \t\n\v\f\r";

// Whether c is one of the blanks.
constexpr bool IsBlankChar(char c, std::string_view blanks = kBlanks)
{
    return blanks.find(c) != std::string_view::npos;
}

// True when the text holds nothing but blanks (an empty text is blank).
constexpr bool IsBlank(std::string_view text, std::string_view blanks = kBlanks)
{
    return text.find_first_not_of(blanks) == std::string_view::npos;
}

// The text without the blanks at its start and end; empty when it is blank.
std::string Trimmed(std::string_view text, std::string_view blanks = kBlanks);

// Equal when the texts have the same length and differ only in the case of ASCII letters.
bool EqualNoCase(std::string_view a, std::string_view b);

} // namespace platform
