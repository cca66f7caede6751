/*
 * Prints messages to stderr as caption, colon and text, with null shown as empty. The printf form
 * builds its text first and passes it on without a caption.
 */
#include "palettes/plainmessage.h"

#include "platform/cstring.h"

#include <cstdarg>
#include <cstdio>

void ShowPlainMessage(const char* text, const char* caption, PlainMessageIcon icon, bool beep)
{
    (void)icon;
    (void)beep;
    std::fprintf(stderr, "%s: %s\n", caption ? caption : "", text ? text : "");
}

void ShowPrintfMessage(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    const std::string text = FormatStringV(format, args);
    va_end(args);
    ShowPlainMessage(text.c_str(), nullptr, PlainMessageIcon::None);
}
