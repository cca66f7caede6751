// The import flags and the units message of a drop from the projects palette.
#include "palettes/importflags.h"

#include "imports/project_model/project.h"
#include "imports/registry/vlregistry.h"
#include "palettes/ImportPalette.h"
#include "resources/strings.h"

namespace {

// Turns a table of named user settings into one set of bits, and an item kind into a string-table
// id. Neither function keeps state, so each call to ReadImportFlags reads the settings afresh.
constexpr const char* kImportSettingsKey = "Settings\\Import";

struct ImportFlagSetting
{
    const char* value;
    int bit;
    bool onWhenMissing;
};

// A new flag needs only a row here, as the loop in ReadImportFlags treats all rows alike.
constexpr ImportFlagSetting kImportFlagSettings[] = {
    {"Overwrite", VL_IMPORT_OVERWRITE, false},
    {"BringStreams", VL_IMPORT_BRING_STREAMS, true},
    {"KeepConnectivity", VL_IMPORT_KEEP_CONNECTIVITY, false},
    {"BringBulks", VL_IMPORT_BRING_BULKS, true},
    {"PromptUserCompName", VL_IMPORT_PROMPT_NAME, false},
    {"KeepOrigDispName", VL_IMPORT_KEEP_DISPLAY_NAME, false},
};

} // namespace

int ReadImportFlags()
{
    int flags = 0;
    for (const ImportFlagSetting& setting : kImportFlagSettings) {
        DWORD number = 0;
        const bool present = VlRegGetUserInfoDW(kImportSettingsKey, setting.value, &number) != 0;
        // A stored value outranks the default: "BringStreams" stored as 0 leaves its bit clear,
        // while with no value the bit is set.
        if (present ? number != 0 : setting.onWhenMissing)
            flags |= setting.bit;
    }
    return flags;
}

UINT ImportUnitsMismatchMessageId(int kind)
{
    switch (kind) {
    case kImportArea:
        return resources::IDS_IMPORT_UNITS_AREA;
    case kImportComponent:
        return resources::IDS_IMPORT_UNITS_COMPONENT;
    case kImportScenario:
        return resources::IDS_IMPORT_UNITS_SCENARIO;
    default:
        return 0;
    }
}
