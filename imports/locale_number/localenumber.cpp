/*
 * Rewrites a number's US separators as the user's, keeping '.' and ',' when the locale lookup
 * fails.
 */
#include "imports/locale_number/localenumber.h"

#include "platform/userlocale.h"

#include <string>

namespace {

std::string LocaleSetting(LCTYPE type, const char* fallback)
{
    char buffer[16] = {};
    if (GetLocaleInfo(LOCALE_USER_DEFAULT, type, buffer, sizeof buffer) == 0)
        return fallback;
    return buffer;
}

} // namespace

CString VlInterUtil_TranslateUSVersionToLocalizedNumber(const CString& usNumber)
{
    const std::string decimal = LocaleSetting(LOCALE_SDECIMAL, ".");
    const std::string group = LocaleSetting(LOCALE_STHOUSAND, ",");
    std::string out;
    // One pass keeps inserted separators from being swapped again: with '.' for groups and ',' for
    // decimals, "1,234.5" becomes "1.234,5".
    for (char c : usNumber.str()) {
        if (c == ',')
            out += group;
        else if (c == '.')
            out += decimal;
        else
            out += c;
    }
    return CString(out);
}
