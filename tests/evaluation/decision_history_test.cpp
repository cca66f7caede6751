// The decision analysis's history in the project object file: the action text, its damaged
// forms, the texts it cannot keep, and the numbered actions with their areas.
#include "imports/project_dialog/decision_history.h"

#include "imports/object_file/object_file.h"
#include "tests/platform/scratch_current_folder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

namespace {

using namespace decisionhistory;

// The date is passed in as finished text and lands in the action unchanged, which lets the tests
// compare whole actions literally.
constexpr const char* kDate = "Tuesday, December 15, 2026";

// The zero fill matters beyond the terminator: ExpectSameChoices compares raw bytes, so leftovers
// behind a shorter text would make equal records differ. Text is cut to size - 1 characters.
void SetText(char* field, std::size_t size, const std::string& text)
{
    std::memset(field, 0, size);
    std::memcpy(field, text.data(), std::min(text.size(), size - 1));
}

// The caller owns the record and wraps it in a unique_ptr. A plain new may leave the bytes unset,
// so they are cleared, padding included, which the byte comparison in ExpectSameChoices relies on.
DECISION_TESSARY* NewRecord()
{
    auto* record = new DECISION_TESSARY;
    std::memset(record, 0, sizeof *record);
    return record;
}

// A relocation to another site with capacity scaling, a capital report and two areas.
std::unique_ptr<DECISION_TESSARY> SampleRecord()
{
    std::unique_ptr<DECISION_TESSARY> record(NewRecord());
    record->scaleByCapacity = 1;
    record->capacityPercent = 200;
    record->relocate = 1;
    SetText(record->plantLocation, sizeof record->plantLocation, "Rotterdam");
    SetText(record->engineeringLocation, sizeof record->engineeringLocation, "_Original_  Retain Unrelocated");
    record->writeCapitalReport = 1;
    SetText(record->capitalReportBase, sizeof record->capitalReportBase, "BIGGER");
    SetText(record->currencySymbol, sizeof record->currencySymbol, "EUR");
    record->exchangeRate = 0.925;
    record->escalatePlantLocation = 1;
    record->scaleByArea = 1;
    // The count says how many entries of the areas array are in use. The action text carries only
    // this count; the names and percentages go to a record of their own.
    record->numAreas = 2;
    SetText(record->areas[0].name, sizeof record->areas[0].name, "Main Area");
    record->areas[0].value = 150;
    SetText(record->areas[1].name, sizeof record->areas[1].name, "Utilities");
    record->areas[1].value = 80;
    return record;
}

// The parts of two records the history keeps.
void ExpectSameChoices(const DECISION_TESSARY& a, const DECISION_TESSARY& b, bool withAreas)
{
    // Compares all bytes in front of libraryScratch, padding and text tails included. This works
    // only for records that were zeroed first and whose texts are followed by zeros.
    EXPECT_EQ(std::memcmp(&a, &b, offsetof(DECISION_TESSARY, libraryScratch)), 0);
    EXPECT_EQ(a.scaleByArea, b.scaleByArea);
    EXPECT_EQ(a.numAreas, b.numAreas);
    // A record read back from the action text alone has the number of areas but not their names
    // and values, so that test passes false. Records loaded from the object file are compared in
    // full.
    if (!withAreas)
        return;
    for (int i = 0; i < a.numAreas; ++i) {
        EXPECT_STREQ(a.areas[i].name, b.areas[i].name) << i;
        EXPECT_EQ(a.areas[i].value, b.areas[i].value) << i;
    }
}

TEST(DecisionActionText, IsThePairListOfTheRecordAndReadsBack)
{
    const auto record = SampleRecord();
    const std::string text = ActionText(*record, kDate);
    // Flags and numbers come first, then the date, then the free texts with the two locations
    // last. A new pair of unbounded length placed before the flags could push them past the size
    // limit that the next test checks.
    EXPECT_EQ(text, "_Check_Capacity|1\n_Value_Capacity|200\n_Check_Location|1\n_Check_EPCFile|1\n"
                    "_Check_DPEReport|0\n_Value_Ex_Rate|0.925000\n_Check_Retain_Construction_Date_Duration|0\n"
                    "_Check_Escalation_Plant_Location|1\n_Check_Escalation_Engineering_Location|0\n"
                    "_Check_ScaleByArea|1\n_Value_Num_Areas|2\n_Date_Created|Tuesday, December 15, 2026\n"
                    "_Value_EPCFile|BIGGER\n_Value_Currency_Symbol|EUR\n_Value_Location|Rotterdam\n"
                    "_Value_Engineering_Location|_Original_  Retain Unrelocated");
    std::unique_ptr<DECISION_TESSARY> back(NewRecord());
    ASSERT_TRUE(ReadActionText(text, *back));
    ExpectSameChoices(*record, *back, false);
}

TEST(DecisionActionText, LongTextsNeverPushTheFlagsOut)
{
    auto record = SampleRecord();
    // The plant location is cut to 511 characters by its field, so its pair takes 16 + 511 = 527
    // of the 1024 characters allowed. What the flags and this pair leave over is too little for
    // the long engineering location, whose pair is dropped rather than shortened.
    SetText(record->plantLocation, sizeof record->plantLocation, std::string(600, 'P'));
    SetText(record->engineeringLocation, sizeof record->engineeringLocation, std::string(600, 'E'));
    const std::string text = ActionText(*record, kDate);
    EXPECT_LE(text.size(), 1024u);
    std::unique_ptr<DECISION_TESSARY> back(NewRecord());
    ASSERT_TRUE(ReadActionText(text, *back));
    EXPECT_EQ(back->capacityPercent, 200);
    EXPECT_EQ(back->numAreas, 2);
    EXPECT_EQ(std::string(back->plantLocation), std::string(511, 'P')) << "cut to its field";
    EXPECT_STREQ(back->engineeringLocation, "") << "a pair that does not fit is left out whole";
}

TEST(DecisionActionText, DamagedTextsLeaveTheRecordEmpty)
{
    // In order: a line without a bar, a flag that is no number, a decimal comma, characters after
    // a number, and a number beyond the range of a 32-bit int.
    const char* damaged[] = {
        "_Check_Capacity|1\nno bar here",
        "_Check_Capacity|yes",
        "_Value_Ex_Rate|1,5",
        "_Value_Capacity|200 %",
        "_Value_Num_Areas|99999999999",
    };
    for (const char* text : damaged) {
        std::unique_ptr<DECISION_TESSARY> record(NewRecord());
        EXPECT_FALSE(ReadActionText(text, *record)) << text;
        // The first text sets the capacity flag in a valid pair before its broken line, so a 0
        // here shows that pairs read before the damage are not kept either.
        EXPECT_EQ(record->scaleByCapacity, 0) << text;
    }
    std::unique_ptr<DECISION_TESSARY> record(NewRecord());
    // Three cases that are accepted: an unknown key is skipped, a count of 5000 is lowered to the
    // array's size, and only the first bar of a line parts key from value, so "A|B" is read whole.
    EXPECT_TRUE(ReadActionText("_Some_Later_Key|x\n_Value_Num_Areas|5000\n_Value_EPCFile|A|B", *record));
    EXPECT_EQ(record->numAreas, kDecisionMaxAreas) << "never more areas than the record holds";
    EXPECT_STREQ(record->capitalReportBase, "A|B");
}

TEST(DecisionActionText, TextsWithBarsOrLineBreaksAreRefusedByField)
{
    // The last column is the name the user gets to see, and an empty one means that all texts can
    // be kept. Carriage return and line feed both count as line breaks. An area is reported as
    // "Area", without saying which one.
    const struct
    {
        const char* plant;
        const char* currency;
        const char* area;
        const char* refused;
    } cases[] = {
        {"Rotterdam", "EUR", "Main Area", ""},
        {"Rotterdam|NL", "EUR", "Main Area", "Plant location"},
        {"Rotterdam", "E\nUR", "Main Area", "Currency symbol"},
        {"Rotterdam", "EUR", "Main\rArea", "Area"},
    };
    for (const auto& c : cases) {
        auto record = SampleRecord();
        SetText(record->plantLocation, sizeof record->plantLocation, c.plant);
        SetText(record->currencySymbol, sizeof record->currencySymbol, c.currency);
        SetText(record->areas[0].name, sizeof record->areas[0].name, c.area);
        EXPECT_EQ(FieldUnfitForHistory(*record), c.refused) << c.plant << c.currency << c.area;
    }
}

// ---- The history in the project object file ----

class DecisionHistoryTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // "proj" is a relative name, so the file lands in the current folder, which m_folder has
        // set up by now. The two calls after it are those of Reload, so a test starts from what is
        // on disk.
        ASSERT_EQ(_vl_af3_11("proj"), OBJF_OK);
        ASSERT_NE(_vl_ld_34("proj"), 0);
        ASSERT_NE(_vl_ld_32("proj"), 0);
    }
    void TearDown() override { _vl_ld_34("proj"); }

    // Writes and reloads "proj", so what follows reads the disk.
    void Reload()
    {
        ASSERT_NE(_vl_ld_34("proj"), 0);
        ASSERT_NE(_vl_ld_32("proj"), 0);
    }
    std::string Slot(const char* record, const std::string& slot)
    {
        CString value;
        _vl_ld_10("proj", record, slot.c_str(), value, "<none>");
        return value.str();
    }

    // As a member it is built before SetUp and destroyed after TearDown, so the folder still
    // stands when TearDown makes its last call on "proj".
    ScratchCurrentFolder m_folder;
};

TEST_F(DecisionHistoryTest, TheFirstRunStartsEmptyAndStoresActionOneWithItsAreas)
{
    std::unique_ptr<DECISION_TESSARY> record(NewRecord());
    // Starts at -1 so that the 0 checked below must have been written by LoadLastAction. Its
    // result says whether an action was loaded; the number is handed on to StoreAction.
    int number = -1;
    EXPECT_EQ(LoadLastAction("proj", *record, number), 0);
    EXPECT_EQ(number, 0);

    const auto chosen = SampleRecord();
    // The number goes in as the last action's and comes out as the new one's, here from 0 to 1.
    ASSERT_EQ(StoreAction("proj", *chosen, number, kDate), 1);
    EXPECT_EQ(number, 1);
    Reload();
    EXPECT_EQ(Slot("_Tessary_Actions", "_Last_Action"), "_Action 1");
    EXPECT_EQ(Slot("_Tessary_Actions", "_Action 1"), ActionText(*chosen, kDate));
    // In the areas record this slot lists the area names, one a line, and each name is in turn the
    // slot that holds the area's percentage.
    EXPECT_EQ(Slot("_Tessary_Actions_Areas", "_Last_Action"), "Main Area\nUtilities");
    EXPECT_EQ(Slot("_Tessary_Actions_Areas", "Utilities"), "80");

    ASSERT_EQ(LoadLastAction("proj", *record, number), 1);
    EXPECT_EQ(number, 1);
    ExpectSameChoices(*chosen, *record, true);
}

TEST_F(DecisionHistoryTest, StoringAction1025RemovesAction1)
{
    ASSERT_NE(_vl_ld_20("proj", "_Tessary_Actions"), 0);
    // Builds a full history of 1024 actions by hand. LoadLastAction takes 1024 from the
    // _Last_Action slot, so the next store writes 1025 and removes 1025 - 1024 = 1.
    for (int n = 1; n <= 1024; ++n)
        ASSERT_NE(_vl_ld_13("proj", "_Tessary_Actions", ("_Action " + std::to_string(n)).c_str(), "_Check_Capacity|0"), 0);
    ASSERT_NE(_vl_ld_13("proj", "_Tessary_Actions", "_Last_Action", "_Action 1024"), 0);

    std::unique_ptr<DECISION_TESSARY> record(NewRecord());
    int number = 0;
    ASSERT_EQ(LoadLastAction("proj", *record, number), 1);
    ASSERT_EQ(StoreAction("proj", *SampleRecord(), number, kDate), 1);
    EXPECT_EQ(number, 1025);
    EXPECT_EQ(Slot("_Tessary_Actions", "_Action 1"), "<none>");
    // Only the oldest action goes; its neighbour keeps its text.
    EXPECT_EQ(Slot("_Tessary_Actions", "_Action 2"), "_Check_Capacity|0");
    EXPECT_EQ(Slot("_Tessary_Actions", "_Last_Action"), "_Action 1025");
}

TEST_F(DecisionHistoryTest, ADamagedActionStartsEmptyWithoutOverwritingTheHistory)
{
    ASSERT_NE(_vl_ld_20("proj", "_Tessary_Actions"), 0);
    // The first pair is valid and the second line has no bar, so the action as a whole is refused.
    ASSERT_NE(_vl_ld_13("proj", "_Tessary_Actions", "_Action 3", "_Check_Capacity|1\nbroken"), 0);
    ASSERT_NE(_vl_ld_13("proj", "_Tessary_Actions", "_Last_Action", "_Action 3"), 0);
    std::unique_ptr<DECISION_TESSARY> record(NewRecord());
    int number = 0;
    EXPECT_EQ(LoadLastAction("proj", *record, number), 0);
    EXPECT_EQ(record->scaleByCapacity, 0);
    // The number survives although the text could not be read. The next store therefore writes
    // action 4; with a number of 0 it would begin again at action 1.
    EXPECT_EQ(number, 3);
    ASSERT_EQ(StoreAction("proj", *SampleRecord(), number, kDate), 1);
    EXPECT_EQ(Slot("_Tessary_Actions", "_Last_Action"), "_Action 4");

    // Here the slot's own text has no number to go by, so the count falls back to 0 even though
    // action 4 exists.
    ASSERT_NE(_vl_ld_13("proj", "_Tessary_Actions", "_Last_Action", "_Action x"), 0);
    EXPECT_EQ(LoadLastAction("proj", *record, number), 0);
    EXPECT_EQ(number, 0);
}

} // namespace
