// Merging a whole stored project (mode 101) of N components, 100 per area, into an open
// one-area project through the controller, the project dialog answered by script, against
// opening that stored project's working copy into the object tree and the explorer trees
// (offscreen) in the same run (goal: at most twice), and the merge's time per component at
// 10,000 against 1,000 (goal: at most one and a half times). The source projects are written
// once at set-up; every round merges into a fresh copy of the target.
#include "controller/zovshell.h"
#include "controller/simulatorops.h"
#include "imports/project_dialog/projectdlg.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "platform/appdirs.h"
#include "platform/dialogservice.h"
#include "platform/dlgtemplate.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/paths.h"
#include "platform/winapp.h"

#include "bench/project_in_trees.h"
#include "bench/scratch_user.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace merge_bench {

using benchtrees::ComponentKey;
using benchtrees::OpenIntoTrees;
using Clock = std::chrono::steady_clock;
constexpr int kPerArea = 100;
constexpr int kMergeWholeProject = 101;
constexpr const char* kTarget = "MergeTarget";
constexpr int kSmallProject = 1000;
constexpr int kLargeProject = 10000;
// Merging may take at most twice the opening; its time per component may grow by half at most
// from 1,000 to 10,000 components.
constexpr double kAgainstOpeningGoal = 2.0;
constexpr double kPerComponentGrowthGoal = 1.5;

void EnsureGui()
{
    benchuser::User();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::EnsureGuiApplication();
}

// Stores the project of n components (none: one empty "Main Area") in the archive location,
// keeping its working copy.
void StoreProject(const std::string& name, int components)
{
    const std::string working = projmodel::WorkingFolder(name.c_str(), "BaseCase");
    platform::DeleteTree(working);
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"),
                       working);
    {
        CvlProject project(0, name.c_str(), "BaseCase");
        project.SetMergeParameter(1);
        std::unique_ptr<CvlProjectObject> area;
        if (components == 0)
            area = std::make_unique<CvlProjectObject>("Main Area", VL_CLASS_AREA, &project, 1);
        for (int i = 0; i < components; ++i) {
            if (i % kPerArea == 0)
                area = std::make_unique<CvlProjectObject>(("Area " + std::to_string(i / kPerArea)).c_str(),
                                                          VL_CLASS_AREA, &project, 1);
            const std::string key = ComponentKey(i);
            CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, area.get(), 1);
            component.SetModel("DCP CENTRIF");
            component.SetValue(projmodel::kDisplayNameSlot, key.c_str());
            component.SetValue("CpFluidHead", "150\nFEET");
            component.Commit();
        }
        if (area)
            area->Commit();
        project.SetMergeParameter(0);
    }
    const std::string stored = projmodel::ArchiveFolder(name.c_str(), "BaseCase");
    platform::DeleteTree(stored);
    platform::CopyTree(working, stored);
}

// The stored project "MergeSource<n>", made once.
std::string Source(int components)
{
    static std::map<int, std::string> made;
    const std::string name = "MergeSource" + std::to_string(components);
    if (!made.count(components)) {
        StoreProject(name, components);
        made[components] = name;
    }
    return name;
}

struct Program
{
    Program()
    {
        frame = new CFrameWnd;
        frame->Create(nullptr, "Main");
        shell = std::make_unique<ZovShell>(frame->GetSafeHwnd(), nullptr);
    }
    ~Program()
    {
        shell.reset();
        frame->DestroyWindow();
    }
    CFrameWnd* frame;
    std::unique_ptr<ZovShell> shell;
};

// Opens a fresh one-area target and merges the source into it; the merge's seconds.
double Merge(Program& program, const std::string& source)
{
    StoreProject(kTarget, 0);
    program.shell->SetScenarioName("BaseCase");
    if (!program.shell->OpenProject(kTarget))
        std::abort();
    platform::ScriptedDialogResponder responder;
    const platform::ScopedDialogResponder scope(responder);
    using D = CYqwProjectDialog;
    responder.DriveNextDialog(platform::DialogActions()
                                  .Type(D::IDC_LOCATION, projmodel::ArchiveDir().c_str())
                                  .Type(D::IDC_PROJECT, source.c_str())
                                  .Type(D::IDC_SCENARIO, "BaseCase")
                                  .Click(IDOK),
                              D::IDD);
    const auto start = Clock::now();
    const int merged = ZovShell::SimulatorOps::DoMergeProject(*program.shell, kMergeWholeProject);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!merged)
        std::abort();
    program.shell->CloseProject(0);
    return seconds;
}

// The best merge and opening seconds of a few rounds on the stored project of n components, each
// size measured once a run and shared by the goals: a busy machine disturbs the best round least.
struct Figures
{
    double mergeSeconds = 1e30;
    double openSeconds = 1e30;
};

const Figures& FiguresOf(int components)
{
    static std::map<int, Figures> measured;
    if (const auto found = measured.find(components); found != measured.end())
        return found->second;
    EnsureGui();
    const std::string source = Source(components);
    const auto previous = std::filesystem::current_path();
    Figures figures;
    {
        Program program;
        for (int round = 0, rounds = components <= kSmallProject ? 5 : 2; round < rounds; ++round) {
            figures.mergeSeconds = std::min(figures.mergeSeconds, Merge(program, source));
            figures.openSeconds = std::min(figures.openSeconds, OpenIntoTrees(source));
        }
    }
    std::filesystem::current_path(previous);
    return measured[components] = figures;
}

// Merging 10,000 components against opening the same project into the trees.
void BM_MergeAgainstOpening(benchmark::State& state)
{
    Figures figures;
    for (auto _ : state) {
        figures = FiguresOf(kLargeProject);
        state.SetIterationTime(figures.mergeSeconds);
    }
    state.counters["ratio"] = figures.mergeSeconds / figures.openSeconds;
    state.counters["goal"] = kAgainstOpeningGoal;
    state.counters["us_per_component"] = 1e6 * figures.mergeSeconds / kLargeProject;
    state.counters["open_us_per_component"] = 1e6 * figures.openSeconds / kLargeProject;
}

// The merge's time per component at 10,000 components against at 1,000.
void BM_MergePerComponentGrowth(benchmark::State& state)
{
    Figures small, large;
    for (auto _ : state) {
        small = FiguresOf(kSmallProject);
        large = FiguresOf(kLargeProject);
        state.SetIterationTime(large.mergeSeconds);
    }
    const double smallPerComponent = small.mergeSeconds / kSmallProject;
    const double largePerComponent = large.mergeSeconds / kLargeProject;
    state.counters["ratio"] = largePerComponent / smallPerComponent;
    state.counters["goal"] = kPerComponentGrowthGoal;
    state.counters["us_per_component_1000"] = 1e6 * smallPerComponent;
    state.counters["us_per_component_10000"] = 1e6 * largePerComponent;
}

} // namespace merge_bench

BENCHMARK(merge_bench::BM_MergeAgainstOpening)
    ->Name("Goal/MergeProject/AgainstOpeningIt")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(merge_bench::BM_MergePerComponentGrowth)
    ->Name("Goal/MergeProject/PerComponentAt10000Against1000")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
