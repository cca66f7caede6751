// The text item report of all items: the whole file for a small project with process, sizing and
// design data, the shaping of entries, and the command that names the file and opens it.
#include "controller/evaluationops.h"
#include "imports/base_object/filehold.h"
#include "imports/dialogs/evaldialogs.h"
#include "imports/item_report/irputil.h"
#include "imports/object_tree/objtree.h"
#include "imports/status_bar/statusbar.h"
#include "tests/evaluation/eval_fixture.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {

using platform::DialogActions;

class ItemReportFileTest : public EvaluationTest
{
protected:
    void TearDown() override
    {
        status_follow_steps({});
        EvaluationTest::TearDown();
    }
    // Each progress step from now on as "line percent text".
    void FollowProgress()
    {
        status_follow_steps([this](const CString& text, int percent, int line) {
            m_steps.push_back(std::to_string(line) + " " + std::to_string(percent) + " " + text.str());
        });
    }
    std::vector<std::string> m_steps;

    CZOVObjTree& Tree() { return *m_shell->GetObjTree(); }
    void WriteRecord(const char* file, const std::string& record,
                     const std::vector<std::pair<std::string, std::string>>& slots)
    {
        const std::string path = platform::PathJoin(m_folder, file);
        baseobj::FileHold hold(path);
        ASSERT_TRUE(hold.LoadOrCreate());
        ASSERT_TRUE(_vl_ld_20(path.c_str(), record.c_str()));
        for (const auto& [slot, value] : slots)
            ASSERT_TRUE(_vl_ld_13(path.c_str(), record.c_str(), slot.c_str(), value.c_str())) << slot;
        ASSERT_TRUE(hold.Commit());
    }
    void SetType(const std::string& component, const char* processRecord)
    {
        CvlProject project(0, kProject, "BaseCase");
        CvlProjectObject object(component.c_str(), VL_CLASS_COMPONENT, &project);
        ASSERT_TRUE(object.SetValue("Type", processRecord));
        ASSERT_TRUE(object.Commit());
    }

    // Three components share the process record "B-1"; its inlet names two stream records. The
    // exchanger has sizing data and a design sheet stored in three pieces.
    void WriteProjectData()
    {
        for (const std::string* component : {&m_exchanger, &m_pump, &m_drum})
            SetType(*component, "B-1");
        WriteRecord("proc", "B-1",
                    {{"__CLASS_ID__", "405"}, {"INLET STREAM", "S1\nS2\n"}, {"TEMPERATURE", "120\nC"}, {"_PHASE", "V"},
                     {"PRESSURE", ""}, {"ITEM MODEL", "HEATX"}});
        WriteRecord("proc", "S1", {{"FLOW", "10\nKG/H"}});
        WriteRecord("proc", "S2", {{"FLOW", "20\nKG/H"}, {"_KEY", "x"}});
        WriteRecord("SIZE", m_exchanger,
                    {{"SIZER MODE", "1"}, {"_x", "1"}, {"Shell diameter", "1.2\nM"}, {"Updated utility FILE", "u"},
                     {"A rather long name of a sizing entry that goes past the column", "7"}});
        WriteRecord("REP_GEN", m_exchanger, {{"Type", "3DESIGN SHEET one|"}});
        WriteRecord("REP_GEN", "#2" + m_exchanger, {{"Type", "two|"}});
        WriteRecord("REP_GEN", "#3" + m_exchanger, {{"Type", "three"}});
    }
};

TEST_F(ItemReportFileTest, TheReportOfAllItemsIsWrittenAreaByArea)
{
    WriteProjectData();
    const std::string report = platform::PathJoin(m_folder, "Plant.IRP");
    ASSERT_EQ(ZovShell::EvaluationOps::WriteItemReportForAllItems(*m_shell, report.c_str()), 1);

    // Two areas; three components share "B-1", whose appendix comes once, at the first; the
    // exchanger's sizing data leave out "SIZER MODE", "_x" and the utility file, and its design
    // sheet joins three pieces; the appendix lists the two inlet streams in the order named.
    const auto golden = platform::ReadWholeFile(platform::PathJoin(VELMAR_TEST_DATA_DIR, "item_report", "all_items.IRP"));
    ASSERT_TRUE(golden);
    EXPECT_EQ(File("Plant.IRP"), *golden);
}

// The installed sample project's report, byte for byte: the report of every item reads the
// files it keeps loaded for the whole run, and must read as it did when each item loaded them.
TEST_F(ItemReportFileTest, TheSampleProjectsReportIsTheGolden)
{
    ASSERT_EQ(m_shell->CloseProject(0), 1);
    StoreSample("Sample");
    ASSERT_EQ(Open("Sample"), 1);
    m_folder = Working("Sample");
    const std::string report = platform::PathJoin(m_folder, "Sample.IRP");
    ASSERT_EQ(ZovShell::EvaluationOps::WriteItemReportForAllItems(*m_shell, report.c_str()), 1);
    const std::string golden = platform::PathJoin(VELMAR_TEST_DATA_DIR, "item_report", "sample.IRP");
    if (std::getenv("VELMAR_UPDATE_GOLDEN")) {
        ASSERT_TRUE(platform::WriteFileAtomically(golden, File("Sample.IRP")));
    }
    EXPECT_EQ(File("Sample.IRP"), platform::ReadWholeFile(golden).value_or("<no golden>"));
}

TEST_F(ItemReportFileTest, EntriesArePrintedByTheirValues)
{
    struct Case
    {
        const char* stored;
        int printed;
        const char* value;
        const char* units;
    };
    for (const Case c : {Case{"", 0, "", ""}, Case{"   ", 0, "   ", ""}, Case{"12\nM", 1, "12", "M"},
                         Case{"text", 1, "text", ""}, Case{"1\nKG\nmore", 1, "1", "KG"}}) {
        CString value = c.stored;
        CString units;
        EXPECT_EQ(IrpUtilTrimValue("slot", value, units), c.printed) << c.stored;
        EXPECT_EQ(value.str(), c.value) << c.stored;
        EXPECT_EQ(units.str(), c.units) << c.stored;
    }
    CString name = std::string(60, 'n').c_str();
    IrpUtilTrimSlot(name);
    EXPECT_EQ(name.GetLength(), 48);
}

TEST_F(ItemReportFileTest, AProjectWithoutAreasGivesTheTitleBlock)
{
    CIdList areas;
    Tree().GetSourceAreas("PROJ", areas);
    for (int i = 0; i < areas.GetCount(); ++i) {
        CIdList one;
        one.AddTail(areas.GetAt(i));
        Tree().Delete(&one, nullptr);
    }
    FollowProgress();
    ASSERT_EQ(ZovShell::EvaluationOps::WriteItemReportForAllItems(*m_shell, platform::PathJoin(m_folder, "Empty.IRP").c_str()), 1);
    const std::string text = File("Empty.IRP");
    EXPECT_NE(text.find("\t\t\t\tPLANT PROJECT REPORT\n\t\t\t******************************\n"), std::string::npos);
    EXPECT_EQ(text.find("UNIT :"), std::string::npos);
    EXPECT_EQ(m_steps, (std::vector<std::string>{"3 1 Initailizing Report", "4 1 ", "3 100 Completed Generating Report"}));
}

TEST_F(ItemReportFileTest, ThreeAreasShareTheProgressFromFiveToNinetyFive)
{
    // 90 / 3 gives each area 30 from 5 on; the main area's two components split its share, the
    // third area has none and still takes its share.
    ASSERT_NE(Tree().AddArea("PROJ", "Tank Farm", "Tank Farm", ZOV_ORIGIN_USER), 0u);
    FollowProgress();
    ASSERT_EQ(ZovShell::EvaluationOps::WriteItemReportForAllItems(*m_shell, platform::PathJoin(m_folder, "Three.IRP").c_str()), 1);
    EXPECT_EQ(m_steps, (std::vector<std::string>{
                           "3 1 Initailizing Report", "4 1 ", "3 5 Reporting Unit Main Area",
                           "4 5 Reporting Item E-101", "4 20 Reporting Item P-101", "3 35 Reporting Unit Utilities Area",
                           "4 35 Reporting Item V-201", "3 65 Reporting Unit Tank Farm", "3 100 Completed Generating Report"}));
}

TEST_F(ItemReportFileTest, TheCommandNamesTheFileAndOpensItInTheViewer)
{
    // The proposed name is the project's; the name given is kept for the next time.
    m_dialogs->DriveNextDialog(DialogActions()
                                   .Then([](CObject*, platform::DialogDriver& driver) {
                                       EXPECT_EQ(driver.Snapshot().Find(CItemReportDlg::kReportName)->text.str(), "Plant");
                                   })
                                   .Type(CItemReportDlg::kReportName, "Items")
                                   .Enter(),
                               CItemReportDlg::IDD);
    EXPECT_EQ(m_shell->OpenItemReportFile(), 1);
    EXPECT_EQ(m_shell->GetProjectInfoValue("Item Report File"), "Items");
    EXPECT_TRUE(Exists("Items.IRP"));
    const std::vector<std::string> viewer = RecordedArguments("VLEDIT32");
    ASSERT_FALSE(viewer.empty());
    EXPECT_NE(viewer.back().find("Items.IRP"), std::string::npos);

    // An option text hands the name back without a report; Cancel changes nothing.
    m_dialogs->DriveNextDialog(DialogActions().Type(CItemReportDlg::kReportName, "Other").Type(CItemReportDlg::kOption, "x").Enter(),
                               CItemReportDlg::IDD);
    EXPECT_EQ(m_shell->OpenItemReportFile(), 1);
    EXPECT_EQ(m_shell->GetProjectInfoValue("Item Report File"), "Other");
    EXPECT_FALSE(Exists("Other.IRP"));
    m_dialogs->AnswerNextDialog(IDCANCEL, {}, CItemReportDlg::IDD);
    EXPECT_EQ(m_shell->OpenItemReportFile(), 0);
    EXPECT_EQ(m_shell->GetProjectInfoValue("Item Report File"), "Other");
}

} // namespace
