// The diagrams worked with the mouse in the real program, in document coordinates: a block of the
// block flow diagram moved by press, drag and release (in slow steps, and with a fast flick whose
// one long step the event interpreter swallows) and a stream drawn between two symbols of the
// process flow diagram; each found in the saved project after the project was opened again.
#include "tests/e2e/main_window_script.h"
#include "tests/e2e/simulator_project.h"

#include "test_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <optional>
#include <utility>

namespace diagram_editing_run {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::Contains;
using testing::IsEmpty;

namespace fs = std::filesystem;

// The value of one slot of a record of an object file's text ("R\t<record>" lines, then
// "S\t<kind>\t<slot>\t<value>" lines), or nothing.
std::optional<std::string> SlotValue(const std::string& file, const std::string& record, const std::string& slot)
{
    std::istringstream in(file);
    bool inside = false;
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("R\t", 0) == 0) {
            inside = line.substr(2) == record;
            continue;
        }
        const std::string key = "\t" + slot + "\t";
        if (const std::size_t at = line.find(key); inside && line.rfind("S\t", 0) == 0 && at != std::string::npos)
            return line.substr(at + key.size());
    }
    return std::nullopt;
}

// A point "x,y,z" of a slot: its x and y.
std::optional<std::pair<int, int>> PointOf(const std::optional<std::string>& text)
{
    int x = 0, y = 0, z = 0;
    if (!text || std::sscanf(text->c_str(), "%d,%d,%d", &x, &y, &z) < 2)
        return std::nullopt;
    return std::pair{x, y};
}

Record Step(const char* name, int x, int y)
{
    return {name, std::to_string(x), std::to_string(y)};
}

// ---------------------------------------------------------------- the block flow diagram

constexpr const char* kFlashDrum = "V-201";
constexpr int kGridSlack = 6;

TEST(BlockFlowDiagramByMouse, ABlockMovedSlowlyAndByAFlickStaysMovedAfterSaveAndReopen)
{
    ProgramRun run;
    // The report with the exchanger design it names beside it, as shipped.
    const fs::path shipped = fs::path(VELMAR_DATA_DIR) / "samples" / "simulator";
    for (const char* file : {"plant.xml", "e101.xdq"})
        fs::copy_file(shipped / file, run.Root() / file);
    const fs::path report = run.Root() / "plant.xml";
    StoreSimulatorProject(run, report);
    // The saved scenario: its object files in one archive.
    const fs::path saved = run.ArchiveFolder() / "Sim" / "BaseCase" / "BaseCase.vzp";
    const auto blocks = [&saved] { return ArchivedFile(saved, "BLKDIG.tjq"); };

    // The first opening loads the report and lays the diagram out; it is saved as it was made.
    OpenProject(run, "Sim", "BaseCase");
    run.Step(Command(resources::ID_VIEW_BLOCK_FLOW_DIAGRAM))
        .Step({"report", "opened"})
        .Step(Command(resources::ID_PROJECT_SAVE))
        .Step({"close"});
    const ProgramReport first = run.Run();
    ASSERT_THAT(first.Problems(), IsEmpty());
    EXPECT_THAT(first.Values("opened", "window"), Contains("Sim (BaseCase) Block Flow Diagram\t1"));
    EXPECT_THAT(first.Values("opened", "placement"), Contains("Sim (BaseCase) Block Flow Diagram\t1"));
    const auto start = PointOf(SlotValue(blocks(), kFlashDrum, "Insertion Point"));
    ASSERT_TRUE(start) << blocks();
    // The stream to the hidden splitter ends at the right edge, with its arrow.
    EXPECT_EQ(SlotValue(blocks(), "5", "Status"), std::optional<std::string>("To Right"));
    EXPECT_EQ(SlotValue(blocks(), "5", "Sink Block"), std::nullopt);

    // Moved 60 right and 40 down in slow steps, then 30 more right with one flick.
    const auto [x, y] = *start;
    OpenProject(run, "Sim", "BaseCase");
    run.Step(Command(resources::ID_VIEW_BLOCK_FLOW_DIAGRAM))
        .Step(Step("press", x, y))
        .Step(Step("drag", x + 60, y + 40))
        .Step({"release"})
        .Step(Step("press", x + 60, y + 40))
        .Step({"drag", std::to_string(x + 90), std::to_string(y + 40), "1"})
        .Step({"release"})
        .Step({"box", kYes})   // the moves are saved
        .Step({"close"});
    const ProgramReport moved = run.Run();
    ASSERT_THAT(moved.Problems(), IsEmpty());

    // Opened again, the diagram is made anew from the saved project.
    OpenProject(run, "Sim", "BaseCase");
    run.Step(Command(resources::ID_VIEW_BLOCK_FLOW_DIAGRAM))
        .Step({"report", "reopened"})
        .Step({"box", kNo})
        .Step({"close"});
    const ProgramReport reopened = run.Run();
    ASSERT_THAT(reopened.Problems(), IsEmpty());
    EXPECT_THAT(reopened.Values("reopened", "window"), Contains("Sim (BaseCase) Block Flow Diagram\t1"));
    // The view snaps what it moves to its grid, a few units at the most.
    const auto end = PointOf(SlotValue(blocks(), kFlashDrum, "Insertion Point"));
    ASSERT_TRUE(end) << blocks();
    EXPECT_NEAR(end->first, x + 90, kGridSlack) << blocks();
    EXPECT_NEAR(end->second, y + 40, kGridSlack) << blocks();
}

// Zoomed in, a press on a block still takes the block under the pointer: the move lands in the
// saved project by the distance dragged in the document.
TEST(BlockFlowDiagramByMouse, ABlockMovedAfterZoomingInStaysMoved)
{
    constexpr int kZoomSteps = 5;
    ProgramRun run;
    const fs::path shipped = fs::path(VELMAR_DATA_DIR) / "samples" / "simulator";
    for (const char* file : {"plant.xml", "e101.xdq"})
        fs::copy_file(shipped / file, run.Root() / file);
    StoreSimulatorProject(run, run.Root() / "plant.xml");
    const fs::path saved = run.ArchiveFolder() / "Sim" / "BaseCase" / "BaseCase.vzp";
    const auto blocks = [&saved] { return ArchivedFile(saved, "BLKDIG.tjq"); };

    OpenProject(run, "Sim", "BaseCase");
    run.Step(Command(resources::ID_VIEW_BLOCK_FLOW_DIAGRAM)).Step(Command(resources::ID_PROJECT_SAVE)).Step({"close"});
    ASSERT_THAT(run.Run().Problems(), IsEmpty());
    const auto start = PointOf(SlotValue(blocks(), kFlashDrum, "Insertion Point"));
    ASSERT_TRUE(start) << blocks();

    const auto [x, y] = *start;
    OpenProject(run, "Sim", "BaseCase");
    run.Step(Command(resources::ID_VIEW_BLOCK_FLOW_DIAGRAM));
    for (int i = 0; i < kZoomSteps; ++i)
        run.Step(Command(resources::ID_ZOOM_IN));
    run.Step(Step("press", x, y)).Step(Step("drag", x + 60, y + 40)).Step({"release"}).Step({"box", kYes}).Step({"close"});
    ASSERT_THAT(run.Run().Problems(), IsEmpty());

    const auto end = PointOf(SlotValue(blocks(), kFlashDrum, "Insertion Point"));
    ASSERT_TRUE(end) << blocks();
    EXPECT_NEAR(end->first, x + 60, kGridSlack) << blocks();
    EXPECT_NEAR(end->second, y + 40, kGridSlack) << blocks();
}

// ---------------------------------------------------------------- the process flow diagram

constexpr const char* kStripper = "DTW TRAYED    STRIPPER";
constexpr const char* kPump = "DCP CENTRIF   FEED PUMP";

// A component's place in the process flow diagram as its project object keeps it (the top-left
// of its symbol): the meta slot "#vl#dwg<TAB>1<TAB>point" of its "#vl#" record, "x\ny".
std::optional<std::pair<int, int>> PlaceInTheFlowDiagram(const std::string& projectFile, const char* component)
{
    const auto text = SlotValue(projectFile, std::string("#vl#") + component, "#vl#dwg\\t1\\tpoint");
    double x = 0, y = 0;
    if (!text || std::sscanf(text->c_str(), "%lf\\n%lf", &x, &y) != 2)
        return std::nullopt;
    return std::pair{static_cast<int>(x), static_cast<int>(y)};
}

TEST(ProcessFlowDiagramByMouse, AStreamDrawnFromTheStrippersBottomsToThePumpsSuctionIsKept)
{
    ProgramRun run;
    const fs::path saved = run.ArchiveFolder() / "Sample" / "BaseCase" / "BaseCase.vzp";
    const auto project = [&saved] { return ArchivedFile(saved, "proj.tjq"); };
    OpenProject(run, "Sample", "BaseCase");
    run.Step(Command(resources::ID_VIEW_PROCESS_FLOW_DIAGRAM))
        .Step({"box", kYes})   // the places the opening wrote are saved
        .Step({"close"});
    ASSERT_THAT(run.Run().Problems(), IsEmpty());
    const auto stripper = PlaceInTheFlowDiagram(project(), kStripper);
    const auto pump = PlaceInTheFlowDiagram(project(), kPump);
    ASSERT_TRUE(stripper && pump) << project();

    // The ports, from the symbols' tables: the tower's bottoms at (15, 120), the middle of its
    // foot, the pump's suction at (0, 20); a click within 20 units of a port takes it.
    constexpr int kTowerWidth = 30, kTowerHeight = 4 * kTowerWidth;
    const std::pair<int, int> bottoms{stripper->first + kTowerWidth / 2, stripper->second + kTowerHeight};
    const std::pair<int, int> suction{pump->first, pump->second + 20};
    OpenProject(run, "Sample", "BaseCase");
    run.Step(Command(resources::ID_VIEW_PROCESS_FLOW_DIAGRAM))
        .Step({"drive"})
        .Step({"type", "1000", "RECYCLE"})
        .Step({"click", kOk})
        .Step({"end"})
        .Step(Command(resources::ID_ADD_STREAM))
        .Step(Step("press", bottoms.first, bottoms.second))
        .Step({"release"})
        .Step(Step("press", suction.first, suction.second))
        .Step({"release"})
        .Step({"box", kYes})
        .Step({"close"});
    ASSERT_THAT(run.Run().Problems(), IsEmpty());

    OpenProject(run, "Sample", "BaseCase");
    run.Step(Command(resources::ID_VIEW_PROCESS_FLOW_DIAGRAM)).Step({"report", "reopened"}).Step({"box", kNo}).Step({"close"});
    ASSERT_THAT(run.Run().Problems(), IsEmpty());
    const std::string ends = "#vl##vl#stream#3105#RECYCLE";
    EXPECT_EQ(SlotValue(project(), ends, "#vl#conn\\tInlet"), std::optional<std::string>(std::string(kStripper) + "\\n1705\\nBottoms"))
        << project();
    EXPECT_EQ(SlotValue(project(), ends, "#vl#conn\\tOutlet"), std::optional<std::string>(std::string(kPump) + "\\n1705\\nSuction"));
}

} // namespace diagram_editing_run
