// The block id registry: numbers from 100, searches by key and by number, a full registry, and
// the process-utility test over a small "UTILITY" object file.
#include "diagrams/blockidregistry.h"
#include "diagrams/processutility.h"

#include "imports/base_object/odb.h"
#include "imports/object_file/object_file.h"
#include "tests/platform/scratch_current_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <unistd.h>

namespace {

TEST(BlockIdRegistry, NumbersEntriesFrom100AndFindsThemByKeyAndByNumber)
{
    BlockIdRegistry registry;
    registry.Init();
    EXPECT_EQ(registry.NextNumber(), 100);
    EXPECT_EQ(registry.RegisterLabel("S1"), 1);
    EXPECT_EQ(registry.RegisterArrow("S1"), 1);     // LEFT mark of a stream open at both ends
    EXPECT_EQ(registry.RegisterArrow("S1"), 1);     // RIGHT mark, same key
    EXPECT_EQ(registry.RegisterLabel("XS1"), 1);
    EXPECT_EQ(registry.Text(), "L#S1|100;A#S1|101;A#S1|102;L#XS1|103;");
    EXPECT_EQ(registry.NextNumber(), 104);

    EXPECT_EQ(registry.FindLabel("S1"), 100);      // not L#XS1, whose name ends the same
    EXPECT_EQ(registry.FindArrow("S1"), 101);      // the first of two entries under one key
    EXPECT_EQ(registry.FindLabel("XS1"), 103);
    EXPECT_EQ(registry.Find("S1"), 100);           // a bare name: the first key ending with it
    EXPECT_EQ(registry.FindLabel("S2"), 0);

    EXPECT_EQ(registry.NameOf(102).value_or("<none>").str(), "S1");
    EXPECT_EQ(registry.NameOf(103).value_or("<none>").str(), "XS1");
    EXPECT_FALSE(registry.NameOf(99).has_value());
}

TEST(BlockIdRegistry, AFullRegistryRefusesAndTheNextEntryGetsTheNumberNobodyHas)
{
    BlockIdRegistry registry;
    // "L#S1|100;" is 9 bytes: with its null it needs 10.
    registry.Init(9);
    EXPECT_EQ(registry.RegisterLabel("S1"), 0);     // would end exactly at the capacity
    EXPECT_EQ(registry.Text(), "");
    registry.Init(10);
    EXPECT_EQ(registry.RegisterLabel("S1"), 1);
    EXPECT_EQ(registry.RegisterLabel("S2"), 0);
    EXPECT_EQ(registry.NextNumber(), 101);

    registry.Init(64);
    EXPECT_EQ(registry.RegisterLabel("S1"), 1);
    EXPECT_EQ(registry.RegisterLabel(std::string(60, 'L').c_str()), 0);
    EXPECT_EQ(registry.RegisterArrow("S1"), 1);
    EXPECT_EQ(registry.NameOf(101).value_or("<none>").str(), "S1");
}

TEST(BlockIdRegistry, NamesThatWouldBreakTheTextAreRefusedAndLongNamesAreKept)
{
    BlockIdRegistry registry;
    registry.Init();
    EXPECT_EQ(registry.RegisterLabel("A|B"), 0);
    EXPECT_EQ(registry.RegisterArrow("A;B"), 0);
    EXPECT_EQ(registry.Text(), "");
    const std::string longName(300, 'N');
    EXPECT_EQ(registry.RegisterLabel(longName.c_str()), 1);
    EXPECT_EQ(registry.FindLabel(longName.c_str()), 100);
    EXPECT_EQ(registry.NameOf(100).value_or("<none>").str(), longName);
}

// A fresh current folder holding the "UTILITY" file and an object file of project objects.
class ProcessUtility : public ::testing::Test
{
protected:
    void SetUp() override
    {
        MakeRecord("UTILITY", "Process Utilities Description",
                   {{"1", "Cooling Water"}, {"2", "Steam - Low Pressure"}});
        MakeRecord("OBJS", "CW1", {{"DESCRIPTION", "cooling water   \nsupplied by the site"}});
        MakeRecord("OBJS", "P1", {{"DESCRIPTION", "Centrifugal pump"}});
        MakeRecord("OBJS", "E1", {{"DESCRIPTION", ""}});
    }

    void MakeRecord(const char* file, const char* record, std::initializer_list<std::pair<const char*, const char*>> slots)
    {
        if (!_vl_ld_32(file)) {
            ASSERT_EQ(_vl_af3_11(file), OBJF_OK);
        }
        ASSERT_NE(_vl_ld_20(file, record), 0);
        for (const auto& [slot, value] : slots)
            ASSERT_NE(_vl_ld_13(file, record, slot, value), 0);
        ASSERT_NE(_vl_ld_34(file), 0);
    }

    ScratchCurrentFolder m_folder;
};

TEST_F(ProcessUtility, TheFirstLineOfTheDescriptionWithoutBlanksIsComparedWithoutCase)
{
    CvlODB objects("OBJS");
    ASSERT_TRUE(objects.IsValid());
    EXPECT_TRUE(IsProcessUtilityObject(&objects, 0, "CW1"));
    EXPECT_FALSE(IsProcessUtilityObject(&objects, 0, "P1"));
    EXPECT_FALSE(IsProcessUtilityObject(&objects, 0, "E1"));        // empty description
    EXPECT_FALSE(IsProcessUtilityObject(&objects, 0, "NOPE"));
    EXPECT_FALSE(IsProcessUtilityObject(&objects, 0, ""));
    EXPECT_FALSE(IsProcessUtilityObject(nullptr, 0, "CW1"));
    // The test leaves no hold on the utility file behind.
    EXPECT_EQ(_vl_ld_57("UTILITY"), 0);
}

TEST_F(ProcessUtility, WithoutTheUtilityFileNothingIsAUtility)
{
    ASSERT_NE(_vl_ld_26("UTILITY"), 0);
    CvlODB objects("OBJS");
    EXPECT_FALSE(IsProcessUtilityObject(&objects, 0, "CW1"));
}

} // namespace
