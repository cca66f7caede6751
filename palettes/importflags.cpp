// The import flags and the units message of a drop from the projects palette.
#include "palettes/importflags.h"

#include "imports/registry/vlregistry.h"
#include "palettes/ImportPalette.h"
#include "resources/strings.h"

namespace {

constexpr const char* kImportSettingsKey = "Settings\\Import";

struct ImportFlagSetting
{
    const char* value;
    int bit;
    bool onWhenMissing;
};

constexpr ImportFlagSetting kImportFlagSettings[] = {
    {"Overwrite", kImportFlagOverwrite, false},
    {"BringStreams", kImportFlagBringStreams, true},
    {"KeepConnectivity", kImportFlagKeepConnectivity, false},
    {"BringBulks", kImportFlagBringBulks, true},
    {"PromptUserCompName", kImportFlagPromptUserCompName, false},
    {"KeepOrigDispName", kImportFlagKeepOrigDispName, false},
};

} // namespace

int ReadImportFlags()
{
    int flags = 0;
    for (const ImportFlagSetting& setting : kImportFlagSettings) {
        DWORD number = 0;
        const bool present = VlRegGetUserInfoDW(kImportSettingsKey, setting.value, &number) != 0;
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
