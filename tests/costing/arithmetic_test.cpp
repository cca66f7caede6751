// The cost of one component, redone by hand: the correlation, units, escalation, currency,
// delivery allowance, installation accounts, labour hours and wages, and the size range warning.
#include "imports/project_model/costing/results.h"
#include "imports/project_scaling/scaling.h"
#include "tests/costing/costing_fixture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <sstream>

namespace {

std::vector<std::string> Entries(const std::string& text)
{
    std::vector<std::string> entries;
    std::istringstream lines(text);
    std::string line;
    while (std::getline(lines, line))
        entries.push_back(line);
    return entries;
}

class CostArithmeticTest : public CostingTest
{
protected:
    std::string Exchanger(const char* area)
    {
        return AddComponent("Main Area", "EHE FIXED T S", "E-101", {{"CpHeatTransferArea", area}});
    }
    // Own tables in which the piping of the heat exchanger family takes 2 hours per 1,000 of
    // purchased cost.
    void OwnTablesWithPipingHours()
    {
        OwnTables();
        std::string table = Bytes(platform::PathJoin(m_ownTables, "installation.tbl"));
        const std::string row = "HeatExch | Piping              | 0.66 | 0 | PETERS-T17";
        table.replace(table.find(row), row.size(), "HeatExch | Piping | 0.66 | 2 | PETERS-T17");
        WriteTable("installation.tbl", table);
    }
};

// Fixed tube sheet exchanger, 100 m2, carbon steel, tables' base index:
//   log10 Cp = 4.3247 - 0.3030 * 2 + 0.1634 * 2^2 = 4.3723, Cp = 23,566.77 USD
// delivered = 1.1 Cp = 25,923.44; the ratios are on the delivered cost:
// EquipmentAndSetting = 1.1 Cp * (1 + 0.47) = 38,107.46; Piping = 0.66 * 1.1 Cp = 17,109.47;
// Instrumentation = 0.18 * 1.1 Cp = 4,666.22; Electrical = 0.11 * 1.1 Cp = 2,851.58;
// direct = 1.1 * 2.42 Cp = 2.662 Cp = 62,734.73.
TEST_F(CostArithmeticTest, FixedTubeSheetExchangerIsPricedByTheCorrelationAndTheFactors)
{
    costing::EquipmentRow row;
    row.k1 = 4.3247;
    row.k2 = -0.3030;
    row.k3 = 0.1634;
    EXPECT_NEAR(costing::PurchasedCost(row, 100.0), 23566.77, 0.01);
    struct Case
    {
        const char* from;
        const char* area;
    } cases[] = {{"US_Metric", "100\nM2"}, {"US_IP", "1076.39\nSF"}};   // 1,076.39 ft2 = 99.99994 m2
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        Open(c.from);
        const std::string key = Exchanger(c.area);
        ASSERT_EQ(Evaluate(), 1);
        EXPECT_EQ(Slot(key, "DIRECT COSTS"), "62735\nUSD");
        const std::vector<std::string> summary = Entries(Slot(key, "SUMMARY COSTS"));
        ASSERT_EQ(summary.size(), 24u);
        EXPECT_EQ(summary[0], "38107");
        EXPECT_EQ(summary[3], "17109");
        EXPECT_EQ(summary[6], "0");   // civil: no factor in the source
        EXPECT_EQ(summary[12], "4666");
        EXPECT_EQ(summary[15], "2852");
        EXPECT_EQ(m_counts.errors + m_counts.warnings + m_counts.infos, 0);
        EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_folder, "Plant.mg1")));
        m_project.reset();
        platform::DeleteTree(m_folder);
    }
}

TEST_F(CostArithmeticTest, ProjectIndexAndCurrencyRateScaleTheCost)
{
    Open();
    const std::string key = Exchanger("100\nM2");
    struct Case
    {
        const char* index;
        const char* rate;
        const char* symbol;
        const char* direct;
    } cases[] = {
        {"794", "1", "USD", "125469\nUSD"},    // index doubled: 2 * 62,734.73
        {"397", "0.9", "EUR", "56461\nEUR"},   // 0.9 * 62,734.73 = 56,461.26
    };
    for (const Case& c : cases) {
        SetStd("Indexing Basis", "Cost Index", c.index);
        SetStd("Standard Basis Input File", "Currency Rate", c.rate);
        SetStd("Standard Basis Input File", "Currency Symbol", c.symbol);
        ASSERT_EQ(Evaluate(), 1);
        EXPECT_EQ(Slot(key, "DIRECT COSTS"), c.direct);
    }
}

// Own tables: piping of the heat exchanger family takes 2 hours per 1,000 USD of purchased cost.
// Hours = 2 * 23,566.77 / 1,000 = 47.13; at 40 USD/H manpower = 1,885.34.
TEST_F(CostArithmeticTest, LabourHoursAreCostedAtTheWageRateAndWarnedWithoutOne)
{
    OwnTablesWithPipingHours();
    Open();
    const std::string key = Exchanger("100\nM2");

    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(Entries(Slot(key, "SUMMARY COSTS"))[5], "47.1");
    EXPECT_EQ(Entries(Slot(key, "SUMMARY COSTS"))[4], "0");
    EXPECT_EQ(m_counts.warnings, 1);
    EXPECT_NE(File("Plant.mg1").find("Warn: no wage rate"), std::string::npos);

    SetStd("Wage Rates General", "Base Wage Rate", "40\nUSD/H");
    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(Entries(Slot(key, "SUMMARY COSTS"))[4], "1885");
    EXPECT_EQ(Slot(key, "DIRECT COSTS"), "64620\nUSD");   // 62,734.73 + 1,885.34
    EXPECT_EQ(m_counts.warnings, 0);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_folder, "Plant.mg1")));
}

// Relocated with cost factor 1.11 and hours factor 1.5, with the hours of the test above:
// material = 1.11 * 62,734.73 = 69,635.55; hours = 1.5 * 47.13 = 70.70, at 40 USD/H 2,828.01;
// direct = 72,463.56.
TEST_F(CostArithmeticTest, TheLocationFactorsScaleMaterialAndHours)
{
    OwnTablesWithPipingHours();
    Open();
    const std::string key = Exchanger("100\nM2");
    SetStd("Wage Rates General", "Base Wage Rate", "40\nUSD/H");
    SetStd("Standard Basis Input File", "Location Cost Factor", "1.11");
    SetStd("Standard Basis Input File", "Location Hours Factor", "1.5");

    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(Entries(Slot(key, "SUMMARY COSTS"))[5], "70.7");
    EXPECT_EQ(Entries(Slot(key, "SUMMARY COSTS"))[4], "2828");
    EXPECT_EQ(Slot(key, "DIRECT COSTS"), "72464\nUSD");
}

// Pump, 10 kW shaft power: log10 Cp0 = 3.3892 + 0.0536 * 1 + 0.1538 * 1 = 3.5966, Cp0 = 3,950.03
// (a cast-iron casing); the template's carbon-steel casing has F_M 1.6: Cp = 6,320.04.
// Vertical vessel 1.5 m x 4 m: V = pi/4 * 1.5^2 * 4 = 7.0686 m3, log10 V = 0.84933,
// log10 Cp = 3.4974 + 0.4485 * 0.84933 + 0.1074 * 0.72136 = 3.95580, Cp = 9,032.34 (carbon steel;
// at 0 barg its wall is the least wall, F_P 1).
// Both with the same factors as the exchanger: direct = 2.662 Cp.
TEST_F(CostArithmeticTest, PumpAndVesselRows)
{
    Open();
    const std::string pump = AddComponent("Main Area", "DCP CENTRIF", "P-1", {{"CpFluidFlowRate", "5\nL/S"},
                                                                                {"CpFluidHead", "30\nM"},
                                                                                {"CpDriverPower", "10\nKW"}});
    const std::string vessel = AddComponent("Main Area", "DVT CYLINDER", "V-1", {{"CpDiameter", "1.5\nM"}, {"CpHeight", "4\nM"}});
    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(Slot(pump, "DIRECT COSTS"), "16824\nUSD");    // 2.662 * 6,320.04 = 16,823.95
    EXPECT_EQ(Slot(vessel, "DIRECT COSTS"), "24044\nUSD");  // 2.662 * 9,032.34 = 24,044.09
}

// A pump given its flow and head and no driver power is priced at the shaft power that moves
// water at a typical efficiency: 1000 kg/m3 * 9.80665 m/s2 * 0.005 m3/s * 30 m / 0.70 = 2.101425 kW.
TEST_F(CostArithmeticTest, APumpGivenFlowAndHeadIsPricedAtItsShaftPower)
{
    Open();
    const std::string byProcess = AddComponent("Main Area", "DCP CENTRIF", "P-1", {{"CpFluidFlowRate", "5\nL/S"}, {"CpFluidHead", "30\nM"}});
    const std::string byPower = AddComponent("Main Area", "DCP CENTRIF", "P-2", {{"CpFluidFlowRate", "5\nL/S"},
                                                                                  {"CpFluidHead", "30\nM"},
                                                                                  {"CpDriverPower", "2.101425\nKW"}});
    // In inch-pound units: 79.2516 gpm is 5 L/s, 98.4252 ft is 30 m.
    const std::string inFeet = AddComponent("Main Area", "DCP CENTRIF", "P-3", {{"CpFluidFlowRate", "79.2516\nGPM"}, {"CpFluidHead", "98.4252\nFEET"}});
    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(m_counts.errors, 0) << File("Plant.mg1");
    EXPECT_NE(Slot(byProcess, "DIRECT COSTS"), "<none>");
    EXPECT_EQ(Slot(byProcess, "DIRECT COSTS"), Slot(byPower, "DIRECT COSTS"));
    EXPECT_EQ(Slot(inFeet, "DIRECT COSTS"), Slot(byPower, "DIRECT COSTS"));
}

TEST_F(CostArithmeticTest, SizeOutsideTheRangeIsComputedAndWarned)
{
    Open();
    // 5 m2: log10 Cp = 4.3247 - 0.3030 * 0.69897 + 0.1634 * 0.48856 = 4.19275, Cp = 15,586.29.
    const std::string key = Exchanger("5\nM2");
    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(Slot(key, "DIRECT COSTS"), "41491\nUSD");   // 2.662 * 15,586.29 = 41,490.71
    EXPECT_EQ(m_counts.warnings, 1);
    const std::string messages = File("Plant.mg1");
    EXPECT_NE(messages.find("Warn: " + key), std::string::npos) << messages;
    EXPECT_NE(messages.find("10\u20131000"), std::string::npos) << messages;
}

// A compressor below its correlation's range (300 hp = 223.7 kW, the range starts at 450 kW) is
// costed, and the report and the scan listing show it with the warning its run gave.
TEST_F(CostArithmeticTest, AnItemWarnedAboutReadsWarningInTheReportAndTheScanListing)
{
    Open();
    const std::string compressor =
        AddComponent("Main Area", "DGC CENTRIF", "K-1",
                     {{"CpActualGasFlowRate", "2000\nCFM"}, {"CpDriverPower", "300\nHP"}});
    const std::string exchanger = Exchanger("100\nM2");
    const auto lineOf = [](const std::string& text, const std::string& key) {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.find(key) != std::string::npos)
                return line;
        return std::string("<no line for ") + key + ">";
    };
    constexpr std::size_t kReportStatus = 2 + 40;
    constexpr std::size_t kItemCodeLength = 14;
    constexpr std::size_t kStatusWidth = 11;

    int counts[3] = {};
    ASSERT_EQ(m_project->Scan("Plant.SCN", 4, &counts[0], &counts[1], &counts[2]), 1);
    EXPECT_EQ(counts[1], 1);
    EXPECT_EQ(lineOf(File("Plant.SCN"), compressor), "COMPONENT WARNING    " + compressor);
    EXPECT_EQ(lineOf(File("Plant.SCN"), exchanger), "COMPONENT OK         " + exchanger);

    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(m_counts.warnings, 1);
    EXPECT_NE(Slot(compressor, "DIRECT COSTS"), "<none>") << "a warning does not stop the costing";
    // The report shows the key's item code and its name apart: the line is found by the name.
    const std::string report = File("Plant.ccp");
    const auto nameOf = [](const std::string& key) { return key.substr(kItemCodeLength); };
    EXPECT_EQ(lineOf(report, nameOf(compressor)).substr(kReportStatus, kStatusWidth), "WARNING    ");
    EXPECT_EQ(lineOf(report, nameOf(exchanger)).substr(kReportStatus, kStatusWidth), "OK         ");
}

TEST_F(CostArithmeticTest, QuotedCostReplacesTheCorrelation)
{
    Open();
    const std::string key = AddComponent("Main Area", "EHE FIXED T S", "E-2", {{"CpHeatTransferArea", "100\nM2"},
                                                                                 {"CpQuotedCost", "10000\nUSD"}});
    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(Slot(key, "DIRECT COSTS"), "26620\nUSD");   // 2.662 * 10,000
}

// Scaled to 200 % capacity, the exchanger of 100 m2 is priced at 200 m2 by the next evaluation:
// direct = 2.662 Cp(200 m2), with the same correlation as above.
TEST_F(CostArithmeticTest, CapacityScalingIsPricedByTheCorrelationAtTheNewSize)
{
    Open();
    const std::string key = Exchanger("100\nM2");
    CvlScale scale("Plant", "BaseCase", "", "", "scale.rep", 0, m_project.get());
    ASSERT_TRUE(scale.IsValid());
    ASSERT_EQ(scale.Scale(2.0, 1.0, 1.0, "50", "50", 1, CStrList(), 0), 1);
    EXPECT_EQ(Slot(key, "CpHeatTransferArea"), "200\nM2");

    ASSERT_EQ(Evaluate(), 1);
    costing::EquipmentRow row;
    row.k1 = 4.3247;
    row.k2 = -0.3030;
    row.k3 = 0.1634;
    const std::vector<std::string> direct = Entries(Slot(key, "DIRECT COSTS"));
    ASSERT_EQ(direct.size(), 2u);
    EXPECT_NEAR(std::stod(direct[0]), 2.662 * costing::PurchasedCost(row, 200.0), 0.5);
}

// Every cost and manhour figure the files hold is written as "%.0f" and "%.1f" write it: halves
// rounded to even, long integers in full, a negative amount that rounds to nothing as 0.
TEST(CostFigureTextTest, MoneyAndHoursAreWrittenAsPrintfWritesThem)
{
    const double values[] = {0.0, -0.0, 0.4, -0.4, 0.5, 1.5, 2.5, -2.5, 0.05, 0.15, 0.25, 0.35, 1234.45, 62734.73,
                             23566.774, 99999.95, 123456789.5, 4503599627370497.0, 1e22, 1.7976931348623157e308,
                             -3.75e15, 5e-324, std::numeric_limits<double>::infinity()};
    const auto printed = [](const char* format, double value) {
        char text[512];
        std::snprintf(text, sizeof text, format, value);
        return std::string(text);
    };
    for (const double value : values) {
        SCOPED_TRACE(value);
        EXPECT_EQ(costing::Money(value), printed("%.0f", std::round(value) == 0 ? 0.0 : value));
        EXPECT_EQ(costing::HoursText(value), printed("%.1f", value));
    }
}

} // namespace
