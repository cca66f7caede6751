// The plot plan's values on project objects: the text forms byte for byte, what reads as
// malformed, the shapes and their keywords, the scale's fall-backs, and a value that reaches the
// stored scenario with the project's save.
#include "tests/model/model_fixture.h"

#include "diagrams/plotplanstore.h"
#include "diagrams/plotplantext.h"

#include "imports/project_model/cache.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "platform/dc.h"

#include <gtest/gtest.h>

#include <clocale>
#include <string>
#include <vector>

namespace {

constexpr const char* kArea = "Main Area";
constexpr const char* kPump = "P-100";
constexpr const char* kLine = "L-1";
constexpr const char* kProject = "Plant";
constexpr const char* kScenario = "BaseCase";

// Runs each text through ParseVertexList and compares the points only where the text is expected
// to be good. A list is a count with ';', followed by exactly that many "x,y;" pairs.
TEST(PlotPlanText, VertexListsAsStored)
{
    struct Case
    {
        const char* text;
        bool good;
        std::vector<std::pair<double, double>> vertices;
    };
    const Case cases[] = {
        {"2;1.5,2.5;3,4;", true, {{1.5, 2.5}, {3, 4}}},
        {"2;1.5,2.5;", false, {}},              // count 2, one vertex
        {"3;1,2;3,4;5,6", false, {}},           // the last y lacks its ';'
        {"1,2;", false, {}},                    // no count
        {"1;abc,2;", true, {{0, 2}}},           // text that is no number reads as 0
        {"1;1,2;3,4;", false, {}},              // more vertices than counted
        {"0;", true, {}},
        {"1;nan,inf;", true, {{0, 0}}},         // no "nan" or "inf"
        {"1;0x10,1e2;", true, {{0, 100}}},      // no hexadecimal numbers; exponents are decimal
        {"1;1e400,5;", false, {}},              // too large to hold
        {"1;1e-400,5;", true, {{0, 5}}},        // too small: 0
    };
    for (const Case& c : cases) {
        std::vector<RealPoint> vertices;
        // The capacity of 256 lies far above these counts, so a refusal comes from the text
        // itself.
        EXPECT_EQ(ParseVertexList(c.text, 256, vertices), c.good) << c.text;
        // For malformed text only the answer is checked. A caller should not rely on what the
        // vector holds after a failure.
        if (!c.good)
            continue;
        // Stops the test on a wrong size, since the loop below indexes both lists by the same k.
        ASSERT_EQ(vertices.size(), c.vertices.size()) << c.text;
        for (std::size_t k = 0; k < vertices.size(); ++k) {
            EXPECT_EQ(vertices[k].x, c.vertices[k].first) << c.text;
            EXPECT_EQ(vertices[k].y, c.vertices[k].second) << c.text;
        }
    }
    std::vector<RealPoint> vertices;
    // The text is well formed, with 3 vertices against room for 2: the list is refused whole, not
    // cut short.
    EXPECT_FALSE(ParseVertexList("3;1,2;3,4;5,6;", 2, vertices)) << "more than the capacity";
    // One vertex fits the capacity of 2, and a number of 64 digits fits a double, so the length of
    // the token alone causes the refusal.
    EXPECT_FALSE(ParseVertexList(("1;" + std::string(64, '1') + ",2;").c_str(), 2, vertices)) << "a token over 63";
}

TEST(PlotPlanText, FormsAreWrittenWithAPointWhateverTheLocale)
{
    const RealPoint triangle[] = {{0, 0}, {100, 0}, {100, 50}};
    std::string text;
    // The text takes 2 + 18 + 20 + 21 = 61 characters, well below the capacity of 511.
    ASSERT_TRUE(FormatVertexList(3, triangle, 511, text));
    EXPECT_EQ(text, "3;0.000000,0.000000;100.000000,0.000000;100.000000,50.000000;");
    EXPECT_EQ(FormatRealPair(12.5, -3), "12.500000,-3.000000");
    // An empty list cannot be written, although "0;" reads as good.
    EXPECT_FALSE(FormatVertexList(0, triangle, 511, text));
    EXPECT_FALSE(FormatVertexList(3, triangle, text.size(), text)) << "the text must stay below the capacity";

    // Under a locale with a decimal comma, where the machine has one, the bytes stay the same.
    const std::string previous = std::setlocale(LC_NUMERIC, nullptr);
    bool commaLocale = false;
    // setlocale answers null for a locale the machine lacks and changes nothing, so the loop tries
    // names until one takes effect.
    for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8", "nl_NL.UTF-8"})
        if (std::setlocale(LC_NUMERIC, name)) {
            commaLocale = true;
            break;
        }
    EXPECT_EQ(FormatRealPair(10, 5), "10.000000,5.000000");
    double x = 0;
    double y = 0;
    // A parser that followed a comma locale would stop at the point and read 10 and 5 instead of
    // 10.5 and 5.25.
    EXPECT_TRUE(ParseRealPair("10.5,5.25", x, y));
    // The locale belongs to the whole process, so it is put back before anything else runs. It was
    // copied into a std::string because a later setlocale call may overwrite the text that the
    // first one returned.
    std::setlocale(LC_NUMERIC, previous.c_str());
    EXPECT_EQ(x, 10.5);
    EXPECT_EQ(y, 5.25);
    if (!commaLocale)
        GTEST_LOG_(INFO) << "no decimal-comma locale on this machine; checked under the C locale only";
}

TEST(PlotPlanText, FlagsArePairsAndIntegersReadStrictly)
{
    EXPECT_TRUE(ParsePlotPlanFlag("True"));
    // Only the exact text "True" switches a flag on. Other case, empty text or a trailing blank
    // all read as off.
    for (const char* off : {"true", "TRUE", "False", "", "True "})
        EXPECT_FALSE(ParsePlotPlanFlag(off)) << off;
    EXPECT_STREQ(FormatPlotPlanFlag(true), "True");
    EXPECT_STREQ(FormatPlotPlanFlag(false), "False");

    double x = 7;
    double y = 7;
    EXPECT_FALSE(ParseRealPair("5;2", x, y)) << "the first number must end at a comma";
    EXPECT_FALSE(ParseRealPair(",2", x, y)) << "empty first number";
    // The second number ends at the ';' and what follows is ignored.
    EXPECT_TRUE(ParseRealPair("5,2;junk", x, y));
    EXPECT_EQ(y, 2);
    int count = 0;
    PlotPlanToken token;
    // Without a closing ';', 11 characters are refused while the 10 of the next case pass;
    // 1234567890 still fits an int.
    EXPECT_FALSE(ParseIntToken("12345678901", 0, count, token)) << "11 characters at the end";
    EXPECT_TRUE(ParseIntToken("1234567890", 0, count, token));
    // Integers are stricter than coordinates: "abc" as a coordinate reads as 0, but an integer
    // without digits fails.
    EXPECT_FALSE(ParseIntToken("x;", 0, count, token));
    EXPECT_FALSE(ParseIntToken("99999999999;", 0, count, token)) << "beyond an int";
}

// An open scenario with an area, an equipment item and a line, and the project's native unit
// in feet: with 10 feet to 1 inch and 96 pixels per inch, 96 pixels are 10 feet.
class PlotPlanStoreTest : public ModelTest
{
protected:
    // The resolution is set before any store or scale exists, because a scale copies it when
    // constructed. The objects are then made from the outside in: project, area, and the
    // components below the area.
    void SetUp() override
    {
        ModelTest::SetUp();
        platform::SetScreenDpi(96);
        StoreScenario(kProject);
        ASSERT_TRUE(vlCacheCreateProject(kProject, kScenario, 0, nullptr));
        CvlProject project(0, kProject, kScenario);
        ASSERT_TRUE(project.IsValid());
        ASSERT_TRUE(project.SetValue("__vl_Plot_Plan_Native_Units_Value", "feet"));
        CvlProjectObject area(kArea, VL_CLASS_AREA, &project);
        ASSERT_TRUE(area.IsValid());
        // The display name starts with a prefix of 14 characters, here "AREA" and ten blanks,
        // which the store strips when it shows the name. "PUMP-00000001 " below is a prefix of the
        // same length.
        ASSERT_TRUE(area.SetValue("Display Name", "AREA          Main Area"));
        // The line gets no display name, and a later test relies on reading an empty one.
        for (const char* name : {kPump, kLine}) {
            CvlProjectObject component(name, VL_CLASS_COMPONENT, &area, 1);
            ASSERT_TRUE(component.IsValid());
        }
        CvlProjectObject pump(kPump, VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(pump.SetValue("Display Name", "PUMP-00000001 Feed pump"));
    }
    void TearDown() override
    {
        // The store must go first: closing it writes the scale references into the project, which
        // the next step deletes.
        store.reset();
        vlCacheDeleteProject(kProject, nullptr);
        ModelTest::TearDown();
    }

    PlotPlanStore& Open()
    {
        // The assignment destroys a store opened earlier, so that one writes its references before
        // the new one opens the project.
        store = std::make_unique<PlotPlanStore>();
        PlotPlanScale documentScale;
        // A fatal ASSERT cannot be used in a function that returns a value, so a failed open is
        // reported here and the test goes on.
        EXPECT_TRUE(store->OpenProject(0, kProject, kScenario, documentScale));
        return *store;
    }

    // A value as the project holds it.
    static CString Value(const char* object, int classId, const char* slot)
    {
        // Opens handles of its own on the cached project, so the text comes from the project and
        // not from anything the store remembers.
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject item(object, classId, &project);
        CString text;
        item.GetValue(slot, text);
        return text;
    }
    static void SetValue(const char* object, int classId, const char* slot, const char* text)
    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject item(object, classId, &project);
        // A fatal failure leaves only this helper. The calling test is marked failed but carries
        // on.
        ASSERT_TRUE(item.SetValue(slot, text));
    }
    static void SetShape(const char* object, int classId, const char* keyword)
    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject item(object, classId, &project);
        // The shape keyword goes in through SetDwgReferenceObject instead of SetValue, which is
        // why shapes have a helper apart from the slot values.
        ASSERT_TRUE(item.SetDwgReferenceObject(3, keyword, 3));
    }

    // Owned by the fixture, so the reference from Open stays good until the next Open, a reset or
    // TearDown.
    std::unique_ptr<PlotPlanStore> store;
};

TEST_F(PlotPlanStoreTest, ADiagramPointIsStoredInNativeUnitsAndReadBack)
{
    PlotPlanStore& plan = Open();
    // 96 pixels come to about 9.9999996 feet, which six decimals write as 10.000000. The small
    // loss of the inch factor vanishes in the stored text.
    ASSERT_TRUE(plan.WriteAreaLabelPos(kArea, POINT{96, 48}));
    EXPECT_EQ(Value(kArea, VL_CLASS_AREA, "__vl_Plot_Plan_Label_Pos"), "10.000000,5.000000");
    POINT point{};
    ASSERT_TRUE(plan.ReadAreaLabelPos(kArea, point));
    EXPECT_EQ(point.x, 96);
    EXPECT_EQ(point.y, 48);

    SetValue(kPump, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Label_Pos", "10.000000,5.000000");
    ASSERT_TRUE(plan.ReadEquipmentLabelPos(kPump, point));
    EXPECT_EQ(point.x, 96);
    // The text parses, but 1e12 feet would be 9.6e12 pixels. The read has to refuse it, because
    // RoundToNearestInt would merely clamp it to INT32_MAX and hand back a false position.
    SetValue(kPump, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Label_Pos", "1e12,0");
    EXPECT_FALSE(plan.ReadEquipmentLabelPos(kPump, point)) << "beyond any diagram coordinate";
    SetValue(kPump, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Label_Pos", "5");
    EXPECT_FALSE(plan.ReadEquipmentLabelPos(kPump, point));
    EXPECT_FALSE(plan.ReadAreaLabelPos("No Such Area", point));
}

TEST_F(PlotPlanStoreTest, RectangularAreasKeepCornerAndSize)
{
    PlotPlanStore& plan = Open();
    // Stored as the top left corner and the size, not as two corners: 10 pixels are 1.041667 feet,
    // and the width of 30 pixels is 3.125 feet.
    ASSERT_TRUE(plan.WriteAreaRect(kArea, RECT{10, 20, 40, 60}, POINT{0, 0}));
    EXPECT_EQ(Value(kArea, VL_CLASS_AREA, "__vl_Plot_Plan_Area_RW_Insertion_Pnt"), "1.041667,2.083333");
    // 40 pixels are 4.16666650 feet, a little less in binary: rounded down.
    EXPECT_EQ(Value(kArea, VL_CLASS_AREA, "__vl_Plot_Plan_Extents_Pnt"), "3.125000,4.166666");
    EXPECT_EQ(Value(kArea, VL_CLASS_AREA, "__vl_Plot_Plan_Area_To_Eqp_RW_Adjust"), "0.000000,0.000000");

    CString shown;
    int shape = 0;
    std::vector<POINT> vertices;
    RECT rect{};
    // Starts at 1 so that the 0 expected below proves the adjustment was read.
    POINT adjustment{1, 1};
    ASSERT_TRUE(plan.ReadArea(kArea, shown, shape, 256, vertices, rect, adjustment));
    EXPECT_EQ(shape, kPlotPlanShapeRect);
    EXPECT_EQ(shown, "Main Area");
    EXPECT_EQ(rect.left, 10);
    EXPECT_EQ(rect.top, 20);
    EXPECT_EQ(rect.right, 40);
    // 2.083333 + 4.166666 = 6.249999 feet, about 59.99999 pixels, which rounds to 60. The digit
    // lost in the stored height does not move the edge.
    EXPECT_EQ(rect.bottom, 60);
    EXPECT_EQ(adjustment.x, 0);

    // Two damages at once: an adjustment whose second number is text, and extents that lack their
    // second number.
    SetValue(kArea, VL_CLASS_AREA, "__vl_Plot_Plan_Area_To_Eqp_RW_Adjust", "10,oops;");
    SetValue(kArea, VL_CLASS_AREA, "__vl_Plot_Plan_Extents_Pnt", "3.125000");
    RECT untouched{1, 2, 3, 4};
    // A false answer does not mean that all outputs are unchanged: the rectangle stays, but the
    // adjustment has already taken over 10 feet = 96 pixels.
    EXPECT_FALSE(plan.ReadArea(kArea, shown, shape, 256, vertices, untouched, adjustment));
    EXPECT_EQ(untouched.right, 3) << "the caller's rectangle stays";
    EXPECT_EQ(adjustment.x, 96) << "a damaged adjustment keeps what it read";
    EXPECT_EQ(adjustment.y, 0);
}

TEST_F(PlotPlanStoreTest, PolygonAreasAndTheirKeywords)
{
    PlotPlanStore& plan = Open();
    const POINT corners[] = {{0, 0}, {96, 0}, {96, 48}};
    // Writes the shape keyword along with the vertices, since the read below finds a polygon
    // without SetShape having been called.
    ASSERT_TRUE(plan.WriteAreaPolygon(kArea, 3, corners, POINT{0, 0}));
    EXPECT_EQ(Value(kArea, VL_CLASS_AREA, "__vl_Plot_Plan_Vertices"),
              "3;0.000000,0.000000;10.000000,0.000000;10.000000,5.000000;");
    CString shown;
    int shape = 0;
    std::vector<POINT> vertices;
    RECT rect{};
    POINT adjustment{};
    ASSERT_TRUE(plan.ReadArea(kArea, shown, shape, 256, vertices, rect, adjustment));
    EXPECT_EQ(shape, kPlotPlanShapePolygon);
    // Ends the test if the count is wrong, before vertices[2] is touched.
    ASSERT_EQ(vertices.size(), 3u);
    EXPECT_EQ(vertices[2].y, 48);

    {
        CvlProject project(0, kProject, kScenario);
        CvlProjectObject area(kArea, VL_CLASS_AREA, &project);
        // Removes only the vertices. The keyword still says polygon, so the read finds a shape it
        // cannot fill.
        area.DeleteSlots("__vl_Plot_Plan_Vertices");
    }
    EXPECT_FALSE(plan.ReadArea(kArea, shown, shape, 256, vertices, rect, adjustment)) << "a polygon without vertices";
    SetShape(kArea, VL_CLASS_AREA, "_$ELLIPSE$_");
    EXPECT_FALSE(plan.ReadArea(kArea, shown, shape, 256, vertices, rect, adjustment)) << "areas are never ellipses";
}

TEST_F(PlotPlanStoreTest, EquipmentLiesRelativeToItsArea)
{
    PlotPlanStore& plan = Open();
    SetShape(kPump, VL_CLASS_COMPONENT, "_$ELLIPSE$_");
    SetValue(kPump, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Equip_RW_Insertion_Pnt", "5.000000,2.000000");
    SetValue(kPump, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Extents_Pnt", "3.000000,1.000000");
    CString shown;
    int shape = 0;
    RECT rect{};
    // The lower right corner comes from adding the extents to the insertion point, at 9.6 pixels
    // to the foot.
    ASSERT_TRUE(plan.ReadEquipment(kPump, shown, shape, rect));
    EXPECT_EQ(shown, "Feed pump");
    EXPECT_EQ(shape, kPlotPlanShapeEllipse);
    // (5, 2) to (8, 3) feet: 48, 19.2, 76.8 and 28.8 pixels.
    EXPECT_EQ(rect.left, 48);
    EXPECT_EQ(rect.top, 19);
    EXPECT_EQ(rect.right, 77);
    EXPECT_EQ(rect.bottom, 29);

    SetShape(kPump, VL_CLASS_COMPONENT, "_$POLYGON$_");
    // A value that is no shape code, to show whether the read assigns it. As an unknown keyword
    // still answers true, callers must initialise their shape.
    shape = 123;
    EXPECT_TRUE(plan.ReadEquipment(kPump, shown, shape, rect));
    EXPECT_EQ(shape, 123) << "an unknown keyword leaves the caller's shape";

    // Writing is stricter than reading: equipment is not stored as a polygon, while a stored
    // polygon keyword is tolerated.
    EXPECT_FALSE(plan.WriteEquipment(kPump, kPlotPlanShapePolygon, rect));
    // Also replaces the polygon keyword left from above, as the next read gives a rectangle
    // instead of 123.
    ASSERT_TRUE(plan.WriteEquipment(kPump, kPlotPlanShapeRect, RECT{96, 0, 192, 48}));
    EXPECT_EQ(Value(kPump, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Equip_RW_Insertion_Pnt"), "10.000000,0.000000");
    ASSERT_TRUE(plan.ReadEquipment(kPump, shown, shape, rect));
    EXPECT_EQ(shape, kPlotPlanShapeRect);
}

TEST_F(PlotPlanStoreTest, FlagsAndDisplayNames)
{
    PlotPlanStore& plan = Open();
    int flag = 7;
    // False here means the value is absent, not that the flag is off; the flag is still set to 0
    // over the caller's 7.
    EXPECT_FALSE(plan.ReadEquipmentInnerDimensioning(kPump, flag));
    EXPECT_EQ(flag, 0) << "absent";
    const std::pair<const char*, int> texts[] = {{"True", 1}, {"true", 0}, {"TRUE", 0}, {"False", 0}};
    for (const auto& [text, on] : texts) {
        SetValue(kPump, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Equip_Outer_Dimensioning", text);
        // Any text that is present answers true, and a spelling other than "True" gives 0.
        EXPECT_TRUE(plan.ReadEquipmentOuterDimensioning(kPump, flag)) << text;
        EXPECT_EQ(flag, on) << text;
    }
    // Any nonzero flag is stored as "True", so 5 comes back as 1.
    ASSERT_TRUE(plan.WriteAreaDimensioning(kArea, 5));
    EXPECT_EQ(Value(kArea, VL_CLASS_AREA, "__vl_Plot_Plan_Area_RW_Dimensioning"), "True");
    ASSERT_TRUE(plan.ReadAreaDimensioning(kArea, flag));
    EXPECT_EQ(flag, 1);

    CString text;
    // The first 14 characters are the prefix: 20 - 14 leaves 6. A name of just 14 characters is
    // shown whole, where stripping would leave nothing.
    SetValue(kPump, VL_CLASS_COMPONENT, "Display Name", "ABCDEFGHIJKLMNuvwxyz");
    ASSERT_TRUE(plan.ReadEquipmentDisplayName(kPump, text));
    EXPECT_EQ(text, "uvwxyz") << "20 characters show their last 6";
    SetValue(kPump, VL_CLASS_COMPONENT, "Display Name", "ABCDEFGHIJKLMN");
    ASSERT_TRUE(plan.ReadEquipmentDisplayName(kPump, text));
    EXPECT_EQ(text, "ABCDEFGHIJKLMN") << "14 characters show whole";
    EXPECT_FALSE(plan.ReadEquipmentDisplayName("", text));
    // The object exists but is looked up with the area class, so its name alone is not enough to
    // find it.
    EXPECT_FALSE(plan.ReadAreaDisplayName(kLine, text)) << "a component is no area";
}

TEST_F(PlotPlanStoreTest, LineVerticesAndTheLengthLimit)
{
    PlotPlanStore& plan = Open();
    EXPECT_FALSE(plan.WriteLineVertices(kLine, 0, nullptr));
    // 28 vertices at the origin make 507 characters; each 10-foot coordinate adds one.
    std::vector<POINT> vertices(28, POINT{0, 0});
    // "28;" takes 3 characters and each "0.000000,0.000000;" 18, so 3 + 28 x 18 = 507. The three
    // coordinates set here each turn "0.000000" into "10.000000", which makes 510.
    vertices[0] = POINT{96, 96};
    vertices[1].x = 96;
    ASSERT_TRUE(plan.WriteLineVertices(kLine, 28, vertices.data()));
    const CString kept = Value(kLine, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Vertices");
    EXPECT_EQ(kept.GetLength(), 510);
    // One more character reaches 511. The length must stay below that capacity, so the whole write
    // is refused and the slot is not touched.
    vertices[1].y = 96;
    EXPECT_FALSE(plan.WriteLineVertices(kLine, 28, vertices.data())) << "511 characters";
    EXPECT_EQ(Value(kLine, VL_CLASS_COMPONENT, "__vl_Plot_Plan_Vertices"), kept) << "the old value stays";

    // Filled beforehand to show that a missing display name clears the caller's text and does not
    // fail the read.
    CString shown = "stale";
    std::vector<POINT> read;
    ASSERT_TRUE(plan.ReadLine(kLine, shown, 256, read));
    EXPECT_EQ(shown, "") << "a line without a display name";
    ASSERT_EQ(read.size(), 28u);
    EXPECT_EQ(read[1].x, 96);
    EXPECT_FALSE(plan.ReadLine(kLine, shown, 27, read)) << "more vertices than the caller holds";
}

// Opens the project several times with different stored references. Each open fills the caller's
// document scale, and each unusable value is replaced on its own without failing the open.
TEST_F(PlotPlanStoreTest, TheScaleFallsBackToTenFeetToOneInch)
{
    {
        PlotPlanStore plan;
        PlotPlanScale documentScale;
        // Differs from the project's feet, so the checks can tell the document's native unit from
        // that of the store's own scale.
        documentScale.SetNativeUnits(kPlotPlanMillimeters);
        ASSERT_TRUE(plan.OpenProject(0, kProject, kScenario, documentScale));
        PlotPlanUnit unit = 0;
        double value = 0;
        documentScale.GetRealWorldReference(unit, value);
        EXPECT_EQ(unit, kPlotPlanFeet);
        EXPECT_EQ(value, 10.0);
        documentScale.GetDisplayReference(unit, value);
        EXPECT_EQ(unit, kPlotPlanInches);
        EXPECT_EQ(documentScale.GetMagnification(), 1.0);
        EXPECT_EQ(documentScale.GetNativeUnits(), kPlotPlanMillimeters) << "the document keeps its own";
        EXPECT_EQ(plan.GetScale().GetNativeUnits(), kPlotPlanFeet);
    }   // closing writes the references
    {
        CvlProject project(0, kProject, kScenario);
        double value = 0;
        CString unit;
        // Value and unit sit in one slot, so both must be usable for the reference to count.
        ASSERT_TRUE(project.GetValue("__vl_Plot_Plan_Real_World_Ref_Value", value, unit));
        EXPECT_EQ(value, 10.0);
        EXPECT_EQ(unit, "feet");
        // Both parts fall back together: the next open gives 10 feet, not 20 feet, while the valid
        // magnification of 2.5 written beside it is kept.
        ASSERT_TRUE(project.SetValue("__vl_Plot_Plan_Real_World_Ref_Value", 20.0, "yards"));
        ASSERT_TRUE(project.SetValue("__vl_Plot_Plan_Magnification_Value", 2.5));
    }
    PlotPlanStore plan;
    PlotPlanScale documentScale;
    ASSERT_TRUE(plan.OpenProject(0, kProject, kScenario, documentScale));
    PlotPlanUnit unit = 0;
    double value = 0;
    documentScale.GetRealWorldReference(unit, value);
    EXPECT_EQ(unit, kPlotPlanFeet) << "an unknown unit name";
    EXPECT_EQ(value, 10.0);
    EXPECT_EQ(documentScale.GetMagnification(), 2.5);

    {
        CvlProject project(0, kProject, kScenario);
        ASSERT_TRUE(project.SetValue("__vl_Plot_Plan_Magnification_Value", 0.0));
    }
    PlotPlanStore zero;
    // The document scale still holds 2.5 from the open before, so the 1.0 below shows that it is
    // set back and not just left alone.
    ASSERT_TRUE(zero.OpenProject(0, kProject, kScenario, documentScale));
    EXPECT_EQ(documentScale.GetMagnification(), 1.0) << "a magnification of 0 is taken as absent";

    PlotPlanStore without;
    // After a failed open the store has no project, and the reads and writes that follow answer
    // false.
    EXPECT_FALSE(without.OpenProject(0, "Nowhere", kScenario, documentScale));
    POINT point{};
    EXPECT_FALSE(without.ReadAreaLabelPos(kArea, point));
    EXPECT_FALSE(without.WriteReferenceValues());
}

TEST_F(PlotPlanStoreTest, AValueReachesTheStoredScenarioWithTheSave)
{
    {
        PlotPlanStore& plan = Open();
        const POINT path[] = {{0, 0}, {96, 0}, {96, 96}};
        ASSERT_TRUE(plan.WriteLineVertices(kLine, 3, path));
    }
    // Closes the store before the archive is written, so the references it writes on closing are
    // in the project by then.
    store.reset();
    ASSERT_TRUE(vlCacheArchiveProject(kProject, kProject, kScenario, kScenario, nullptr, 0, nullptr));
    // Drops the cached project, so what the test finds from here on can only come from the stored
    // scenario.
    ASSERT_TRUE(vlCacheDeleteProject(kProject, nullptr));
    // Looks for the vertex list as plain bytes in the archive file, at 10 feet for each 96 pixels.
    EXPECT_NE(Bytes(platform::PathJoin(projmodel::ArchiveFolder(kProject, kScenario), "proj.tjq"))
                  .find("3;0.000000,0.000000;10.000000,0.000000;10.000000,10.000000;"),
              std::string::npos);

    // Loads the scenario again from storage. Reading the line back then covers the whole way from
    // pixels to text to file and back.
    ASSERT_TRUE(vlCacheCreateProject(kProject, kScenario, 0, nullptr));
    PlotPlanStore& reopened = Open();
    CString shown;
    std::vector<POINT> read;
    ASSERT_TRUE(reopened.ReadLine(kLine, shown, 256, read));
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[2].x, 96);
    EXPECT_EQ(read[2].y, 96);
}

} // namespace
