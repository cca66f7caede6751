// Reading the sizing run's files: the fatal test of "SIZING.ERR", the columns of "SIZING.OUT",
// and the engine's own scan of the sample project read back.
#include "exchange/pidbulkindex.h"
#include "exchange/sizingresults.h"
#include "platform/atomicfile.h"
#include "tests/exchange/pid_update_fixture.h"

namespace {

// A result line as the engine writes it: 268 columns.
std::string ResultLine(int lineNumber, int internalNumber, char kind, const char* hundredths)
{
    // Columns counted from 0: line number 0 to 2, internal number 64 to 67, kind 249, length in
    // hundredths 262 to 267. Numbers must fit their widths and the hundredths need exactly six
    // characters, or replace would shift the columns behind them.
    std::string line(268, ' ');
    char field[16];
    std::snprintf(field, sizeof field, "%3d", lineNumber);
    line.replace(0, 3, field);
    std::snprintf(field, sizeof field, "%4d", internalNumber);
    line.replace(64, 4, field);
    line[249] = kind;
    line.replace(262, 6, hundredths);
    return line + "\n";
}

// The texts of the two files, the expected return value and the expected entries.
struct SizingCase
{
    const char* name;
    std::string err;
    std::string out;
    int answer;
    SizingResults results;
};

TEST(SizingResultsTest, ColumnsAndTheFatalRun)
{
    // The key is internal number * 100 + line number, 12 * 100 + 7 = 1207, and "001234" hundredths
    // is 12.34.
    const std::string line7 = ResultLine(7, 12, '1', "001234");
    // Nineteen characters and 249 spaces make 268, so the heading is as long as a result line and
    // must be skipped for its content.
    const std::string heading = "COMPONENT FEED DRUM" + std::string(249, ' ') + "\n";
    const std::vector<SizingCase> cases = {
        {"key 1207", "", heading + line7, 1, {{1207, 12.34f}}},
        {"line 41 and kind 4 not taken", "",
         ResultLine(41, 12, '1', "000100") + ResultLine(3, 12, '4', "000100") + ResultLine(40, 12, '1', "000100"), 1,
         {{1240, 1.0f}}},
        {"an error before a fatal line", "junk\n>ERROR>  one\n>FATAL>  two\n", line7, 1, {{1207, 12.34f}}},
        {"a heading before a fatal line", "COMPONENT X\n>FATAL>  two\n", line7, 1, {{1207, 12.34f}}},
        {"a fatal run", "junk\n>FATAL>  two\n>ERROR>  one\n", line7, 0, {}},
        {"a short line", "", line7.substr(0, 267) + "\n" + ResultLine(8, 12, '1', "000200"), 1, {{1208, 2.0f}}},
        {"a long line read in pieces", "", line7.substr(0, 268) + line7, 1, {{1207, 12.34f}}},
        {"no number in the columns", "", ResultLine(5, 0, '1', "abcdef"), 1, {{5, 0.0f}}},
        {"carriage returns", "", line7.substr(0, 268) + "\r\n", 1, {{1207, 12.34f}}},
    };
    for (const SizingCase& c : cases) {
        SCOPED_TRACE(c.name);
        SizingResults results;
        EXPECT_EQ(ReadSizingTexts(c.err, c.out, results), c.answer);
        EXPECT_EQ(results, c.results);
    }
}

class SizingScanTest : public PidUpdateFixture
{
};

TEST_F(SizingScanTest, TheScanOfTheSampleReadsBackEntryByEntry)
{
    SizingResults results;
    // A missing result file still answers 1 with no entries, so 1 alone does not mean that results
    // were found.
    EXPECT_EQ(ReadSizingResults(m_folder, results), 1) << "no SIZING.OUT";
    EXPECT_TRUE(results.empty());

    const std::vector<std::tuple<const char*, int, const char*>> lengths = {
        {kDrum, 1, "12.5"}, {kDrum, 2, "7.25"}, {kPump, 3, "30"}, {kCompressor, 40, "0.01"}};
    for (const auto& [component, line, length] : lengths) {
        std::unique_ptr<CvlProjectObject> item = Component(component);
        CvlInstallationBulkSet set(kPidPipingLineSet, *item, 1);
        const std::string name = "VPID" + std::to_string(line);
        ASSERT_TRUE(set.AddEntry(name.c_str()));
        std::unique_ptr<CvlBulkEntry> entry(set.InstantiateEntry(name.c_str()));
        entry->SetValue("CpPipingLineNumber", std::to_string(line).c_str());
        entry->SetValue("CpPipeLength", length);
        // The entry is committed before its set, and both before the scan reads the project.
        entry->Commit();
        set.Commit();
    }
    ASSERT_EQ(Project().ScanPIDSize("VL2SCN.REP", 6), 1);
    EXPECT_EQ(ReadSizingResults(m_folder, results), 1);
    EXPECT_EQ(results, (SizingResults{{301, 12.5f}, {302, 7.25f}, {403, 30.0f}, {740, 0.01f}}));

    // No error or heading comes before the fatal line, so the answer is 0 and the new map stays
    // empty.
    ASSERT_TRUE(platform::WriteFileAtomically(platform::PathJoin(m_folder, "SIZING.ERR"), ">FATAL>  no run\n"));
    SizingResults untouched;
    EXPECT_EQ(ReadSizingResults(m_folder, untouched), 0);
    EXPECT_TRUE(untouched.empty());
}

} // namespace
