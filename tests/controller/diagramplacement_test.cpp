// Placement records of diagram items: the record written byte for byte, an existing record
// updated, and failures that answer 0 and leave the file as it was.
#include "controller/zovshell.h"

#include "imports/object_file/object_file.h"
#include "platform/atomicfile.h"
#include "tests/platform/scratch_current_folder.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Writes placement records into an object file in a scratch current folder and compares the file
// on disk, or reads slots back through the object file functions. SetUp prepares "PFDDIG", which
// must exist before a placement can be written to it.
class DiagramPlacement : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_EQ(_vl_af3_11("PFDDIG"), OBJF_OK);
        ASSERT_NE(_vl_ld_34("PFDDIG"), 0);
    }
    std::string Disk(const char* name) const
    {
        return platform::ReadWholeFile((m_folder.Path() / name).string()).value_or("<missing>");
    }

    ScratchCurrentFolder m_folder;
};

TEST_F(DiagramPlacement, WritesTheRecordAndReleasesTheFile)
{
    ASSERT_EQ(ZovShell::WriteDiagramPlacement("PFDDIG", "P-101", "750,750,0", "PUMP"), 1);
    ASSERT_EQ(ZovShell::WriteDiagramPlacement("PFDDIG", "E-1", "10,10,0", nullptr), 1);
    // The last line counts records and slots: P-101 has two slots and E-1 only one, because a null
    // symbol writes no "Compdef File" slot, which makes 2 and 3.
    EXPECT_EQ(Disk("PFDDIG.tjq"), "tjq-object-file 1\n"
                                  "R\tP-101\n"
                                  "S\tc\tInsertion Point\t750,750,0\n"
                                  "S\tc\tCompdef File\tPUMP\n"
                                  "R\tE-1\n"
                                  "S\tc\tInsertion Point\t10,10,0\n"
                                  "end\t2\t3\n");
    EXPECT_EQ(_vl_ld_57("PFDDIG"), 0);

    // A moved item rewrites its insertion point in place and keeps its symbol.
    ASSERT_EQ(ZovShell::WriteDiagramPlacement("PFDDIG", "P-101", "-30,40,0", nullptr), 1);
    CString value;
    ASSERT_NE(_vl_ld_31("PFDDIG"), 0);
    _vl_ld_10("PFDDIG", "P-101", "Insertion Point", value);
    EXPECT_EQ(value.str(), "-30,40,0");
    _vl_ld_10("PFDDIG", "P-101", "Compdef File", value);
    EXPECT_EQ(value.str(), "PUMP");
    _vl_ld_33("PFDDIG");
}

TEST_F(DiagramPlacement, AFailureAnswers0AndWritesNothing)
{
    // Taken before the failing calls, so that comparing the whole file afterwards shows any
    // partial write.
    const std::string before = Disk("PFDDIG.tjq");
    // An unknown file is refused and must not be created as a side effect.
    EXPECT_EQ(ZovShell::WriteDiagramPlacement("NOSUCH", "P-101", "1,2,0", nullptr), 0);
    EXPECT_FALSE(std::filesystem::exists(m_folder.Path() / "NOSUCH.tjq"));
    // An empty record name is refused just like a null one, and so is a null position even when a
    // symbol is given.
    EXPECT_EQ(ZovShell::WriteDiagramPlacement("PFDDIG", "", "1,2,0", nullptr), 0);
    EXPECT_EQ(ZovShell::WriteDiagramPlacement("PFDDIG", nullptr, "1,2,0", nullptr), 0);
    EXPECT_EQ(ZovShell::WriteDiagramPlacement("PFDDIG", "P-101", nullptr, "PUMP"), 0);
    EXPECT_EQ(Disk("PFDDIG.tjq"), before);
    EXPECT_EQ(_vl_ld_57("PFDDIG"), 0);
}

} // namespace
