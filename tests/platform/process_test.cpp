#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/process.h"
#include "platform/systime.h"
#include "scratch_folder.h"
#include "tests/platform/qt_test_env.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>

namespace fs = std::filesystem;

namespace {

class ProcessTest : public ScratchFolderTest
{
protected:
    // Detached programs mark the end of their work with a file "<name>.done" some time after
    // the start answered; waits for it at most 5 s.
    bool waitUntilDone(const std::string& name) const
    {
        for (int i = 0; i < 500 && !platform::FileExists(at(name + ".done")); ++i)
            Sleep(10);
        return platform::FileExists(at(name + ".done"));
    }
    std::string readWhenWritten(const std::string& name) const
    {
        waitUntilDone(name);
        return read(name);
    }

    void writeScript(const std::string& name, const std::string& body) const
    {
        ASSERT_TRUE(platform::WriteFileAtomically(at(name), "#!/bin/sh\n" + body + "\n"));
        fs::permissions(at(name), fs::perms::owner_all);
    }
};

platform::ProcessOptions shell(const std::string& script)
{
    return {"/bin/sh", {"-c", script}, {}, {}};
}

} // namespace

TEST_F(ProcessTest, WaitingAnswersTheExitCode)
{
    EXPECT_EQ(platform::RunAndWait(shell("exit 3")), 3);
    EXPECT_EQ(platform::RunAndWait({"true", {}, {}, {}}), 0); // found through PATH
    EXPECT_EQ(platform::RunAndWait(shell("kill -9 $$")), 128 + SIGKILL);
}

TEST_F(ProcessTest, StartFailuresAreReportedClearly)
{
    std::string error;
    EXPECT_FALSE(platform::RunAndWait({"no-such-program-velmar", {}, {}, {}}, &error));
    EXPECT_EQ(error, "program not found: no-such-program-velmar");

    EXPECT_FALSE(platform::RunAndWait({"/bin/sh", {}, at("missing"), {}}, &error));
    EXPECT_NE(error.find("working folder not found"), std::string::npos);

    // Executable, but no program the system can run: the failure of exec itself comes back.
    ASSERT_TRUE(platform::WriteFileAtomically(at("junk"), "\x7f" "ELF not really"));
    fs::permissions(at("junk"), fs::perms::owner_all);
    EXPECT_FALSE(platform::RunAndWait({at("junk"), {}, {}, {}}, &error));
    EXPECT_NE(error.find("cannot start " + at("junk")), std::string::npos) << error;
}

TEST_F(ProcessTest, WorkingFolderAndEnvironment)
{
    platform::ProcessOptions options = shell("pwd > out; printf '%s|%s' \"$VELMAR_X\" \"${HOME-unset}\" >> out");
    options.workingFolder = dir;
    options.environment = {{"VELMAR_X", "hello world"}};
    ASSERT_EQ(platform::RunAndWait(options), 0);
    const std::string home = std::getenv("HOME") ? std::getenv("HOME") : "unset";
    EXPECT_EQ(read("out"), fs::canonical(dir).string() + "\nhello world|" + home);

    options.inheritEnvironment = false;
    ASSERT_EQ(platform::RunAndWait(options), 0);
    EXPECT_EQ(read("out"), fs::canonical(dir).string() + "\nhello world|unset");
}

TEST(CommandLine, SplitsByTheQuotingRules)
{
    using Words = std::vector<std::string>;
    const std::pair<const char*, Words> cases[] = {
        {"prog a  b", {"prog", "a", "b"}},
        {"\"C:\\Program Files\\x.exe\" \"a b\" c", {"C:\\Program Files\\x.exe", "a b", "c"}},
        {"C:\\dir\\prog.exe x", {"C:\\dir\\prog.exe", "x"}},  // backslashes in the program are literal
        {"p a\\\\b", {"p", "a\\\\b"}},                        // and elsewhere unless a quote follows
        {"p a\\\"b", {"p", "a\"b"}},                          // 1 backslash + quote: a literal quote
        {"p a\\\\\\\"b", {"p", "a\\\"b"}},                    // 3 backslashes + quote
        {"p \"a\\\\\" b", {"p", "a\\", "b"}},                 // 2 backslashes + quote: one, and the quote closes
        {"p \"a\"\"b\"", {"p", "a\"b"}},                      // "" inside quotes
        {"p \"\"", {"p", ""}},                                // an empty argument
        {"p \"open end", {"p", "open end"}},
        {"p x\"y z\"w", {"p", "xy zw"}},
        {"\t p\t", {"p"}},
        {"   ", {}},
    };
    for (const auto& [text, words] : cases)
        EXPECT_EQ(platform::SplitCommandLine(text), words) << text;
}

TEST_F(ProcessTest, CreateProcessNeverHandsTheTextToAShell)
{
    // The argument holds shell syntax; it must arrive as it was written.
    std::string commandLine = "/bin/sh -c \"printf %s \\\"$1\\\" > '" + at("out") +
                              "'\" arg0 \"$(touch " + at("pwned") + "); \\\"quoted\\\" end\"";
    STARTUPINFO startup;
    PROCESS_INFORMATION info;
    ASSERT_TRUE(CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    EXPECT_NE(info.dwProcessId, 0u);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    DWORD code = 99;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 0u);
    EXPECT_TRUE(CloseHandle(info.hProcess));
    EXPECT_FALSE(CloseHandle(info.hProcess));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_FAILED);

    EXPECT_EQ(read("out"), "$(touch " + at("pwned") + "); \"quoted\" end");
    EXPECT_FALSE(platform::FileExists(at("pwned")));
}

TEST_F(ProcessTest, CreateProcessWithTimeoutEnvironmentAndFolder)
{
    std::string sleeper = "sleep 30";
    STARTUPINFO startup;
    PROCESS_INFORMATION info;
    ASSERT_TRUE(CreateProcess(nullptr, sleeper.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, 10), WAIT_TIMEOUT);
    DWORD code = 0;
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, STILL_ACTIVE);
    ::kill(static_cast<pid_t>(info.dwProcessId), SIGTERM);
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 128u + SIGTERM);
    CloseHandle(info.hProcess);

    // An environment block replaces the environment; the folder becomes the program's current one.
    std::string commandLine = "sh -c \"printf '%s %s' \\\"$A\\\" \\\"${HOME-none}\\\" > out; exit 5\"";
    const char block[] = "A=1 2\0=C:=hidden\0";
    ASSERT_TRUE(CreateProcess("/bin/sh", commandLine.data(), nullptr, nullptr, FALSE, 0, const_cast<char*>(block),
                              dir.c_str(), &startup, &info));
    EXPECT_EQ(WaitForSingleObject(info.hProcess, INFINITE), WAIT_OBJECT_0);
    EXPECT_TRUE(GetExitCodeProcess(info.hProcess, &code));
    EXPECT_EQ(code, 5u);
    CloseHandle(info.hProcess);
    EXPECT_EQ(read("out"), "1 2 none");
}

TEST_F(ProcessTest, MissingProgramsFailTheWin32Calls)
{
    std::string commandLine = "\"C:\\no\\such program.exe\" x";
    STARTUPINFO startup;
    PROCESS_INFORMATION info;
    EXPECT_FALSE(CreateProcess(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));
    EXPECT_EQ(GetLastError(), 2u);
    std::string empty;
    EXPECT_FALSE(CreateProcess(nullptr, empty.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &info));

    EXPECT_EQ(WinExec("no-such-program-velmar a b", 1), 2u);
    EXPECT_EQ(WinExec("", 1), 0u);
    EXPECT_GT(WinExec(("/bin/sh -c \"touch '" + at("winexec.done") + "'\"").c_str(), 1), 31u);
    EXPECT_TRUE(waitUntilDone("winexec"));
}

TEST_F(ProcessTest, ShellExecuteOpensFilesAndUrlsWithTheDesktopOpener)
{
    writeScript("opener", "printf %s \"$1\" > '" + at("opened") + "'; touch '" + at("opened.done") + "'");
    ::setenv("VELMAR_OPENER", at("opener").c_str(), 1);
    ASSERT_TRUE(platform::WriteFileAtomically(at("plan.docx"), "doc"));

    EXPECT_GT(ShellExecute(nullptr, "Open", "plan.docx", nullptr, dir.c_str(), 1), 32);
    EXPECT_EQ(readWhenWritten("opened"), at("plan.docx"));
    fs::remove(at("opened.done"));

    EXPECT_GT(ShellExecute(nullptr, nullptr, "https://example.org/a?b=c", nullptr, nullptr, 1), 32);
    EXPECT_EQ(readWhenWritten("opened"), "https://example.org/a?b=c");

    EXPECT_EQ(ShellExecute(nullptr, "open", "absent.docx", nullptr, dir.c_str(), 1), 2);
    EXPECT_EQ(ShellExecute(nullptr, "print", "plan.docx", nullptr, dir.c_str(), 1), 31);

    ::setenv("VELMAR_OPENER", "no-such-opener-velmar", 1);
    EXPECT_EQ(ShellExecute(nullptr, "open", at("plan.docx").c_str(), nullptr, nullptr, 1), 0);
    ::unsetenv("VELMAR_OPENER");
}

// The opener of a help page or a document: one that cannot start is reported at once, one that
// ends with a failure once it has ended, and one that shows the address is not.
TEST_F(ProcessTest, AnOpenerThatCannotShowTheAddressIsReported)
{
    velmar_test::EnsureGui();
    writeScript("failing", "exit 3");
    writeScript("showing", "touch '" + at("shown") + "'");
    struct Case
    {
        const char* what;
        std::string opener;
        bool starts;
        int reports;
    };
    const Case cases[] = {
        {"no such opener", at("absent"), false, 1},
        {"an opener that fails", at("failing"), true, 1},
        {"an opener that shows it", at("showing"), true, 0},
    };
    // The openers end at once; the bound only stops a watch that does not end with them.
    constexpr int kWatchEndsWithinMs = 30 * 1000;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ::setenv("VELMAR_OPENER", c.opener.c_str(), 1);
        const auto reports = std::make_shared<int>(0);
        EXPECT_EQ(platform::OpenWithDesktopReportingFailure("file:///help/page.htm#1", [reports] { ++*reports; }),
                  c.starts);
        EXPECT_TRUE(velmar_test::RunEventsUntil([] { return platform::WatchedOpenerCount() == 0; },
                                                kWatchEndsWithinMs));
        EXPECT_EQ(*reports, c.reports);
    }
    EXPECT_TRUE(platform::FileExists(at("shown")));
    ::unsetenv("VELMAR_OPENER");
}

// A helper run as a child of the test below: it announces itself as an instance of this test
// program and waits until the parent kills it. Disabled, so only that test runs it.
TEST(DISABLED_InstanceHelper, AnnouncesItselfAndWaits)
{
    const char* started = std::getenv("VELMAR_INSTANCE_HELPER");
    if (!started)
        GTEST_SKIP() << "only run by CountsRunningInstancesOfAProgramFile";
    platform::CountRunningInstances(platform::CurrentProgramFile());
    platform::WriteFileAtomically(started, "announced");
    Sleep(30000);
}

TEST_F(ProcessTest, CountsRunningInstancesOfAProgramFile)
{
    // The lock files live in a runtime folder of this test.
    struct RuntimeFolder
    {
        std::optional<std::string> saved;
        explicit RuntimeFolder(const std::string& folder)
        {
            if (const char* old = std::getenv("XDG_RUNTIME_DIR"))
                saved = old;
            setenv("XDG_RUNTIME_DIR", folder.c_str(), 1);
        }
        ~RuntimeFolder() { saved ? setenv("XDG_RUNTIME_DIR", saved->c_str(), 1) : unsetenv("XDG_RUNTIME_DIR"); }
    } runtime(dir);
    const std::string self = platform::CurrentProgramFile();
    ASSERT_FALSE(self.empty());
    EXPECT_EQ(platform::CountRunningInstances(self), 1) << "asking announces this process";

    fs::copy_file(self, at("copy-nobody-runs"));
    EXPECT_EQ(platform::CountRunningInstances(at("copy-nobody-runs")), 0);
    EXPECT_EQ(platform::CountRunningInstances(at("missing")), 0);

    // Another process of the same file counts while it runs, and no longer once it was killed:
    // its lock went with it, and its file is cleared away.
    auto other = platform::ChildProcess::Start(
        {self,
         {"--gtest_also_run_disabled_tests",
          "--gtest_filter=DISABLED_InstanceHelper.AnnouncesItselfAndWaits"},
         {},
         {{"VELMAR_INSTANCE_HELPER", at("helper.started")}}});
    ASSERT_TRUE(other);
    for (int i = 0; i < 1000 && !platform::FileExists(at("helper.started")); ++i)
        Sleep(10);
    EXPECT_EQ(platform::CountRunningInstances(self), 2);
    ::kill(other->Pid(), SIGKILL);
    EXPECT_EQ(other->Wait(), 128 + SIGKILL);
    EXPECT_EQ(platform::CountRunningInstances(self), 1);
    std::size_t lockFiles = 0;
    for (const auto& entry : fs::recursive_directory_iterator(at("velmar/instances")))
        lockFiles += entry.is_regular_file() ? 1 : 0;
    EXPECT_EQ(lockFiles, 1u) << "only this process's lock file is left";
}
