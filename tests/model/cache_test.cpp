// The project cache: working copies, session lines and lock files as crash recovery and the
// import palette read them, the stored copy, and names that must never become paths.
#include "imports/base_object/valuetext.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/zovlib.h"
#include "imports/project_model/archivelock.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/session.h"
#include "imports/project_model/storedcopy.h"
#include "imports/zip/zipengine.h"
#include "tests/model/model_fixture.h"
#include "tests/platform/fault_injection.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace fs = std::filesystem;

namespace {

HWND Window(std::uintptr_t value) { return reinterpret_cast<HWND>(value); }

constexpr rlim_t kRoomLeft = 16;   // bytes a file may grow to on a "full disk"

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
// every step of both succeeded. Neither process ends before both are done, so that what one
// holds (a lock naming its process) lives while the other runs.
bool InTwoProcessesAtOnce(int rounds, const std::function<bool(int, int)>& step)
{
    ProcessSignal done;
    ProcessSignal finish;
    pid_t children[2];
    for (int c = 0; c < 2; ++c) {
        children[c] = ::fork();
        if (children[c] == 0) {
            bool all = true;
            for (int i = 0; i < rounds; ++i)
                all = step(c, i) && all;
            done.Send();
            finish.Wait();
            ::_exit(all ? 0 : 1);
        }
    }
    for (int c = 0; c < 2; ++c)
        done.Wait();
    for (int c = 0; c < 2; ++c)
        finish.Send();
    bool all = true;
    for (pid_t child : children) {
        int status = -1;
        all = ::waitpid(child, &status, 0) == child && status == 0 && all;
    }
    return all;
}

std::string LockFile(const std::string& storedFolder) { return platform::PathJoin(storedFolder, "Project.lck"); }

// The computer's identity in the token of this instance's lock ("x|user|computer|machine:pid:tag|").
std::string MachineOfLock(const std::string& lockFile)
{
    const std::string text = platform::ReadWholeFile(lockFile).value_or("");
    const std::size_t third = text.find('|', text.find('|', text.find('|') + 1) + 1);
    return third == std::string::npos ? std::string() : text.substr(third + 1, text.find(':', third) - third - 1);
}

// Names of the cache's work beside and in a stored folder.
std::vector<std::string> WorkLeftBeside(const std::string& storedFolder)
{
    std::vector<std::string> left;
    for (const std::string& folder : {platform::FolderOf(storedFolder), storedFolder})
        for (const std::string& name : platform::ListFolder(folder, "*", platform::ListKind::All))
            if (name.rfind(".vl", 0) == 0)
                left.push_back(name);
    return left;
}

// Three scenario files, each all of one writer's letter.
const std::vector<std::string> kStoredFiles = {"proj.tjq", "STD.tjq", "projinfo.tjq"};

std::string MakeCopyOf(const std::string& folder, char writer, std::size_t bytes)
{
    EXPECT_TRUE(platform::MakeFolders(folder));
    for (const std::string& file : kStoredFiles)
        EXPECT_TRUE(platform::WriteFileAtomically(platform::PathJoin(folder, file), std::string(bytes, writer)));
    return folder;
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

TEST_F(CacheTest, ASessionsArchivesAreTheStoredFilesUntilTheyAreReplaced)
{
    const std::string stored = StoreScenario("Plant");
    const std::string storedArchive = platform::PathJoin(stored, "BaseCase.vzp");
    ASSERT_TRUE(platform::WriteFileAtomically(storedArchive, "packed project\n"));
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    const std::string workingArchive = platform::PathJoin(Working(), "BaseCase.vzp");
    EXPECT_EQ(Bytes(workingArchive), "packed project\n");
    const auto fileNumber = [](const std::string& path) {
        struct stat info {};
        return ::stat(path.c_str(), &info) == 0 ? info.st_ino : ino_t{0};
    };
    EXPECT_EQ(fileNumber(workingArchive), fileNumber(storedArchive)) << "not copied";
    EXPECT_NE(fileNumber(platform::PathJoin(Working(), "proj.tjq")), fileNumber(platform::PathJoin(stored, "proj.tjq")))
        << "object files are written in place and stay copies";

    // A new archive of the session takes the place of its name only.
    ASSERT_TRUE(platform::WriteFileAtomically(workingArchive, "packed again\n"));
    EXPECT_EQ(Bytes(storedArchive), "packed project\n");
    ASSERT_TRUE(fs::remove(workingArchive));
    EXPECT_EQ(Bytes(storedArchive), "packed project\n");
}

TEST_F(CacheTest, AStoreWritesEveryFileOrNoneAndTheCopyOfAFailedStoreIsKeptAndUsed)
{
    const std::string stored = StoreScenario("Plant");
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(Working(), "proj.tjq"), "changed in the session\n"));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(Working(), "notes.txt"), "loose"));
    const auto before = Snapshot(stored);

    // A store that runs out of room while it writes the new files leaves the stored files as
    // they were and nothing of its work behind.
    {
        const FileSizeLimit full(kRoomLeft);
        EXPECT_FALSE(vlCacheArchiveProject("Plant", "Plant", "BaseCase", "BaseCase", nullptr, 1, nullptr));
    }
    EXPECT_EQ(Snapshot(stored), before);
    EXPECT_EQ(WorkLeftBeside(stored), std::vector<std::string>{});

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
    {
        const FileSizeLimit full(kRoomLeft);
        ASSERT_FALSE(vlCacheArchiveProject("Plant", "Plant", "BaseCase", "BaseCase", nullptr, 1, nullptr));
    }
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

// Two instances taking the lock of one stored scenario at the same moment, round after round:
// never both get it.
TEST_F(CacheTest, TwoInstancesTakingOneArchiveLockAtOnceNeverBothGetIt)
{
    constexpr int kRounds = 200;
    std::vector<std::string> folders;
    for (int i = 0; i < kRounds; ++i) {
        folders.push_back(m_sandbox.Path("race/" + std::to_string(i)));
        ASSERT_TRUE(platform::MakeFolders(folders.back()));
    }
    const std::string results[2] = {m_sandbox.Path("taken by 0"), m_sandbox.Path("taken by 1")};
    EXPECT_TRUE(InTwoProcessesAtOnce(kRounds, [&](int c, int i) {
        std::string taken = platform::ReadWholeFile(results[c]).value_or("");
        taken += projmodel::TakeArchiveLock(folders[static_cast<std::size_t>(i)]) ? '1' : '0';
        return platform::WriteFileAtomically(results[c], taken);
    }));
    const std::string first = Bytes(results[0]);
    const std::string second = Bytes(results[1]);
    ASSERT_EQ(first.size(), static_cast<std::size_t>(kRounds));
    ASSERT_EQ(second.size(), static_cast<std::size_t>(kRounds));
    for (int i = 0; i < kRounds; ++i)
        EXPECT_EQ((first[i] == '1') + (second[i] == '1'), 1) << "round " << i;
}

// Two instances storing their copies of one scenario at once, round after round: the one that
// took the lock stores every time, the other never, and the stored scenario holds the files of
// the holder's store only, with nothing of the other's work left.
TEST_F(CacheTest, TwoInstancesStoringOneScenarioLeaveOnlyTheLockHoldersFiles)
{
    constexpr int kRounds = 200;
    constexpr std::size_t kFileBytes = 4096;
    const std::string stored = StoreScenario("Plant");
    const std::string copies[2] = {MakeCopyOf(m_sandbox.Path("copy a"), 'a', kFileBytes),
                                   MakeCopyOf(m_sandbox.Path("copy b"), 'b', kFileBytes)};
    const std::string counts[2] = {m_sandbox.Path("stored by a"), m_sandbox.Path("stored by b")};
    InTwoProcessesAtOnce(kRounds, [&](int c, int) {
        const std::string count = platform::ReadWholeFile(counts[c]).value_or("");
        return platform::WriteFileAtomically(counts[c], count + (projmodel::StoreWorkingCopy(copies[c], stored, false) ? "1" : ""));
    });
    const std::size_t byA = platform::ReadWholeFile(counts[0]).value_or("").size();
    const std::size_t byB = platform::ReadWholeFile(counts[1]).value_or("").size();
    EXPECT_EQ(std::min(byA, byB), 0u) << "the instance without the lock stored nothing";
    EXPECT_EQ(std::max(byA, byB), static_cast<std::size_t>(kRounds)) << "the holder stored every time";
    const std::string expected(kFileBytes, byA > byB ? 'a' : 'b');
    for (const std::string& file : kStoredFiles)
        EXPECT_EQ(Bytes(platform::PathJoin(stored, file)), expected) << file;
    EXPECT_EQ(WorkLeftBeside(stored), std::vector<std::string>{});
}

// A store killed at any moment leaves the stored scenario whole, all of one store; the next
// instance takes over the killed one's lock, and its store clears what the killed one left.
TEST_F(CacheTest, AStoreKilledAtAnyMomentLeavesTheStoredScenarioWhole)
{
    constexpr int kKills = 20;
    constexpr std::size_t kFileBytes = 1 << 18;
    const std::string stored = StoreScenario("Plant");
    const std::string copies[2] = {MakeCopyOf(m_sandbox.Path("copy a"), 'a', kFileBytes),
                                   MakeCopyOf(m_sandbox.Path("copy b"), 'b', kFileBytes)};
    for (int kill = 0; kill < kKills; ++kill) {
        SCOPED_TRACE(kill);
        ProcessSignal storedOnce;
        const pid_t child = ::fork();
        if (child == 0) {
            for (int n = 0;; ++n)
                if (!projmodel::StoreWorkingCopy(copies[n % 2], stored, false) || !storedOnce.Send())
                    ::_exit(1);
        }
        // The kill lands wherever the store after the first (or second) one has got to.
        for (int waited = 0; waited <= kill % 2; ++waited)
            ASSERT_TRUE(storedOnce.Wait());
        ::kill(child, SIGKILL);
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        const std::string first = Bytes(platform::PathJoin(stored, kStoredFiles[0]));
        EXPECT_TRUE(first == std::string(kFileBytes, 'a') || first == std::string(kFileBytes, 'b'));
        for (const std::string& file : kStoredFiles)
            EXPECT_EQ(Bytes(platform::PathJoin(stored, file)), first) << file;
    }
    ASSERT_TRUE(projmodel::StoreWorkingCopy(copies[0], stored, false));
    EXPECT_EQ(WorkLeftBeside(stored), std::vector<std::string>{});
    EXPECT_TRUE(platform::FileExists(LockFile(stored)));
}

// The work of a store killed before is cleared when the scenario is next opened, not only by the
// next store; while another running instance holds the scenario, nothing of its work is touched.
TEST_F(CacheTest, OpeningAScenarioClearsTheWorkOfKilledStoresOnly)
{
    const std::string stored = StoreScenario("Plant");
    const std::string project = platform::FolderOf(stored);
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    const std::string machine = MachineOfLock(LockFile(stored));
    ASSERT_TRUE(vlCacheDeleteProject("Plant", "BaseCase"));
    const std::string live = "x|" + platform::UserName() + '|' + platform::ComputerName() + '|' + machine + ':' +
                             std::to_string(::getppid()) + ":00ff|\n";
    ASSERT_TRUE(platform::WriteFileAtomically(LockFile(stored), live));
    for (const char* work : {".vlnew.BaseCase.0123456789abcdef", ".vlold.BaseCase.fedcba9876543210"}) {
        ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(project, work)));
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(project, work, "proj.tjq"), "a store\n"));
    }
    ASSERT_TRUE(platform::MakeFolders(platform::PathJoin(project, ".vlnew.BaseCase.more.0123456789abcdef")));
    const std::vector<std::string> left = WorkLeftBeside(stored);
    ASSERT_EQ(left.size(), 3u);
    EXPECT_FALSE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    EXPECT_EQ(WorkLeftBeside(stored), left) << "another running instance's work stays";

    ASSERT_TRUE(platform::DeleteTree(LockFile(stored)));
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    EXPECT_EQ(WorkLeftBeside(stored), std::vector<std::string>{".vlnew.BaseCase.more.0123456789abcdef"})
        << "the work of the scenario's killed stores goes, and only that";
}

// A lock someone else holds refuses the store: the stored files and that lock stay as they were,
// the working copy is kept, and ending the session leaves the other's lock.
TEST_F(CacheTest, AStoreIsRefusedWhileSomeoneElseHoldsTheArchiveLock)
{
    const std::string stored = StoreScenario("Plant");
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    const std::string user = platform::UserName();
    const std::string here = platform::ComputerName();
    const std::string machine = MachineOfLock(LockFile(stored));
    ASSERT_FALSE(machine.empty());
    const std::pair<const char*, std::string> locks[] = {
        {"another user elsewhere", "x|someone|elsewhere|\n"},
        {"another computer of the same name", "x|" + user + '|' + here + "|another-machine:4242:00ff|\n"},
        {"another running instance here", "x|" + user + '|' + here + '|' + machine + ':' + std::to_string(::getppid()) + ":00ff|\n"},
    };
    for (const auto& [who, lock] : locks) {
        SCOPED_TRACE(who);
        ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(Working(), "proj.tjq"), "changed\n"));
        ASSERT_TRUE(platform::WriteFileAtomically(LockFile(stored), lock));
        const auto before = Snapshot(stored);
        EXPECT_TRUE(projmodel::IsArchiveHeldByOther(stored));
        EXPECT_FALSE(vlCacheArchiveProject("Plant", "Plant", "BaseCase", "BaseCase", nullptr, 1, nullptr));
        EXPECT_EQ(Snapshot(stored), before);
        EXPECT_TRUE(vlCacheIsCopyKept("Plant", "BaseCase"));
        EXPECT_EQ(WorkLeftBeside(stored), std::vector<std::string>{});
        ASSERT_TRUE(vlCacheDeleteProject("Plant", "BaseCase"));
        EXPECT_EQ(Bytes(LockFile(stored)), lock) << "the other's lock stays";
        EXPECT_FALSE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1))) << "no session while it is held";
        ASSERT_TRUE(platform::DeleteTree(LockFile(stored)));
        ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    }
}

// A lock an ended instance of this user here left (a crash) is taken over by the next session,
// as is one a power loss left empty or cut short: the lock is never flushed to disk.
TEST_F(CacheTest, AnEndedInstancesLockIsTakenOver)
{
    const std::string stored = StoreScenario("Plant");
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    const std::string machine = MachineOfLock(LockFile(stored));
    ASSERT_TRUE(vlCacheDeleteProject("Plant", "BaseCase"));
    const pid_t ended = ::fork();
    if (ended == 0)
        ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(ended, &status, 0), ended);
    const std::string mine = "x|" + platform::UserName() + '|' + platform::ComputerName() + '|';
    for (const std::string& lock : {mine + "\n", mine + machine + ':' + std::to_string(ended) + ":00ff|\n",
                                    std::string(), "x|" + platform::UserName()}) {
        SCOPED_TRACE(lock);
        ASSERT_TRUE(platform::WriteFileAtomically(LockFile(stored), lock));
        EXPECT_FALSE(projmodel::IsArchiveHeldByOther(stored));
        ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
        EXPECT_NE(Bytes(LockFile(stored)), lock);
        EXPECT_TRUE(vlCacheArchiveProject("Plant", "Plant", "BaseCase", "BaseCase", nullptr, 1, nullptr));
        ASSERT_TRUE(vlCacheDeleteProject("Plant", "BaseCase"));
        EXPECT_FALSE(platform::FileExists(LockFile(stored)));
    }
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

// A packed store leaves the object files its fresh archive holds as they are to the archive: no
// loose copy of them is stored, and an older loose copy in the stored folder goes. A file changed
// after the pack, an archive this process did not write, or a store not packed keeps every copy.
// A later pack of the working copy does not reach the stored archive.
TEST_F(CacheTest, APackedStoreLeavesTheFilesItsArchiveHoldsToTheArchive)
{
    const std::string stored = StoreScenario("Plant");   // its object files loose
    const std::string copy = MakeCopyOf(m_sandbox.Path("copy"), 'a', 64);
    const std::string archive = platform::PathJoin(copy, "BaseCase.vzp");
    const auto pack = [&] {
        CvlZipEngine engine(archive.c_str(), CvlZipEngine::kWriteProjectArchive);
        ASSERT_EQ(engine.AddFile(platform::PathJoin(copy, "*.tjq").c_str()), 1);
        ASSERT_EQ(engine.Zip(), 1) << engine.GetLastErrorText().str();
    };
    const auto storedObjectFiles = [&] {
        std::set<std::string> names;
        for (const auto& [name, bytes] : Snapshot(stored))
            if (std::find(kStoredFiles.begin(), kStoredFiles.end(), name) != kStoredFiles.end())
                names.insert(name + "=" + bytes);
        return names;
    };
    const std::string a(64, 'a');
    const std::set<std::string> allLoose = {"STD.tjq=" + a, "proj.tjq=" + a, "projinfo.tjq=changed after the pack"};

    pack();
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(copy, "projinfo.tjq"), "changed after the pack"));
    ASSERT_TRUE(projmodel::StoreWorkingCopy(copy, stored, false));
    EXPECT_EQ(storedObjectFiles(), std::set<std::string>{"projinfo.tjq=changed after the pack"});
    EXPECT_EQ(Bytes(platform::PathJoin(stored, "BaseCase.vzp")), Bytes(archive));
    const std::string unpacked = m_sandbox.Path("unpacked");
    ASSERT_TRUE(platform::MakeFolders(unpacked));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(unpacked, "S.vzp"), Bytes(platform::PathJoin(stored, "BaseCase.vzp"))));
    CvlZipEngine reader(platform::PathJoin(unpacked, "S.vzp").c_str(), CvlZipEngine::kReadProjectArchive);
    ASSERT_EQ(reader.Unzip(unpacked.c_str()), 1);
    EXPECT_EQ(Bytes(platform::PathJoin(unpacked, "proj.tjq")), a);

    ASSERT_TRUE(projmodel::StoreWorkingCopy(copy, stored, true));
    EXPECT_EQ(storedObjectFiles(), allLoose) << "not packed";

    pack();
    ASSERT_TRUE(platform::WriteFileAtomically(archive, Bytes(archive)));   // as another writer would
    ASSERT_TRUE(projmodel::StoreWorkingCopy(copy, stored, false));
    EXPECT_EQ(storedObjectFiles(), allLoose) << "an archive written by someone else";

    // The stored archive may be the working copy's file itself: packing the copy again after a
    // change must leave the stored one as it was stored.
    const std::string storedArchive = Bytes(platform::PathJoin(stored, "BaseCase.vzp"));
    ASSERT_EQ(storedArchive, Bytes(archive));
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(copy, "proj.tjq"), "changed after the store"));
    pack();
    EXPECT_NE(Bytes(archive), storedArchive);
    EXPECT_EQ(Bytes(platform::PathJoin(stored, "BaseCase.vzp")), storedArchive);
}

// A store that finds the project listed in the index and the working copy's state as it would
// write them writes neither again; a project not yet listed is added.
TEST_F(CacheTest, AStoreRewritesNeitherTheIndexNorTheCopysStateWhenTheyAlreadySaySo)
{
    StoreScenario("Plant");
    ASSERT_TRUE(vlCacheCreateProject("Plant", "BaseCase", 0, Window(1)));
    ASSERT_TRUE(vlCacheArchiveProject("Plant", "Plant", "BaseCase", "BaseCase", nullptr, 0, nullptr));
    const std::string index = platform::PathJoin(Archive(), "Projects.obi");
    const std::string state = platform::PathJoin(Working(), "_$vlcache.inf");
    // Which file the path names and when it was written.
    const auto version = [](const std::string& path) {
        struct stat info {};
        EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
        return std::pair(info.st_ino, info.st_mtim.tv_sec * 1000000000LL + info.st_mtim.tv_nsec);
    };
    const auto indexBefore = version(index);
    const auto stateBefore = version(state);
    ASSERT_TRUE(vlCacheArchiveProject("Plant", "Plant", "BaseCase", "BaseCase", nullptr, 0, nullptr));
    EXPECT_EQ(version(index), indexBefore);
    EXPECT_EQ(version(state), stateBefore);

    ASSERT_TRUE(projmodel::AddToProjectsIndex(Archive(), "Other"));
    EXPECT_NE(version(index), indexBefore);
    const std::string listed = Bytes(index);
    EXPECT_NE(listed.find("Plant"), std::string::npos);
    EXPECT_NE(listed.find("Other"), std::string::npos);
    ASSERT_TRUE(projmodel::RemoveFromProjectsIndex(Archive(), "Other"));
    EXPECT_EQ(Bytes(index).find("Other"), std::string::npos);
}

} // namespace
