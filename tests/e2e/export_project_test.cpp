// The project exports reached through the real program's main window on the opened sample: both
// write the project's transfer file where the file dialog says, the RXT export after its reminder
// to renumber.
#include "tests/e2e/main_window_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::ElementsAre;
using testing::IsEmpty;
using testing::StartsWith;

TEST(ExportCommands, BothExportsWriteTheChosenFileAndRxtRemindsToRenumber)
{
    ProgramRun run;
    const std::string specs = (run.Root() / "plant.vl2").string();
    const std::string rxt = (run.Root() / "abcd.rxt").string();
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"drive"})
        .Step({"type", kFilePathField, specs})
        .Step({"enter"})
        .Step({"end"})
        .Step(Command(resources::ID_FILE_EXPORT_SPECS))
        .Step({"drive"})
        .Step({"type", kFilePathField, rxt})
        .Step({"enter"})
        .Step({"end"})
        .Step({"box", kOk})
        .Step(Command(resources::ID_EXPORT_RXT_FILE))
        .Step({"report", "exported"})
        .Step({"box", kNo})
        .Step(Command(resources::ID_PROJECT_CLOSE))
        .Step({"close"});
    const ProgramReport report = run.Run();
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    EXPECT_THAT(report.Problems(), IsEmpty());
    EXPECT_THAT(ReadFile(specs), StartsWith("VELMAR-TRANSFER"));
    EXPECT_EQ(ReadFile(rxt), ReadFile(specs));
    const std::vector<std::string> boxes = report.Values("exported", "box");
    ASSERT_EQ(boxes.size(), 1u) << testing::PrintToString(boxes);
    EXPECT_THAT(boxes[0], testing::HasSubstr("You must Renumber the components within RXT."));
}

} // namespace
