// Units of measure: exact conversions, the templates' units all known and convertible between
// the two bases, and area values carried between projects of different units.
#include "imports/base_object/genericobject.h"
#include "imports/base_object/templates.h"
#include "imports/base_object/unittable.h"
#include "imports/project_model/config.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/zovlib.h"
#include "tests/model/model_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>

using baseobj::ConvertUnits;
using baseobj::ConvertValueText;

// The tests climb from bare numbers to whole areas. The first two check conversion of numbers and
// of value texts, which hold a number, a line break and a unit. The next runs the units of
// selected templates from inch-pound to metric and back, then looks up each table row by its code.
// The AreaUnitsTest cases open projects made from templates and pass area values through an
// in-memory copy in base units (FEET for lengths), or ask a configuration item about the units of
// its slots.
TEST(UnitTableTest, ConvertsByExactDefinitionsAndRefusesWhatDoesNotConvert)
{
    struct Case
    {
        double value;
        const char* from;
        const char* to;
        // Empty means the conversion must be refused: different quantities, an unknown unit or no
        // target unit.
        std::optional<double> expected;
    };
    // Temperatures need an offset as well as a factor: (212 - 32) / 1.8 = 100, and -40 is the same
    // on both scales. For flow, 1 M3/H is 1000 L in 3600 s, hence 1 / 3.6.
    const Case cases[] = {
        {50, "FEET", "M", 15.24},
        {15.24, "M", "FEET", 50},
        {1, "MILES", "KM", 1.609344},
        {12, "INCHES", "FEET", 1},
        {25.4, "MM", "INCHES", 1},
        {1, "SF", "M2", 0.09290304},
        {1, "CF", "M3", 0.028316846592},
        {60, "GPM", "L/S", 3.785411784},
        {1, "M3/H", "L/S", 1.0 / 3.6},
        {100, "CFM", "M3/H", 169.90107955200001},
        {1, "HP", "KW", 0.74569987158227022},
        {1000, "W", "KW", 1},
        {1, "PSIG", "KPAG", 6.8947572931683609},
        {212, "DEG F", "DEG C", 100},
        {-40, "DEG C", "DEG F", -40},
        {32, "DEG F", "DEG C", 0},
        {60, "MPH", "M/S", 26.8224},
        {7, "usd", "USD", 7},   // case ignored; a unit into itself keeps the number
        {1, "FEET", "M2", std::nullopt},
        {1, "FURLONG", "M", std::nullopt},
        {1, "M", "", std::nullopt},
        {1, "USD/KWH", "USD", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.from) + " -> " + c.to);
        const std::optional<double> got = ConvertUnits(c.value, c.from, c.to);
        // Must stop the test on a mismatch, because the comparison below dereferences the result
        // whenever a number is expected.
        ASSERT_EQ(got.has_value(), c.expected.has_value());
        if (c.expected) {
            EXPECT_DOUBLE_EQ(*got, *c.expected);
        }
    }
    // Exact definitions give the decimal back where it is exact, and round trips are clean.
    EXPECT_EQ(*ConvertUnits(50, "FEET", "M"), 15.24);
    // EXPECT_EQ allows no rounding error, while EXPECT_DOUBLE_EQ above accepts a few last-place
    // units. Here 37.5 DEG C goes through 99.5 DEG F and must return as exactly 37.5.
    EXPECT_EQ(*ConvertUnits(*ConvertUnits(15, "M", "FEET"), "FEET", "M"), 15);
    EXPECT_EQ(*ConvertUnits(*ConvertUnits(37.5, "DEG C", "DEG F"), "DEG F", "DEG C"), 37.5);
}

TEST(UnitTableTest, ValueTextsConvertWithTheirOwnUnitOrTheOneGiven)
{
    EXPECT_EQ(ConvertValueText("50\nFEET", "", "M"), "15.24\nM");
    // The unit comes back as M although m was asked for, so the result does not echo the caller's
    // spelling.
    EXPECT_EQ(ConvertValueText("50", "FEET", "m"), "15.24\nM");
    EXPECT_EQ(ConvertValueText("50\nFEET", "M", "M"), "15.24\nM");   // the text's own unit wins
    // Three refusals: a text that is no number, a number with no unit from either side, and a
    // pressure asked for as a length.
    EXPECT_EQ(ConvertValueText("GRADE", "FEET", "M"), std::nullopt);
    EXPECT_EQ(ConvertValueText("50", "", "M"), std::nullopt);
    EXPECT_EQ(ConvertValueText("50\nPSIG", "", "M"), std::nullopt);
}

TEST_F(ModelTest, EveryTemplateUnitIsKnownAndConvertsToTheOtherBasis)
{
    const CvlTemplate* ipArea = CvlTemplateList::GetATemplate(VL_CLASS_AREA, 0);
    ASSERT_NE(ipArea, nullptr);
    for (const char* key : {"Area Specs", "Pipeline Area", "DVT CYLINDER", "DHT HORIZ DRUM", "DTW TRAYED",
                            "EHE FLOAT HEAD", "EHE FIXED T S", "DCP CENTRIF", "DGC CENTRIF", "PPL PIPE LINE"}) {
        const CvlTemplate* ip = CvlTemplateList::GetATemplate(key, 0);
        // The second argument picks the basis, 0 for inch-pound and 1 for metric.
        const CvlTemplate* metric = CvlTemplateList::GetATemplate(key, 1);
        ASSERT_TRUE(ip && metric) << key;
        for (const CvlTemplate::Slot& slot : ip->Slots()) {
            CString metricUnit;
            metric->GetSlotUnits(slot.name.c_str(), metricUnit);
            // Slots are paired by name, and a slot must have a unit in both bases or in neither.
            ASSERT_EQ(slot.unit.empty(), metricUnit.IsEmpty()) << key << " " << slot.name;
            if (slot.unit.empty())
                continue;
            // The round trip must return 3, which shows the two directions undo each other; the
            // metric number in between is not compared.
            const std::optional<double> there = ConvertUnits(3, slot.unit, metricUnit.str());
            ASSERT_TRUE(there) << key << " " << slot.name << " " << slot.unit << " -> " << metricUnit.str();
            EXPECT_DOUBLE_EQ(*ConvertUnits(*there, metricUnit.str(), slot.unit), 3) << key << " " << slot.name;
        }
    }
    // The installed look-up by code answers the table's names.
    for (const baseobj::UnitRow& row : baseobj::UnitTable()) {
        CString name;
        // Two rows sharing a code under different names would fail here, as one look-up can give
        // only one of them.
        ASSERT_TRUE(CvlTemplateObject::LookUpUnitInfo(row.code, name, 1)) << row.code;
        EXPECT_EQ(name.str(), row.name);
    }
    CString none;
    EXPECT_FALSE(CvlTemplateObject::LookUpUnitInfo(999, none, 1));
}

class AreaUnitsTest : public ModelTest
{
protected:
    // The main area of a new project of the template's basis.
    std::unique_ptr<CvlProject> Open(const char* name, const char* from)
    {
        // The scenario has to be on disk before the project is opened under the same names.
        MakeScenario(name, "BaseCase", from);
        auto project = std::make_unique<CvlProject>(0, name, "BaseCase");
        // An ASSERT cannot be used in a function that returns a value, so an invalid project is
        // reported but still handed to the caller.
        EXPECT_TRUE(project->IsValid());
        return project;
    }
    static std::string Value(const CvlValueObject& object, const char* slot)
    {
        CString text;
        object.GetValue(slot, text);
        return text.str();
    }
};

TEST_F(AreaUnitsTest, AreaValuesTravelInBaseUnitsAndArriveInTheTargetProjectsUnits)
{
    // Both projects are declared before the objects that receive their raw pointers, so they are
    // destroyed after them.
    auto metric = Open("Metric", "US_Metric");
    auto ip = Open("Inch", "US_IP");
    CvlProjectObject source("Main Area", 0, metric.get());
    ASSERT_TRUE(source.IsValid());
    ASSERT_EQ(Value(source, "ArAreaLength"), "15\nM");
    source.SetValue("ArAreaHeight", "4");                 // a bare number is in the project's units
    source.SetValue("ArPipeRackLength", "30\nFEET");      // a value kept in another unit
    source.SetValue("ArUtilityLengthParameter", "5\nPSIG");   // a unit of another quantity stays

    CvlGenericObjectInMemory copy(0, source.Fn().str().c_str(), "copy");
    // 15 / 0.3048 gives 49.2126 and 4 / 0.3048 gives 13.1234, while 30 FEET is already in base
    // units. The PSIG value and the plain text GRADE pass through without making the call fail.
    ASSERT_TRUE(CvlZOVLib::GetAreaValuesInBaseUOM(source, copy));
    EXPECT_EQ(Value(copy, "ArAreaLength"), "49.21259842519685\nFEET");
    EXPECT_EQ(Value(copy, "ArAreaHeight"), "13.123359580052494\nFEET");
    EXPECT_EQ(Value(copy, "ArPipeRackLength"), "30\nFEET");
    EXPECT_EQ(Value(copy, "ArUtilityLengthParameter"), "5\nPSIG");
    EXPECT_EQ(Value(copy, "ArAreaType"), "GRADE");
    EXPECT_EQ(Value(source, "ArAreaLength"), "15\nM");   // the source is read, not changed

    // Into an inch-pound area the base values go as they are; back into a metric one they give
    // the metric numbers again.
    CvlProjectObject inchArea("Main Area", 0, ip.get());
    ASSERT_TRUE(CvlZOVLib::SetAreaValuesInUOM(copy, inchArea));
    EXPECT_EQ(Value(inchArea, "ArAreaLength"), "49.21259842519685\nFEET");
    CvlProjectObject metricArea("Second", VL_CLASS_AREA, metric.get(), 1);
    ASSERT_TRUE(CvlZOVLib::SetAreaValuesInUOM(copy, metricArea));
    // The copy must carry enough digits for this to come out as 15: a text shortened to 49.2126
    // would give 15.00000048.
    EXPECT_EQ(Value(metricArea, "ArAreaLength"), "15\nM");
    EXPECT_EQ(Value(metricArea, "ArAreaHeight"), "4\nM");
    // 30 * 0.3048 = 9.144. The source kept this value in FEET inside a metric project, but on
    // arrival it takes the target project's unit.
    EXPECT_EQ(Value(metricArea, "ArPipeRackLength"), "9.144\nM");
    EXPECT_EQ(Value(metricArea, "ArUtilityLengthParameter"), "5\nPSIG");
    EXPECT_EQ(Value(metricArea, "ArAreaType"), "GRADE");

    // An inch-pound area's own values are its base values.
    CvlGenericObjectInMemory fromInch(0, inchArea.Fn().str().c_str(), "copy2");
    inchArea.SetValue("ArAreaWidth", "50");
    ASSERT_TRUE(CvlZOVLib::GetAreaValuesInBaseUOM(inchArea, fromInch));
    EXPECT_EQ(Value(fromInch, "ArAreaWidth"), "50\nFEET");
    ASSERT_TRUE(CvlZOVLib::SetAreaValuesInUOM(fromInch, metricArea));
    EXPECT_EQ(Value(metricArea, "ArAreaWidth"), "15.24\nM");

    // Opened without the final 1 that the Second area was given, this object is refused both as
    // source and as target.
    CvlProjectObject missing("No Such Area", VL_CLASS_AREA, metric.get());
    EXPECT_FALSE(CvlZOVLib::GetAreaValuesInBaseUOM(missing, copy));
    EXPECT_FALSE(CvlZOVLib::SetAreaValuesInUOM(copy, missing));
}

TEST_F(AreaUnitsTest, ConfigurationSlotsTellTheirQuantityAndUnitCode)
{
    auto project = Open("Plant", "US_Metric");
    CvlProjectConfigItem item(0, 2231, "STD", nullptr, "Probe", "Plant", "BaseCase", 1);
    ASSERT_TRUE(item.IsValid());
    item.SetValue("Length", 3, "M");
    item.SetValue("Rate", 2, "USD/KWH");
    item.SetValue("Name", "x");
    struct Case
    {
        const char* slot;
        int answer, hasUnits;
        const char* type;
        int code;
    };
    // Rate shows that a slot can have a unit and still report no quantity and code 0. Missing
    // differs from Name only in the answer, 0 instead of 1.
    for (const Case& c : {Case{"Length", 1, 1, "LENGTH", 2}, Case{"Rate", 1, 1, "", 0}, Case{"Name", 1, 0, "", 0},
                          Case{"Missing", 0, 0, "", 0}}) {
        // Declared inside the loop so that the code 2 and LENGTH from the first row cannot leak
        // into later ones.
        int hasUnits = 0, code = 0;
        CString type, factor;
        EXPECT_EQ(item.GetUOMSlotInfo(c.slot, hasUnits, type, factor, code), c.answer) << c.slot;
        EXPECT_EQ(hasUnits, c.hasUnits) << c.slot;
        EXPECT_EQ(type.str(), c.type) << c.slot;
        EXPECT_EQ(code, c.code) << c.slot;
        EXPECT_EQ(factor.str(), "") << c.slot;
    }
    // A custom unit's conversion factor is kept beside it.
    item.SetValue("Length Factor", "3.2808");
    int hasUnits = 0, code = 0;
    CString type, factor;
    ASSERT_TRUE(item.GetUOMSlotInfo("Length", hasUnits, type, factor, code));
    EXPECT_EQ(factor.str(), "Length Factor");
    // The variable still holds "Length Factor" from the call before, so the empty text expected
    // next proves that the call clears it.
    ASSERT_TRUE(item.GetUOMSlotInfo("Name", hasUnits, type, factor, code));
    EXPECT_EQ(factor.str(), "");
}
