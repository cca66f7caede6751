// File-in-use locks: the lock line, holders in other processes (live, killed, racing), locks of
// other machines, and releasing only what this process holds.
#include "imports/work_ini/work_ini.h"
#include "platform/dialogservice.h"
#include "platform/files.h"
#include "platform/heldlock.h"
#include "platform/msgbox.h"
#include "project/lkfile.h"
#include "project/projfile_lock.h"
#include "tests/forked_child.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using testing_support::Child;

// A path that cannot be opened reads as the empty string, the same as an empty file, so tests that
// need a lock to be gone ask the file system and do not compare with "".
std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// The stream is a temporary that closes at the end of the statement, so the bytes are in the file
// before the next call reads it. Earlier content is replaced, which lets one test write the same
// lock file again and again.
void WriteFile(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// The fixture fixes the node id and works out the exact lock line that this process should write.
// Its own dialog responder catches every message box of the test process, so a refusal can be
// checked by its text or by its absence.
class LockTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // With the adapter query switched off the node id comes from the ini value, which makes
        // the expected lock line the same on every machine.
        ASSERT_EQ(zov_ini_work_write_string("ZOV", "NetBiosInstalled", "false"), 1);
        ASSERT_EQ(zov_ini_work_write_string("ZOV", "NodeId", "NODE-7"), 1);
        m_folder = m_sandbox.Path("lib");
        std::filesystem::create_directories(m_folder);
        m_guarded = m_folder + "/UNITS.d01";
        m_lock = m_folder + "/UNITS.$LK";
        // The four fields are node id, user, computer and the lock's own path, joined by '|'
        // without a line end. Tests compare the whole file with this string.
        m_ownLine = "NODE-7|" + platform::UserName() + "|" + platform::ComputerName() + "|" + m_lock;
    }

    // Takes the lock in a child process; the step answers "<answer>|<message shown or empty>".
    static std::string LockInChild(const std::string& guarded)
    {
        // The child runs with a responder of its own, because boxes shown there must be reported
        // back as text. The answer is queued for the refused case; a child that gets the lock
        // leaves it unused.
        platform::ScriptedDialogResponder boxes;
        platform::ScopedDialogResponder installed(boxes);
        boxes.AnswerNextBox(IDOK);
        CString lockPath;
        const int answer = projfile_lock_file(guarded.c_str(), lockPath);
        // A lock taken without a box gives "1|", and a refused one gives "0|" followed by the
        // message.
        return std::to_string(answer) + "|" + (boxes.Boxes().empty() ? "" : boxes.Boxes()[0].text.str());
    }

    std::string InUseText(const std::string& user) const
    {
        return "The file 'UNITS' is currently being used by " + user;
    }

    XdgSandbox m_sandbox;
    platform::ScriptedDialogResponder m_boxes;
    // Declared after m_boxes on purpose: members are destroyed in reverse order, so the responder
    // is uninstalled while it still exists.
    platform::ScopedDialogResponder m_installed{m_boxes};
    std::string m_folder;
    std::string m_guarded;
    std::string m_lock;
    std::string m_ownLine;
};

TEST_F(LockTest, LockLineNamesNodeUserComputerAndItself)
{
    CString lockPath;
    ASSERT_EQ(projfile_lock_file(m_guarded.c_str(), lockPath), 1);
    EXPECT_EQ(lockPath, m_lock.c_str());
    EXPECT_EQ(ReadFile(m_lock), m_ownLine) << "one line, no line end";
    EXPECT_EQ(projfile_unlock_file(m_guarded.c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(m_lock));
}

TEST_F(LockTest, NodeIdFromTheWorkIniUnlessTheAdapterAnswers)
{
    EXPECT_EQ(lkfile_get_node_id("ZOV"), "NODE-7");
    ASSERT_EQ(zov_ini_work_write_string("ZOV", "NetBiosInstalled", "TRUE"), 1);
    // What the adapter answers depends on the machine running the test, so both outcomes are
    // accepted and the expected value is chosen from the same query.
    const std::string address = platform::FirstAdapterAddress();
    EXPECT_EQ(lkfile_get_node_id("ZOV"), address.empty() ? "NODE-7" : address.c_str());
    // Nothing was written for "OTHER", so this covers the defaults: a missing switch lets the
    // adapter be asked, and a missing node id becomes "UNKNOWN".
    EXPECT_EQ(lkfile_get_node_id("OTHER"), address.empty() ? "UNKNOWN" : address.c_str()) << "defaults";
}

TEST_F(LockTest, RacingProcessesOneWinsTheOtherNamesTheHolder)
{
    // Both children exist before either is started, and both are started before a report is read,
    // so that their attempts can overlap.
    Child first([this] { return LockInChild(m_guarded); });
    Child second([this] { return LockInChild(m_guarded); });
    first.Go();
    second.Go();
    const std::string reports[] = {first.Report(), second.Report()};
    const std::string won = "1|";
    // Both children run under the same user, so the name the loser reads from the lock is this
    // process's own user name.
    const std::string lost = "0|" + InUseText(platform::UserName());
    // Which child wins is not fixed. Two winners or two losers would fail here.
    EXPECT_TRUE((reports[0] == won && reports[1] == lost) || (reports[0] == lost && reports[1] == won))
        << reports[0] << " / " << reports[1];
}

TEST_F(LockTest, LiveHolderRefusedKilledHolderReplaced)
{
    Child holder([this] { return LockInChild(m_guarded); });
    holder.Go();
    // The report is read before this process tries, which makes sure that the lock is already held
    // by then.
    ASSERT_EQ(holder.Report(), "1|");

    m_boxes.AnswerNextBox(IDOK);
    CString lockPath;
    EXPECT_EQ(projfile_lock_file(m_guarded.c_str(), lockPath), 0) << "another instance of this machine holds it";
    ASSERT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(m_boxes.Boxes()[0].text, InUseText(platform::UserName()).c_str());
    CString user;
    EXPECT_EQ(projfile_lock_owner(m_guarded.c_str(), user), 1);
    EXPECT_EQ(user, platform::UserName().c_str());
    EXPECT_EQ(projfile_unlock_file(m_guarded.c_str()), 0) << "not this process's lock";
    // Neither the refused attempt nor the refused unlock may have touched the holder's line.
    EXPECT_EQ(ReadFile(m_lock), m_ownLine);

    holder.Kill();
    ASSERT_TRUE(std::filesystem::exists(m_lock)) << "a killed process leaves its lock file";
    // The file is unchanged since the check above; what differs is that its process no longer
    // lives. The same line that counted as held now counts as free.
    EXPECT_EQ(projfile_lock_owner(m_guarded.c_str(), user), 0) << "stale";
    EXPECT_EQ(projfile_lock_file(m_guarded.c_str(), lockPath), 1) << "the stale lock is replaced";
    // Still the one box from the refusal above, so taking over a stale lock shows no message.
    EXPECT_EQ(m_boxes.Boxes().size(), 1u);
    EXPECT_EQ(projfile_unlock_file(m_guarded.c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(m_lock));
}

TEST_F(LockTest, LocksOfOthersAreKept)
{
    // A lock counts as stale only when it can be tied to this machine. A matching node id is not
    // enough if the computer differs, and a line without usable fields still counts as held, but
    // then no user can be named and no box appears.
    const struct
    {
        const char* what;
        std::string line;
        const char* namedUser;
    } cases[] = {
        {"another machine", "OTHERNODE|ana|plant-pc|X:/lib/UNITS.$LK", "ana"},
        {"this node id, another computer", "NODE-7|ben|other-pc|" + m_lock, "ben"},
        {"an empty lock file", "", ""},
        {"a line without fields", "garbage", ""},
    };
    for (const auto& c : cases) {
        WriteFile(m_lock, c.line);
        const std::size_t boxesBefore = m_boxes.Boxes().size();
        // An answer is queued just where a box is due, so none is left over for the next case.
        if (*c.namedUser)
            m_boxes.AnswerNextBox(IDOK);
        // The preset value proves that a refused lock leaves the caller's path alone.
        CString lockPath = "untouched";
        EXPECT_EQ(projfile_lock_file(m_guarded.c_str(), lockPath), 0) << c.what;
        EXPECT_EQ(lockPath, "untouched") << c.what;
        EXPECT_EQ(m_boxes.Boxes().size(), boxesBefore + (*c.namedUser ? 1 : 0)) << c.what;
        if (*c.namedUser) {
            EXPECT_EQ(m_boxes.Boxes().back().text, InUseText(c.namedUser).c_str()) << c.what;
        }
        CString user;
        EXPECT_EQ(projfile_lock_owner(m_guarded.c_str(), user), 1) << c.what;
        EXPECT_EQ(user, c.namedUser) << c.what;
        EXPECT_EQ(projfile_unlock_file(m_guarded.c_str()), 0) << c.what;
        EXPECT_EQ(ReadFile(m_lock), c.line) << c.what << ": never removed";
    }
    // The file of the last case, "garbage", is still there. This call removes it although this
    // process does not hold it, unlike the unlock, which has just refused.
    EXPECT_EQ(projfile_remove_lock(m_guarded.c_str()), 1) << "removal by hand";
    EXPECT_FALSE(std::filesystem::exists(m_lock));
}

TEST_F(LockTest, TwoLocksReleasedInReverseOrder)
{
    const std::string second = m_folder + "/adminr.d01";
    CString firstLock;
    CString secondLock;
    ASSERT_EQ(projfile_lock_file(m_guarded.c_str(), firstLock), 1);
    ASSERT_EQ(projfile_lock_file(second.c_str(), secondLock), 1);
    CString user;
    EXPECT_EQ(projfile_lock_owner(m_guarded.c_str(), user), 0) << "this process's own";
    m_boxes.AnswerNextBox(IDOK);
    CString again;
    // The owner query answers 0 for the process's own lock, yet a second attempt to take it is
    // refused with a box. A 0 from the query therefore does not promise that locking will succeed.
    EXPECT_EQ(projfile_lock_file(m_guarded.c_str(), again), 0) << "a held lock is not taken twice";

    // The lock taken last goes first. Releasing it must leave the earlier one held, which the next
    // line shows by still succeeding.
    EXPECT_EQ(projfile_unlock_file(second.c_str()), 1);
    EXPECT_EQ(projfile_unlock_file(m_guarded.c_str()), 1);
    EXPECT_FALSE(std::filesystem::exists(firstLock.str()));
    EXPECT_FALSE(std::filesystem::exists(secondLock.str()));
    EXPECT_EQ(projfile_unlock_file(m_guarded.c_str()), 0) << "released once";
}

TEST_F(LockTest, NoLockWhereNoFileCanBeMade)
{
    CString lockPath;
    // The lock file lies beside the guarded file, so a folder that does not exist makes its
    // creation fail.
    EXPECT_EQ(projfile_lock_file((m_folder + "/missing/UNITS.d01").c_str(), lockPath), 0);
    EXPECT_TRUE(m_boxes.Boxes().empty()) << "refused silently";
}

TEST_F(LockTest, GuardedReadWaitsForTheSibling)
{
    EXPECT_EQ(lkfile_sibling_lock_name("lib/A.$LK"), "lib/A.LCK");
    // A name that does not end in ".$LK" has no sibling, which shows as an empty result.
    EXPECT_EQ(lkfile_sibling_lock_name("lib/A.LCK"), "");
    WriteFile(m_lock, "0123456789");
    CString text;
    // Ten characters are there and 200 were asked for: the result says the read was short, but the
    // text is still handed over. Asking for 4 gives 0 and exactly "0123".
    EXPECT_EQ(lkfile_read_guarded(m_lock.c_str(), text, 200), kGuardedReadShort);
    EXPECT_EQ(text, "0123456789");
    EXPECT_EQ(lkfile_read_guarded(m_lock.c_str(), text, 4), 0);
    EXPECT_EQ(text, "0123");
    // A missing file comes back as the system's error number, next to the function's own result
    // codes.
    EXPECT_EQ(lkfile_read_guarded((m_folder + "/none.$LK").c_str(), text, 4), ENOENT);
    WriteFile(m_folder + "/UNITS.LCK", "");
    EXPECT_EQ(lkfile_read_guarded(m_lock.c_str(), text, 4), kGuardedReadSiblingPresent);
    CString user;
    CString computer;
    // The sibling made above is still there, so the lock's content cannot be read, and the check
    // answers 0 as it would for a lock in use.
    EXPECT_EQ(lkfile_check(m_lock.c_str(), "ZOV", user, computer), 0) << "an unreadable lock counts as held";
}

} // namespace
