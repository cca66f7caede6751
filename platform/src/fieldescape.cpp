/*
 * Turns text into a field without raw tabs or line breaks and back again, with backslash as the
 * escape sign.
 */
#include "platform/fieldescape.h"

namespace platform {

std::string EscapeField(std::string_view text)
{
    std::string out;
    for (const char c : text) {
        switch (c) {
        case '\\': out += "\\\\"; break;
        case '\t': out += "\\t"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        default: out += c;
        }
    }
    return out;
}

std::optional<std::string> UnescapeField(std::string_view field, bool refuseControls)
{
    std::string out;
    for (std::size_t i = 0; i < field.size(); ++i) {
        const char c = field[i];
        // With refuseControls, a raw control character means the field did not come from
        // EscapeField as it stands.
        if (refuseControls && static_cast<unsigned char>(c) < 0x20)
            return std::nullopt;
        if (c != '\\') {
            out += c;
            continue;
        }
        // Steps to the character after the backslash; a backslash at the very end escapes nothing,
        // so the field is refused.
        if (++i == field.size())
            return std::nullopt;
        switch (field[i]) {
        case '\\': out += '\\'; break;
        case 't': out += '\t'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        default: return std::nullopt;
        }
    }
    return out;
}

} // namespace platform
