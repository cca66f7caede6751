// The reporter's hold on a scenario, seen from another process.
#include "project/reporterlock.h"
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

namespace {

// Checks the reporter's lock across a real process boundary, and the file names made for it. A
// forked child takes the lock and then waits, while the parent probes the same scenario. Two pipes
// keep them in step: one carries the child's result to the parent, the other holds the child until
// the parent closes it.
TEST(ReporterLockTest, HeldWhileTheReporterProcessHoldsIt)
{
    XdgSandbox sandbox;
    EXPECT_EQ(IsReporterHoldingScenario("Plant", "BaseCase"), 0);

    int ready[2];
    int release[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(release), 0);
    const pid_t child = ::fork();
    if (child == 0) {
        ::close(ready[0]);
        ::close(release[1]);
        const auto lock = HoldReporterLock("Plant", "BaseCase");
        (void)!::write(ready[1], lock ? "1" : "0", 1);
        char byte;
        (void)!::read(release[0], &byte, 1);
        ::_exit(0);
    }
    ::close(ready[1]);
    ::close(release[0]);
    char held = 0;
    // Blocks until the child has tried the lock, so the probes below cannot run too early.
    ASSERT_EQ(::read(ready[0], &held, 1), 1);
    ASSERT_EQ(held, '1');

    EXPECT_EQ(IsReporterHoldingScenario("Plant", "BaseCase"), 1);
    EXPECT_EQ(IsReporterHoldingScenario("PLANT", "basecase"), 1) << "names meet without regard to case";
    EXPECT_EQ(IsReporterHoldingScenario("Plant", "Other"), 0);
    EXPECT_EQ(HoldReporterLock("Plant", "BaseCase"), nullptr) << "one reporter per scenario";

    ::close(release[1]);
    ::waitpid(child, nullptr, 0);
    // The child left through _exit, which runs no destructors, so the lock object never released
    // anything itself.
    EXPECT_EQ(IsReporterHoldingScenario("Plant", "BaseCase"), 0) << "the hold ends with the process";
}

TEST(ReporterLockTest, NamesStayFileNames)
{
    XdgSandbox sandbox;
    const std::string slash = ReporterLockPath("a/b", "c");
    EXPECT_EQ(slash.find("a/b"), std::string::npos);
    const std::string longName = ReporterLockPath(std::string(400, 'p').c_str(), "BaseCase");
    EXPECT_LT(std::filesystem::path(longName).filename().string().size(), 255u);
    // Shortening the project name must not make two scenarios share one lock.
    EXPECT_NE(longName, ReporterLockPath(std::string(400, 'p').c_str(), "Other"));
    EXPECT_NE(HoldReporterLock(std::string(400, 'p').c_str(), "BaseCase"), nullptr);
}

} // namespace
