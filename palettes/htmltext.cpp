/*
 * Copies text character by character, replacing the five that HTML treats specially; text that is
 * already escaped is escaped again.
 */
#include "palettes/htmltext.h"

std::string PaletteHtmlEscape(std::string_view text)
{
    std::string escaped;
    for (const char c : text) {
        switch (c) {
        case '&': escaped += "&amp;"; break;
        case '<': escaped += "&lt;"; break;
        case '>': escaped += "&gt;"; break;
        case '"': escaped += "&quot;"; break;
        case '\'': escaped += "&#39;"; break;
        default: escaped += c; break;
        }
    }
    return escaped;
}
