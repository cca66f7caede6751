/*
 * Checks two layers of file calls, the platform helpers and the Win32-style functions, against
 * real files in a scratch folder. A fixture test builds a small tree with write, makes its calls
 * on paths formed by at, and then looks at the disk again to see what changed and what was left
 * alone. Where a Win32-style call fails, its error code is read straight after it, before another
 * call can replace it. Pattern matching and the system names need no folder and stand outside the
 * fixture.
 */
#include "platform/files.h"
#include "scratch_folder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

class FilesTest : public ScratchFolderTest
{
protected:
    // Folders in the name are made first, so "a/b/c.txt" works in an empty scratch folder. ASSERT
    // leaves this helper only: on failure the test is marked as failed but goes on.
    void write(const std::string& name, const std::string& content) const
    {
        fs::create_directories(fs::path(at(name)).parent_path());
        ASSERT_TRUE(platform::WriteFileAtomically(at(name), content));
    }
};

} // namespace

TEST(FilePatterns, MatchLikeTheOlderPlatformWithoutCase)
{
    struct Case { const char* name; const char* pattern; bool matches; };
    // A question mark stands for exactly one character, so "*.d0?" takes x.d01 but neither x.d1
    // nor x.d012. "*.*" also takes a name without a dot, while "*." does not. For "a*c*c" on
    // abcabc the first star takes b and the second takes ab.
    const Case cases[] = {
        {"a.LCK", "*.lck", true},
        {"TQN0001.tmp", "TQN*.TMP", true},
        {"x.d01", "*.d0?", true},
        {"x.d1", "*.d0?", false},
        {"x.d012", "*.d0?", false},
        {"noext", "*.*", true},
        {"noext", "*.", false},
        {"abcabc", "a*c*c", true},   // '*' must give back what it took
        {"ab", "a?c", false},
        {"", "*", true},
        {"a*b", "a*b", true},
        {"report.szp", "report.SZP", true},
        {"report.szpx", "report.szp", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(platform::MatchesPattern(c.name, c.pattern), c.matches) << c.name << " ~ " << c.pattern;

    // A list may be split by semicolons or commas, and blanks around a pattern are ignored.
    EXPECT_TRUE(platform::MatchesAnyPattern("x.DAT", "*.xml; *.dat"));
    EXPECT_TRUE(platform::MatchesAnyPattern("a.vzp", " *.vzp ,*.szp"));
    EXPECT_FALSE(platform::MatchesAnyPattern("x.vzp", "*.xml,*.dat"));
    EXPECT_FALSE(platform::MatchesAnyPattern("x", ""));
}

TEST_F(FilesTest, ListsByPatternAndKind)
{
    write("A.LCK", "");
    write("b.lck", "");
    write("c.txt", "");
    // A folder whose name fits the pattern too, so the kind alone decides whether it is listed.
    fs::create_directories(at("D.lck"));

    using platform::ListKind;
    EXPECT_EQ(platform::ListFolder(dir, "*.lck"), (std::vector<std::string>{"A.LCK", "b.lck"}));
    EXPECT_EQ(platform::ListFolder(dir, "*.LCK", ListKind::Folders), (std::vector<std::string>{"D.lck"}));
    EXPECT_EQ(platform::ListFolder(dir, "*", ListKind::All).size(), 4u);
    EXPECT_TRUE(platform::ListFolder(at("missing"), "*").empty());
}

TEST_F(FilesTest, ListsEntriesWithTheirTypesWithoutFollowingLinks)
{
    write("plain.txt", "");
    write("sub/inner.txt", "");
    // Links to a folder and to a file must both show as Link and not as what they point to; a
    // caller that descends into folders can then stay inside the tree.
    fs::create_directory_symlink(at("sub"), at("to-sub"));
    fs::create_symlink(at("plain.txt"), at("to-plain"));

    std::map<std::string, platform::EntryType> listed;
    for (const platform::FolderEntry& entry : platform::ListFolderEntries(dir))
        listed[entry.name] = entry.type;
    using platform::EntryType;
    EXPECT_EQ(listed, (std::map<std::string, EntryType>{{"plain.txt", EntryType::File},
                                                         {"sub", EntryType::Folder},
                                                         {"to-plain", EntryType::Link},
                                                         {"to-sub", EntryType::Link}}));
    EXPECT_TRUE(platform::ListFolderEntries(at("missing")).empty());
}

TEST_F(FilesTest, FindFirstFileWalksTheMatches)
{
    write("one.tjq", "12345");
    write("TWO.TJQ", "");
    fs::create_directories(at("sub.tjq"));

    WIN32_FIND_DATA data;
    HANDLE search = FindFirstFile(at("*.tjq").c_str(), &data);
    ASSERT_NE(search, INVALID_HANDLE_VALUE);
    std::vector<std::pair<std::string, DWORD>> found;
    do {
        found.emplace_back(data.cFileName, data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY);
        if (std::string(data.cFileName) == "one.tjq") {
            EXPECT_EQ(data.nFileSizeLow, 5u);
        }
    } while (FindNextFile(search, &data));
    // This code tells the end of the matches from a real failure, as FindNextFile answers false
    // for both.
    EXPECT_EQ(GetLastError(), ERROR_NO_MORE_FILES);
    EXPECT_TRUE(FindClose(search));
    EXPECT_FALSE(FindClose(search)); // a closed handle is not found again

    // Handles are never reused: a search opened after the close does not answer the old handle,
    // even when its object takes the freed memory.
    HANDLE next = FindFirstFile(at("*.tjq").c_str(), &data);
    ASSERT_NE(next, INVALID_HANDLE_VALUE);
    EXPECT_NE(next, search);
    EXPECT_FALSE(FindNextFile(search, &data));
    EXPECT_TRUE(FindClose(next));

    // Folders are listed with the files, and capitals sort first: T (0x54) comes before o (0x6F).
    const std::vector<std::pair<std::string, DWORD>> expected = {
        {"TWO.TJQ", 0}, {"one.tjq", 0}, {"sub.tjq", FILE_ATTRIBUTE_DIRECTORY}};
    EXPECT_EQ(found, expected);

    EXPECT_EQ(FindFirstFile(at("*.none").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), 2u);
    EXPECT_EQ(FindFirstFile(at("missing/*").c_str(), &data), INVALID_HANDLE_VALUE);
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
}

TEST_F(FilesTest, CopyFileHonoursFailIfExists)
{
    write("src.txt", "new");
    write("dst.txt", "old");

    EXPECT_FALSE(CopyFile(at("src.txt").c_str(), at("dst.txt").c_str(), TRUE));
    EXPECT_EQ(GetLastError(), ERROR_FILE_EXISTS);
    EXPECT_EQ(read("dst.txt"), "old");

    EXPECT_TRUE(CopyFile(at("src.txt").c_str(), at("dst.txt").c_str(), FALSE));
    EXPECT_EQ(read("dst.txt"), "new");
    EXPECT_TRUE(CopyFile(at("src.txt").c_str(), at("fresh.txt").c_str(), TRUE));
    EXPECT_EQ(read("fresh.txt"), "new");

    EXPECT_FALSE(CopyFile(at("missing").c_str(), at("x").c_str(), FALSE));
    EXPECT_EQ(GetLastError(), 2u);
    EXPECT_FALSE(CopyFile(dir.c_str(), at("x").c_str(), FALSE)); // a folder is no file
    EXPECT_FALSE(CopyFile(at("src.txt").c_str(), at("no/such/folder").c_str(), FALSE));
    // No temporary copies are left behind, whatever the outcome.
    EXPECT_EQ(platform::ListFolder(dir), (std::vector<std::string>{"dst.txt", "fresh.txt", "src.txt"}));
}

TEST_F(FilesTest, SingleFileAndFolderCalls)
{
    write("a.txt", "a");
    write("b.txt", "b");
    // Without MOVEFILE_REPLACE_EXISTING an existing target stops the move; with it the target
    // takes the source's content and the source name is gone.
    EXPECT_FALSE(MoveFileEx(at("a.txt").c_str(), at("b.txt").c_str(), 0));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_TRUE(MoveFileEx(at("a.txt").c_str(), at("b.txt").c_str(), MOVEFILE_REPLACE_EXISTING));
    EXPECT_EQ(read("b.txt"), "a");
    EXPECT_FALSE(platform::FileExists(at("a.txt")));

    EXPECT_TRUE(DeleteFile(at("b.txt").c_str()));
    EXPECT_FALSE(DeleteFile(at("b.txt").c_str()));
    EXPECT_EQ(GetLastError(), 2u);

    EXPECT_FALSE(CreateDirectory(at("x/y").c_str(), nullptr)); // one level only
    EXPECT_EQ(GetLastError(), ERROR_PATH_NOT_FOUND);
    EXPECT_TRUE(CreateDirectory(at("x").c_str(), nullptr));
    EXPECT_FALSE(CreateDirectory(at("x").c_str(), nullptr));
    EXPECT_EQ(GetLastError(), ERROR_ALREADY_EXISTS);
    EXPECT_EQ(GetFileAttributes(at("x").c_str()), FILE_ATTRIBUTE_DIRECTORY);
    EXPECT_EQ(GetFileAttributes(at("nothing").c_str()), INVALID_FILE_ATTRIBUTES);

    // Unlike CreateDirectory this makes all missing levels, and the existing x is no error.
    EXPECT_TRUE(platform::MakeFolders(at("x/y/z")));
    EXPECT_TRUE(platform::FolderExists(at("x/y/z")));
    EXPECT_FALSE(platform::FileExists(at("x/y/z")));
    EXPECT_FALSE(RemoveDirectory(at("x").c_str())); // not empty
    EXPECT_EQ(GetLastError(), ERROR_DIR_NOT_EMPTY);
    EXPECT_TRUE(RemoveDirectory(at("x/y/z").c_str()));

    write("sized", "12345");
    EXPECT_EQ(platform::FileSize(at("sized")), 5u);
    EXPECT_FALSE(platform::FileSize(at("nothing")).has_value());
    // A known time is set, so the answer can be checked as whole seconds since 1970.
    fs::last_write_time(at("sized"), fs::file_time_type::clock::from_sys(std::chrono::sys_seconds(std::chrono::seconds(1000000000))));
    EXPECT_EQ(platform::FileModificationTime(at("sized")), 1000000000);

    EXPECT_EQ(_access(at("sized").c_str(), 6), 0);
    EXPECT_EQ(_access(at("nothing").c_str(), 0), -1);
}

// A read-only marking holds for every process, root included, as the older platform's attribute did.
TEST_F(FilesTest, AnEntryMarkedReadOnlyIsNotWritable)
{
    write("folder/file", "x");
    EXPECT_TRUE(platform::IsWritable(at("folder")));
    EXPECT_TRUE(platform::IsWritable(at("folder/file")));
    // Takes the write bit from owner, group and others. Root could still write to such a file, so
    // IsWritable has to answer from the mode bits and not from what the process may do.
    fs::permissions(at("folder/file"), fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                    fs::perm_options::remove);
    fs::permissions(at("folder"), fs::perms::owner_write, fs::perm_options::remove);
    EXPECT_FALSE(platform::IsWritable(at("folder")));
    EXPECT_FALSE(platform::IsWritable(at("folder/file")));
    EXPECT_FALSE(platform::IsWritable(at("nothing")));
    // Removing entries needs write permission on their folder, so the folder must be writable
    // again for its contents to be deleted. The file itself stays read-only for the copy below.
    fs::permissions(at("folder"), fs::perms::owner_write, fs::perm_options::add);

    // A copy of read-only files is its owner's to change.
    ASSERT_TRUE(platform::CopyTree(at("folder"), at("copy")));
    EXPECT_TRUE(platform::IsWritable(at("copy/file")));
}

TEST_F(FilesTest, TheFirstMissingFolderIsTheOneWhoseMakingMakesTheRest)
{
    write("made/file", "x");
    EXPECT_EQ(platform::FirstMissingFolder(at("made")), "");
    // Two levels are missing, made/new and made/new/deeper; the upper one is the answer, as it
    // contains all that would have to be made.
    EXPECT_EQ(platform::FirstMissingFolder(at("made/new/deeper")), at("made/new"));
    EXPECT_EQ(platform::FirstMissingFolder(at("new")), at("new"));
}

TEST_F(FilesTest, TreeCopyCopiesAllLevelsAndHonoursFilterAndOverwrite)
{
    write("src/top.xml", "top");
    write("src/a/b/deep.dat", "deep");
    write("src/a/skip.lck", "lock");
    // The link's target is relative, so the copy has to keep the text "top.xml" and then points at
    // the file beside it in the new tree.
    fs::create_symlink("top.xml", at("src/link.xml"));
    write("dst/top.xml", "kept");

    // false keeps existing files. The filter gets a path relative to the source, such as
    // a/skip.lck, and answers true to have it copied; skipped and kept files do not make the copy
    // a failure.
    const bool copied = platform::CopyTree(at("src"), at("dst"), false,
        [](const std::string& relative) { return !platform::MatchesPattern(platform::FileNameOf(relative), "*.lck"); });
    EXPECT_TRUE(copied);
    EXPECT_EQ(read("dst/a/b/deep.dat"), "deep");
    EXPECT_EQ(read("dst/top.xml"), "kept");     // not replaced without overwrite
    EXPECT_FALSE(platform::FileExists(at("dst/a/skip.lck")));
    EXPECT_TRUE(fs::is_symlink(at("dst/link.xml")));
    EXPECT_EQ(fs::read_symlink(at("dst/link.xml")), "top.xml");

    EXPECT_TRUE(platform::CopyTree(at("src"), at("dst")));
    EXPECT_EQ(read("dst/top.xml"), "top");
    EXPECT_EQ(read("dst/a/skip.lck"), "lock");

    // The target lies inside the source, so the copy is refused and the target folder is not left
    // behind.
    EXPECT_FALSE(platform::CopyTree(at("src"), at("src/a/inside"))); // would never end
    EXPECT_FALSE(platform::FolderExists(at("src/a/inside")));
    EXPECT_FALSE(platform::CopyTree(at("missing"), at("dst2")));
}

TEST_F(FilesTest, TreeDeleteRemovesEverythingButNeverFollowsLinks)
{
    write("outside/keep.txt", "keep");
    write("tree/a/b/c.txt", "c");
    // Points out of the tree: following it would delete keep.txt, so the link itself has to be
    // removed instead.
    fs::create_directory_symlink(at("outside"), at("tree/a/link"));

    EXPECT_TRUE(platform::DeleteTree(at("tree")));
    EXPECT_FALSE(fs::exists(at("tree")));
    EXPECT_EQ(read("outside/keep.txt"), "keep");
    EXPECT_TRUE(platform::DeleteTree(at("tree"))); // already gone
    EXPECT_FALSE(platform::DeleteTree(""));
}

TEST_F(FilesTest, CurrentFolderAndBufferSizes)
{
    // The current folder belongs to the whole process, so it is saved here and put back below
    // before other tests run.
    const std::string before = platform::CurrentFolder();
    ASSERT_TRUE(SetCurrentDirectory(dir.c_str()));
    // Compared with the canonical path, because the system reports the current folder with its
    // links resolved.
    EXPECT_EQ(fs::path(platform::CurrentFolder()), fs::canonical(dir));

    const DWORD length = static_cast<DWORD>(platform::CurrentFolder().size());
    char small[4] = "xyz";
    // The result has two meanings: too small a buffer gives the length with the NUL, a large
    // enough one the length without it. A folder of 20 characters gives 21 here and 20 below.
    EXPECT_EQ(GetCurrentDirectory(sizeof small, small), length + 1); // the size needed
    EXPECT_STREQ(small, "xyz");                                      // and nothing written
    std::vector<char> buffer(length + 1);
    EXPECT_EQ(GetCurrentDirectory(length + 1, buffer.data()), length);
    EXPECT_EQ(std::string(buffer.data()), platform::CurrentFolder());

    EXPECT_FALSE(SetCurrentDirectory(at("missing").c_str()));
    ASSERT_TRUE(platform::SetCurrentFolder(before));

    char shortPath[MAX_PATH];
    // There is no separate short form: the path comes back unchanged, and the result is its length
    // without the NUL.
    EXPECT_EQ(GetShortPathName(dir.c_str(), shortPath, MAX_PATH), dir.size());
    EXPECT_EQ(shortPath, dir);
    EXPECT_EQ(GetShortPathName(at("missing").c_str(), shortPath, MAX_PATH), 0u);

    char tempPath[MAX_PATH];
    const DWORD tempLength = GetTempPath(MAX_PATH, tempPath);
    ASSERT_GT(tempLength, 0u);
    EXPECT_EQ(tempPath[tempLength - 1], '/');
}

TEST(SystemIdentity, UserAndComputerNames)
{
    // Two bytes hold one character and its NUL, so a longer user name fails and size is set to
    // what is needed, for example 6 for five letters. The second call uses that size for its
    // buffer.
    char name[2];
    DWORD size = sizeof name;
    EXPECT_FALSE(GetUserName(name, &size));
    EXPECT_EQ(GetLastError(), ERROR_INSUFFICIENT_BUFFER);
    EXPECT_EQ(size, platform::UserName().size() + 1);

    std::vector<char> user(size);
    ASSERT_TRUE(GetUserName(user.data(), &size));
    EXPECT_EQ(size, platform::UserName().size() + 1); // with the NUL
    EXPECT_EQ(std::string(user.data()), platform::UserName());

    char computer[256];
    DWORD computerSize = sizeof computer;
    ASSERT_TRUE(GetComputerName(computer, &computerSize));
    EXPECT_EQ(computerSize, std::strlen(computer)); // without the NUL
    EXPECT_FALSE(platform::ComputerName().empty());
}

TEST_F(FilesTest, FreeSpaceAndTemporaryFiles)
{
    EXPECT_GT(platform::FreeSpace("/tmp").value_or(0), 0u);
    EXPECT_FALSE(platform::FreeSpace(at("missing")).has_value());

    char first[MAX_PATH], second[MAX_PATH];
    // 0 asks for a free number: the file is created at once, so the second call must find another
    // name.
    const UINT a = GetTempFileName(dir.c_str(), "TQNXYZ", 0, first);
    const UINT b = GetTempFileName(dir.c_str(), "TQNXYZ", 0, second);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_STRNE(first, second);
    EXPECT_TRUE(platform::FileExists(first)); // created, so the name stays taken
    EXPECT_TRUE(platform::MatchesPattern(platform::FileNameOf(first), "TQN*.TMP"));
    EXPECT_EQ(platform::FolderOf(first), dir);

    char named[MAX_PATH];
    // A number other than 0 is used as given and written in hex: 0x2A becomes IMP2A.TMP.
    EXPECT_EQ(GetTempFileName(dir.c_str(), "IMP", 0x2A, named), 0x2Au);
    EXPECT_EQ(std::string(named), at("IMP2A.TMP"));
    EXPECT_FALSE(platform::FileExists(named)); // only formed, not created
    EXPECT_EQ(GetTempFileName(at("missing").c_str(), "T", 0, named), 0u);

    const std::string temp = platform::CreateTempFile(dir, "page", ".htm");
    ASSERT_FALSE(temp.empty());
    EXPECT_TRUE(platform::MatchesPattern(platform::FileNameOf(temp), "page??????.htm"));
    // The mode is 0600, so the file is closed to other users from the moment the caller gets its
    // name.
    EXPECT_EQ(fs::status(temp).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}
