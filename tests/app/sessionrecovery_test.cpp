// Crash recovery over "SESSION.LCK" files written in the cache's line format: which sessions are
// offered, what Yes and No do to the cache, which project is opened at the end, and the lines
// that are never acted on.
#include "app/sessionrecovery.h"

#include "controller/logfile.h"
#include "imports/project_model/cache.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/dialogservice.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"
#include "tests/platform/qt_test_env.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <fstream>
#include <string>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

// Each Recovery test creates cache folders with lock files, lists them in SESSION.LCK and queues
// the answers to the questions, which come up while the recovery runs. Run then drives
// SessionRecovery with a save callback that records its calls and returns prepared results. The
// outcome is read from the files left on disk, the boxes shown and the project marked for opening.
// A running session is recognised by the flock on its lock file, so LockHolder keeps one in a
// second process.
constexpr const char* kSaveQuestion = "Locally cached project information was found indicating the last session "
                                      "was not properly closed.\n\nDo you wish to save this cached information?";

// A process that holds the flock of a lock file until it is told to end, as a running session.
class LockHolder
{
public:
    // Two pipes tie the processes together: through ready the child reports whether it has the
    // lock, and through m_end it learns when to stop. The constructor returns only after the
    // report, so the lock is already held when the test goes on.
    explicit LockHolder(const std::string& lockPath)
    {
        int ready[2];
        EXPECT_EQ(::pipe(ready), 0);
        EXPECT_EQ(::pipe(m_end), 0);
        m_pid = ::fork();
        if (m_pid == 0) {
            ::close(ready[0]);
            ::close(m_end[1]);   // else the end of the parent's pipe is never seen
            // The child opens the file itself, because a flock belongs to the open file and a
            // separate open elsewhere then meets a real conflict.
            const int fd = ::open(lockPath.c_str(), O_RDWR);
            const char held = fd >= 0 && ::flock(fd, LOCK_EX) == 0 ? 'y' : 'n';
            (void)!::write(ready[1], &held, 1);
            // Nothing is ever written to this pipe: the read blocks until the parent closes its
            // end, then returns and lets the child exit.
            char byte;
            (void)!::read(m_end[0], &byte, 1);
            ::_exit(0);
        }
        ::close(ready[1]);
        ::close(m_end[0]);
        // Starting from n makes a child that died before reporting count as not holding the lock.
        char held = 'n';
        (void)!::read(ready[0], &held, 1);
        ::close(ready[0]);
        EXPECT_EQ(held, 'y');
    }
    // Closing the write end wakes the child, and waitpid then waits for its exit, so the lock is
    // released and no zombie process remains when the destructor returns.
    ~LockHolder()
    {
        ::close(m_end[1]);
        int status = 0;
        ::waitpid(m_pid, &status, 0);
    }
    // A copy would close the same descriptor and wait for the same child a second time.
    LockHolder(const LockHolder&) = delete;
    LockHolder& operator=(const LockHolder&) = delete;

private:
    pid_t m_pid = -1;
    int m_end[2] = {-1, -1};
};

class Recovery : public ::testing::Test
{
protected:
    void SetUp() override
    {
        velmar_test::EnsureGui();
        VlRegClearAllCaches();
        ASSERT_TRUE(VlRegInitializeProduct("Plexo", 0));
        char folder[512] = {};
        // The folder is asked from the registry, so the tests place their files where the
        // product's own ProjectsDir setting points.
        ASSERT_TRUE(VlRegGetInstallDir("ProjectsDir", folder, sizeof folder));
        m_projects = folder;
        // Problems reported by the dialog responder become test failures here instead of passing
        // unnoticed.
        m_responder.SetFailureHook([](const CString& problem) { ADD_FAILURE() << problem.c_str(); });
    }
    void TearDown() override
    {
        VlRegTerminateProduct();
        VlRegClearAllCaches();
    }

    // A session's cache folder with its "PROJECT.LCK"; answers the lock's path.
    std::string Cache(const std::string& project, const std::string& scenario)
    {
        const std::string folder = platform::PathJoin(m_projects, project, scenario);
        EXPECT_TRUE(platform::MakeFolders(folder));
        const std::string lock = platform::PathJoin(folder, "PROJECT.LCK");
        std::ofstream(lock) << "x|someone|somewhere|1|\n";
        return lock;
    }
    // The four fields are the owner as a hexadecimal number, the user, a dash and the full path of
    // the lock file.
    static std::string Line(const std::string& lockPath) { return "7F3A|someone|-|" + lockPath; }
    void WriteSessions(const std::vector<std::string>& lines)
    {
        std::ofstream out(platform::PathJoin(m_projects, "SESSION.LCK"));
        for (const std::string& line : lines)
            out << line << "\n";
    }
    // A missing file reads as empty text, so callers cannot tell it from an empty one.
    std::string Sessions() const
    {
        return platform::ReadWholeFile(platform::PathJoin(m_projects, "SESSION.LCK")).value_or("");
    }
    // Runs the recovery; each save answers from saves (and renames the scenario when given).
    SessionRecovery Run(std::vector<int> saves = {}, const char* savedScenario = nullptr)
    {
        // The callback records each call before it picks a result, so the first save takes
        // saves[0], the second saves[1], and any beyond the list returns 0, a failed save. The
        // scenario is passed by reference, which is how a save under a new name reaches the
        // recovery.
        SessionRecovery recovery(m_log, nullptr, [this, saves, savedScenario](const char* archive, CString& project,
                                                                              CString& scenario) {
            m_saved.push_back(project.str() + "/" + scenario.str());
            m_archives.push_back(archive);
            if (savedScenario)
                scenario = savedScenario;
            return m_saved.size() <= saves.size() ? saves[m_saved.size() - 1] : 0;
        });
        recovery.Run();
        return recovery;
    }
    std::vector<std::string> Questions() const
    {
        std::vector<std::string> texts;
        for (const auto& box : m_responder.Boxes())
            texts.push_back(box.text.str());
        return texts;
    }

    XdgSandbox m_sandbox;
    // The responder must be declared before the scope that refers to it: members are destroyed in
    // reverse, so the scope ends while the responder still exists.
    platform::ScriptedDialogResponder m_responder;
    platform::ScopedDialogResponder m_scope{m_responder};
    CLogFile m_log;
    std::string m_projects;
    std::vector<std::string> m_saved, m_archives;
};

TEST(SessionLockLine, FieldsAndPathComponents)
{
    struct Case
    {
        const char* line;
        unsigned long owner;
        const char* user;
        const char* location;
        const char* project;
        const char* scenario;
    };
    // The path is read from its end: the last part is the file, before it come scenario and
    // project, and the rest is the location. The owner is hexadecimal, so 10 means 16. Where parts
    // run out, the names stay empty, as with Base/PROJECT.LCK, which yields only a scenario.
    const Case cases[] = {
        {"1A2B|ann|-|/home/ann/projects/Alpha/Base/PROJECT.LCK", 0x1A2B, "ann", "/home/ann/projects", "Alpha", "Base"},
        {"ff|bob|-|C:\\cache\\Alpha\\Base\\PROJECT.LCK", 0xff, "bob", "C:\\cache", "Alpha", "Base"},
        {"10||carl||-||/p/A/B/PROJECT.LCK", 0x10, "carl", "/p", "A", "B"},   // empty fields do not count
        {"10|dan|-|Base/PROJECT.LCK", 0x10, "dan", "", "", "Base"},          // short path: names missing
        {"10|dan|-|PROJECT.LCK", 0x10, "dan", "", "", ""},
        {"10|dan", 0x10, "dan", "", "", ""},
    };
    for (const Case& c : cases) {
        const SessionLockLine session = ReadSessionLockLine(c.line);
        EXPECT_EQ(session.owner, c.owner) << c.line;
        EXPECT_EQ(session.user, c.user) << c.line;
        EXPECT_EQ(session.location, c.location) << c.line;
        EXPECT_EQ(session.project, c.project) << c.line;
        EXPECT_EQ(session.scenario, c.scenario) << c.line;
    }
}

TEST_F(Recovery, ALiveSessionAndAMissingLockAreNotAsked)
{
    const std::string live = Cache("Live", "Base");
    // The holder has to be a named object that lives past Run; a temporary would give up the lock
    // before the recovery looks at it.
    const LockHolder holder(live);
    const std::string gone = platform::PathJoin(m_projects, "Gone", "Base", "PROJECT.LCK");
    WriteSessions({Line(live), Line(gone)});
    // The text is taken before the run, since both entries must still be listed, unchanged,
    // afterwards.
    const std::string before = Sessions();

    const SessionRecovery recovery = Run();
    EXPECT_TRUE(Questions().empty());
    EXPECT_TRUE(recovery.MarkedProject().IsEmpty());
    EXPECT_TRUE(platform::FileExists(live));
    EXPECT_EQ(Sessions(), before);
}

TEST_F(Recovery, OfTwoSavedSessionsTheOneChosenForOpeningIsMarked)
{
    const std::string first = Cache("Alpha", "Base");
    const std::string second = Cache("Beta", "Base");
    WriteSessions({Line(first), Line(second)});
    // The answers go in pairs of save and open: Alpha is saved and chosen, Beta is saved but not
    // chosen. Alpha therefore stays marked although Beta was handled later.
    for (int answer : {IDYES, IDYES, IDYES, IDNO})
        m_responder.AnswerNextBox(answer);

    // Both saves succeed and rename the scenario to Saved. The question about opening and the mark
    // must show the new name.
    const SessionRecovery recovery = Run({1, 1}, "Saved");
    EXPECT_EQ(m_saved, (std::vector<std::string>{"Alpha/Base", "Beta/Base"}));
    char archive[512] = {};
    ASSERT_TRUE(VlRegGetInstallDir("ProjectArchiveDir", archive, sizeof archive));
    EXPECT_EQ(m_archives.front(), archive);
    const std::vector<std::string> questions = Questions();
    ASSERT_EQ(questions.size(), 4u);
    EXPECT_EQ(questions[0], kSaveQuestion);
    EXPECT_EQ(questions[1], "Do you wish to open this project (Alpha - Saved)?");
    EXPECT_EQ(m_responder.Boxes()[1].caption, "Question");
    EXPECT_EQ(recovery.MarkedProject(), "Alpha");
    EXPECT_EQ(recovery.MarkedScenario(), "Saved");
    // Both sessions ended under their old names.
    EXPECT_FALSE(platform::FileExists(first));
    EXPECT_FALSE(platform::FileExists(second));
    EXPECT_EQ(Sessions().find("PROJECT.LCK"), std::string::npos);
}

TEST_F(Recovery, NoEndsTheSessionAndAFailedSaveKeepsIt)
{
    const std::string declined = Cache("Alpha", "Base");
    const std::string failed = Cache("Beta", "Base");
    WriteSessions({Line(declined), Line(failed)});
    m_responder.AnswerNextBox(IDNO);
    m_responder.AnswerNextBox(IDYES);

    // Only Beta reaches the callback, because Alpha was declined. Its save returns 0, so its lock
    // and its line stay, and no project is marked.
    const SessionRecovery recovery = Run({0});
    EXPECT_EQ(m_saved, std::vector<std::string>{"Beta/Base"});
    EXPECT_FALSE(platform::FileExists(declined));
    EXPECT_TRUE(platform::FileExists(failed));
    EXPECT_NE(Sessions().find(Line(failed)), std::string::npos);
    EXPECT_EQ(Sessions().find(Line(declined)), std::string::npos);
    EXPECT_TRUE(recovery.MarkedProject().IsEmpty());
}

TEST_F(Recovery, ABlankLineEndsTheReadingAndStrayLinesAreSkipped)
{
    const std::string afterBlank = Cache("Later", "Base");
    // This lock really exists but lies outside the projects folder, so it is passed over for its
    // place and not because the file is missing.
    const std::string outside = platform::PathJoin(m_sandbox.Path("elsewhere"), "X", "Base", "PROJECT.LCK");
    ASSERT_TRUE(platform::MakeFolders(platform::FolderOf(outside)));
    std::ofstream(outside) << "x\n";
    // The path starts in the projects folder but leaves it again through "..", so a comparison of
    // the beginning alone would accept it.
    const std::string climbing = platform::PathJoin(m_projects, "..", "x", "Base", "PROJECT.LCK");
    // The four stray lines come first and the blank line after them, so the valid session at the
    // end is never reached and its lock must remain.
    WriteSessions({Line(outside), Line(climbing), "1|ann|-|../x", "1|ann|-|Base/PROJECT.LCK", "", Line(afterBlank)});

    Run();
    EXPECT_TRUE(Questions().empty());
    EXPECT_TRUE(platform::FileExists(afterBlank));
    EXPECT_TRUE(platform::FileExists(outside));
}

} // namespace
