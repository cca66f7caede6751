// The stand-in dialog of the imported dialog libraries, run for real and worked by a user.
#include "imports/dialogs/standin_dialog.h"

#include "imports/dialogs/zov_dlgs.h"
#include "platform/dc.h"
#include "platform/dlgtemplate.h"
#include "tests/platform/client_rect.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

namespace {

// A dialog of each kind of field, with three buttons: Save (1), Later (2) and Cancel (0).
class StandInForm
{
public:
    StandInForm() : dialog("test_form", "Form")
    {
        dialog.AddInfo("note", "Enter the values.");
        dialog.AddText("name", name, sizeof name);
        dialog.AddChoice("unit", unit, sizeof unit, "kg\nlb\nt");
        dialog.AddNumber("count", &count);
        dialog.AddButton("Save", 1);
        dialog.AddButton("Later", 2);
        dialog.AddButton("Cancel", 0);
    }

    char name[6] = "old";
    char unit[8] = "kg";
    int count = 7;
    CStandInDialog dialog;
};

class StandInDialogTest : public ::testing::Test
{
protected:
    void SetUp() override { velmar_test::EnsureGui(); }
    velmar_test::ScriptedDialogs dialogs;
};

// Types into a field found by its key, as the user would.
platform::DialogActions& TypeInto(platform::DialogActions& actions, const char* key, const char* text)
{
    return actions.Then([key, text](CObject* d, platform::DialogDriver& driver) {
        EXPECT_TRUE(driver.SetText(static_cast<CStandInDialog*>(d)->FieldId(key), text)) << key;
    });
}

TEST_F(StandInDialogTest, AButtonTakesWhatTheUserEnteredIntoTheBuffers)
{
    StandInForm form;
    platform::DialogActions actions;
    TypeInto(actions, "name", "PUMP-123");
    TypeInto(actions, "unit", "lb");
    TypeInto(actions, "count", "42");
    actions.Then([](CObject* d, platform::DialogDriver& driver) {
        EXPECT_TRUE(driver.Click(static_cast<CStandInDialog*>(d)->ButtonId("Later")));
    });
    dialogs->DriveNextDialog(actions);
    EXPECT_EQ(form.dialog.Run(nullptr), 2);
    EXPECT_STREQ(form.name, "PUMP-");   // the buffer holds five characters and the end
    EXPECT_STREQ(form.unit, "lb");
    EXPECT_EQ(form.count, 42);
    EXPECT_EQ(dialogs->Dialogs().back().dialogName.str(), "test_form");
    const platform::DialogSnapshot& shown = dialogs->Driven().back().shown;
    EXPECT_EQ(shown.caption.str(), "Form");
    EXPECT_EQ(shown.Find(form.dialog.FieldId("note"))->text.str(), "Enter the values.");
    EXPECT_EQ(shown.Find(form.dialog.FieldId("unit"))->items.size(), 3u);
    EXPECT_EQ(shown.Find(IDOK)->text.str(), "Save");
}

TEST_F(StandInDialogTest, TheLastButtonEscapeAndTheCloseBoxTakeNothing)
{
    for (auto end : {&platform::DialogActions::Escape, &platform::DialogActions::CloseBox}) {
        StandInForm form;
        platform::DialogActions actions;
        TypeInto(actions, "name", "NEW");
        (actions.*end)();
        dialogs->DriveNextDialog(actions);
        EXPECT_EQ(form.dialog.Run(nullptr), 0);
        EXPECT_STREQ(form.name, "old");
        EXPECT_EQ(form.count, 7);
    }
}

TEST_F(StandInDialogTest, ANumberThatIsNoNumberKeepsTheDialogOpen)
{
    StandInForm form;
    platform::DialogActions actions;
    TypeInto(actions, "count", "many");
    actions.Enter().Then([](CObject*, platform::DialogDriver& driver) { EXPECT_TRUE(driver.IsOpen()); });
    TypeInto(actions, "count", "12");
    actions.Enter();
    dialogs->AnswerNextBox(IDOK);
    dialogs->DriveNextDialog(actions);
    EXPECT_EQ(form.dialog.Run(nullptr), 1);
    EXPECT_EQ(form.count, 12);
    ASSERT_EQ(dialogs->Boxes().size(), 1u);
    EXPECT_EQ(dialogs->Boxes()[0].text.str(), "Please enter an integer.");
}

// A prompt of several lines shows as text to read; the focus starts in the field to type into,
// as it does behind a one-line note, so that a password typed at once goes where it belongs.
TEST_F(StandInDialogTest, TheFocusStartsInTheFirstFieldToTypeInto)
{
    for (const char* prompt : {"Enter the values.", "\nPlease enter the password for:\n\"Sample\"\n\"BaseCase\""}) {
        SCOPED_TRACE(prompt);
        char password[16] = "";
        CStandInDialog dialog("test_password", "Password");
        dialog.AddInfo("prompt", prompt);
        dialog.AddSecret("password", password, sizeof password);
        platform::DialogActions actions;
        actions.Then([](CObject* d, platform::DialogDriver&) {
            auto* shown = static_cast<CStandInDialog*>(d);
            const CWnd* focus = CWnd::GetFocus();
            ASSERT_NE(focus, nullptr);
            EXPECT_EQ(focus->GetDlgCtrlID(), shown->FieldId("password"));
        });
        actions.Escape();
        dialogs->DriveNextDialog(actions);
        EXPECT_EQ(dialog.Run(nullptr), 0);
    }
}

// The chooser of a report type offers choices far longer than a field or a button is at least:
// at any resolution each text shows whole and the buttons lie inside the box.
TEST_F(StandInDialogTest, LongChoicesShowWholeInsideTheBox)
{
    char title[] = "Select Report Type To View";
    char first[] = "Interactive Reports (On-Screen, *.pdf, *.doc, *.xls\\*.xlsm)";
    char second[] = "Evaluation Reports (*.ccp\\*.ppp)";
    for (const int dpi : {96, 144}) {
        SCOPED_TRACE(testing::Message() << dpi << " dpi");
        platform::SetScreenDpi(dpi);
        platform::DialogActions actions;
        actions.Then([&](CObject* d, platform::DialogDriver&) {
            auto& dialog = *static_cast<CStandInDialog*>(d);
            for (const platform::ClippedText& clipped : platform::ClippedTexts(dialog))
                ADD_FAILURE() << "control " << clipped.id << " cuts \"" << clipped.text.c_str() << "\"";
            RECT client{};
            dialog.GetClientRect(&client);
            for (const char* text : {static_cast<const char*>(first), static_cast<const char*>(second), "Cancel"}) {
                RECT place{};
                dialog.GetDlgItem(dialog.ButtonId(text))->GetWindowRect(&place);
                velmar_test::ToClient(dialog, place);
                EXPECT_TRUE(place.left >= 0 && place.top >= 0 && place.right <= client.right && place.bottom <= client.bottom)
                    << text;
            }
        });
        dialogs->DriveNextDialog(actions.Escape());
        EXPECT_EQ(zov_dlgs_choose_one(nullptr, title, first, second, 1), 0);
    }
    platform::SetScreenDpi(96);
}

} // namespace
