// The page set-up and zoom dialogs worked through their controls: margins shown in the unit
// chosen and given back in inches, typed margins converted by a unit switch, the zoom's fixed
// buttons and custom percent with its range.
#include "diagram/PAGEDLG.h"

#include "platform/controls.h"
#include "platform/dialogservice.h"
#include "platform/dlgtemplate.h"
#include "platform/winapp.h"
#include "resources/dialogs.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>

namespace {

using platform::DialogActions;

// Each test queues a script with DriveNextDialog and then calls DoModal, which plays it.
// Afterwards the test reads the responder's record of the dialog through Last(). SetUp registers
// the dialog templates before any dialog is opened.
class FrameworkDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::EnsureGuiApplication();
        resources::RegisterProgramDialogs();
        // Turns a problem the responder reports into a failure of the running test, instead of
        // letting it go unnoticed.
        responder.SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
    }

    // Call this only after a driven DoModal, because back() needs at least one record.
    const platform::ScriptedDialogResponder::DrivenDialog& Last() const { return responder.Driven().back(); }
    // Reads the control's text in the last snapshot, not the opening one. atof gives 0 for text
    // that does not start with a number, so a non-zero expectation also proves that the control
    // holds one. The id must belong to the dialog, since the result of Find is used unchecked.
    double ShownNumber(int id) const { return std::atof(Last().last.Find(id)->text.c_str()); }

    platform::ScriptedDialogResponder responder;
    // Declared after the responder, so it is destroyed first and the installation ends while the
    // responder still exists.
    platform::ScopedDialogResponder installed{responder};
};

TEST_F(FrameworkDialogs, PageMarginsShowInCentimetresAndComeBackInInches)
{
    SK_PageDlg dialog;
    // Zero selects centimetres for display only. The margin members stay in inches, so 0.5 is
    // shown as 0.5 * 2.54 = 1.27.
    dialog.m_inches = 0;
    dialog.m_left = 0.5f;
    dialog.m_top = 1.0f;
    // Enter alone still takes the margins through their text and back, 1.27 / 2.54 = 0.5, so this
    // checks both directions of the conversion.
    responder.DriveNextDialog(DialogActions().Enter(), SK_PageDlg::IDD);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NEAR(dialog.m_left, 0.5f, 1e-6);
    EXPECT_NEAR(dialog.m_top, 1.0f, 1e-6);

    const platform::DialogSnapshot& shown = Last().shown;
    EXPECT_EQ(shown.caption.str(), "Page Setup");
    EXPECT_EQ(shown.Find(SK_PageDlg::kLeftMargin)->text.str(), "1.27");
    EXPECT_EQ(shown.Find(SK_PageDlg::kTopMargin)->text.str(), "2.54");
    EXPECT_EQ(shown.Find(SK_PageDlg::kInches)->check, BST_UNCHECKED);
    EXPECT_EQ(shown.Find(SK_PageDlg::kCentimeters)->check, BST_CHECKED);
    // The test never sets the orientation, so portrait is what a new dialog starts with.
    EXPECT_EQ(shown.Find(SK_PageDlg::kPortrait)->check, BST_CHECKED);
    EXPECT_EQ(shown.Find(SK_PageDlg::kLandscape)->check, BST_UNCHECKED);
}

TEST_F(FrameworkDialogs, AUnitSwitchConvertsAMarginStillBeingTyped)
{
    SK_PageDlg dialog;
    // The typed 3 has not been committed by a change of focus when the unit button is clicked, so
    // the conversion has to take it from the edit's current text. A stale member would turn the
    // old margin into centimetres and lose the typing.
    responder.DriveNextDialog(DialogActions()
                                  .Type(SK_PageDlg::kRightMargin, "3")   // the edit keeps the focus
                                  .Click(SK_PageDlg::kCentimeters)
                                  .Then([this](CObject*, platform::DialogDriver& driver) {
                                      // The centimetre state exists only between the two unit
                                      // clicks, so the snapshot has to be taken inside the script.
                                      // Three inches are 3 * 2.54 = 7.62; the dialog started in
                                      // inches without being told to.
                                      const platform::DialogSnapshot now = driver.Snapshot();
                                      EXPECT_NEAR(std::atof(now.Find(SK_PageDlg::kRightMargin)->text.c_str()), 7.62, 1e-4);
                                      EXPECT_EQ(now.Find(SK_PageDlg::kCentimeters)->check, BST_CHECKED);
                                      EXPECT_EQ(now.Find(SK_PageDlg::kInches)->check, BST_UNCHECKED);
                                  })
                                  .Click(SK_PageDlg::kInches)
                                  .Click(SK_PageDlg::kLandscape)
                                  .Enter(),
                              SK_PageDlg::IDD);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Back in inches, 7.62 / 2.54 gives 3 again. The tolerance allows for rounding, as the value
    // has passed through text twice.
    EXPECT_NEAR(ShownNumber(SK_PageDlg::kRightMargin), 3.0, 1e-5);
    EXPECT_NEAR(dialog.m_right, 3.0f, 1e-5);
    EXPECT_EQ(dialog.m_inches, 1);
    // Landscape is stored as zero in m_portrait.
    EXPECT_EQ(dialog.m_portrait, 0);
    EXPECT_EQ(Last().last.Find(SK_PageDlg::kLandscape)->check, BST_CHECKED);
    EXPECT_EQ(Last().last.Find(SK_PageDlg::kPortrait)->check, BST_UNCHECKED);
}

TEST_F(FrameworkDialogs, AMarginThatIsNoNumberKeepsThePageDialogOpen)
{
    SK_PageDlg dialog;
    dialog.m_bottom = 0.75f;
    // The message box comes up while DoModal is running, so its answer has to be queued
    // beforehand.
    responder.AnswerNextBox(IDOK);
    // The first Enter meets text that is no number and must not close the dialog. The second
    // Enter, after a valid margin, ends it with IDOK.
    responder.DriveNextDialog(DialogActions()
                                  .Type(SK_PageDlg::kBottomMargin, "wide")
                                  .Enter()
                                  .Then([](CObject*, platform::DialogDriver& driver) {
                                      EXPECT_TRUE(driver.IsOpen());
                                      // The focus is on the rejected edit, so the user can correct
                                      // the text straight away.
                                      EXPECT_EQ(driver.Snapshot().focusId, SK_PageDlg::kBottomMargin);
                                  })
                                  .Type(SK_PageDlg::kBottomMargin, "0.5")
                                  .Enter(),
                              SK_PageDlg::IDD);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_NEAR(dialog.m_bottom, 0.5f, 1e-6);
    // Exactly one box: "wide" raised it, and the corrected 0.5 raised none.
    EXPECT_EQ(responder.Boxes().size(), 1u);
    EXPECT_TRUE(responder.AllAnswersUsed());
}

TEST_F(FrameworkDialogs, TheZoomPercentChecksItsButtonAndOnlyCustomTakesTyping)
{
    struct Case
    {
        UINT percent;
        int checked;
    };
    // 150 matches none of the fixed buttons and so falls to the custom one. The other four each
    // have their own button.
    for (const Case c : {Case{150, SK_ZoomDlg::kCustom}, Case{75, SK_ZoomDlg::k75}, Case{200, SK_ZoomDlg::k200},
                         Case{50, SK_ZoomDlg::k50}, Case{100, SK_ZoomDlg::k100}}) {
        SCOPED_TRACE(c.percent);
        SK_ZoomDlg dialog(c.percent);
        // Only the opening state matters here, so the script leaves with Escape and DoModal
        // returns IDCANCEL.
        responder.DriveNextDialog(DialogActions().Escape(), SK_ZoomDlg::IDD);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        const platform::DialogSnapshot& shown = Last().shown;
        EXPECT_EQ(shown.caption.str(), "Zoom");
        // The loop relies on the button ids being consecutive, with k200 the lowest and kCustom
        // the highest. A button numbered outside that range would go unchecked.
        for (int id = SK_ZoomDlg::k200; id <= SK_ZoomDlg::kCustom; ++id)
            EXPECT_EQ(shown.Find(id)->check, id == c.checked ? BST_CHECKED : BST_UNCHECKED) << id;
        EXPECT_EQ(shown.Find(SK_ZoomDlg::kPercent)->text, CString(std::to_string(c.percent).c_str()));
        // The edit shows the percent in every case, but it is enabled only while the custom button
        // is checked.
        EXPECT_EQ(shown.Find(SK_ZoomDlg::kPercent)->enabled, c.checked == SK_ZoomDlg::kCustom);
    }
}

TEST_F(FrameworkDialogs, AFixedZoomButtonReplacesATypedPercent)
{
    // Starting from 150 checks the custom button, which leaves the edit enabled for the first
    // typing step.
    SK_ZoomDlg dialog(150);
    responder.DriveNextDialog(DialogActions()
                                  .Type(SK_ZoomDlg::kPercent, "300")
                                  .Check(SK_ZoomDlg::k50)
                                  .Then([](CObject*, platform::DialogDriver& driver) {
                                      const platform::DialogSnapshot now = driver.Snapshot();
                                      const platform::ControlSnapshot* edit = now.Find(SK_ZoomDlg::kPercent);
                                      // Checking the 50 button overwrites the typed 300 and
                                      // disables the edit. The custom button must be checked again
                                      // before 120 can be typed.
                                      EXPECT_EQ(edit->text.str(), "50");
                                      EXPECT_FALSE(edit->enabled);
                                  })
                                  .Check(SK_ZoomDlg::kCustom)
                                  .Type(SK_ZoomDlg::kPercent, "120")
                                  .Enter(),
                              SK_ZoomDlg::IDD);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_percent, 120u);
}

TEST_F(FrameworkDialogs, TheZoomTakesTenToAThousandPercent)
{
    struct Case
    {
        const char* typed;
        bool taken;
    };
    // 10 and 1000 are the ends of the range and are accepted. 1001 is just past the top, and 5 is
    // below the bottom.
    for (const Case c : {Case{"5", false}, Case{"1001", false}, Case{"10", true}, Case{"1000", true}}) {
        SCOPED_TRACE(c.typed);
        SK_ZoomDlg dialog(150);
        // Only a refused percent raises a message box. An answer queued for an accepted one would
        // be left over and fail the check after the loop.
        if (!c.taken)
            responder.AnswerNextBox(IDOK);
        DialogActions actions;
        actions.Type(SK_ZoomDlg::kPercent, c.typed).Enter();
        // After a refusal the dialog is still open, so Escape is needed to let DoModal return.
        // That is why the refused cases end with IDCANCEL.
        if (!c.taken)
            actions.Then([](CObject*, platform::DialogDriver& driver) { EXPECT_TRUE(driver.IsOpen()); }).Escape();
        responder.DriveNextDialog(actions, SK_ZoomDlg::IDD);
        EXPECT_EQ(dialog.DoModal(), c.taken ? IDOK : IDCANCEL);
        if (c.taken)
            EXPECT_EQ(dialog.m_percent, static_cast<UINT>(std::atoi(c.typed)));
        else
            EXPECT_NE(responder.Boxes().back().text.Find("1000"), -1);
    }
    EXPECT_TRUE(responder.AllAnswersUsed());
}

TEST_F(FrameworkDialogs, TheZoomDialogIsCentredOnTheDesktop)
{
    SK_ZoomDlg dialog(100);
    CRect window;
    // The rectangle is read from inside the script, while the dialog's window still exists.
    responder.DriveNextDialog(DialogActions()
                                  .Then([&window](CObject* d, platform::DialogDriver&) {
                                      static_cast<CWnd*>(d)->GetWindowRect(&window);
                                  })
                                  .Enter(),
                              SK_ZoomDlg::IDD);
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // The dialog is placed before it is shown, when its frame is not known yet: the frame may
    // shift it by its own width.
    constexpr int kFrame = 4;
    // Half the space left over goes on each side: a 400 pixel window on a 1920 pixel screen starts
    // at 760. A window larger than the screen starts at 0, not at a negative position.
    EXPECT_NEAR(window.left, std::max(0, (GetSystemMetrics(SM_CXSCREEN) - window.Width()) / 2), kFrame);
    EXPECT_NEAR(window.top, std::max(0, (GetSystemMetrics(SM_CYSCREEN) - window.Height()) / 2), kFrame);
}

} // namespace
