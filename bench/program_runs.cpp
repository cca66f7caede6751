#include "bench/program_runs.h"

#include "imports/dialogs/evaldialogs.h"
#include "imports/project_dialog/projectdlg.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "resources/resource_ids.h"

#include "bench/scratch_user.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include <poll.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace programruns {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A run past this is a program that hangs (a question nobody answers): the benchmark stops
// instead of waiting for ever. An evaluation of 100,000 components takes a minute or two.
constexpr auto kLongestRun = std::chrono::minutes(15);
constexpr auto kPoll = std::chrono::milliseconds(2);
// The exit code answered for a program a signal ended.
constexpr int kKilled = -1;

constexpr const char* kEdition = "/IA\"Plexo\"";
// The allocator's setting that the program's start (velmar-start) gives the program: huge pages
// for its heap where the kernel offers them.
constexpr const char* kProgramsAllocator = "glibc.malloc.hugetlb=1";

std::int64_t Nanoseconds(Clock::time_point moment)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count();
}

// Starts the program. posix_spawn, not fork: a fork copies the page tables of this process, which
// after a run of 100,000 components holds a gigabyte, and that copy would be timed as part of
// the start of every program after it.
pid_t Start(const std::string& program, const std::vector<std::string>& arguments, const Environment& set)
{
    std::vector<std::string> argv = {program};
    argv.insert(argv.end(), arguments.begin(), arguments.end());
    std::vector<std::string> envp = platform::EnvironmentWith(set);
    std::vector<char*> argPointers = platform::ExecPointers(argv);
    std::vector<char*> envPointers = platform::ExecPointers(envp);
    pid_t pid = 0;
    if (posix_spawn(&pid, program.c_str(), nullptr, nullptr, argPointers.data(), envPointers.data()) != 0)
        throw std::runtime_error("cannot start " + program);
    return pid;
}

int ExitCode(int status) { return WIFEXITED(status) ? WEXITSTATUS(status) : kKilled; }

[[noreturn]] void EndOverdue(pid_t pid)
{
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    throw std::runtime_error("the program ran past the longest run and was ended");
}

// Waits for the program's end and answers its exit code; kills it (it is our own child) when it
// runs past the longest run. The end is seen as it happens through the process's descriptor, so a
// short run is not lengthened by a poll's interval; without one (an older kernel) it is polled.
int WaitWithDeadline(pid_t pid)
{
    const auto deadline = Clock::now() + kLongestRun;
    int status = 0;
#ifdef SYS_pidfd_open
    if (const int descriptor = static_cast<int>(::syscall(SYS_pidfd_open, pid, 0)); descriptor >= 0) {
        pollfd ended{descriptor, POLLIN, 0};
        int ready = 0;
        do {
            const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
            ready = ::poll(&ended, 1, static_cast<int>(std::max<std::int64_t>(left.count(), 0)));
        } while (ready < 0 && errno == EINTR);
        ::close(descriptor);
        if (ready == 0)
            EndOverdue(pid);
        ::waitpid(pid, &status, 0);
        return ExitCode(status);
    }
#endif
    while (::waitpid(pid, &status, WNOHANG) == 0) {
        if (Clock::now() > deadline)
            EndOverdue(pid);
        std::this_thread::sleep_for(kPoll);
    }
    return ExitCode(status);
}

// Seconds from the moment given, taken just before the start, to the program's end.
double TimedRun(const std::string& program, const std::vector<std::string>& arguments, const Environment& set,
                Clock::time_point started)
{
    if (const int exitCode = WaitWithDeadline(Start(program, arguments, set)); exitCode != 0)
        throw std::runtime_error(program + " failed: exit code " + std::to_string(exitCode));
    return std::chrono::duration<double>(Clock::now() - started).count();
}

// The clock moments of the report, in seconds from the start; throws on what the run left
// undone.
Moments ReadReport(const fs::path& report, Clock::time_point started)
{
    std::ifstream in(report);
    Moments moments;
    bool done = false;
    const std::string clock = "clock\t";
    for (std::string line; std::getline(in, line);) {
        if (line.rfind("unanswered\t", 0) == 0)
            throw std::runtime_error("the program asked what the script did not answer: " + line);
        if (line.rfind("step\t", 0) == 0 && line.find("\tfailed") != std::string::npos)
            throw std::runtime_error("a step of the script failed: " + line);
        // "clock<tab><label><tab><nanoseconds>": the label is what lies between the first tab
        // and the last.
        if (const std::size_t last = line.rfind('\t'); line.rfind(clock, 0) == 0 && last >= clock.size()) {
            const std::string label = line.substr(clock.size(), last - clock.size());
            moments[label] = 1e-9 * static_cast<double>(std::stoll(line.substr(last + 1)) - Nanoseconds(started));
        }
        done = done || line == "done";
    }
    if (!done)
        throw std::runtime_error("the script did not run to its end");
    if (moments.empty())
        throw std::runtime_error("the program reported no moment");
    return moments;
}

} // namespace

const char* WorkbenchProgram() { return VELMAR_PROGRAM; }
const char* BareWindowProgram() { return BARE_QT_PROGRAM; }
const char* PlainWindowProgram() { return PLAIN_MAIN_WINDOW_PROGRAM; }

double TimedRun(const std::string& program, const std::vector<std::string>& arguments, const Environment& set)
{
    return TimedRun(program, arguments, set, Clock::now());
}

double PlainOpenSeconds(const std::string& folder, const PlainOpen& first, const PlainOpen& timed)
{
    const fs::path report = fs::path(folder) / "plain-open-seconds";
    fs::create_directories(folder);
    fs::remove(report);
    TimedRun(PLAIN_OPEN_PROGRAM,
             {folder, report.string(), first.storedFolder, std::to_string(first.components), timed.storedFolder,
              std::to_string(timed.components)},
             {{"GLIBC_TUNABLES", kProgramsAllocator}});
    double seconds = 0;
    if (!(std::ifstream(report) >> seconds))
        throw std::runtime_error("the plain open reported no time");
    return seconds;
}

std::string Line(const std::vector<std::string>& fields)
{
    std::string line;
    for (std::size_t i = 0; i < fields.size(); ++i)
        line += (i ? "\t" : "") + fields[i];
    return line;
}

std::string ClockStep(const std::string& label) { return Line({"clock", label}); }

Script EvaluateSteps()
{
    return {Line({"drive", std::to_string(CEvalProcessDlg::IDD)}),
            Line({"click", std::to_string(IDOK)}),
            "end",
            Line({"dialog", std::to_string(IDOK), std::to_string(CScanErrorsDlg::IDD)}),
            Line({"command", std::to_string(resources::ID_RUN_EVALUATE_PROJECT)})};
}

Script OpenProjectSteps(const std::string& project, const std::string& scenario)
{
    return {"drive",
            Line({"type", std::to_string(CYqwProjectDialog::IDC_PROJECT), project}),
            Line({"type", std::to_string(CYqwProjectDialog::IDC_SCENARIO), scenario}),
            Line({"click", std::to_string(IDOK)}),
            "end",
            Line({"command", std::to_string(resources::ID_PROJECT_OPEN)})};
}

std::string SaveStep() { return Line({"command", std::to_string(resources::ID_PROJECT_SAVE)}); }

Script CloseSteps() { return {Line({"box", std::to_string(IDNO)}), "close"}; }

std::string ProjectArgument(const std::string& project) { return "/IP\"" + project + "\""; }

ProgramRunner::ProgramRunner() : ProgramRunner(benchuser::User().folder) {}

ProgramRunner::ProgramRunner(const std::string& userFolder)
    : m_user(userFolder), m_root((fs::path(userFolder) / "program-runs").string())
{
    const fs::path root = m_root;
    fs::create_directories(root / "runtime");
    fs::permissions(root / "runtime", fs::perms::owner_all);
    // The report viewer an evaluation starts is a stand-in that ends at once, so that no process
    // of the run outlives it.
    fs::create_directories(root / "companions");
    const fs::path viewer = root / "companions" / "VLEDIT32";
    std::ofstream(viewer) << "#!/bin/sh\nexit 0\n";
    fs::permissions(viewer, fs::perms::owner_all);
}

Moments ProgramRunner::Run(const std::vector<std::string>& arguments, const Script& script) const
{
    const fs::path root = m_root;
    {
        std::ofstream out(root / "script");
        for (const std::string& line : script)
            out << line << '\n';
    }
    fs::remove(root / "report");
    std::vector<std::string> editionAndArguments = {kEdition};
    editionAndArguments.insert(editionAndArguments.end(), arguments.begin(), arguments.end());
    const Environment environment = {{"QT_QPA_PLATFORM", "offscreen"},
                           {"HOME", root.string()},
                           {"XDG_DATA_HOME", (fs::path(m_user) / "data").string()},
                           {"XDG_CONFIG_HOME", (fs::path(m_user) / "config").string()},
                           {"XDG_RUNTIME_DIR", (root / "runtime").string()},
                           {"VELMAR_TEST_SCRIPT", (root / "script").string()},
                           {"VELMAR_TEST_REPORT", (root / "report").string()},
                           {"VELMAR_COMPANION_DIR", (root / "companions").string()},
                           {"VELMAR_OPENER", "/bin/true"},
                           {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root / "no-bus").string()}};
    const auto started = Clock::now();
    const double ended = TimedRun(VELMAR_PROGRAM, editionAndArguments, environment, started);
    Moments moments = ReadReport(root / "report", started);
    moments[kEndOfRun] = ended;
    return moments;
}

double ProgramRunner::RunBareWindow() const
{
    const fs::path root = m_root;
    return TimedRun(BARE_QT_PROGRAM, {},
                    {{"QT_QPA_PLATFORM", "offscreen"},
                     {"HOME", root.string()},
                     {"XDG_RUNTIME_DIR", (root / "runtime").string()},
                     {"VELMAR_AUTOCLOSE_MS", "1"}});
}

Moments ProgramRunner::RunPlainWindow() const
{
    const fs::path root = m_root;
    const fs::path report = root / "plain-report";
    fs::remove(report);
    const auto started = Clock::now();
    const double ended = TimedRun(PLAIN_MAIN_WINDOW_PROGRAM, {},
                                  {{"QT_QPA_PLATFORM", "offscreen"},
                                   {"HOME", root.string()},
                                   {"XDG_RUNTIME_DIR", (root / "runtime").string()},
                                   {"VELMAR_TEST_REPORT", report.string()},
                                   {"VELMAR_AUTOCLOSE_MS", "1"}},
                                  started);
    Moments moments = ReadReport(report, started);
    moments[kEndOfRun] = ended;
    return moments;
}

} // namespace programruns
