// The data-object layer: which files open, what statements run, how values come back.
#include "platform/ado.h"

#include "tests/platform/sqlite_fixture.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

namespace {

// Binary mode keeps the bytes unchanged, and a file that cannot be opened gives an empty string.
std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    return bytes.str();
}

// The path goes through QuoteConnectionValue because a ";" in it would otherwise end the Data
// Source part.
CString ConnectionTo(const std::string& path)
{
    return CString("Provider=Velmar.SQLite;Data Source=") + ado::QuoteConnectionValue(CString(path)) +
           ";Persist Security Info=False";
}

// The code the open raised, S_OK when it opened.
HRESULT OpenCode(const ado::ConnectionPtr& connection, const std::string& path)
{
    // Turning the exception into a code lets the callers compare success and failure in the same
    // way. Exceptions of other types pass through.
    try {
        connection->Open(ConnectionTo(path), "", "", 0);
        return S_OK;
    } catch (const _com_error& error) {
        return error.Error();
    }
}

// Later tests count on exactly this content: two rows, and one entry in the schema.
bool MakeGoodFile(const std::string& path)
{
    return MakeSqliteFile(path, {"CREATE TABLE Items (Id INTEGER, Name VARCHAR(50))",
                                 "INSERT INTO Items VALUES (1, 'one'), (2, 'two')"});
}

// The name picks the branch in Prepare and also becomes part of the test's name, so it may hold
// only letters, digits and underscores.
struct OpenCase
{
    const char* name;
    HRESULT expected;
};

class AdoOpen : public ::testing::TestWithParam<OpenCase>
{
};

// Each case leaves a file (or something) named "pid.accdb" in its folder.
bool Prepare(const std::string& name, const UniqueTempFolder& folder, std::string& path)
{
    // The path is set before any branch, so the test has one to open even when nothing is made
    // there.
    path = folder.Path("pid.accdb");
    const std::string good = folder.Path("good.db");
    if (name == "missing")
        return true;
    if (name == "text") {
        std::ofstream(path) << "This is a note, not a database. It is long enough to pass the size test of a header.\n"
                            << std::string(200, 'x');
        return true;
    }
    if (name == "truncated") {
        // The 3000 random bytes become 6000 characters of hex, more than one page of SQLite's
        // default 4096 bytes. Cutting 1000 bytes from the end then damages the last page and
        // leaves the header at the start whole.
        if (!MakeSqliteFile(good, {"CREATE TABLE Items (Id INTEGER, Name VARCHAR(50))",
                                   "CREATE TABLE More (Text TEXT)", "INSERT INTO More VALUES (hex(randomblob(3000)))"}))
            return false;
        const std::string bytes = ReadBytes(good);
        std::ofstream(path, std::ios::binary) << bytes.substr(0, bytes.size() - 1000);
        return true;
    }
    // create_symlink returns nothing, so the comma supplies the true. The link leads to a good
    // file, which leaves the link itself as the only reason for the refusal.
    if (name == "symlink")
        return MakeGoodFile(good) && (std::filesystem::create_symlink(good, path), true);
    if (name == "folder")
        return std::filesystem::create_directory(path);
    // The required table and columns are present here and in the view case, so the extra object
    // alone causes the refusal.
    if (name == "trigger")
        return MakeSqliteFile(path, {"CREATE TABLE Items (Id INTEGER, Name VARCHAR(50))",
                                     "CREATE TRIGGER T AFTER INSERT ON Items BEGIN DELETE FROM Items; END"});
    if (name == "view")
        return MakeSqliteFile(path, {"CREATE TABLE Items (Id INTEGER, Name VARCHAR(50))",
                                     "CREATE VIEW V AS SELECT * FROM Items"});
    // The table exists but lacks the Name column that the test requires.
    if (name == "lacking")
        return MakeSqliteFile(path, {"CREATE TABLE Items (Id INTEGER)"});
    if (name == "good")
        return MakeGoodFile(path);
    // An unknown name fails the test's first assertion instead of passing as a missing file.
    return false;
}

TEST_P(AdoOpen, TakesOnlyAnUndamagedRegularFileWithTheRequiredTables)
{
    UniqueTempFolder folder("ado-open");
    std::string path;
    ASSERT_TRUE(Prepare(GetParam().name, folder, path));
    // symlink_status looks at the link itself and reports a missing path without throwing.
    const bool existed = std::filesystem::exists(std::filesystem::symlink_status(path));
    // Only a regular file is read; a link is followed to its target. For the missing file and the
    // folder the text stays empty, and the comparison of bytes below is skipped.
    const std::string before = std::filesystem::is_regular_file(path) ? ReadBytes(path) : "";
    ado::ConnectionPtr connection = ado::Connection::Create();
    // The required tables are named before the open, because the open is what checks them.
    connection->RequireSchema({{"Items", {"Id", "Name"}}});
    EXPECT_EQ(OpenCode(connection, path), GetParam().expected);
    EXPECT_EQ(connection->State(), GetParam().expected == S_OK ? adStateOpen : adStateClosed);
    // Closing is done after a refused open as well, so it must be harmless on a connection that
    // never opened.
    connection->Close();
    // Never made, never repaired.
    EXPECT_EQ(std::filesystem::exists(std::filesystem::symlink_status(path)), existed);
    if (!before.empty()) {
        EXPECT_EQ(ReadBytes(path), before);
    }
    // A journal left beside the file would show that the open had begun to write.
    EXPECT_FALSE(std::filesystem::exists(path + "-journal"));
}

INSTANTIATE_TEST_SUITE_P(Files, AdoOpen,
                         ::testing::Values(OpenCase{"missing", DB_E_FILE_NOT_OPENED}, OpenCase{"text", DB_E_FILE_REFUSED},
                                           OpenCase{"truncated", DB_E_FILE_REFUSED},
                                           OpenCase{"symlink", DB_E_FILE_REFUSED},
                                           OpenCase{"folder", DB_E_FILE_REFUSED},
                                           OpenCase{"trigger", DB_E_FILE_REFUSED}, OpenCase{"view", DB_E_FILE_REFUSED},
                                           OpenCase{"lacking", DB_E_FILE_REFUSED}, OpenCase{"good", S_OK}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdoConnectionString, APathWithSeparatorsQuotesAndBlanksComesBackWhole)
{
    UniqueTempFolder folder("ado-path");
    // The folder name holds a separator, something that looks like another setting, both kinds of
    // quote and a trailing blank, each of which could cut or change an unquoted value.
    const std::string odd = folder.Path("a;Provider=x; \"q\" 'b' ");
    ASSERT_TRUE(std::filesystem::create_directory(odd));
    const std::string path = odd + "/pid.accdb";
    ASSERT_TRUE(MakeGoodFile(path));
    ado::ConnectionPtr connection = ado::Connection::Create();
    ASSERT_EQ(OpenCode(connection, path), S_OK);
    EXPECT_EQ(connection->FilePath().str(), path);
    // Unquoted, the same path would have been cut at its ";".
    ado::ConnectionPtr unquoted = ado::Connection::Create();
    EXPECT_THROW(unquoted->Open("Provider=Velmar.SQLite;Data Source=" + CString(path), "", "", 0), _com_error);
}

class AdoStatements : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeGoodFile(m_path));
        ASSERT_EQ(OpenCode(m_connection, m_path), S_OK);
    }

    // The code a statement raised, S_OK when it ran.
    HRESULT Run(const char* sql)
    {
        try {
            m_connection->Execute(sql, nullptr, adExecuteNoRecords);
            return S_OK;
        } catch (const _com_error& error) {
            return error.Error();
        }
    }

    // The order of these members matters: the path is built from the folder, so the folder must be
    // declared first. The connection comes last and is therefore released before the folder is.
    UniqueTempFolder m_folder{"ado-statements"};
    std::string m_path = m_folder.Path("pid.accdb");
    ado::ConnectionPtr m_connection = ado::Connection::Create();
};

TEST_F(AdoStatements, OnlyOnePlainReadOrWriteOfTheFilesOwnTablesRuns)
{
    // ATTACH and VACUUM INTO could both create this file, so its absence afterwards shows that
    // neither ran.
    const std::string outside = m_folder.Path("copy.db");
    const std::string attach = "ATTACH DATABASE '" + outside + "' AS other";
    const std::string vacuum = "VACUUM INTO '" + outside + "'";
    for (const std::string& hostile :
         {attach, vacuum, std::string("PRAGMA writable_schema=ON"), std::string("DELETE FROM Items; DROP TABLE Items"),
          std::string("DROP TABLE Items"), std::string("CREATE TABLE Extra (x)"),
          std::string("SELECT sql FROM sqlite_schema"), std::string("EXPLAIN SELECT * FROM Items"),
          std::string("SELECT load_extension('x')"), std::string("BEGIN")}) {
        // Refused again the second time: a refused text is never kept as a checked one.
        EXPECT_NE(Run(hostile.c_str()), S_OK) << hostile;
        EXPECT_NE(Run(hostile.c_str()), S_OK) << hostile;
    }
    EXPECT_FALSE(std::filesystem::exists(outside));
    // The connection is closed first, so the counts are read from the file by a separate access.
    // Two rows show that the DELETE ahead of the second statement did not run either, and one
    // schema entry shows that no table was added.
    m_connection->Close();
    EXPECT_EQ(QuerySqliteFile(m_path, "SELECT count(*) FROM Items"), "2");
    EXPECT_EQ(QuerySqliteFile(m_path, "SELECT count(*) FROM sqlite_schema"), "1");
}

TEST_F(AdoStatements, AParameterHoldingQuotesAndACommentIsStoredExactly)
{
    const char* value = "O'Brien \"x\" ;-- DROP TABLE Items";
    ado::CommandPtr command = ado::Command::Create();
    command->PutActiveConnection(m_connection);
    command->PutCommandText("INSERT INTO Items (Id, Name) VALUES (@Id, @Name)");
    VARIANT id;
    id.vt = VT_I4;
    // The number does not fit in 16 bits, so a binding that narrowed it would store another Id and
    // the query below would find no row.
    id.lVal = 70000;
    VARIANT name;
    name.vt = VT_BSTR;
    name.bstrVal = SysAllocStringUtf8(value);
    command->AppendParameter(command->CreateParameter("Id", adInteger, adParamInput, 4, id));
    command->AppendParameter(command->CreateParameter("Name", adChar, adParamInput, 5, name));
    // The text is freed before the command runs, so the parameter must hold its own copy by then.
    VariantClear(&name);
    VARIANT affected;
    command->Execute(&affected, nullptr, adExecuteNoRecords);
    EXPECT_EQ(affected.lVal, 1);
    m_connection->Close();
    // Whole, not cut to the parameter's size of 5.
    EXPECT_EQ(QuerySqliteFile(m_path, "SELECT Name FROM Items WHERE Id = 70000"), value);
}


// Runs the insert of Items with the parameters in the order given; the code it raised, S_OK when
// it ran.
HRESULT InsertItem(const ado::ConnectionPtr& connection, const std::vector<ado::ParameterPtr>& parameters)
{
    // Each call makes its own command, so parameters of an earlier insert, and above all of a
    // failed one, do not carry over.
    try {
        ado::CommandPtr command = ado::Command::Create();
        command->PutActiveConnection(connection);
        command->PutCommandText("INSERT INTO Items (Id, Name) VALUES (@Id, @Name)");
        for (const ado::ParameterPtr& parameter : parameters)
            command->AppendParameter(parameter);
        command->Execute(nullptr, nullptr, adExecuteNoRecords);
        return S_OK;
    } catch (const _com_error& error) {
        return error.Error();
    }
}

TEST_F(AdoStatements, ParametersBindByNameWhateverTheirOrderAndTextsArriveUnchanged)
{
    // The text has UTF-8 characters of two, three and four bytes. The last kind needs two units in
    // UTF-16, so a conversion that handles one unit at a time would damage it.
    const char* accented = "K\xC3\xBChler \xC3\x98 50 \xE2\x80\x93 \xF0\x9F\x94\xA5";
    // This command only makes parameters. It has no connection, and the parameters are appended to
    // the commands that InsertItem creates.
    const ado::CommandPtr maker = ado::Command::Create();
    const auto id = [&](long number) {
        VARIANT value;
        value.vt = VT_I4;
        value.lVal = number;
        return maker->CreateParameter("Id", adInteger, adParamInput, 4, value);
    };
    const auto name = [&](const char* text) { return maker->CreateParameter("Name", adChar, adParamInput, 5, CString(text)); };
    // The same text is also passed as a wide string, since narrow and wide values must both arrive
    // as the same UTF-8 bytes.
    VARIANT wide;
    wide.vt = VT_BSTR;
    wide.bstrVal = SysAllocStringUtf8(accented);
    const ado::ParameterPtr wideName = maker->CreateParameter("Name", adChar, adParamInput, 5, wide);
    VariantClear(&wide);

    EXPECT_EQ(InsertItem(m_connection, {id(3), name(accented)}), S_OK);
    EXPECT_EQ(InsertItem(m_connection, {name("reversed"), id(4)}), S_OK);
    EXPECT_EQ(InsertItem(m_connection, {id(5), wideName}), S_OK);
    // A placeholder without a parameter is an invalid argument, while a parameter without a
    // placeholder, as in the next call, is an item not found.
    EXPECT_EQ(InsertItem(m_connection, {id(6)}), adErrInvalidArgument);
    EXPECT_EQ(InsertItem(m_connection, {id(7), name("x"), maker->CreateParameter("Other", adChar, adParamInput, 1, CString("z"))}),
              adErrItemNotFound);
    m_connection->Close();
    // The filter skips the two rows of the fixture. Rows 6 and 7 are missing from the expected
    // text, so the failed inserts stored nothing.
    EXPECT_EQ(QuerySqliteFile(m_path, "SELECT Id || ':' || Name FROM Items WHERE Id > 2 ORDER BY Id"),
              std::string("3:") + accented + "\n4:reversed\n5:" + accented);
}

TEST_F(AdoStatements, ATransactionRolledBackLeavesTheFileAsItWas)
{
    m_connection->BeginTrans();
    EXPECT_EQ(Run("DELETE FROM Items"), S_OK);
    EXPECT_TRUE(m_connection->InTransaction());
    m_connection->RollbackTrans();
    EXPECT_FALSE(m_connection->InTransaction());
    m_connection->Close();
    EXPECT_EQ(QuerySqliteFile(m_path, "SELECT count(*) FROM Items"), "2");
    // The journal mode is kept in the file when it is WAL, so this shows that the connection did
    // not switch the file to it.
    EXPECT_EQ(QuerySqliteFile(m_path, "PRAGMA journal_mode"), "delete");
}

TEST_F(AdoStatements, AFileHeldByAnotherWriterFailsTheTransactionAsBusy)
{
    ado::ConnectionPtr other = ado::Connection::Create();
    ASSERT_EQ(OpenCode(other, m_path), S_OK);
    // This transaction takes the write lock at its start, before any statement, which is why the
    // second BeginTrans already fails.
    other->BeginTrans();
    try {
        m_connection->BeginTrans();
        // Reached only when no exception came, so a missing error cannot pass unnoticed.
        ADD_FAILURE() << "the second writer got the file";
    } catch (const _com_error& error) {
        EXPECT_EQ(error.Error(), DB_E_WRITE_FAILED);
    }
    other->RollbackTrans();
    // The connection that was turned away is used again without reopening: a failed start must not
    // leave it inside a transaction.
    EXPECT_NO_THROW(m_connection->BeginTrans());
    m_connection->RollbackTrans();
}

TEST_F(AdoStatements, ARecordsetReadsItsRowsAtOpenAndMovesOverThem)
{
    ado::RecordsetPtr rows = ado::Recordset::Create();
    rows->Open("SELECT Id, Name FROM Items ORDER BY Id", m_connection, adOpenStatic, adLockOptimistic, adCmdUnknown);
    EXPECT_EQ(rows->RecordCount(), 2);
    // The column was declared as Name, so the lookup ignores case. The size of 50 comes from the
    // declared VARCHAR(50), not from the texts stored.
    EXPECT_EQ(rows->Item("name").Type(), adVarWChar);
    EXPECT_EQ(rows->Item("name").DefinedSize(), 50);
    CString text;
    // The recordset starts on its first row, so one move reaches the second. Numbered columns
    // start at 0, which makes 1 the Name.
    rows->MoveNext();
    ASSERT_TRUE(rows->Item(1).GetText(text));
    EXPECT_EQ(text.str(), "two");
    rows->MoveNext();
    EXPECT_TRUE(rows->IsEOF());
    // Past the end a read raises an error and does not return the last row's text again.
    EXPECT_THROW(rows->Item(1).GetText(text), _com_error);
    EXPECT_THROW(rows->Item("Missing"), _com_error);
    // An action statement leaves the recordset closed, as ADO does.
    ado::RecordsetPtr action = ado::Recordset::Create();
    action->Open("DELETE FROM Items WHERE Id = 1", m_connection, adOpenStatic, adLockOptimistic, adCmdUnknown);
    EXPECT_EQ(action->State(), adStateClosed);
}

TEST(AdoDates, TextAndDayNumberAgree)
{
    DATE date = 0;
    ASSERT_TRUE(ado::ParseDateText("2020-05-17 14:03:00", date));
    // Day numbers count from 1899-12-30, which makes 2020-05-17 day 43968. The time is the
    // fraction of a day: 14:03 is 50580 of 86400 seconds, about 0.5854.
    EXPECT_NEAR(date, 43968.0 + (14 * 3600 + 3 * 60) / 86400.0, 1e-9);
    CString text;
    ASSERT_TRUE(ado::FormatOleDate(date, "%Y-%m-%d %H:%M:%S", text));
    EXPECT_EQ(text.str(), "2020-05-17 14:03:00");
    // In a negative date the whole part counts days back but the fraction still runs forward
    // within the day. So -1.25 is one day back, 1899-12-29, plus a quarter day, 06:00, and not
    // 18:00 on the day before.
    ASSERT_TRUE(ado::FormatOleDate(-1.25, "%Y-%m-%d %H:%M", text));
    EXPECT_EQ(text.str(), "1899-12-29 06:00");
    // A day that the month does not have is refused and not carried over into March. The next line
    // refuses a day number far beyond the last year a date can hold.
    EXPECT_FALSE(ado::ParseDateText("2021-02-30", date));
    EXPECT_FALSE(ado::FormatOleDate(1e12, "%Y", text));
}

} // namespace
