// Texts as fields of tab-separated, line-based files: a backslash, tab, line feed or carriage
// return inside a text is written as "\\", "\t", "\n" or "\r", so a field never holds a separator.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

std::string EscapeField(std::string_view text);

// The text a field stands for; nothing for an unknown escape, a backslash at the end, or (when
// refuseControls) a raw character below 0x20.
std::optional<std::string> UnescapeField(std::string_view field, bool refuseControls = false);

} // namespace platform
