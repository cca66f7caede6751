// Loading simulator data into a project: the read each report takes by simulator and extension,
// the sample read at the first open of a simulator project, and the loads that must change
// nothing (a refused report, the excluded format, another simulator's report) or keep what the
// user chose to keep (a reload answered No).
#include "tests/controller/lifecycle_fixture.h"
#include "tests/controller/idle_workspace_tabs.h"
#include "tests/controller/objtree_fixture.h"
#include "tests/controller/simulator_files.h"

#include "controller/simulatorreadpath.h"
#include "controller/zovshell.h"
#include "imports/list/idlist.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/stream.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace simulator_load_test {

using simreadpath::ChooseReadPath;
using simreadpath::ReadPath;

constexpr const char* kLoadFailedText =
    "There was an error reading the simulator file, no data has been loaded. Please run and save the simulator "
    "file again in a more recent version.";
constexpr const char* kReloadQuestionStart = "Would you like the system to do all of the following?";

TEST(SimulatorReadPath, EachSimulatorAndExtensionTakesItsRead)
{
    struct Case
    {
        int code;
        const char* path;
        ReadPath read;
    };
    const Case cases[] = {
        {1, "/r/plant.xml", ReadPath::TarvoProject},   {1, "/r/plant.QSC", ReadPath::SimulationCase},
        {1, "/r/plant.d01", ReadPath::ReportLoader},   {1, "/r/plant.txt", ReadPath::ReportLoader},
        {4, "/r/plant.xml", ReadPath::ReportLoader},   {4, "/r/plant.QSC", ReadPath::SimulationCase},
        {4, "/r/plant.D01", ReadPath::CopyData},       {4, "/r/plant.txt", ReadPath::ReportLoader},
        {5, "/r/plant.xml", ReadPath::ReportLoader},   {5, "/r/plant.qsc", ReadPath::SimulationCase},
        {5, "/r/plant.d01", ReadPath::ReportLoader},   {5, "/r/plant.txt", ReadPath::ReportLoader},
        {6, "/r/plant.xml", ReadPath::ReportLoader},   {6, "/r/plant.Bkp", ReadPath::SimulationCase},
        {6, "/r/plant.d01", ReadPath::ReportLoader},    {6, "/r/plant.txt", ReadPath::ReportLoader},
        {4, "/r/.d01", ReadPath::ReportLoader},        {1, "", ReadPath::None},
        {1, "\n/r/plant.xml", ReadPath::None},         {4, "/r.d01/plant", ReadPath::ReportLoader},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ChooseReadPath(c.code, c.path), c.read) << c.code << " " << c.path;
}

// A main window whose workspace bars take what the load shows and show nothing.
class FrameWithIdleBars : public ObjTreeTestFrame
{
public:
    ZovWorkspaceTabs* GetExplorerTabs() override { return &m_bars; }
    ZovWorkspaceTabs* GetBasisTabs() override { return &m_bars; }

private:
    IdleWorkspaceTabs m_bars;
};

class SimulatorDataLoadTest : public LifecycleTest
{
protected:
    void TearDown() override
    {
        if (m_frame) {
            if (m_shell->IsProjectOpen())
                m_shell->CloseProject(0);
            m_shell.reset();
            m_app->m_pMainWnd = nullptr;
            m_frame->DestroyWindow();
        }
        LifecycleTest::TearDown();
    }
    // The controller record made anew with a main window: only through one do the queued tree
    // changes reach the object tree.
    void GiveTheShellAMainWindow()
    {
        m_app = std::make_unique<CWinApp>();
        m_frame = new FrameWithIdleBars;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_app->m_pMainWnd = m_frame;
        m_shell = std::make_unique<ZovShell>(m_frame->GetSafeHwnd(), nullptr);
        m_frame->m_shell = m_shell.get();
    }
    // A stored simulator scenario whose input file is a copy of the sample report, opened: the
    // first open reads the report.
    void OpenWithSample(const char* format = "Tarvo Plus")
    {
        m_report = m_sandbox.Path("plant.xml");
        ASSERT_TRUE(CopyFile((std::string(VELMAR_DATA_DIR) + "/samples/simulator/plant.xml").c_str(),
                                       m_report.c_str(), FALSE));
        const std::string folder = StoreWithMainArea("Sim", "US_Metric");
        platform::SetCurrentFolder(folder);
        simfiles::WriteRecord("projinfo", "Project Information",
                              {{"Input File Format", format}, {"Input File", m_report}});
        simfiles::WriteRecord("map", "Mapped Models (Source-VELMAR)");
        platform::SetCurrentFolder(m_sandbox.Root().string());
        ASSERT_EQ(Open("Sim"), 1);
        m_seen = m_dialogs->Boxes().size();
    }
    // The boxes shown since the last call, as caption and text.
    std::vector<std::pair<std::string, std::string>> NewBoxes()
    {
        std::vector<std::pair<std::string, std::string>> boxes;
        for (; m_seen < m_dialogs->Boxes().size(); ++m_seen)
            boxes.emplace_back(m_dialogs->Boxes()[m_seen].caption.str(), m_dialogs->Boxes()[m_seen].text.str());
        return boxes;
    }
    std::string WorkingFile(const char* name) const
    {
        return platform::ReadWholeFile(platform::PathJoin(Working("Sim"), name)).value_or("<missing>");
    }
    std::vector<std::string> StreamNames() const
    {
        CvlProject project(0, "Sim", "BaseCase");
        std::unique_ptr<CvlObjectInfoList> streams(project.GetStreams(3005));
        std::vector<std::string> names;
        for (int i = 0; streams && i < streams->GetCount(); ++i)
            names.push_back(streams->At(i)->ObjectName().str());
        return names;
    }
    std::string StreamEnd(const char* stream, const char* slot) const
    {
        CvlProject project(0, "Sim", "BaseCase");
        CvlStream line(stream, 3005, &project);
        CString value;
        line.GetValue(slot, value);
        return value.str();
    }
    void ReplaceReport(const std::string& text) { ASSERT_TRUE(platform::WriteFileAtomically(m_report, text)); }
    // The areas the tree shows under the project, each as its shown name and its blocks, sorted.
    std::vector<std::string> ShownAreas() const
    {
        const CZOVObjTree& tree = *m_shell->GetObjTree();
        CIdList areas;
        tree.GetSourceAreas("PROJ", areas);
        std::vector<std::string> shown;
        for (int i = 0; i < areas.GetCount(); ++i) {
            CString source, area, display;
            tree.GetInfoArea(areas.GetAt(i), source, area, &display);
            std::string text = display.str() + ":";
            CIdList blocks;
            tree.GetAreaSimIds(areas.GetAt(i), blocks);
            std::vector<std::string> names;
            for (int j = 0; j < blocks.GetCount(); ++j) {
                CString model, block;
                tree.GetInfoSimModel(blocks.GetAt(j), source, model, block);
                names.push_back(block.str());
            }
            std::sort(names.begin(), names.end());
            for (const std::string& name : names)
                text += " " + name;
            shown.push_back(text);
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    std::string m_report;
    std::size_t m_seen = 0;
    std::unique_ptr<CWinApp> m_app;
    FrameWithIdleBars* m_frame = nullptr;
};

TEST_F(SimulatorDataLoadTest, TheSampleIsReadAtTheFirstOpenWithItsBlocksAndStreams)
{
    OpenWithSample();
    platform::SetCurrentFolder(Working("Sim"));
    EXPECT_EQ(simfiles::ReadSlot("proc", "E-101", "DUTY"), "1250\nKW");
    EXPECT_EQ(simfiles::ReadSlot("proc", "T-201", "ITEM MODEL"), "COLUMN");
    EXPECT_EQ(StreamNames(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7"}));
    EXPECT_EQ(StreamEnd("2", "From Block"), "P-101");
    EXPECT_EQ(StreamEnd("2", "To Block"), "E-101");
    EXPECT_EQ(m_shell->IsSimulatorDataLoaded(), 1);
    const ProjectFileInfo& info = m_shell->GetProjectFileInfo();
    ASSERT_EQ(info.sections.size(), 2u);
    EXPECT_EQ(info.sections[0].name, "FEED");
}

TEST_F(SimulatorDataLoadTest, LoadsThatFailLeaveProjectAndProcessFilesAsTheyWere)
{
    OpenWithSample();
    const std::string project = WorkingFile("proj.tjq");
    const std::string process = WorkingFile("proc.d01");
    platform::SetCurrentFolder(Working("Sim"));

    // A refused report: the reason follows the general text.
    ReplaceReport("<?xml version=\"1.0\"?>\n<simulationCase simulator=\"Tarvo Plus\">\n<pump/>\n</simulationCase>\n");
    m_dialogs->AnswerNextBox(IDYES);   // delete vanished mappings
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->LoadSimulatorDataInteractive(nullptr, nullptr), 0);
    auto boxes = NewBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[0].second.rfind(kReloadQuestionStart, 0), 0u);
    EXPECT_EQ(boxes[1].first, "Load Failed");
    EXPECT_EQ(boxes[1].second,
              std::string(kLoadFailedText) + "\n\nplant.xml, line 3: unknown element <pump> in <simulationCase>");
    EXPECT_EQ(WorkingFile("proc.d01"), process);
    EXPECT_EQ(WorkingFile("proj.tjq"), project);

    // The excluded format is never read.
    m_shell->SetProjectInfoValue("Input File Format", "Lotus 1-2-3 (WK1)");
    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(m_shell->LoadSimulatorDataFile(nullptr, nullptr, 0, 1), 0);
    EXPECT_EQ(NewBoxes().size(), 1u);
    EXPECT_EQ(WorkingFile("proc.d01"), process);
    EXPECT_EQ(WorkingFile("proj.tjq"), project);

    // Another simulator's report reaches the report check, which names both simulators.
    m_shell->SetProjectInfoValue("Input File Format", "Tarvo Quenta");
    ReplaceReport("<?xml version=\"1.0\"?>\n<simulationCase simulator=\"Tarvo Plus\"/>\n");
    m_dialogs->AnswerNextBox(IDYES);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(m_shell->LoadSimulatorDataFile(nullptr, nullptr, 0, 1), 0);
    boxes = NewBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], (std::pair<std::string, std::string>{
                            "Simulator Report Error", "You are trying to load a 'Tarvo Plus' report in an 'Quenta' project"}));
    EXPECT_EQ(WorkingFile("proc.d01"), process);
    EXPECT_EQ(WorkingFile("proj.tjq"), project);
    EXPECT_EQ(StreamNames().size(), 7u);
}

TEST_F(SimulatorDataLoadTest, AReloadAnsweredNoKeepsTheMappingProcessFileAndTheStreams)
{
    OpenWithSample();
    platform::SetCurrentFolder(Working("Sim"));
    simfiles::WriteRecord("zovproc", "PREMAP#T-201", {{"roles", "tower"}});
    std::string next = *platform::ReadWholeFile(m_report);
    const std::string lastStream = "  <stream name=\"7\" from=\"T-201\"/>\n";
    next.erase(next.find(lastStream), lastStream.size());
    ReplaceReport(next);

    m_dialogs->AnswerNextBox(IDNO);
    EXPECT_EQ(m_shell->LoadSimulatorDataFile(nullptr, nullptr, 0, 1), 1);
    EXPECT_TRUE(simfiles::HasRecord("zovproc", "PREMAP#T-201"));
    EXPECT_EQ(StreamNames().size(), 7u) << "no stream deleted";

    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(m_shell->LoadSimulatorDataFile(nullptr, nullptr, 0, 1), 1);
    EXPECT_FALSE(simfiles::HasRecord("zovproc", "PREMAP#T-201"));
    EXPECT_EQ(StreamNames(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
}

// A reload whose report names a section anew shows the new section's area with its blocks at
// once, and the area the old section left empty is gone from tree and project: reopened, the
// project shows the same.
TEST_F(SimulatorDataLoadTest, AReloadShowsARenamedSectionAndNotTheAreaItLeftEmpty)
{
    GiveTheShellAMainWindow();
    OpenWithSample();
    const std::vector<std::string> before = ShownAreas();
    ASSERT_NE(std::find(before.begin(), before.end(), "FEED: E-101 P-101"), before.end());
    std::string next = *platform::ReadWholeFile(m_report);
    const std::string feed = "<section name=\"FEED\">";
    next.replace(next.find(feed), feed.size(), "<section name=\"INTAKE\">");
    ReplaceReport(next);

    m_dialogs->AnswerNextBox(IDYES);   // load the simulator data
    m_dialogs->AnswerNextBox(IDYES);   // delete vanished mappings
    ASSERT_EQ(m_shell->LoadSimulatorData(1), 1);
    const std::vector<std::string> reloaded = ShownAreas();
    EXPECT_EQ(reloaded, (std::vector<std::string>{"INTAKE: E-101 P-101", "Main Area:", "SEPARATION: T-201 V-201"}))
        << "the user's own area stays though empty";

    ASSERT_EQ(m_shell->CloseProject(1), 1);
    ASSERT_EQ(Open("Sim"), 1);
    EXPECT_EQ(ShownAreas(), reloaded) << "reopened, the project shows what the reload showed";
}

TEST_F(SimulatorDataLoadTest, LoadDataAnsweredNoChangesNothing)
{
    OpenWithSample();
    const std::string project = WorkingFile("proj.tjq");
    const std::string process = WorkingFile("proc.d01");
    m_dialogs->AnswerNextBox(IDNO);
    EXPECT_EQ(m_shell->LoadSimulatorData(1), 1);
    const auto boxes = NewBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0], (std::pair<std::string, std::string>{"Load Simulator Data?", "Do you want to load the simulator data?"}));
    EXPECT_EQ(WorkingFile("proc.d01"), process);
    EXPECT_EQ(WorkingFile("proj.tjq"), project);
}

TEST_F(SimulatorDataLoadTest, AQuentaProcessFileIsCopiedOnlyWhenItReadsWhole)
{
    OpenWithSample();
    platform::SetCurrentFolder(Working("Sim"));
    m_shell->SetProjectInfoValue("Input File Format", "Tarvo Quenta");
    const std::string copied = m_sandbox.Path("case.d01");
    m_shell->SetProjectInfoValue("Input File", copied.c_str());
    const std::string process = WorkingFile("proc.d01");
    const std::string caseFile = "tjq-object-file 1\nR\tSimulation Case\nS\tc\tSimulator\tTarvo Quenta\nend\t1\t1\n";

    ASSERT_TRUE(platform::WriteFileAtomically(copied, caseFile.substr(0, caseFile.size() - 5)));
    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(m_shell->LoadSimulatorDataFile(nullptr, nullptr, 0, 1), 0) << "a truncated file is refused";
    EXPECT_EQ(WorkingFile("proc.d01"), process);

    ASSERT_TRUE(platform::WriteFileAtomically(copied, caseFile));
    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(m_shell->LoadSimulatorDataFile(nullptr, nullptr, 0, 1), 1);
    EXPECT_EQ(simfiles::ReadSlot("proc", "Simulation Case", "Simulator"), "Tarvo Quenta");
    EXPECT_FALSE(simfiles::HasRecord("proc", "FEED"));
}

} // namespace simulator_load_test
