// A component's material, design pressure, trays and quote currency carried into its cost, each
// case redone by hand from the cited correlations, and the values the tables cannot price
// reported with the item and the value.
#include "tests/costing/costing_fixture.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

class CostFactorsTest : public CostingTest
{
protected:
    std::string LineOf(const std::string& text, const std::string& key) const
    {
        std::istringstream lines(text);
        for (std::string line; std::getline(lines, line);)
            if (line.find(key) != std::string::npos)
                return line;
        return "<no line for " + key + ">";
    }
};

// Every cost below is at the tables' basis (CEPCI 397, USD); direct = 1.1 Cp (delivered) * 2.42
// = 2.662 Cp; bare module = Cp0 (B1 + B2 F_M F_P) (Table A.4), trays added as they are.
TEST_F(CostFactorsTest, MaterialPressureAndTraysCarryThePurchasedAndBareModuleCost)
{
    struct Case
    {
        const char* what;
        const char* model;
        Values values;
        const char* direct;
        const char* bareModule;
    } cases[] = {
        // Fixed tube sheet 100 m2, CS/CS, no pressure: Cp0 = Cp = 23,566.77; direct 62,734.73;
        // C_BM = Cp0 (1.63 + 1.66) = 3.29 Cp0 = 77,534.66.
        {"carbon-steel exchanger", "EHE FIXED T S", {{"CpHeatTransferArea", "100\nM2"}}, "62735\nUSD", "77535\nUSD"},
        // The same in SS/SS (F_M 2.73) at 20 barg: log10 F_P = 0.03881 - 0.11272 * 1.30103
        // + 0.08183 * 1.30103^2 = 0.03066, F_P = 1.07317; Cp = 23,566.77 * 2.73 * 1.07317
        // = 69,045.04; direct 2.662 Cp = 183,797.89;
        // C_BM = 23,566.77 (1.63 + 1.66 * 2.73 * 1.07317) = 153,028.59.
        {"stainless exchanger at 20 barg", "EHE FIXED T S",
         {{"CpHeatTransferArea", "100\nM2"}, {"CpShellMaterial", "SS"}, {"CpTubeMaterial", "ss"}, {"CpDesignPressure", "2000\nKPAG"}},
         "183798\nUSD", "153029\nUSD"},
        // Vertical vessel 1.5 m x 4 m in SS (F_M 3.1) at 20 barg: Cp0 = 9,032.34; wall
        // (20 + 1) * 1.5 / (2 (850 - 0.6 * 21)) + 0.00315 = 0.0219582 m, F_P = 0.0219582 / 0.0063
        // = 3.48543; Cp = 9,032.34 * 3.1 * 3.48543 = 97,592.95; direct 259,792.42;
        // C_BM = 9,032.34 (2.25 + 1.82 * 3.1 * 3.48543) = 197,941.92.
        {"stainless vessel at 20 barg", "DVT CYLINDER",
         {{"CpDiameter", "1.5\nM"}, {"CpHeight", "4\nM"}, {"CpMaterial", "SS"}, {"CpDesignPressure", "2000\nKPAG"}},
         "259792\nUSD", "197942\nUSD"},
        // Pump 10 kW, carbon-steel casing (F_M 1.6 over the cast-iron base), at 10 barg, where
        // the pressure curve begins: log10 F_P = -0.3935 + 0.3957 - 0.00226 = -0.00006,
        // F_P = 0.99986; Cp = 3,950.03 * 1.6 * 0.99986 = 6,319.17; direct 16,821.63;
        // C_BM = 3,950.03 (1.89 + 1.35 * 1.6 * 0.99986) = 15,996.43.
        {"pump at 10 barg", "DCP CENTRIF",
         {{"CpFluidFlowRate", "5\nL/S"}, {"CpFluidHead", "30\nM"}, {"CpDriverPower", "10\nKW"}, {"CpDesignPressure", "1000\nKPAG"}},
         "16822\nUSD", "15996\nUSD"},
        // The same pump at 50 barg: log10 F_P = -0.3935 + 0.3957 * 1.69897 - 0.00226 * 1.69897^2
        // = 0.27226, F_P = 1.87180; Cp = 3,950.03 * 1.6 * 1.87180 = 11,829.84; direct 31,491.04;
        // C_BM = 3,950.03 (1.89 + 1.35 * 1.6 * 1.87180) = 23,435.84.
        {"pump at 50 barg", "DCP CENTRIF",
         {{"CpFluidFlowRate", "5\nL/S"}, {"CpFluidHead", "30\nM"}, {"CpDriverPower", "10\nKW"}, {"CpDesignPressure", "5000\nKPAG"}},
         "31491\nUSD", "23436\nUSD"},
        // Tower 1.5 m x 10 m, carbon steel, 20 sieve trays: V = 17.6715 m3, shell
        // Cp0 = 10^(3.4974 + 0.4485 * 1.24728 + 0.1074 * 1.24728^2) = 16,744.90; tray area
        // A = 1.76715 m2, one tray 10^(2.9949 + 0.4465 * 0.24727 + 0.3961 * 0.24727^2) = 1,347.49;
        // F_BM 1, F_q 1 from 20 trays: trays 26,949.84; Cp = 43,694.74; direct 116,315.39;
        // C_BM = 16,744.90 (2.25 + 1.82) + 26,949.84 = 95,101.59.
        {"tower with 20 sieve trays", "DTW TRAYED",
         {{"CpDiameter", "1.5\nM"}, {"CpHeight", "10\nM"}, {"CpNumberOfTrays", "20"}}, "116315\nUSD", "95102\nUSD"},
        // The same with 10 trays: log10 F_q = 0.4771 + 0.08516 - 0.3473 = 0.21496, F_q = 1.64044;
        // trays 10 * 1,347.49 * 1.64044 = 22,104.79; Cp = 38,849.69; direct 103,417.88;
        // C_BM = 68,151.75 + 22,104.79 = 90,256.54.
        {"tower with 10 sieve trays", "DTW TRAYED",
         {{"CpDiameter", "1.5\nM"}, {"CpHeight", "10\nM"}, {"CpNumberOfTrays", "10"}}, "103418\nUSD", "90257\nUSD"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string key = AddComponent("Main Area", c.model, "X-1", c.values);
        ASSERT_EQ(Evaluate(), 1);
        EXPECT_EQ(m_counts.errors + m_counts.warnings, 0) << File("Plant.mg1");
        EXPECT_EQ(Slot(key, "DIRECT COSTS"), c.direct);
        EXPECT_EQ(Slot(key, "BARE MODULE COST"), c.bareModule);
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, m_project.get());
        ASSERT_TRUE(component.Delete());
    }
}

// The report shows the bare-module cost beside the accounts' columns, per item, per area and
// for the project, and cites the factors' sources. Its equipment cost is the figure the component
// list shows under that name (the first entry of "SUMMARY COSTS"): purchased 69,045 delivered
// at 1.1 and set at 0.47 of that, 69,045 * 1.1 * 1.47 = 111,646.
TEST_F(CostFactorsTest, ReportShowsTheBareModuleColumnAndItsSources)
{
    Open();
    const std::string key = AddComponent("Main Area", "EHE FIXED T S", "E-101",
                 {{"CpHeatTransferArea", "100\nM2"}, {"CpShellMaterial", "SS"}, {"CpTubeMaterial", "SS"}, {"CpDesignPressure", "2000\nKPAG"}});
    ASSERT_EQ(Evaluate(), 1);
    const std::string report = File("Plant.ccp");
    EXPECT_EQ(LineOf(report, "E-101"),
              "  EHE FIXED T S  E-101                    OK                  100.000 M2           69045         111646         183798         0.0         153029");
    const std::string summary = Slot(key, "SUMMARY COSTS");
    EXPECT_EQ(summary.substr(0, summary.find('\n')), "111646");
    EXPECT_NE(LineOf(report, "ITEM").find("      PURCHASED EQUIPMENT COST         DIRECT"), std::string::npos) << LineOf(report, "ITEM");
    EXPECT_EQ(LineOf(report, "AREA TOTAL").substr(LineOf(report, "AREA TOTAL").size() - 15), "         153029");
    EXPECT_NE(LineOf(report, "Total bare-module cost").find(" 153029"), std::string::npos);
    for (const char* source : {"TURTON-A2", "TURTON-A3", "TURTON-A4", "PETERS-DLV"})
        EXPECT_NE(report.find("\n  " + std::string(source) + " "), std::string::npos) << source;
}

TEST_F(CostFactorsTest, ValuesTheTablesCannotPriceAreNamedWithTheItem)
{
    struct Case
    {
        const char* model;
        Values values;
        bool costed;               // a value beyond a curve's end is priced and warned
        const char* expected;      // in the item's message
    } cases[] = {
        {"DVT CYLINDER", {{"CpDiameter", "1.5\nM"}, {"CpHeight", "4\nM"}, {"CpMaterial", "UNOBTAINIUM"}}, false,
         "material \"UNOBTAINIUM\" (CpMaterial) is not in the material table VESSEL"},
        {"EHE FIXED T S", {{"CpHeatTransferArea", "100\nM2"}, {"CpShellMaterial", "SS"}, {"CpTubeMaterial", "CS"}}, false,
         "material \"SS/CS\" (CpShellMaterial/CpTubeMaterial)"},
        {"DVT CYLINDER", {{"CpDiameter", "1.5\nM"}, {"CpHeight", "4\nM"}, {"CpDesignPressure", "-200\nKPAG"}}, false,
         "design pressure -2 barg is below -1"},
        {"DVT CYLINDER", {{"CpDiameter", "1.5\nM"}, {"CpHeight", "4\nM"}, {"CpDesignPressure", "20\nFEET"}}, false,
         "design pressure CpDesignPressure \"20 FEET\" is no pressure"},
        {"DTW TRAYED", {{"CpDiameter", "1.5\nM"}, {"CpHeight", "10\nM"}, {"CpNumberOfTrays", "20"}, {"CpMaterial", "SS CLAD"}}, false,
         "trays of material \"SS CLAD\" are not in the material table SIEVE TRAY"},
        {"DTW TRAYED", {{"CpDiameter", "1.5\nM"}, {"CpHeight", "10\nM"}, {"CpNumberOfTrays", "2.5"}}, false,
         "CpNumberOfTrays \"2.5\" must be a whole number"},
        {"DTW TRAYED", {{"CpDiameter", "1.5\nM"}, {"CpHeight", "10\nM"}, {"CpNumberOfTrays", "1e300"}}, false,
         "CpNumberOfTrays \"1e300\" is more than 10000"},
        {"DCP CENTRIF", {{"CpFluidFlowRate", "5\nL/S"}, {"CpFluidHead", "30\nM"}, {"CpDriverPower", "1e300\nHP"}}, false,
         "size 7.457e+299 KW gives no finite cost by its correlation"},
        {"DVT CYLINDER", {{"CpDiameter", "1e200\nM"}, {"CpHeight", "1e200\nM"}}, false,
         "size inf M3 gives no finite cost by its correlation"},
        {"EHE FIXED T S", {{"CpHeatTransferArea", "100\nM2"}, {"CpNumberItems", "1e308"}}, false,
         "its cost exceeds any finite amount; not costed"},
        {"EHE FIXED T S", {{"CpHeatTransferArea", "100\nM2"}, {"CpQuotedCost", "1e308\nUSD"}}, false,
         "its cost exceeds any finite amount; not costed"},
        {"EHE FIXED T S", {{"CpHeatTransferArea", "100\nM2"}, {"CpDesignPressure", "15000\nKPAG"}}, true,
         "design pressure 150 barg is outside the range -1\u2013140 of EXCHANGER PRESSURE"},
    };
    Open();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.expected);
        const std::string key = AddComponent("Main Area", c.model, "X-1", c.values);
        int counts[3] = {};
        ASSERT_EQ(m_project->Scan("Plant.SCN", 4, &counts[0], &counts[1], &counts[2]), 1);
        EXPECT_EQ(LineOf(File("Plant.SCN"), key).substr(0, 21), c.costed ? "COMPONENT WARNING    " : "COMPONENT INCOMPLETE ");
        ASSERT_EQ(Evaluate(), 1);
        EXPECT_EQ(m_counts.errors, c.costed ? 0 : 1);
        EXPECT_EQ(m_counts.warnings, c.costed ? 1 : 0);
        EXPECT_EQ(Slot(key, "DIRECT COSTS") != "<none>", c.costed);
        const std::string message = LineOf(File("Plant.mg1"), key);
        EXPECT_EQ(message.rfind(c.costed ? "Warn: " : "Error: ", 0), 0u) << message;
        EXPECT_NE(message.find(c.expected), std::string::npos) << message;
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, m_project.get());
        ASSERT_TRUE(component.Delete());
    }
}

// A EUR project at 0.9 EUR per USD, a carbon-steel fixed tube sheet exchanger with a quote. The
// quote is the purchased cost: direct = 2.662 * quote in EUR, bare module = 3.29 * quote (F_M F_P 1).
TEST_F(CostFactorsTest, QuotedCostIsTakenInItsOwnCurrency)
{
    struct Case
    {
        const char* quote;
        const char* direct;   // none: refused
        const char* bareModule;
    } cases[] = {
        {"10000\nUSD", "23958\nEUR", "29610\nEUR"},   // 10,000 USD * 0.9 = 9,000 EUR; 2.662 * 9,000; 3.29 * 9,000
        {"10000\nEUR", "26620\nEUR", "32900\nEUR"},   // taken as it is: 2.662 * 10,000; 3.29 * 10,000
        {"10000\nGBP", nullptr, nullptr},              // neither the project's currency nor the rate's
    };
    Open();
    SetStd("Standard Basis Input File", "Currency Symbol", "EUR");
    SetStd("Standard Basis Input File", "Currency Rate", "0.9");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.quote);
        const std::string key =
            AddComponent("Main Area", "EHE FIXED T S", "E-2", {{"CpHeatTransferArea", "100\nM2"}, {"CpQuotedCost", c.quote}});
        ASSERT_EQ(Evaluate(), 1);
        if (c.direct) {
            EXPECT_EQ(Slot(key, "DIRECT COSTS"), c.direct);
            EXPECT_EQ(Slot(key, "BARE MODULE COST"), c.bareModule);
            EXPECT_EQ(m_counts.errors + m_counts.warnings, 0);
        } else {
            EXPECT_EQ(Slot(key, "DIRECT COSTS"), "<none>");
            const std::string message = LineOf(File("Plant.mg1"), key);
            EXPECT_EQ(message.rfind("Error: ", 0), 0u) << message;
            EXPECT_NE(message.find("10000 GBP"), std::string::npos) << message;
        }
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, m_project.get());
        ASSERT_TRUE(component.Delete());
    }
}

} // namespace
