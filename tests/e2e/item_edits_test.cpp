// Copying a component and pasting it into an area from the explorer's item menus of the running
// program, then deleting the copy: the trees follow each edit.
#include "tests/e2e/main_window_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::Contains;
using testing::EndsWith;
using testing::IsEmpty;
using testing::Not;

TEST(ItemEditRuns, ACopyPastedIntoAnAreaShowsThereAndGoesAgainWithDelete)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    const std::string caption = "Sample (BaseCase) - Project View";
    // The sample's areas have no report group yet: the project view shows them under one
    // group without a title.
    const Record area = {"context", kProjectView, caption, "Main Project", "", "Main Area"};
    const Record pump = {"context", kProjectView, caption, "Main Project", "", "Main Area", "FEED PUMP"};
    const Record copy = {"context", kProjectView, caption, "Main Project", "", "Main Area", "#1#FEED PUMP"};
    run.Step({"choose", "Copy"})
        .Step(pump)
        .Step({"choose", "Paste"})
        .Step(area)
        .Step({"report", "pasted"})
        .Step({"choose", "Delete"})
        .Step({"box", kYes})
        .Step(copy)
        .Step({"report", "deleted"})
        .Step({"box", kNo})
        .Step(Command(resources::ID_PROJECT_CLOSE))
        .Step({"close"});
    const ProgramReport report = run.Run();
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Problems(), IsEmpty());
    EXPECT_THAT(report.Tree("pasted", kProjectView), Contains(EndsWith("\t#1#FEED PUMP")));
    EXPECT_THAT(report.Tree("pasted", kProjectView), Contains(EndsWith("\tFEED PUMP")));
    EXPECT_THAT(report.Tree("deleted", kProjectView), Not(Contains(EndsWith("\t#1#FEED PUMP"))));
    EXPECT_THAT(report.Tree("deleted", kProjectView), Contains(EndsWith("\tFEED PUMP")));
}

} // namespace
