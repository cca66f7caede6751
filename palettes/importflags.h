// What an import by drag and drop brings along: the flag bits given to the project model's
// import, taken from the user's "Settings\Import" values, and the message shown when the two
// projects' units of measure do not agree.
#pragma once

#include "platform/wintypes.h"

// The flags (the project model's VL_IMPORT_* bits) as the user's settings stand now: streams and bulks come along unless switched off
// (a missing value counts as on), every other flag only when its value is there and not 0.
int ReadImportFlags();

// The string-table id of the units message for an item of that kind (kImportScenario, kImportArea
// or kImportComponent); 0 for a kind that is never imported.
UINT ImportUnitsMismatchMessageId(int kind);
