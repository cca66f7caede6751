// Reading a component's card text from its record: one slot with its additional cards, or
// numbered chunks behind a count line.
#include "imports/object_file/object_file.h"
#include "project/projfile.h"
#include "tests/platform/scratch_current_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

// Every test works in a fresh current folder, where the bare name "proj" lands.
class CardTextTest : public ::testing::Test
{
protected:
    // The object file "proj" with one record holding the slots, written and released.
    static void MakeRecord(const char* record, const std::vector<std::pair<const char*, std::string>>& slots)
    {
        ASSERT_EQ(_vl_af3_11("proj"), OBJF_OK);
        ASSERT_NE(_vl_ld_20("proj", record), 0);
        for (const auto& [slot, value] : slots)
            ASSERT_NE(_vl_ld_13("proj", record, slot, value.c_str()), 0);
        ASSERT_NE(_vl_ld_34("proj"), 0);
    }

    ScratchCurrentFolder m_folder;
};

struct CardCase
{
    const char* what;
    std::vector<std::pair<const char*, std::string>> slots;
    std::string expected;
};

TEST_F(CardTextTest, LayoutsGiveTheWholeText)
{
    const std::string longChunk(6000, 'x');
    const CardCase cases[] = {
        {"one slot", {{"cards", "A 1\nB 2"}}, "A 1\nB 2"},
        {"additional cards on a line of their own", {{"cards", "A 1"}, {"__$$__ALL_NB_CARDS_", "N 9"}}, "A 1\nN 9"},
        {"a text that ends its line gets no second line break", {{"cards", "A 1\n"}, {"__$$__ALL_NB_CARDS_", "N 9"}}, "A 1\nN 9"},
        {"chunks joined after the count line", {{"cards-1", "3\nA 1\nB"}, {"cards-2", " 2\nC"}, {"cards-3", " 3"}},
         "A 1\nB 2\nC 3"},
        {"chunks past the stated count are not read", {{"cards-1", "1\nA"}, {"cards-2", "B"}}, "A"},
        {"a count beyond the chunks ends at the first missing one",
         {{"cards-1", "999999999\nA"}, {"cards-2", "B"}}, "AB"},
        {"eleven chunks are read whole",
         {{"cards-1", "11\n" + longChunk}, {"cards-2", longChunk}, {"cards-3", longChunk}, {"cards-4", longChunk},
          {"cards-5", longChunk}, {"cards-6", longChunk}, {"cards-7", longChunk}, {"cards-8", longChunk},
          {"cards-9", longChunk}, {"cards-10", longChunk}, {"cards-11", "end"}},
         std::string(60000, 'x') + "end"},
        {"no card text", {{"CpUserTag", "P-1"}}, ""},
    };
    for (const CardCase& c : cases) {
        MakeRecord("PUMP", c.slots);
        CString text = "stale";
        EXPECT_EQ(projfile_read_long_text("proj", "PUMP", text), 1) << c.what;
        EXPECT_EQ(text.str(), c.expected) << c.what;
        EXPECT_EQ(_vl_ld_57("proj"), 0) << c.what << ": loaded for the call only";
        ASSERT_NE(_vl_ld_26("proj"), 0);
    }
}

TEST_F(CardTextTest, AMissingFileOrRecordIsAFailure)
{
    CString text = "stale";
    EXPECT_EQ(projfile_read_long_text("proj", "PUMP", text), 0);
    EXPECT_EQ(text, "");
    MakeRecord("PUMP", {{"cards", "A 1"}});
    EXPECT_EQ(projfile_read_long_text("proj", "VESSEL", text), 0);
    EXPECT_EQ(_vl_ld_57("proj"), 0);
    EXPECT_EQ(projfile_read_long_text("proj", "", text), 0) << "no record means none, not the selected one";
}

} // namespace
