// Every stored query of the template, run on the sample P&ID database, and the generator that
// writes both files.
#include "exchange/pidqueries.h"
#include "exchange/pidrows.h"
#include "exchange/pidtemplate.h"
#include "platform/appdirs.h"
#include "platform/dialogservice.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"
#include "tests/exchange/pid_fixture.h"
#include "tests/platform/sqlite_fixture.h"

#include <cstdio>
#include <sstream>

namespace {

std::vector<std::string> Split(const char* text)
{
    std::vector<std::string> parts;
    std::stringstream stream(text);
    for (std::string part; std::getline(stream, part, ',');)
        parts.push_back(part);
    return parts;
}

// The inserts the text asks for, by number ('s' or 'd' as its format says, 's' without one).
std::string InsertsOf(const std::string& text)
{
    std::string kinds;
    for (std::size_t at = text.find('%'); at != std::string::npos; at = text.find('%', at + 1)) {
        if (at + 1 >= text.size() || text[at + 1] < '1' || text[at + 1] > '9')
            continue;
        const std::size_t number = static_cast<std::size_t>(text[at + 1] - '0');
        const char kind = text.compare(at + 2, 3, "!d!") == 0 ? 'd' : 's';
        if (kinds.size() < number)
            kinds.resize(number, '?');
        kinds[number - 1] = kind;
    }
    return kinds;
}

// Sample values for inserts: a P&ID UID or project id as text, numbers as integers.
PidInserts ValuesFor(const char* inserts)
{
    PidInserts values;
    for (const char* kind = inserts; *kind; ++kind)
        values.push_back(*kind == 'd' ? PidInsertValue::Number(3) : PidInsertValue::Text("3"));
    return values;
}

// A generic list column ("id", "name", "text" ...) fixes only its place, not its name.
bool IsNamed(const std::string& column)
{
    return std::any_of(column.begin(), column.end(), [](char ch) { return ch >= 'A' && ch <= 'Z'; });
}

class PidStoredQueryRuns : public ::testing::TestWithParam<PidRoad>
{
protected:
    void SetUp() override
    {
        std::string error;
        ASSERT_TRUE(pidgen::WritePidSample(m_path, &error)) << error;
        ASSERT_NE(ConnectOver(GetParam(), m_path), kPidModeNone);
    }
    void TearDown() override { ResetPidDatabase(); }

    long Run(int number, const PidInserts& values)
    {
        CString text;
        if (!LookupPidQuery(PidQueryLookupStatement(number), text))
            return -2;
        return ExecutePidActionQuery(text, values);
    }
    bool HasRows(int number, const PidInserts& values)
    {
        PidRows rows;
        return rows.OpenQuery(number, values) && !rows.IsEOF();
    }

    UniqueTempFolder m_folder{"pid-queries"};
    std::string m_path = m_folder.Path("pid.accdb");
    FakeProxyInstalled m_proxy;
    platform::ScriptedDialogResponder m_responder;
    platform::ScopedDialogResponder m_installed{m_responder};
};

TEST_P(PidStoredQueryRuns, EachRunsAsItsKindWithItsInsertsAndColumnsInOrder)
{
    ASSERT_FALSE(PidStoredQueries().empty());
    for (const PidStoredQuery& query : PidStoredQueries()) {
        SCOPED_TRACE("query " + std::to_string(query.number));
        CString stored;
        ASSERT_EQ(LookupPidQuery(PidQueryLookupStatement(query.number), stored), 1);
        EXPECT_EQ(stored.str(), query.text);
        EXPECT_EQ(InsertsOf(query.text), query.inserts);
        if (query.kind == PidQueryKind::Action) {
            EXPECT_GE(ExecutePidActionQuery(stored, ValuesFor(query.inserts)), 0);
            continue;
        }
        PidRows rows;
        ASSERT_TRUE(rows.Open(stored, ValuesFor(query.inserts)));
        const std::vector<std::string> columns = Split(query.columns);
        ASSERT_EQ(rows.FieldCount(), static_cast<long>(columns.size()));
        for (std::size_t i = 0; i < columns.size(); ++i) {
            if (IsNamed(columns[i])) {
                EXPECT_EQ(rows.FieldName(static_cast<int>(i)).str(), columns[i]);
            }
        }
    }
}

TEST_P(PidStoredQueryRuns, TheirStatedRulesHoldOnTheSample)
{
    // 10: a second mapping of either item affects no record.
    EXPECT_EQ(Run(10, {PidInsertValue::Text("EQ-V101"), PidInsertValue::Text("3")}), 1);
    EXPECT_EQ(Run(10, {PidInsertValue::Text("EQ-V101"), PidInsertValue::Text("4")}), 0);
    EXPECT_EQ(Run(10, {PidInsertValue::Text("EQ-P101"), PidInsertValue::Text("3")}), 0);
    // 109: exactly one record for a new tag between two free lines; none for a used tag or a
    // line joined to itself. 130 finds a used tag.
    EXPECT_EQ(Run(109, {PidInsertValue::Text("T-1"), PidInsertValue::Text("1"), PidInsertValue::Text("3")}), 1);
    EXPECT_EQ(Run(109, {PidInsertValue::Text("T-1"), PidInsertValue::Text("2"), PidInsertValue::Text("4")}), 0);
    EXPECT_EQ(Run(109, {PidInsertValue::Text("T-2"), PidInsertValue::Text("5"), PidInsertValue::Text("5")}), 0);
    EXPECT_TRUE(HasRows(130, {PidInsertValue::Text("T-1")}));
    EXPECT_FALSE(HasRows(130, {PidInsertValue::Text("T-2")}));
    // 64, 66, 65, 67: a line mapped onto an equipment item takes the next number after the
    // item's sizing lines and the lines numbered onto it before; an item with neither starts at 1.
    EXPECT_EQ(Run(23, {PidInsertValue::Text("L-1002"), PidInsertValue::Text("4")}), 1);
    EXPECT_EQ(Run(93, {}), 1);
    const auto nextNumber = [&](int item) {
        EXPECT_EQ(Run(66, {PidInsertValue::Number(item)}), 1);
        PidRows count;
        int newCount = -1;
        EXPECT_TRUE(count.OpenQuery(65) && count.GetInt("NewCount", newCount));
        return newCount;
    };
    EXPECT_EQ(nextNumber(4), 3);
    PidRows mappedLine;
    int mapping = 0;
    ASSERT_TRUE(mappedLine.OpenQuery(64) && mappedLine.GetInt("SPPIDLinePlexoEquipmentMappingID", mapping));
    EXPECT_EQ(Run(67, {PidInsertValue::Number(5), PidInsertValue::Number(mapping)}), 1);
    EXPECT_EQ(nextNumber(4), 6);
    EXPECT_EQ(nextNumber(99), 1);
    // Auto map (20, 30) maps the other four items by their tags and every line of a mapped item
    // that is not mapped yet.
    EXPECT_EQ(Run(20, {}), 4);
    EXPECT_EQ(Run(30, {}), 4);
    PidRows mapped;
    ASSERT_TRUE(mapped.OpenQuery(64));
    EXPECT_EQ(mapped.RecordCount(), 5);
}

INSTANTIATE_TEST_SUITE_P(Roads, PidStoredQueryRuns, ::testing::Values(PidRoad::Ado, PidRoad::Proxy),
                         [](const auto& info) { return std::string(RoadName(info.param)); });

std::string Dump(const std::string& path)
{
    std::string output;
    const std::string command = "sqlite3 '" + path + "' .dump";
    if (FILE* pipe = ::popen(command.c_str(), "r")) {
        char buffer[4096];
        for (std::size_t read; (read = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;)
            output.append(buffer, read);
        ::pclose(pipe);
    }
    return output;
}

TEST(PidTemplateFiles, TheGeneratorWritesTheCheckedInFilesAgain)
{
    UniqueTempFolder folder("pid-generator");
    std::string error;
    ASSERT_TRUE(pidgen::GeneratePidData(folder.Root().string(), &error)) << error;
    const std::string data = platform::InstalledDataDir();
    for (const char* file : {"pid.accdb", "pid/sample/pid.accdb"}) {
        const std::string made = Dump(folder.Path(file));
        ASSERT_NE(made.find("CREATE TABLE QueryTable"), std::string::npos) << file;
        EXPECT_EQ(made, Dump(platform::PathJoin(data, file))) << file;
    }
    EXPECT_EQ(platform::ReadWholeFile(folder.Path("pid/README.md")),
              platform::ReadWholeFile(platform::PathJoin(data, "pid", "README.md")));
}

} // namespace
