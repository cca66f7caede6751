// Object-file names resolve against the current folder as the standard library's absolute and
// lexically normal path would: one key for every spelling of one file, and no file for a name
// that ends in a folder.
#include "imports/object_file/object_file_name.h"

#include "tests/imports/object_file_fixture.h"

#include <algorithm>

using objfile::ResolveObjectFileName;

TEST_F(ObjectFileTest, NamesResolveAsTheStandardLibraryResolvesThem)
{
    fs::create_directories(PathOf("sub/deeper"));
    const char* spellings[] = {"proj", "./proj", "sub/../proj", "sub//deeper/./Proj", "sub\\deeper\\PROJ",
                               "../up", "../../../../../../../../../../above", "/abs/olute/x", "//abs//x",
                               "/x", "/a/../b", "sub/./deeper/../f.d01"};
    for (const char* spelling : spellings) {
        std::string text(spelling);
        std::replace(text.begin(), text.end(), '\\', '/');
        const fs::path expected = fs::absolute(text).lexically_normal();
        const auto resolved = ResolveObjectFileName(spelling);
        ASSERT_TRUE(resolved) << spelling;
        EXPECT_EQ(resolved->folder, expected.parent_path().string()) << spelling;
        EXPECT_EQ(resolved->base, expected.filename().string()) << spelling;
        EXPECT_EQ(resolved->key, (expected.parent_path() / objfile::FoldCase(expected.filename().string())).string())
            << spelling;
    }
    EXPECT_EQ(ResolveObjectFileName("sub/Proj")->key, ResolveObjectFileName("./sub/deeper/../PROJ")->key)
        << "one key for one file";
}

TEST_F(ObjectFileTest, NamesThatEndInAFolderNameNoFile)
{
    for (const char* spelling : {"", "sub/", "sub/.", "sub/..", ".", "..", "/", "a\\"})
        EXPECT_FALSE(ResolveObjectFileName(spelling)) << spelling;
    EXPECT_FALSE(ResolveObjectFileName(std::string(objfile::kMaxObjectFileNameLength + 1, 'x').c_str()));
    EXPECT_TRUE(ResolveObjectFileName(std::string(objfile::kMaxObjectFileNameLength, 'x').c_str()));
}
