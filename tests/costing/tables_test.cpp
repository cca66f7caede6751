// Faults of the cost tables and of a component's size: a fatal table stops the run before any
// report, naming the file and line; a bad unit or size leaves the component uncosted.
#include "tests/costing/costing_fixture.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Breaks one cost table, or one component's values, at a time and checks what Evaluate answers,
// what m_counts holds and what Plant.mg1 says. The table tests edit the table's text and write it
// back before Open, so that the project is opened with the fault in place. A table fault makes
// Evaluate answer 0 and leaves no Plant.ccp. A component whose size can't be used or is incomplete
// doesn't stop the run: Evaluate answers 1, with one error counted and a message in Plant.mg1.
class CostTablesTest : public CostingTest
{
};

TEST_F(CostTablesTest, MalformedTableIsFatalNamingFileAndLineAndWritesNoReport)
{
    // Each case swaps a single line of one table, so the expected text can only come from that
    // fault. The row must be long enough to pick out one line, as "PUMP | SS" does.
    struct Case
    {
        const char* table;
        const char* row;      // the start of the data line replaced
        const char* line;     // its replacement
        const char* expected; // in the message, after the file and, for a fault of a line, its number
        // Cases that leave this out expect a line number. It is false where no single line is at
        // fault: curve ranges that don't join up, or a family whose row is gone.
        bool ofALine = true;
    } cases[] = {
        {"equipment.tbl", "DVT CYLINDER", "DVT CYLINDER | Vessel | cylinder | CpDiameter, CpHeight | M3 | x | 0.4485 | 0.1074 | 0.3 | 520 | 397 | 2001 | USD | TURTON-A1",
         "K1 \"x\" is no number"},
        {"equipment.tbl", "DVT CYLINDER", "DVT CYLINDER | Vessel | value | CpDiameter | PARSEC | 1 | 1 | 1 | 0.3 | 520 | 397 | 2001 | USD | TURTON-A1",
         "unknown unit \"PARSEC\""},
        {"equipment.tbl", "DVT CYLINDER", "DVT CYLINDER | Vessel | cylinder | CpDiameter, CpHeight | M3 | 1 | 1 | 1 | 0.3 | 520 | 397 | 2001 | USD | NOBODY",
         "source \"NOBODY\""},
        {"equipment.tbl", "DVT CYLINDER", "DVT CYLINDER | Vessel | cylinder | CpDiameter, CpHeight | M3 | 3.4974 | 0.4485 | 0.1074 | 0.3 | 520 | 397 | 1e10 | USD | TURTON-A1",
         "the base year \"1e10\" is no year"},
        {"installation.tbl", "Vessel | EquipmentAndSetting", "Vessel | EquipmentAndSetting | 0.47 | 0", "4 fields where 5"},
        {"factors.tbl", "DVT CYLINDER", "DVT CYLINDER | CpMaterial | NOSUCH | CpDesignPressure | VESSEL PRESSURE | 2.25 | 1.82 | | TURTON-A4",
         "material slots need a material table of materials.tbl"},
        {"factors.tbl", "DVT CYLINDER", "DVT CYLINDER | CpMaterial | VESSEL | CpDesignPressure | VESSEL PRESSURE | 2.25 | | | TURTON-A4",
         "a row needs B1 and B2, or a positive F_BM"},
        {"materials.tbl", "PUMP | SS", "PUMP | SS | 0 | 39 | TURTON-A3", "the factor must be positive"},
        {"curves.tbl", "EXCHANGER PRESSURE | log   | 5", "EXCHANGER PRESSURE | log | 6 | 140 | 0.03881 | -0.11272 | 0.08183 | TURTON-A2",
         "the ranges of curve EXCHANGER PRESSURE do not follow one another", false},
        {"delivery.tbl", "Pump", "# no allowance", "family Pump has no allowance", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string folder = OwnTables();
        std::string table = Bytes(platform::PathJoin(folder, c.table));
        // The leading newline makes the row match only at the start of a line. When nothing is
        // found, npos + 1 wraps round to 0, which the next check catches before the wrong text is
        // replaced.
        const std::size_t start = table.find(std::string("\n") + c.row) + 1;
        ASSERT_NE(start, 0u) << c.row;
        table.replace(start, table.find('\n', start) - start, c.line);
        WriteTable(c.table, table);
        const std::string lineNumber = std::to_string(std::count(table.begin(), table.begin() + start, '\n') + 1);
        const std::string expected = c.table + (c.ofALine ? ", line " + lineNumber : std::string()) + ": " + c.expected;
        Open();
        EXPECT_EQ(Evaluate(), 0);
        EXPECT_EQ(m_counts.errors, 1);
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_folder, "Plant.ccp")));
        const std::string messages = File("Plant.mg1");
        // Searching backwards from position 0 can match only there, so the message file must begin
        // with the fatal message.
        EXPECT_EQ(messages.rfind("Fatal: ", 0), 0u) << messages;
        EXPECT_NE(messages.find(expected), std::string::npos) << messages;
        // The project is released before its folder is deleted, and the next case starts without
        // this one's Plant.mg1.
        m_project.reset();
        platform::DeleteTree(m_folder);
    }
}

TEST_F(CostTablesTest, ModelWithoutARowIsFatal)
{
    OwnTables();
    std::string table = Bytes(platform::PathJoin(m_ownTables, "equipment.tbl"));
    // The length includes the newline, so no blank line stays behind: a row from 200 with its
    // newline at 279 loses 80 characters. If the name is absent, erase throws and the test fails.
    table.erase(table.find("DCP CENTRIF"), table.find('\n', table.find("DCP CENTRIF")) - table.find("DCP CENTRIF") + 1);
    WriteTable("equipment.tbl", table);
    Open();
    // Flow, head and power are all given, so that a missing value can't be the reason for the
    // failure.
    AddComponent("Main Area", "DCP CENTRIF", "P-1", {{"CpFluidFlowRate", "5\nL/S"}, {"CpFluidHead", "30\nM"}, {"CpDriverPower", "10\nKW"}});
    EXPECT_EQ(Evaluate(), 0);
    EXPECT_NE(File("Plant.mg1").find("Fatal: "), std::string::npos);
    EXPECT_NE(File("Plant.mg1").find("equipment.tbl"), std::string::npos);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_folder, "Plant.ccp")));
}

TEST_F(CostTablesTest, UnusableSizeLeavesTheComponentUncosted)
{
    struct Case
    {
        const char* area;
        const char* expected;
    } cases[] = {
        {"100\nACRES", "unknown unit \"ACRES\""},
        {"0\nM2", "must be positive"},
        {"-5\nM2", "must be positive"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string key = AddComponent("Main Area", "EHE FIXED T S", "E-1", {{"CpHeatTransferArea", c.area}});
        ASSERT_EQ(Evaluate(), 1);
        // The count is of the latest run, not a total over the cases.
        EXPECT_EQ(m_counts.errors, 1);
        EXPECT_EQ(Slot(key, "DIRECT COSTS"), "<none>");
        EXPECT_NE(File("Plant.mg1").find(c.expected), std::string::npos) << File("Plant.mg1");
    }
}

// A value the check needs and the component does not give is named one way, whether the card
// marks it required or the size needs it, with the fields as the component editor names them.
TEST_F(CostTablesTest, ValuesNotGivenAreNamedMissingInOneList)
{
    // The expected text starts at the colon because the component's key is put before it. A
    // Material of one blank counts as not given.
    struct Case
    {
        const char* model;
        Values values;
        const char* expected;
    } cases[] = {
        {"DCP CENTRIF", {}, ": missing Liquid flow rate, Fluid head; not costed"},
        {"DCP CENTRIF", {{"CpFluidFlowRate", "5\nL/S"}}, ": missing Fluid head; not costed"},
        {"DGC CENTRIF", {{"CpActualGasFlowRate", "2000\nM3/H"}}, ": missing Driver power; not costed"},
        {"DVT CYLINDER", {{"CpDiameter", "1.5\nM"}}, ": missing Height; not costed"},
        {"DVT CYLINDER", {{"CpDiameter", "1.5\nM"}, {"CpHeight", "4\nM"}, {"CpMaterial", " "}},
         ": missing Material; not costed"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string key = AddComponent("Main Area", c.model, "X-1", c.values);
        ASSERT_EQ(Evaluate(), 1);
        EXPECT_EQ(m_counts.errors, 1);
        const std::string messages = File("Plant.mg1");
        EXPECT_NE(messages.find(key + c.expected), std::string::npos) << messages;
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, m_project.get());
        // Without this the next case's run would still find this component.
        ASSERT_TRUE(component.Delete());
    }
}

TEST_F(CostTablesTest, ProjectWithoutAreasAnswersZero)
{
    Open();
    CvlProjectObject area("Main Area", 0, m_project.get());
    ASSERT_TRUE(area.Delete());
    int counts[3] = {};
    EXPECT_EQ(m_project->Scan("Plant.SCN", 4, &counts[0], &counts[1], &counts[2]), 0);
    EXPECT_EQ(Evaluate(), 0);
}

} // namespace
