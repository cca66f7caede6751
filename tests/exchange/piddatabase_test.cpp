// Connecting to a project's P&ID database, and the stored-query runners on both roads.
#include "exchange/pidqueries.h"
#include "exchange/pidrows.h"
#include "platform/dialogservice.h"
#include "platform/msgbox.h"

#include "tests/exchange/pid_fixture.h"
#include "tests/platform/sqlite_fixture.h"

#include <filesystem>
#include <fstream>

namespace {

// Exercises connecting to a P&ID database file, and the functions that look up and run its stored
// queries, on real SQLite files built in temporary folders. The first group puts one kind of file
// at a time at the project's path and checks the mode reached and the message shown. The runner
// tests repeat over the shared connection and through a fake proxy server; they edit the file by
// its path before connecting and read it back after the reset. The open road lives in globals, so
// tests that connect also reset it. Answers to message boxes are queued before the call that may
// show one.
struct ConnectCase
{
    // Picks the branch in PrepareDatabase and also becomes the suffix of the test's name, so it
    // has to be unique and keep to letters, digits and underscores, as GoogleTest demands.
    const char* name;
    int mode;           // the mode connect reaches
    bool refused;       // one message names the file and the reason
    // Compared as a substring, and read only when refused is set; the other rows leave it empty.
    const char* reason; // part of that message
};

class PidConnect : public ::testing::TestWithParam<ConnectCase>
{
protected:
    void TearDown() override { ResetPidDatabase(); }
};

// Makes what the case puts at the project's "pid.accdb"; answers its path.
std::string PrepareDatabase(const std::string& name, const UniqueTempFolder& folder)
{
    std::string project = folder.Path("project");
    // Pasted unescaped into a connection string, the semicolons, the second Data Source and the
    // quotes would split it or point it elsewhere. The case expects mode Ado, so the path has to
    // arrive whole.
    if (name == "odd_folder")
        project = folder.Path("a;Data Source=x; \"quoted\" 'p' ");
    std::filesystem::create_directories(project);
    const std::string path = project + "/pid.accdb";
    const std::string sample = folder.Path("sample.accdb");
    std::string error;
    // The template is written outside the project folder. Later branches alter it there where the
    // case needs that, then copy or link it to the project's path.
    if (name != "no_file" && name != "text" && !pidgen::WritePidTemplate(sample, &error))
        ADD_FAILURE() << error;
    if (name == "text") {
        // 400 bytes are enough to hold SQLite's 100-byte header, but the text does not begin with
        // the one SQLite writes.
        std::ofstream(path) << std::string(400, 'x');
    } else if (name == "truncated") {
        // Cutting the end leaves the header as it was, so the page count recorded there no longer
        // fits the length of the file.
        std::filesystem::resize_file(sample, std::filesystem::file_size(sample) - 4096);
        std::filesystem::copy_file(sample, path);
    } else if (name == "symlink") {
        // The target is a complete template, so only the link itself can be the reason for
        // refusing it.
        std::filesystem::create_symlink(sample, path);
    } else if (name == "trigger") {
        MakeSqliteFile(sample, {"CREATE TRIGGER T AFTER INSERT ON PlexoStreams BEGIN DELETE FROM QueryTable; END"});
        std::filesystem::copy_file(sample, path);
    } else if (name == "view") {
        MakeSqliteFile(sample, {"CREATE VIEW V AS SELECT * FROM QueryTable"});
        std::filesystem::copy_file(sample, path);
    } else if (name == "no_query_table") {
        MakeSqliteFile(sample, {"DROP TABLE QueryTable"});
        std::filesystem::copy_file(sample, path);
    } else if (name == "odd_folder" || name == "template") {
        std::filesystem::copy_file(sample, path);
    }
    // For no_file nothing has been created by now except the folder, so the path names a missing
    // file.
    return path;
}

TEST_P(PidConnect, ReachesTheDatabaseOrRefusesItOnce)
{
    UniqueTempFolder folder("pid-connect");
    const std::string path = PrepareDatabase(GetParam().name, folder);
    // symlink_status looks at the link itself instead of following it. The value is compared again
    // at the end: connecting must neither create a missing file nor remove a refused one.
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path));
    platform::ScriptedDialogResponder responder;
    platform::ScopedDialogResponder installed(responder);
    responder.AnswerNextBox(IDOK);
    ResetPidDatabase();
    EXPECT_EQ(ConnectPidDatabase(CString(path)), GetParam().mode);
    EXPECT_EQ(PidDatabaseMode, GetParam().mode);
    // The object is expected even when the mode is none, so a set PidDatabase does not mean that a
    // file is open; the mode tells that.
    EXPECT_TRUE(PidDatabase);
    EXPECT_FALSE(PidDbProxy);
    if (GetParam().refused) {
        ASSERT_EQ(responder.Boxes().size(), 1u);
        const std::string message = responder.Boxes()[0].text.str();
        EXPECT_NE(message.find(path), std::string::npos) << message;
        EXPECT_NE(message.find(GetParam().reason), std::string::npos) << message;
    } else {
        EXPECT_TRUE(responder.Boxes().empty());
    }
    // Only no_file gets in here. A missing file shows no box, but the proxy road was tried after
    // it and recorded why it failed, as this test installs no proxy.
    if (GetParam().mode == kPidModeNone && !GetParam().refused) {
        EXPECT_EQ(PidDbProxyLastFailure().str(), "no P&ID database proxy server is installed");
    }
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(path)), existed);
}

INSTANTIATE_TEST_SUITE_P(
    Files, PidConnect,
    ::testing::Values(ConnectCase{"no_file", kPidModeNone, false, ""},
                      ConnectCase{"text", kPidModeNone, true, "not a database"},
                      ConnectCase{"truncated", kPidModeNone, true, "truncated"},
                      ConnectCase{"symlink", kPidModeNone, true, "symbolic link"},
                      ConnectCase{"trigger", kPidModeNone, true, "trigger"},
                      ConnectCase{"view", kPidModeNone, true, "view"},
                      ConnectCase{"no_query_table", kPidModeNone, true, "lacks the table QueryTable"},
                      ConnectCase{"odd_folder", kPidModeAdo, false, ""},
                      ConnectCase{"template", kPidModeAdo, false, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PidConnectProxy, AFileTheConnectionCannotOpenGoesToTheProxyServer)
{
    UniqueTempFolder folder("pid-proxy");
    const std::string path = folder.Path("pid.accdb");
    std::string error;
    ASSERT_TRUE(pidgen::WritePidTemplate(path, &error)) << error;
    FakeProxyInstalled proxy;
    EXPECT_EQ(ConnectOver(PidRoad::Proxy, path), kPidModeProxy);
    ASSERT_TRUE(PidDbProxy);
    // The direct release also clears the global pointer, so the next attempt starts without the
    // proxy of the first file.
    DbProxyRelease();
    EXPECT_FALSE(PidDbProxy);
    // A proxy that cannot open the file is released again and the mode stays 2.
    EXPECT_EQ(ConnectOver(PidRoad::Proxy, folder.Path("none.accdb")), kPidModeNone);
    EXPECT_FALSE(PidDbProxy);
    ResetPidDatabase();
}

// A road open on one file is never the road to another: connecting to a second project's
// database lets go of the first one's connection or proxy server.
TEST(PidConnectProxy, ConnectingToAnotherFileLetsGoOfTheRoadToTheFirst)
{
    UniqueTempFolder folder("pid-switch");
    const std::string first = folder.Path("first.accdb");
    const std::string second = folder.Path("second.accdb");
    std::string error;
    ASSERT_TRUE(pidgen::WritePidTemplate(first, &error)) << error;
    ASSERT_TRUE(pidgen::WritePidTemplate(second, &error)) << error;
    FakeProxyInstalled proxy;
    // The rounds share state: the proxy round begins with the connection still open on the second
    // file, as the Ado round left it.
    for (const PidRoad road : {PidRoad::Ado, PidRoad::Proxy}) {
        SCOPED_TRACE(RoadName(road));
        ASSERT_NE(ConnectOver(road, first), kPidModeNone);
        // Ado is expected in both rounds, even where the first file was reached through the proxy,
        // because the second file can be opened directly.
        EXPECT_EQ(ConnectPidDatabase(CString(second)), kPidModeAdo);
        EXPECT_FALSE(PidDbProxy);
        ASSERT_TRUE(PidDatabase && PidDatabase->IsOpen());
        EXPECT_EQ(PidDatabase->GetActiveConnection()->FilePath().str(), second);
        // The same file again keeps the connection it has.
        const ado::ConnectionPtr kept = PidDatabase->GetActiveConnection();
        EXPECT_EQ(ConnectPidDatabase(CString(second)), kPidModeAdo);
        // Comparing the pointers proves that the connection was kept; an equal path would also be
        // seen after closing and opening it again.
        EXPECT_EQ(PidDatabase->GetActiveConnection(), kept);
    }
    ResetPidDatabase();
}

// The runners, each tried over the shared connection and through the proxy server.
class PidRunners : public ::testing::TestWithParam<PidRoad>
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(pidgen::WritePidSample(m_path, &error)) << error;
    }
    // GoogleTest calls this before the members are destroyed, so the road is closed while its
    // folder, proxy and responder still exist.
    void TearDown() override { ResetPidDatabase(); }

    void Connect() { ASSERT_NE(ConnectOver(GetParam(), m_path), kPidModeNone); }
    // Changes the file by its path and not through the road under test, which is why the tests
    // call it before Connect.
    void Edit(std::initializer_list<const char*> statements) { ASSERT_TRUE(MakeSqliteFile(m_path, statements)); }
    std::string Query(const char* sql) { return QuerySqliteFile(m_path, sql); }

    // Members are built in the order declared: m_path is computed from m_folder and m_installed
    // refers to m_responder, so neither pair may be swapped.
    UniqueTempFolder m_folder{"pid-runners"};
    std::string m_path = m_folder.Path("pid.accdb");
    FakeProxyInstalled m_proxy;
    platform::ScriptedDialogResponder m_responder;
    platform::ScopedDialogResponder m_installed{m_responder};
};

TEST_P(PidRunners, ALookupTakesTheLastRowOfItsNumberAndLeavesAMissingNumberEmpty)
{
    Edit({"INSERT INTO QueryTable VALUES (500, 'SELECT 1'), (500, 'SELECT 2')"});
    Connect();
    CString text;
    EXPECT_EQ(LookupPidQuery(PidQueryLookupStatement(500), text), 1);
    EXPECT_EQ(text.str(), "SELECT 2");
    CString untouched = "as it was";
    // The 1 returned for a missing number says that the lookup ran, not that it found a text.
    // Since the string is left alone, a caller has to pass in an empty one to notice the
    // difference.
    EXPECT_EQ(LookupPidQuery(PidQueryLookupStatement(501), untouched), 1);
    EXPECT_EQ(untouched.str(), "as it was");
}

TEST_P(PidRunners, AnEmptyQueryTableGivesEmptyTextsAndWithoutARoadEachRunnerSaysSoOnce)
{
    Edit({"DROP TABLE QueryTable"});
    // The file no longer has the template's tables: the shared connection refuses it, so the
    // runners are tried on a file whose query table is empty instead.
    Edit({"CREATE TABLE QueryTable (QueryNumber INTEGER, QueryString TEXT)"});
    Connect();
    CString text;
    EXPECT_EQ(LookupPidQuery(PidQueryLookupStatement(92), text), 1);
    EXPECT_TRUE(text.IsEmpty());
    ResetPidDatabase();
    EXPECT_EQ(LookupPidQuery(PidQueryLookupStatement(92), text), 0);
    // One answer for each box: the two runners handle five numbers between them, and each failed
    // lookup reports itself.
    for (int i = 0; i < 5; ++i)
        m_responder.AnswerNextBox(IDOK);
    RunPidActionQueriesFirst();
    RunPidActionQueriesSecond();
    ASSERT_EQ(m_responder.Boxes().size(), 5u);
    for (const auto& box : m_responder.Boxes())
        EXPECT_EQ(box.text.str(), kPidQueryNotFound);
}

TEST_P(PidRunners, TheActionQueriesRunInTheirOrderAndOneMissingIsSkippedWithAMessage)
{
    // Each query of the two groups appends its number, so the file tells the order they ran in.
    Edit({"DELETE FROM QueryTable WHERE QueryNumber IN (90, 91, 92, 93, 94)",
          "CREATE TABLE Ran (Number INTEGER)",
          "INSERT INTO QueryTable VALUES (92, 'INSERT INTO Ran VALUES (92)'), (90, 'INSERT INTO Ran VALUES (90)'), "
          "(94, 'INSERT INTO Ran VALUES (94)'), (91, 'INSERT INTO Ran VALUES (91)')"});
    Connect();
    RunPidActionQueriesFirst();
    RunPidActionQueriesSecond();
    // 93 has no row: its text stays empty and does not run, with no message.
    EXPECT_TRUE(m_responder.Boxes().empty());
    ResetPidDatabase();
    // SQLite's rowid grows with each insert into Ran, so sorting by it gives back the order in
    // which the queries ran.
    EXPECT_EQ(Query("SELECT group_concat(Number, ',') FROM (SELECT Number FROM Ran ORDER BY rowid)"), "92,90,94,91");
}

TEST_P(PidRunners, ClearingTakesOnlyTablesOfTheTemplate)
{
    Connect();
    // The lower-case name still empties PlexoEquipment, so the match ignores case.
    EXPECT_EQ(ClearPidTable("plexoequipment"), 1);
    EXPECT_EQ(ClearPidTable("QueryTable; DROP TABLE PIDLine"), 0);
    // This table exists in SQLite itself but is not one of the template's, so existing is not
    // enough to be cleared.
    EXPECT_EQ(ClearPidTable("sqlite_schema"), 0);
    ResetPidDatabase();
    EXPECT_EQ(Query("SELECT count(*) FROM PlexoEquipment"), "0");
    EXPECT_EQ(Query("SELECT count(*) FROM PIDLine"), "5");
}

TEST_P(PidRunners, HostileStoredTextsRunNothingAndMakeNoFile)
{
    const std::string outside = m_folder.Path("stolen.db");
    // The path's quotes are doubled because the whole text sits inside an SQL literal; QueryTable
    // receives them single.
    const std::string attach = "INSERT INTO QueryTable VALUES (600, 'ATTACH DATABASE ''" + outside + "'' AS x')";
    const std::string vacuum = "INSERT INTO QueryTable VALUES (601, 'VACUUM INTO ''" + outside + "''')";
    Edit({attach.c_str(), vacuum.c_str(), "INSERT INTO QueryTable VALUES (602, 'PRAGMA writable_schema = 1')",
          "INSERT INTO QueryTable VALUES (603, 'DELETE FROM PIDLine; DELETE FROM PIDEquipment')",
          "INSERT INTO QueryTable VALUES (604, 'DELETE FROM PIDLine WHERE LineTag = ''%1''')",
          "INSERT INTO QueryTable VALUES (605, 'DROP TABLE PIDLine')"});
    Connect();
    for (int number = 600; number <= 605; ++number) {
        CString text;
        ASSERT_EQ(LookupPidQuery(PidQueryLookupStatement(number), text), 1);
        // A refusal gives -1, which stays apart from the count of 1 that a successful insert
        // returns in the next test.
        EXPECT_EQ(ExecutePidActionQuery(text, {PidInsertValue::Text("x' OR 1=1 --")}), -1) << number;
        PidRows rows;
        EXPECT_FALSE(rows.Open(text, {PidInsertValue::Text("x")})) << number;
    }
    ResetPidDatabase();
    EXPECT_FALSE(std::filesystem::exists(outside));
    EXPECT_EQ(Query("SELECT count(*) FROM PIDLine"), "5");
    EXPECT_EQ(Query("SELECT count(*) FROM PIDEquipment"), "5");
}

TEST_P(PidRunners, AValueWithQuotesAndACommentIsStoredExactly)
{
    Connect();
    // Each of these characters could end or change a statement if the value were pasted into its
    // text; as a bound parameter they are plain data.
    const char* tag = "L-1'2\"3;-- DROP TABLE PIDLine";
    CString text;
    ASSERT_EQ(LookupPidQuery(PidQueryLookupStatement(105), text), 1);
    PidRows lines;
    ASSERT_TRUE(lines.Open(text));
    CString from, to;
    // The first column of the first two rows supplies the second and third inserts, so query 105
    // has to return at least two rows.
    ASSERT_TRUE(lines.GetText(0, from));
    lines.MoveNext();
    ASSERT_TRUE(lines.GetText(0, to));
    ASSERT_EQ(LookupPidQuery(PidQueryLookupStatement(109), text), 1);
    EXPECT_EQ(ExecutePidActionQuery(text, {PidInsertValue::Text(tag), PidInsertValue::Text(from),
                                           PidInsertValue::Text(to)}),
              1);
    PidRows used;
    // A row coming back shows that the same tag also matches when it is bound as a search value.
    ASSERT_TRUE(used.OpenQuery(130, {PidInsertValue::Text(tag)}));
    EXPECT_FALSE(used.IsEOF());
    ResetPidDatabase();
    EXPECT_EQ(Query("SELECT LineTag FROM InterConnect_Plexo_Line"), tag);
    EXPECT_EQ(Query("SELECT count(*) FROM PIDLine"), "5");
}

INSTANTIATE_TEST_SUITE_P(Roads, PidRunners, ::testing::Values(PidRoad::Ado, PidRoad::Proxy),
                         [](const auto& info) { return std::string(RoadName(info.param)); });

TEST(PidInserts, InsertsBecomeParametersAndQuotedOnesRefuseTheText)
{
    struct Case
    {
        const char* text;
        bool binds;
        const char* sql;
    };
    // Each text gets two inserts, the text v and the number 7. %1 and %2 become @p1 and @p2, a
    // format such as !d! is dropped, a repeated %1 reuses @p1, %% shrinks to one % and the % in
    // 'a%' stays. A marker in a comment is left as it is. Binding fails for a marker inside
    // quotes, for %3, which has no value, and for a quote left open.
    const Case cases[] = {
        {"SELECT * FROM T WHERE a = %1 AND b = %2!d!", true, "SELECT * FROM T WHERE a = @p1 AND b = @p2"},
        {"SELECT * FROM T WHERE a = %1!s! OR c = %1", true, "SELECT * FROM T WHERE a = @p1 OR c = @p1"},
        {"SELECT '100%%' FROM T WHERE x LIKE 'a%' AND y = %2", true, "SELECT '100%' FROM T WHERE x LIKE 'a%' AND y = @p2"},
        {"SELECT 5 %% 2 -- %1 in a comment", true, "SELECT 5 % 2 -- %1 in a comment"},
        {"SELECT * FROM T WHERE a = '%1'", false, ""},
        {"SELECT * FROM T WHERE \"%1\" = 1", false, ""},
        {"SELECT * FROM T WHERE a = %3", false, ""},
        {"SELECT * FROM T WHERE a = 'open", false, ""},
    };
    for (const Case& c : cases) {
        PidBoundStatement bound;
        CString reason;
        EXPECT_EQ(BindPidInserts(c.text, {PidInsertValue::Text("v"), PidInsertValue::Number(7)}, bound, reason),
                  c.binds)
            << c.text;
        if (c.binds) {
            EXPECT_EQ(bound.sql.str(), c.sql);
        }
    }
}

} // namespace
