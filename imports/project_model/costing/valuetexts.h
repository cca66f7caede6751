// The entries of a value text "value\nunit".
#pragma once

#include <string>

namespace costing {

inline std::string FirstEntry(const std::string& text) { return text.substr(0, text.find('\n')); }

inline std::string SecondEntry(const std::string& text)
{
    const std::size_t lineEnd = text.find('\n');
    return lineEnd == std::string::npos ? std::string() : FirstEntry(text.substr(lineEnd + 1));
}

} // namespace costing
