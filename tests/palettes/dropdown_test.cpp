// The drop-down selection of the item menus: a popup menu at the point whose items follow the
// menu text's markers, answering the chosen entry whole.
#include "imports/dialog_bridge/dlgbridge.h"

#include "dialog_script.h"
#include "tests/platform/popup_menu.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using velmar_test::ChooseFromNextPopup;
using velmar_test::PopupItem;
using velmar_test::PopupText;

class DropDown : public ::testing::Test
{
protected:
    void TearDown() override { EXPECT_TRUE(script.Responder().AllAnswersUsed()); }

    DialogScript script;
};

constexpr const char* kResolvedMenu =
    "Size Item[ENABLE:No]\nRe-Size[ENABLE:Yes]\n*\nVerified[CHECK:Yes]\nCreate Detailed Scheduling Data[CHECK:No]\n"
    "*\nCustom Model\n#Custom Tasks\n Check & report\n";

TEST_F(DropDown, MarkersBecomeGreyedAndTickedItemsSeparatorsAndAHeading)
{
    std::vector<PopupItem> shown;
    ChooseFromNextPopup(script.Responder(), "", &shown);
    CString value = "kept";
    EXPECT_EQ(dlgbridge_dropdown_select(kResolvedMenu, value, 40, 50), 0);
    EXPECT_EQ(value.str(), "kept") << "a dismissed menu gives nothing back";
    EXPECT_EQ(PopupText(shown), "~Size Item\nRe-Size\n-\n+Verified\nCreate Detailed Scheduling Data\n-\n"
                                "Custom Model\n~Custom Tasks\n Check && report\n");
    EXPECT_EQ(script.Responder().Dialogs().back().dialogName, platform::kPopupMenuRequestName);
}

TEST_F(DropDown, TheChosenEntryComesBackWithoutItsMarkerAndATaskWithItsBlank)
{
    struct Case
    {
        const char* item;     // as the menu shows it
        int answer;
        const char* chosen;   // empty when nothing may be chosen
    };
    const Case cases[] = {
        {"Verified", 1, "Verified"},
        {"Re-Size", 1, "Re-Size"},
        {" Check && report", 1, " Check & report"},
        {"Size Item", 0, ""},       // greyed
        {"Custom Tasks", 0, ""},    // the heading
        {"Nothing", 0, ""},         // dismissed
    };
    for (const Case& c : cases) {
        ChooseFromNextPopup(script.Responder(), c.item);
        CString value;
        EXPECT_EQ(zov_dlgs_dropdown_select(nullptr, nullptr, kResolvedMenu, value, 0, 0), c.answer) << c.item;
        EXPECT_EQ(value.str(), c.chosen) << c.item;
    }
}

TEST_F(DropDown, LongMenusAndNamesAreShownAndChosenWhole)
{
    // Many custom tasks, one of them with a name of 300 characters, at the end of a long menu.
    std::string menu = "Edit Name\n*\n#Custom Tasks\n";
    for (int i = 0; i < 300; ++i)
        menu += " Task number " + std::to_string(i) + "\n";
    const std::string longTask = " " + std::string(300, 'x');
    menu += longTask + "\n";
    ASSERT_GT(menu.size(), 4096u);
    std::vector<PopupItem> shown;
    ChooseFromNextPopup(script.Responder(), longTask, &shown);
    CString value;
    EXPECT_EQ(dlgbridge_dropdown_select(menu.c_str(), value, 0, 0), 1);
    EXPECT_EQ(value.str(), longTask);
    EXPECT_EQ(shown.size(), 304u);
}

TEST_F(DropDown, ADialogAnswerIsNeverTakenForAnEntry)
{
    // IDOK and IDCANCEL, which an unscripted or cancelled request answers, choose nothing.
    for (INT_PTR answer : {INT_PTR{IDOK}, INT_PTR{IDCANCEL}}) {
        script.Responder().AnswerNextDialog(answer);
        CString value;
        EXPECT_EQ(zov_dlgs_dropdown_select(nullptr, nullptr, "A\nB\nC", value, 0, 0), 0) << answer;
        EXPECT_TRUE(value.IsEmpty());
    }
}

} // namespace
