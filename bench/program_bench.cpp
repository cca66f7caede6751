// Large projects through the program's own classes inside this process: the main window's
// controller, explorer trees and component list (offscreen), so that every item's list row is
// built as the user's program builds it. Projects of 1,000, 10,000 and 100,000 components (areas
// of 100) are written once. These are no goals: what the user waits for is measured through the
// program itself (program_stored_bench.cpp); these lines leave out its start-up, the unpacking of
// the stored archives and what else only the program does, which helps to tell where time goes.
//   InProcess/Program/OpenLargeProject: the project loaded into the trees and the list, against
//     reading the same object files (every area and each row's slots) with the plain calls.
//   InProcess/Program/EvaluateLargeProject: Evaluate Project through the controller, the list
//     refreshed after it, against the engine's plain loop over the same slots.
//   InProcess/Program/SaveLargeProject: Save of a stored project (saved once before, so stored in
//     its archives) opened as the user opens it, after a change, against writing the files that
//     save wrote, with an atomic rename each over a copy written before.
// Each reports its ratio and its time per component.
#include "app/mainfrm.h"
#include "controller/zovshell.h"
#include "controller/treeops.h"
#include "controller/viewops.h"
#include "explorer/zovviews.h"
#include "imports/error_message/errmsg.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/winapp.h"
#include "resources/menus.h"
#include "resources/resource_ids.h"
#include "resources/strings.h"

#include "tools/make_large_project/largeproject.h"
#include "bench/plain_project_work.h"
#include "bench/program_plain_side.h"
#include "bench/scratch_folder.h"
#include "bench/scratch_user.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace program_bench {
namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

std::string ProjectName(int components) { return "Large" + std::to_string(components); }
std::string Folder(int components) { return projmodel::WorkingFolder(ProjectName(components).c_str(), "BaseCase"); }
// The save's project is a stored one of its own: the open makes its working copy and the close
// removes it, which would take the other lines' projects away.
std::string StoredProjectName(int components) { return "Stored" + std::to_string(components); }

// The program's resources and settings, as its start-up prepares them; answers go to no user.
void PrepareProgram()
{
    static bool prepared = false;
    if (prepared)
        return;
    prepared = true;
    benchuser::User();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::EnsureGuiApplication();
    resources::RegisterProgramStrings();
    resources::RegisterProgramMenus();
    resources::RegisterProgramToolBars();
    resources::RegisterProgramIcons();
    VlInitializeHKCU();
    ErrMsgDll_SetUserMode(1);   // evaluated as an automation client does: no report is shown
}

// Made once per size.
void MakeProject(int components)
{
    static std::set<int> made;
    if (made.insert(components).second && !largeproject::WriteProject(ProjectName(components), components))
        std::abort();
}

// Made once per size.
void MakeStoredProject(int components)
{
    static std::set<int> made;
    if (made.insert(components).second && !largeproject::StoreProject(StoredProjectName(components), components))
        std::abort();
}

// The main window of the program with the project's names set, its trees empty.
class MainWindow
{
public:
    // With no project yet, as the program starts.
    MainWindow()
    {
        VlRegInitializeProduct("Plexo", 0);
        m_frame = new CMainFrame;
        m_frame->LoadFrame(resources::IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE);
        m_app.m_pMainWnd = m_frame;
        m_frame->InitWorkspaceManager();
    }
    explicit MainWindow(int components) : MainWindow()
    {
        ZovShell& shell = Shell();
        shell.SetProjectName(ProjectName(components).c_str());
        shell.SetScenarioName("BaseCase");
        shell.SetSimulatorType("No Simulator");
        shell.CreateProjectView(m_frame);
        ZovShell::ViewOps::CreateProcessView(shell, m_frame);
        std::filesystem::current_path(Folder(components));
    }
    ~MainWindow()
    {
        ZovShell::TreeOps::ClearObjectTree(Shell());
        m_frame->DestroyWindow();
        m_app.m_pMainWnd = nullptr;
    }
    ZovShell& Shell() { return *m_frame->GetShell(); }

    double Open()
    {
        const auto start = Clock::now();
        Shell().CreateObjectTree();
        Shell().LoadProjectIntoTree();
        Shell().FlushTreeChanges();
        return Seconds(start);
    }

private:
    CWinApp m_app;
    CMainFrame* m_frame = nullptr;   // deletes itself with its window
};

double ReadPlainly(int components)
{
    const auto start = Clock::now();
    plainside::ReadListRows(platform::PathJoin(Folder(components), "proj"), components);
    return Seconds(start);
}

double PlainEvaluationLoop(int components)
{
    const auto start = Clock::now();
    plainwork::EvaluatePumps(platform::PathJoin(Folder(components), "proj"), components);
    return Seconds(start);
}

void Report(benchmark::State& state, int components, double programSeconds, double plainSeconds)
{
    state.counters["us_per_component"] = 1e6 * programSeconds / components;
    state.counters["plain_us_per_component"] = 1e6 * plainSeconds / components;
    state.counters["ratio"] = programSeconds / plainSeconds;
    state.SetComplexityN(components);
}

// Rounds to take the best of: several for a small project, so that a busy machine disturbs less.
int Rounds(int components) { return components <= 1000 ? 5 : 1; }

// Lets this process forget every object file of the folder it loaded or kept, so that the next
// side to run reads them from disk as a program just started does.
void ForgetObjectFiles(const std::string& folder)
{
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        if (entry.is_regular_file())
            ftClearFile((entry.path().parent_path() / entry.path().stem()).c_str());
}

// Times the program's side and the plain side in turns, the best of the rounds counting. Each side
// first runs once untimed: the first open of a generated project numbers its components and the
// first evaluation adds the cost slots, both once in a project's life, and every later run finds
// them, as the plain side does after the program's first run.
template <typename ProgramSide, typename PlainSide>
void RunAgainstPlain(benchmark::State& state, ProgramSide program, PlainSide plain)
{
    PrepareProgram();
    const int components = static_cast<int>(state.range(0));
    MakeProject(components);
    const auto previous = std::filesystem::current_path();
    const auto timed = [&components](auto side) {
        ForgetObjectFiles(Folder(components));
        return side(components);
    };
    timed(program);
    timed(plain);
    double programSeconds = 1e30, plainSeconds = 1e30;
    for (auto _ : state) {
        for (int round = 0; round < Rounds(components); ++round) {
            programSeconds = std::min(programSeconds, timed(program));
            plainSeconds = std::min(plainSeconds, timed(plain));
        }
        state.SetIterationTime(programSeconds);
    }
    std::filesystem::current_path(previous);
    Report(state, components, programSeconds, plainSeconds);
}

void BM_OpenLargeProject(benchmark::State& state)
{
    RunAgainstPlain(state, [](int components) { return MainWindow(components).Open(); }, ReadPlainly);
}

void BM_EvaluateLargeProject(benchmark::State& state)
{
    const auto evaluate = [&state](int components) {
        MainWindow window(components);
        window.Open();
        const auto start = Clock::now();
        if (!window.Shell().EvaluateProject(0, 0))
            state.SkipWithError("the evaluation failed");
        return Seconds(start);
    };
    RunAgainstPlain(state, evaluate, PlainEvaluationLoop);
}

// The last write time of every file under the folders, by path.
using WriteTimes = std::map<std::string, std::filesystem::file_time_type>;

WriteTimes WriteTimesUnder(const std::vector<std::string>& folders)
{
    WriteTimes times;
    for (const std::string& folder : folders)
        for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
            if (entry.is_regular_file())
                times[entry.path().string()] = entry.last_write_time();
    return times;
}

// The files under the folders written since the times were taken, with their bytes now.
std::vector<std::pair<std::string, std::string>> FilesWrittenSince(const WriteTimes& before,
                                                                    const std::vector<std::string>& folders)
{
    std::vector<std::pair<std::string, std::string>> written;
    for (const auto& [path, time] : WriteTimesUnder(folders))
        if (const auto found = before.find(path); found == before.end() || found->second != time)
            written.emplace_back(path, platform::ReadWholeFile(path).value_or(""));
    return written;
}

// Writes each file's bytes under a name of its own in the scratch folder, each through a temporary
// file renamed over it, as the program writes its files; the seconds it took.
double WriteAtomically(const std::vector<std::pair<std::string, std::string>>& files,
                       const bench_support::ScratchFolder& scratch)
{
    const auto start = Clock::now();
    for (std::size_t i = 0; i < files.size(); ++i)
        if (!platform::WriteFileAtomically(scratch.Path(std::to_string(i).c_str()), files[i].second))
            std::abort();
    return Seconds(start);
}

// Opens the stored project, saves it after a change and closes it.
bool SaveOnce(const std::string& name)
{
    static std::set<std::string> saved;
    if (saved.count(name))
        return true;
    const auto previous = std::filesystem::current_path();   // the close removes the working folder
    MainWindow window;
    ZovShell& shell = window.Shell();
    shell.SetScenarioName("BaseCase");
    if (!shell.OpenProject(name.c_str()))
        return false;
    shell.SetProjectInfoValue("Brief Project Description", "saved once");
    const bool stored = shell.SaveProject() != 0;
    shell.CloseProject(0);
    std::filesystem::current_path(previous);
    return stored && saved.insert(name).second;
}

// Saves the stored project opened through the program, each round after a change of the user's,
// against writing what the save wrote.
void BM_SaveLargeProject(benchmark::State& state)
{
    PrepareProgram();
    const int components = static_cast<int>(state.range(0));
    MakeStoredProject(components);
    const std::string name = StoredProjectName(components);
    // Saved once untimed, as every project the user saved before: the timed open unpacks its
    // archives, as an open of a stored project does.
    if (!SaveOnce(name)) {
        state.SkipWithError("the stored project could not be saved once");
        return;
    }
    const std::vector<std::string> folders = {projmodel::WorkingFolder(name.c_str(), "BaseCase"),
                                              projmodel::ArchiveFolder(name.c_str(), "BaseCase")};
    const auto previous = std::filesystem::current_path();
    const bench_support::ScratchFolder scratch;
    double saveSeconds = 1e30, plainSeconds = 1e30;
    {
        MainWindow window;
        ZovShell& shell = window.Shell();
        shell.SetScenarioName("BaseCase");
        if (!shell.OpenProject(name.c_str())) {
            state.SkipWithError("the stored project did not open");
            return;
        }
        for (auto _ : state) {
            for (int round = 0; round < Rounds(components); ++round) {
                shell.SetProjectInfoValue("Brief Project Description", ("saved in round " + std::to_string(round)).c_str());
                const WriteTimes before = WriteTimesUnder(folders);
                const auto start = Clock::now();
                if (!shell.SaveProject()) {
                    state.SkipWithError("the save failed");
                    break;
                }
                saveSeconds = std::min(saveSeconds, Seconds(start));
                // The plain side replaces its own earlier copies, as the save replaces the files it
                // writes: freeing a replaced file's blocks is part of writing it again.
                const auto written = FilesWrittenSince(before, folders);
                WriteAtomically(written, scratch);
                plainSeconds = std::min(plainSeconds, WriteAtomically(written, scratch));
            }
            state.SetIterationTime(saveSeconds);
        }
        shell.CloseProject(0);
    }
    std::filesystem::current_path(previous);
    Report(state, components, saveSeconds, plainSeconds);
}

} // namespace
} // namespace program_bench

BENCHMARK(program_bench::BM_OpenLargeProject)
    ->Name("InProcess/Program/OpenLargeProject")
    ->ArgName("components")
    ->Arg(1000)->Arg(10000)->Arg(100000)
    ->UseManualTime()->Iterations(1)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(program_bench::BM_EvaluateLargeProject)
    ->Name("InProcess/Program/EvaluateLargeProject")
    ->ArgName("components")
    ->Arg(1000)->Arg(10000)->Arg(100000)
    ->UseManualTime()->Iterations(1)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
BENCHMARK(program_bench::BM_SaveLargeProject)
    ->Name("InProcess/Program/SaveLargeProject")
    ->ArgName("components")
    ->Arg(1000)->Arg(10000)->Arg(100000)
    ->UseManualTime()->Iterations(1)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
