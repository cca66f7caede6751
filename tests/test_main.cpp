// The main of every test program: GoogleTest with a watchdog per test. A test that hangs (a modal
// dialog nobody answers, a wait on a socket or a child process) ends its program within seconds,
// naming the test, instead of holding the whole run until CTest's limit for the suite.
#include "tests/platform/xdg_sandbox.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <unistd.h>

namespace {

// Seconds one test may take under the sanitizers on a slow, loaded machine; VELMAR_TEST_TIMEOUT
// overrides it (0 turns the watchdog off, e.g. under a debugger).
constexpr unsigned kDefaultTestSeconds = 60;

char g_runningTest[512];

void OnAlarm(int)
{
    // Only async-signal-safe calls here.
    const char prefix[] = "\n*** test timed out: ";
    (void)!write(STDERR_FILENO, prefix, sizeof prefix - 1);
    (void)!write(STDERR_FILENO, g_runningTest, strnlen(g_runningTest, sizeof g_runningTest));
    (void)!write(STDERR_FILENO, "\n", 1);
    _exit(124);
}

class Watchdog : public testing::EmptyTestEventListener
{
public:
    explicit Watchdog(unsigned seconds) : m_seconds(seconds) {}

    void OnTestStart(const testing::TestInfo& test) override
    {
        const std::string name = std::string(test.test_suite_name()) + "." + test.name();
        std::strncpy(g_runningTest, name.c_str(), sizeof g_runningTest - 1);
        alarm(m_seconds);
    }
    void OnTestEnd(const testing::TestInfo&) override { alarm(0); }

private:
    unsigned m_seconds;
};

// Set while a test program runs in folders of its own, for the test programs it starts.
constexpr const char* kOwnFoldersVariable = "VELMAR_TEST_FOLDERS";

// Settings, data and runtime folders of the test program's own, removed when it ends: a test
// without a sandbox of its own never writes into the user's folders, and the runtime files that
// Qt and the program make do not outlive the run. A test program started by a test (a helper
// process) keeps the folders it was handed.
void UseOwnFolders(std::optional<XdgSandbox>& folders)
{
    if (std::getenv(kOwnFoldersVariable))
        return;
    folders.emplace();
    setenv(kOwnFoldersVariable, folders->Root().c_str(), 1);
}

unsigned TestSeconds()
{
    const char* text = std::getenv("VELMAR_TEST_TIMEOUT");
    return text && *text ? static_cast<unsigned>(std::strtoul(text, nullptr, 10)) : kDefaultTestSeconds;
}

}  // namespace

int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    std::optional<XdgSandbox> folders;
    UseOwnFolders(folders);
    if (const unsigned seconds = TestSeconds(); seconds > 0) {
        std::signal(SIGALRM, OnAlarm);
        testing::UnitTest::GetInstance()->listeners().Append(new Watchdog(seconds));
    }
    return RUN_ALL_TESTS();
}
