// Library file locks: what another process sees of a holder, stale locks of ended holders, and
// working copies that reach the library whole or not at all.
#include "imports/file_lock/filesafe.h"
#include "imports/file_lock/lockline.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/heldlock.h"
#include "tests/forked_child.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>
#include <sched.h>
#include <unistd.h>

namespace {

using testing_support::Child;

// Checks library locks from both sides: a child process or a second object holds the lock while
// the test's own object asks about it, replaces it or commits. Lock leaves a one-line file beside
// the library with owner, time and process, but the hold itself ends with the holder's process, so
// a lock file that nobody holds is stale. An edit runs as Lock, CreateCopy, changes to the copy,
// Commit or Rollback, then Unlock. CvlFileSafeLk turns this round: the working file is edited and
// the copy is its backup.
void WriteLockTestFile(const std::string& path, const std::string& bytes)
{
    // An ofstream creates no folders and would fail without a word, so the parent is made first.
    // The temporary stream closes at the end of its statement, so the bytes can be read as soon as
    // this returns.
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// A missing file gives a text of its own, so a comparison fails readably and cannot confuse it
// with an empty file.
std::string ReadLockTestFile(const std::string& path) { return platform::ReadWholeFile(path).value_or("<missing>"); }

std::string LockOwnerOf(const CvlFileSafe& lock)
{
    // Not initialised, so it may be read only when GetLockFileInfo reports success.
    char owner[50];
    return lock.GetLockFileInfo(owner, sizeof owner, LF_ENTRY_OWNER) ? owner : "<none>";
}

class FileLockTest : public ::testing::Test
{
protected:
    void SetUp() override { WriteLockTestFile(m_library, "library before\n"); }

    // Takes the lock in a child process and reports "1" when it was taken.
    std::string LockInChild() const
    {
        static std::unique_ptr<CvlFileSafe> held;   // the child's lock lives until the child ends
        held = std::make_unique<CvlFileSafe>(m_library.c_str(), FS_FILE_TYPE_PLAIN, "lck");
        return std::to_string(held->Lock());
    }

    // Declared before the paths because members are initialised in this order and the paths are
    // built from it.
    UniqueTempFolder m_folder {"file-lock"};
    std::string m_library = m_folder.Path("lib/PUMPS.DAT");
    // The lock file takes the library's name with the extension replaced: PUMPS.DAT is locked by
    // PUMPS.lck.
    std::string m_lockFile = m_folder.Path("lib/PUMPS.lck");
    // The owner form that Lock writes: user name, "$", computer name.
    std::string m_myOwner = platform::UserName() + "$" + platform::ComputerName();
};

TEST_F(FileLockTest, AnotherProcessSeesTheHolderItsTimeAndProcess)
{
    Child holder([this] { return LockInChild(); });
    holder.Go();
    // The child can report "1" only after its Lock has returned, so from here on the parent looks
    // at a lock that is really held.
    ASSERT_EQ(holder.Report(), "1");

    CvlFileSafe mine(m_library.c_str(), FS_FILE_TYPE_PLAIN, "lck");
    EXPECT_TRUE(mine.IsLocked());
    EXPECT_FALSE(mine.IsStale());
    EXPECT_EQ(mine.Lock(), 0) << "a live holder keeps the lock";
    EXPECT_EQ(LockOwnerOf(mine), m_myOwner);
    // Read straight from the disk, so the process number and time are checked without relying on
    // the object under test.
    const std::optional<filelock::LockLine> line = filelock::ParseLockLine(ReadLockTestFile(m_lockFile));
    ASSERT_TRUE(line.has_value()) << ReadLockTestFile(m_lockFile);
    EXPECT_EQ(line->process, holder.Pid());
    char time[100];
    ASSERT_EQ(mine.GetLockFileInfo(time, sizeof time, LF_ENTRY_TIME), 1);
    EXPECT_EQ(std::string(time), line->time);
    EXPECT_EQ(mine.RemoveStaleLockOfMine(), 0) << "a live holder's lock is never removed";

    holder.End();
    // The same object now answers differently, so the state must be looked up at each call and not
    // remembered from construction.
    EXPECT_FALSE(mine.IsLocked()) << "the hold ends with its process";
    EXPECT_TRUE(mine.IsStale());
}

TEST_F(FileLockTest, AKilledHoldersLockIsStaleAndGivesWay)
{
    Child holder([this] { return LockInChild(); });
    holder.Go();
    ASSERT_EQ(holder.Report(), "1");
    // A killed process runs no destructors, so nothing removes the lock file, yet its hold is
    // gone.
    holder.Kill();

    CvlFileSafe mine(m_library.c_str(), FS_FILE_TYPE_PLAIN, "lck");
    ASSERT_TRUE(platform::FileExists(m_lockFile)) << "a killed holder leaves its lock file";
    EXPECT_FALSE(mine.IsLocked());
    // The owner in the file is this user, but a lock counts as mine only while somebody holds it.
    EXPECT_EQ(mine.IsLockedByMyUsrName(), 0);
    EXPECT_TRUE(mine.IsStale());
    EXPECT_EQ(LockOwnerOf(mine), m_myOwner) << "a stale lock still names its owner";
    // Succeeds because both conditions are met: the lock is stale and it names this user. The
    // tests below break one or both.
    EXPECT_EQ(mine.RemoveStaleLockOfMine(), 1);
    EXPECT_FALSE(platform::FileExists(m_lockFile));
}

TEST_F(FileLockTest, AnotherUsersLiveLockIsNeitherMineNorRemoved)
{
    const std::string lockFile = m_lockFile;
    Child holder([lockFile] {
        static std::unique_ptr<platform::HeldLockFile> held;
        // Made without CvlFileSafe, which would write this user's name. The hold is real and
        // getpid runs in the child, so only the owner is foreign.
        held = platform::HeldLockFile::Create(
            lockFile, filelock::FormatLockLine({"someone$elsewhere", "2026-01-02 03:04:05", ::getpid()}));
        return std::string(held ? "1" : "0");
    });
    holder.Go();
    ASSERT_EQ(holder.Report(), "1");

    CvlFileSafe mine(m_library.c_str(), FS_FILE_TYPE_PLAIN, "lck");
    EXPECT_TRUE(mine.IsLocked());
    EXPECT_EQ(mine.IsLockedByMyUsrName(), 0) << "the lock names another user";
    EXPECT_EQ(LockOwnerOf(mine), "someone$elsewhere");
    // Fails on both counts, since the lock is live and belongs to someone else.
    EXPECT_EQ(mine.RemoveStaleLockOfMine(), 0);
    EXPECT_EQ(mine.Lock(), 0);
    EXPECT_TRUE(platform::FileExists(m_lockFile));
}

TEST_F(FileLockTest, AStaleLockIsReplacedByLockAndAnotherUsersIsNotRemovedAsMine)
{
    // An ordinary file that no process holds, so it is stale from the start.
    WriteLockTestFile(m_lockFile, filelock::FormatLockLine({"someone$elsewhere", "2026-01-02 03:04:05", 4242}));
    CvlFileSafe mine(m_library.c_str(), FS_FILE_TYPE_PLAIN, "lck");
    EXPECT_TRUE(mine.IsStale());
    EXPECT_EQ(mine.RemoveStaleLockOfMine(), 0) << "not this user's";
    EXPECT_EQ(LockOwnerOf(mine), "someone$elsewhere");

    // Lock may replace a stale lock whoever owned it, while RemoveStaleLockOfMine just refused the
    // same file because of its owner.
    ASSERT_EQ(mine.Lock(), 1);
    EXPECT_EQ(LockOwnerOf(mine), m_myOwner);
    EXPECT_EQ(mine.IsLockedByMyUsrName(), 1);
    // A hold that counted per process would let this object in, so each object has to be a holder
    // of its own.
    CvlFileSafe otherWindow(m_library.c_str(), FS_FILE_TYPE_PLAIN, "lck");
    EXPECT_TRUE(otherWindow.IsLocked()) << "a second object of this process is excluded too";
    EXPECT_EQ(otherWindow.Lock(), 0);
    EXPECT_EQ(mine.Unlock(), 1);
    EXPECT_FALSE(platform::FileExists(m_lockFile));
}

TEST_F(FileLockTest, CommitMakesTheLibraryEqualToTheEditedCopyRollbackLeavesItUnchanged)
{
    const std::string copy = m_folder.Path("clip/Data/lib/PUMPS.DAT");
    // The length is given because the text holds a zero byte, where a plain C string would end
    // after "edited". The zero and the "\r\n" show that the copy and the commit are binary: 6 + 1
    // + 5 + 2 + 8 + 1 = 23 bytes.
    const std::string edited("edited\0bytes\r\nand more\n", 23);
    {
        CvlFileSafe lock(m_library.c_str(), FS_FILE_TYPE_PLAIN, "lck");
        ASSERT_EQ(lock.Lock(), 1);
        // The folders of the copy do not exist yet, so CreateCopy has to make them.
        ASSERT_EQ(lock.CreateCopy(copy.c_str()), 1);
        EXPECT_EQ(ReadLockTestFile(copy), "library before\n");
        EXPECT_EQ(lock.GetCopyFilePath().str(), copy);
        WriteLockTestFile(copy, edited);
        ASSERT_EQ(lock.Commit(), 1);
        // Commit does not give up the lock; Unlock still has one to release.
        EXPECT_EQ(lock.Unlock(), 1);
    }
    EXPECT_EQ(ReadLockTestFile(m_library), edited);
    EXPECT_FALSE(platform::FileExists(copy)) << "the copy is dropped once in the library";

    CvlFileSafe lock(m_library.c_str(), FS_FILE_TYPE_PLAIN, "lck");
    ASSERT_EQ(lock.Lock(), 1);
    ASSERT_EQ(lock.CreateCopy(copy.c_str()), 1);
    WriteLockTestFile(copy, "an edit that is cancelled\n");
    EXPECT_EQ(lock.Rollback(), 1);
    EXPECT_EQ(ReadLockTestFile(m_library), edited);
    EXPECT_FALSE(platform::FileExists(copy));
    // Rollback has deleted the copy, so a late Commit must fail and leave the library alone, not
    // replace it with nothing.
    EXPECT_EQ(lock.Commit(), 0) << "no copy left to commit";
    EXPECT_EQ(ReadLockTestFile(m_library), edited);
}

TEST_F(FileLockTest, CommitIsRefusedWhileAnotherHolderHasTheLock)
{
    const std::string copy = m_folder.Path("clip/PUMPS.DAT");
    CvlFileSafe unlocked(m_library.c_str(), FS_FILE_TYPE_PLAIN, "lck");
    ASSERT_EQ(unlocked.CreateCopy(copy.c_str()), 1) << "a copy needs no lock";
    WriteLockTestFile(copy, "edited without the lock\n");

    CvlFileSafe holder(m_library.c_str(), FS_FILE_TYPE_PLAIN, "lck");
    ASSERT_EQ(holder.Lock(), 1);
    // The lock is checked at Commit, not at CreateCopy: an edit may be prepared without it but
    // cannot reach the library while another object holds it.
    EXPECT_EQ(unlocked.Commit(), 0);
    EXPECT_EQ(ReadLockTestFile(m_library), "library before\n");
}

TEST_F(FileLockTest, AFivePartSetIsCopiedAndCommittedPartByPart)
{
    const std::string library = m_folder.Path("lib/OLD");
    for (int part = 1; part <= 5; ++part)
        WriteLockTestFile(library + ".d0" + std::to_string(part), "part " + std::to_string(part));
    // The first part stands for the whole set; the type derived from "d01" makes the object handle
    // .d01 to .d05 together.
    CvlFileSafe lock((library + ".d01").c_str(), FSGetFileType("d01"), "lck");
    EXPECT_EQ(lock.IsFilePathValid(), 1);
    std::filesystem::rename(library + ".d03", library + ".d03.away");
    EXPECT_EQ(lock.IsFilePathValid(), 0) << "a set missing a part is not a library file";
    std::filesystem::rename(library + ".d03.away", library + ".d03");
    EXPECT_EQ(CvlFileSafe(m_folder.Path("lib/NONE.DAT").c_str(), FS_FILE_TYPE_PLAIN, "lck").IsFilePathValid(), 0);
    ASSERT_EQ(lock.Lock(), 1);
    const std::string copy = m_folder.Path("clip/OLD.d01");
    // Names the first part only; the others go beside it under the same base name, which is why
    // clip/OLD.d04 is the one to edit next.
    ASSERT_EQ(lock.CreateCopy(copy.c_str()), 1);
    WriteLockTestFile(m_folder.Path("clip/OLD.d04"), "part 4 edited");
    ASSERT_EQ(lock.Commit(), 1);
    EXPECT_EQ(ReadLockTestFile(library + ".d04"), "part 4 edited");
    // A part that was not edited comes back from its copy with the same bytes.
    EXPECT_EQ(ReadLockTestFile(library + ".d05"), "part 5");
}

TEST_F(FileLockTest, ASecondLevelLockKeepsTheEditOrBringsTheWorkingCopyBack)
{
    const std::string working = m_folder.Path("clip/MAP.tjq");
    WriteLockTestFile(working, "working copy\n");
    {
        CvlFileSafeLk second(working.c_str(), FS_FILE_TYPE_OBJECT_FILE, "lck");
        // Takes no path: the backup goes beside the working file, with "$" put before the lock
        // extension, so MAP.tjq gets MAP.$lck.
        ASSERT_EQ(second.CreateCopy(), 1);
        EXPECT_TRUE(platform::FileExists(m_folder.Path("clip/MAP.$lck")));
        WriteLockTestFile(working, "edit kept\n");
        // The edit is already in the working file, so committing only has to drop the backup.
        ASSERT_EQ(second.Commit(), 1);
        EXPECT_FALSE(platform::FileExists(m_folder.Path("clip/MAP.$lck")));
    }
    EXPECT_EQ(ReadLockTestFile(working), "edit kept\n");

    CvlFileSafeLk second(working.c_str(), FS_FILE_TYPE_OBJECT_FILE, "lck");
    ASSERT_EQ(second.CreateCopy(), 1);
    WriteLockTestFile(working, "edit that failed\n");
    // Puts the backup over the failed edit, which restores "edit kept" and not the first text,
    // because the backup was taken after the earlier commit.
    ASSERT_EQ(second.Rollback(), 1);
    EXPECT_EQ(ReadLockTestFile(working), "edit kept\n");
    std::vector<std::string> left;
    for (const auto& entry : std::filesystem::directory_iterator(m_folder.Path("clip")))
        left.push_back(entry.path().filename().string());
    EXPECT_EQ(left, std::vector<std::string>{"MAP.tjq"}) << "nothing but the working copy is left";
}

// Two programs edit one library in turns: each takes the lock, copies the library, adds a line
// and commits. A lock that both hold at once lets one commit overwrite the other's line.
TEST_F(FileLockTest, TwoWritersInTurnsLoseNoCommittedLine)
{
    constexpr int kRounds = 300;
    // Starts empty, so that the library ends up with nothing but the writers' lines.
    WriteLockTestFile(m_library, "");
    // The tag is captured by value because the returned function runs after this call has ended,
    // when a reference would dangle.
    auto writer = [this](const std::string& tag) {
        return [this, tag] {
            // A folder per writer keeps the working copies apart, so the two meet only at the
            // library and its lock.
            const std::string copy = m_folder.Path("clip-" + tag + "/PUMPS.DAT");
            std::string committed;
            for (int round = 0; round < kRounds; ++round) {
                CvlFileSafe lock(m_library.c_str(), FS_FILE_TYPE_PLAIN, "lck");
                // Lock does not wait for the other holder, so the writer retries and yields the
                // processor to let it finish.
                while (!lock.Lock())
                    ::sched_yield();
                const std::string line = tag + " " + std::to_string(round) + "\n";
                // A line counts as committed only when copy, write and commit all succeed. The
                // copy must be taken under the lock, or it could miss a line committed since.
                if (lock.CreateCopy(copy.c_str()) &&
                    platform::WriteFileAtomically(copy, ReadLockTestFile(copy) + line) && lock.Commit())
                    committed += line;
                lock.Unlock();
            }
            // The child's memory is not the parent's, so the list is handed over in a file.
            platform::WriteFileAtomically(m_folder.Path("committed-" + tag), committed);
            return std::string("done");
        };
    };
    // Both children exist before either is started, so that their rounds overlap.
    Child first(writer("a"));
    Child second(writer("b"));
    first.Go();
    second.Go();
    ASSERT_EQ(first.Report(), "done");
    ASSERT_EQ(second.Report(), "done");

    const std::string library = ReadLockTestFile(m_library);
    std::set<std::string> lines;
    for (std::size_t start = 0, end; (end = library.find('\n', start)) != std::string::npos; start = end + 1)
        lines.insert(library.substr(start, end - start));
    int committed = 0;
    std::vector<std::string> lost;
    for (const char* tag : {"a", "b"}) {
        const std::string list = ReadLockTestFile(m_folder.Path(std::string("committed-") + tag));
        for (std::size_t start = 0, end; (end = list.find('\n', start)) != std::string::npos; start = end + 1) {
            ++committed;
            // With "a 0" in the library and both writers holding the lock, both copy it; b commits
            // "a 0", "b 0", then a commits "a 0", "a 1". The line "b 0" is in b's list but gone
            // from the library, and is caught here.
            if (!lines.count(list.substr(start, end - start)))
                lost.push_back(list.substr(start, end - start));
        }
    }
    // Without this count, writers that never managed a commit would pass, having lost nothing: 2 *
    // 300 = 600 lines are expected.
    EXPECT_EQ(committed, 2 * kRounds) << "every round of both writers commits";
    EXPECT_EQ(lost, std::vector<std::string>{}) << lost.size() << " committed lines lost";
}

TEST(FileLockTypes, FileTypesByExtension)
{
    // The extension comes without its dot and folds case. Only d01 to d05 are parts of a set, so
    // d06 is plain; an empty text, a dot or a slash makes it no extension at all.
    const struct
    {
        const char* extension;
        int type;
    } cases[] = {
        {"tjq", FS_FILE_TYPE_OBJECT_FILE}, {"TJQ", FS_FILE_TYPE_OBJECT_FILE}, {"d01", FS_FILE_TYPE_FIVE_PARTS},
        {"D05", FS_FILE_TYPE_FIVE_PARTS},  {"d06", FS_FILE_TYPE_PLAIN},       {"DAT", FS_FILE_TYPE_PLAIN},
        {"xlsx", FS_FILE_TYPE_PLAIN},      {"", FS_FILE_TYPE_NONE},           {".tjq", FS_FILE_TYPE_NONE},
        {"a/b", FS_FILE_TYPE_NONE},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FSGetFileType(c.extension), c.type) << c.extension;
    EXPECT_EQ(FSGetFileType(nullptr), FS_FILE_TYPE_NONE);
}

TEST(FileLockTypes, LockLinesReadBackAndMalformedOnesAreRefused)
{
    const filelock::LockLine line {"ann$desk-4", "2026-12-16 05:49:23", 31337};
    const std::string text = filelock::FormatLockLine(line);
    EXPECT_EQ(text, "ann$desk-4\t2026-12-16 05:49:23\t31337\n");
    const std::optional<filelock::LockLine> back = filelock::ParseLockLine(text);
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->owner, line.owner);
    EXPECT_EQ(back->time, line.time);
    EXPECT_EQ(back->process, line.process);

    // Refused in turn: an empty text, a missing final newline, text after the line, process
    // numbers that are zero, negative, zero-padded or followed by a letter, an empty owner, a
    // fourth field, a zero byte, and an owner of 2000 characters. The explicit 13 keeps the bytes
    // after the zero in the string.
    for (const std::string& bad : std::vector<std::string>{"", "ann$desk\t2026\t12", "ann$desk\t2026\t12\nmore", "ann\t2026\t0\n",
                                  "ann\t2026\t-3\n", "ann\t2026\t0123\n", "ann\t2026\t12x\n", "\t2026\t12\n", "ann\t2026\t12\t4\n",
                                  std::string("an\0n\t2026\t12\n", 13), std::string(2000, 'a') + "\tt\t1\n"})
        EXPECT_FALSE(filelock::ParseLockLine(bad).has_value()) << bad;
}

} // namespace
