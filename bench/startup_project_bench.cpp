// Start-up with a large project: the program started with /IP naming a stored project of 10,000
// components, timed to its idle main window (then closed without saving, untimed), against the
// program started to its idle main window without a project plus reading the project's object
// files with the plain calls.
// Each side is a process of its own over the same settings and projects, answered by the
// program's scripted user; the better of the rounds counts for each.
//   Goal/Program/StartWithLargeProject
#include "imports/object_file/object_file.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/process.h"
#include "resources/resource_ids.h"

#include "tools/make_large_project/largeproject.h"
#include "bench/plain_project_work.h"
#include "bench/scratch_user.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>

namespace startup_project_bench {
namespace {

namespace fs = std::filesystem;

constexpr double kGoal = 3.0;
constexpr int kComponents = 10000;
constexpr int kRounds = 3;
constexpr const char* kProject = "Start10000";
// The scripted answer No (7) to the next message box.
constexpr const char* kAnswerNo = "box\t7";
// The scripted user's step that runs once the main window is idle, and the line it reports.
constexpr const char* kIdleLine = "report\tstarted";

// The script, report and runtime files of the program's runs, beside the scratch user's folders.
class ProgramRuns
{
public:
    ProgramRuns() : m_root(fs::path(benchuser::User().folder) / "startup-runs")
    {
        fs::create_directories(m_root / "runtime");
        fs::permissions(m_root / "runtime", fs::perms::owner_all);
    }

    // Seconds from starting the program with the arguments to its idle main window, which the
    // scripted user's step "report<tab>started" marks when it runs; the script's lines are that
    // user's steps. The seconds from then to the program's end (the report of the window, the
    // close of the project and of the program) go to afterIdle when given. Throws when the run
    // fails or its report lacks the expected line.
    double Timed(std::initializer_list<const char*> arguments, std::initializer_list<const char*> script,
                 const std::string& expectedLine, double* afterIdle = nullptr) const
    {
        {
            std::ofstream out(m_root / "script");
            for (const char* line : script)
                out << line << '\n';
        }
        fs::remove(m_root / "report");
        platform::ProcessOptions options;
        options.program = VELMAR_PROGRAM;
        options.arguments = {"/IA\"Plexo\""};
        options.arguments.insert(options.arguments.end(), arguments.begin(), arguments.end());
        options.environment = {{"QT_QPA_PLATFORM", "offscreen"},
                               {"HOME", m_root.string()},
                               {"XDG_RUNTIME_DIR", (m_root / "runtime").string()},
                               {"VELMAR_TEST_SCRIPT", (m_root / "script").string()},
                               {"VELMAR_TEST_REPORT", (m_root / "report").string()},
                               {"VELMAR_OPENER", "/bin/true"},
                               {"DBUS_SESSION_BUS_ADDRESS", "unix:path=" + (m_root / "no-bus").string()}};
        const auto start = std::chrono::steady_clock::now();
        std::string error;
        const std::unique_ptr<platform::ChildProcess> program = platform::ChildProcess::Start(options, &error);
        if (!program)
            throw std::runtime_error("the program did not start: " + error);
        std::optional<int> exitCode;
        while (!ReportHasLine(kIdleLine) && !(exitCode = program->WaitFor(kPollMilliseconds))) {}
        const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
        if (!exitCode)
            exitCode = program->Wait();
        if (afterIdle)
            *afterIdle = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() - elapsed.count();
        if (exitCode != 0)
            throw std::runtime_error("the program failed: " + std::to_string(*exitCode));
        CheckReport(expectedLine);
        return elapsed.count();
    }

private:
    static constexpr unsigned kPollMilliseconds = 1;

    // Whether the report written so far holds the line (the report is flushed line by line).
    bool ReportHasLine(const std::string& wanted) const
    {
        std::ifstream in(m_root / "report");
        for (std::string line; std::getline(in, line);)
            if (line == wanted)
                return true;
        return false;
    }

    // The run showed the expected line, carried out every step and left no box or dialog
    // unanswered.
    void CheckReport(const std::string& expectedLine) const
    {
        std::ifstream in(m_root / "report");
        bool expected = false;
        for (std::string line; std::getline(in, line);) {
            if (line.rfind("unanswered", 0) == 0)
                throw std::runtime_error("the program asked what the script did not answer: " + line);
            if (line.rfind("step\t", 0) == 0 && line.find("\tfailed") != std::string::npos)
                throw std::runtime_error("a step of the script failed: " + line);
            expected = expected || line.rfind(expectedLine, 0) == 0;
        }
        if (!expected)
            throw std::runtime_error("the program did not show \"" + expectedLine + "\"");
    }

    fs::path m_root;
};

// A copy of the stored project's files as they were generated, for the plain side: the program's
// first save packs the stored ones into the scenario's archive.
fs::path PlainCopyFolder() { return fs::path(benchuser::User().folder) / "startup-plain"; }

// Reads the stored project's object files as the plain side of the open goal reads them, from
// disk: the project's file, every area and each list row's slots.
double ReadStoredProjectOnce()
{
    // From the project's folder, as the program reads it.
    const fs::path previous = fs::current_path();
    fs::current_path(PlainCopyFolder());
    const std::string file = "proj";
    ftClearFile(file.c_str());
    const auto start = std::chrono::steady_clock::now();
    plainwork::ReadRows(file, kComponents, largeproject::kPerArea,
                        {"Display Name", "DIRECT COSTS", "CpUserTag", "CpStructureTag", "ZOV User Verified",
                         "CpScheduleDetails", "__vl__ORDER_NUMBER", "__vl__REFERENCE_NUMBER", "SUMMARY COSTS",
                         "CpQuotedCost", "CpNumberItems"});
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - start;
    ftClearFile(file.c_str());
    fs::current_path(previous);
    return elapsed.count();
}

// The second of two reads: the first grows this process's memory for the records (a run of
// page faults as long as the read itself), which the release of the files gives back; counting
// the second keeps that out of the baseline, so the ratio is not flattered by it.
double ReadStoredProjectPlainly()
{
    ReadStoredProjectOnce();
    return ReadStoredProjectOnce();
}

void StartWithLargeProject(benchmark::State& state)
{
    // The user's folders as the program's first start sets them, so that the project is stored
    // where the program looks for it.
    benchuser::User();
    VlInitializeHKCU();
    platform::DeleteTree(PlainCopyFolder().string());
    if (!largeproject::StoreProject(kProject, kComponents)
        || !platform::CopyTree(projmodel::ArchiveFolder(kProject, largeproject::kScenario), PlainCopyFolder().string())) {
        state.SkipWithError("the project could not be copied");
        return;
    }
    const ProgramRuns runs;
    const std::string projectArgument = std::string("/IP\"") + kProject + "\"";
    const std::string openedTitle = std::string("title\t") + kProject + " (BaseCase) - ";
    // The timed starts answer the close question, should it come, with No: the working copy goes
    // and the stored project stays as it is for the next round.
    double closeSeconds = 1e30;
    const auto withProject = [&] {
        double afterIdle = 0;
        const double seconds = runs.Timed({projectArgument.c_str()}, {kAnswerNo, kIdleLine, "close"}, openedTitle,
                                          &afterIdle);
        closeSeconds = std::min(closeSeconds, afterIdle);
        return seconds;
    };
    const auto withoutProject = [&] { return runs.Timed({}, {kIdleLine, "close"}, "title\t"); };
    // The first start numbers the components and saves them, as a user's first session does; a
    // user's later starts find the project numbered and packed in its scenario's archive. The
    // numbering alone is no change of the user's, so the close would not ask to store it.
    const std::string saveStep = "command\t" + std::to_string(resources::ID_PROJECT_SAVE);
    try {
        runs.Timed({projectArgument.c_str()}, {saveStep.c_str(), kIdleLine, "close"}, openedTitle);
        withoutProject();
        double projectSeconds = 1e30, bareSeconds = 1e30, readSeconds = 1e30;
        for (auto _ : state) {
            for (int round = 0; round < kRounds; ++round) {
                projectSeconds = std::min(projectSeconds, withProject());
                bareSeconds = std::min(bareSeconds, withoutProject());
                readSeconds = std::min(readSeconds, ReadStoredProjectPlainly());
            }
            state.SetIterationTime(projectSeconds);
        }
        state.counters["with_project_ms"] = 1000.0 * projectSeconds;
        state.counters["without_project_ms"] = 1000.0 * bareSeconds;
        state.counters["read_files_ms"] = 1000.0 * readSeconds;
        // Not part of the goal: from the idle window with the project to the program's end.
        state.counters["close_ms"] = 1000.0 * closeSeconds;
        state.counters["ratio"] = projectSeconds / (bareSeconds + readSeconds);
        state.counters["goal"] = kGoal;
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
}

} // namespace
} // namespace startup_project_bench

BENCHMARK(startup_project_bench::StartWithLargeProject)
    ->Name("Goal/Program/StartWithLargeProject")
    ->UseManualTime()
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);
