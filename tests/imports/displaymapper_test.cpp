// The display-name map: pairs kept in memory, written beside the project and read back.
#include "imports/display_name/displaymapper.h"

#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

namespace {

// Works the map's static functions through open, add, store, clean and reopen, in a temporary
// folder that belongs to the test. The map is one state shared by the whole process, so TearDown
// cleans it to keep pairs from leaking into the next test. A round trip also cleans before
// reopening, which proves that the pairs come from disk and not from memory. Lookups go through
// Shown, which folds hit or miss and the text into one string.
class DisplayMapperTest : public ::testing::Test
{
protected:
    void TearDown() override { DisplayMapper::Clean(); }

    std::string MapFile() const { return m_folder.Path("displaynames.dat"); }
    static std::string Shown(const char* name)
    {
        // The seed shows what a failed lookup does to the caller's string: "none (untouched)"
        // means not found and left alone.
        CString text = "untouched";
        return DisplayMapper::GetNodeData(name, text) ? text.str() : "none (" + text.str() + ")";
    }

    UniqueTempFolder m_folder{"display-names"};
};

TEST_F(DisplayMapperTest, PairsComeBackFromTheProjectFolder)
{
    // Holds the characters that would break a line of name, tab and text, plus the backslash that
    // escapes them, and serves as both name and text.
    const std::string tricky = "a\tb\\c\nd\re";
    ASSERT_EQ(DisplayMapper::OpenCreate(m_folder.Root().c_str()), 1);
    EXPECT_FALSE(platform::FileExists(MapFile())) << "a new map is written at the first Store";
    ASSERT_EQ(DisplayMapper::AddNode("S1", "Feed"), 1);
    ASSERT_EQ(DisplayMapper::AddNode(tricky.c_str(), tricky.c_str()), 1);
    ASSERT_EQ(DisplayMapper::AddNode("S2", "Old"), 1);
    ASSERT_EQ(DisplayMapper::AddNode("S2", "Product"), 1);
    ASSERT_EQ(DisplayMapper::AddNode("S3", "Gone"), 1);
    // An empty text removes the pair: after reopening, S3 is missing, not present with an empty
    // text.
    ASSERT_EQ(DisplayMapper::AddNode("S3", ""), 1);
    // An overlong text is accepted and cut, so 600 characters come back as kMaxDisplayText of
    // them.
    ASSERT_EQ(DisplayMapper::AddNode("S4", std::string(600, 'x').c_str()), 1);
    ASSERT_EQ(DisplayMapper::Store(), 1);
    DisplayMapper::Clean();
    EXPECT_EQ(Shown("S1"), "none (untouched)") << "a closed project shows names as they are";
    ASSERT_EQ(DisplayMapper::OpenCreate(m_folder.Root().c_str()), 1);
    EXPECT_EQ(Shown("S1"), "Feed");
    EXPECT_EQ(Shown(tricky.c_str()), tricky);
    EXPECT_EQ(Shown("S2"), "Product");
    EXPECT_EQ(Shown("S3"), "none (untouched)");
    EXPECT_EQ(Shown("S4"), std::string(DisplayMapper::kMaxDisplayText, 'x'));
    EXPECT_EQ(Shown("s1"), "none (untouched)") << "names are compared exactly";
}

// Before a simulator load the streams' display texts go, and only those.
TEST_F(DisplayMapperTest, TheStreamListGoesAndTheOtherPairsStay)
{
    EXPECT_EQ(DisplayMapper::RemoveStreamList(), 0) << "no map open";
    ASSERT_EQ(DisplayMapper::OpenCreate(m_folder.Root().c_str()), 1);
    ASSERT_EQ(DisplayMapper::AddNode("#vl#stream#3005#1", "Feed"), 1);
    ASSERT_EQ(DisplayMapper::AddNode("#vl#stream#3105#L-2", "Line"), 1);
    ASSERT_EQ(DisplayMapper::AddNode("DCP CENTRIF   P-101", "Feed pump"), 1);
    // Contains "stream" but lacks the "#vl#stream#" start of the two names above, so it must stay.
    ASSERT_EQ(DisplayMapper::AddNode("stream 1", "Not a stream's object name"), 1);
    // The 1 reports success and is no count, since two pairs go.
    EXPECT_EQ(DisplayMapper::RemoveStreamList(), 1);
    EXPECT_EQ(Shown("#vl#stream#3005#1"), "none (untouched)");
    EXPECT_EQ(Shown("#vl#stream#3105#L-2"), "none (untouched)");
    EXPECT_EQ(Shown("DCP CENTRIF   P-101"), "Feed pump");
    EXPECT_EQ(Shown("stream 1"), "Not a stream's object name");
}

TEST_F(DisplayMapperTest, ADamagedFileIsNeitherReadNorWrittenOver)
{
    // Each entry breaks one rule of the format: a header line, then lines of a non-empty name, one
    // tab and a text, each ended by a newline.
    const struct
    {
        const char* name;
        std::string bytes;
    } damaged[] = {
        {"no header", "S1\tFeed\n"},
        {"cut short", "VELMAR DISPLAY NAMES 1\nS1\tFe"},
        {"no tab", "VELMAR DISPLAY NAMES 1\nS1 Feed\n"},
        {"two tabs", "VELMAR DISPLAY NAMES 1\nS1\tFeed\tmore\n"},
        {"a bad escape", "VELMAR DISPLAY NAMES 1\nS1\tF\\qeed\n"},
        {"an empty name", "VELMAR DISPLAY NAMES 1\n\tFeed\n"},
        {"an empty file", ""},
    };
    for (const auto& file : damaged) {
        SCOPED_TRACE(file.name);
        ASSERT_TRUE(platform::WriteFileAtomically(MapFile(), file.bytes));
        EXPECT_EQ(DisplayMapper::OpenCreate(m_folder.Root().c_str()), 0);
        // A refused open leaves no map open, so adding and storing fail too; that is what keeps
        // Store from replacing the damaged bytes.
        EXPECT_EQ(DisplayMapper::AddNode("S1", "Feed"), 0);
        EXPECT_EQ(DisplayMapper::Store(), 0);
        EXPECT_EQ(platform::ReadWholeFile(MapFile()), file.bytes);
    }
}

} // namespace
