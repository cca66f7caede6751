#include "bench/program_runs.h"

#include "imports/dialogs/evaldialogs.h"
#include "platform/msgbox.h"
#include "platform/process.h"
#include "resources/resource_ids.h"

#include "bench/scratch_user.h"

#include <chrono>
#include <csignal>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <stdexcept>

namespace programruns {
namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A run past this is a program that hangs (a question nobody answers): the benchmark stops
// instead of waiting for ever. An evaluation of 100,000 components takes a minute or two.
constexpr auto kLongestRun = std::chrono::minutes(15);
constexpr unsigned kPollMilliseconds = 20;
constexpr const char* kEdition = "/IA\"Plexo\"";

std::int64_t Nanoseconds(Clock::time_point moment)
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(moment.time_since_epoch()).count();
}

std::vector<std::string> Fields(const std::string& line)
{
    std::vector<std::string> fields;
    std::size_t start = 0;
    for (std::size_t tab = line.find('\t'); tab != std::string::npos; tab = line.find('\t', start)) {
        fields.push_back(line.substr(start, tab - start));
        start = tab + 1;
    }
    fields.push_back(line.substr(start));
    return fields;
}

// Waits for the program's end; kills it (it is our own child) when it runs past the longest run.
// The end is seen within a few milliseconds: only the moments its script reports are exact.
int WaitWithDeadline(platform::ChildProcess& program)
{
    const auto deadline = Clock::now() + kLongestRun;
    while (true) {
        if (const std::optional<int> exitCode = program.WaitFor(kPollMilliseconds))
            return *exitCode;
        if (Clock::now() > deadline) {
            ::kill(program.Pid(), SIGKILL);
            program.Wait();
            throw std::runtime_error("the program ran past the longest run and was ended");
        }
    }
}

// The clock moments of the report, in seconds from the start; throws on what the run left
// undone.
Moments ReadReport(const fs::path& report, Clock::time_point started)
{
    std::ifstream in(report);
    Moments moments;
    bool done = false;
    for (std::string line; std::getline(in, line);) {
        const std::vector<std::string> fields = Fields(line);
        if (fields[0] == "unanswered")
            throw std::runtime_error("the program asked what the script did not answer: " + line);
        if (fields[0] == "step" && fields.size() > 2 && fields[2] == "failed")
            throw std::runtime_error("a step of the script failed: " + line);
        if (fields[0] == "clock" && fields.size() == 3)
            moments[fields[1]] = 1e-9 * static_cast<double>(std::stoll(fields[2]) - Nanoseconds(started));
        done = done || fields[0] == "done";
    }
    if (!done)
        throw std::runtime_error("the script did not run to its end");
    if (moments.empty())
        throw std::runtime_error("the program reported no moment");
    return moments;
}

} // namespace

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

std::string SaveStep() { return Line({"command", std::to_string(resources::ID_PROJECT_SAVE)}); }

Script CloseSteps() { return {Line({"box", std::to_string(IDNO)}), "close"}; }

std::string ProjectArgument(const std::string& project) { return "/IP\"" + project + "\""; }

ProgramRunner::ProgramRunner() : m_root((fs::path(benchuser::User().folder) / "program-runs").string())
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
    platform::ProcessOptions options;
    options.program = VELMAR_PROGRAM;
    options.arguments = {kEdition};
    options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
    // The scratch user's settings and projects come with this process's environment.
    options.environment = {{"QT_QPA_PLATFORM", "offscreen"},
                           {"HOME", root.string()},
                           {"XDG_RUNTIME_DIR", (root / "runtime").string()},
                           {"VELMAR_TEST_SCRIPT", (root / "script").string()},
                           {"VELMAR_TEST_REPORT", (root / "report").string()},
                           {"VELMAR_COMPANION_DIR", (root / "companions").string()},
                           {"VELMAR_OPENER", "/bin/true"},
                           {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (root / "no-bus").string()}};
    std::string error;
    const auto started = Clock::now();
    const std::unique_ptr<platform::ChildProcess> program = platform::ChildProcess::Start(options, &error);
    if (!program)
        throw std::runtime_error("the program did not start: " + error);
    if (const int exitCode = WaitWithDeadline(*program); exitCode != 0)
        throw std::runtime_error("the program failed: exit code " + std::to_string(exitCode));
    const double ended = std::chrono::duration<double>(Clock::now() - started).count();
    Moments moments = ReadReport(root / "report", started);
    moments[kEndOfRun] = ended;
    return moments;
}

double ProgramRunner::RunBareWindow() const
{
    const fs::path root = m_root;
    platform::ProcessOptions options;
    options.program = BARE_QT_PROGRAM;
    options.environment = {{"QT_QPA_PLATFORM", "offscreen"},
                           {"HOME", root.string()},
                           {"XDG_RUNTIME_DIR", (root / "runtime").string()},
                           {"VELMAR_AUTOCLOSE_MS", "1"}};
    std::string error;
    const auto started = Clock::now();
    const std::unique_ptr<platform::ChildProcess> program = platform::ChildProcess::Start(options, &error);
    if (!program)
        throw std::runtime_error("the bare Qt program did not start: " + error);
    // Waited for without polling, which would add its interval to a run this short; it closes
    // itself a millisecond after its loop starts.
    if (const int exitCode = program->Wait(); exitCode != 0)
        throw std::runtime_error("the bare Qt program failed: exit code " + std::to_string(exitCode));
    return std::chrono::duration<double>(Clock::now() - started).count();
}

} // namespace programruns
