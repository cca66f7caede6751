// The project cache: working copies, session lines and lock files as crash recovery and the
// import palette read them, the stored copy, and names that must never become paths.
#include "imports/base_object/valuetext.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/session.h"
#include "imports/project_model/storedcopy.h"
#include "tests/model/model_fixture.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

HWND Window(std::uintptr_t value) { return reinterpret_cast<HWND>(value); }

// A session line read as crash recovery reads it: fields split at '|', empty fields not counted;
// the path's last component dropped, then scenario, project and the location.
struct SessionLine
{
    unsigned long window = 0;
    std::string user, location, project, scenario, path;
};

SessionLine ReadSessionLine(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    while (start <= line.size()) {
        const std::size_t bar = line.find('|', start);
        const std::string field = line.substr(start, bar == std::string::npos ? std::string::npos : bar - start);
        if (!field.empty())
            fields.push_back(field);
        if (bar == std::string::npos)
            break;
        start = bar + 1;
    }
    SessionLine read;
    if (fields.size() < 4)
        return read;
    read.window = std::stoul(fields[0], nullptr, 16);
    read.user = fields[1];
    read.path = fields[3];
    fs::path folder = fs::path(read.path).parent_path();
    read.scenario = folder.filename().string();
    read.project = folder.parent_path().filename().string();
    read.location = folder.parent_path().parent_path().string();
    return read;
}

std::vector<std::string> SessionLines()
{
    std::vector<std::string> lines;
    for (const std::string& line : baseobj::SplitList(platform::ReadWholeFile(projmodel::SessionFile()).value_or("")))
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// The user and computer fields of a scenario lock, as the import palette reads them.
std::pair<std::string, std::string> LockHolder(const std::string& lockFile)
{
    const std::string line = baseobj::SplitList(platform::ReadWholeFile(lockFile).value_or("")).front();
    const std::size_t first = line.find('|');
    const std::size_t second = line.find('|', first + 1);
    const std::size_t third = line.find('|', second + 1);
    return {line.substr(first + 1, second - first - 1), line.substr(second + 1, third - second - 1)};
}

// Every file below a folder with its bytes.
std::map<std::string, std::string> Snapshot(const std::string& folder)
{
    std::map<std::string, std::string> files;
    std::error_code error;
    for (fs::recursive_directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (it->is_regular_file())
            files[fs::relative(it->path(), folder).string()] = platform::ReadWholeFile(it->path().string()).value_or("");
    return files;
}

// Runs step(process, round) for the given rounds in each of two processes at once; true when
// every step of both succeeded.
bool InTwoProcessesAtOnce(int rounds, const std::function<bool(int, int)>& step)
{
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        if (children[c] == 0) {
            bool all = true;
            for (int i = 0; i < rounds; ++i)
                all = step(c, i) && all;
            ::_exit(all ? 0 : 1);
        }
    }
    bool all = true;
    for (pid_t child : children) {
        int status = -1;
        all = ::waitpid(child, &status, 0) == child && status == 0 && all;
    }
    return all;
}

class CacheTest : public ModelTest
{
protected:
    void TearDown() override
    {
        for (const char* project : {"Plant", "Other"})
            vlCacheDeleteProject(project, nullptr);
        ModelTest::TearDown();
    }
    std::string Working(const char* project = "Plant", const char* scenario = "BaseCase")
    {
        return projmodel::WorkingFolder(project, scenario);
    }
};

TEST_F(CacheTest, ASessionGetsItsCopyLineAndLocksAsRecoveryAndThePaletteReadThem)
{
    const std::string stored = StoreScenario("Plant");
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(0x2A)));
    EXPECT_EQ(Snapshot(Working()).count("proj.tjq"), 1u);
    EXPECT_EQ(Bytes(platform::PathJoin(Working(), "proj.tjq")), Bytes(platform::PathJoin(stored, "proj.tjq")));

    const std::vector<std::string> lines = SessionLines();
    ASSERT_EQ(lines.size(), 1u);
    const SessionLine line = ReadSessionLine(lines[0]);
    EXPECT_EQ(line.window, 0x2Au);
    EXPECT_EQ(line.project, "Plant");
    EXPECT_EQ(line.scenario, "BaseCase");
    EXPECT_EQ(line.location, Projects());
    EXPECT_EQ(line.path, platform::PathJoin(Working(), "PROJECT.LCK"));
    EXPECT_TRUE(vlCacheIsSessionLive(line.path.c_str()));

    const auto [user, computer] = LockHolder(platform::PathJoin(stored, "Project.lck"));
    EXPECT_EQ(user, platform::UserName());
    EXPECT_EQ(computer, platform::ComputerName());
    CString project, scenario;
    ASSERT_TRUE(CvlZOVLib::GetCurrentProjectScenario(project, scenario));
    EXPECT_EQ(project, "Plant");

    EXPECT_FALSE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(0x2B))) << "one session a scenario";
    ASSERT_TRUE(vlCacheDeleteProject("Plant", "BaseCase"));
    EXPECT_TRUE(SessionLines().empty());
    EXPECT_FALSE(platform::FolderExists(Working()));
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(stored, "Project.lck")));
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(stored, "proj.tjq"))) << "the stored copy stays";
}

TEST_F(CacheTest, AStoreWritesEveryFileOrNoneAndTheCopyOfAFailedStoreIsKeptAndUsed)
{
    const std::string stored = StoreScenario("Plant");
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(Working(), "proj.tjq"), "changed in the session\n"));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(Working(), "notes.txt"), "loose"));
    const auto before = Snapshot(stored);

    // A failure while the temporary files are written, and one while they replace the stored
    // files: either way the stored files stay as they were and no temporary file is left.
    for (const char* obstacle : {".vlnew.projinfo.tjq", ".vlold.proj.tjq"}) {
        SCOPED_TRACE(obstacle);
        const std::string blocker = platform::PathJoin(stored, obstacle, "in the way");
        ASSERT_TRUE(platform::WriteFileAtomically((fs::path(blocker).parent_path() / "x").string(), "x") ||
                    platform::MakeFolders(platform::FolderOf(blocker)));
        EXPECT_FALSE(vlCacheArchiveProject("Plant", "Plant", "BaseCase", "BaseCase", nullptr, 1, nullptr));
        platform::DeleteTree(platform::PathJoin(stored, obstacle));
        auto after = Snapshot(stored);
        auto expected = before;
        for (auto* files : {&after, &expected})
            for (const char* lock : {"Project.lck", ".vlstore.lock"})
                files->erase(lock);
        EXPECT_EQ(after, expected);
    }

    // Close after the failed store: the copy stays, and the next session uses it untouched.
    const auto kept = Snapshot(Working());
    ASSERT_TRUE(vlCacheDeleteProject("Plant", nullptr));
    EXPECT_TRUE(platform::FolderExists(Working()));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(stored, "proj.tjq"), "stored meanwhile\n"));
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    auto reopened = Snapshot(Working());
    auto keptFiles = kept;
    for (auto* files : {&reopened, &keptFiles})
        for (const char* bookkeeping : {"PROJECT.LCK", "_$vlcache.inf"})
            files->erase(bookkeeping);
    EXPECT_EQ(reopened, keptFiles);

    // A store that works replaces the stored files: archives and object files always, other
    // loose files only when asked.
    ASSERT_TRUE(vlCacheArchiveProject("Plant", "Plant", "BaseCase", "BaseCase", nullptr, 0, nullptr));
    EXPECT_EQ(Bytes(platform::PathJoin(stored, "proj.tjq")), "changed in the session\n");
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(stored, "notes.txt")));
    ASSERT_TRUE(vlCacheArchiveProject("Plant", "Plant", "BaseCase", "BaseCase", nullptr, 1, nullptr));
    EXPECT_EQ(Bytes(platform::PathJoin(stored, "notes.txt")), "loose");
    CString names;
    ASSERT_TRUE(vlArchiveGetProjectNames(names));
    EXPECT_NE(names.Find("Plant\n"), -1);
    EXPECT_NE(Bytes(platform::PathJoin(Archive(), "Projects.obi")).find("Plant"), std::string::npos);
    // Stored, the copy is no longer kept: a close removes it.
    ASSERT_TRUE(vlCacheDeleteProject("Plant", nullptr));
    EXPECT_FALSE(platform::FolderExists(Working()));
}

// An open that failed ends its session; the copy it made goes, so that the next session copies
// the stored files afresh, while a copy it took over (kept by a failed store) stays.
TEST_F(CacheTest, AnAbandonedSessionTakesOnlyTheCopyItMade)
{
    const std::string stored = StoreScenario("Plant");
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    ASSERT_TRUE(vlCacheAbandonProject("Plant", "BaseCase"));
    EXPECT_FALSE(platform::FolderExists(Working()));
    EXPECT_TRUE(SessionLines().empty());
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(stored, "Project.lck")));
    EXPECT_FALSE(vlCacheAbandonProject("Plant", "BaseCase")) << "no session left to abandon";

    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(stored, ".vlnew.proj.tjq", "in the way")));
    ASSERT_FALSE(vlCacheArchiveProject("Plant", "Plant", "BaseCase", "BaseCase", nullptr, 1, nullptr));
    platform::DeleteTree(platform::PathJoin(stored, ".vlnew.proj.tjq"));
    ASSERT_TRUE(vlCacheDeleteProject("Plant", "BaseCase"));
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    ASSERT_TRUE(vlCacheAbandonProject("Plant", "BaseCase"));
    EXPECT_TRUE(vlCacheIsCopyKept("Plant", "BaseCase"));
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(Working(), "proj.tjq")));
}

// A stored scenario marked read-only gets no session and takes no store, root or not.
TEST_F(CacheTest, AReadOnlyStoredScenarioIsNeitherOpenedNorWritten)
{
    const std::string stored = StoreScenario("Plant");
    const auto mark = [&](fs::perm_options how) {
        for (const auto& entry : fs::directory_iterator(stored))
            fs::permissions(entry.path(), fs::perms::owner_write, how);
        fs::permissions(stored, fs::perms::owner_write, how);
    };
    const auto before = Snapshot(stored);
    mark(fs::perm_options::remove);
    EXPECT_FALSE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    EXPECT_FALSE(platform::FolderExists(Working()));
    mark(fs::perm_options::add);

    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(Working(), "proj.tjq"), "changed\n"));
    auto expected = Snapshot(stored);
    mark(fs::perm_options::remove);
    EXPECT_FALSE(vlCacheArchiveProject("Plant", "Plant", "BaseCase", "BaseCase", nullptr, 1, nullptr));
    mark(fs::perm_options::add);
    EXPECT_EQ(Snapshot(stored), expected);
    EXPECT_TRUE(vlCacheIsCopyKept("Plant", "BaseCase"));
    expected.erase("Project.lck");
    EXPECT_EQ(expected, before);
}

TEST_F(CacheTest, OneScenarioGoesAloneAndAnotherLocationsCopyIsRefused)
{
    StoreScenario("Plant", "BaseCase");
    StoreScenario("Plant", "Sibling");
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    ASSERT_TRUE(vlCacheCreateProject("Plant", "Sibling", 0, Window(1)));
    ASSERT_TRUE(vlCacheDeleteProject("Plant", "BaseCase"));
    EXPECT_FALSE(platform::FolderExists(Working("Plant", "BaseCase")));
    EXPECT_TRUE(platform::FolderExists(Working("Plant", "Sibling")));
    EXPECT_EQ(SessionLines().size(), 1u);

    // The same names in another location never land on this location's copy.
    ASSERT_TRUE(zovlock_unlock_project("Plant", "Sibling", 0));
    const std::string elsewhere = m_sandbox.Path("elsewhere");
    ASSERT_TRUE(platform::CopyTree(TemplateFolder("US_IP"), platform::PathJoin(elsewhere, "Plant", "Sibling")));
    CvlZOVLib::SetCurrentProjectLocation(elsewhere.c_str());
    EXPECT_FALSE(vlCacheCreateProject("Plant", "Sibling", 0, Window(1)));
}

TEST_F(CacheTest, AnotherProcesssLiveSessionIsNeverEnded)
{
    StoreScenario("Plant");
    int started[2], finish[2];
    ASSERT_EQ(::pipe(started), 0);
    ASSERT_EQ(::pipe(finish), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        const char ok = vlCacheCreateProject("Plant", "BaseCase", 0, Window(7)) ? '1' : '0';
        (void)!::write(started[1], &ok, 1);
        char done;
        (void)!::read(finish[0], &done, 1);
        ::_exit(0);   // a crash: nothing is cleaned up, the lock goes with the process
    }
    char ok = 0;
    ASSERT_EQ(::read(started[0], &ok, 1), 1);
    ASSERT_EQ(ok, '1');
    const std::string lock = platform::PathJoin(Working(), "PROJECT.LCK");
    EXPECT_TRUE(vlCacheIsSessionLive(lock.c_str()));
    EXPECT_FALSE(vlCacheSessionUnlock(lock.c_str()));
    EXPECT_FALSE(vlCacheDeleteProject("Plant", "BaseCase"));
    EXPECT_FALSE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(8)));
    EXPECT_TRUE(platform::FileExists(lock));
    EXPECT_EQ(SessionLines().size(), 1u);

    ASSERT_EQ(::write(finish[1], "x", 1), 1);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(vlCacheIsSessionLive(lock.c_str())) << "the session died with its process";
    EXPECT_TRUE(vlCacheSessionUnlock(lock.c_str()));
    EXPECT_TRUE(SessionLines().empty());
    for (int fd : {started[0], started[1], finish[0], finish[1]})
        ::close(fd);
}

TEST_F(CacheTest, TwoProcessesAddingSessionLinesKeepEveryLine)
{
    constexpr int kLines = 100;
    EXPECT_TRUE(InTwoProcessesAtOnce(kLines, [](int c, int i) {
        return projmodel::AddSessionLine(Window(c + 1), "/p/" + std::to_string(c) + "/" + std::to_string(i));
    }));
    const std::vector<std::string> lines = SessionLines();
    EXPECT_EQ(std::set<std::string>(lines.begin(), lines.end()).size(), 2u * kLines);
}

// Two programs storing their copies of one scenario at once, round after round: the stored
// scenario always holds the files of one store, never some of each, and no temporary is left.
TEST_F(CacheTest, TwoProcessesStoringOneScenarioLeaveTheFilesOfOneStore)
{
    constexpr int kRounds = 200;
    const std::string stored = StoreScenario("Plant");
    const std::vector<std::string> files = {"proj.tjq", "STD.tjq", "projinfo.tjq"};
    std::vector<std::string> copies;
    for (const char* writer : {"first", "second"}) {
        copies.push_back(platform::PathJoin(Archive(), std::string("copy of ") + writer));
        ASSERT_TRUE(platform::MakeFolders(copies.back()));
        for (const std::string& file : files)
            ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(copies.back(), file), std::string(writer) + "\n"));
    }
    EXPECT_TRUE(InTwoProcessesAtOnce(kRounds, [&](int c, int) { return projmodel::StoreWorkingCopy(copies[c], stored, false); }))
        << "every store succeeds";
    const std::string writer = Bytes(platform::PathJoin(stored, files[0]));
    EXPECT_TRUE(writer == "first\n" || writer == "second\n") << writer;
    for (const std::string& file : files)
        EXPECT_EQ(Bytes(platform::PathJoin(stored, file)), writer) << file;
    for (const std::string& name : platform::ListFolder(stored))
        EXPECT_TRUE(name.rfind(".vlnew.", 0) != 0 && name.rfind(".vlold.", 0) != 0) << name;
}

TEST_F(CacheTest, NamesThatAreNoSingleFolderAreRefusedAndTouchNothing)
{
    StoreScenario("Plant");
    ASSERT_TRUE(platform::WriteFileAtomically(m_sandbox.Path("x"), "outside"));
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(Projects(), "..", "x")));
    const auto before = Snapshot(m_sandbox.Root().string());
    for (const char* bad : {"../x", "..", "a/b", "a\\b", "", "tab\there", "."}) {
        SCOPED_TRACE(bad);
        CString folder = "kept";
        EXPECT_FALSE(vlGetProjectDir(bad, "BaseCase", folder));
        EXPECT_EQ(folder, "");
        EXPECT_FALSE(vlGetProjectDir("Plant", bad, folder) && *bad);
        EXPECT_FALSE(vlCacheCreateProject(bad, "BaseCase", 0, Window(1)));
        EXPECT_FALSE(vlCacheCreateProject("Plant", bad, 0, Window(1)));
        EXPECT_FALSE(vlCacheDeleteProject(bad, nullptr));
        EXPECT_FALSE(vlCacheDeleteProject("Plant", bad));
        EXPECT_FALSE(vlCacheArchiveProject("Plant", bad, "BaseCase", "BaseCase", nullptr, 1, nullptr));
        EXPECT_FALSE(vlArchiveDeleteProject(bad));
    }
    EXPECT_FALSE(vlCacheCreateProject(nullptr, "BaseCase", 0, Window(1)));
    EXPECT_EQ(Snapshot(m_sandbox.Root().string()), before);
    // A valid name's folder is known before it exists.
    CString folder;
    ASSERT_TRUE(vlGetProjectDir("New Project", "Case 2", folder));
    EXPECT_EQ(folder.str(), platform::PathJoin(Projects(), "New Project", "Case 2"));
    EXPECT_FALSE(platform::FolderExists(folder.str()));
}

} // namespace
