// The Run, Tools and Help commands that start companions, open dialogs or renumber, reached
// through the real program's main window on the opened sample.
#include "tests/e2e/main_window_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::StartsWith;

constexpr const char* kCostBasisDialog = "7311";
constexpr const char* kAboutDialog = "7315";
constexpr const char* kCustomTasksDialog = "7301";

TEST(RunAndToolsCommands, DialogsCompanionsAndTheRiskFileAnswerFromTheMenus)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"report", "opened"})
        .Step({"dialog", kOk, kCostBasisDialog})
        .Step({"command", "33028"})
        .Step({"dialog", kOk, kAboutDialog})
        .Step({"command", "1029"})
        .Step({"dialog", kCancel, kCustomTasksDialog})
        .Step({"command", "32859"})
        .Step({"box", kOk})
        .Step({"command", "32927"})   // the code-of-accounts manager is not installed
        .Step({"box", kOk})
        .Step({"command", "33108"})   // a risk file needs an evaluated project
        .Step({"command", "32955"})   // renumbering asks nothing
        .Step({"report", "used"})
        .Step({"box", kNo})
        .Step({"command", kClose})
        .Step({"close"});
    const ProgramReport report = run.Run();
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Problems(), IsEmpty());
    const std::vector<std::string> boxes = report.Values("used", "box");
    ASSERT_EQ(boxes.size(), 2u) << testing::PrintToString(boxes);
    EXPECT_THAT(boxes[0], HasSubstr("\"VLCoaMgr\""));
    EXPECT_THAT(boxes[1], StartsWith("Risk analysys: Create file\tProject should be evaluated"));
}

} // namespace
