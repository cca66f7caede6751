#include "imports/dialog_bridge/plainmessage.h"

#include "platform/cstring.h"
#include "platform/msgbox.h"

#include <cstdarg>

namespace {

UINT IconStyle(PlainMessageIcon icon)
{
    switch (icon) {
    case PlainMessageIcon::Warning:
        return MB_ICONWARNING;
    case PlainMessageIcon::Error:
        return MB_ICONERROR;
    case PlainMessageIcon::None:
        break;
    }
    return 0;
}

} // namespace

void ShowPlainMessage(const char* text, const char* caption, PlainMessageIcon icon, bool beep)
{
    // The platform has no separate beep: the warning box sounds its own alert where the desktop
    // plays one.
    (void)beep;
    const UINT style = MB_OK | IconStyle(icon);
    if (caption)
        MessageBox(nullptr, text, caption, style);
    else
        AfxMessageBox(text, style);
}

void ShowPrintfMessage(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = FormatStringV(format, args);
    va_end(args);
    ShowPlainMessage(text.c_str(), nullptr, PlainMessageIcon::None);
}
