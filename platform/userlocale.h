// The user's locale settings, as far as the program formats numbers with them.
#pragma once

#include "platform/wintypes.h"

using LCID = DWORD;
using LCTYPE = DWORD;

constexpr LCID LOCALE_USER_DEFAULT = 0x0400;
constexpr LCTYPE LOCALE_SDECIMAL = 0x000E;   // decimal separator
constexpr LCTYPE LOCALE_STHOUSAND = 0x000F;  // digit group separator

// Copies the setting with its terminating zero into data and answers the characters copied;
// with size 0, answers the size needed. 0 for an unknown setting or a buffer too small.
int GetLocaleInfo(LCID locale, LCTYPE type, LPTSTR data, int size);
