// A run with a scripted user has nobody to close what the program starts: what it started must
// end with it. The report viewer an evaluation starts is the program that stays open until
// someone closes it.
#include "tests/e2e/main_window_script.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <fstream>
#include <string>

#include <sys/types.h>

namespace {

using namespace e2e;
using testing::IsEmpty;

namespace fs = std::filesystem;

// The viewer of this build: the program's companion in the build's app folder.
fs::path RealViewer()
{
    return fs::read_symlink("/proc/self/exe").parent_path().parent_path() / "app" / "VLEDIT32";
}

// The variables of a running process, one "NAME=value" each; empty when it cannot be read.
std::vector<std::string> EnvironmentOf(const fs::path& process)
{
    std::ifstream file(process / "environ", std::ios::binary);
    std::vector<std::string> variables;
    for (std::string variable; std::getline(file, variable, '\0');)
        variables.push_back(variable);
    return variables;
}

// The processes running the real viewer for this run's user (whose home is the run's own).
std::vector<pid_t> ViewersOf(const ProgramRun& run)
{
    const std::string home = "HOME=" + run.Root().string();
    std::vector<pid_t> viewers;
    std::error_code ignored;
    for (const auto& entry : fs::directory_iterator("/proc", ignored)) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        std::error_code gone;
        if (fs::read_symlink(entry.path() / "exe", gone) != RealViewer())
            continue;
        const auto variables = EnvironmentOf(entry.path());
        if (std::find(variables.begin(), variables.end(), home) != variables.end())
            viewers.push_back(static_cast<pid_t>(std::stoi(name)));
    }
    return viewers;
}

TEST(UnattendedRun, EndsTheReportViewerAnEvaluationStartedWithTheProgram)
{
    ProgramRun run;
    // The real viewer instead of the stand-in, started through a script that notes the start
    // and becomes the viewer (same process).
    const fs::path started = run.Root() / "viewer-started";
    const fs::path companion = run.Root() / "companions" / "VLEDIT32";
    std::ofstream(companion, std::ios::trunc) << "#!/bin/sh\ntouch '" << started.string() << "'\nexec '"
                                              << RealViewer().string() << "' \"$@\"\n";
    ASSERT_TRUE(fs::exists(RealViewer())) << RealViewer();

    OpenProject(run, "Sample", "BaseCase");
    EvaluateProject(run);
    run.Step(Command(resources::ID_PROJECT_CLOSE)).Step({"close"});
    const ProgramReport report = run.Run();
    const std::vector<pid_t> left = ViewersOf(run);
    for (pid_t viewer : left)
        kill(viewer, SIGKILL);   // nothing of a failed run stays behind either

    ASSERT_THAT(report.Problems(), IsEmpty());
    EXPECT_EQ(report.exitStatus, 0) << report.output;
    ASSERT_TRUE(fs::exists(started)) << "the evaluation did not start the viewer";
    EXPECT_THAT(left, IsEmpty()) << "the viewer outlived the program";
}

} // namespace
