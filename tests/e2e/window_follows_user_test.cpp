// What a user meets while moving between the program's windows: the menus stay the project's
// whichever of its windows is active, the component list follows the tree last clicked, a save
// says that it was done, the list names each item and model as the report does, and closing the
// project returns to the start page.
#include "tests/e2e/main_window_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

// A namespace of its own: the e2e files are compiled together.
namespace window_follows_user {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::Contains;
using testing::ElementsAre;
using testing::ElementsAreArray;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* kBasisView = "Project Basis View";
const std::vector<std::string> kProjectMenus = {"File", "Run", "View", "Tools", "Window", "Help"};
const std::vector<std::string> kPumpPath = {kProjectView, "Sample (BaseCase) - Project View", "Main Project", "",
                                            "Main Area", "FEED PUMP"};
const std::vector<std::string> kAreaPath = {kProjectView, "Sample (BaseCase) - Project View", "Main Project", "",
                                            "Main Area"};

Record Select(const std::vector<std::string>& path)
{
    Record step = {"select"};
    step.insert(step.end(), path.begin(), path.end());
    return step;
}

std::vector<std::string> Column(const std::vector<Record>& rows, std::size_t column)
{
    std::vector<std::string> cells;
    for (const Record& row : rows)
        cells.push_back(column < row.size() ? row[column] : std::string("<missing>"));
    return cells;
}

TEST(WindowFollowsUser, TheListLeavesTheBasisForTheItemClickedNext)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"select", kBasisView, "Project Basis", "Basis for Capital Costs", "General Project Data"})
        .Step({"report", "basis"})
        .Step(Select(kPumpPath))
        .Step({"report", "pump"})
        .Step(Select(kAreaPath))
        .Step({"report", "area"})
        .Step({"box", kNo})
        .Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());

    // A single item's rows: a blank column, the property or attribute, its value.
    const std::vector<Record> basis = report.Rows("basis", kListWindow);
    ASSERT_FALSE(basis.empty());
    EXPECT_THAT(basis.front(), ElementsAre("", "Property", "General Project Data"));
    const std::vector<Record> pump = report.Rows("pump", kListWindow);
    EXPECT_THAT(Column(pump, 1), Contains("Item Description")) << "the pump's attributes";
    EXPECT_THAT(Column(pump, 2), Contains("FEED PUMP"));
    EXPECT_THAT(Column(pump, 1), testing::Not(Contains("Property")));
    EXPECT_THAT(Column(report.Rows("area", kListWindow), 2), ElementsAre("FEED DRUM", "FEED PUMP", "FEED HEATER"));
}

TEST(WindowFollowsUser, TheProjectMenusStayWhileASpreadsheetIsActive)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    run.Step(Command(resources::ID_SHEET_VESSELS_ALL))
        .Step({"report", "sheet"})
        .Step({"box", kNo})
        .Step(Command(resources::ID_PROJECT_CLOSE))
        .Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_THAT(report.Values("sheet", "window"), Contains("Vessels\t1"));
    EXPECT_THAT(report.Values("sheet", "menu"), ElementsAreArray(kProjectMenus));
}

TEST(WindowFollowsUser, SaveSaysSoAndCloseReturnsToTheStartPage)
{
    ProgramRun run;
    run.Step({"report", "start"});
    OpenProject(run, "Sample", "BaseCase");
    ListProject(run, "Sample (BaseCase)");
    run.Step({"report", "listed"})
        .Step(Command(resources::ID_PROJECT_SAVE))
        .Step({"report", "saved"})
        .Step(Command(resources::ID_PROJECT_CLOSE))
        .Step({"report", "closed"})
        .Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());

    EXPECT_THAT(report.Values("saved", "status"), ElementsAre("Saved project Sample, scenario BaseCase."));

    // The list names each item by its number and its model by the code the report shows.
    const std::vector<Record> rows = report.Rows("listed", kListWindow);
    EXPECT_THAT(Column(rows, 0), ElementsAre("1", "2", "3", "4", "5"));
    EXPECT_THAT(Column(rows, 3), Contains(StartsWith("DCP CENTRIF")));

    const std::vector<std::string> startWindows = report.Values("start", "window");
    ASSERT_FALSE(startWindows.empty());
    EXPECT_THAT(report.Values("closed", "window"), ElementsAreArray(startWindows));
    EXPECT_THAT(report.Values("closed", "window"), Contains(HasSubstr("Start Page")));
}

} // namespace window_follows_user
