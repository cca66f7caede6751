/*
 * Reads the decimal point or thousands separator from Qt's default locale as UTF-8 text.
 */
#include "platform/userlocale.h"

#include <QtCore/QLocale>

#include <cstring>

int GetLocaleInfo(LCID, LCTYPE type, LPTSTR data, int size)
{
    // The program's default locale is the user's one unless the program chose another.
    const QLocale locale;
    QString value;
    if (type == LOCALE_SDECIMAL)
        value = locale.decimalPoint();
    else if (type == LOCALE_STHOUSAND)
        value = locale.groupSeparator();
    else
        return 0;
    const QByteArray bytes = value.toUtf8();
    // Counts the closing zero, so "." needs 2. Size 0 asks for this count; too small a buffer gets
    // 0 and no text.
    const int needed = static_cast<int>(bytes.size()) + 1;
    if (size == 0)
        return needed;
    if (!data || size < needed)
        return 0;
    std::memcpy(data, bytes.constData(), static_cast<std::size_t>(needed));
    return needed;
}
