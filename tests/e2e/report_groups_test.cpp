// Report groups in the running program: a group added from the project item's menu shows in the
// project view, and the report groups dialog opened with its command numbers the groups that
// hold areas, so that after OK the sample's areas stand under group 1.
#include "tests/e2e/main_window_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::Contains;
using testing::IsEmpty;
using testing::Not;

TEST(ReportGroupRuns, AGroupAddedFromTheMenuShowsAndTheDialogNumbersTheGroups)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    const std::string caption = "Sample (BaseCase) - Project View";
    run.Step({"choose", "Add Report Group"})
        .Step({"context", kProjectView, caption, "Main Project"})
        .Step({"report", "added"})
        .Step({"drive", "254"})
        .Step({"click", "1"})
        .Step({"end"})
        .Step(Command(resources::ID_MANAGE_REPORT_GROUPS))
        .Step({"report", "managed"})
        .Step({"box", kNo})
        .Step(Command(resources::ID_PROJECT_CLOSE))
        .Step({"close"});
    const ProgramReport report = run.Run();
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Problems(), IsEmpty());
    EXPECT_THAT(report.Tree("added", kProjectView), Contains("2\tNew Report Group"));
    // The areas of the untitled group are numbered 1; the empty new group is written nowhere and
    // goes with the rebuilt view.
    EXPECT_THAT(report.Tree("managed", kProjectView), Not(Contains("2\tNew Report Group")));
    EXPECT_THAT(report.Tree("managed", kProjectView), Contains("3\tMain Area"));
}

} // namespace
