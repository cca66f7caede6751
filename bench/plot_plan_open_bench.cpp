// Opening a plot plan: generated projects whose areas hold 100 equipment items each, every item
// placed, filled into a plot plan document (areas, then equipment, each with its label) against
// the same number of rectangles and texts pasted into a plain framework document (the baseline,
// in the same run). Goals: at 1,000 items the plot plan takes at most twice the baseline's time;
// at 4,000 items its time per item is within 1.5 times that at 1,000.
#include "bench/scratch_user.h"

#include "diagrams/plotplandoc.h"
#include "diagrams/vlview.h"

#include "diagram/CATALOG.h"
#include "diagram/COMPLIST.h"
#include "diagram/EDITACT.h"
#include "diagram/RECTCOMP.h"
#include "diagram/SKDOC.h"
#include "diagram/SKGLOBAL.h"
#include "diagram/SKVIEW.h"
#include "diagram/TEXTCOMP.h"

#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <map>
#include <set>
#include <string>

namespace plot_plan_open_bench {

using Clock = std::chrono::steady_clock;
using benchuser::User;

constexpr const char* kScenario = "BaseCase";
constexpr int kItemsPerArea = 100;
constexpr double kBaselineGoal = 2.0;
constexpr double kGrowthGoal = 1.5;

std::string ProjectName(int items) { return "PlotPlan" + std::to_string(items); }
std::string AreaName(int area) { return "Area " + std::to_string(area); }
std::string ItemName(int item) { return "E-" + std::to_string(item); }
int AreaCount(int items) { return (items + kItemsPerArea - 1) / kItemsPerArea; }

std::set<int>& MadeProjects()
{
    static std::set<int> made;
    return made;
}

// Made once per size: the areas ten across, each item a 20 by 10 rectangle on a grid inside.
void MakeProject(int items)
{
    if (!MadeProjects().insert(items).second)
        return;
    const std::string name = ProjectName(items);
    const std::string folder = projmodel::WorkingFolder(name.c_str(), kScenario);
    platform::DeleteTree(folder);
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"), folder);
    {
        CvlProject project(0, name.c_str(), kScenario);
        project.SetMergeParameter(1);
        for (int a = 0; a < AreaCount(items); ++a) {
            CvlProjectObject area(AreaName(a).c_str(), VL_CLASS_AREA, &project, 1);
            area.SetValue("Display Name", AreaName(a).c_str());
            for (int i = a * kItemsPerArea; i < std::min(items, (a + 1) * kItemsPerArea); ++i) {
                CvlProjectObject item(ItemName(i).c_str(), VL_CLASS_COMPONENT, &area, 1);
                item.SetValue("Display Name", ("EQUIPMENT-001 " + ItemName(i)).c_str());
            }
            area.Commit();
        }
        project.SetMergeParameter(0);
    }
    PlotPlanStore store;
    PlotPlanScale scale;
    store.OpenProject(0, name.c_str(), kScenario, scale);
    for (int a = 0; a < AreaCount(items); ++a) {
        const LONG left = 400 * (a % 10), top = 400 * (a / 10);
        store.WriteAreaRect(AreaName(a).c_str(), RECT{left, top, left + 380, top + 380}, POINT{});
        for (int i = a * kItemsPerArea; i < std::min(items, (a + 1) * kItemsPerArea); ++i) {
            const LONG x = 10 + 36 * ((i % kItemsPerArea) % 10), y = 10 + 36 * ((i % kItemsPerArea) / 10);
            store.WriteEquipment(ItemName(i).c_str(), kPlotPlanShapeRect, RECT{x, y, x + 20, y + 10});
        }
    }
}

// The plot plan with the area of each item answered as the project tree answers it.
class BenchPlan : public CPlotPlanDoc
{
public:
    int GetEquipmentAreaName(const char*, DWORD_PTR id, char* text, int capacity) override
    {
        const std::string area = AreaName(static_cast<int>(id - kFirstItemId) / kItemsPerArea);
        if (static_cast<int>(area.size()) >= capacity)
            return 0;
        std::copy(area.c_str(), area.c_str() + area.size() + 1, text);
        return 1;
    }
    static constexpr DWORD_PTR kFirstAreaId = 10;
    static constexpr DWORD_PTR kFirstItemId = 100000;
};

// Opens the plot plan of the project: every area, then every item; the seconds it took.
double OpenPlotPlan(int items)
{
    const auto start = Clock::now();
    BenchPlan plan;
    plan.OnNewDocument();
    VL_View view;
    plan.AddView(&view);
    plan.AttachProject(0, ProjectName(items).c_str(), kScenario);
    for (int a = 0; a < AreaCount(items); ++a)
        plan.AddArea(AreaName(a).c_str(), BenchPlan::kFirstAreaId + a);
    for (int i = 0; i < items; ++i)
        plan.AddComponent(ItemName(i).c_str(), BenchPlan::kFirstItemId + i);
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    plan.GetGlobal()->ClearHistory(nullptr);
    plan.RemoveView(&view);
    return seconds;
}

// As many rectangles and texts, pasted one by one into a plain framework document.
double PasteShapes(int items)
{
    const auto start = Clock::now();
    SK_Document document;
    document.OnNewDocument();
    SK_View view;
    document.AddView(&view);
    CPen* pen = SK_Document::GetSharedCatalog()->GetPen(PS_SOLID, 1);
    for (int i = 0; i < items + AreaCount(items); ++i) {
        const LONG x = 36 * (i % 100), y = 36 * (i / 100);
        document.ExecuteAction(new SK_PasteAct(new SK_CompList(new SK_TextComp(ItemName(i).c_str()))));
        document.ExecuteAction(new SK_PasteAct(new SK_CompList(new SK_RectComp(RECT{x, y, x + 20, y + 10}, pen))));
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    document.GetGlobal()->ClearHistory(nullptr);
    document.RemoveView(&view);
    return seconds;
}

// Lets go of the projects' object files and of the copies kept of them, as though the projects
// had been closed and others opened since: megabytes of records kept alive would leave the heap
// fragmented for the benchmarks that run after these.
void ReleaseProjects()
{
    for (int items : MadeProjects()) {
        const std::string folder = projmodel::WorkingFolder(ProjectName(items).c_str(), kScenario);
        ftReleaseDirectory(folder.c_str());
        constexpr std::string_view kObjectFileEnding = ".tjq";
        for (const std::string& file : platform::ListFolder(folder, "*.tjq"))
            ftClearFile(platform::PathJoin(folder, file.substr(0, file.size() - kObjectFileEnding.size())).c_str());
    }
}

struct Times
{
    double plan = 1e30;
    double baseline = 1e30;
};

Times Measure(int items, int rounds)
{
    MakeProject(items);
    Times best;
    for (int round = 0; round < rounds; ++round) {
        best.plan = std::min(best.plan, OpenPlotPlan(items));
        best.baseline = std::min(best.baseline, PasteShapes(items));
    }
    return best;
}

void BM_OpenAgainstPastedShapes(benchmark::State& state)
{
    User();
    const int items = static_cast<int>(state.range(0));
    Times times;
    for (auto _ : state) {
        times = Measure(items, 3);
        state.SetIterationTime(times.plan);
    }
    ReleaseProjects();
    state.counters["ratio"] = times.plan / times.baseline;
    state.counters["goal"] = kBaselineGoal;
    state.counters["ms_plot_plan"] = 1e3 * times.plan;
    state.counters["ms_baseline"] = 1e3 * times.baseline;
}

void BM_TimePerItemAtFourThousand(benchmark::State& state)
{
    User();
    Times small, large;
    for (auto _ : state) {
        small = Measure(1000, 3);
        large = Measure(4000, 3);   // the best of as many rounds as at 1,000: a single round is noisier
        state.SetIterationTime(large.plan);
    }
    ReleaseProjects();
    state.counters["ratio"] = (large.plan / 4000) / (small.plan / 1000);
    state.counters["goal"] = kGrowthGoal;
    state.counters["ms_1000"] = 1e3 * small.plan;
    state.counters["ms_4000"] = 1e3 * large.plan;
}

} // namespace plot_plan_open_bench

BENCHMARK(plot_plan_open_bench::BM_OpenAgainstPastedShapes)
    ->Name("Goal/PlotPlan/OpenAgainstPastedShapes")
    ->ArgName("items")
    ->Arg(1000)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(plot_plan_open_bench::BM_TimePerItemAtFourThousand)
    ->Name("Goal/PlotPlan/TimePerItemAtFourThousand")
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
