/*
 * Checks saving by replacement in a scratch folder: content and mode, folder flushes, clean-up of
 * temporary files, file versions and mappings. The program defines its own fsync, which counts the
 * flushes of folders while countedFolderFlushes points at a map and then hands the call to the
 * system's. The fixture adds a sorted listing of the folder, in which a stray temporary file shows
 * as an extra name. One test runs saves in child processes and steers them with two signals, so
 * that one can be killed halfway while the other lives on.
 */
#include "platform/atomicfile.h"
#include "platform/durablenames.h"

#include "tests/platform/fault_injection.h"
#include "tests/platform/scratch_folder.h"

#include <algorithm>
#include <dlfcn.h>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <map>
#include <sys/stat.h>
#include <utility>

namespace fs = std::filesystem;

namespace {

// The flushes of folders this process asked for, by device and inode, while a test counts them.
using FolderId = std::pair<dev_t, ino_t>;
// Null means that nothing is counted and fsync only forwards.
std::map<FolderId, int>* countedFolderFlushes = nullptr;

// Device and inode identify a folder however its path is spelled, and fsync can get the same pair
// from a bare descriptor, which carries no path.
FolderId FolderIdOf(const std::string& folder)
{
    struct stat info {};
    ::stat(folder.c_str(), &info);
    return {info.st_dev, info.st_ino};
}

} // namespace

// Every fsync of this test program passes here on its way to the system's: a folder's is counted.
extern "C" int fsync(int fd)
{
    using Fsync = int (*)(int);
    // RTLD_NEXT finds the fsync that follows this program's own in the search order; a plain call
    // to fsync here would recurse without end.
    static const Fsync systemFsync = reinterpret_cast<Fsync>(::dlsym(RTLD_NEXT, "fsync"));
    struct stat info {};
    // Descriptors of ordinary files are passed over, so flushing a file's own data does not
    // disturb the counts of folders.
    if (countedFolderFlushes && ::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode))
        ++(*countedFolderFlushes)[{info.st_dev, info.st_ino}];
    return systemFsync(fd);
}

namespace {

class AtomicFile : public ScratchFolderTest
{
protected:
    // Sorted because directory_iterator yields entries in no set order, while the tests compare
    // whole lists.
    std::vector<std::string> FolderEntries() const
    {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(dir))
            names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(AtomicFile, WritesReplacesAndLeavesNoTemporaryFiles)
{
    // The explicit length of 7 keeps the zero byte and the text after it; built from the literal
    // alone, the string would end after "one".
    ASSERT_TRUE(platform::WriteFileAtomically(at("a.txt"), std::string("one\0two", 7)));
    EXPECT_EQ(read("a.txt"), std::string("one\0two", 7));
    ASSERT_TRUE(platform::WriteFileAtomically(at("a.txt"), "three"));
    EXPECT_EQ(read("a.txt"), "three");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"a.txt"});
}

TEST_F(AtomicFile, ReportsFailuresWithAReason)
{
    std::string error;
    EXPECT_FALSE(platform::WriteFileAtomically("/nonexistent-folder/x.txt", "x", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.txt"), std::string::npos);
    EXPECT_FALSE(platform::ReadWholeFile("/nonexistent-folder/x.txt", &error).has_value());
    // Emptied so that the text looked for next can only come from reading the folder.
    error.clear();
    EXPECT_FALSE(platform::ReadWholeFile(dir, &error).has_value());   // a folder
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
}

TEST_F(AtomicFile, AWriteThatFailsHalfwayLeavesTheOldFileAndNoTemporaryFile)
{
    ASSERT_TRUE(platform::WriteFileAtomically(at("a.txt"), "old"));
    std::string error;
    {
        // The 100000 bytes of new content are far above the 4096 given here, so the save cannot
        // complete. The block ends the limit's life before the old content is read back.
        FileSizeLimit diskFull(4096);
        EXPECT_FALSE(platform::WriteFileAtomically(at("a.txt"), std::string(100000, 'n'), &error));
    }
    EXPECT_NE(error.find("cannot write"), std::string::npos) << error;
    EXPECT_EQ(read("a.txt"), "old");
    EXPECT_EQ(FolderEntries(), std::vector<std::string>{"a.txt"});
}

TEST_F(AtomicFile, TheNewFileKeepsTheModeOfTheOldOne)
{
    ASSERT_TRUE(platform::WriteFileAtomically(at("private.txt"), "1"));
    // Narrower than what a new file usually gets, so a commit that merely put a fresh file in
    // place would be noticed.
    fs::permissions(at("private.txt"), fs::perms::owner_read | fs::perms::owner_write);
    platform::AtomicFileWriter writer;
    ASSERT_TRUE(writer.Open(at("private.txt")));
    ASSERT_TRUE(writer.Write("2"));
    ASSERT_TRUE(writer.Commit());
    EXPECT_EQ(fs::status(at("private.txt")).permissions(), fs::perms::owner_read | fs::perms::owner_write);
    EXPECT_EQ(read("private.txt"), "2");
}

// A moved file takes the target's place with the mode a write there gives it (the old file's,
// else that of a new file); where it cannot move, the source stays as it was, mode and all.
TEST_F(AtomicFile, AMovedFileTakesTheTargetsPlaceAndMode)
{
    const auto temporaryMode = fs::perms::owner_read | fs::perms::owner_write;
    // Serves only as a sample of the mode a new file gets here, which keeps the comparison below
    // independent of the umask.
    ASSERT_TRUE(platform::WriteFileAtomically(at("new.txt"), "x"));
    ASSERT_TRUE(platform::WriteFileAtomically(at("packed"), "first"));
    fs::permissions(at("packed"), temporaryMode);
    ASSERT_TRUE(platform::MoveFlushedFile(at("packed"), at("moved")));
    EXPECT_EQ(read("moved"), "first");
    EXPECT_FALSE(fs::exists(at("packed")));
    EXPECT_EQ(fs::status(at("moved")).permissions(), fs::status(at("new.txt")).permissions());

    // This mode differs from the source's owner-only one and from a new file's usual one, so it
    // can only have been taken from the file being replaced.
    const auto oldMode = fs::perms::owner_read | fs::perms::group_read;
    fs::permissions(at("moved"), oldMode);
    ASSERT_TRUE(platform::WriteFileAtomically(at("packed"), "second"));
    ASSERT_TRUE(platform::MoveFlushedFile(at("packed"), at("moved")));
    EXPECT_EQ(read("moved"), "second");
    EXPECT_EQ(fs::status(at("moved")).permissions(), oldMode);

    ASSERT_TRUE(platform::WriteFileAtomically(at("packed"), "kept"));
    fs::permissions(at("packed"), temporaryMode);
    // A file cannot be renamed over a folder, and the entry inside keeps this folder from being
    // empty as well.
    fs::create_directories(at("folder/blocker"));
    EXPECT_FALSE(platform::MoveFlushedFile(at("packed"), at("folder")));
    EXPECT_EQ(read("packed"), "kept");
    // If the mode is changed ahead of the move, a failed move has to change it back.
    EXPECT_EQ(fs::status(at("packed")).permissions(), temporaryMode);
    EXPECT_FALSE(platform::MoveFlushedFile(at("missing"), at("moved")));
    EXPECT_EQ(read("moved"), "second");
}

// Inside a FolderFlushOnce, writes into its folder flush that folder once: when asked for all
// pending flushes, or at its end when none was asked since; writes elsewhere flush at once.
TEST_F(AtomicFile, AFolderFlushOnceFlushesItsFolderOnceForManyWrites)
{
    fs::create_directories(at("working"));
    fs::create_directories(at("other"));
    std::map<FolderId, int> flushes;
    // From here until the pointer is cleared the counts add up over the whole test; for the
    // working folder they go 0, 1, 2, 3.
    countedFolderFlushes = &flushes;
    // The map's operator[] creates a zero for a folder that has not been flushed, so asking early
    // answers 0.
    const auto count = [&](const char* folder) { return flushes[FolderIdOf(at(folder))]; };
    {
        platform::FolderFlushOnce once(at("working"));
        for (const char* name : {"working/a", "working/b", "working/c"})
            ASSERT_TRUE(platform::WriteFileAtomically(at(name), name));
        ASSERT_TRUE(platform::WriteFileAtomically(at("other/d"), "d"));
        EXPECT_EQ(count("working"), 0);
        EXPECT_EQ(count("other"), 1);
        EXPECT_TRUE(platform::FolderFlushOnce::FlushAllNow());
        EXPECT_EQ(count("working"), 1);
    }
    EXPECT_EQ(count("working"), 1);   // nothing written since the flush
    {
        platform::FolderFlushOnce once(at("working"));
        ASSERT_TRUE(platform::WriteFileAtomically(at("working/a"), "again"));
        ASSERT_TRUE(platform::WriteFileAtomically(at("working/b"), "again"));
    }
    // Two writes and no request for a flush in that block, so its end added one: 1 + 1 = 2.
    EXPECT_EQ(count("working"), 2);
    ASSERT_TRUE(platform::WriteFileAtomically(at("working/c"), "again"));
    // With no FolderFlushOnce alive the write flushes the folder at once: 2 + 1 = 3.
    EXPECT_EQ(count("working"), 3);
    countedFolderFlushes = nullptr;
    EXPECT_EQ(read("working/a"), "again");
    EXPECT_EQ(read("working/c"), "again");
}

// Temporary files of killed saves are removed by the next write in their folder; files of other
// naming and temporary files whose writer still lives stay.
TEST_F(AtomicFile, TheNextWriteRemovesTemporaryFilesOfKilledSavesOnly)
{
    // Two saves in other processes, each stopped halfway: one lives on, the other is killed.
    ProcessSignal started;
    // Both children wait on this, but it is sent only after one of them has been killed and
    // reaped, so the single send reaches the living save.
    ProcessSignal finish;
    // Opens and writes in a child, reports through started and then blocks, so the temporary file
    // exists and its writer is alive while the parent goes on. The chain of conditions makes the
    // child fail at its first failing step.
    auto halfASave = [&](const char* name, bool commitAtTheEnd) {
        return StartChild([&, name, commitAtTheEnd] {
            platform::AtomicFileWriter writer;
            return writer.Open(at(name)) && writer.Write("whole") && started.Send() && finish.Wait()
                && (!commitAtTheEnd || writer.Commit());
        });
    };
    const pid_t living = halfASave("list.tmp", true);
    ASSERT_GT(living, 0);
    struct Reaper   // never leaves the living save waiting when the test stops early
    {
        pid_t child;
        ~Reaper()
        {
            // A pid of 0 would make kill signal the whole process group, so a cleared child must
            // be skipped.
            if (child > 0) {
                ::kill(child, SIGKILL);
                ::waitpid(child, nullptr, 0);
            }
        }
    } reaper{living};
    // Awaited before the second child starts, so that the next wait on the same signal can only be
    // answered by the second.
    ASSERT_TRUE(started.Wait());
    const pid_t killed = halfASave("hive.reg", false);
    ASSERT_GT(killed, 0);
    // A kill before this point could hit the child before it had made its temporary file, leaving
    // nothing to clean up.
    ASSERT_TRUE(started.Wait());
    ::kill(killed, SIGKILL);
    ::waitpid(killed, nullptr, 0);

    // Near misses: after .tmp come no characters, four, seven, and six with an underscore among
    // them. A clean-up that looked for .tmp alone would delete them.
    const std::vector<std::string> others = {"notes.tmp", "short.tmpAB12", "user.tmp1234567", "x.tmpABC_12"};
    for (const std::string& name : others)
        std::ofstream(at(name)) << "kept";   // not through a save, which would clean the folder now
    // Four other files plus two. Neither list.tmp nor hive.reg exists under its own name yet, as
    // no save has committed.
    ASSERT_EQ(FolderEntries().size(), others.size() + 2) << "a temporary file each for the killed and the living save";

    // The target is a third name, so the clean-up has to cover the folder and not just temporary
    // files of the file being written.
    ASSERT_TRUE(platform::WriteFileAtomically(at("proj.tjq"), "new"));
    const std::vector<std::string> after = FolderEntries();
    auto startingWith = [&](const std::string& prefix) {
        return std::count_if(after.begin(), after.end(), [&](const std::string& n) { return n.rfind(prefix, 0) == 0; });
    };
    EXPECT_EQ(startingWith("hive.reg"), 0) << "the killed save's temporary file is gone";
    EXPECT_EQ(startingWith("list.tmp.tmp"), 1) << "the living save's temporary file stays";
    for (const std::string& name : others)
        EXPECT_EQ(read(name), "kept") << name;

    ASSERT_TRUE(finish.Send());
    // Cleared before the child is collected below, so that the destructor does not signal or wait
    // for a pid that is already reaped.
    reaper.child = 0;
    ASSERT_TRUE(ChildSucceeded(living));
    EXPECT_EQ(read("list.tmp"), "whole");
}

TEST_F(AtomicFile, AVersionIsCurrentUntilTheFileIsReplaced)
{
    ASSERT_TRUE(platform::WriteFileAtomically(at("a.txt"), "same"));
    platform::FileVersion version;
    ASSERT_EQ(platform::ReadWholeFile(at("a.txt"), version).value_or(""), "same");
    EXPECT_TRUE(version.IsCurrentAt(at("a.txt")));
    ASSERT_TRUE(platform::WriteFileAtomically(at("a.txt"), "same"));
    EXPECT_FALSE(version.IsCurrentAt(at("a.txt"))) << "the same bytes written again are another version";

    platform::AtomicFileWriter writer;
    platform::FileVersion written;
    // Commit hands out the version it put in place, so a writer can recognise its own file without
    // reading it back.
    ASSERT_TRUE(writer.Open(at("a.txt")) && writer.Write("mine") && writer.Commit(nullptr, &written));
    EXPECT_TRUE(written.IsCurrentAt(at("a.txt")));
    fs::remove(at("a.txt"));
    EXPECT_FALSE(written.IsCurrentAt(at("a.txt")));
    EXPECT_FALSE(platform::FileVersion().IsCurrentAt(at("a.txt")));
}

TEST_F(AtomicFile, AVersionNotedWithoutReadingEndsWithAnyChangeInPlace)
{
    ASSERT_TRUE(platform::WriteFileAtomically(at("a.txt"), "same"));
    platform::FileVersion version;
    ASSERT_TRUE(version.NoteCurrentAt(at("a.txt")));
    EXPECT_TRUE(version.IsCurrentAt(at("a.txt")));
    // Another program rewrites it in place with bytes of the same length.
    std::ofstream(at("a.txt"), std::ios::binary | std::ios::in | std::ios::out) << "sane";
    // Opening with in and out does not truncate, so the file kept its inode and its length;
    // comparing those two alone would miss the change.
    EXPECT_FALSE(version.IsCurrentAt(at("a.txt")));
    // A failed note also drops the version held before, as the next check shows.
    EXPECT_FALSE(version.NoteCurrentAt(at("missing.txt")));
    EXPECT_FALSE(version.IsKnown());
}

TEST_F(AtomicFile, AMappedFileKeepsTheBytesOfTheVersionItRead)
{
    // Eight bytes with a zero among them, then 70000 more: the content must not end at the zero
    // and fills more than one usual page.
    const std::string bytes = std::string("one\0two\n", 8) + std::string(70000, 'x');
    ASSERT_TRUE(platform::WriteFileAtomically(at("a.txt"), bytes));
    platform::FileVersion version;
    platform::MappedFile mapped;
    ASSERT_TRUE(mapped.Open(at("a.txt"), version));
    EXPECT_EQ(mapped.Bytes(), bytes);
    EXPECT_TRUE(version.IsCurrentAt(at("a.txt")));
    ASSERT_TRUE(platform::WriteFileAtomically(at("a.txt"), "replaced"));
    EXPECT_EQ(mapped.Bytes(), bytes) << "a replaced file leaves the bytes read as they were";
    platform::MappedFile moved = std::move(mapped);
    EXPECT_EQ(moved.Bytes(), bytes);

    ASSERT_TRUE(platform::WriteFileAtomically(at("empty.txt"), ""));
    // The object moved from above is opened again. mmap refuses a length of 0, so an empty file is
    // a case of its own that must still succeed.
    ASSERT_TRUE(mapped.Open(at("empty.txt"), version));
    EXPECT_TRUE(mapped.Bytes().empty());
    std::string error;
    EXPECT_FALSE(mapped.Open(dir, version, &error));   // a folder
    EXPECT_NE(error.find("cannot read"), std::string::npos) << error;
    EXPECT_FALSE(mapped.Open(at("missing.txt"), version));
    EXPECT_TRUE(mapped.Bytes().empty());
}

} // namespace
