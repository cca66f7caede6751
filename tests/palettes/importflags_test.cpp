// The flags an import by drag and drop passes on, from the user's settings, and the units
// message by the kind of item dragged.
#include "imports/registry/vlregistry.h"
#include "palettes/ImportPalette.h"
#include "palettes/importflags.h"
#include "platform/msgbox.h"
#include "resources/strings.h"
#include "tests/palettes/isolated_settings.h"

#include <gtest/gtest.h>

#include <string>

namespace {

TEST(ImportFlags, StreamsAndBulksComeAlongUnlessSwitchedOffTheRestOnlyWhenSwitchedOn)
{
    // A null value stores nothing and so tests the defaults. The flags are compared whole, so an
    // unexpected extra bit fails too.
    struct Case
    {
        const char* value;
        DWORD number;
        int flags;
    };
    // The default 0x28 is 0x08 for streams plus 0x20 for bulks, so storing 0 for one leaves the
    // other. The remaining settings add a bit when on: Overwrite gives 0x28 + 0x02 = 0x2A. The
    // numbers 7 and 2 show that a value other than 1 also counts as on.
    const Case cases[] = {
        {nullptr, 0, 0x28},
        {"Overwrite", 1, 0x2A},
        {"Overwrite", 0, 0x28},
        {"BringStreams", 0, 0x20},
        {"BringStreams", 7, 0x28},
        {"KeepConnectivity", 1, 0x38},
        {"BringBulks", 0, 0x08},
        {"PromptUserCompName", 2, 0x68},
        {"KeepOrigDispName", 1, 0xA8},
    };
    for (const Case& c : cases) {
        // Each case gets fresh settings, so a value stored by one case cannot change the flags of
        // the next.
        IsolatedSettings settings;
        if (c.value) {
            ASSERT_TRUE(VlRegSetUserInfoDW("Settings\\Import", c.value, c.number));
        }
        EXPECT_EQ(ReadImportFlags(), c.flags) << (c.value ? c.value : "no values") << " = " << c.number;
    }
}

TEST(ImportFlags, TheUnitsMessageNamesTheKindOfItemDragged)
{
    // The message texts must be registered before AfxLoadString can find them by number.
    resources::RegisterProgramStrings();
    const std::string tail = ".  The Units of Measure for this project are not the same as the Units of Measure in "
                             "the current project.";
    struct Case
    {
        int kind;
        const char* what;
    };
    for (const Case& c : {Case{kImportArea, "area"}, Case{kImportComponent, "component"},
                          Case{kImportScenario, "scenario"}}) {
        CString text;
        ASSERT_TRUE(AfxLoadString(ImportUnitsMismatchMessageId(c.kind), text)) << c.what;
        EXPECT_EQ(text.str(), std::string("Unable to import the selected ") + c.what + tail);
    }
    EXPECT_EQ(ImportUnitsMismatchMessageId(kImportProject), 0U) << "a project is never imported";
}

} // namespace
