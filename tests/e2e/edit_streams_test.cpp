// Edit Streams in the real program: the command opens the list of the open project's streams, a
// stream deleted there is gone from the project, and the save keeps it gone after a reopen.
#include "tests/e2e/main_window_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

namespace {

using namespace e2e;   // the ids and steps of scripts for the main window
using testing::ElementsAre;
using testing::IsEmpty;

constexpr const char* kStreamsDialog = "3150";
constexpr const char* kStreamList = "1001";
constexpr const char* kDeleteButton = "1003";

TEST(EditStreams, AStreamDeletedFromTheListStaysDeletedAfterSaveAndReopen)
{
    ProgramRun run;
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"report", "opened"});
    // The first stream picked and deleted (after a Yes to the question), then the list closed.
    run.Step({"drive", kStreamsDialog})
        .Step({"select", kStreamList, "0"})
        .Step({"click", kDeleteButton})
        .Step({"click", kOk})
        .Step({"end"})
        .Step({"box", kYes})
        .Step(Command(resources::ID_EDIT_STREAMS))
        .Step({"report", "edited"})
        .Step(Command(resources::ID_PROJECT_SAVE))
        .Step({"box", kNo})
        .Step(Command(resources::ID_PROJECT_CLOSE));
    OpenProject(run, "Sample", "BaseCase");
    run.Step({"report", "opened again"})
        .Step({"drive", kStreamsDialog})
        .Step({"click", kOk})
        .Step({"end"})
        .Step(Command(resources::ID_EDIT_STREAMS))
        .Step({"report", "reopened"})
        .Step({"box", kNo})
        .Step({"close"});
    const ProgramReport report = run.Run();
    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;

    EXPECT_THAT(report.Values("edited", "dialog"), ElementsAre(std::string(kStreamsDialog) + "\tUpdate Streams"));
    EXPECT_THAT(report.Values("edited", "items"),
                ElementsAre("shown\t1001\tS1 (3105)\tS2 (3305)\tS3 (3105)\tS4 (3105)",
                            "last\t1001\tS2 (3305)\tS3 (3105)\tS4 (3105)"));
    EXPECT_THAT(report.Values("edited", "box"), ElementsAre("Tarvo VELMAR Products\tDelete the stream S1?"));
    EXPECT_THAT(report.Values("reopened", "items"),
                ElementsAre("shown\t1001\tS2 (3305)\tS3 (3105)\tS4 (3105)",
                            "last\t1001\tS2 (3305)\tS3 (3105)\tS4 (3105)"));
}

} // namespace
