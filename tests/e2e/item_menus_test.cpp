// The item menus of the explorer and the spreadsheet windows, reached through the real program's
// main window on the opened sample.
#include "tests/e2e/main_window_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::Contains;
using testing::IsEmpty;


TEST(ItemMenus, ARightClickMarksAComponentAndTheSpreadsheetViewListsItsClass)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    // The sample's areas stand under a report group without a title.
    const std::vector<std::string> pump = {kProjectView, "Sample (BaseCase) - Project View", "Main Project", "",
                                           "Main Area", "FEED PUMP"};
    Record context = {"context"};
    context.insert(context.end(), pump.begin(), pump.end());
    run.Step({"choose", "Verified"})
        .Step(context)
        .Step({"choose", "no such entry"})
        .Step(context)
        .Step(Command(resources::ID_SHEET_VESSELS_ALL))
        .Step({"report", "used"})
        .Step({"box", kNo})
        .Step(Command(resources::ID_PROJECT_CLOSE))
        .Step({"close"});
    const ProgramReport report = run.Run();
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Problems(), IsEmpty());
    // The first menu shows the pump unverified, the second verified.
    const std::vector<std::string> items = report.MenuItems();
    EXPECT_THAT(items, Contains("Verified\t1\t0"));
    EXPECT_THAT(items, Contains("Verified\t1\t1"));
    EXPECT_THAT(items, Contains("Edit Name\t1\t0"));
    const std::vector<Record> rows = report.Rows("used", "Vessels");
    ASSERT_FALSE(rows.empty());
    EXPECT_THAT(rows, Contains(testing::Contains(testing::HasSubstr("FEED DRUM"))));
}

// A component added from the area menu: the class found by typing part of its name in the
// chooser's search, as a user who does not know the class labels does.
TEST(ItemMenus, AComponentAddedFromTheAreaMenuIsChosenByItsClassSearch)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    const std::vector<std::string> area = {kProjectView, "Sample (BaseCase) - Project View", "Main Project", "",
                                           "Main Area"};
    Record context = {"context"};
    context.insert(context.end(), area.begin(), area.end());
    Record select = {"select"};
    select.insert(select.end(), area.begin(), area.end());
    constexpr const char* kChooser = "29475";
    constexpr const char* kNameField = "1001";
    constexpr const char* kSearchField = "1002";
    run.Step({"choose", "Add Project Component"})
        .Step({"drive", kChooser})
        .Step({"type", kNameField, "P-102"})
        .Step({"type", kSearchField, "centrifugal pu"})
        .Step({"click", kOk})
        .Step({"end"})
        .Step(context)
        .Step(select)
        .Step({"report", "added"})
        .Step({"box", kNo})
        .Step(Command(resources::ID_PROJECT_CLOSE))
        .Step({"close"});
    const ProgramReport report = run.Run();
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Problems(), IsEmpty());
    const std::vector<Record> rows = report.Rows("added", kListWindow);
    const auto pump = testing::AllOf(testing::Contains("P-102"), testing::Contains(testing::StartsWith("DCP CENTRIF")));
    EXPECT_THAT(rows, Contains(pump)) << report.output;
}

} // namespace
