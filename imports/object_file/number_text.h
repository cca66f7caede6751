// Numbers as slot texts: written in their shortest exact decimal form and read back leniently.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace objfile {

// The shortest decimal text that reads back as the same number ("15", "0.1", "1e+30").
std::string FormatNumber(double number);
// A decimal number with optional blanks around it and an optional "+"; nothing when the text is
// not one.
std::optional<double> ParseNumber(std::string_view text);

} // namespace objfile
