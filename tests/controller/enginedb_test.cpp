// The engine database of a project: the wrappers call the library in their order and pass its
// answers on; the controller asks about the open project's server; our engine's library answers
// from the scenario's files.
#include "exchange/enginedb.h"
#include "imports/engine_database/enginedatabase.h"
#include "tests/controller/lifecycle_fixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace {

// Notes each call with its arguments and answers what the test set for it: a distinct number
// per call unless set otherwise, so an answer that reaches the caller shows where it came from.
class RecordingEngineDatabase final : public CEngineDatabaseLibrary
{
public:
    // The nonzero fallback counts as a manager made, so the wrappers go on to their second call by
    // default; a test answers 0 here to stop them after the first.
    INT_PTR CreateDbManager(const char* project, const char* scenario) override
    {
        return Note(std::string("CreateDbManager ") + project + " " + scenario, 1);
    }
    INT_PTR ReInitDbManager(const char* project, const char* scenario) override
    {
        return Note(std::string("ReInitDbManager ") + project + " " + scenario, 2);
    }
    BYTE RenameDbManager(const char* project, const char* scenario) override
    {
        return Byte(std::string("RenameDbManager ") + project + " " + scenario, 3);
    }
    BYTE ManagerAttachDb() override { return Byte("ManagerAttachDb", 4); }
    BYTE ManagerDetachDb() override { return Byte("ManagerDetachDb", 5); }
    BYTE ManagerCheckDatabaseExists() override { return Byte("ManagerCheckDatabaseExists", 6); }
    BYTE ManagerIsRemoteSQLServer() override { return Byte("ManagerIsRemoteSQLServer", 7); }
    BYTE ManagerBackupDatabase() override { return Byte("ManagerBackupDatabase", 8); }
    BYTE ManagerRestoreDatabase() override { return Byte("ManagerRestoreDatabase", 9); }
    BYTE ManagerFrameworkReset() override { return Byte("ManagerFrameworkReset", 10); }
    BYTE ManagerDropDb() override { return Byte("ManagerDropDb", 11); }
    BYTE ManagerSetDbOffline() override { return Byte("ManagerSetDbOffline", 12); }
    BYTE ManagerSetDbOnline() override { return Byte("ManagerSetDbOnline", 13); }
    // The number goes into the noted text, so a wrapper that passed another value on would show up
    // as a different call.
    BYTE ManagerCheckChangeState(int value) override { return Byte("ManagerCheckChangeState " + std::to_string(value), 14); }

    std::vector<std::string> calls;
    // A call whose name is not here gets its own fallback number, so a test lists only the answers
    // that matter to it.
    std::map<std::string, INT_PTR> answers;   // by the call's name, before its arguments

private:
    // Keeps the whole call but looks up its answer by the part before the first space:
    // "CreateDbManager Plant BaseCase" is answered by the entry "CreateDbManager". A call without
    // arguments has no space, so find gives npos and substr keeps the whole name.
    INT_PTR Note(const std::string& call, INT_PTR fallback)
    {
        calls.push_back(call);
        const auto answer = answers.find(call.substr(0, call.find(' ')));
        return answer == answers.end() ? fallback : answer->second;
    }
    // Narrows the answer to the library's BYTE, so only answers from 0 to 255 arrive unchanged;
    // 256 would reach the wrapper as 0.
    BYTE Byte(const std::string& call, INT_PTR fallback) { return static_cast<BYTE>(Note(call, fallback)); }
};

class EngineDatabaseTest : public LifecycleTest
{
protected:
    // Our engine's library with no manager left from an earlier test.
    void SetUp() override
    {
        LifecycleTest::SetUp();
        InstallEngineDatabaseLibrary(nullptr);
    }
    void TearDown() override
    {
        // The recorder is a member of the fixture and dies with it, so it must not stay installed
        // after the test. Taking it out before the base class tears down also keeps any call made
        // there out of it.
        InstallEngineDatabaseLibrary(nullptr);
        LifecycleTest::TearDown();
    }
    // Only tests that call this see the recorder; the others run against our engine's own library
    // that SetUp put in place.
    void Record() { InstallEngineDatabaseLibrary(&m_library); }

    RecordingEngineDatabase m_library;
};

TEST_F(EngineDatabaseTest, WrappersCallTheLibraryInOrderAndPassItsAnswersOn)
{
    struct Case
    {
        const char* what;
        std::map<std::string, INT_PTR> answers;
        // Returns INT_PTR, so that a handle reaches the comparison in full width and the int
        // results simply widen.
        std::function<INT_PTR()> wrapper;
        std::vector<std::string> calls;
        INT_PTR result;
    };
    // The value needs more than 32 bits: a wrapper that passed it through an int would return
    // 0x12345678, and the re-initialise case would fail.
    constexpr INT_PTR kWideHandle = static_cast<INT_PTR>(0x7fff12345678);
    // The expected results are mostly the recorder's fallbacks, which tell whose answer came back.
    // "attach after create" expects 4, the number of ManagerAttachDb, not the 1 of
    // CreateDbManager. Where the first call answers 0, the list of calls ends there and the result
    // is 0.
    const Case cases[] = {
        {"attach after create", {}, [] { return EngineDb_CreateAndAttach("Plant", "BaseCase"); },
         {"CreateDbManager Plant BaseCase", "ManagerAttachDb"}, 4},
        {"no manager, no attach", {{"CreateDbManager", 0}}, [] { return EngineDb_CreateAndAttach("Plant", "BaseCase"); },
         {"CreateDbManager Plant BaseCase"}, 0},
        {"re-initialise", {{"ReInitDbManager", kWideHandle}}, [] { return EngineDb_ReInit("Plant", "BaseCase"); },
         {"ReInitDbManager Plant BaseCase"}, kWideHandle},
        {"exists after re-initialising", {}, [] { return EngineDb_Exists("Plant", "BaseCase"); },
         {"ReInitDbManager Plant BaseCase", "ManagerCheckDatabaseExists"}, 6},
        {"not re-initialised, no question", {{"ReInitDbManager", 0}}, [] { return EngineDb_Exists("Plant", "BaseCase"); },
         {"ReInitDbManager Plant BaseCase"}, 0},
        {"remote after create", {}, [] { return EngineDb_IsRemoteSqlServer("Plant", "BaseCase"); },
         {"CreateDbManager Plant BaseCase", "ManagerIsRemoteSQLServer"}, 7},
        {"no manager, not remote", {{"CreateDbManager", 0}}, [] { return EngineDb_IsRemoteSqlServer("Plant", "BaseCase"); },
         {"CreateDbManager Plant BaseCase"}, 0},
        {"rename", {}, [] { return EngineDb_Rename("New Plant", "Case 2"); }, {"RenameDbManager New Plant Case 2"}, 3},
        {"restore", {}, [] { return EngineDb_Restore(); }, {"ManagerRestoreDatabase"}, 9},
        {"backup", {}, [] { return EngineDb_Backup(); }, {"ManagerBackupDatabase"}, 8},
        {"detach", {}, [] { return EngineDb_Detach(); }, {"ManagerDetachDb"}, 5},
        {"reset", {}, [] { return EngineDb_FrameworkReset(); }, {"ManagerFrameworkReset"}, 10},
        {"drop", {}, [] { return EngineDb_Drop(); }, {"ManagerDropDb"}, 11},
        {"offline", {}, [] { return EngineDb_SetOffline(); }, {"ManagerSetDbOffline"}, 12},
        {"online", {}, [] { return EngineDb_SetOnline(); }, {"ManagerSetDbOnline"}, 13},
        {"change state", {}, [] { return EngineDb_CheckChangeState(42); }, {"ManagerCheckChangeState 42"}, 14},
        {"a failure passed on", {{"ManagerBackupDatabase", 0}}, [] { return EngineDb_Backup(); }, {"ManagerBackupDatabase"}, 0},
    };
    Record();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // One recorder serves all cases. The calls are cleared and the answers replaced as a
        // whole, so a 0 set for one case does not reach the next.
        m_library.calls.clear();
        m_library.answers = c.answers;
        EXPECT_EQ(c.wrapper(), c.result);
        EXPECT_EQ(m_library.calls, c.calls);
    }
}

TEST_F(EngineDatabaseTest, TheControllerAsksAboutTheOpenProjectsServer)
{
    StoreWithMainArea("Plant");
    // Installed before the project is opened, so that the empty call list below really shows that
    // the controller did not ask the library.
    Record();
    EXPECT_EQ(m_shell->IsDatabaseServerRemote(), 0);
    EXPECT_TRUE(m_library.calls.empty()) << "no project is open";

    ASSERT_EQ(Open("Plant"), 1);
    // Drops whatever opening the project recorded, leaving only the calls of the question itself.
    m_library.calls.clear();
    m_library.answers = {{"ManagerIsRemoteSQLServer", 1}};
    EXPECT_EQ(m_shell->IsDatabaseServerRemote(), 1);
    EXPECT_EQ(m_library.calls, (std::vector<std::string>{"CreateDbManager Plant BaseCase", "ManagerIsRemoteSQLServer"}));
    // Replaces the whole map, so ManagerIsRemoteSQLServer would answer its fallback 7 again. The 0
    // therefore comes from the manager that could not be made, not from the remote question.
    m_library.answers = {{"CreateDbManager", 0}};
    EXPECT_EQ(m_shell->IsDatabaseServerRemote(), 0);

    // Closing without saving: a database on a local server is detached, not backed up, then the
    // framework is reset.
    m_library.calls.clear();
    // CreateDbManager is back at its fallback 1 and the existence check answers 6, so closing
    // finds a database and a manager; the 0 set here makes the server local and leads to the
    // detach.
    m_library.answers = {{"ManagerIsRemoteSQLServer", 0}};
    ASSERT_EQ(m_shell->CloseProject(0), 1);
    EXPECT_EQ(m_library.calls,
              (std::vector<std::string>{"ReInitDbManager Plant BaseCase", "ManagerCheckDatabaseExists",
                                        "CreateDbManager Plant BaseCase", "ManagerIsRemoteSQLServer", "ManagerDetachDb",
                                        "ManagerFrameworkReset"}));
}

TEST_F(EngineDatabaseTest, OurEngineAnswersFromTheScenarioFiles)
{
    // Record is not called in this test, so the wrappers reach our engine's library.
    StoreWithMainArea("Plant");
    ASSERT_EQ(Open("Plant"), 1);
    // Before any manager the calls without names fail.
    EXPECT_EQ(EngineDb_Backup(), 0);
    EXPECT_EQ(EngineDb_Rename("Plant", "Other"), 0);
    // An empty project name makes no manager: the call answers 0, and the detach after it still
    // fails.
    EXPECT_EQ(EngineDb_ReInit("", "BaseCase"), 0);
    EXPECT_EQ(EngineDb_Detach(), 0);

    // Not evaluated yet: no results, so no database; an embedded one is never remote.
    EXPECT_EQ(EngineDb_Exists("Plant", "BaseCase"), 0);
    EXPECT_EQ(EngineDb_IsRemoteSqlServer("Plant", "BaseCase"), 0);
    // The two questions above left a manager behind although there is no database, and with a
    // manager these calls succeed. Detach and drop do not end it, as the calls after them in the
    // list succeed too.
    for (const auto& call : std::vector<std::function<int()>>{EngineDb_Backup, EngineDb_Restore, EngineDb_Detach,
                                                              EngineDb_Drop, EngineDb_SetOffline, EngineDb_SetOnline,
                                                              [] { return EngineDb_CheckChangeState(1); }})
        EXPECT_EQ(call(), 1);
    EXPECT_EQ(EngineDb_CreateAndAttach("Plant", "BaseCase"), 1);

    // This one file in the scenario's working folder turns the existence answer from 0 to 1; its
    // presence stands for results of an evaluation.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(Working("Plant"), "ZPROJID"), "ids\n"));
    EXPECT_EQ(EngineDb_Exists("Plant", "BaseCase"), 1);
    // The file counts for its own scenario: another scenario name of the same project still has no
    // database.
    EXPECT_EQ(EngineDb_Exists("Plant", "Other"), 0);

    // The reset ends the manager.
    EXPECT_EQ(EngineDb_FrameworkReset(), 1);
    EXPECT_EQ(EngineDb_Restore(), 0);
    // Re-initialising makes a manager by itself, without a create before it, so the rename that
    // failed at the start of the test now succeeds.
    EXPECT_NE(EngineDb_ReInit("Plant", "BaseCase"), 0);
    EXPECT_EQ(EngineDb_Rename("Plant", "Other"), 1);
}

} // namespace
