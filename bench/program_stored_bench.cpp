// What a user waits for, through the real program: the program started as a process of its own
// (offscreen, its scripted user marking the moments) on a stored project of 1,000, 10,000 and
// 100,000 components, as a user's project is stored after a session: numbered and packed into its
// scenario's archives, and put back so before each pair. Each figure is paired with its baseline in the same run,
// one pair after the other; the ratio is the median of the pairs' ratios.
//   Goal/Program/OpenStored: from File > Open given in the idle main window (the project dialog's
//     names typed, then OK) to the project shown, less the same for a project of the same make
//     with a few components, in the same pair; against unpacking the stored archives and parsing
//     the object files the open reads with the plain calls, less the same for the few components.
//     Opening any project costs the project dialog and its windows (the document's frame and list,
//     the explorer's tabs and trees, the docks fitted again) some 40 to 50 ms, whatever its size:
//     more than the plain read of 1,000 components, and nothing the plain read does. Both sides
//     therefore leave out what does not grow with the project. Timed from the command, the figure
//     holds nothing of the program's start: a difference of two starts, some 100 ms each with
//     noise of 10 to 20 ms, buried the open of 1,000 components. The plain read runs as a process
//     of its own, as the program does (bench/plain_open). Run in this process, it worked in memory
//     that the same work had touched a moment before, where the program's open, and any user's,
//     fills memory new to its process and pays for each first touch of a page; on this virtual
//     machine the program's open of 10,000 components took from 158 to 253 ms over eight runs.
//     That figure is reported beside the goal as ratio_plain_here. The whole open from the command
//     against the whole plain read is reported as ratio_startup_off; the open at start, from the
//     command line, is Goal/Program/StartWithLargeProject.
//   Goal/Program/EvaluateStored: Evaluate Project from the command (given once the opened project
//     is painted) to the program idle again, against the engine's plain loop over the same
//     unpacked project.
//   Goal/Program/SaveAfterEvaluate: Save right after that evaluation, against writing the files
//     the plain evaluation changed (each atomically, as the program writes) and those files into
//     a copy of the stored archives; the two parts are reported beside the ratio.
//   Goal/Program/StartupIdle: from starting the program without a project to its idle main
//     window, against a plain Qt program that shows the same widgets (menus, tool bar, status bar,
//     start page, docks of tabbed trees), loading the libraries the program links, to its event
//     loop's first turn; the old baseline, a bare Qt program that shows an empty main window and
//     ends, is reported beside it as ratio_bare.
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/paths.h"

#include "tools/make_large_project/largeproject.h"
#include "bench/median.h"
#include "bench/plain_project_work.h"
#include "bench/program_plain_side.h"
#include "bench/program_runs.h"
#include "bench/scratch_folder.h"
#include "bench/scratch_user.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace program_stored_bench {
namespace {

namespace fs = std::filesystem;
using programruns::ClockStep;
using programruns::Script;

constexpr double kOpenGoal = 1.5;
constexpr double kEvaluateGoal = 3.0;
constexpr double kSaveGoal = 2.0;
constexpr double kStartupGoal = 1.5;
// Pairs of each figure; a run of 100,000 components takes minutes, so fewer of them.
constexpr int kPairs = 5;
constexpr int kPairsOfTheLargest = 3;
constexpr int kLargest = 100000;
// Start-ups are short and the machine's noise large beside them: more pairs. The smallest
// project's open is a difference of two opens some 10 ms apart, each with noise of that size:
// more still.
constexpr int kStartupPairs = 11;
constexpr int kSmallestPairs = 21;
constexpr int kSmallest = 1000;
// The project whose open each figure of the open leaves out: one area, as every project has.
constexpr int kFewComponents = 5;

constexpr const char* kShown = "shown";
constexpr const char* kListed = "listed";
constexpr const char* kIdle = "idle";
constexpr const char* kOpened = "opened";
constexpr const char* kEvaluated = "evaluated";
constexpr const char* kSaved = "saved";
constexpr const char* kProjectViewTab = "Project View";

int Pairs(int components)
{
    if (components >= kLargest)
        return kPairsOfTheLargest;
    return components <= kSmallest ? kSmallestPairs : kPairs;
}

std::string ProjectName(int components) { return "Program" + std::to_string(components); }
std::string StoredFolder(int components)
{
    return projmodel::ArchiveFolder(ProjectName(components).c_str(), largeproject::kScenario);
}

template <class WORK>
double Seconds(WORK work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

using benchstats::Median;

Script Joined(std::initializer_list<Script> parts)
{
    Script script;
    for (const Script& part : parts)
        script.insert(script.end(), part.begin(), part.end());
    return script;
}

const programruns::ProgramRunner& Runner()
{
    static const programruns::ProgramRunner runner;
    return runner;
}

// A user evaluates the project once it is on screen. The script's first step runs before the
// main window's first paint with the project (the expose that starts it, the paint threads, the
// fonts): the clock starts after a pause that lets that paint end, so that the evaluation is not
// charged with the open's work.
constexpr int kSettleAfterOpenMs = 300;

// The project opened, evaluated and saved, and the program closed.
Script EvaluateAndSaveScript()
{
    return Joined({{programruns::Line({"wait", std::to_string(kSettleAfterOpenMs)}), ClockStep(kOpened)},
                   programruns::EvaluateSteps(),
                   {ClockStep(kEvaluated), programruns::SaveStep(), ClockStep(kSaved)},
                   programruns::CloseSteps()});
}

// The stored project as every pair starts from it, kept beside the scratch user's projects.
std::string PristineFolder(int components)
{
    return platform::PathJoin(benchuser::User().folder, "pristine", ProjectName(components));
}

// The project generated and stored once per size and run, then opened and saved by the program,
// untimed: what a generated project lacks against a user's stored one (its numbers, its packed
// archives) it gains once. It is never evaluated: every evaluation of a pair changes every
// component, as a user's evaluation after a change of the basis does, and so the save after it
// stores every component.
void PrepareStoredProject(int components)
{
    static std::set<int> prepared;
    if (prepared.count(components))
        return;
    // The user's folders as the program's first start sets them, so that the project is stored
    // where the program looks for it.
    benchuser::User();
    VlInitializeHKCU();
    const std::string name = ProjectName(components);
    if (!largeproject::StoreProject(name, components))
        throw std::runtime_error("the project could not be generated");
    Runner().Run({programruns::ProjectArgument(name)},
                 Joined({{ClockStep(kOpened), programruns::SaveStep()}, programruns::CloseSteps()}));
    if (!fs::exists(fs::path(StoredFolder(components)) / (std::string(largeproject::kScenario) + ".vzp")))
        throw std::runtime_error("the program did not pack the stored project");
    platform::DeleteTree(PristineFolder(components));
    if (!platform::CopyTree(StoredFolder(components), PristineFolder(components)))
        throw std::runtime_error("the stored project could not be kept");
    prepared.insert(components);
}

// The stored project put back as it was prepared, before each pair.
void RestoreStoredProject(int components)
{
    PrepareStoredProject(components);
    if (!platform::DeleteTree(StoredFolder(components)) ||
        !platform::CopyTree(PristineFolder(components), StoredFolder(components)))
        throw std::runtime_error("the stored project could not be put back");
}

// The counters of a goal: the median of the pairs' ratios, the goal, and each side's median.
void Report(benchmark::State& state, const std::vector<double>& programSeconds,
            const std::vector<double>& plainSeconds, double goal, int units)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < programSeconds.size(); ++i)
        ratios.push_back(programSeconds[i] / plainSeconds[i]);
    state.counters["ratio"] = Median(ratios);
    state.counters["goal"] = goal;
    state.counters["pairs"] = static_cast<double>(ratios.size());
    state.counters["program_ms"] = 1e3 * Median(programSeconds);
    state.counters["plain_ms"] = 1e3 * Median(plainSeconds);
    state.counters["us_per_component"] = 1e6 * Median(programSeconds) / units;
    state.counters["plain_us_per_component"] = 1e6 * Median(plainSeconds) / units;
    state.SetIterationTime(Median(programSeconds));
}

// Unpacks the stored project into a folder of its own and reads its object files plainly, in a
// process of its own that did the same for the project of a few components first.
double OpenPlainly(int components)
{
    const bench_support::ScratchFolder scratch;
    return programruns::PlainOpenSeconds(scratch.Path("plain-open"), {StoredFolder(kFewComponents), kFewComponents},
                                         {StoredFolder(components), components});
}

// The same in this process, in a heap that the same work grew and touched a moment before.
double OpenPlainlyHere(int components)
{
    const bench_support::ScratchFolder scratch;
    const std::string folder = scratch.Path(largeproject::kScenario);
    return Seconds([&] { plainside::OpenStoredProject(StoredFolder(components), folder, components); });
}

// The script of an open: File > Open in the idle main window, the project shown, then its top
// item clicked, which lists every component (reported beside the goal), and the program closed.
Script OpenScript(int components)
{
    const std::string topItem = ProjectName(components) + " (" + largeproject::kScenario + ") - " + kProjectViewTab;
    return Joined({{ClockStep(kIdle)},
                   programruns::OpenProjectSteps(ProjectName(components), largeproject::kScenario),
                   {ClockStep(kShown), programruns::Line({"select", kProjectViewTab, topItem}), ClockStep(kListed)},
                   programruns::CloseSteps()});
}

// The moments of the program opening the stored project, put back as it was prepared.
programruns::Moments OpenByProgram(int components)
{
    RestoreStoredProject(components);
    return Runner().Run({}, OpenScript(components));
}

// Seconds from File > Open to the project shown.
double OpenSeconds(const programruns::Moments& run) { return run.at(kShown) - run.at(kIdle); }

void OpenStored(benchmark::State& state)
{
    const int components = static_cast<int>(state.range(0));
    try {
        std::vector<double> openSeconds, plainSeconds, startupOffRatios, startupSeconds, fewSeconds, listSeconds;
        std::vector<double> plainHereSeconds, plainHereRatios;
        for (auto _ : state)
            for (int pair = 0; pair < Pairs(components); ++pair) {
                const programruns::Moments opened = OpenByProgram(components);
                const programruns::Moments few = OpenByProgram(kFewComponents);
                const double open = OpenSeconds(opened) - OpenSeconds(few);
                openSeconds.push_back(open);
                startupSeconds.push_back(opened.at(kIdle));
                fewSeconds.push_back(OpenSeconds(few));
                listSeconds.push_back(opened.at(kListed) - opened.at(kShown));
                const double plainWhole = OpenPlainly(components);
                plainSeconds.push_back(plainWhole - OpenPlainly(kFewComponents));
                startupOffRatios.push_back(OpenSeconds(opened) / plainWhole);
                plainHereSeconds.push_back(OpenPlainlyHere(components) - OpenPlainlyHere(kFewComponents));
                plainHereRatios.push_back(open / plainHereSeconds.back());
            }
        Report(state, openSeconds, plainSeconds, kOpenGoal, components);
        state.counters["ratio_startup_off"] = Median(startupOffRatios);
        state.counters["plain_here_ms"] = 1e3 * Median(plainHereSeconds);
        state.counters["ratio_plain_here"] = Median(plainHereRatios);
        state.counters["startup_ms"] = 1e3 * Median(startupSeconds);
        state.counters["few_components_ms"] = 1e3 * Median(fewSeconds);
        state.counters["list_ms"] = 1e3 * Median(listSeconds);
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
}

// One pair of the evaluation and the save after it, each side of each.
struct EvaluationPair
{
    double evaluate = 0;
    double save = 0;
    double plainEvaluate = 0;
    double plainSave = 0;
    double plainFiles = 0;   // of plainSave: the changed files written
};

// The stored project unpacked and evaluated with the plain calls, then the files that changed
// written back and into a copy of the stored archives.
EvaluationPair EvaluateAndSavePlainly(int components)
{
    const bench_support::ScratchFolder scratch;
    const std::string folder = scratch.Path(largeproject::kScenario);
    const std::string archives = scratch.Path("stored");
    plainside::UnpackArchives(StoredFolder(components), folder);
    fs::create_directories(archives);
    for (const auto& entry : fs::directory_iterator(StoredFolder(components)))
        if (entry.is_regular_file())
            fs::copy_file(entry.path(), fs::path(archives) / entry.path().filename());
    const plainside::Files before = plainside::FilesUnder(folder);
    EvaluationPair pair;
    pair.plainEvaluate = Seconds([&] { plainwork::EvaluatePumps(platform::PathJoin(folder, "proj"), components); });
    const plainside::Files changed = plainside::ChangedFiles(before, plainside::FilesUnder(folder));
    pair.plainFiles = Seconds([&] { plainside::WriteFilesAtomically(folder, changed); });
    pair.plainSave = pair.plainFiles + Seconds([&] { plainside::WriteArchives(archives, changed); });
    return pair;
}

// The pairs of one size, made once for both goals.
const std::vector<EvaluationPair>& EvaluationPairs(int components)
{
    static std::map<int, std::vector<EvaluationPair>> made;
    if (const auto found = made.find(components); found != made.end())
        return found->second;
    std::vector<EvaluationPair> pairs;
    for (int i = 0; i < Pairs(components); ++i) {
        RestoreStoredProject(components);
        EvaluationPair pair = EvaluateAndSavePlainly(components);
        const programruns::Moments moments =
            Runner().Run({programruns::ProjectArgument(ProjectName(components))}, EvaluateAndSaveScript());
        pair.evaluate = moments.at(kEvaluated) - moments.at(kOpened);
        pair.save = moments.at(kSaved) - moments.at(kEvaluated);
        pairs.push_back(pair);
    }
    return made[components] = std::move(pairs);
}

// Reports the goal over the pairs of the benchmark's size; the pairs, or null when they could not
// be made (the benchmark then reports the error).
template <class PROGRAM, class PLAIN>
const std::vector<EvaluationPair>* ReportEvaluationPairs(benchmark::State& state, double goal, PROGRAM program,
                                                         PLAIN plain)
{
    const int components = static_cast<int>(state.range(0));
    try {
        const std::vector<EvaluationPair>& pairs = EvaluationPairs(components);
        std::vector<double> programSeconds, plainSeconds;
        for (auto _ : state)
            for (const EvaluationPair& pair : pairs) {
                programSeconds.push_back(program(pair));
                plainSeconds.push_back(plain(pair));
            }
        Report(state, programSeconds, plainSeconds, goal, components);
        return &pairs;
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
        return nullptr;
    }
}

void EvaluateStored(benchmark::State& state)
{
    ReportEvaluationPairs(state, kEvaluateGoal, [](const EvaluationPair& pair) { return pair.evaluate; },
                          [](const EvaluationPair& pair) { return pair.plainEvaluate; });
}

void SaveAfterEvaluate(benchmark::State& state)
{
    const auto* pairs = ReportEvaluationPairs(state, kSaveGoal, [](const EvaluationPair& pair) { return pair.save; },
                                              [](const EvaluationPair& pair) { return pair.plainSave; });
    if (!pairs)
        return;
    std::vector<double> files;
    for (const EvaluationPair& pair : *pairs)
        files.push_back(pair.plainFiles);
    state.counters["plain_files_ms"] = 1e3 * Median(files);
}

void StartupIdle(benchmark::State& state)
{
    const Script idleThenClose = Joined({{ClockStep(kIdle)}, programruns::CloseSteps()});
    try {
        // A user of its own, as a user's start finds the program's folders: the scratch user
        // holds what earlier benchmarks left (large libraries, stored projects), which a start
        // would walk and the figure would then depend on the benchmarks run before it.
        const bench_support::ScratchFolder user;
        const programruns::ProgramRunner runner(user.Path("user"));
        // The first start makes the settings; a user's later starts find them.
        runner.Run({}, idleThenClose);
        runner.RunPlainWindow();
        runner.RunBareWindow();
        std::vector<double> idleSeconds, plainSeconds, bareRatios, wholeRuns;
        for (auto _ : state)
            for (int pair = 0; pair < kStartupPairs; ++pair) {
                const programruns::Moments started = runner.Run({}, idleThenClose);
                const programruns::Moments plain = runner.RunPlainWindow();
                const double bare = runner.RunBareWindow();
                idleSeconds.push_back(started.at(kIdle));
                plainSeconds.push_back(plain.at(kIdle));
                bareRatios.push_back(started.at(kIdle) / bare);
                wholeRuns.push_back(started.at(programruns::kEndOfRun) / plain.at(programruns::kEndOfRun));
            }
        Report(state, idleSeconds, plainSeconds, kStartupGoal, 1);
        // The bare program's time runs to its end, its close included.
        state.counters["ratio_bare"] = Median(bareRatios);
        // Each whole run, its close included, against the plain program's.
        state.counters["whole_run_ratio"] = Median(wholeRuns);
        state.counters.erase("us_per_component");
        state.counters.erase("plain_us_per_component");
    } catch (const std::exception& failure) {
        state.SkipWithError(failure.what());
    }
}

} // namespace
} // namespace program_stored_bench

BENCHMARK(program_stored_bench::OpenStored)
    ->Name("Goal/Program/OpenStored")
    ->Arg(1000)->Arg(10000)->Arg(100000)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(program_stored_bench::EvaluateStored)
    ->Name("Goal/Program/EvaluateStored")
    ->Arg(1000)->Arg(10000)->Arg(100000)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(program_stored_bench::SaveAfterEvaluate)
    ->Name("Goal/Program/SaveAfterEvaluate")
    ->Arg(1000)->Arg(10000)->Arg(100000)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(program_stored_bench::StartupIdle)
    ->Name("Goal/Program/StartupIdle")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
