// Document windows and palettes of the real program as a new user meets them: every document
// window fills the workbook under its tab and stays so when another one closes; the process flow
// diagram is titled after the project and opens maximised; the Templates palette offers the
// installed templates on the first run.
#include "tests/e2e/main_window_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace diagram_windows_run {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::Contains;
using testing::IsEmpty;

constexpr const char* kBasisView = "Project Basis View";
constexpr const char* kPfdWindow = "Sample (BaseCase) Process Flow Diagram";

TEST(DocumentWindows, StayMaximisedWhenAnotherClosesAndTheDiagramOpensMaximisedUnderItsTitle)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    ListProject(run, "Sample (BaseCase)");
    run.Step({"open", kBasisView, "Project Basis", "Basis for Capital Costs", "Scope (**)"})
        .Step({"report", "tree"})
        .Step({"closewindow", "Scope"})
        .Step({"report", "tree closed"})
        .Step(Command(resources::ID_VIEW_PROCESS_FLOW_DIAGRAM))
        .Step({"report", "diagram"})
        .Step({"box", kNo})
        .Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;

    EXPECT_THAT(report.Values("tree", "placement"), Contains("Scope\t1"));
    EXPECT_THAT(report.Values("tree closed", "placement"), Contains(std::string(kListWindow) + "\t1"));
    EXPECT_THAT(report.Values("diagram", "window"), Contains(std::string(kPfdWindow) + "\t1"));
    EXPECT_THAT(report.Values("diagram", "placement"), Contains(std::string(kPfdWindow) + "\t1"));
    EXPECT_THAT(report.Values("diagram", "placement"), Contains(std::string(kListWindow) + "\t1"));
}

TEST(Palettes, TheTemplatesPaletteOffersTheInstalledTemplatesOnTheFirstRun)
{
    ProgramRun run;
    // The user clicks the Templates tab: its palette is made when first shown.
    run.Step({"select", "Templates"}).Step({"report", "start"}).Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    const std::vector<std::string> templates = report.Tree("start", "Templates");
    EXPECT_THAT(templates, Contains("1\tUS_IP")) << testing::PrintToString(templates);
    EXPECT_THAT(templates, Contains("1\tUS_Metric")) << testing::PrintToString(templates);
}

} // namespace diagram_windows_run
