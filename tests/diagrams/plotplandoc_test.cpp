// The plot plan document over a stored project: shapes placed from the project's values,
// dimension lines, labels, and the user's edits written back with what depends on them.
#include "tests/model/model_fixture.h"

#include "diagrams/plotplandoc.h"
#include "diagrams/plotplanitems.h"
#include "diagrams/vliteminfo.h"
#include "diagrams/vlview.h"

#include "diagram/COMPLIST.h"
#include "diagram/COMPOSITE.h"
#include "diagram/EDITACT.h"
#include "diagram/ELPSCOMP.h"
#include "diagram/GEOMACT.h"
#include "diagram/Linecomp.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SLCTION.h"
#include "diagram/TEXTCOMP.h"

#include "imports/project_model/cache.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/dc.h"
#include "tests/platform/golden_image.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace plotplandoc_test {

// These tests write geometry into a stored project, build a plot plan document from it, act on the
// document and compare both the drawing and the stored values with worked numbers. The fixture
// makes one area, two pieces of equipment and a line. A store kept beside the document writes the
// geometry before a shape is added and reads it back after an edit. Areas go onto the plan before
// their equipment, whose rectangles are stored relative to the area's top-left corner. Edits run
// as actions through the document, so that storing, followers and undo take part.
constexpr const char* kProject = "PlotPlant";
constexpr const char* kScenario = "BaseCase";
constexpr const char* kArea = "Main Area";
constexpr const char* kPump = "P-100";
constexpr const char* kTank = "T-200";
constexpr const char* kLine = "L-1";
// These ids must differ from one another and stay clear of the numbers the document gives out
// itself, which the tests expect from 70000001 for labels and from 71000001 for dimension lines.
constexpr DWORD_PTR kAreaId = 5;
constexpr DWORD_PTR kPumpId = 11;
constexpr DWORD_PTR kTankId = 12;
constexpr DWORD_PTR kLineId = 21;

// A plot plan whose equipment lies in the areas the test names and whose lines end where the
// test says.
class TestPlan : public CPlotPlanDoc
{
public:
    int GetEquipmentAreaName(const char* name, DWORD_PTR, char* text, int capacity) override
    {
        const auto found = areaOf.find(name);
        // The text needs room for its terminating zero, so a name as long as the buffer is
        // refused, not cut short: "Main Area" has 9 characters and needs a capacity of at least
        // 10. An unnamed item gets the same answer, 0.
        if (found == areaOf.end() || static_cast<int>(found->second.size()) >= capacity)
            return 0;
        std::snprintf(text, static_cast<std::size_t>(capacity), "%s", found->second.c_str());
        return 1;
    }
    int GetLineEnds(const char* name, DWORD_PTR, CString& start, CString& end) override
    {
        const auto found = endsOf.find(name);
        // A line without an entry has no named ends; start and end are left as the caller passed
        // them.
        if (found == endsOf.end())
            return 0;
        start = found->second.first.c_str();
        end = found->second.second.c_str();
        return 1;
    }

    // Both maps belong to one document, so they start empty after each Open. An entry must be in
    // place before the item that depends on it is added.
    std::map<std::string, std::string> areaOf;
    std::map<std::string, std::pair<std::string, std::string>> endsOf;
};

class PlotPlanDocTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // The expected lengths rest on this setting: at 96 units to the inch and 10 feet to the
        // inch, 96 units read as 10.00 feet.
        platform::SetScreenDpi(96);
        StoreScenario(kProject);
        ASSERT_TRUE(vlCacheCreateProject(kProject, kScenario, 0, nullptr));
        CvlProject project(0, kProject, kScenario);
        ASSERT_TRUE(project.IsValid());
        // The unit shows up in the dimension texts, which the tests expect to end in "feet".
        ASSERT_TRUE(project.SetValue("__vl_Plot_Plan_Native_Units_Value", "feet"));
        CvlProjectObject area(kArea, VL_CLASS_AREA, &project);
        ASSERT_TRUE(area.IsValid());
        ASSERT_TRUE(area.SetValue("Display Name", "AREA          Main Area"));
        // The components are made with the area as their parent, so the area has to exist by now;
        // the line is made the same way although it is given no area name in Open.
        for (const char* name : {kPump, kTank, kLine}) {
            CvlProjectObject component(name, VL_CLASS_COMPONENT, &area, 1);
            ASSERT_TRUE(component.IsValid());
        }
        CvlProjectObject pump(kPump, VL_CLASS_COMPONENT, &project);
        // The label test expects "Feed pump " from this value: the leading identifier is dropped
        // and a space follows the name.
        ASSERT_TRUE(pump.SetValue("Display Name", "PUMP-00000001 Feed pump"));
        CvlProjectObject tank(kTank, VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(tank.SetValue("Display Name", "TANK-00000001 Day tank"));
        // The store is opened last, when the project and its objects exist. It outlives
        // CloseDocument, so one test can write new geometry between two documents.
        writer = std::make_unique<PlotPlanStore>();
        PlotPlanScale scale;
        ASSERT_TRUE(writer->OpenProject(0, kProject, kScenario, scale));
    }
    void TearDown() override
    {
        // The document goes first, while the project it is attached to still exists; then the
        // store is released, and after that the project is deleted from the cache.
        CloseDocument();
        writer.reset();
        vlCacheDeleteProject(kProject, nullptr);
        ModelTest::TearDown();
    }

    TestPlan& Open()
    {
        // A test that already has a document open must call CloseDocument first; replacing the
        // pointer alone would skip the detaching of the view and the clearing of the history.
        document = std::make_unique<TestPlan>();
        // The checks are EXPECT because the ASSERT macros return without a value, which a function
        // returning a reference cannot do. A failure here therefore does not stop the test.
        EXPECT_TRUE(document->OnNewDocument());
        view = std::make_unique<VL_View>();
        document->AddView(view.get());
        EXPECT_TRUE(document->AttachProject(0, kProject, kScenario));
        // The names go in after attaching but before a test adds equipment, since AddComponent
        // turns down an item whose area is not on the plan. The returned reference holds until
        // CloseDocument.
        document->areaOf[kPump] = kArea;
        document->areaOf[kTank] = kArea;
        return *document;
    }
    void CloseDocument()
    {
        // TearDown calls this as well, so it must do nothing when the test never opened a document
        // or has closed it already.
        if (!document)
            return;
        // The selection and the undo history are emptied while the document and the view both
        // still exist. The view is then detached, and the document is destroyed before it.
        if (view->GetSelection())
            view->GetSelection()->Clear();
        document->GetGlobal()->ClearHistory(nullptr);
        document->RemoveView(view.get());
        document.reset();
        view.reset();
    }

    // The shape of an id and its bounds as the plot plan computes them.
    SK_Component* Shape(DWORD_PTR id) { return document->FindComponentByObjectId(id); }
    // The id must be on the plot plan; tests that expect an item to be missing ask Shape instead.
    CRect Bounds(DWORD_PTR id) { return CPlotPlanDoc::GetShapeBounds(Shape(id)); }
    static CString Value(const char* object, int classId, const char* slot)
    {
        // A project object opened anew for each read gives the value held by the project, not one
        // remembered by the document or by an earlier reader.
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject item(object, classId, &project);
        CString text;
        item.GetValue(slot, text);
        return text;
    }
    void Move(SK_Component* shape, float dx, float dy)
    {
        // The move takes the same way as a user's edit, through an action, which is what lets the
        // undo test take it back. The action and its list are handed over and not deleted here.
        document->DoAction(new SK_MoveAct(new SK_CompList(shape), dx, dy));
    }
    // The pump as a rectangle in an area whose top-left corner is (100, 200).
    TestPlan& OpenPumpInArea(int code = kPlotPlanShapeRect, RECT pump = RECT{10, 10, 30, 20})
    {
        // Geometry is stored before opening because AddArea and AddComponent place shapes from the
        // stored values. With the default rectangle the pump lands at (100 + 10, 200 + 10), that
        // is (110, 210, 130, 220) on the plan.
        EXPECT_TRUE(writer->WriteAreaRect(kArea, RECT{100, 200, 400, 500}, POINT{}));
        EXPECT_TRUE(writer->WriteEquipment(kPump, code, pump));
        TestPlan& plan = Open();
        EXPECT_TRUE(plan.AddArea(kArea, kAreaId));
        EXPECT_TRUE(plan.AddComponent(kPump, kPumpId));
        return plan;
    }
    // Equipment (100, 100, 160, 130) in an area at the origin, with its inner dimension lines.
    TestPlan& OpenPumpWithInnerDimensions()
    {
        // With the area at the origin, stored and drawn coordinates agree. The pump is 60 wide and
        // 30 high, on either side of the 50 unit limit, so its width gets the long dimension form
        // and its height the short one.
        EXPECT_TRUE(writer->WriteAreaRect(kArea, RECT{0, 0, 400, 400}, POINT{}));
        EXPECT_TRUE(writer->WriteEquipment(kPump, kPlotPlanShapeRect, RECT{100, 100, 160, 130}));
        TestPlan& plan = Open();
        EXPECT_TRUE(plan.AddArea(kArea, kAreaId));
        EXPECT_TRUE(plan.AddComponent(kPump, kPumpId));
        plan.AddInnerDimensions(kPumpId, 0);
        return plan;
    }
    // Integer division drops the fraction towards zero, so a sum of -7 gives -3, not -4. Compare
    // centres that were both computed here, or allow one unit of difference.
    static CPoint Centre(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }
    CPoint LabelCentre(DWORD_PTR owner)
    {
        CItemInformation* record = document->FindItemRecord(owner);
        // (-1, -1) stands for an item without a record or without a label.
        return record && record->GetLabelId() ? Centre(Shape(record->GetLabelId())->GetBounds()) : CPoint(-1, -1);
    }
    // The dimension-line composites of an item, in the order they were made.
    std::vector<SK_Composite*> Dimensions(DWORD_PTR owner)
    {
        std::vector<SK_Composite*> found;
        CItemInformation* record = document->FindItemRecord(owner);
        // The record is part of the loop condition, so an id without a record gives an empty list.
        // An entry that is not a composite would come back as a null pointer.
        for (int i = 0; record && i < record->GetDimLineCount(); ++i)
            found.push_back(dynamic_cast<SK_Composite*>(Shape(record->GetDimLineAt(i))));
        return found;
    }
    // The order is that of the composite's own list, and the tests rely on it: lines come first
    // and the text last.
    static std::vector<SK_Component*> Children(SK_Composite* composite)
    {
        std::vector<SK_Component*> children;
        for (POSITION p = composite->GetHeadPosition(); p;)
            children.push_back(composite->GetNext(p));
        return children;
    }
    static std::string TextOf(SK_Component* component)
    {
        auto* text = dynamic_cast<SK_TextComp*>(component);
        // A component that is not a text, or has none, reads as an empty string, so a comparison
        // fails instead of reaching through a null pointer.
        return text && text->GetText() ? text->GetText() : "";
    }

    std::unique_ptr<PlotPlanStore> writer;
    std::unique_ptr<TestPlan> document;
    std::unique_ptr<VL_View> view;
};

TEST_F(PlotPlanDocTest, EquipmentShowsInsideItsAreaAsStored)
{
    TestPlan& plan = OpenPumpInArea();
    EXPECT_EQ(Bounds(kAreaId), CRect(100, 200, 400, 500));
    EXPECT_EQ(Bounds(kPumpId), CRect(110, 210, 130, 220));
    EXPECT_EQ(plan.GetItemKind(Shape(kPumpId)), kPlotPlanItemComponent);
    EXPECT_EQ(plan.GetItemName(Shape(kPumpId)), kPump);
    EXPECT_EQ(plan.FindItemRecord(kPumpId)->GetAreaId(), kAreaId);

    // The shape code is read when the item is added, so the ellipse needs a new document. The same
    // 20 by 10 rectangle now gives radii 10 and 5 about the centre (120, 215).
    CloseDocument();
    OpenPumpInArea(kPlotPlanShapeEllipse);
    auto* ellipse = dynamic_cast<SK_EllipseComp*>(Shape(kPumpId));
    ASSERT_NE(ellipse, nullptr);
    int rx = 0, ry = 0;
    ellipse->GetRadii(rx, ry);
    EXPECT_EQ(Centre(ellipse->GetBounds()), CPoint(120, 215));
    EXPECT_EQ(rx, 10);
    EXPECT_EQ(ry, 5);
}

TEST_F(PlotPlanDocTest, ItemsWithoutAShapeOrAreaStayOff)
{
    ASSERT_TRUE(writer->WriteAreaRect(kArea, RECT{100, 200, 400, 500}, POINT{}));
    ASSERT_TRUE(writer->WriteEquipment(kPump, kPlotPlanShapeRect, RECT{10, 10, 30, 20}));
    TestPlan& plan = Open();
    // The order matters: equipment refused for want of its area is not kept waiting, and has to be
    // added again once the area is there.
    EXPECT_FALSE(plan.AddComponent(kPump, kPumpId)) << "its area is not on the plot plan";
    EXPECT_TRUE(plan.AddArea(kArea, kAreaId));
    EXPECT_EQ(Shape(kPumpId), nullptr) << "adding the area later does not bring it";

    CvlProject project(0, kProject, kScenario);
    CvlProjectObject area(kArea, VL_CLASS_AREA, &project);
    ASSERT_TRUE(area.SetDwgReferenceObject(3, "_$ELLIPSE$_", 3));
    // The failed update also removes the area that was already drawn, as the next check shows.
    EXPECT_FALSE(plan.UpdateArea(kArea, kAreaId)) << "an area of shape code 8 is not shown";
    EXPECT_EQ(Shape(kAreaId), nullptr);
}

TEST_F(PlotPlanDocTest, LabelsAndDimensionLinesTakeTheirOwnNumbers)
{
    TestPlan& plan = OpenPumpInArea();
    // Numbers follow the order of creation. The area was added first and takes 70000001, the
    // pump's label 70000002; inner dimension lines then take 71000001 and 71000002, the outer ones
    // the two after.
    EXPECT_EQ(plan.FindItemRecord(kAreaId)->GetLabelId(), 70000001u);
    EXPECT_EQ(plan.FindItemRecord(kPumpId)->GetLabelId(), 70000002u);
    EXPECT_EQ(plan.GetItemKind(Shape(70000002)), kPlotPlanItemLabel);
    plan.AddInnerDimensions(kPumpId, 0);
    plan.AddOuterDimensions(kPumpId);
    CItemInformation* pump = plan.FindItemRecord(kPumpId);
    ASSERT_EQ(pump->GetDimLineCount(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(pump->GetDimLineAt(i), 71000001u + i);
        // A dimension line has a record of its own that points back to its item, besides being
        // listed in the item's record.
        EXPECT_EQ(plan.FindItemRecord(71000001u + i)->GetOwnerId(), kPumpId);
    }
}

TEST_F(PlotPlanDocTest, DimensionLinesTakeTheLongOrShortForm)
{
    TestPlan& plan = OpenPumpWithInnerDimensions();
    const std::vector<SK_Composite*> lines = Dimensions(kPumpId);
    ASSERT_EQ(lines.size(), 2u);

    // The width: the line, two ticks, four barbs and the text.
    const std::vector<SK_Component*> width = Children(lines[0]);
    ASSERT_EQ(width.size(), 8u);
    POINT first{}, second{};
    static_cast<SK_LineComp*>(width[0])->GetEndpoints(first, second);
    // The width line runs 20 units below the item's bottom edge, 130 + 20 = 150, from the left
    // edge to the right.
    EXPECT_EQ(CPoint(first), CPoint(100, 150));
    EXPECT_EQ(CPoint(second), CPoint(160, 150));
    EXPECT_EQ(Centre(width[7]->GetBounds()), CPoint(130, 150));
    // Both permissions must be off for the joined condition to be false.
    EXPECT_EQ(lines[0]->IsMoveAllowed() || lines[0]->IsSelectAllowed(), false);

    // The height, 30 long: two extensions beyond the ends, the text beside the upper one.
    const std::vector<SK_Component*> height = Children(lines[1]);
    ASSERT_EQ(height.size(), 9u);
    static_cast<SK_LineComp*>(height[0])->GetEndpoints(first, second);
    // The height line stands 20 units right of the item, 160 + 20 = 180. Each extension is 25 long
    // and points away from the item: 130 to 155 and 100 to 75. The text sits 5 units right of the
    // upper tip.
    EXPECT_EQ(CPoint(first), CPoint(180, 130));
    EXPECT_EQ(CPoint(second), CPoint(180, 155));
    static_cast<SK_LineComp*>(height[1])->GetEndpoints(first, second);
    EXPECT_EQ(CPoint(first), CPoint(180, 100));
    EXPECT_EQ(CPoint(second), CPoint(180, 75));
    EXPECT_EQ(Centre(height[8]->GetBounds()), CPoint(185, 75));

    // 96 units are 10 feet at 10 feet to the inch; 50 is still the short form.
    SK_Composite* tenFeet = plan.CreateDimensionLine(POINT{0, 300}, POINT{96, 300}, 0xFFFF00, nullptr, 1);
    // The text is the last child in both forms, so back() finds it whichever form was made.
    EXPECT_EQ(TextOf(Children(tenFeet).back()), "10.00 feet");
    EXPECT_EQ(Children(plan.CreateDimensionLine(POINT{0, 350}, POINT{50, 350}, 0xFFFF00, nullptr, 1)).size(), 9u);
    // One unit past the limit is enough for the long form, whose single line replaces the two
    // extensions and leaves one child fewer.
    EXPECT_EQ(Children(plan.CreateDimensionLine(POINT{0, 380}, POINT{51, 380}, 0xFFFF00, nullptr, 1)).size(), 8u);
}

// Both forms drawn: the long one with its line between the ticks and the text on it, the short
// one with extensions beyond its ends and the text beside them.
TEST_F(PlotPlanDocTest, BothDimensionLineFormsLookAsTheirGoldenImage)
{
    OpenPumpWithInnerDimensions();
    const std::vector<SK_Composite*> lines = Dimensions(kPumpId);
    ASSERT_EQ(lines.size(), 2u);
    // The canvas covers both lines, the width at y 150 and the height at x 180 with its text
    // beside it. The item and its area are not drawn, so the image depends on the dimension lines
    // alone.
    CImageDC drawn(240, 200, RGB(255, 255, 255), 96);
    for (SK_Composite* line : lines)
        line->Draw(&drawn);

    velmar_test::ExpectLooksAsGolden(drawn, "plot_plan_dimension_lines.png");
}

TEST_F(PlotPlanDocTest, InnerAndOuterDimensionLinesToggleApart)
{
    TestPlan& plan = OpenPumpInArea();
    plan.AddOuterDimensions(kPumpId);
    EXPECT_TRUE(plan.HasOuterDimensions(DWORD_PTR{kPumpId}));
    EXPECT_FALSE(plan.HasInnerDimensions(DWORD_PTR{kPumpId}));
    plan.AddInnerDimensions(kPumpId, 0);
    // The outer lines were made first, so removing the inner ones must pick by kind and not simply
    // take the first two.
    plan.RemoveInnerDimensions(DWORD_PTR{kPumpId});
    EXPECT_FALSE(plan.HasInnerDimensions(DWORD_PTR{kPumpId}));
    ASSERT_EQ(Dimensions(kPumpId).size(), 2u) << "the outer ones stay";
    // The outer ones run from the area's left and top edges to the item's.
    POINT first{}, second{};
    // After the removal the entries are the outer lines, the second being the vertical one at the
    // item's right edge, 130. It measures 200 to 210, only 10 units, so it has the short form, and
    // child 1 is the extension going 25 up from 200.
    static_cast<SK_LineComp*>(Children(Dimensions(kPumpId)[1])[1])->GetEndpoints(first, second);
    EXPECT_EQ(CPoint(first), CPoint(130, 200));
    EXPECT_EQ(CPoint(second), CPoint(130, 175)) << "the extension beyond the area's edge";
}

TEST_F(PlotPlanDocTest, RemovingAnItemTakesItsDimensionLinesAlong)
{
    TestPlan& plan = OpenPumpInArea();
    plan.AddInnerDimensions(kPumpId, 0);
    plan.AddOuterDimensions(kPumpId);
    // The area's own lines are made last and take 71000005 and 71000006, so the four numbers
    // checked below belong to the pump.
    plan.AddInnerDimensions(kAreaId, 0);
    // Ten components at this point: area and pump, their two labels, four lines of the pump and
    // two of the area. Removing the pump leaves four, and removing the area takes those as well.
    const int before = static_cast<int>(document->GetRoot()->GetCount());
    ASSERT_TRUE(plan.RemoveComponent(kPump, kPumpId));
    EXPECT_EQ(document->GetRoot()->GetCount(), before - 6) << "the pump, its label and four dimension lines";
    for (PlotPlanItemId id = 71000001; id <= 71000004; ++id)
        EXPECT_EQ(plan.FindItemRecord(id), nullptr);
    ASSERT_TRUE(plan.RemoveArea(kArea, kAreaId));
    EXPECT_EQ(document->GetRoot()->GetCount(), 0);
}

TEST_F(PlotPlanDocTest, LabelsSitBelowOrWhereStoredAndFollowTheirItem)
{
    TestPlan& plan = OpenPumpInArea(kPlotPlanShapeRect, RECT{0, 0, 60, 30});
    EXPECT_EQ(Bounds(kPumpId), CRect(100, 200, 160, 230));
    // Without a stored position the label is centred under the item, 20 units below its bottom
    // edge: 230 + 20 = 250.
    EXPECT_EQ(LabelCentre(kPumpId), CPoint(130, 250));
    SK_Component* label = Shape(plan.FindItemRecord(kPumpId)->GetLabelId());
    EXPECT_EQ(TextOf(label), "Feed pump ");
    LOGFONT font{};
    label->GetFont()->GetLogFont(&font);
    EXPECT_EQ(font.lfHeight, 10);
    Shape(plan.FindItemRecord(kAreaId)->GetLabelId())->GetFont()->GetLogFont(&font);
    EXPECT_EQ(font.lfHeight, 12);

    plan.AddLabel(Shape(kPumpId));
    EXPECT_EQ(plan.FindItemRecord(70000003), nullptr) << "a second AddLabel adds none";

    CloseDocument();
    ASSERT_TRUE(writer->WriteEquipmentLabelPos(kPump, POINT{30, -10}));
    OpenPumpInArea(kPlotPlanShapeRect, RECT{0, 0, 60, 30});
    // A stored label position counts from the item's top-left corner to the label's centre: (100 +
    // 30, 200 - 10).
    EXPECT_EQ(LabelCentre(kPumpId), CPoint(130, 190));

    // Dragged by (5, 5) it stores (35, -5) and keeps that offset when the item moves.
    Move(Shape(document->FindItemRecord(kPumpId)->GetLabelId()), 5, 5);
    POINT stored{};
    ASSERT_TRUE(writer->ReadEquipmentLabelPos(kPump, stored));
    EXPECT_EQ(CPoint(stored), CPoint(35, -5));
    Move(Shape(kPumpId), 10, 0);
    // The drag brought the centre to (135, 195); the item's move by 10 adds to that, and the
    // stored offset stays as it was.
    EXPECT_EQ(LabelCentre(kPumpId), CPoint(145, 195));
    ASSERT_TRUE(writer->ReadEquipmentLabelPos(kPump, stored));
    EXPECT_EQ(CPoint(stored), CPoint(35, -5));
}

// The centre a label's record keeps, from which the label follows its item, is the centre of
// the label as drawn: for texts of odd and even widths, one or more lines, on either side of 0.
TEST_F(PlotPlanDocTest, ALabelRecordsTheCentreOfItsTextAsDrawn)
{
    TestPlan& plan = OpenPumpInArea(kPlotPlanShapeRect, RECT{0, 0, 60, 30});
    SK_Component* pump = Shape(kPumpId);
    const CPoint pumpCentre = Centre(Bounds(kPumpId));
    const struct
    {
        const char* text;
        POINT a, b;
    } cases[] = {
        {"", {0, 0}, {0, 0}},
        {"I", {10, 10}, {11, 11}},
        {"WW", {-35, -7}, {-20, -8}},
        {"Feed pump", {101, 203}, {160, 203}},
        {"TANK-00000001 Day tank", {-1001, -3}, {-998, 4}},
        {"two\nlines of text", {17, -40}, {17, -39}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SK_TextComp* label = plan.CreateLabel(c.text, c.a, c.b, 0, pump);
        ASSERT_NE(label, nullptr);
        CItemInformation* record = plan.GetItemRecord(label);
        ASSERT_NE(record, nullptr);
        POINT centre{}, offset{};
        record->GetCentre(centre);
        record->GetOffset(offset);
        const CPoint drawn = Centre(label->GetBounds());
        EXPECT_EQ(CPoint(centre), drawn);
        // The record's offset is measured from the item's centre, here (130, 215), unlike the
        // stored label position, which is measured from its top-left corner. Mixing the two would
        // shift the label by half the item's size.
        EXPECT_EQ(CPoint(offset), CPoint(drawn.x - pumpCentre.x, drawn.y - pumpCentre.y));
        // Centred on the middle of a and b, give or take the half unit of an odd width.
        EXPECT_LE(std::abs(drawn.x - (c.a.x + c.b.x) / 2), 1);
        EXPECT_LE(std::abs(drawn.y - (c.a.y + c.b.y) / 2), 1);
    }
}

TEST_F(PlotPlanDocTest, LinesShowNoLabelWithTheFirstAttributes)
{
    ASSERT_TRUE(writer->WriteLineVertices(kLine, 2, std::vector<POINT>{{10, 10}, {90, 10}}.data()));
    TestPlan& plan = Open();
    // The line goes on without any area on the plan and without named ends. A label id of 0 means
    // that it has no label.
    ASSERT_TRUE(plan.AddLine(kLine, kLineId));
    EXPECT_EQ(plan.FindItemRecord(kLineId)->GetLabelId(), 0u);
    EXPECT_FALSE(Shape(kLineId)->IsSelectAllowed());
}

TEST_F(PlotPlanDocTest, AMovedAreaIsWrittenAndCarriesItsEquipment)
{
    OpenPumpInArea();
    const CString equipment = Value(kPump, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Equip_RW_Insertion_Pnt");
    const CPoint pumpLabel = LabelCentre(kPumpId);
    Move(Shape(kAreaId), 15, 0);
    RECT rect{};
    CString shown;
    int shape = 0;
    std::vector<POINT> vertices;
    POINT adjustment{};
    // A second store opened after the move shows what reached the project, independently of the
    // one that wrote the starting values.
    PlotPlanStore reader;
    PlotPlanScale scale;
    ASSERT_TRUE(reader.OpenProject(0, kProject, kScenario, scale));
    ASSERT_TRUE(reader.ReadArea(kArea, shown, shape, 128, vertices, rect, adjustment));
    EXPECT_EQ(CRect(rect.left, rect.top, rect.right, rect.bottom), CRect(115, 200, 415, 500));
    EXPECT_EQ(Bounds(kPumpId), CRect(125, 210, 145, 220));
    EXPECT_EQ(LabelCentre(kPumpId), pumpLabel + CPoint(15, 0));
    EXPECT_EQ(Value(kPump, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Equip_RW_Insertion_Pnt"), equipment)
        << "equipment is stored relative to its area";

}

TEST_F(PlotPlanDocTest, AMovedItemIsWrittenRelativeToItsArea)
{
    TestPlan& plan = OpenPumpInArea();
    plan.AddInnerDimensions(kPumpId, 0);
    const CPoint label = LabelCentre(kPumpId);
    Move(Shape(kPumpId), 0, 10);
    RECT stored{};
    CString shown;
    int code = 0;
    ASSERT_TRUE(writer->ReadEquipment(kPump, shown, code, stored));
    // The pump now lies at (110, 220, 130, 230) on the plan; less the area's corner (100, 200),
    // that is stored as (10, 20, 30, 30).
    EXPECT_EQ(CRect(stored.left, stored.top, stored.right, stored.bottom), CRect(10, 20, 30, 30));
    EXPECT_EQ(LabelCentre(kPumpId), label + CPoint(0, 10));
    POINT first{}, second{};
    static_cast<SK_LineComp*>(Children(Dimensions(kPumpId)[0])[0])->GetEndpoints(first, second);
    // The item is 20 wide, so this is the short form, and its first child is the extension that
    // starts at the right end. Its height is the new bottom edge plus 20, 230 + 20 = 250.
    EXPECT_EQ(CPoint(first), CPoint(130, 250)) << "the width, now 20 below the moved item, starts at its right end";

    // Geometry that did not change is not written again.
    ASSERT_TRUE(writer->WriteEquipment(kPump, kPlotPlanShapeRect, RECT{1, 1, 2, 2}));
    // The store was changed behind the document's back. The call still succeeds but leaves that
    // value alone, so the comparison is with the geometry the document remembers and not with the
    // stored one.
    EXPECT_TRUE(plan.StoreItemGeometry(Shape(kPumpId)));
    ASSERT_TRUE(writer->ReadEquipment(kPump, shown, code, stored));
    EXPECT_EQ(stored.left, 1);
}

// One undo takes back the user's move with what followed it, the label and its stored position
// included, and one redo brings it all again; the same for an area and its equipment.
TEST_F(PlotPlanDocTest, UndoingAMoveWritesTheOldGeometry)
{
    OpenPumpInArea();
    const CPoint label = LabelCentre(kPumpId);
    Move(Shape(kPumpId), 0, 10);
    // The undo object holds no particular edit: each Execute takes back the latest action, so the
    // same object serves three times here.
    SK_UndoAct undo(view.get());
    undo.Execute();
    RECT stored{};
    CString shown;
    int code = 0;
    ASSERT_TRUE(writer->ReadEquipment(kPump, shown, code, stored));
    EXPECT_EQ(CRect(stored.left, stored.top, stored.right, stored.bottom), CRect(10, 10, 30, 20));
    EXPECT_EQ(Bounds(kPumpId), CRect(110, 210, 130, 220));
    EXPECT_EQ(LabelCentre(kPumpId), label);
    POINT labelStored{};
    ASSERT_TRUE(writer->ReadEquipmentLabelPos(kPump, labelStored));
    const CPoint itemCorner = Bounds(kPumpId).TopLeft();
    EXPECT_EQ(CPoint(labelStored), CPoint(label.x - itemCorner.x, label.y - itemCorner.y))
        << "the label's place is kept relative to its item";

    SK_RedoAct redo(view.get());
    redo.Execute();
    EXPECT_EQ(Bounds(kPumpId), CRect(110, 220, 130, 230));
    EXPECT_EQ(LabelCentre(kPumpId), label + CPoint(0, 10));

    // This takes back the redone move, so the area is moved with the pump at its starting place
    // and the final checks can use the first numbers again.
    undo.Execute();
    Move(Shape(kAreaId), 15, 0);
    undo.Execute();
    EXPECT_EQ(Bounds(kPumpId), CRect(110, 210, 130, 220)) << "the equipment went back with its area";
    EXPECT_EQ(LabelCentre(kPumpId), label);
}

TEST_F(PlotPlanDocTest, AScaledAreaRecentresItsEquipment)
{
    OpenPumpInArea(kPlotPlanShapeRect, RECT{150, 140, 170, 160});
    // The pump sits at (260, 350), 10 right of the area's centre (250, 350).
    ASSERT_EQ(Centre(Bounds(kPumpId)), CPoint(260, 350));
    // The factor 2 makes the area 600 wide, but the pump's distance from the area's centre stays
    // 10 and does not become 20. Comparing with the new centre keeps the check independent of the
    // point the scaling starts from.
    document->DoAction(new SK_ScaleAct(new SK_CompList(Shape(kAreaId)), 2.0f, 2.0f, 0));
    const CRect area = Bounds(kAreaId);
    EXPECT_EQ(area.Width(), 600);
    EXPECT_EQ(Centre(Bounds(kPumpId)), Centre(area) + CPoint(10, 0));
}

TEST_F(PlotPlanDocTest, ALineWhoseEndsAreNamedFollowsItsItem)
{
    ASSERT_TRUE(writer->WriteAreaRect(kArea, RECT{0, 0, 600, 400}, POINT{}));
    ASSERT_TRUE(writer->WriteEquipment(kPump, kPlotPlanShapeRect, RECT{100, 100, 140, 140}));
    ASSERT_TRUE(writer->WriteEquipment(kTank, kPlotPlanShapeRect, RECT{300, 100, 340, 140}));
    // The line starts at the middle of the pump's right edge, (140, 120), and ends at the middle
    // of the tank's left edge, (300, 120).
    ASSERT_TRUE(writer->WriteLineVertices(kLine, 2, std::vector<POINT>{{140, 120}, {300, 120}}.data()));
    TestPlan& plan = Open();
    // The names must be known before the line is added and before the pump moves, since they are
    // what ties the line to the two items.
    plan.endsOf[kLine] = {kPump, kTank};
    ASSERT_TRUE(plan.AddArea(kArea, kAreaId));
    ASSERT_TRUE(plan.AddComponent(kPump, kPumpId));
    ASSERT_TRUE(plan.AddComponent(kTank, kTankId));
    ASSERT_TRUE(plan.AddLine(kLine, kLineId));
    const CString before = Value(kLine, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Vertices");
    Move(Shape(kPumpId), 0, 100);
    EXPECT_NE(Value(kLine, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Vertices"), before);
    // The line must still be found under its own id after it was laid anew, and its bounds can be
    // taken only then.
    ASSERT_NE(Shape(kLineId), nullptr);
    const CRect pump = Bounds(kPumpId);
    const CRect line = Bounds(kLineId);
    // The moved pump spans y 200 to 240, while the line lay at y 120 before. A bottom of at least
    // 200 shows that the line followed, whatever route it takes.
    EXPECT_GE(line.bottom, pump.top) << "the line now reaches down to the moved pump";
    EXPECT_EQ(plan.FindItemRecord(kPumpId)->GetLineCount(), 1);
}

} // namespace plotplandoc_test
