// Loading simulator data into a project: the read each report takes by simulator and extension,
// the sample read at the first open of a simulator project, and the loads that must change
// nothing (a refused report, the excluded format, another simulator's report) or keep what the
// user chose to keep (a reload answered No).
#include "tests/controller/lifecycle_fixture.h"
#include "tests/controller/simulator_files.h"

#include "controller/simulatorreadpath.h"
#include "controller/zovshell.h"
#include "imports/project_model/project.h"
#include "imports/project_model/stream.h"
#include "test_paths.h"

#include <gtest/gtest.h>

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

class SimulatorDataLoadTest : public LifecycleTest
{
protected:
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

    std::string m_report;
    std::size_t m_seen = 0;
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
