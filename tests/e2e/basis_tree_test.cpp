// A basis section opened from the project-basis view of the real program: a double click on the
// section's entry opens its tree in a window of its own, built from the sample's standard basis,
// and a second tree is refused while it is open; the power-distribution and process-control
// trees' commands add to them.
#include "tests/e2e/main_window_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::Contains;
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kBasisView = "Project Basis View";

TEST(BasisTreeWindow, OpensFromTheProjectBasisViewOneTreeAtATime)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"open", kBasisView, "Project Basis", "Basis for Capital Costs", "Scope"})
        .Step({"report", "scope"})
        .Step({"box", kOk})
        .Step({"open", kBasisView, "Project Basis", "Basis for Capital Costs", "Contractors"})
        .Step({"report", "refused"})
        .Step({"box", kNo})
        .Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;

    EXPECT_THAT(report.Values("scope", "window"), Contains("Scope\t1"));
    EXPECT_THAT(report.Values("scope", "menu"), ElementsAre("File", "Run", "View", "Tools", "Window", "Help"))
        << "the project's menus stay while the tree is active";
    EXPECT_THAT(report.Tree("scope", ""), ElementsAre("0\tProject", "1\tENTIRE PROJECT  (Conset Number 1 )"));
    EXPECT_THAT(report.Values("refused", "box"),
                ElementsAre("Tarvo VELMAR Products\tYou cannot modify this item because either it is being edited by another user \n or you "
                            "are editing another tree in this file"));
    EXPECT_THAT(report.Values("refused", "window"), Contains("Scope\t1"));
}

TEST(BasisTreeWindow, AddsATransmissionLineToThePowerDistributionTree)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"open", kBasisView, "Project Basis", "Basis for Capital Costs", "Power Distribution"})
        .Step({"drive", "268"})
        .Step({"type", "1013", "FEEDER"})
        .Step({"click", kOk})
        .Step({"end"})
        .Step({"dialog", kCancel})   // the line's editor
        .Step(Command(resources::ID_ADD_TRANSMISSION_LINE))
        .Step({"report", "added"})
        .Step({"box", kNo})   // the project is not saved
        .Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Values("added", "window"), Contains("Power Distribution\t1"));
    EXPECT_THAT(report.Tree("added", ""), ElementsAre("0\tProject", "1\tFEEDER (Line 1 )"));
}

TEST(BasisTreeWindow, AddsAnOperatorCenterToTheProcessControlTree)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"open", kBasisView, "Project Basis", "Basis for Capital Costs", "Process Control"})
        .Step({"drive", "274"})
        .Step({"type", "1017", "CONTROL ROOM"})
        .Step({"click", kOk})
        .Step({"end"})
        .Step({"dialog", kOk})   // the center's editor
        .Step(Command(resources::ID_ADD_OPERATOR_CENTER))
        .Step({"report", "added"})
        .Step({"box", kNo})   // the project is not saved
        .Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Values("added", "window"), Contains("Process Control\t1"));
    EXPECT_THAT(report.Tree("added", ""), ElementsAre("0\tProject", "1\tCONTROL ROOM  (OPS 1 )"));
}

} // namespace
