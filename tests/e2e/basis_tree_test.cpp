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
    run.Step({"open", kBasisView, "Project Basis", "Basis for Capital Costs", "Scope (**)"})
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

// Opens a section's tree from the project-basis view and adds an item at its root: the title
// typed into the title dialog (its template and edit), the item's editor answered, the tree
// reported as "added".
ProgramReport AddAtTheRoot(const char* section, const char* titleDialog, const char* titleEdit, const char* title,
                           const char* editorAnswer, UINT command)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"open", kBasisView, "Project Basis", "Basis for Capital Costs", section})
        .Step({"drive", titleDialog})
        .Step({"type", titleEdit, title})
        .Step({"click", kOk})
        .Step({"end"})
        .Step({"dialog", editorAnswer})
        .Step(Command(command))
        .Step({"report", "added"})
        .Step({"box", kNo})   // the project is not saved
        .Step({"close"});
    return run.Run();
}

TEST(BasisTreeWindow, AddsATransmissionLineToThePowerDistributionTree)
{
    const ProgramReport report =
        AddAtTheRoot("Power Distribution", "268", "1013", "FEEDER", kCancel, resources::ID_ADD_TRANSMISSION_LINE);
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Values("added", "window"), Contains("Power Distribution\t1"));
    EXPECT_THAT(report.Tree("added", ""), ElementsAre("0\tProject", "1\tFEEDER (Line 1 )"));
}

TEST(BasisTreeWindow, AddsAnOperatorCenterToTheProcessControlTree)
{
    const ProgramReport report =
        AddAtTheRoot("Process Control", "274", "1017", "CONTROL ROOM", kOk, resources::ID_ADD_OPERATOR_CENTER);
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Values("added", "window"), Contains("Process Control\t1"));
    EXPECT_THAT(report.Tree("added", ""), ElementsAre("0\tProject", "1\tCONTROL ROOM  (OPS 1 )"));
}

} // namespace
