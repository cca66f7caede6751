// The database classes over the data-object layer: every reader on a column of each declared
// type, opening, counts and parameters.
#include "exchange/adocommand.h"
#include "exchange/adoconvert.h"
#include "exchange/adorecordset.h"

#include "tests/platform/sqlite_fixture.h"
#include "tests/unique_temp_folder.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

// Checks the database classes against a real SQLite file built afresh for each fixture test. The
// path goes into the connection string quoted, so that a character with a meaning there stays part
// of the path. The fixture opens one database and one recordset over a table whose first row is
// all NULL, and the tests either walk that recordset or open more of their own on the same
// connection. Statements that change rows are judged by the affected count or by reading the rows
// back. The number-to-text functions are tested last and need no database.
CString ConnectionTo(const std::string& path)
{
    return "Provider=Velmar.SQLite;Data Source=" + ado::QuoteConnectionValue(CString(path));
}

// One table with a column of each declared type: row 1 all NULL, rows 2 and 3 values.
bool MakeTypesFile(const std::string& path)
{
    return MakeSqliteFile(
        path, {"CREATE TABLE Types (cInt INTEGER, cSmall SMALLINT, cByte BYTE, cBig BIGINT, cDouble DOUBLE, "
               "cSingle SINGLE, cDecimal DECIMAL(18,6), cCurrency CURRENCY, cBit BIT, cDate DATETIME, "
               "cVarchar VARCHAR(50), cText TEXT, cALongColumnNameOfFortyCharactersEach01 INTEGER)",
               "INSERT INTO Types VALUES (NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL)",
               "INSERT INTO Types VALUES (70000, -32768, 200, 2147483648, 0.1, 1.5, '12345.678901', 12.5, 1, "
               "'2020-05-17 14:03:00', 'abc', 'long text', 1)",
               "INSERT INTO Types VALUES (-32769, 7, 0, -5, -2.5, 0, -0.000001, 0, 0, 'not a date', '', '', 2)"});
}

// The order of the members matters: the path is built from the folder, and the recordset holds the
// address of the database. Destruction runs the other way, so the recordset goes before the
// database it uses, and both before the folder.
class AdoClasses : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(MakeTypesFile(m_path));
        m_database.SetConnectionString(ConnectionTo(m_path));
        ASSERT_TRUE(m_database.Open());
        // Ordering by rowid keeps the rows in the order they were inserted, which the row numbers
        // in the tests depend on.
        ASSERT_TRUE(m_rows.Open("SELECT * FROM Types ORDER BY rowid"));
    }

    UniqueTempFolder m_folder{"ado-classes"};
    std::string m_path = m_folder.Path("types.db");
    CADODatabase m_database;
    CADORecordset m_rows{&m_database};
};

constexpr const char* kUnchanged = "unchanged";

// One field and what the three readers must make of it. Where intReads or doubleReads is false,
// the reader has to refuse and the number beside it is not used.
struct ReadCase
{
    const char* column;
    int row;  // 0, 1, 2
    const char* text;  // kUnchanged: the reader answers FALSE
    bool intReads;
    int integer;
    bool doubleReads;
    double real;
};

TEST_F(AdoClasses, EveryReaderGivesEachTypeExactlyOrRefusesIt)
{
    // A date reads as days since 30 December 1899 with the time as a fraction: 17 May 2020 is day
    // 43968, and 14:03 is 50580 of 86400 seconds, about 0.5854.
    const double dateDays = 43968.0 + (14 * 3600 + 3 * 60) / 86400.0;
    // The integer reader takes a value only when none of it is lost: 2147483648 is one above the
    // largest int and is refused, as is 1.5, while the double reader takes both. NULL is read
    // successfully as an empty text or zero. A true bit reads as "T" and -1.
    const ReadCase cases[] = {
        {"cInt", 0, "", true, 0, true, 0.0},
        {"cText", 0, "", true, 0, true, 0.0},
        {"cBit", 0, "", true, 0, true, 0.0},
        {"cInt", 1, "70000", true, 70000, true, 70000.0},
        {"cInt", 2, "-32769", true, -32769, true, -32769.0},
        {"cSmall", 1, "-32768", true, -32768, true, -32768.0},
        {"cByte", 1, "200", true, 200, true, 200.0},
        {"cBig", 1, "2147483648", false, 0, true, 2147483648.0},
        {"cBig", 2, "-5", true, -5, true, -5.0},
        {"cDouble", 1, "0.1", false, 0, true, 0.1},
        {"cSingle", 1, "1.5", false, 0, true, 1.5},
        {"cDecimal", 1, "12345.678901", false, 0, true, 12345.678901},
        {"cDecimal", 2, "-1e-06", false, 0, true, -0.000001},
        {"cCurrency", 1, kUnchanged, false, 0, true, 12.5},
        {"cBit", 1, "T", true, -1, true, -1.0},
        {"cBit", 2, "F", true, 0, true, 0.0},
        {"cDate", 1, "2020-05-17 14:03:00", false, 0, true, dateDays},
        {"cDate", 2, "not a date", false, 0, false, 0.0},
        {"cVarchar", 1, "abc", false, 0, false, 0.0},
    };
    for (const ReadCase& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " row " + std::to_string(c.row));
        // All cases share one recordset, so each starts again from the first row, whatever row the
        // case before it ended on.
        m_rows.MoveFirst();
        for (int i = 0; i < c.row; ++i)
            m_rows.MoveNext();
        // The three outputs start with values that no successful case expects. A refusing reader
        // must leave them alone, and a NULL must visibly replace them, for example 12345 by 0.
        CString text = kUnchanged;
        EXPECT_EQ(m_rows.GetFieldValue(c.column, text), std::string(c.text) != kUnchanged);
        EXPECT_EQ(text.str(), c.text);
        int integer = 12345;
        EXPECT_EQ(m_rows.GetFieldValue(c.column, integer), c.intReads ? TRUE : FALSE);
        EXPECT_EQ(integer, c.intReads ? c.integer : 12345);
        double real = 99.0;
        EXPECT_EQ(m_rows.GetFieldValue(c.column, real), c.doubleReads ? TRUE : FALSE);
        EXPECT_NEAR(real, c.doubleReads ? c.real : 99.0, 1e-9);
    }
}

TEST_F(AdoClasses, NullsAreNullAndEmptyAndDescriptorsCarryTypeCodesAndWholeNames)
{
    EXPECT_TRUE(m_rows.IsFieldNull(0));
    EXPECT_TRUE(m_rows.IsFieldEmpty(0));
    m_rows.MoveNext();
    EXPECT_FALSE(m_rows.IsFieldNull(0));
    EXPECT_FALSE(m_rows.IsFieldEmpty(0));
    // One code for each column, in the order of the table, so the first and the last are both 3:
    // both columns are declared INTEGER.
    const short codes[] = {3, 2, 17, 20, 5, 4, 131, 6, 11, 7, 202, 203, 3};
    ASSERT_EQ(m_rows.GetFieldCount(), 13);
    for (int index = 0; index < 13; ++index) {
        CADOFieldDescriptor info;
        ASSERT_TRUE(m_rows.GetFieldInfo(index, &info));
        EXPECT_EQ(info.m_nType, codes[index]) << index;
    }
    CADOFieldDescriptor varchar, longName;
    m_rows.GetFieldInfo(10, &varchar);
    EXPECT_EQ(varchar.m_lDefinedSize, 50);
    // The defined size comes from the declaration, VARCHAR(50), but this size is that of the
    // current value, 'abc'.
    EXPECT_EQ(varchar.m_lSize, 3);
    m_rows.GetFieldInfo(12, &longName);
    EXPECT_EQ(longName.m_strName.str(), "cALongColumnNameOfFortyCharactersEach01");
    while (!m_rows.IsEOF())
        m_rows.MoveNext();
    // Past the last row there is no current value. The descriptor still holds 3 from the earlier
    // call, so the 0 shows that it was written again.
    m_rows.GetFieldInfo(10, &varchar);
    EXPECT_EQ(varchar.m_lSize, 0);
}

TEST_F(AdoClasses, OpeningTwiceKeepsTheFirstConnection)
{
    UniqueTempFolder other("ado-other");
    ASSERT_TRUE(MakeSqliteFile(other.Path("other.db"), {"CREATE TABLE Other (x INTEGER)"}));
    // The string is changed while the database is open. The next Open answers TRUE but stays with
    // the first file, so Types can still be queried and Other is not found.
    m_database.SetConnectionString(ConnectionTo(other.Path("other.db")));
    EXPECT_TRUE(m_database.Open());
    CADORecordset rows(&m_database);
    EXPECT_TRUE(rows.Open("SELECT count(*) FROM Types")) << rows.GetLastErrorString().str();
    EXPECT_FALSE(rows.Open("SELECT count(*) FROM Other"));
}

TEST_F(AdoClasses, AStatementOverFortyThousandRowsCountsThemAll)
{
    // The recursive query yields the numbers 1 to 40000, more than a signed 16-bit count could
    // hold.
    ASSERT_TRUE(m_database.Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 40000) "
                                   "INSERT INTO Types (cInt) SELECT i FROM n"));
    EXPECT_EQ(m_database.GetRecordsAffected(), 40000);
    ASSERT_TRUE(m_database.Execute("UPDATE Types SET cSmall = 1"));
    // The 40000 new rows and the three from the fixture.
    EXPECT_EQ(m_database.GetRecordsAffected(), 40003);
}

TEST_F(AdoClasses, ACountOfMinusOneIsWalkedAndLeavesTheFirstRecord)
{
    // A forward-only cursor reports its count as -1, so GetRecordCount has to step through the
    // rows to find it.
    m_rows.GetRecordset()->PutCursorType(adOpenForwardOnly);
    // Moves to the row where cInt is 70000. Reading 0 after the count then proves that the
    // recordset went back to the first row, the one with NULL, and did not stay here.
    m_rows.MoveNext();
    EXPECT_EQ(m_rows.GetRecordCount(), 3);
    int first = 1;
    EXPECT_TRUE(m_rows.GetFieldValue("cInt", first));
    EXPECT_EQ(first, 0);
    CADORecordset empty(&m_database);
    ASSERT_TRUE(empty.Open("SELECT * FROM Types WHERE 0"));
    empty.GetRecordset()->PutCursorType(adOpenForwardOnly);
    EXPECT_EQ(empty.GetRecordCount(), 0);
    EXPECT_TRUE(empty.IsEOF());
}

TEST_F(AdoClasses, AQueryLosesItsLeadingBlanksAndAFailedReadSaysWhichQuery)
{
    CADORecordset rows(&m_database);
    ASSERT_TRUE(rows.Open("   SELECT cInt FROM Types"));
    EXPECT_EQ(rows.GetQuery().str(), "SELECT cInt FROM Types");
    int value = 0;
    EXPECT_FALSE(rows.GetFieldValue("NoSuchField", value));
    // Find must answer 0, so the message has to begin with this text; whatever follows it is left
    // open.
    EXPECT_EQ(rows.GetLastErrorString().Find("Query = SELECT cInt FROM Types\nCADORecordset Error\n\tCode = 800a0cc1"), 0);
}

TEST_F(AdoClasses, AnIntegerParameterOfSeventyThousandArrivesWhole)
{
    CADOCommand command(&m_database, "INSERT INTO Types (cInt, cVarchar) VALUES (@Value, @Text)");
    // 70001 needs more than 16 bits; cut to 16 it would arrive as 4465 and the query below would
    // find no row.
    ASSERT_TRUE(command.AddParameter("Value", adInteger, adParamInput, 4, 70001));
    // The declared size of 2 must not shorten the text: all 15 characters are expected back.
    ASSERT_TRUE(command.AddParameter("Text", adChar, adParamInput, 2, CString("longer than two")));
    CADORecordset runner(&m_database);
    ASSERT_TRUE(runner.Execute(&command));
    CADORecordset rows(&m_database);
    ASSERT_TRUE(rows.Open("SELECT cInt, cVarchar FROM Types WHERE cInt = 70001"));
    CString text;
    EXPECT_TRUE(rows.GetFieldValue(1, text));
    EXPECT_EQ(text.str(), "longer than two");
}

TEST(AdoConversions, NumbersAsTextAreWholeAndShortest)
{
    // The smallest int has no positive counterpart, so a conversion that negates first would
    // overflow on it.
    EXPECT_EQ(IntToStr(std::numeric_limits<int>::min()).str(), "-2147483648");
    EXPECT_EQ(LongToStr(1234567890L).str(), "1234567890");
    EXPECT_EQ(ULongToStr(4294967295UL).str(), "4294967295");
    EXPECT_EQ(DblToStr(0.1).str(), "0.1");
    EXPECT_EQ(DblToStr(70000.0).str(), "70000");
    // Sixteen digits are enough to read the same double back; the call below asks for six instead.
    EXPECT_EQ(DblToStr(1.0 / 3.0).str(), "0.3333333333333333");
    EXPECT_EQ(DblToStr(1.0 / 3.0, 6).str(), "0.333333");
    // Widened to double, 0.1f is about 0.100000001490116, so the short result requires the float's
    // own precision to be respected.
    EXPECT_EQ(DblToStr(0.1f).str(), "0.1");
}

} // namespace
