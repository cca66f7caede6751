// The diagram view's dialog commands: grid settings through the never-logged grid property
// action, the print scale, and the zoom dialog with the fit of the drawing.
#include "grafxdoc_fixtures.h"

#include "diagrams/viewdialogs.h"

#include "diagram/SKGRID.h"
#include "platform/controls.h"
#include "platform/dialogservice.h"
#include "resources/dialogs.h"

#include <cstdlib>

namespace {

using platform::DialogActions;

// Drives the view's dialog commands without a user: a test queues an answer or a script of clicks,
// sends the command, then reads the outcome from the view. The queueing has to come first, because
// the callbacks run against the dialog that the command opens. SetUp builds the view window
// through the base fixture before it registers the program's dialogs, and each test gets a script
// object of its own.
class ViewDialogCommands : public ViewWindow
{
protected:
    void SetUp() override
    {
        ViewWindow::SetUp();
        resources::RegisterProgramDialogs();
    }
    velmar_test::ScriptedDialogs dialogs;
};

TEST_F(ViewDialogCommands, GridSettingsApplyTheDialogAndKeepItsUnitWithoutAnUndoStep)
{
    const std::size_t done = Done();
    dialogs->AnswerNextDialog(
        IDOK,
        [](CObject* shown) {
            auto* dialog = dynamic_cast<CVLGridDlg*>(shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_NEAR(dialog->m_across, VL_View::kGridSpacingInches, 1e-6);
            EXPECT_EQ(dialog->m_inches, 1);
            EXPECT_EQ(dialog->m_visible, 0);
            // All three fields change, so the checks after the command can tell values taken from
            // the dialog from those the view started with.
            dialog->m_across = 0.25f;
            dialog->m_inches = 0;
            dialog->m_visible = 1;
        },
        CVLGridDlg::IDD);
    Command(VL_View::kGridSettingsCommand);
    float x = 0, y = 0;
    view->GetGrid()->GetSpacing(x, y);
    // 0.25 inch at 96 units to the inch gives 24. The spacing is still taken as inches although
    // the dialog came back with m_inches at 0; that flag is only kept as the grid's unit.
    EXPECT_FLOAT_EQ(x, 24.0f);
    EXPECT_EQ(view->GetGridUnits(), 0);
    EXPECT_EQ(view->IsGridVisible(), 1);
    EXPECT_EQ(Done(), done);
}

TEST_F(ViewDialogCommands, ThePrintScaleDialogStartsAtTheViewsScale)
{
    // Neither 0.5 nor the 2.0 entered below can be mistaken for the other, so both directions of
    // the exchange are checked.
    view->SetPrintScale(0.5f);
    dialogs->AnswerNextDialog(
        IDOK,
        [](CObject* shown) {
            auto* dialog = dynamic_cast<CViewSettings*>(shown);
            ASSERT_NE(dialog, nullptr);
            EXPECT_FLOAT_EQ(dialog->m_printScale, 0.5f);
            dialog->m_printScale = 2.0f;
        },
        CViewSettings::IDD);
    Command(VL_View::kViewSettingsCommand);
    EXPECT_FLOAT_EQ(view->GetPrintScale(), 2.0f);
}

TEST_F(ViewDialogCommands, TheZoomDialogFitsTheDrawingOrHasNoFitForAnEmptyOne)
{
    dialogs->DriveNextDialog(DialogActions()
                                 .Then([](CObject*, platform::DialogDriver& driver) {
                                     EXPECT_FALSE(driver.Snapshot().Find(CvlZoomDlg::kFitPage)->enabled);
                                 })
                                 .Click(CvlZoomDlg::k200)
                                 .Enter(),
                             CvlZoomDlg::IDD);
    Command(VL_View::kZoomCommand);
    EXPECT_FLOAT_EQ(view->GetZoom(), 2.0f);

    float w, h, l, r, t, b;
    document->GetPageSetup(w, h, l, r, t, b);
    // Page sizes are in inches and the drawing has 96 units to the inch, so this box is twice as
    // wide as the printable area and must be halved to fit.
    document->GetRoot()->AddTail(new BoxComp(0, 0, 2 * (w - l - r) * 96, 10));
    // Switched on first, so that the 0 expected at the end can only come from the dialog.
    view->SetZoomFreePrinting(1);
    // About half: the fit's percent is truncated.
    const UINT fit = CvlZoomDlg::FitPercent(view->GetFitZoom());
    EXPECT_NEAR(fit, 50, 1);
    dialogs->DriveNextDialog(DialogActions()
                                 .Check(CvlZoomDlg::kFitPage)
                                 .Then([fit](CObject*, platform::DialogDriver& driver) {
                                     EXPECT_EQ(std::atoi(driver.Snapshot().Find(CvlZoomDlg::kPercent)->text.c_str()),
                                               static_cast<int>(fit));
                                 })
                                 .Enter(),
                             CvlZoomDlg::IDD);
    Command(VL_View::kZoomCommand);
    // The zoom is the whole percent shown in the dialog, not the exact fit: a fit truncated to 49
    // gives 0.49.
    EXPECT_FLOAT_EQ(view->GetZoom(), static_cast<float>(fit) / 100.0f);
    EXPECT_EQ(view->GetZoomFreePrinting(), 0);   // the fit checked "What-You-See-Is-What-You-Get"
}

} // namespace
