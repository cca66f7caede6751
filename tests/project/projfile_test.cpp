// Component and area records: reading a component's card text (one slot with its additional
// cards, or numbered chunks behind a count line), stripping it from a loaded slot list, the free
// test of an area's display name and unique record names.
#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "platform/atomicfile.h"
#include "project/projfile.h"
#include "tests/platform/scratch_current_folder.h"

#include <gtest/gtest.h>

#include <string>
#include <string_view>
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
        // The file is made anew, so slots from an earlier case cannot mix with those of this one.
        ASSERT_EQ(_vl_af3_11("proj"), OBJF_OK);
        ASSERT_NE(_vl_ld_20("proj", record), 0);
        for (const auto& [slot, value] : slots)
            ASSERT_NE(_vl_ld_13("proj", record, slot, value.c_str()), 0);
        ASSERT_NE(_vl_ld_34("proj"), 0);
    }

    // Lives as long as the test, so every use of the bare name in it means the same file.
    ScratchCurrentFolder m_folder;
};

// A record's slots in the order they are written, and the text that should come out of them.
struct CardCase
{
    const char* what;
    std::vector<std::pair<const char*, std::string>> slots;
    std::string expected;
};

TEST_F(CardTextTest, LayoutsGiveTheWholeText)
{
    // Ten chunks of this size and a short last one make more than 60000 characters, which would
    // show a fixed limit on the text or a stop after nine chunks.
    const std::string longChunk(6000, 'x');
    // The first line of "cards-1" states the number of chunks and is not part of the text. Chunks
    // may break in mid-line, so they are joined with nothing between them: "A 1\nB", " 2\nC" and "
    // 3" become "A 1\nB 2\nC 3". The count is an upper limit and not a promise, so 999999999 must
    // end after the chunks that exist.
    const CardCase cases[] = {
        {"one slot", {{"cards", "A 1\nB 2"}}, "A 1\nB 2"},
        {"additional cards on a line of their own", {{"cards", "A 1"}, {"__$$__ALL_NB_CARDS_", "N 9"}}, "A 1\nN 9"},
        {"a text that ends its line gets no second line break", {{"cards", "A 1\n"}, {"__$$__ALL_NB_CARDS_", "N 9"}}, "A 1\nN 9"},
        {"chunks joined after the count line", {{"cards-1", "3\nA 1\nB"}, {"cards-2", " 2\nC"}, {"cards-3", " 3"}},
         "A 1\nB 2\nC 3"},
        {"chunks past the stated count are not read", {{"cards-1", "1\nA"}, {"cards-2", "B"}}, "A"},
        {"a count beyond the chunks reads the chunks there are",
         {{"cards-1", "999999999\nA"}, {"cards-2", "B"}}, "AB"},
        {"a missing chunk reads as empty", {{"cards-1", "4\nA"}, {"cards-3", "C"}, {"cards-4", "D"}}, "ACD"},
        {"chunks are read in number order", {{"cards-1", "3\nA"}, {"cards-3", "C"}, {"cards-2", "B"}}, "ABC"},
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
        // This call loads the file and releases it by itself, so it starts from a file that is not
        // loaded; the view below needs the opposite.
        EXPECT_EQ(projfile_read_long_text("proj", "PUMP", text), 1) << c.what;
        EXPECT_EQ(text.str(), c.expected) << c.what;
        EXPECT_EQ(_vl_ld_57("proj"), 0) << c.what << ": loaded for the call only";
        // The same text seen in the loaded file, without a copy where it is one slot.
        ASSERT_NE(_vl_ld_31("proj"), 0);
        // Text spread over chunks has to be put together somewhere, and scratch is the place for
        // it. The view points either into the loaded file or into scratch, so it must be used
        // before the file is released and while scratch is unchanged.
        std::string scratch = "stale";
        std::string_view view = "stale";
        EXPECT_EQ(projfile_view_loaded_long_text("proj", "PUMP", scratch, view), 1) << c.what;
        EXPECT_EQ(view, c.expected) << c.what;
        ASSERT_NE(_vl_ld_33("proj"), 0);
        ASSERT_NE(_vl_ld_26("proj"), 0);
    }
}

TEST_F(CardTextTest, AMissingFileOrRecordIsAFailure)
{
    // On failure the output is cleared, so the caller cannot go on with the text of an earlier
    // component.
    CString text = "stale";
    EXPECT_EQ(projfile_read_long_text("proj", "PUMP", text), 0);
    EXPECT_EQ(text, "");
    MakeRecord("PUMP", {{"cards", "A 1"}});
    // The file exists now but not the record. The call fails and must still release what it
    // loaded.
    EXPECT_EQ(projfile_read_long_text("proj", "VESSEL", text), 0);
    EXPECT_EQ(_vl_ld_57("proj"), 0);
    EXPECT_EQ(projfile_read_long_text("proj", "", text), 0) << "no record means none, not the selected one";
    std::string scratch;
    std::string_view view = "stale";
    // The view function does not load the file for the caller, since nothing would then keep alive
    // the text it points to.
    EXPECT_EQ(projfile_view_loaded_long_text("proj", "PUMP", scratch, view), 0) << "the file is not loaded";
    EXPECT_EQ(view, "");
    ASSERT_NE(_vl_ld_31("proj"), 0);
    // A failed lookup leaves the loaded file usable: the next call finds "PUMP" in it.
    EXPECT_EQ(projfile_view_loaded_long_text("proj", "VESSEL", scratch, view), 0);
    EXPECT_EQ(projfile_view_loaded_long_text("proj", "PUMP", scratch, view), 1);
    EXPECT_EQ(view, "A 1");
    ASSERT_NE(_vl_ld_33("proj"), 0);
}

// Copies the list into a vector so that a whole list is compared in one step, order included.
std::vector<std::string> Entries(const CStrList& list)
{
    std::vector<std::string> entries;
    for (int i = 0; i < list.GetCount(); ++i)
        entries.push_back(list.GetAt(i).str());
    return entries;
}

TEST(StripCardTextTest, EveryCardSlotLeavesTheList)
{
    CStrList names;
    CStrList values;
    for (const char* name : {"CpUserTag", "cards", "__CLASS_ID__"})
        list2_add_slot_value(&names, &values, name, CString(name) + " value");
    // Twelve numbers include two-digit ones, and the gap at 5 shows that the search does not stop
    // at the first chunk missing.
    for (int n = 1; n <= 12; ++n) {
        if (n == 5)
            continue;   // a gap does not end the stripping
        CString chunk;
        chunk.Format("cards-%d", n);
        list2_add_slot_value(&names, &values, chunk, "chunk");
    }
    // These look like chunk names but are none: the number must start at 1, be written without a
    // leading zero and follow "cards-" in small letters. They have to stay in the list.
    for (const char* name : {"cards-0", "cards-x", "cards-01", "Cards-2", "Length"})
        list2_add_slot_value(&names, &values, name, CString(name) + " value");

    // A list of names without values, in which "cards-11" stands without the chunks between it and
    // "cards-1".
    CStrList namesAlone;
    namesAlone.AddTextList("cards\ncards-1\ncards-11\n__CLASS_ID__\nLength", '\n');

    EXPECT_EQ(projfile_delete_long_text(&names, &values), 1);
    const std::vector<std::string> kept{"CpUserTag", "cards-0", "cards-x", "cards-01", "Cards-2", "Length"};
    EXPECT_EQ(Entries(names), kept);
    // Each value was stored as its name followed by " value", so a value removed from the wrong
    // place would break the pairing here.
    std::vector<std::string> keptValues;
    for (const std::string& name : kept)
        keptValues.push_back(name + " value");
    EXPECT_EQ(Entries(values), keptValues) << "values leave with their names";

    // The list of values may be left out, but the list of names may not: null there answers 0.
    EXPECT_EQ(projfile_delete_long_text(&namesAlone, nullptr), 1);
    EXPECT_EQ(Entries(namesAlone), (std::vector<std::string>{"Length"}));
    EXPECT_EQ(projfile_delete_long_text(nullptr, &values), 0);
}

// Adds nothing to the card text fixture; it gives the area and record name tests the same fresh
// folder under a suite name of their own.
class AreaRecordTest : public CardTextTest
{
};

TEST_F(AreaRecordTest, DisplayNameFreeUnlessAnotherAreaBearsIt)
{
    ASSERT_EQ(_vl_af3_11("proj"), OBJF_OK);
    EXPECT_EQ(projfile_area_name_free("proj", "", "Reactor area"), 1) << "no display names kept yet";
    ASSERT_NE(_vl_ld_20("proj", "Area display names"), 0);
    // One record keeps all display names, with the area as the slot and its display name as the
    // value. The tests below ask whether a slot other than the area's own holds the wanted name.
    ASSERT_NE(_vl_ld_13("proj", "Area display names", "A1", "Reactor area"), 0);
    ASSERT_NE(_vl_ld_13("proj", "Area display names", "A2", "Utilities"), 0);

    EXPECT_EQ(projfile_area_name_free("proj", "", "Reactor area"), 0) << "a new area";
    EXPECT_EQ(projfile_area_name_free("proj", "A1", "Reactor area"), 1) << "an area keeps its own name";
    EXPECT_EQ(projfile_area_name_free("proj", "A2", "Reactor area"), 0) << "renamed to another's name";
    // Null stands for a new area just as the empty string does.
    EXPECT_EQ(projfile_area_name_free("proj", nullptr, "Storage"), 1);
    _vl_af3_5("proj");
}

TEST_F(AreaRecordTest, UniqueRecordNames)
{
    // A taken name gets a marker "#n#" after its first fourteen characters, and the rest follows:
    // "CENTRIFUGAL PU-1" becomes "CENTRIFUGAL PU#1#-1", then #2# and #3# until one is free. A
    // marker already at that place is replaced, so markers do not pile up. It must be a number
    // from 1 on, so "#A#" and "#0#" count as ordinary text and are kept behind the new marker.
    const struct
    {
        const char* what;
        std::vector<const char*> taken;
        const char* displayName;
        const char* expected;
    } cases[] = {
        {"a free long name is used whole", {}, "CENTRIFUGAL PUMP P-101", "CENTRIFUGAL PUMP P-101"},
        {"fourteen characters taken get the first marker", {"HEAT EXCHANGER"}, "HEAT EXCHANGER", "HEAT EXCHANGER#1#"},
        {"the first free marker", {"CENTRIFUGAL PU-1", "CENTRIFUGAL PU#1#-1", "CENTRIFUGAL PU#2#-1"},
         "CENTRIFUGAL PU-1", "CENTRIFUGAL PU#3#-1"},
        {"a marker in the name is replaced, not repeated", {"CENTRIFUGAL PU#1#MP"}, "CENTRIFUGAL PU#1#MP",
         "CENTRIFUGAL PU#2#MP"},
        {"a hash that is no marker stays", {"CENTRIFUGAL PU#A#1"}, "CENTRIFUGAL PU#A#1", "CENTRIFUGAL PU#1##A#1"},
        {"marker 0 is no marker", {"CENTRIFUGAL PU#0#X"}, "CENTRIFUGAL PU#0#X", "CENTRIFUGAL PU#1##0#X"},
    };
    for (const auto& c : cases) {
        ASSERT_EQ(_vl_af3_11("proj"), OBJF_OK);
        // The taken records are added to the open file and not written out first, so the search
        // has to look at the loaded content.
        for (const char* record : c.taken)
            ASSERT_EQ(_vl_af3_12("proj", record), OBJF_OK);
        CString name = "preset";
        EXPECT_EQ(projfile_make_unique_name("proj", c.displayName, name), 1) << c.what;
        EXPECT_EQ(name, c.expected) << c.what;
        EXPECT_EQ(_vl_ld_57("proj"), 0) << c.what << ": written back and closed";
        ASSERT_NE(_vl_ld_26("proj"), 0);
    }
}

// A name shorter than fourteen characters has no place for the marker. The answer is 0, the
// caller's string keeps its value, and the file is not closed, so the caller must still release
// it.
TEST_F(AreaRecordTest, ShortNamesAreLeftToTheCaller)
{
    ASSERT_EQ(_vl_af3_11("proj"), OBJF_OK);
    CString name = "PUMP-7";
    EXPECT_EQ(projfile_make_unique_name("proj", "PUMP", name), 0);
    EXPECT_EQ(name, "PUMP-7");
    EXPECT_NE(_vl_ld_57("proj"), 0) << "the file stays open";
    _vl_af3_5("proj");
}

TEST_F(AreaRecordTest, FindingAUniqueNameLeavesTheFileLoadedAndUnwritten)
{
    ASSERT_EQ(_vl_af3_11("proj"), OBJF_OK);
    ASSERT_EQ(_vl_af3_4("proj"), OBJF_OK);
    // The bytes on disk are kept as the yardstick, taken before the new record is added in memory.
    const std::string written = platform::ReadWholeFile("proj.tjq").value_or("<none>");
    ASSERT_EQ(_vl_af3_2("proj"), OBJF_OK);
    ASSERT_EQ(_vl_af3_12("proj", "HEAT EXCHANGER"), OBJF_OK);
    CString name;
    // Unlike projfile_make_unique_name, this call searches without writing back or closing, so it
    // suits a caller that is still changing the file.
    EXPECT_EQ(projfile_find_unique_name("proj", "HEAT EXCHANGER", name), 1);
    EXPECT_EQ(name, "HEAT EXCHANGER#1#") << "the unwritten record counts";
    EXPECT_NE(_vl_ld_57("proj"), 0) << "still loaded";
    EXPECT_EQ(platform::ReadWholeFile("proj.tjq").value_or("<none>"), written) << "nothing written";
    _vl_af3_5("proj");
}

TEST_F(AreaRecordTest, UniqueNameWithTenThousandTaken)
{
    ASSERT_EQ(_vl_af3_11("proj"), OBJF_OK);
    ASSERT_EQ(_vl_af3_12("proj", "VERTICAL VESSEL V-1"), OBJF_OK);
    // With the plain name this makes ten thousand taken records, markers 1 to 9999. The next free
    // marker has five digits, so its width may not be fixed.
    for (int n = 1; n < 10000; ++n) {
        CString record;
        record.Format("VERTICAL VESSE#%d#L V-1", n);
        ASSERT_EQ(_vl_af3_12("proj", record), OBJF_OK);
    }
    CString name;
    EXPECT_EQ(projfile_make_unique_name("proj", "VERTICAL VESSEL V-1", name), 1);
    // "VERTICAL VESSE" is the fourteen characters before the marker; the remaining "L V-1" follows
    // it unshortened.
    EXPECT_EQ(name, "VERTICAL VESSE#10000#L V-1");
}

} // namespace
