// What an import by drag and drop brings along: the flag bits given to the project model's
// import, taken from the user's "Settings\Import" values, and the message shown when the two
// projects' units of measure do not agree.
#pragma once

#include "platform/wintypes.h"

// Bits of the import flags.
constexpr int kImportFlagOverwrite = 0x02;
constexpr int kImportFlagBringStreams = 0x08;
constexpr int kImportFlagKeepConnectivity = 0x10;
constexpr int kImportFlagBringBulks = 0x20;
constexpr int kImportFlagPromptUserCompName = 0x40;
constexpr int kImportFlagKeepOrigDispName = 0x80;

// The flags as the user's settings stand now: streams and bulks come along unless switched off
// (a missing value counts as on), every other flag only when its value is there and not 0.
int ReadImportFlags();

// The string-table id of the units message for an item of that kind (kImportScenario, kImportArea
// or kImportComponent); 0 for a kind that is never imported.
UINT ImportUnitsMismatchMessageId(int kind);
