// The diagram views' dialogs worked through their controls (grid spacings in inches and
// centimetres kept in range, the zoom's buttons, fit and range, the print scale's range, help
// topic 260) and the grid property action, which applies the grid dialog and is never logged.
#include "diagrams/gridpropertyact.h"
#include "diagrams/viewdialogs.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPOSITE.h"
#include "diagram/GRAPHIC.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKGRID.h"
#include "diagram/SKSYSCLR.h"
#include "diagram/SKVIEW.h"
#include "platform/commdlg.h"
#include "platform/controls.h"
#include "platform/dialogservice.h"
#include "platform/winapp.h"
#include "resources/dialogs.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <memory>
#include <vector>

namespace {

using platform::DialogActions;
using platform::DialogDriver;

// Stands in as the application object and notes each help request instead of opening help, so a
// test can compare the topics and commands in order.
class HelpRecordingApp : public CWinApp
{
public:
    void WinHelp(DWORD data, UINT command) override { topics.push_back({data, command}); }
    std::vector<std::pair<DWORD, UINT>> topics;
};

// Shared by the dialog tests. A test queues a script of actions, calls DoModal, which plays it,
// and then looks at the dialog's members and at the snapshots the responder kept.
class ViewDialogs : public ::testing::Test
{
protected:
    void SetUp() override
    {
        platform::EnsureGuiApplication();
        resources::RegisterProgramDialogs();
        responder.SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
    }

    // Valid only after a dialog has been driven, since the list must not be empty. In the result,
    // "shown" is the dialog as it opened and "last" its state at the end.
    const platform::ScriptedDialogResponder::DrivenDialog& Last() const { return responder.Driven().back(); }
    static double Number(const platform::DialogSnapshot& snapshot, int id)
    {
        return std::atof(snapshot.Find(id)->text.c_str());
    }
    // Adds a check to the script that sees the controls as they are at that step. The function is
    // copied into the step, because it runs later, inside DoModal.
    static DialogActions& Expect(DialogActions& actions, std::function<void(const platform::DialogSnapshot&)> check)
    {
        return actions.Then([check](CObject*, DialogDriver& driver) { check(driver.Snapshot()); });
    }

    platform::ScriptedDialogResponder responder;
    platform::ScopedDialogResponder installed{responder};
};

// ---------------------------------------------------------------- grid dialog

TEST_F(ViewDialogs, GridSpacingsSwitchUnitsStayInRangeAndLeaveInInches)
{
    CVLGridDlg dialog;
    dialog.m_across = 0.05f;
    dialog.m_down = 20.0f;   // beyond the largest spacing
    DialogActions actions;
    // Values are brought into range already on opening: the 20 inches given appear as 10.
    Expect(actions, [](const platform::DialogSnapshot& shown) {
        EXPECT_NEAR(Number(shown, CVLGridDlg::kAcross), 0.05, 1e-6);
        EXPECT_NEAR(Number(shown, CVLGridDlg::kDown), 10.0, 1e-6);
        EXPECT_EQ(shown.Find(CVLGridDlg::kInches)->check, BST_CHECKED);
        EXPECT_EQ(shown.Find(CVLGridDlg::kShow)->check, BST_CHECKED);
    });
    // The unit button converts the shown numbers at 2.54 per inch: 0.05 becomes 0.127 and 10
    // becomes 25.4.
    actions.Click(CVLGridDlg::kCentimeters);
    Expect(actions, [](const platform::DialogSnapshot& shown) {
        EXPECT_NEAR(Number(shown, CVLGridDlg::kAcross), 0.127, 1e-5);
        EXPECT_NEAR(Number(shown, CVLGridDlg::kDown), 25.4, 1e-4);
    });
    // Tab leaves the field, and that is when the range is applied. The limits are fixed in inches,
    // so in centimetres they are 25.4 and 0.0254.
    actions.Type(CVLGridDlg::kAcross, "30").Tab();
    Expect(actions, [](const platform::DialogSnapshot& shown) {
        EXPECT_NEAR(Number(shown, CVLGridDlg::kAcross), 25.4, 1e-4);   // 10 inches at most
    });
    actions.Type(CVLGridDlg::kDown, "0.001").Tab();
    Expect(actions, [](const platform::DialogSnapshot& shown) {
        EXPECT_NEAR(Number(shown, CVLGridDlg::kDown), 0.0254, 1e-5);   // 0.01 inch at least
    });
    actions.Click(CVLGridDlg::kHide).Check(CVLGridDlg::kSnap).Enter();
    responder.DriveNextDialog(actions, CVLGridDlg::IDD);

    ASSERT_EQ(dialog.DoModal(), IDOK);
    // The members hold inches whatever unit is shown: 25.4 / 2.54 = 10 and 0.0254 / 2.54 = 0.01.
    EXPECT_NEAR(dialog.m_across, 10.0f, 1e-4);
    EXPECT_NEAR(dialog.m_down, 0.01f, 1e-6);
    EXPECT_EQ(dialog.m_inches, 0);   // shown in centimetres next time
    EXPECT_EQ(dialog.m_visible, 0);
    EXPECT_EQ(dialog.m_snap, 1);
}

TEST_F(ViewDialogs, GridDialogOpenedInCentimetresShowsThemAndItsHelpIsTopic260)
{
    // Must exist before the dialog runs, so that the dialog's help requests reach this object.
    HelpRecordingApp app;
    CVLGridDlg dialog;
    dialog.m_across = 1.0f;
    dialog.m_down = 0.5f;
    dialog.m_inches = 0;
    dialog.m_visible = 0;
    DialogActions actions;
    // Members go in as inches even when the dialog opens in centimetres, so 1 is shown as 2.54 and
    // 0.5 as 1.27.
    Expect(actions, [](const platform::DialogSnapshot& shown) {
        EXPECT_NEAR(Number(shown, CVLGridDlg::kAcross), 2.54, 1e-5);
        EXPECT_NEAR(Number(shown, CVLGridDlg::kDown), 1.27, 1e-5);
        EXPECT_EQ(shown.Find(CVLGridDlg::kCentimeters)->check, BST_CHECKED);
        EXPECT_EQ(shown.Find(CVLGridDlg::kHide)->check, BST_CHECKED);
    });
    // Asks for help in two ways, by the button and by the help request itself. Both must give the
    // same topic, hence two equal entries, and neither closes the dialog.
    actions.Click(CVLGridDlg::kHelp).Help().Escape();
    responder.DriveNextDialog(actions, CVLGridDlg::IDD);

    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    const std::vector<std::pair<DWORD, UINT>> expected = {{260, HELP_CONTEXT}, {260, HELP_CONTEXT}};
    EXPECT_EQ(app.topics, expected);
}

// ---------------------------------------------------------------- zoom dialog

struct ZoomOpening
{
    UINT percent;
    int checked;
    // True only for the custom choice; with a preset the percentage follows the button and cannot
    // be typed.
    bool editEnabled;
};

TEST_F(ViewDialogs, ZoomDialogChoosesTheButtonOfItsPercent)
{
    const ZoomOpening cases[] = {
        {80, CvlZoomDlg::kCustom, true},
        {50, CvlZoomDlg::k50, false},
        {200, CvlZoomDlg::k200, false},
        {75, CvlZoomDlg::k75, false},
    };
    for (const ZoomOpening& c : cases) {
        SCOPED_TRACE(c.percent);
        // The arguments are the fit factor, the current percentage and the flag that turns the
        // print scale off. The box shows the opposite of that flag, so 0 appears as checked.
        CvlZoomDlg dialog(1.5, c.percent, 0);
        responder.DriveNextDialog(DialogActions().Escape(), CvlZoomDlg::IDD);
        EXPECT_EQ(dialog.DoModal(), IDCANCEL);
        const platform::DialogSnapshot& shown = Last().shown;
        // The loop needs the ids from k200 to kCustom to be consecutive.
        for (int id = CvlZoomDlg::k200; id <= CvlZoomDlg::kCustom; ++id)
            EXPECT_EQ(shown.Find(id)->check, id == c.checked ? BST_CHECKED : BST_UNCHECKED) << id;
        EXPECT_EQ(shown.Find(CvlZoomDlg::kPercent)->enabled, c.editEnabled);
        EXPECT_EQ(static_cast<UINT>(Number(shown, CvlZoomDlg::kPercent)), c.percent);
        EXPECT_TRUE(shown.Find(CvlZoomDlg::kFitPage)->enabled);
        EXPECT_EQ(shown.Find(CvlZoomDlg::kWysiwyg)->check, BST_CHECKED);
    }
}

TEST_F(ViewDialogs, ZoomButtonsSetThePercentAndWysiwygSetsTheFlag)
{
    CvlZoomDlg dialog(1.5, 80, 0);
    responder.DriveNextDialog(DialogActions()
                                  .Click(CvlZoomDlg::k100)
                                  .Check(CvlZoomDlg::kWysiwyg, BST_UNCHECKED)
                                  .Click(CvlZoomDlg::k75)   // refilling keeps the box as clicked
                                  .Enter(),
                              CvlZoomDlg::IDD);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(dialog.m_percent, 75u);
    // Unchecking the box sets the flag to 1. The later click on 75 % must not reset it.
    EXPECT_EQ(dialog.m_printScaleOff, 1);
    EXPECT_EQ(Last().last.Find(CvlZoomDlg::kPercent)->enabled, false);
}

TEST_F(ViewDialogs, AFitBeyondTheRangeIsRefusedAtOk)
{
    CvlZoomDlg dialog(3.0, 100, 1);
    DialogActions actions;
    // A fit of 3.0 becomes 300 %. While the fit is checked, its percentage rules: the buttons are
    // cleared and disabled, and the print scale box is forced on and locked.
    actions.Check(CvlZoomDlg::kFitPage);
    Expect(actions, [](const platform::DialogSnapshot& shown) {
        EXPECT_EQ(static_cast<UINT>(Number(shown, CvlZoomDlg::kPercent)), 300u);
        EXPECT_FALSE(shown.Find(CvlZoomDlg::kPercent)->enabled);
        for (int id = CvlZoomDlg::k200; id <= CvlZoomDlg::kCustom; ++id) {
            EXPECT_FALSE(shown.Find(id)->enabled) << id;
            EXPECT_EQ(shown.Find(id)->check, BST_UNCHECKED) << id;
        }
        EXPECT_EQ(shown.Find(CvlZoomDlg::kWysiwyg)->check, BST_CHECKED);
        EXPECT_FALSE(shown.Find(CvlZoomDlg::kWysiwyg)->enabled);
    });
    actions.Enter();   // the range message; the dialog stays
    actions.Then([](CObject*, DialogDriver& driver) { EXPECT_TRUE(driver.IsOpen()); });
    // Unchecking the fit gives the controls back, so a percentage within the range can be typed.
    // 250 is accepted where 300 was refused.
    actions.Check(CvlZoomDlg::kFitPage, BST_UNCHECKED);
    Expect(actions, [](const platform::DialogSnapshot& shown) {
        EXPECT_TRUE(shown.Find(CvlZoomDlg::k100)->enabled);
        EXPECT_TRUE(shown.Find(CvlZoomDlg::kPercent)->enabled);
        EXPECT_TRUE(shown.Find(CvlZoomDlg::kWysiwyg)->enabled);
    });
    actions.Type(CvlZoomDlg::kPercent, "250").Enter();
    // Answers the range message raised by the first Enter. It is queued before DoModal, as both
    // the message and its answer fall inside that call.
    responder.AnswerNextBox(IDOK);
    responder.DriveNextDialog(actions, CvlZoomDlg::IDD);

    ASSERT_EQ(dialog.DoModal(), IDOK);
    ASSERT_EQ(responder.Boxes().size(), 1u);
    EXPECT_EQ(dialog.m_percent, 250u);
    EXPECT_EQ(dialog.m_printScaleOff, 0);   // checking the fit checked the box
}

TEST_F(ViewDialogs, ADrawingWithoutExtentHasNoFitAndKeepsThePercent)
{
    // Not-a-number compares false with everything, so a plain test for "zero or less" would let it
    // pass as a usable fit.
    for (const double fit : {0.0, -1.0, std::numeric_limits<double>::quiet_NaN()}) {
        CvlZoomDlg dialog(fit, 120, 0);
        responder.DriveNextDialog(DialogActions().Enter(), CvlZoomDlg::IDD);
        ASSERT_EQ(dialog.DoModal(), IDOK);
        EXPECT_FALSE(Last().shown.Find(CvlZoomDlg::kFitPage)->enabled);
        EXPECT_EQ(dialog.m_percent, 120u);
    }
    // An infinite factor is cut to the largest int, as converting it directly would be undefined.
    // Ordinary values are cut down and not rounded: 0.805 gives 80.5 and then 80.
    EXPECT_EQ(CvlZoomDlg::FitPercent(std::numeric_limits<double>::infinity()), static_cast<UINT>(INT_MAX));
    EXPECT_EQ(CvlZoomDlg::FitPercent(0.805), 80u);
}

// ---------------------------------------------------------------- print scale

TEST_F(ViewDialogs, PrintScaleIsKeptWithinItsRange)
{
    CViewSettings dialog;
    dialog.m_printScale = 1.0f;
    // One answer is enough: 6 is refused with a message and the dialog stays open, while 0.05 is
    // accepted without one.
    responder.AnswerNextBox(IDOK);
    responder.DriveNextDialog(DialogActions()
                                  .Type(CViewSettings::kPrintScale, "6")
                                  .Enter()
                                  .Then([](CObject*, DialogDriver& driver) { EXPECT_TRUE(driver.IsOpen()); })
                                  .Type(CViewSettings::kPrintScale, "0.05")
                                  .Enter(),
                              CViewSettings::IDD);
    ASSERT_EQ(dialog.DoModal(), IDOK);
    EXPECT_EQ(responder.Boxes().size(), 1u);
    EXPECT_FLOAT_EQ(dialog.m_printScale, 0.05f);
    EXPECT_EQ(Last().shown.caption.str(), "View Settings");
}

// ---------------------------------------------------------------- grid property action

class GridUnitsView : public SK_View, public VL_GridUnitsView
{
public:
    int GetGridUnitsInches() const override { return inches; }
    void SetGridUnitsInches(int value) override { inches = value; }
    int inches = 1;
};

// Adds a document and a view with a grid of known state. The grid's spacing is in pixels, while
// the dialog works in inches, so the action under test has to convert both ways.
class GridPropertyAction : public ViewDialogs
{
protected:
    void SetUp() override
    {
        ViewDialogs::SetUp();
        document = std::make_unique<SK_Document>();
        ASSERT_TRUE(document->OnNewDocument());
        view = std::make_unique<GridUnitsView>();
        document->AddView(view.get());
        view->SetGrid(document->CreateGrid(view.get()));
        const float ppi = static_cast<float>(sk_syscolors.m_pixelsPerInchX);
        // Half an inch across and a quarter inch down, each with the resolution of its own
        // direction. Different values show up a mix-up of the two axes.
        view->GetGrid()->SetSpacing(0.5f * ppi, 0.25f * static_cast<float>(sk_syscolors.m_pixelsPerInchY));
        view->GetGrid()->SetVisible(1);
        view->SetSnapToGrid(0);
    }
    // The history is emptied while the document's objects still exist, and the view goes before
    // the document it was added to.
    void TearDown() override
    {
        document->GetGlobal()->ClearHistory(nullptr);
        view.reset();
        document.reset();
    }
    // Counts the logged actions of the document's root. GetLists fills both pointers, though only
    // the list of done actions is used.
    std::size_t Done()
    {
        SK_ActionList *done, *undone;
        document->GetGlobal()->GetLists(document->GetRoot(), done, undone);
        return done->size();
    }

    std::unique_ptr<SK_Document> document;
    std::unique_ptr<GridUnitsView> view;
};

TEST_F(GridPropertyAction, OkAppliesTheDialogAndNothingIsLogged)
{
    // The opposite of the view's default, so the test can see the unit travel into the dialog and
    // the new one travel back.
    view->inches = 0;
    responder.AnswerNextDialog(
        IDOK,
        [](CObject* shown) {
            auto* dialog = dynamic_cast<CVLGridDlg*>(shown);
            // Leaves only this callback when it fails; the test body goes on after it.
            ASSERT_NE(dialog, nullptr);
            EXPECT_NEAR(dialog->m_across, 0.5f, 1e-6);
            EXPECT_NEAR(dialog->m_down, 0.25f, 1e-6);
            EXPECT_EQ(dialog->m_inches, 0);
            EXPECT_EQ(dialog->m_visible, 1);
            EXPECT_EQ(dialog->m_snap, 0);
            // The members are set directly instead of working the controls. Each differs from its
            // opening value, so a setting that is not applied will be noticed.
            dialog->m_across = 1.0f;
            dialog->m_down = 2.0f;
            dialog->m_inches = 1;
            dialog->m_visible = 0;
            dialog->m_snap = 1;
            dialog->m_colour = RGB(10, 20, 30);
        },
        CVLGridDlg::IDD);
    EXPECT_TRUE(document->DoAction(new SK_GridPropertyAct(view.get())));

    float x = 0, y = 0;
    view->GetGrid()->GetSpacing(x, y);
    // One inch across and two inches down, turned back into pixels.
    EXPECT_FLOAT_EQ(x, static_cast<float>(sk_syscolors.m_pixelsPerInchX));
    EXPECT_FLOAT_EQ(y, 2.0f * static_cast<float>(sk_syscolors.m_pixelsPerInchY));
    EXPECT_EQ(view->IsSnapToGrid(), 1);
    EXPECT_EQ(view->GetGrid()->IsVisible(), 0);
    EXPECT_EQ(view->IsGridVisible(), 0);
    EXPECT_EQ(view->inches, 1);
    // Compares addresses and not colour values, so the grid must use the catalogue's own entry for
    // this colour.
    EXPECT_EQ(view->GetGrid()->GetGraphic()->GetFgColor(), document->GetGlobal()->GetCatalog()->GetColor(10, 20, 30));
    EXPECT_EQ(Done(), 0u);
}

TEST_F(GridPropertyAction, CancelChangesNothingAndTheActionIsMadeByName)
{
    const COLORREF* colour = view->GetGrid()->GetGraphic()->GetFgColor();
    // Changes the members and then cancels, so an action that applied them without looking at the
    // dialog's result would be caught.
    responder.AnswerNextDialog(IDCANCEL, [](CObject* shown) {
        auto* dialog = static_cast<CVLGridDlg*>(shown);
        dialog->m_across = 3.0f;
        dialog->m_visible = 0;
    });
    // A cancelled dialog still counts as a handled action, so the result is true here too; only
    // the state below tells the two cases apart.
    EXPECT_TRUE(document->DoAction(new SK_GridPropertyAct(view.get())));
    float x = 0, y = 0;
    view->GetGrid()->GetSpacing(x, y);
    EXPECT_FLOAT_EQ(x, 0.5f * static_cast<float>(sk_syscolors.m_pixelsPerInchX));
    EXPECT_EQ(view->GetGrid()->IsVisible(), 1);
    EXPECT_EQ(view->GetGrid()->GetGraphic()->GetFgColor(), colour);
    EXPECT_EQ(Done(), 0u);

    std::unique_ptr<CObject> made(CRuntimeClass::CreateObject("SK_GridPropertyAct"));
    auto* action = dynamic_cast<SK_Action*>(made.get());
    ASSERT_NE(action, nullptr);
    EXPECT_EQ(action->GetTextId(), 31050);
    // Made by class name, the action has no view to work on and so reports no effect.
    EXPECT_FALSE(action->HasEffect());
    // The clone is a separate object, freed here by its own pointer, and must keep the derived
    // type.
    std::unique_ptr<SK_Action> clone(action->Clone());
    EXPECT_NE(dynamic_cast<SK_GridPropertyAct*>(clone.get()), nullptr);
}

} // namespace
