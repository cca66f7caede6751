// A right click on N selected components until their menu is resolved (every component verified
// and scheduled, so the reading never stops early), against reading the same slots (the two
// marks and the model) with the plain object-file calls in the same run. The popup is answered
// at once by a scripted user who dismisses it. Goal: at most twice the plain calls, linear in N.
// Its `ratio` is the right click's time over the plain calls' time.
#include "controller/zovshell.h"
#include "controller/itemmenus.h"
#include "imports/base_object/private_records.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "platform/appdirs.h"
#include "platform/dialogservice.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/winapp.h"

#include "bench/scratch_user.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

namespace item_menus_bench {

using Clock = std::chrono::steady_clock;
constexpr const char* kProject = "MenuBench";
constexpr const char* kScenario = "BaseCase";
constexpr int kComponentsPerArea = 100;
constexpr double kSlowdownGoal = 2.0;

std::string Key(int number)
{
    std::string key = "DHE U TUBE";
    key.resize(14, ' ');
    return key + "E-" + std::to_string(number);
}

// A scenario of N marked components in areas of 100.
std::string MakeProject(int components)
{
    const std::string folder = projmodel::WorkingFolder(kProject, kScenario);
    platform::DeleteTree(folder);
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"), folder);
    CvlProject project(0, kProject, kScenario);
    project.SetMergeParameter(1);
    std::unique_ptr<CvlProjectObject> area;
    for (int i = 0; i < components; ++i) {
        if (i % kComponentsPerArea == 0) {
            area = std::make_unique<CvlProjectObject>(("Area " + std::to_string(i / kComponentsPerArea)).c_str(),
                                                      VL_CLASS_AREA, &project, 1);
            area->Commit();
        }
        CvlProjectObject component(Key(i).c_str(), VL_CLASS_COMPONENT, area.get(), 1);
        component.SetModel("DHE U TUBE");
        component.SetValue("ZOV User Verified", "Yes");
        component.SetValue("CpScheduleDetails", "1");
        component.Commit();
    }
    project.SetMergeParameter(0);
    return folder;
}

struct OpenScenario
{
    explicit OpenScenario(int components)
    {
        folder = MakeProject(components);
        std::filesystem::current_path(folder);
        shell.SetProjectName(kProject);
        shell.SetScenarioName(kScenario);
        shell.SetSimulatorType("No Simulator");
        shell.CreateObjectTree();
        shell.LoadProjectIntoTree();
        shell.GetObjTree()->GetTreeVlCompIds(ids);
    }
    std::string folder;
    ZovShell shell{nullptr, nullptr};
    CIdList ids;
};

double TimeRightClick(OpenScenario& scenario)
{
    platform::ScriptedDialogResponder user;
    platform::ScopedDialogResponder answering(user);
    user.AnswerNextDialog(0);   // the menu is dismissed as soon as it shows
    const auto start = Clock::now();
    scenario.shell.OnRightClickComponents(&scenario.ids, 0, 0);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    benchmark::DoNotOptimize(scenario.shell.GetItemMenuState().verified);
    return seconds;
}

// The project's object file, not left loaded: the right click finds it unloaded as well, so both
// sides time the load.
std::string UnloadedProjectFile()
{
    const CvlProject project(0, kProject, kScenario);
    return project.ProjectFile();
}

double TimePlainCalls(const OpenScenario& scenario)
{
    const std::string file = UnloadedProjectFile();
    const auto start = Clock::now();
    _vl_ld_31(file.c_str());
    std::size_t marked = 0;
    for (int i = 0; i < scenario.ids.GetCount(); ++i) {
        const std::string record = Key(i);
        CString verified, scheduled, model;
        _vl_ld_10(file.c_str(), record.c_str(), "ZOV User Verified", verified, "");
        _vl_ld_10(file.c_str(), record.c_str(), "CpScheduleDetails", scheduled, "");
        _vl_ld_10(file.c_str(), baseobj::PrivateRecord(record).c_str(), baseobj::kModelSlot, model, "");
        marked += verified == "Yes" && scheduled == "1" && !model.IsEmpty();
    }
    _vl_ld_33(file.c_str());
    benchmark::DoNotOptimize(marked);
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_RightClickOnSelectedComponents(benchmark::State& state)
{
    benchuser::User();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::EnsureGuiApplication();
    const std::filesystem::path previous = std::filesystem::current_path();
    const int components = static_cast<int>(state.range(0));
    double best = 1e30, plain = 1e30;
    {
        OpenScenario scenario(components);
        for (auto _ : state) {
            for (int round = 0; round < 3; ++round) {
                best = std::min(best, TimeRightClick(scenario));
                plain = std::min(plain, TimePlainCalls(scenario));
            }
            state.SetIterationTime(best);
        }
    }
    std::filesystem::current_path(previous);
    state.counters["us_per_component"] = 1e6 * best / components;
    state.counters["ratio"] = best / plain;
    state.counters["goal"] = kSlowdownGoal;
    state.SetComplexityN(components);
}

} // namespace item_menus_bench

BENCHMARK(item_menus_bench::BM_RightClickOnSelectedComponents)
    ->Name("Goal/RightClickOnSelectedComponents")
    ->ArgName("components")
    ->Arg(1000)->Arg(10000)
    ->UseManualTime()->Iterations(1)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
