// Finding object files while an operation keeps its folders' names: what this process makes or
// removes is seen at once, what another program makes is seen from the next operation on, and
// names fold case either way.
#include "imports/object_file/folder_listing.h"
#include "imports/object_file/object_text_format.h"

#include "tests/imports/object_file_fixture.h"

#include <fstream>
#include <optional>

using objfile::FindFileFoldingCase;
using objfile::FolderListingScope;

namespace {

// A file written behind the object files' back, as another program writes it.
void WriteAsAnotherProgram(const std::string& path, const std::string& bytes)
{
    // Goes round the object file functions, so no kept listing is told about the new name.
    std::ofstream(path, std::ios::binary) << bytes;
}

} // namespace

// Runs each TEST_P twice, inside an operation and outside one. The expectations are the same for
// both, because keeping the folder's names must not change what this process sees of its own
// files.
class FolderListingTest : public ObjectFileTest, public ::testing::WithParamInterface<bool>
{
protected:
    // Optional so that the parameter decides whether an operation is open; once opened in SetUp it
    // lasts until the fixture is destroyed.
    std::optional<FolderListingScope> m_operation;
    void SetUp() override
    {
        if (GetParam())
            m_operation.emplace();
    }
    std::string Folder() const { return m_folder.Path().string(); }
};

TEST_P(FolderListingTest, NamesFoldCaseAndAnExactMatchWins)
{
    // Two names that differ only in case, which needs a file system that tells them apart. Each
    // must find itself, not whichever is listed first.
    PutOnDisk("Mixed.tjq", "a");
    PutOnDisk("MIXED.tjq", "b");
    PutOnDisk("Only.TJQ", "c");
    EXPECT_EQ(FindFileFoldingCase(Folder(), "MIXED.tjq"), PathOf("MIXED.tjq"));
    EXPECT_EQ(FindFileFoldingCase(Folder(), "Mixed.tjq"), PathOf("Mixed.tjq"));
    EXPECT_EQ(FindFileFoldingCase(Folder(), "only.tjq"), PathOf("Only.TJQ"));
    EXPECT_NE(ffile_exists("./ONLY.tjq"), 0) << "the current folder by another spelling";
    EXPECT_EQ(FindFileFoldingCase(Folder(), "missing.tjq"), std::nullopt);
    fs::create_directory(PathOf("folder.tjq"));
    EXPECT_EQ(FindFileFoldingCase(Folder(), "FOLDER.tjq"), std::nullopt) << "a folder is no file";
}

TEST_P(FolderListingTest, FilesThisProcessMakesCopiesAndDeletesAreSeenAtOnce)
{
    // Inside an operation this miss already reads the folder, so the hits further down prove that
    // the kept names are updated when the file is written.
    EXPECT_EQ(_vl_ld_31("bulk"), 0) << "nothing there yet";
    EXPECT_EQ(ffile_exists("BULK.tjq"), 0);

    ASSERT_EQ(_vl_af3_11("Bulk"), OBJF_OK);
    ASSERT_NE(_vl_ld_20("Bulk", "rec", "x"), 0);
    ASSERT_EQ(_vl_af3_4("Bulk"), OBJF_OK);
    EXPECT_NE(ffile_exists("bulk.TJQ"), 0);
    ASSERT_NE(_vl_ld_31("BULK"), 0) << "made here, found by another spelling";
    EXPECT_NE(_vl_ld_27("BULK", "rec"), 0);
    _vl_ld_33("BULK");

    ASSERT_NE(ffile_obj_file_copy("bulk", "Copy"), 0);
    EXPECT_NE(ffile_exists("copy.tjq"), 0);
    // The file is named Bulk on disk, so deleting has to fold case as finding does and drop the
    // real name from the kept listing.
    EXPECT_NE(_vl_ld_26("bulk"), 0);
    EXPECT_EQ(ffile_exists("Bulk.tjq"), 0);
    EXPECT_EQ(_vl_ld_31("bulk"), 0) << "deleted here, missing at once";
}

// The parameter becomes a readable suffix, so a failure tells which of the two modes broke.
INSTANTIATE_TEST_SUITE_P(InAndOutsideAnOperation, FolderListingTest, ::testing::Bool(),
                         [](const auto& info) { return info.param ? "InAnOperation" : "Outside"; });

TEST_F(ObjectFileTest, AnotherProgramsFileIsSeenFromTheNextOperationOn)
{
    const std::string folder = m_folder.Path().string();
    {
        const FolderListingScope operation;
        // This lookup makes the operation read the folder, so it has to come before the other
        // program's write.
        EXPECT_EQ(ffile_exists("other.tjq"), 0);
        // A record set without records still formats to a file that _vl_ld_31 accepts in the
        // second operation.
        WriteAsAnotherProgram(PathOf("OTHER.TJQ"), objfile::FormatObjectFile(objfile::RecordSet()));
        EXPECT_EQ(ffile_exists("other.tjq"), 0) << "the folder is read once per operation";
    }
    {
        const FolderListingScope operation;
        EXPECT_EQ(FindFileFoldingCase(folder, "other.tjq"), PathOf("OTHER.TJQ"));
        EXPECT_NE(_vl_ld_31("Other"), 0);
        _vl_ld_33("Other");
        fs::remove(PathOf("OTHER.TJQ"));
        // Within an operation a found name is no proof that the file is still on disk; code that
        // opens it must be ready for a failure.
        EXPECT_NE(ffile_exists("other.tjq"), 0) << "still the listing this operation read";
    }
    EXPECT_EQ(ffile_exists("other.tjq"), 0) << "outside an operation the disk is asked each time";
}

TEST_F(ObjectFileTest, AWriteHereAddsItsNameWithoutReadingTheFolderAgain)
{
    const FolderListingScope operation;
    EXPECT_EQ(ffile_exists("other.tjq"), 0);
    // Written before this process's own file on purpose: if that write read the folder again,
    // OTHER.TJQ would turn up in the last check.
    WriteAsAnotherProgram(PathOf("OTHER.TJQ"), objfile::FormatObjectFile(objfile::RecordSet()));
    ASSERT_EQ(_vl_af3_11("Bulk"), OBJF_OK);
    ASSERT_NE(_vl_ld_20("Bulk", "rec", "x"), 0);
    ASSERT_EQ(_vl_af3_4("Bulk"), OBJF_OK);
    EXPECT_NE(ffile_exists("BULK.tjq"), 0) << "written here, seen at once";
    EXPECT_EQ(ffile_exists("other.tjq"), 0) << "the listing this operation read is kept";
}
