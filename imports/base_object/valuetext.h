// How values are written as slot texts: a number in its shortest exact decimal form, a number
// with a unit as the list text "number\nunit", lists as entries separated by "\n".
#pragma once

#include "imports/object_file/number_text.h"
#include "platform/textrules.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace baseobj {

using objfile::FormatNumber;
using objfile::ParseNumber;

// Entries of a list text; a final "\n" ends the last entry, an empty text has none.
std::vector<std::string> SplitList(std::string_view text);
std::string JoinList(const std::vector<std::string>& entries);

// The first entry of a list text (the whole text when it holds no "\n").
std::string_view FirstEntry(std::string_view text);
// The second entry, or empty.
std::string_view SecondEntry(std::string_view text);

// Copies into a caller's buffer of size bytes; false (buffer untouched) when it does not fit.
bool CopyOut(std::string_view text, char* buffer, int size);

// Equal without regard to the case of ASCII letters.
using platform::EqualNoCase;
std::string FoldCase(std::string_view text);

} // namespace baseobj
