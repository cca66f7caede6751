// The real program, started offscreen and driven as a user drives it: what its main window shows
// when a project is opened, listed, evaluated, saved, closed, reopened from the recent list and
// created from a template, and what it leaves of the installed data.
#include "tests/e2e/main_window_script.h"

#include "test_paths.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>

namespace {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

namespace fs = std::filesystem;

// The dialog a new project shows.
constexpr const char* kSpecificationsEditor = "3130";

// The tool that stores a generated project of pumps for the run's user.
constexpr const char* kLargeProjectMaker = "make_large_project/velmar_make_large_project";

const std::vector<std::string> kNoProjectMenus = {"File", "View", "Tools", "Help"};
const std::vector<std::string> kProjectMenus = {"File", "Run", "View", "Tools", "Window", "Help"};

std::vector<std::string> GoldenLines(const std::string& name)
{
    std::ifstream file(fs::path(VELMAR_TEST_DATA_DIR) / "e2e" / name);
    std::vector<std::string> lines;
    for (std::string line; std::getline(file, line);)
        if (!line.empty())
            lines.push_back(line);
    return lines;
}

// Each row's cells joined by tabs, so that a golden holds one row a line.
std::vector<std::string> RowLines(const std::vector<e2e::Record>& rows)
{
    std::vector<std::string> lines;
    for (const e2e::Record& row : rows) {
        std::string line;
        for (std::size_t i = 0; i < row.size(); ++i)
            line += (i ? "\t" : "") + row[i];
        lines.push_back(line);
    }
    return lines;
}

std::vector<std::string> Column(const std::vector<e2e::Record>& rows, std::size_t column)
{
    std::vector<std::string> cells;
    for (const e2e::Record& row : rows)
        cells.push_back(column < row.size() ? row[column] : std::string("<missing>"));
    return cells;
}

TEST(ProgramWindow, ShowsTheOpenedProjectAndTakesItDownWhenClosed)
{
    ProgramRun run;
    run.Step({"report", "start"});
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"report", "opened"});
    ListProject(run, "Sample (BaseCase)");
    run.Step({"report", "listed"})
        .Step({"box", kNo})
        .Step(Command(resources::ID_PROJECT_CLOSE))
        .Step({"report", "closed"})
        .Step({"popup", "0"})
        .Step(Command(ID_FILE_MRU_FILE1))
        .Step({"report", "reopened"})
        .Step({"box", kNo})
        .Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;

    EXPECT_THAT(report.Values("start", "menu"), ElementsAreArray(kNoProjectMenus));
    EXPECT_THAT(report.Values("start", "title"), ElementsAre(StartsWith("Tarvo Velmar Plexo")));

    EXPECT_THAT(report.Values("opened", "menu"), ElementsAreArray(kProjectMenus));
    EXPECT_THAT(report.Values("opened", "title"), ElementsAre(StartsWith("Sample (BaseCase) - Tarvo Velmar Plexo")));
    EXPECT_THAT(report.Values("opened", "window"), ElementsAre(std::string(kListWindow) + "\t1"));
    EXPECT_THAT(report.Tree("opened", kProjectView), ElementsAreArray(GoldenLines("sample_project_view.txt")));
    EXPECT_THAT(report.Tree("opened", kProcessView), ElementsAre("0\tSample (BaseCase) - Process View"));

    const auto rows = report.Rows("listed", kListWindow);
    EXPECT_THAT(Column(rows, 2), ElementsAre("FEED DRUM", "FEED PUMP", "FEED HEATER", "STRIPPER", "AIR COMPRESSOR"));
    EXPECT_THAT(Column(rows, 12), ElementsAre("Main Area", "Main Area", "Main Area", "Utilities Area", "Utilities Area"));
    EXPECT_THAT(report.Values("listed", "status"), ElementsAre("The project contains 5 Project Components"));

    EXPECT_THAT(report.Values("closed", "menu"), ElementsAreArray(kNoProjectMenus));
    EXPECT_THAT(report.Values("closed", "title"), ElementsAre(StartsWith("Tarvo Velmar Plexo")));
    EXPECT_THAT(report.Values("closed", "window"), ElementsAre("Start Page\t1")) << "the start page, as at start-up";
    EXPECT_THAT(report.Tree("closed", kProjectView), IsEmpty());
    // The File menu lists the project just closed, and its entry opens it again.
    EXPECT_THAT(report.MenuItems(), testing::Contains(testing::AllOf(StartsWith("1 "), HasSubstr("Sample - BaseCase"))));
    EXPECT_THAT(report.Values("reopened", "title"), ElementsAre(StartsWith("Sample (BaseCase) - ")));
    EXPECT_THAT(report.Tree("reopened", kProjectView), ElementsAreArray(GoldenLines("sample_project_view.txt")));
    // The project views' private page folder goes with the program.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(run.Root() / "runtime"))
        EXPECT_THAT(entry.path().filename().string(), testing::Not(StartsWith("explorer-")));
}

TEST(ProgramWindow, EvaluatesSavesAndClosesWithoutTouchingTheInstalledSample)
{
    const fs::path installedSample = fs::path(VELMAR_DATA_DIR) / "sample_projects";
    const auto installedBefore = e2e::FolderContents(installedSample);
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    EvaluateProject(run);
    ListProject(run, "Sample (BaseCase)");
    run.Step({"report", "evaluated"})
        .Step(Command(resources::ID_PROJECT_SAVE))
        .Step({"box", kNo})
        .Step(Command(resources::ID_PROJECT_CLOSE));
    // What the save stored is there when the project is opened again.
    OpenProject(run, "Sample", "BaseCase");
    ListProject(run, "Sample (BaseCase)");
    run.Step({"report", "reopened"}).Step({"box", kNo}).Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;

    // Every component got its equipment cost, and the viewer was handed the capital cost report.
    const auto rows = report.Rows("evaluated", kListWindow);
    ASSERT_EQ(rows.size(), 5u);
    for (const std::string& cost : Column(rows, 6))
        EXPECT_GT(std::atof(cost.c_str()), 0.0) << cost;
    const std::string viewed = e2e::ReadFile(run.ViewedReport());
    EXPECT_THAT(viewed, HasSubstr("FEED DRUM"));
    EXPECT_THAT(viewed, HasSubstr("AIR COMPRESSOR"));

    EXPECT_EQ(Column(report.Rows("reopened", kListWindow), 6), Column(rows, 6));

    EXPECT_EQ(e2e::FolderContents(installedSample), installedBefore);
}

// The project opened and listed ("listed"), evaluated and listed again ("evaluated"), then
// closed ("closed"). An evaluation is no change of the user's: the close is given no answer,
// so a question it asked would be a problem of the run.
ProgramReport ListedBeforeAndAfterAnEvaluation(ProgramRun& run, const std::string& project)
{
    const std::string caption = project + " (BaseCase)";
    OpenProject(run, project, "BaseCase");
    ListProject(run, caption);
    run.Step({"report", "listed"});
    EvaluateProject(run);
    ListProject(run, caption);
    run.Step({"report", "evaluated"}).Step(Command(resources::ID_PROJECT_CLOSE)).Step({"report", "closed"}).Step({"close"});
    return run.Run();
}

// The run went as scripted, the close took the list down for the start page, and every cell of every row as listed
// and as evaluated is as the goldens "<golden>_list_rows.txt" and
// "<golden>_list_rows_evaluated.txt" hold it.
void ExpectRowsAsGoldens(const ProgramReport& report, const std::string& golden)
{
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_THAT(report.Values("closed", "window"), ElementsAre("Start Page\t1"));
    EXPECT_THAT(RowLines(report.Rows("listed", kListWindow)), ElementsAreArray(GoldenLines(golden + "_list_rows.txt")));
    EXPECT_THAT(RowLines(report.Rows("evaluated", kListWindow)),
                ElementsAreArray(GoldenLines(golden + "_list_rows_evaluated.txt")));
}

// Every cell of every list row, as opened and after an evaluation refreshed them, comes out as
// the goldens hold them; closing after the evaluation asks nothing.
TEST(ProgramWindow, ListsEveryCellOfEveryRowAsOpenedAndAsEvaluated)
{
    ProgramRun run;
    ExpectRowsAsGoldens(ListedBeforeAndAfterAnEvaluation(run, "Sample"), "sample");
}

// The same for a generated project of 1,000 pumps in ten areas, the size at which each row's
// own work shows.
TEST(ProgramWindow, ListsEveryRowOfAGeneratedThousandComponentProject)
{
    ProgramRun run;
    std::string output;
    ASSERT_EQ(run.RunTool(kLargeProjectMaker, {"Large", "1000"}, &output), 0) << output;
    ExpectRowsAsGoldens(ListedBeforeAndAfterAnEvaluation(run, "Large"), "large");
}

TEST(ProgramWindow, StartsWithTheProjectTheCommandLineNames)
{
    ProgramRun run;
    // A project given by its folder lies outside the archive folder, under a name of its own.
    const fs::path elsewhere = run.Root() / "elsewhere" / "Remote";
    fs::create_directories(elsewhere);
    fs::copy(fs::path(VELMAR_DATA_DIR) / "sample_projects" / "Sample", elsewhere, fs::copy_options::recursive);
    const std::vector<std::pair<std::string, std::string>> starts = {
        {"/IP\"Sample\"", "Sample (BaseCase)"},
        {"/IF\"" + (elsewhere / "BaseCase").string() + "\"", "Remote (BaseCase)"},
    };
    for (const auto& [argument, caption] : starts) {
        SCOPED_TRACE(argument);
        run.Step({"report", "start"}).Step({"box", kNo}).Step({"close"});
        const ProgramReport report = run.Run({argument});
        ASSERT_THAT(report.Problems(), IsEmpty());
        EXPECT_THAT(report.Values("start", "title"), ElementsAre(StartsWith(caption + " - Tarvo Velmar Plexo")));
        EXPECT_THAT(report.Values("start", "menu"), ElementsAreArray(kProjectMenus));
        const auto tree = report.Tree("start", kProjectView);
        ASSERT_FALSE(tree.empty());
        EXPECT_EQ(tree.front(), "0\t" + caption + " - Project View");
        EXPECT_EQ(tree.size(), GoldenLines("sample_project_view.txt").size());
    }
}

// A project the program stored (packed into its archives in the archive folder, no working copy)
// opens from the command line as the Open command opens it.
TEST(ProgramWindow, StartsWithAStoredProjectTheCommandLineNames)
{
    ProgramRun run;
    const fs::path stored = run.ArchiveFolder() / "Plant";
    fs::create_directories(stored);
    fs::copy(fs::path(VELMAR_DATA_DIR) / "sample_projects" / "Sample", stored, fs::copy_options::recursive);
    run.Step(Command(resources::ID_PROJECT_SAVE)).Step({"box", kNo}).Step(Command(resources::ID_PROJECT_CLOSE));
    run.Step({"close"});
    ASSERT_THAT(run.Run({"/IP\"Plant\""}).Problems(), IsEmpty());
    ASSERT_TRUE(fs::exists(stored / "BaseCase" / "BaseCase.vzp"));

    run.Step({"report", "start"}).Step({"box", kNo}).Step({"close"});
    const ProgramReport report = run.Run({"/IP\"Plant\""});
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_THAT(report.Values("start", "title"), ElementsAre(StartsWith("Plant (BaseCase) - Tarvo Velmar Plexo")));
    const auto tree = report.Tree("start", kProjectView);
    ASSERT_FALSE(tree.empty());
    EXPECT_EQ(tree.front(), "0\tPlant (BaseCase) - Project View");
    EXPECT_EQ(tree.size(), GoldenLines("sample_project_view.txt").size());
}

TEST(ProgramWindow, CreatesAProjectFromEachTemplate)
{
    ProgramRun run;
    const std::vector<std::pair<std::string, std::string>> projects = {{"Alpha", "0"}, {"Beta", "1"}};
    for (const auto& [name, units] : projects) {
        run.Step({"drive"})
            .Step({"type", kProjectField, name})
            .Step({"type", kScenarioField, "Case1"})
            .Step({"select", kUnitsField, units})
            .Step({"click", kOk})
            .Step({"end"})
            .Step({"dialog", kCancel, kSpecificationsEditor})
            .Step({"dialog", kCancel, kSpecificationsEditor})
            .Step({"box", kOk})
            .Step(Command(resources::ID_PROJECT_NEW))
            .Step({"report", name})
            .Step({"box", kNo})
            .Step(Command(resources::ID_PROJECT_CLOSE));
    }
    run.Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    for (const auto& [name, units] : projects) {
        SCOPED_TRACE(name);
        EXPECT_THAT(report.Values(name, "menu"), ElementsAreArray(kProjectMenus));
        EXPECT_THAT(report.Values(name, "title"), ElementsAre(StartsWith(name + " (Case1) - Tarvo Velmar Plexo")));
        EXPECT_THAT(report.Tree(name, kProjectView),
                    ElementsAre("0\t" + name + " (Case1) - Project View", "1\tMain Project", "2\t", "3\tMain Area"));
        EXPECT_TRUE(fs::exists(run.ArchiveFolder() / name / "Case1"));
    }
}

} // namespace
