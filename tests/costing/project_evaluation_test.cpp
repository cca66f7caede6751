// A small evaluated project (two areas, three components, one of them incomplete) read back the
// way its readers read it: list rows, the results document's cost data and project costs, the
// engine project ids, the design sheets, the errors file, sizing lines, sheets, exports and the
// scheduling network; byte-exact report, scan listing and project ids.
#include "imports/project_model/bulk.h"
#include "imports/registry/installpath.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_security/vlsupd.h"
#include "imports/spreadsheet_file/cpcell.h"
#include "tests/costing/costing_fixture.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <sstream>

namespace {

std::vector<std::string> Split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::istringstream stream(text);
    std::string piece;
    while (std::getline(stream, piece, separator))
        pieces.push_back(piece);
    return pieces;
}

std::string NoBlanks(std::string text)
{
    std::erase(text, ' ');
    return text;
}

// The list row's text of a slot: its first entry, two blanks and the second (the unit).
std::string ListRowText(const std::string& value)
{
    const std::vector<std::string> entries = Split(value, '\n');
    std::string text = entries.empty() ? std::string() : entries[0];
    if (entries.size() > 1)
        text += "  " + entries[1];
    return text;
}

// The results document's cost data items: triples of material, manpower and manhours.
struct CostDataItem
{
    std::string name;
    std::string material;
    std::string manpower;
    std::string manhours;
};
std::vector<CostDataItem> CostData(const std::string& summary)
{
    static const char* names[] = {"EquipmentAndSetting", "Piping", "Civil", "StructuralSteel",
                                  "Instrumentation", "Electrical", "Insulation", "Paint"};
    const std::vector<std::string> list = Split(summary, '\n');
    std::vector<CostDataItem> items;
    const int n = static_cast<int>(list.size()) - 1;
    for (int k = 0, group = 0; k < n; k += 3, ++group)
        items.push_back({group < 8 ? names[group] : "", list[k], k + 1 < static_cast<int>(list.size()) ? list[k + 1] : "",
                         k + 2 < static_cast<int>(list.size()) ? list[k + 2] : ""});
    return items;
}

class ProjectEvaluationTest : public CostingTest
{
protected:
    void SetUp() override
    {
        CostingTest::SetUp();
        Open();
        AddArea("Utilities Area");
        m_exchanger = AddComponent("Main Area", "EHE FIXED T S", "E-101", {{"CpHeatTransferArea", "100\nM2"}});
        m_pump = AddComponent("Main Area", "DCP CENTRIF", "P-101", {{"CpFluidFlowRate", "5\nL/S"},
                                                                     {"CpFluidHead", "30\nM"},
                                                                     {"CpDriverPower", "10\nKW"}});
        m_drum = AddComponent("Utilities Area", "DVT CYLINDER", "V-201", {{"CpDiameter", "1.5\nM"}});   // no height
        ASSERT_TRUE(vlRenumberProject("Plant", "BaseCase", 1, 1));
        ASSERT_TRUE(platform::SetCurrentFolder(m_folder));
    }

    std::string Golden(const char* name) const
    {
        return Bytes(platform::PathJoin(VELMAR_TEST_DATA_DIR, "costing", name));
    }

    std::string m_exchanger;
    std::string m_pump;
    std::string m_drum;
};

TEST_F(ProjectEvaluationTest, IncompleteComponentIsOneErrorAndTheOthersAreCosted)
{
    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(m_counts.errors, 1);
    EXPECT_EQ(m_counts.warnings, 0);
    EXPECT_EQ(Slot(m_drum, "DIRECT COSTS"), "<none>");
    EXPECT_EQ(Slot(m_drum, "SUMMARY COSTS"), "<none>");
    EXPECT_EQ(Slot(m_drum, "BARE MODULE COST"), "<none>");
    EXPECT_EQ(Slot(m_exchanger, "DIRECT COSTS"), "62735\nUSD");
    EXPECT_EQ(Slot(m_pump, "DIRECT COSTS"), "16824\nUSD");

    // The errors file as the list rows read it: the item's keys, each key's message.
    const std::vector<std::string> keys = Split(Slot(m_drum, "CpErrors", "Errors"), '\n');
    ASSERT_EQ(keys.size(), 1u);
    const std::string message = Slot("Errors", keys[0].c_str(), "Errors");
    EXPECT_EQ(message.rfind("Error: ", 0), 0u) << message;
    EXPECT_NE(message.find("missing Height"), std::string::npos) << message;
    EXPECT_EQ(Slot(m_exchanger, "CpErrors", "Errors"), "<none>");
    EXPECT_EQ(File("Plant.mg1"), message + "\n");

    // A cost that went away: a later run of the incomplete drum keeps no old cost slots.
    CvlProjectObject drum(m_drum.c_str(), VL_CLASS_COMPONENT, m_project.get());
    ASSERT_TRUE(drum.SetValue("CpHeight", "4\nM") && drum.Commit());
    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(Slot(m_drum, "DIRECT COSTS"), "24044\nUSD");
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_folder, "Plant.mg1")));
    // The errors file and the design sheets are made anew on disk: the drum's old findings go,
    // its new sheet is there.
    EXPECT_EQ(Slot(m_drum, "CpErrors", "Errors"), "<none>");
    EXPECT_EQ(File("Errors.tjq").find(m_drum), std::string::npos);
    EXPECT_NE(File("REP_GEN.tjq").find(m_drum), std::string::npos);
    ASSERT_TRUE(drum.SetValue("CpHeight", "") && drum.Commit());
    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(Slot(m_drum, "DIRECT COSTS"), "<none>");
    EXPECT_EQ(Slot(m_drum, "BARE MODULE COST"), "<none>");
    EXPECT_EQ(Slot(m_drum, "Type", "REP_GEN"), "<none>") << "no sheet of an item no longer costed stays";
    EXPECT_EQ(File("REP_GEN.tjq").find(m_drum), std::string::npos);
    EXPECT_NE(File("Errors.tjq").find(m_drum), std::string::npos);
}

TEST_F(ProjectEvaluationTest, ReadersOfTheCostSlots)
{
    ASSERT_EQ(Evaluate(), 1);
    // List rows: direct cost with its unit; equipment cost is the first piece of the summary.
    EXPECT_EQ(ListRowText(Slot(m_exchanger, "DIRECT COSTS")), "62735  USD");
    EXPECT_EQ(Split(ListRowText(Slot(m_exchanger, "SUMMARY COSTS")), ' ').front(), "38107");
    // The results document's cost data: eight named items, Total and Units from the list.
    const std::vector<CostDataItem> items = CostData(Slot(m_exchanger, "SUMMARY COSTS"));
    ASSERT_EQ(items.size(), 8u);
    EXPECT_EQ(items[0].name, "EquipmentAndSetting");
    EXPECT_EQ(items[7].name, "Paint");
    EXPECT_EQ(items[1].material, "17109");
    EXPECT_EQ(items[1].manhours, "0.0");
    const std::vector<std::string> direct = Split(Slot(m_exchanger, "DIRECT COSTS"), '\n');
    EXPECT_EQ(direct, (std::vector<std::string>{"62735", "USD"}));
    // The bare-module cost in the same form: Cp0 (B1 + B2) = 3.29 * 23,566.77 = 77,534.66.
    EXPECT_EQ(Split(Slot(m_exchanger, "BARE MODULE COST"), '\n'), (std::vector<std::string>{"77535", "USD"}));
}

TEST_F(ProjectEvaluationTest, ReportScanListingAndProjectIdsAreByteExact)
{
    int counts[3] = {};
    ASSERT_EQ(m_project->Scan("Plant.SCN", 4, &counts[0], &counts[1], &counts[2]), 1);
    EXPECT_EQ(counts[0], 1);
    EXPECT_EQ(File("Plant.SCN"), Golden("Plant.SCN"));
    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(File("Plant.ccp"), Golden("Plant.ccp"));
    EXPECT_EQ(File("ZPROJID"), Golden("ZPROJID"));
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(m_folder, "BPROJID")));
    EXPECT_NE(File("Plant_ccp.HTM").find("<pre>"), std::string::npos);

    // The engine project-id list: lines of at most 255 characters, name and fourth field.
    std::map<std::string, std::string> ids;
    for (const std::string& line : Split(File("ZPROJID"), '\n')) {
        EXPECT_LE(line.size(), 255u);
        const std::vector<std::string> fields = Split(line, '|');
        if (fields.size() >= 4)
            ids[NoBlanks(fields[0])] = NoBlanks(fields[3]);
    }
    EXPECT_EQ(ids["TOTAL_DIRECT_COST"], "79559");   // 62,734.73 + 16,823.95
    EXPECT_EQ(ids["CURRENCY"], "USD");
}

// Every file of the folder by name, with its bytes.
std::map<std::string, std::string> FolderFiles(const std::string& folder)
{
    std::map<std::string, std::string> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().filename().string()] = platform::ReadWholeFile(entry.path().string()).value_or("<unreadable>");
    return files;
}

// The evaluation command scans and then evaluates through one run, the evaluation costing what
// the scan read: the listing and every file are those of a scan and an evaluation run apart,
// the evaluation dated when it runs, not when the scan ran.
TEST_F(ProjectEvaluationTest, AnEvaluationAfterItsScanWritesWhatAnEvaluationAloneWrites)
{
    constexpr std::time_t kScanned = 1700000000;
    constexpr std::time_t kEvaluated = kScanned + 3600;
    costing::ScannedEvaluation run(*m_project);
    costing::Counts counts;
    ASSERT_EQ(run.Scan("Plant.SCN", counts), 1);
    EXPECT_EQ(counts.errors, 1);
    EXPECT_EQ(File("Plant.SCN"), Golden("Plant.SCN"));
    costing::SetRunClockForTesting(kEvaluated);
    ASSERT_EQ(run.Evaluate("Plant.ccp", counts), 1);
    EXPECT_EQ(counts.errors, 1);
    const std::map<std::string, std::string> afterScan = FolderFiles(m_folder);

    ASSERT_EQ(Evaluate(), 1);
    EXPECT_EQ(m_counts.errors, 1);
    const std::map<std::string, std::string> alone = FolderFiles(m_folder);
    ASSERT_EQ(afterScan.size(), alone.size());
    for (const auto& [name, bytes] : alone) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(afterScan.count(name));
        EXPECT_EQ(afterScan.at(name), bytes);
    }
}

// The report line of an item, found by its name.
std::string ReportLine(const std::string& report, const std::string& name)
{
    for (const std::string& line : Split(report, '\n'))
        if (line.find(name) != std::string::npos)
            return line;
    return "<no line>";
}

TEST_F(ProjectEvaluationTest, ReportFieldsStayApartWhenATextFillsItsField)
{
    // An item code of all 14 characters, and a name that with it is longer than the item field.
    const std::string heater = AddComponent("Main Area", "EHE FLOAT HEAD", "FEED HEATER", {{"CpHeatTransferArea", "100\nM2"}});
    AddComponent("Main Area", "EHE FLOAT HEAD", "FEED EFFLUENT EXCHANGER NO 2", {{"CpHeatTransferArea", "100\nM2"}});
    ASSERT_EQ(Evaluate(), 1);
    const std::string report = File("Plant.ccp");
    EXPECT_EQ(ReportLine(report, "FEED HEATER"),
              "  EHE FLOAT HEAD FEED HEATER              OK                  100.000 M2           25328          40955          67423         0.0          83329");
    EXPECT_EQ(ReportLine(report, "NO 2"),
              "  EHE FLOAT HEAD FEED EFFLUENT EXCHANGER NO 2 OK                  100.000 M2           25328          40955          67423         0.0          83329");
    // The design sheet's labels are a field too.
    const std::string sheet = Slot(heater, "Type", "REP_GEN");
    EXPECT_NE(sheet.find("\n  Purchased cost at the table's basis 25328 USD at index 397\n"), std::string::npos) << sheet;
}

TEST_F(ProjectEvaluationTest, DesignSheetsAndItemEvaluations)
{
    ASSERT_EQ(Evaluate(), 1);
    const std::string sheet = Slot(m_exchanger, "Type", "REP_GEN");
    ASSERT_FALSE(sheet.empty());
    EXPECT_EQ(sheet[0], '1');   // the count digit: one record
    EXPECT_NE(sheet.find("CpHeatTransferArea"), std::string::npos);
    // The pump's sheet says how its cost was carried from the cast-iron base: F_M 1.6, and
    // C_BM = 3,950.03 (1.89 + 1.35 * 1.6) = 15,997.61.
    const std::string pumpSheet = Slot(m_pump, "Type", "REP_GEN");
    const auto sheetLine = [](const std::string& label, const std::string& value) {
        return "\n  " + label + std::string(34 - label.size(), ' ') + value + "\n";
    };
    EXPECT_NE(pumpSheet.find(sheetLine("Material", "CS (F_M 1.6)")), std::string::npos) << pumpSheet;
    EXPECT_NE(pumpSheet.find(sheetLine("Base cost Cp0", "3950 USD")), std::string::npos) << pumpSheet;
    EXPECT_NE(pumpSheet.find(sheetLine("Bare-module cost", "15998 USD")), std::string::npos) << pumpSheet;

    // Item evaluation of the pump and the exchanger, the exchanger's card marked "REMOVE".
    std::string removed = "Q " + m_exchanger;
    removed.resize(80, ' ');
    removed.replace(63, 6, "REMOVE");
    const std::string cards = "R PROJECT Plant\nQ " + m_pump + "\n" + removed + "\n";
    int counts[3] = {};
    ASSERT_EQ(m_project->EvaluateItems(cards.c_str(), "TEMP.CCI", 4, &counts[0], &counts[1], &counts[2]), 1);
    EXPECT_EQ(counts[0], 0);
    EXPECT_EQ(counts[2], 1);   // the removed item
    const std::string report = File("TEMP.CCI");
    EXPECT_NE(report.find("REMOVED"), std::string::npos) << report;
    EXPECT_NE(File("TEMP.mg1").find("Info: "), std::string::npos);
    // The attribute file named after an evaluated object holds its sheet for the merge.
    const std::string merged = Slot(m_pump, "Type", m_pump.c_str());
    EXPECT_EQ(merged.substr(0, 1), "1");

    CvlProjectObject area("Main Area", 0, m_project.get());
    ASSERT_EQ(area.Evaluate("TEMP.CCI", 4, &counts[0], &counts[1], &counts[2]), 1);
    EXPECT_EQ(Slot(m_exchanger, "Type", "Main Area").substr(0, 1), "1");
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_folder, "TEMP.mg1")));
}

TEST_F(ProjectEvaluationTest, SheetsFilledFromTheRunsResultsAndExported)
{
    ASSERT_EQ(Evaluate(), 1);
    char working[MAX_PATH] = {};
    ASSERT_TRUE(ZOVRegGetInstallDir("WorkingDir", working, MAX_PATH));
    const std::string invest = platform::PathJoin(working, "INVEST.FIL");
    ASSERT_EQ(vlsupd_update_vls_Files_init(invest.c_str(), 0, 0), 1);

    CPcell reader;
    ASSERT_EQ(reader.sslib_open(platform::PathJoin(m_folder, "PROJSUM.VLS").c_str()), 1);
    char units[50];
    reader.ssGetCellLabel(2, 36, units, sizeof units);
    EXPECT_STREQ(units, "USD");
    GRIDCELL name{};
    GRIDCELL value{};
    reader.sslib_get_data_from_SS(1, 156, &name);
    reader.sslib_get_data_from_SS(3, 156, &value);
    EXPECT_EQ(NoBlanks(name.text), "TotalDirectCost");
    EXPECT_STREQ(value.text, "79559");
    EXPECT_EQ(reader.m_nLastRow + 1, 157);
    reader.sslib_close();

    ASSERT_EQ(m_project->ExportSpreadsheets(0), 1);
    const std::vector<std::string> equipment = Split(File("EQUIP.TXT"), '\n');
    ASSERT_EQ(equipment.size(), 6u);   // four heading rows, two costed items
    EXPECT_EQ(Split(equipment[3], '\t').back(), "Bare-module cost");
    // Item, area, equipment, direct, manhours and the bare-module cost 3.29 * 23,566.77.
    EXPECT_EQ(Split(equipment[4], '\t'), (std::vector<std::string>{m_exchanger, "Main Area", "23567", "62735", "0.0", "77535"}));
    EXPECT_TRUE(platform::FileExists(platform::PathJoin(m_folder, "PROJSUM.TXT")));
}

// A result file written before items had a bare-module cost still fills the equipment sheet.
TEST_F(ProjectEvaluationTest, ResultFileWithoutBareModuleCostsFillsTheSheets)
{
    ASSERT_EQ(Evaluate(), 1);
    char working[MAX_PATH] = {};
    ASSERT_TRUE(ZOVRegGetInstallDir("WorkingDir", working, MAX_PATH));
    const std::string invest = platform::PathJoin(working, "INVEST.FIL");
    std::string older;
    for (const std::string& line : Split(Bytes(invest), '\n'))
        older += (line.rfind("ITEM\t", 0) == 0 ? line.substr(0, line.rfind('\t')) : line) + "\n";
    ASSERT_TRUE(platform::WriteFileAtomically(invest, older));
    ASSERT_EQ(vlsupd_update_vls_Files_init(invest.c_str(), 0, 0), 1);
    ASSERT_EQ(m_project->ExportSpreadsheets(0), 1);
    EXPECT_EQ(Split(Split(File("EQUIP.TXT"), '\n')[4], '\t'),
              (std::vector<std::string>{m_exchanger, "Main Area", "23567", "62735", "0.0"}));
}

TEST_F(ProjectEvaluationTest, ResultFileOfAnotherRunIsRefused)
{
    ASSERT_EQ(Evaluate(), 1);
    char working[MAX_PATH] = {};
    ASSERT_TRUE(ZOVRegGetInstallDir("WorkingDir", working, MAX_PATH));
    const std::string invest = platform::PathJoin(working, "INVEST.FIL");
    std::string other = Bytes(invest);
    other.replace(other.find("PROJECT\tPlant"), 13, "PROJECT\tOther");
    ASSERT_TRUE(platform::WriteFileAtomically(invest, other));
    EXPECT_EQ(vlsupd_update_vls_Files_init(invest.c_str(), 0, 0), 0);
    EXPECT_FALSE(platform::FileExists(platform::PathJoin(m_folder, "EQUIP.VLS")));
    EXPECT_EQ(vlsupd_update_vls_Files_init("", 0, 0), 0);
}

TEST_F(ProjectEvaluationTest, SizingLinesScheduleAndEquipmentList)
{
    CvlProjectObject pump(m_pump.c_str(), VL_CLASS_COMPONENT, m_project.get());
    {
        CvlInstallationBulkSet lines(7135, pump, 1);
        for (const auto& [entry, number, length] : {std::tuple{"VPID7", "7", "12.34"}, {"VPID41", "41", "1"}}) {
            ASSERT_TRUE(lines.AddEntry(entry));
            std::unique_ptr<CvlBulkEntry> line(lines.InstantiateEntry(entry));
            ASSERT_TRUE(line->SetValue("CpPipingLineNumber", number) && line->SetValue("CpPipeLength", length));
            ASSERT_TRUE(line->Commit());
        }
        ASSERT_TRUE(lines.Commit());
    }
    ASSERT_EQ(m_project->ScanPIDSize("VL2SCN.REP", 6), 1);
    double internal = 0;
    pump.GetValue("__vl__INTERNAL_NUMBER", internal);
    // The pipe-length reader: line number 1-3, internal number 65-68, kind 250, length 263-268.
    std::map<int, float> lengths;
    for (const std::string& line : Split(File("SIZING.OUT"), '\n')) {
        if (line.rfind("COMPONENT", 0) == 0)
            continue;
        ASSERT_EQ(line.size(), 268u);
        const int number = std::atoi(line.substr(0, 3).c_str());
        if (number >= 1 && number <= 40 && line[249] != '4')
            lengths[std::atoi(line.substr(64, 4).c_str()) * 100 + number] = std::atof(line.substr(262, 6).c_str()) / 100;
    }
    ASSERT_EQ(lengths.size(), 1u);
    EXPECT_FLOAT_EQ(lengths[static_cast<int>(internal) * 100 + 7], 12.34f);
    EXPECT_NE(File("SIZING.ERR").find(">ERROR>  line 41"), std::string::npos);

    // Nothing evaluated yet: every component is in the error file, no activity.
    ASSERT_EQ(m_project->Schedule(platform::PathJoin(m_folder, "SPANNET").c_str()), 1);
    EXPECT_EQ(Split(File("SPANERS"), '\n').size(), 3u);
    ASSERT_EQ(Evaluate(), 1);
    ASSERT_EQ(m_project->Schedule(platform::PathJoin(m_folder, "SPANNET").c_str()), 1);
    const std::vector<std::string> network = Split(File("SPANNET"), '\n');
    EXPECT_EQ(network.back(), "END\t2");
    EXPECT_EQ(Split(network[3], '\t')[0], "ACTIVITY");
    EXPECT_EQ(Split(File("SPANERS"), '\n').size(), 1u);   // the incomplete drum

    ASSERT_EQ(CreateEquipmentListForScheduling("Plant", "BaseCase", "sch0001.tmp"), 1);
    EXPECT_EQ(Split(File("sch0001.tmp"), '\n').size(), 4u);
}

TEST_F(ProjectEvaluationTest, UtilityModelResultsListTheItemsEachModelServes)
{
    const std::string compressor =
        AddComponent("Utilities Area", "DGC CENTRIF", "K-201", {{"CpActualGasFlowRate", "900\nM3/H"}, {"CpDriverPower", "250\nKW"}});
    ASSERT_EQ(Evaluate(), 1);
    // The instrumentation material of an item, as its summary cost slot holds it (the fifth account).
    const auto instrumentation = [&](const std::string& key) { return CostData(Slot(key, "SUMMARY COSTS"))[4].material; };
    EXPECT_EQ(instrumentation(m_exchanger), "4666");   // 0.18 of the delivered 25,923.44
    const std::string head = "RUN\t20231114-221320\n";
    EXPECT_EQ(File("ANA_UTIL.tmp"), "VELMAR-UTILITIES 1\nPROJECT\tPlant\nSCENARIO\tBaseCase\n" + head +
                                        "CURRENCY\tUSD\n"
                                        "MODEL\tCooling Water\tUTILRES_DA.txt\tUTILRES2_DA.txt\t2\n"
                                        "MODEL\tAir - Instrument, Plant\tUTILRES.txt\tUTILRES2.txt\t3\n"
                                        "END\n");
    // Cooling water: the exchanger by its area, the compressor by its driver; not the pump nor
    // the incomplete drum.
    EXPECT_EQ(File("UTILRES_DA.txt"), "VELMAR-UTILITY-USERS 1\nUTILITY\tCooling Water\n" + head +
                                          "USER\t" + Key("EHE FIXED T S", "E-101") + "\tMain Area\tEHE FIXED T S\t100\tM2\n"
                                          "USER\t" + Key("DGC CENTRIF", "K-201") + "\tUtilities Area\tDGC CENTRIF\t250\tKW\n"
                                          "END\t2\n");
    EXPECT_EQ(File("UTILRES2_DA.txt"), "VELMAR-UTILITY-AREAS 1\nUTILITY\tCooling Water\n" + head +
                                           "AREA\tMain Area\tM2\t100\t1\nAREA\tUtilities Area\tKW\t250\t1\nEND\t2\n");
    // Instrument air: every costed item by the instrumentation its estimate carries.
    const std::string pump = instrumentation(m_pump), driver = instrumentation(compressor);
    EXPECT_EQ(File("UTILRES.txt"), "VELMAR-UTILITY-USERS 1\nUTILITY\tAir - Instrument, Plant\n" + head +
                                       "USER\t" + Key("EHE FIXED T S", "E-101") + "\tMain Area\tEHE FIXED T S\t4666\tUSD\n"
                                       "USER\t" + Key("DCP CENTRIF", "P-101") + "\tMain Area\tDCP CENTRIF\t" + pump + "\tUSD\n"
                                       "USER\t" + Key("DGC CENTRIF", "K-201") + "\tUtilities Area\tDGC CENTRIF\t" + driver +
                                       "\tUSD\nEND\t3\n");
    const std::vector<std::string> areas = Split(File("UTILRES2.txt"), '\n');
    ASSERT_EQ(areas.size(), 6u);
    EXPECT_EQ(areas[3].substr(0, 19), "AREA\tMain Area\tUSD\t");
    EXPECT_NEAR(std::atof(Split(areas[3], '\t')[3].c_str()), 4666 + std::atof(pump.c_str()), 1.0);
    EXPECT_EQ(Split(areas[3], '\t')[4], "2");
    EXPECT_EQ(areas[4], "AREA\tUtilities Area\tUSD\t" + driver + "\t1");
    EXPECT_EQ(areas[5], "END\t2");
}

} // namespace
