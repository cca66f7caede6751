// Merging a whole stored project (mode 101) of N components, 100 per area, into an open
// one-area project through the controller, the project dialog answered by script, against
// opening that stored project's working copy into the object tree and the explorer trees
// (offscreen) in the same run. The source projects are written once at set-up; every round
// merges into a fresh copy of the target.
#include "controller/zovshell.h"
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
    const int merged = program.shell->DoMergeProject(kMergeWholeProject);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    if (!merged)
        std::abort();
    program.shell->CloseProject(0);
    return seconds;
}

void BM_MergeProjectAgainstOpeningIt(benchmark::State& state)
{
    EnsureGui();
    const int components = static_cast<int>(state.range(0));
    const std::string source = Source(components);
    const auto previous = std::filesystem::current_path();
    double mergeSeconds = 1e30, openSeconds = 1e30;
    for (auto _ : state) {
        Program program;
        // The best of a few rounds on the small project, so that a busy machine disturbs less.
        for (int round = 0, rounds = components <= 1000 ? 5 : 2; round < rounds; ++round) {
            mergeSeconds = std::min(mergeSeconds, Merge(program, source));
            openSeconds = std::min(openSeconds, OpenIntoTrees(source));
        }
        state.SetIterationTime(mergeSeconds);
    }
    std::filesystem::current_path(previous);
    state.counters["us_per_component"] = 1e6 * mergeSeconds / components;
    state.counters["open_us_per_component"] = 1e6 * openSeconds / components;
    state.counters["ratio_to_open"] = mergeSeconds / openSeconds;
    state.SetComplexityN(components);
}

} // namespace merge_bench

BENCHMARK(merge_bench::BM_MergeProjectAgainstOpeningIt)
    ->ArgName("components")
    ->Arg(1000)->Arg(10000)
    ->UseManualTime()->Iterations(1)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
