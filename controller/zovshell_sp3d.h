// The sheet list of the 3D-model loader's local configuration, rewritten for an import.
#pragma once

#include "platform/collections.h"

#include <string>

class ZovShell;

// The quiet switch every configuration run ends with.
inline constexpr const char* kSp3dQuiet = "Quiet=True";

// One setting of the loader programs as the single argument "name=value".
std::string Sp3dSetting(const char* name, const std::string& value);

// Replaces the sheet list of "SP3DILocCnf.xml" in the folder: the non-pipe sheets, then each
// pipe sheet with its fitting sheet (possibly empty). 1 when written; 0 after the message
// "Exception in LoadandModifyXMLforSP3D" when the file cannot be read as the loader's or
// written, and then it is left as it was.
int LoadandModifyXMLforSP3D(ZovShell* shell, const char* folder, const CStringArray& sheets, const CStringArray& pipes,
                            const CStringArray& fittings);
