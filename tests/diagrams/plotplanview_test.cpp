// The plot plan's scale dialogs through the scripted responder, and its view: zoom and print
// scale from the magnification, zoom steps that carry the scale along, and a line's path edited
// with the mouse.
#include "tests/model/model_fixture.h"

#include "diagrams/plotplandoc.h"
#include "diagrams/plotplanview.h"
#include "diagrams/vliteminfo.h"

#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SLCTION.h"
#include "diagram/TEXTCOMP.h"
#include "diagram/Vertcomp.h"

#include "imports/drawing_dialogs/scaledlg.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/dc.h"
#include "platform/dialogservice.h"
#include "platform/winapp.h"
#include "resources/dialogs.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace plotplanview_test {

using platform::DialogActions;
using platform::DialogDriver;

constexpr const char* kProject = "ScaledPlant";
constexpr const char* kScenario = "BaseCase";
constexpr const char* kArea = "Main Area";
constexpr const char* kLine = "L-7";
// These ids are handed to AddArea and AddLine, and LineShape finds the line again by its id, so
// the two must stay different.
constexpr DWORD_PTR kAreaId = 5;
constexpr DWORD_PTR kLineId = 21;

// Gives each test a fresh project in the cache, with feet as native units, one area and one line
// component. No document or view exists until a test calls Open, because some tests work on the
// project alone.
class PlotPlanViewTest : public ModelTest
{
protected:
    // The base class is set up first because the project calls below rely on it. An ASSERT that
    // fails here leaves SetUp at once, and googletest then skips the test body.
    void SetUp() override
    {
        ModelTest::SetUp();
        velmar_test::EnsureGui();
        // The dimension tests depend on this value: at 96 dots per inch the 96 pixels between x 0
        // and x 96 are one inch on the display.
        platform::SetScreenDpi(96);
        resources::RegisterProgramDialogs();
        // Turns a problem met by the responder while it plays a script into a test failure.
        // Without the hook it would not be reported through googletest.
        responder.SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
        StoreScenario(kProject);
        ASSERT_TRUE(vlCacheCreateProject(kProject, kScenario, 0, nullptr));
        CvlProject project(0, kProject, kScenario);
        ASSERT_TRUE(project.SetValue("__vl_Plot_Plan_Native_Units_Value", "feet"));
        CvlProjectObject area(kArea, VL_CLASS_AREA, &project);
        ASSERT_TRUE(area.SetValue("Display Name", "AREA          Main Area"));
        // The line is made as a child of the area here, while LineVertices looks it up by name
        // from the project itself.
        CvlProjectObject line(kLine, VL_CLASS_COMPONENT, &area, 1);
        ASSERT_TRUE(line.IsValid());
    }
    // The document is attached to the project, so it is closed before the project is deleted from
    // the cache. Close does nothing when the test opened no document.
    void TearDown() override
    {
        Close();
        vlCacheDeleteProject(kProject, nullptr);
        ModelTest::TearDown();
    }

    // A plot plan over the project with a view in a window of its own.
    CPlotPlanDoc& Open(double magnification = 1.0)
    {
        {
            // The magnification has to be in the project before AttachProject, as the view takes
            // its first zoom from it. The inner block ends the life of this project object before
            // the document attaches to the same project.
            CvlProject project(0, kProject, kScenario);
            project.SetValue("__vl_Plot_Plan_Magnification_Value", magnification, nullptr, 0);
        }
        document = std::make_unique<CPlotPlanDoc>();
        // Open returns a reference, and the ASSERT macros work only in functions returning void,
        // so failures here are recorded and the function goes on.
        EXPECT_TRUE(document->OnNewDocument());
        EXPECT_TRUE(document->AttachProject(0, kProject, kScenario));
        view = new CPlotPlanView;
        document->AddView(view);
        EXPECT_TRUE(view->Create(nullptr, "plot plan", WS_VISIBLE, CRect(0, 0, 640, 480), nullptr, 0));
        // No frame or template creates this view, so the call that normally follows creation is
        // made by hand.
        view->OnInitialUpdate();
        return *document;
    }
    // Takes down what Open built, in an order that leaves no pointer to something already gone:
    // the selection and the history are emptied while the view and document exist, the view leaves
    // the document, and the document goes last. Both members end up null, so a test may call Open
    // again.
    void Close()
    {
        if (!document)
            return;
        view->GetSelection()->Clear();
        document->GetGlobal()->ClearHistory(nullptr);
        document->RemoveView(view);
        view->DestroyWindow();
        delete view;
        view = nullptr;
        document.reset();
    }
    // Opens the project anew for each read, so a test sees what is stored in the project and not
    // what the document holds in memory.
    static CString Value(const char* slot)
    {
        CvlProject project(0, kProject, kScenario);
        CString text;
        project.GetValue(slot, text);
        return text;
    }
    static CString LineVertices()
    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject line(kLine, VL_CLASS_COMPONENT, &project);
        CString text;
        line.GetValue("__vl_Plot_Plan_Vertices", text);
        return text;
    }
    // The control must exist in the snapshot, since the result of Find is used unchecked. Text
    // that is not a number reads as 0, and text after the number, such as a unit, is ignored.
    static double Number(const platform::DialogSnapshot& shown, int id) { return std::atof(shown.Find(id)->text.c_str()); }
    static std::vector<std::string> Items(const platform::DialogSnapshot& shown, int id)
    {
        std::vector<std::string> items;
        for (const CString& item : shown.Find(id)->items)
            items.push_back(item.str());
        return items;
    }
    // Returns the label of a dimension line between two points. GetNext hands back a component and
    // moves the position on, so the loop leaves the last child in the variable, and the label is
    // expected there. If the last child is no text, the empty result makes the caller's comparison
    // fail.
    std::string DimensionText(const POINT& a, const POINT& b)
    {
        SK_Composite* line = document->CreateDimensionLine(a, b, 0xFFFF00, nullptr, 1);
        SK_Component* last = nullptr;
        for (POSITION p = line->GetHeadPosition(); p;)
            last = line->GetNext(p);
        auto* text = dynamic_cast<SK_TextComp*>(last);
        return text ? text->GetText() : "";
    }

    // The responder is declared before the object that installs it. Members are destroyed in
    // reverse order, so it is uninstalled before it disappears.
    platform::ScriptedDialogResponder responder;
    platform::ScopedDialogResponder installed{responder};
    std::unique_ptr<CPlotPlanDoc> document;
    // Owned by the fixture through Open and Close: a raw pointer that is valid only while a
    // document is open.
    CPlotPlanView* view = nullptr;
};

TEST_F(PlotPlanViewTest, TheScaleDialogShowsTheScaleAndOkTakesANewOne)
{
    // With nothing else stored, the scale starts as 10 feet in the real world to 1 inch on the
    // display, at magnification 1.
    CPlotPlanDoc& plan = Open();
    DialogActions actions;
    actions.Then([](CObject*, DialogDriver& driver) {
        const platform::DialogSnapshot shown = driver.Snapshot();
        EXPECT_EQ(shown.caption, "Set Scale for Zoom level");
        EXPECT_DOUBLE_EQ(Number(shown, CScaleDlg::kRealWorldValue), 10.0);
        EXPECT_EQ(shown.Find(CScaleDlg::kRealWorldUnits)->text, "feet");
        EXPECT_EQ(Items(shown, CScaleDlg::kRealWorldUnits),
                  (std::vector<std::string>{"miles", "kilometers", "meters", "feet"}));
        EXPECT_DOUBLE_EQ(Number(shown, CScaleDlg::kDisplayValue), 1.0);
        EXPECT_EQ(shown.Find(CScaleDlg::kDisplayUnits)->text, "inches");
        EXPECT_EQ(Items(shown, CScaleDlg::kDisplayUnits),
                  (std::vector<std::string>{"inches", "centimeters", "millimeters"}));
    });
    actions.Type(CScaleDlg::kRealWorldValue, "20").Enter();
    // The script must be queued before SetScale, which runs the dialog and returns only after it
    // has closed.
    responder.DriveNextDialog(actions, resources::IDD_PLOT_PLAN_SCALE);
    view->SetScale("Set Scale for Zoom level");
    // Twenty feet now share the inch that held ten, so things are drawn half as large: 10 / 20 =
    // 0.5. The print scale follows in proportion, 7.5 * 0.5 = 3.75.
    EXPECT_NEAR(plan.GetScale().GetMagnification(), 0.5, 1e-6);
    EXPECT_FLOAT_EQ(view->GetZoom(), 0.5f);
    EXPECT_FLOAT_EQ(view->GetPrintScale(), 3.75f);
    // Only the first two characters are compared, so whatever the stored text has after them does
    // not matter.
    EXPECT_EQ(Value("__vl_Plot_Plan_Real_World_Ref_Value").Left(2), "20");
}

TEST_F(PlotPlanViewTest, MetresMatchingTheFeetKeepTheMagnificationAndTheDimensionsSayMetres)
{
    CPlotPlanDoc& plan = Open();
    DialogActions actions;
    // The value and its unit are typed together because the magnification compares lengths and not
    // bare numbers: 3.05 with "feet" left in place would give a far larger magnification.
    actions.Type(CScaleDlg::kRealWorldValue, "3.05").Type(CScaleDlg::kRealWorldUnits, "meters").Enter();
    responder.DriveNextDialog(actions, resources::IDD_PLOT_PLAN_SCALE);
    ASSERT_EQ(plan.EditScale(nullptr), 1);
    // The tolerance holds only if a foot counts as 0.305 metres. With 0.3048 the result would be
    // 3.048 / 3.05, about 0.99934, and the check would fail.
    EXPECT_NEAR(plan.GetScale().GetMagnification(), 1.0, 1e-6) << "10 feet are 3.05 meters";
    EXPECT_EQ(DimensionText(POINT{0, 300}, POINT{96, 300}), "3.05 meters");
}

TEST_F(PlotPlanViewTest, CancelChangesNeitherScaleNorProject)
{
    CPlotPlanDoc& plan = Open();
    // Read before the dialog opens, so that the comparison at the end covers the whole stored
    // text, whatever its format.
    const CString stored = Value("__vl_Plot_Plan_Real_World_Ref_Value");
    DialogActions actions;
    actions.Type(CScaleDlg::kRealWorldValue, "50").Escape();
    responder.DriveNextDialog(actions, resources::IDD_PLOT_PLAN_SCALE);
    EXPECT_EQ(plan.EditScale(nullptr), 0);
    PlotPlanUnit unit = 0;
    double value = 0;
    // The document's own copy of the scale is checked apart from the stored value below, since
    // either could change without the other.
    plan.GetScale().GetRealWorldReference(unit, value);
    EXPECT_EQ(value, 10.0);
    EXPECT_EQ(Value("__vl_Plot_Plan_Real_World_Ref_Value"), stored);

    CvlProject project(0, kProject, kScenario);
    // Accepting this dialog sets the magnification to 1, so a start value of 3 makes a write after
    // Cancel visible.
    ASSERT_TRUE(project.SetValue("__vl_Plot_Plan_Magnification_Value", 3.0, nullptr, 0));
    DialogActions cancel;
    cancel.Escape();
    responder.DriveNextDialog(cancel, resources::IDD_PLOT_PLAN_SCALE);
    EXPECT_EQ(EditPlotPlanScale(&project, "Set the base scale for the plot plan"), 0);
    EXPECT_EQ(std::atof(Value("__vl_Plot_Plan_Magnification_Value").c_str()), 3.0) << "Cancel writes nothing";
}

TEST_F(PlotPlanViewTest, TheBaseScaleWritesBothReferencesAndMagnificationOne)
{
    CvlProject project(0, kProject, kScenario);
    // Starts away from 1, so that the 1 found at the end must have been written by the dialog.
    ASSERT_TRUE(project.SetValue("__vl_Plot_Plan_Magnification_Value", 3.0, nullptr, 0));
    DialogActions actions;
    actions.Then([](CObject*, DialogDriver& driver) {
        EXPECT_EQ(driver.Snapshot().caption, "Set the base scale for the plot plan");
    });
    actions.Type(CScaleDlg::kRealWorldValue, "25")
        .Type(CScaleDlg::kRealWorldUnits, "meters")
        .Type(CScaleDlg::kDisplayValue, "2")
        .Type(CScaleDlg::kDisplayUnits, "centimeters")
        .Enter();
    responder.DriveNextDialog(actions, resources::IDD_PLOT_PLAN_SCALE);
    // Works on the project directly and needs no document or view, which is why this test never
    // calls Open.
    EXPECT_EQ(EditPlotPlanScale(&project, "Set the base scale for the plot plan"), 1);
    double value = 0;
    CString unit;
    ASSERT_TRUE(project.GetValue("__vl_Plot_Plan_Real_World_Ref_Value", value, unit));
    EXPECT_EQ(value, 25.0);
    EXPECT_EQ(unit, "meters");
    ASSERT_TRUE(project.GetValue("__vl_Plot_Plan_Display_Ref_Value", value, unit));
    EXPECT_EQ(value, 2.0);
    EXPECT_EQ(unit, "centimeters");
    ASSERT_TRUE(project.GetValue("__vl_Plot_Plan_Magnification_Value", value));
    EXPECT_EQ(value, 1.0);
}

TEST_F(PlotPlanViewTest, TheViewOpensAtTheMagnification)
{
    struct Case
    {
        double magnification;
        float zoom, printScale;
    };
    // Zoom equals the stored magnification, and the print scale is 7.5 times it: 1 gives 7.5 and 2
    // gives 15.
    for (const Case& c : {Case{1.0, 1.0f, 7.5f}, Case{2.0, 2.0f, 15.0f}}) {
        Open(c.magnification);
        EXPECT_FLOAT_EQ(view->GetZoom(), c.zoom) << c.magnification;
        EXPECT_FLOAT_EQ(view->GetPrintScale(), c.printScale) << c.magnification;
        // Open overwrites the view pointer, so each pass closes its view before the next one opens
        // another.
        Close();
    }
}

TEST_F(PlotPlanViewTest, ZoomStepsStopAtTheEndsAndCarryTheScale)
{
    CPlotPlanDoc& plan = Open();
    // A step of 10 adds ten percentage points: 9.95 would become 10.05 and is cut to the upper
    // end, 10. The call still returns true because the zoom changed; the next one changes nothing
    // and returns false.
    view->ApplyZoom(9.95f);
    EXPECT_TRUE(view->ZoomIn(10));
    EXPECT_FLOAT_EQ(view->GetZoom(), 10.0f);
    EXPECT_FALSE(view->ZoomIn(10)) << "at 1000 %";
    EXPECT_FLOAT_EQ(view->GetZoom(), 10.0f);
    // The lower end works the same way: 0.15 less 0.10 would be 0.05, and the zoom stops at 0.1.
    view->ApplyZoom(0.15f);
    EXPECT_TRUE(view->ZoomOut(10));
    EXPECT_FLOAT_EQ(view->GetZoom(), 0.1f);

    view->ApplyZoom(1.0f);
    ASSERT_TRUE(view->ZoomIn(10));
    PlotPlanUnit unit = 0;
    double value = 0;
    plan.GetScale().GetRealWorldReference(unit, value);
    // One inch of display now covers less ground: 10 feet / 1.1 = 9.0909 feet.
    EXPECT_NEAR(value, 9.0909, 1e-4);
    EXPECT_NEAR(plan.GetScale().GetMagnification(), 1.1, 1e-6);
    EXPECT_EQ(DimensionText(POINT{0, 300}, POINT{96, 300}), "10.00 feet") << "lengths do not change with zoom";
}

// A horizontal line from the area's left edge, edited with the mouse at 100 %.
class PlotPlanLineEditTest : public PlotPlanViewTest
{
protected:
    // Area and line geometry go into the project first, because AddArea and AddLine are given only
    // a name and an id. The line starts at x 20, exactly on the area's left edge, which the
    // selection check in the extending test needs.
    CPlotPlanDoc& OpenWithLine()
    {
        PlotPlanStore writer;
        PlotPlanScale scale;
        EXPECT_TRUE(writer.OpenProject(0, kProject, kScenario, scale));
        EXPECT_TRUE(writer.WriteAreaRect(kArea, RECT{20, 20, 400, 300}, POINT{}));
        const POINT vertices[] = {{20, 100}, {300, 100}};
        EXPECT_TRUE(writer.WriteLineVertices(kLine, 2, vertices));
        CPlotPlanDoc& plan = Open();
        EXPECT_TRUE(plan.AddArea(kArea, kAreaId));
        EXPECT_TRUE(plan.AddLine(kLine, kLineId));
        return plan;
    }
    // Calls the mouse handlers directly, with one move straight to the target. At zoom 1 the
    // points given here match the diagram coordinates of the line.
    void Drag(CPoint from, CPoint to)
    {
        view->OnLButtonDown(MK_LBUTTON, from);
        view->OnMouseMove(MK_LBUTTON, to);
        view->OnLButtonUp(0, to);
    }
    // Looks the line up by id on each call instead of keeping a pointer across an edit. A missing
    // component, or one of another type, gives an empty path.
    std::vector<POINT> LineShape()
    {
        auto* line = dynamic_cast<SK_VerticesComp*>(document->FindComponentByObjectId(kLineId));
        return line ? line->GetVertices() : std::vector<POINT>{};
    }
};

TEST_F(PlotPlanLineEditTest, DraggingASegmentWritesTheLineAndKeepsItsIdAndName)
{
    CPlotPlanDoc& plan = OpenWithLine();
    const CString before = LineVertices();
    // The press is well away from both ends, at x 20 and x 300, so it takes hold of the segment
    // and not of an end.
    Drag(CPoint(175, 100), CPoint(175, 160));
    EXPECT_NE(LineVertices(), before);
    SK_Component* line = plan.FindComponentByObjectId(kLineId);
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(plan.GetItemName(line), kLine);
    EXPECT_EQ(plan.GetItemKind(line), kPlotPlanItemLine);
    // A straight line has two points. Moving its middle by 60 while the path goes on must add at
    // least one more.
    ASSERT_GE(LineShape().size(), 3u);
    EXPECT_EQ(view->GetSelection()->GetCount(), 0) << "the press was on the line itself";
}

TEST_F(PlotPlanLineEditTest, ExtendingFromTheFirstPointStoresTheLineReversed)
{
    CPlotPlanDoc& plan = OpenWithLine();
    // Two pixels from the first point at x 20 is near enough to take hold of that end, so the line
    // is extended instead of its segment being moved.
    Drag(CPoint(22, 100), CPoint(22, 160));
    const std::vector<POINT> path = LineShape();
    ASSERT_GE(path.size(), 2u);
    EXPECT_EQ(CPoint(path.front()), CPoint(300, 100)) << "the far end comes first";
    EXPECT_EQ(path.back().y, 160) << "the new end last";
    // The area's edge was under the press: it is the one component selected.
    ASSERT_EQ(view->GetSelection()->GetCount(), 1);
    EXPECT_EQ(plan.GetItemKind(view->GetSelection()->GetHeadComponent()), kPlotPlanItemArea);
}

TEST_F(PlotPlanLineEditTest, AClickOnALineWritesNothing)
{
    OpenWithLine();
    const CString before = LineVertices();
    // The handlers still get a move, but to the point of the press, so no distance is covered and
    // the stored text must stay as it was.
    Drag(CPoint(175, 100), CPoint(175, 100));
    EXPECT_EQ(LineVertices(), before);
}

} // namespace plotplanview_test
