// Text from files and lock owners put into the palettes' property pages: escaped, so it shows as
// written and is never read as markup.
#pragma once

#include <string>
#include <string_view>

std::string PaletteHtmlEscape(std::string_view text);
