// The project evaluation against a plain loop over the same components that checks the cards,
// reads the costing slots, computes the same correlation and factors, writes the three cost
// slots, a design sheet and a report line, and writes the project and sheets files once.
// Projects of 1k, 10k and 100k components (areas of 100) are made once; reported: the
// evaluation's time per component and its ratio to the plain loop.
#include "imports/base_object/filehold.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/costing/run.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "bench/plain_project_work.h"
#include "bench/scratch_user.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <set>
#include <string>

namespace costbench {
namespace {

using Clock = std::chrono::steady_clock;

using benchuser::User;

std::string ProjectName(int components) { return "Cost" + std::to_string(components); }

// Made once per size: areas of 100 pumps, each with its size.
void MakeProject(int components)
{
    static std::set<int> made;
    if (!made.insert(components).second)
        return;
    const std::string name = ProjectName(components);
    const std::string folder = projmodel::WorkingFolder(name.c_str(), "BaseCase");
    platform::DeleteTree(folder);
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"), folder);
    CvlProject project(0, name.c_str(), "BaseCase");
    project.SetMergeParameter(1);
    std::unique_ptr<CvlProjectObject> area;
    for (int i = 0; i < components; ++i) {
        if (i % 100 == 0) {
            area = std::make_unique<CvlProjectObject>(("Area " + std::to_string(i / 100)).c_str(), VL_CLASS_AREA, &project, 1);
            area->SetValue("ArAreaLength", 50.0, "FEET");
            area->SetValue("ArAreaWidth", 50.0, "FEET");
            area->SetValue("ArAreaSubAreaTitle", "Area");
            area->Commit();
        }
        const std::string key = plainwork::PumpKey(i);
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, area.get(), 1);
        component.SetModel("DCP CENTRIF");
        component.SetValue(projmodel::kDisplayNameSlot, key.c_str());
        component.SetValue("CpItemDescription", key.substr(14).c_str());
        component.SetValue("CpFluidFlowRate", 200.0, "GPM");
        component.SetValue("CpFluidHead", 150.0, "FEET");
        component.SetValue("CpDriverPower", 10.0 + i % 200, "HP");
        component.Commit();
    }
    project.SetMergeParameter(0);
}

void BM_EvaluateAgainstPlainLoop(benchmark::State& state)
{
    User();
    const int components = static_cast<int>(state.range(0));
    MakeProject(components);
    const std::string name = ProjectName(components);
    double evaluateSeconds = 1e30, plainSeconds = 1e30;
    for (auto _ : state) {
        CvlProject project(0, name.c_str(), "BaseCase");
        platform::SetCurrentFolder(projmodel::WorkingFolder(name.c_str(), "BaseCase"));
        int counts[3] = {};
        const auto start = Clock::now();
        const int result = project.Evaluate("Cost.ccp", 4, &counts[0], &counts[1], &counts[2]);
        const auto evaluated = Clock::now();
        plainwork::EvaluatePumps(project.ProjectFile(), components);
        const auto plain = Clock::now();
        if (!result)
            state.SkipWithError("the evaluation failed");
        evaluateSeconds = std::min(evaluateSeconds, std::chrono::duration<double>(evaluated - start).count());
        plainSeconds = std::min(plainSeconds, std::chrono::duration<double>(plain - evaluated).count());
    }
    state.counters["us_per_component"] = evaluateSeconds * 1e6 / components;
    state.counters["plain_us_per_component"] = plainSeconds * 1e6 / components;
    state.counters["ratio_to_plain"] = evaluateSeconds / plainSeconds;
    state.SetComplexityN(components);
}

BENCHMARK(BM_EvaluateAgainstPlainLoop)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(2)->Complexity();

} // namespace
} // namespace costbench
