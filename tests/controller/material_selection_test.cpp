// Material selection of components mapped from the sample report's blocks: the block's
// temperature and pressure choose the material, the report says why, and a component added by
// hand is refused without anything being written.
#include "tests/controller/lifecycle_fixture.h"
#include "tests/controller/simulator_files.h"

#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "imports/material_selection/selectiontable.h"
#include "imports/list/idlist.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "test_paths.h"

#include "imports/object_file/object_file.h"

#include <gtest/gtest.h>

#include <string>

namespace material_selection_test {

// Runs the table reader and the chooser directly, without a shell or a project, so a wrong
// material here points at the table or the choice rule and not at reading a block.
TEST(MaterialSelectionTable, EveryRowReadsAndTheCheapestFittingMaterialIsChosen)
{
    std::string error;
    const auto rows = matsel::ReadSelectionTable(std::string(VELMAR_DATA_DIR) + "/materials/selection.tbl", error);
    ASSERT_TRUE(rows) << error;
    struct Case
    {
        const char* table;
        double celsius;
        double kpaGauge;
        const char* material;   // null: none fits
    };
    // The pairs sit around the limits. A pump at 20 C takes CI at 200 kPa but CS at 2000, since
    // the pressure passes what CI serves. A vessel keeps CS at -29 C and moves to SS at -30, so
    // the lower bound is inclusive. The lower-case "vessel" must still find its rows. The last two
    // expect null for different reasons: -300 C is below every vessel row, and FURNACE has no row
    // that fits.
    const Case cases[] = {
        {"PUMP", 20, 200, "CI"},        {"PUMP", 20, 2000, "CS"},       {"PUMP", 300, 200, "CS"},
        {"PUMP", 500, 200, "SS"},       {"VESSEL", -29, 0, "CS"},       {"VESSEL", -30, 0, "SS"},
        {"vessel", 427, 0, "CS"},       {"VESSEL", 900, 0, "NI"},       {"EXCHANGER", 95, 80, "CS/CS"},
        {"EXCHANGER", 600, 80, "SS/SS"}, {"VESSEL", -300, 0, nullptr},   {"FURNACE", 20, 0, nullptr},
    };
    for (const Case& c : cases) {
        const matsel::SelectionRow* row = matsel::ChooseMaterial(*rows, c.table, c.celsius, c.kpaGauge);
        if (!c.material) {
            EXPECT_EQ(row, nullptr) << c.table << " " << c.celsius;
            continue;
        }
        // Must be the fatal form, because the lines below dereference row.
        ASSERT_NE(row, nullptr) << c.table << " " << c.celsius;
        EXPECT_EQ(row->material, c.material) << c.table << " " << c.celsius << " C " << c.kpaGauge << " kPa";
        EXPECT_FALSE(row->source.empty());
    }
}

// Every test here starts with two components tied to report blocks and one without a block.
// SelectMaterials reads its conditions through that tie.
class MaterialSelectionTest : public LifecycleTest
{
protected:
    // A simulator scenario whose first open reads the sample report, with a pump and a drum
    // mapped from its blocks as a mapping run makes them, and a component added by hand.
    void SetUp() override
    {
        // The base set-up comes first because the sandbox paths used below belong to it.
        LifecycleTest::SetUp();
        const std::string report = m_sandbox.Path("plant.xml");
        ASSERT_TRUE(CopyFile((std::string(VELMAR_DATA_DIR) + "/samples/simulator/plant.xml").c_str(), report.c_str(),
                             FALSE));
        // The report names the preheater's exchanger design beside it.
        ASSERT_TRUE(CopyFile((std::string(VELMAR_DATA_DIR) + "/samples/simulator/e101.xdq").c_str(),
                             platform::PathJoin(platform::FolderOf(report), "e101.xdq").c_str(), FALSE));
        // The records below are named by bare file names, so the scenario's folder is made current
        // while they are written, and the sandbox root is restored before the open.
        const std::string folder = StoreWithMainArea("Sim", "US_Metric");
        platform::SetCurrentFolder(folder);
        // Has to be in place before Open, since the first open finds the report through this
        // record.
        simfiles::WriteRecord("projinfo", "Project Information",
                              {{"Input File Format", "Tarvo Plus"}, {"Input File", report}});
        simfiles::WriteRecord("map", "Mapped Models (Source-VELMAR)");
        platform::SetCurrentFolder(m_sandbox.Root().string());
        ASSERT_EQ(Open("Sim"), 1);
        ASSERT_EQ(m_shell->LoadAreaLists("proj", "PROJ"), 1);
        m_pump = MapComponent("P-101", "DCP CENTRIF");
        m_drum = MapComponent("V-201", "DVT CYLINDER");
        ASSERT_NE(m_pump, 0u);
        ASSERT_NE(m_drum, 0u);
        // The last argument is 0 where MapComponent passes a block id, so this pump has the same
        // model as the mapped one but no block to take conditions from.
        m_byHand = m_shell->AddComponent("proj", "Spare", "PROJ", nullptr, nullptr, nullptr, "DCP CENTRIF", "Main Area",
                                         0, 0);
        ASSERT_NE(m_byHand, 0u);
        // Written last because it needs the object names that the components received when they
        // were added. Each value is the component's name ended by a newline.
        simfiles::WriteRecord("projmap", "Mapped Names (Source-VELMAR)",
                              {{"P-101", ObjectName(m_pump) + "\n"}, {"V-201", ObjectName(m_drum) + "\n"}});
    }
    // A component of the model in the block's area, made from the block.
    DWORD_PTR MapComponent(const char* block, const char* model)
    {
        CIdList blocks;
        m_shell->GetObjTree()->GetSourceSimIds("PROJ", blocks);
        for (int i = 0; i < blocks.GetCount(); ++i) {
            CString source, area, name;
            m_shell->GetObjTree()->GetInfoSimModel(blocks.GetAt(i), source, area, name);
            if (name == block)
                return m_shell->AddComponent("proj", block, "PROJ", nullptr, nullptr, nullptr, model, area.c_str(), 0,
                                             blocks.GetAt(i));
        }
        ADD_FAILURE() << "no block " << block;
        return 0;
    }
    std::string ObjectName(DWORD_PTR id) const
    {
        CString source, area, name;
        m_shell->GetObjTree()->GetInfoVlComp(id, source, area, name);
        return name.str();
    }
    // Builds a new project object for each call, so the value is read from the project's data and
    // not from an object the test kept from before the selection.
    std::string Material(DWORD_PTR id, const char* slot) const
    {
        CvlProject project(0, "Sim", "BaseCase");
        CString value;
        CvlProjectObject(ObjectName(id).c_str(), VL_CLASS_COMPONENT, &project).GetValue(slot, value);
        return value.str();
    }
    // A report that was never written reads as an empty string, so the searches in the tests fail
    // with a plain message.
    std::string Report() const
    {
        return platform::ReadWholeFile(platform::PathJoin(Working("Sim"), "MATL_SEL.MRP")).value_or("");
    }
    DWORD_PTR m_pump = 0;
    DWORD_PTR m_drum = 0;
    DWORD_PTR m_byHand = 0;
};

TEST_F(MaterialSelectionTest, AComponentAddedByHandIsRefusedAndNothingIsWritten)
{
    // The snapshot of the working folder is compared with a second one after the call, so even an
    // empty report file would count as a change. Id 0 is tried afterwards and must be refused too.
    const auto before = StoredFiles(Working("Sim"));
    EXPECT_EQ(ZovShell::BasisOps::SelectMaterials(*m_shell, m_byHand), 0);
    EXPECT_EQ(ChangedFiles(before, StoredFiles(Working("Sim"))), std::vector<std::string>{});
    EXPECT_EQ(ZovShell::BasisOps::SelectMaterials(*m_shell, 0), 0);
}

TEST_F(MaterialSelectionTest, TheBlocksConditionsChooseTheMaterialAndTheReportSaysWhy)
{
    struct Case
    {
        const char* block;
        const char* slot;
        const char* value;   // the block's value written before the selection
        const char* condition;
        int selected;
        const char* material;
    };
    // The cases run in order on the same two components. A value holds number and unit on separate
    // lines, and the report joins them with a space. 932 F is (932 - 32) x 5 / 9 = 500 C. The
    // 4238.2 kPa for 600 PSIG is 600 x 6.8948 = 4136.9 plus one atmosphere, 101.3. The last case
    // selects nothing, so the drum keeps the NI that the case before it gave.
    const Case cases[] = {
        {"P-101", "PRESSURE RISE", "350\nKPA", "Pressure: 350.0 kPa (from PRESSURE RISE = 350 KPA)", 1, "CI"},
        {"P-101", "PRESSURE RISE", "600\nPSIG", "Pressure: 4238.2 kPa (from PRESSURE RISE = 600 PSIG)", 1, "CS"},
        {"V-201", "TEMPERATURE", "95\nC", "Temperature: 95.0 C (from TEMPERATURE = 95 C)", 1, "CS"},
        {"V-201", "TEMPERATURE", "932\nF", "Temperature: 500.0 C (from TEMPERATURE = 932 F)", 1, "SS"},
        {"V-201", "TEMPERATURE", "1000\nC", "Temperature: 1000.0 C", 1, "NI"},
        {"V-201", "TEMPERATURE", "-300\nC", "Result: no material of VESSEL serves these conditions", 0, "NI"},
    };
    // The pump's conditions come from its pressure rise here: the sample's design pressure goes.
    const std::string process = platform::PathJoin(Working("Sim"), "proc");
    ASSERT_TRUE(_vl_ld_32(process.c_str()));
    ASSERT_TRUE(_vl_ld_24(process.c_str(), "P-101", "DESIGN PRESSURE"));
    ASSERT_TRUE(_vl_ld_34(process.c_str()));
    for (const Case& c : cases) {
        const bool pump = std::string(c.block) == "P-101";
        simfiles::WriteRecord(platform::PathJoin(Working("Sim"), "proc"), c.block, {{c.slot, c.value}});
        EXPECT_EQ(ZovShell::BasisOps::SelectMaterials(*m_shell, pump ? m_pump : m_drum), c.selected) << c.value;
        const std::string report = Report();
        // rfind with position 0 can only match at the start, so this checks that the report opens
        // with the title and this component's name.
        EXPECT_EQ(report.rfind("MATERIAL SELECTION\nComponent: " + ObjectName(pump ? m_pump : m_drum), 0), 0u) << report;
        EXPECT_NE(report.find(std::string("Block: ") + c.block), std::string::npos) << report;
        EXPECT_NE(report.find(c.condition), std::string::npos) << report;
        // The slot depends on the model: the pump's material goes to its casing slot, the drum's
        // to the general one.
        EXPECT_EQ(Material(pump ? m_pump : m_drum, pump ? "CpCasingMaterial" : "CpMaterial"), c.material) << c.value;
    }
    // Still the report of the last case: a selection that finds no material writes its conditions
    // all the same.
    EXPECT_NE(Report().find("Temperature: -300.0 C"), std::string::npos);
}

// With no temperature the selection goes on at 20 C instead of refusing, and the report must mark
// that value as assumed. CI is the same answer the table gives for a pump at 20 C and low
// pressure.
TEST_F(MaterialSelectionTest, ABlockWithoutConditionsIsTakenAtAmbientAndSaysSo)
{
    // The pump's block gives a pressure rise and no temperature.
    EXPECT_EQ(ZovShell::BasisOps::SelectMaterials(*m_shell, m_pump), 1);
    EXPECT_NE(Report().find("Temperature: 20.0 C (not given: ambient)"), std::string::npos) << Report();
    EXPECT_NE(Report().find("Slot: CpCasingMaterial = CI"), std::string::npos) << Report();
}

} // namespace material_selection_test
