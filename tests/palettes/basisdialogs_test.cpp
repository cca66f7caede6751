/*
 * Drives two modal dialogs with scripted input and checks their results, the texts they show and
 * what they leave with the caller. Each test queues its actions with DriveNextDialog before
 * DoModal, because DoModal returns only once the dialog has ended. Afterwards Driven() and Boxes()
 * tell what was on screen. The delete confirmation only answers, while the panel board dialog also
 * keeps a name in m_name.
 */
#include "palettes/addpbpanelboarddlg.h"
#include "palettes/deletepddlg.h"
#include "platform/controls.h"
#include "resources/dialogs.h"

#include "dialog_script.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

namespace {

class BasisDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        resources::RegisterProgramDialogs();
    }

    DialogScript script;
};

TEST_F(BasisDialogs, DeleteConfirmationAnswersOkOnlyForYes)
{
    struct Way
    {
        const char* name;
        platform::DialogActions actions;
        INT_PTR result;
    };
    const Way ways[] = {
        {"Yes", platform::DialogActions().Click(IDOK), IDOK},
        {"Enter", platform::DialogActions().Enter(), IDOK},
        {"No", platform::DialogActions().Click(IDCANCEL), IDCANCEL},
        {"Escape", platform::DialogActions().Escape(), IDCANCEL},
        {"close box", platform::DialogActions().CloseBox(), IDCANCEL},
    };
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        script.Responder().DriveNextDialog(way.actions, CDeletePDDlg::IDD);
        // A new dialog for each way of closing, so no round can inherit state from the one before.
        EXPECT_EQ(CDeletePDDlg().DoModal(), way.result);
    }
    EXPECT_EQ(script.LastDialogName().str(), "CDeletePDDlg");
    const platform::DialogSnapshot& shown = script.Responder().Driven().front().shown;
    EXPECT_EQ(shown.caption.str(), "Delete Main/Line/Unit/Link");
    EXPECT_EQ(shown.Find(IDOK)->text.str(), "Yes");
    EXPECT_EQ(shown.Find(IDCANCEL)->text.str(), "No");
    EXPECT_EQ(shown.Find(IDC_STATIC)->text.str(), "Are you sure you want to delete this item?");
    // The focus starts on Yes, which is why plain Enter confirms the deletion in the table above.
    EXPECT_EQ(shown.focusId, IDOK);
}

TEST_F(BasisDialogs, PanelBoardNameTypingStopsAtFifteenCharacters)
{
    CAddPBpanelboardDLG dlg;
    // The typed name has 18 characters, so the last three, "123", never reach the field.
    script.Responder().DriveNextDialog(platform::DialogActions().Type(CAddPBpanelboardDLG::IDC_NAME, "LP-NORTH-WING-0123").Enter(),
                                       CAddPBpanelboardDLG::IDD);
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_EQ(dlg.m_name.str(), "LP-NORTH-WING-0");
    EXPECT_EQ(script.Responder().Driven().back().shown.caption.str(), "Add Lighting PanelBoard");
}

TEST_F(BasisDialogs, PanelBoardNameLongerThanFifteenIsRefusedAndTheDialogStaysOpen)
{
    CAddPBpanelboardDLG dlg;
    // The answer to the refusal box must be queued before DoModal, since the box opens while the
    // first OK click is still being handled.
    script.AnswerBox(IDOK);
    script.Responder().DriveNextDialog(
        platform::DialogActions()
            .Then([](CObject* d, platform::DialogDriver&) {
                // Only the program can put a longer text there: typing stops at 15.
                static_cast<CAddPBpanelboardDLG*>(d)->SetDlgItemText(CAddPBpanelboardDLG::IDC_NAME, "SIXTEEN-LETTERS!");
            })
            .Click(IDOK)
            .Then([](CObject*, platform::DialogDriver& driver) {
                // A refusal keeps the dialog open and puts the focus back on the name field for
                // correction.
                EXPECT_TRUE(driver.IsOpen());
                EXPECT_EQ(driver.Snapshot().focusId, CAddPBpanelboardDLG::IDC_NAME);
            })
            .Type(CAddPBpanelboardDLG::IDC_NAME, "FIFTEEN-LETTERS")
            .Click(IDOK));
    EXPECT_EQ(dlg.DoModal(), IDOK);
    // Exactly 15 characters pass, so the limit itself is still allowed; the 16 set before were
    // refused.
    EXPECT_EQ(dlg.m_name.str(), "FIFTEEN-LETTERS");
    ASSERT_EQ(script.Responder().Boxes().size(), 1u);
    EXPECT_NE(script.Responder().Boxes()[0].text.Find("15"), -1);
    EXPECT_EQ(script.DialogsShown(), 1u);
}

TEST_F(BasisDialogs, PanelBoardNameEmptyIsTakenAndCancelKeepsTheName)
{
    CAddPBpanelboardDLG dlg;
    script.Responder().DriveNextDialog(platform::DialogActions().Enter());
    EXPECT_EQ(dlg.DoModal(), IDOK);
    EXPECT_TRUE(dlg.m_name.IsEmpty());

    dlg.m_name = "LP-1";
    script.Responder().DriveNextDialog(platform::DialogActions().Type(CAddPBpanelboardDLG::IDC_NAME, "LP-2").Escape());
    EXPECT_EQ(dlg.DoModal(), IDCANCEL);
    // The snapshot holds the dialog as it opened, so it shows the caller's LP-1 and not the LP-2
    // typed later. Escape then leaves m_name as it was.
    EXPECT_EQ(script.Responder().Driven().back().shown.Find(CAddPBpanelboardDLG::IDC_NAME)->text.str(), "LP-1");
    EXPECT_EQ(dlg.m_name.str(), "LP-1");
}

} // namespace
