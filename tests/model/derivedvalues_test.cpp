// The recalculation of a scenario's derived values: each computed from its inputs in the same
// standard-basis file, left alone while an input is not given, and nothing done for a call that
// names no basis or no units.
#include "imports/base_object/genericobject.h"
#include "imports/project_model/derivedvalues.h"
#include "tests/model/model_fixture.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

namespace {

// Year, month, day: SetStart pairs these with its arguments by position, so the order must match.
constexpr const char* kStartSlots[] = {"Estimated Start Year of Plinthwork", "Estimated Start Month of Plinthwork",
                                       "Estimated Start Day of Plinthwork"};

// Fixture around one "STD" file. Set and Get each open their own object on a record, so inputs
// reach the recalculation, which is given only a file name, through committed data, and results
// are read back afresh.
class DerivedValuesTest : public ModelTest
{
protected:
    void SetUp() override
    {
        ModelTest::SetUp();
        // Kept without an extension, as the model calls expect it; the tests that read the raw
        // bytes add ".tjq".
        m_std = platform::PathJoin(MakeScenario("Derived"), "STD");
    }

    void Set(const char* record, const char* slot, const char* value)
    {
        CvlGenericObject object(0, m_std.c_str(), record);
        ASSERT_TRUE(object.IsValid()) << record;
        ASSERT_TRUE(object.SetValue(slot, value));
        ASSERT_TRUE(object.Commit());
    }
    std::string Get(const char* record, const char* slot) const
    {
        CvlGenericObject object(0, m_std.c_str(), record);
        CString value;
        if (!object.IsValid() || !object.GetValue(slot, value))
            return "<none>";
        return value.str();
    }
    // Collects the three derived parts in one map, so a test can compare the whole start date at
    // once and notice a partly updated one.
    std::map<std::string, std::string> Schedule() const
    {
        std::map<std::string, std::string> start;
        for (const char* part : {"PsEngineeringStartYear", "PsEngineeringStartMonth", "PsEngineeringStartDay"})
            start[part] = Get("Schedule Adjustments", part);
        return start;
    }
    void SetStart(const char* year, const char* month, const char* day)
    {
        const char* parts[] = {year, month, day};
        for (int i = 0; i < 3; ++i)
            Set("Capital Costs Basis", kStartSlots[i], parts[i]);
    }

    std::string m_std;
};

TEST_F(DerivedValuesTest, EachDerivedValueFollowsItsInputsAndTheUnits)
{
    Set("Standard Basis Input File", "Currency Symbol", "EUR");
    SetStart("31", "MAR", "15");
    // Confirms the starting units, without which the change to METRIC below would prove nothing.
    ASSERT_EQ(Get("Standard Basis File Information", "Units of Measure"), "I-P");

    ASSERT_EQ(vle_calc_call_all_functions(m_std.c_str(), VLE_UNITS_METRIC, 0), 1);
    EXPECT_EQ(Get("Standard Basis File Information", "Units of Measure"), "METRIC");
    EXPECT_EQ(Get("Wage Rates General", "Currency Symbol"), "EUR");
    const std::map<std::string, std::string> expected = {
        {"PsEngineeringStartYear", "31"}, {"PsEngineeringStartMonth", "MAR"}, {"PsEngineeringStartDay", "15"}};
    EXPECT_EQ(Schedule(), expected);

    // The changes are in the file, not only in the loaded copy.
    const std::string text = Bytes(m_std + ".tjq");
    EXPECT_NE(text.find("Currency Symbol\tEUR"), std::string::npos);
    EXPECT_NE(text.find("PsEngineeringStartDay\t15"), std::string::npos);

    // Switching back shows that the units follow the argument of each call and are not set just
    // once.
    ASSERT_EQ(vle_calc_call_all_functions(m_std.c_str(), VLE_UNITS_INCH_POUND, 0), 1);
    EXPECT_EQ(Get("Standard Basis File Information", "Units of Measure"), "I-P");
}

TEST_F(DerivedValuesTest, AStartWithAPartMissingLeavesTheScheduleAsItIs)
{
    const std::map<std::string, std::string> before = Schedule();
    ASSERT_NE(before.at("PsEngineeringStartYear"), "<none>");
    // Only the month is empty. Year 31 and day 15 are given but must not be carried over on their
    // own, and the call still answers 1.
    SetStart("31", "", "15");
    ASSERT_EQ(vle_calc_call_all_functions(m_std.c_str(), VLE_UNITS_INCH_POUND, 0), 1);
    EXPECT_EQ(Schedule(), before);
}

TEST_F(DerivedValuesTest, NoBasisOrNoUnitsChangesNothing)
{
    // Leaves a change waiting: the input says EUR while the wage rates still say USD. A call that
    // wrongly recalculated would carry EUR over and be noticed.
    Set("Standard Basis Input File", "Currency Symbol", "EUR");
    // Taken after the input is committed, so any later difference in the bytes comes from the
    // calls under test.
    const std::string before = Bytes(m_std + ".tjq");
    const std::string projectFile = platform::PathJoin(platform::FolderOf(m_std), "proj");
    struct Case
    {
        const char* what;
        const char* file;
        int units;
    };
    const Case cases[] = {
        {"units of neither system", m_std.c_str(), 2},
        {"no file named", nullptr, VLE_UNITS_METRIC},
        {"a file without the standard basis", projectFile.c_str(), VLE_UNITS_METRIC},
        {"a missing file", "/nonexistent/STD", VLE_UNITS_METRIC},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Every case answers 0, and the basis file is compared after each one, so a stray write is
        // reported under the case that made it.
        EXPECT_EQ(vle_calc_call_all_functions(c.file, c.units, 0), 0);
        EXPECT_EQ(Bytes(m_std + ".tjq"), before);
        EXPECT_EQ(Get("Wage Rates General", "Currency Symbol"), "USD");
    }
}

} // namespace
