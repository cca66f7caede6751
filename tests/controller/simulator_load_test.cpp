// Loading simulator data into a project: the read each report takes by simulator and extension,
// the sample read at the first open of a simulator project, and the loads that must change
// nothing (a refused report, the excluded format, another simulator's report) or keep what the
// user chose to keep (a reload answered No).
#include "tests/controller/lifecycle_fixture.h"
#include "tests/controller/idle_workspace_tabs.h"
#include "tests/controller/objtree_fixture.h"
#include "tests/controller/simulator_files.h"

#include "controller/projectfileinfo.h"
#include "controller/simulatorreadpath.h"
#include "controller/zovshell.h"
#include "controller/basisops.h"
#include "controller/simulatorops.h"
#include "imports/list/idlist.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/base_object/slot.h"
#include "imports/project_model/simcase.h"
#include "imports/project_model/stream.h"
#include "imports/status_bar/statusbar.h"
#include "test_paths.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

namespace simulator_load_test {

using simreadpath::ChooseReadPath;
using simreadpath::ReadPath;

// The general part of the failure box; the particular reason follows it after an empty line.
constexpr const char* kLoadFailedText =
    "There was an error reading the simulator file, no data has been loaded. Please run and save the simulator "
    "file again in a more recent version.";
// Just the opening of a longer question, so it is compared with the start of the box's text.
constexpr const char* kReloadQuestionStart = "Would you like the system to do all of the following?";

TEST(SimulatorReadPath, EachSimulatorAndExtensionTakesItsRead)
{
    struct Case
    {
        int code;
        const char* path;
        ReadPath read;
    };
    // The extension is compared without case, and the same one can lead to different reads: ".d01"
    // is copied for code 4 but goes to the report loader for 1, 5 and 6. A dot counts only inside
    // the file name and after some text, so "/r/.d01" and "/r.d01/plant" have no extension. An
    // empty path, or one that starts with a line break, is not read.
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
    // Both getters hand out the same bars object, which the frame owns; callers must not keep it
    // longer than the window.
    ZovWorkspaceTabs* GetExplorerTabs() override { return &m_bars; }
    ZovWorkspaceTabs* GetBasisTabs() override { return &m_bars; }

private:
    IdleWorkspaceTabs m_bars;
};

// Opens a project bound to a copy of the sample report and gives the tests views of the result:
// the working files as text, the streams through a project object, the areas through the tree, and
// the message boxes since the last look. Tests that check the tree first call for a main window;
// the others use the shell the base fixture made.
class SimulatorDataLoadTest : public LifecycleTest
{
protected:
    void TearDown() override
    {
        // Set only in tests that asked for a main window. The project closes while the window
        // still exists, then the shell goes because it holds the window's handle, then the
        // application lets go of the pointer, and the window is destroyed last.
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
        // Call this before opening a project: it replaces the shell made by the base fixture, and
        // whatever that one had open would go with it.
        m_app = std::make_unique<CWinApp>();
        // Held as a raw pointer and given up through DestroyWindow in TearDown; it is not deleted
        // here.
        m_frame = new FrameWithIdleBars;
        ASSERT_TRUE(m_frame->Create(nullptr, "Main"));
        m_app->m_pMainWnd = m_frame;
        m_shell = std::make_unique<ZovShell>(m_frame->GetSafeHwnd(), nullptr);
        // The frame can learn its shell only now, since the shell needs the handle of a window
        // that already exists.
        m_frame->m_shell = m_shell.get();
    }
    // A stored simulator scenario whose input file is a copy of the sample report, opened: the
    // first open reads the report.
    void OpenWithSample(const char* format = "Tarvo Plus")
    {
        // The tests rewrite the report, so they work on a copy in the sandbox and leave the
        // shipped sample alone.
        m_report = m_sandbox.Path("plant.xml");
        ASSERT_TRUE(CopyFile((std::string(VELMAR_DATA_DIR) + "/samples/simulator/plant.xml").c_str(),
                                       m_report.c_str(), FALSE));
        // The report names the preheater's exchanger design beside it.
        ASSERT_TRUE(CopyFile((std::string(VELMAR_DATA_DIR) + "/samples/simulator/e101.xdq").c_str(),
                             platform::PathJoin(platform::FolderOf(m_report), "e101.xdq").c_str(), FALSE));
        const std::string folder = StoreWithMainArea("Sim", "US_Metric");
        // WriteRecord takes bare file names, which resolve against the current folder. So the
        // stored project's folder is made current for the two records below, and the sandbox root
        // again before the open.
        platform::SetCurrentFolder(folder);
        // Both slots must be stored before the project is opened, because the first open reads the
        // report they name.
        simfiles::WriteRecord("projinfo", "Project Information",
                              {{"Input File Format", format}, {"Input File", m_report}});
        simfiles::WriteRecord("map", "Mapped Models (Source-VELMAR)");
        platform::SetCurrentFolder(m_sandbox.Root().string());
        ASSERT_EQ(Open("Sim"), 1);
        // Skips the boxes shown while opening, so NewBoxes gives a test just those it caused
        // itself.
        m_seen = m_dialogs->Boxes().size();
    }
    // The boxes shown since the last call, as caption and text.
    std::vector<std::pair<std::string, std::string>> NewBoxes()
    {
        std::vector<std::pair<std::string, std::string>> boxes;
        // Moves m_seen along, so a box is given once and a second call without new boxes answers
        // an empty list.
        for (; m_seen < m_dialogs->Boxes().size(); ++m_seen)
            boxes.emplace_back(m_dialogs->Boxes()[m_seen].caption.str(), m_dialogs->Boxes()[m_seen].text.str());
        return boxes;
    }
    std::string WorkingFile(const char* name) const
    {
        // A missing file gets a text of its own, so one that vanishes or appears between two calls
        // shows up as a difference.
        return platform::ReadWholeFile(platform::PathJoin(Working("Sim"), name)).value_or("<missing>");
    }
    std::vector<std::string> StreamNames() const
    {
        // Builds a project object of its own instead of asking the shell, so the names do not
        // depend on what the shell keeps.
        CvlProject project(0, "Sim", "BaseCase");
        // The caller owns the list, and no list at all gives no names.
        std::unique_ptr<CvlObjectInfoList> streams(project.GetStreams(3005));
        std::vector<std::string> names;
        for (int i = 0; streams && i < streams->GetCount(); ++i)
            names.push_back(streams->At(i)->ObjectName().str());
        return names;
    }
    // Reads whichever slot is asked for: the tests use it for "From Block" and "To Block" and also
    // for "FLUID CLASS". A slot without a value gives an empty text.
    std::string StreamEnd(const char* stream, const char* slot) const
    {
        CvlProject project(0, "Sim", "BaseCase");
        CvlStream line(stream, 3005, &project);
        CString value;
        line.GetValue(slot, value);
        return value.str();
    }
    // Writes to the path the project already names as its input file, so the next load finds the
    // new text without a change to the project information.
    void ReplaceReport(const std::string& text) { ASSERT_TRUE(platform::WriteFileAtomically(m_report, text)); }
    // The areas the tree shows under the project, each as its shown name and its blocks, sorted.
    std::vector<std::string> ShownAreas() const
    {
        // An area with blocks becomes a line such as "FEED: E-101 P-101", and an empty one ends at
        // the colon, as in "Main Area:".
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
            // Blocks are sorted within their area and the areas among themselves below, so the
            // order in which the tree holds them cannot fail a comparison.
            std::sort(names.begin(), names.end());
            for (const std::string& name : names)
                text += " " + name;
            shown.push_back(text);
        }
        std::sort(shown.begin(), shown.end());
        return shown;
    }

    std::string m_report;
    // Index of the first box that NewBoxes has not given out yet.
    std::size_t m_seen = 0;
    std::unique_ptr<CWinApp> m_app;
    FrameWithIdleBars* m_frame = nullptr;
};

TEST_F(SimulatorDataLoadTest, TheSampleIsReadAtTheFirstOpenWithItsBlocksAndStreams)
{
    OpenWithSample();
    // ReadSlot opens "proc" by its bare name, so the working copy's folder has to be current.
    platform::SetCurrentFolder(Working("Sim"));
    // A value with a unit is held as two lines, the number and then the unit.
    EXPECT_EQ(simfiles::ReadSlot("proc", "E-101", "DUTY"), "1250\nKW");
    EXPECT_EQ(simfiles::ReadSlot("proc", "T-201", "ITEM MODEL"), "COLUMN");
    EXPECT_EQ(StreamNames(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "7", "LPS-1", "CW-1"}));
    // Stream 2 runs from the pump block to the exchanger block, which shows that both ends were
    // taken from the report.
    EXPECT_EQ(StreamEnd("2", "From Block"), "P-101");
    EXPECT_EQ(StreamEnd("2", "To Block"), "E-101");
    EXPECT_EQ(m_shell->IsSimulatorDataLoaded(), 1);
    const ProjectFileInfo& info = m_shell->GetProjectFileInfo();
    ASSERT_EQ(info.sections.size(), 2u);
    EXPECT_EQ(info.sections[0].name, "FEED");
}

// Three loads fail one after another in the same project. Both files are compared with their first
// state after each, so harm done by an earlier load cannot hide behind a later one.
TEST_F(SimulatorDataLoadTest, LoadsThatFailLeaveProjectAndProcessFilesAsTheyWere)
{
    OpenWithSample();
    const std::string project = WorkingFile("proj.tjq");
    const std::string process = WorkingFile("proc.d01");
    platform::SetCurrentFolder(Working("Sim"));

    // A refused report: the reason follows the general text.
    ReplaceReport("<?xml version=\"1.0\"?>\n<simulationCase simulator=\"Tarvo Plus\">\n<pump/>\n</simulationCase>\n");
    // Answers are used up in the order the boxes appear: the reload question comes first, the
    // failure second.
    m_dialogs->AnswerNextBox(IDYES);   // delete vanished mappings
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::SimulatorOps::LoadSimulatorDataInteractive(*m_shell, nullptr, nullptr), 0);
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
    EXPECT_EQ(ZovShell::SimulatorOps::LoadSimulatorDataFile(*m_shell, nullptr, nullptr, 0, 1), 0);
    // The one box is the reload question; this refusal shows no message of its own through
    // LoadSimulatorDataFile.
    EXPECT_EQ(NewBoxes().size(), 1u);
    EXPECT_EQ(WorkingFile("proc.d01"), process);
    EXPECT_EQ(WorkingFile("proj.tjq"), project);

    // Another simulator's report reaches the report check, which names both simulators.
    m_shell->SetProjectInfoValue("Input File Format", "Tarvo Quenta");
    // The report is well formed and names Tarvo Plus while the project now says Tarvo Quenta, so
    // it is the mismatch that stops the load. The message puts the report's full name beside the
    // shorter "Quenta".
    ReplaceReport("<?xml version=\"1.0\"?>\n<simulationCase simulator=\"Tarvo Plus\"/>\n");
    m_dialogs->AnswerNextBox(IDYES);
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::SimulatorOps::LoadSimulatorDataFile(*m_shell, nullptr, nullptr, 0, 1), 0);
    boxes = NewBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1], (std::pair<std::string, std::string>{
                            "Simulator Report Error", "You are trying to load a 'Tarvo Plus' report in an 'Quenta' project"}));
    EXPECT_EQ(WorkingFile("proc.d01"), process);
    EXPECT_EQ(WorkingFile("proj.tjq"), project);
    // Still the sample's nine streams after three failed loads.
    EXPECT_EQ(StreamNames().size(), 9u);
}

TEST_F(SimulatorDataLoadTest, AReloadAnsweredNoKeepsTheMappingProcessFileAndTheStreams)
{
    OpenWithSample();
    platform::SetCurrentFolder(Working("Sim"));
    // Planted as a witness: the record survives a reload answered No and is gone after one
    // answered Yes.
    simfiles::WriteRecord("zovproc", "PREMAP#T-201", {{"roles", "tower"}});
    std::string next = *platform::ReadWholeFile(m_report);
    const std::size_t lastStream = next.find("  <stream name=\"7\"");
    const std::string streamEnd = "</stream>\n";
    // Cuts stream 7 out of the report, from its indented opening tag to the end of its closing
    // line. The search for the closing tag starts at the stream itself, so the end of an earlier
    // stream is not taken.
    next.erase(lastStream, next.find(streamEnd, lastStream) + streamEnd.size() - lastStream);
    ReplaceReport(next);

    m_dialogs->AnswerNextBox(IDNO);
    // No refuses the deletions but not the load, so the answer is still 1.
    EXPECT_EQ(ZovShell::SimulatorOps::LoadSimulatorDataFile(*m_shell, nullptr, nullptr, 0, 1), 1);
    EXPECT_TRUE(simfiles::HasRecord("zovproc", "PREMAP#T-201"));
    // Stream 7 is no longer in the report, yet the project keeps all nine.
    EXPECT_EQ(StreamNames().size(), 9u) << "no stream deleted";

    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(ZovShell::SimulatorOps::LoadSimulatorDataFile(*m_shell, nullptr, nullptr, 0, 1), 1);
    EXPECT_FALSE(simfiles::HasRecord("zovproc", "PREMAP#T-201"));
    // The same report answered Yes drops stream 7 and leaves eight.
    EXPECT_EQ(StreamNames(), (std::vector<std::string>{"1", "2", "3", "4", "5", "6", "LPS-1", "CW-1"}));
}

// A reload whose report names a section anew shows the new section's area with its blocks at
// once, and the area the old section left empty is gone from tree and project: reopened, the
// project shows the same.
TEST_F(SimulatorDataLoadTest, AReloadShowsARenamedSectionAndNotTheAreaItLeftEmpty)
{
    // Has to come before the open, since it replaces the shell.
    GiveTheShellAMainWindow();
    OpenWithSample();
    const std::vector<std::string> before = ShownAreas();
    // Makes sure that the section to be renamed is really shown at the start; otherwise its
    // absence later would prove nothing.
    ASSERT_NE(std::find(before.begin(), before.end(), "FEED: E-101 P-101"), before.end());
    std::string next = *platform::ReadWholeFile(m_report);
    const std::string feed = "<section name=\"FEED\">";
    // Only the section's name changes, so the same two blocks must turn up under INTAKE.
    next.replace(next.find(feed), feed.size(), "<section name=\"INTAKE\">");
    ReplaceReport(next);

    // LoadSimulatorData asks whether to load before the reload question, so this way in needs two
    // answers where LoadSimulatorDataFile needs one.
    m_dialogs->AnswerNextBox(IDYES);   // load the simulator data
    m_dialogs->AnswerNextBox(IDYES);   // delete vanished mappings
    ASSERT_EQ(m_shell->LoadSimulatorData(1), 1);
    const std::vector<std::string> reloaded = ShownAreas();
    // FEED is gone because the reload emptied it, while "Main Area" was empty before and is kept.
    EXPECT_EQ(reloaded, (std::vector<std::string>{"INTAKE: E-101 P-101", "Main Area:", "SEPARATION: T-201 V-201"}))
        << "the user's own area stays though empty";

    // The reopened project builds its tree anew, which would bring FEED back if the reload had
    // removed the area from the tree alone.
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
    // Answers 1 although nothing was loaded: declining is not a failure, so the unchanged files
    // below are what shows that the load was left out.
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
    // A small but whole process file: a heading, one record with one slot, and a closing line that
    // starts with "end".
    const std::string caseFile = "tjq-object-file 1\nR\tSimulation Case\nS\tc\tSimulator\tTarvo Quenta\nend\t1\t1\n";

    // Drops the last five characters, two tabs, two digits and the line break, so the closing line
    // is left as a bare "end" and the file no longer reads whole.
    ASSERT_TRUE(platform::WriteFileAtomically(copied, caseFile.substr(0, caseFile.size() - 5)));
    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(ZovShell::SimulatorOps::LoadSimulatorDataFile(*m_shell, nullptr, nullptr, 0, 1), 0) << "a truncated file is refused";
    EXPECT_EQ(WorkingFile("proc.d01"), process);

    ASSERT_TRUE(platform::WriteFileAtomically(copied, caseFile));
    m_dialogs->AnswerNextBox(IDYES);
    EXPECT_EQ(ZovShell::SimulatorOps::LoadSimulatorDataFile(*m_shell, nullptr, nullptr, 0, 1), 1);
    EXPECT_EQ(simfiles::ReadSlot("proc", "Simulation Case", "Simulator"), "Tarvo Quenta");
    // The copy replaces the process file instead of adding to it, so the sections of the sample
    // are gone.
    EXPECT_FALSE(simfiles::HasRecord("proc", "FEED"));
}

// Every step after the read gives the model what it develops from the simulation: the unit
// operations' ids hidden, the preheater's design read into its block, the streams' fluid
// classes and utilities, the raw-material and product streams, the blocks' streams, and the
// raw-material, product and utility specifications. A reload keeps the unit costs the estimator
// gave the streams.
TEST_F(SimulatorDataLoadTest, TheStepsAfterTheReadDevelopTheModelsDataFromTheSimulation)
{
    OpenWithSample();
    platform::SetCurrentFolder(Working("Sim"));
    {
        const CvlSimCase simCase(0, "Sim", "BaseCase");
        for (const char* block : {"P-101", "E-101", "V-201", "T-201"}) {
            const CvlSimCaseObject unit(block, VL_CLASS_BLOCK, simCase);
            CvlFacet hidden;
            // Asserted, because the value checked next means nothing when the facet is not there.
            ASSERT_TRUE(unit.GetFacet("__UNITOP_GUID", "Hidden", hidden)) << block;
            EXPECT_EQ(hidden.Integer(), 1) << block;
        }
    }
    struct Slot
    {
        const char* file;
        const char* record;
        const char* slot;
        const char* value;
    };
    // Multi-line values are either a number with its unit or a list: "2\nLPS-1" is two inlet
    // streams, a process stream and a utility. The flows also agree with each other, as the
    // products' 12900 and 24000 add up to the raw material's 36900 KG/H.
    const Slot slots[] = {
        {"proc", "E-101", "AREA", "92.0\nM2"},   // the design's area over the simulation's
        {"proc", "E-101", "NUMBER OF TUBES", "240"},
        {"proc", "Simulator Utilities", "Low Pressure Steam", "LPS-1"},
        {"proc", "Simulator Utilities", "Cooling Water", "CW-1"},
        {"proc", "Raw Material Streams", "1", "36900\nKG/H"},
        {"proc", "Product Streams", "6", "12900\nKG/H"},
        {"proc", "Product Streams", "7", "24000\nKG/H"},
        {"proc", "P-101", "INLET STREAMS", "1"},
        {"proc", "E-101", "INLET STREAMS", "2\nLPS-1"},
        {"proc", "T-201", "OUTLET STREAMS", "6\n7"},
        {"RAW", "Raw Material Specifications", "Stream Count", "1"},
        {"RAW", "Raw Material Specifications", "Stream 1", "1"},
        {"RAW", "Raw Material Specifications", "Stream 1 Flow Rate", "36900\nKG/H"},
        {"RAW", "Raw Material Specifications", "Stream 1 Fluid Class", "LIQUID"},
        {"PROD", "Product Specifications", "Stream Count", "2"},
        {"PROD", "Product Specifications", "Stream 1 Fluid Class", "VAPOR"},
        {"PROD", "Product Specifications", "Stream 2", "7"},
        {"UTILITY", "Process Utilities Description", "Electricity", "0.08\nUSD/KWH"},
        {"UTILITY", "Process Utilities Description", "Low Pressure Steam", "0.018\nUSD/KG"},
        {"UTILITY", "Process Utilities Description", "Cooling Water", "0.03\nUSD/M3"},
    };
    for (const Slot& slot : slots)
        EXPECT_EQ(simfiles::ReadSlot(slot.file, slot.record, slot.slot), slot.value) << slot.record << " " << slot.slot;
    EXPECT_EQ(StreamEnd("1", "FLUID CLASS"), "LIQUID");
    EXPECT_EQ(StreamEnd("LPS-1", "FLUID CLASS"), "") << "a utility stream is not classified";

    // Plays the estimator by adding a unit cost to the stream's specification. The count and the
    // stream's name are written with it, so the cost belongs to stream 1.
    simfiles::WriteRecord("RAW", "Raw Material Specifications",
                          {{"Stream Count", "1"}, {"Stream 1", "1"}, {"Stream 1 Unit Cost", "0.5\nUSD/KG"}});
    m_dialogs->AnswerNextBox(IDYES);   // delete vanished mappings
    ASSERT_EQ(ZovShell::SimulatorOps::LoadSimulatorDataFile(*m_shell, nullptr, nullptr, 0, 1), 1);
    // The reload develops the specifications again, and must carry the cost over while the flow
    // rate stays right beside it.
    EXPECT_EQ(simfiles::ReadSlot("RAW", "Raw Material Specifications", "Stream 1 Unit Cost"), "0.5\nUSD/KG");
    EXPECT_EQ(simfiles::ReadSlot("RAW", "Raw Material Specifications", "Stream 1 Flow Rate"), "36900\nKG/H");
}

// A step after the read that cannot do its work (here the preheater's design is gone) names
// itself in "Load Failed", and every file the load touched is as it was before.
TEST_F(SimulatorDataLoadTest, AStepThatFailsNamesItselfAndLeavesTheProjectAsItWas)
{
    OpenWithSample();
    // The files whose text is recorded before the load and must match afterwards: the project, the
    // process file, the three specification files and the mapping.
    const std::vector<const char*> files = {"proj.tjq", "proc.d01", "RAW.tjq", "PROD.tjq", "UTILITY.tjq", "map.tjq"};
    std::vector<std::string> before;
    for (const char* file : files)
        before.push_back(WorkingFile(file));
    platform::SetCurrentFolder(Working("Sim"));
    // The first open has already read the design, so it is the reload that misses it. The report
    // itself is still good, which lets the load get past the read and fail in a later step.
    ASSERT_TRUE(DeleteFile(platform::PathJoin(platform::FolderOf(m_report), "e101.xdq").c_str()));

    m_dialogs->AnswerNextBox(IDYES);   // delete vanished mappings
    m_dialogs->AnswerNextBox(IDOK);
    EXPECT_EQ(ZovShell::SimulatorOps::LoadSimulatorDataInteractive(*m_shell, nullptr, nullptr), 0);
    const auto boxes = NewBoxes();
    ASSERT_EQ(boxes.size(), 2u);
    EXPECT_EQ(boxes[1].first, "Load Failed");
    // The message is checked in two parts, because the design's folder in between depends on the
    // sandbox.
    EXPECT_NE(boxes[1].second.find("The load stopped while marking the unit operations. The exchanger design \""),
              std::string::npos)
        << boxes[1].second;
    EXPECT_NE(boxes[1].second.find("e101.xdq\" of the block \"E-101\" cannot be found."), std::string::npos);
    // The status bar must not claim a finished load after one that was undone.
    EXPECT_NE(status_last_text(), "Completed loading the simulator data file and waiting for user input.");
    for (std::size_t i = 0; i < files.size(); ++i)
        EXPECT_EQ(WorkingFile(files[i]), before[i]) << files[i];
    // The streams are counted through a project object too, so the undoing is checked in the model
    // as well as in the files.
    EXPECT_EQ(StreamNames().size(), 9u);
}

// The WinGEMS translation writes each block's parameters into the slots the shipped table names
// for the block's model and option (the option's own, else the model's general one), with the
// table's units; a value not given is said and the rest is still written.
TEST_F(SimulatorDataLoadTest, TheWinGemsTranslationWritesTheParametersTheTableNames)
{
    OpenWithSample();
    platform::SetCurrentFolder(Working("Sim"));
    // The translation takes its blocks from this record, so both digesters must be listed here as
    // well as having records of their own.
    simfiles::WriteRecord("proc", "_other_object_", {{"__CLASS_ID__", "205"}, {"D-1", ""}, {"D-2", ""}});
    // The two blocks differ in PARAMETER 1, and the slots checked differ with it: COOK TEMPERATURE
    // for D-1 and TEMPERATURE for D-2. D-2 is given neither a temperature nor a time.
    simfiles::WriteRecord("proc", "D-1",
                          {{"ITEM MODEL", "DIGESTER"}, {"PARAMETER 1", "1"}, {"PARAMETER TEMP", "165\nC"},
                           {"PARAMETER TIME", "2.5"}});
    simfiles::WriteRecord("proc", "D-2", {{"ITEM MODEL", "DIGESTER"}, {"PARAMETER 1", "7"}});
    m_dialogs->AnswerNextBox(IDOK);
    // Answers 1 even though D-2 lacks a value: a missing parameter is told to the user and does
    // not fail the translation.
    EXPECT_EQ(ZovShell::BasisOps::TranslateWinGemsParameters(*m_shell, "proc"), 1);
    // The number is written with six decimals and the unit as the table spells it, so "165\nC"
    // becomes "165.000000\nDEG C". The time came without a unit and gets H.
    EXPECT_EQ(simfiles::ReadSlot("proc", "D-1", "COOK TEMPERATURE"), "165.000000\nDEG C");
    EXPECT_EQ(simfiles::ReadSlot("proc", "D-1", "COOK TIME"), "2.500000\nH");
    EXPECT_EQ(simfiles::ReadSlot("proc", "D-2", "TEMPERATURE"), "");
    const auto boxes = NewBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    // One box tells what is missing, naming the block and then the parameter.
    EXPECT_EQ(boxes[0].second, "Value not given for\nD-2\nTEMP");
    EXPECT_EQ(status_last_text(), "Completed parameters translation");

    // Without blocks outside the sections there is nothing to translate.
    m_dialogs->AnswerNextBox(IDOK);
    ASSERT_TRUE(_vl_ld_32("proc"));
    // Takes the two blocks off the list but leaves the record and its class slot, so the second
    // call meets a list without blocks, not a missing record.
    ASSERT_TRUE(_vl_ld_24("proc", "_other_object_", "D-1") && _vl_ld_24("proc", "_other_object_", "D-2"));
    ASSERT_TRUE(_vl_ld_34("proc"));
    // Unlike a missing value, an empty list makes the call answer 0 and show an error box.
    EXPECT_EQ(ZovShell::BasisOps::TranslateWinGemsParameters(*m_shell, "proc"), 0);
    EXPECT_EQ(NewBoxes().back().second, "An error occurred in processing an object file GEM2-11");
}

} // namespace simulator_load_test
