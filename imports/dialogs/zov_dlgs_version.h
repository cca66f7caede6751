// The dialog library's version information: one fixed record of 208 bytes with three texts.
#pragma once

#include <cstddef>

struct ZovVersionInfo
{
    char editionText[20];    // byte 0: the edition ("Plexo Edition"), from InitTracerDLL's product
    char releaseText[140];   // byte 20: "Release <version> <year>"; its third word ends in the year
    char versionText[48];    // byte 160: the product version ("40.0")
};
static_assert(sizeof(ZovVersionInfo) == 208);
static_assert(offsetof(ZovVersionInfo, releaseText) == 20);
static_assert(offsetof(ZovVersionInfo, versionText) == 160);

// Fills the record; 0 for a null record.
int zov_dlgs_GetVersionInfo(ZovVersionInfo* info);
