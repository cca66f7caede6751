// The report-group view (offscreen) renumbering a project of 100 and 1,000 areas in 20 groups
// after one area is dragged from the first group onto the last, against writing the same five
// slots of every area (group title, group number, reference number, number in the group,
// location) with the same values, by the plain model calls, one write-back.
//
// Goal/ReportGroups/<areas> times both sides on fresh copies of the same stored project, each
// side first to commit after its own open: the class templates are read, and the open's copy of
// the project is still unsynced, for both alike; each side changes the same slots of the same
// file, and the two files written are checked to be the same bytes. Both end in the same atomic
// write of the project file, whose two disk syncs are most of either side's time at 100 areas
// and vary from one write to the next, so each pair is compared on its own: `ratio` is the median
// over the pairs of the drop's time over the plain calls' time (goal: at most 1.5).
// `us_per_area` is the drop's median time per area, which stays near the same figure at 100 and
// 1,000 areas when the renumbering is linear in the areas.
#include "controller/zovshell.h"
#include "controller/reportgroupslots.h"
#include "explorer/zovviews.h"
#include "imports/base_object/filehold.h"
#include "imports/list/idlist.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "platform/dragdrop.h"
#include "platform/paths.h"

#include "bench/median.h"
#include "bench/stored_project.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace report_groups_bench {

using benchproject::Seconds;
using benchstats::Median;
constexpr int kGroups = 20;
constexpr double kGoal = 1.5;

std::string ProjectName(int areas) { return "ReportGroups" + std::to_string(areas); }
std::string AreaName(int area) { return "Area " + std::to_string(area); }
int GroupOf(int area, int areas) { return 1 + area * kGroups / areas; }
std::string GroupTitle(int group) { return "Group " + std::to_string(group); }

// Stores the project of that many areas, the first areas in group 1 and so on.
void StoreProject(int areas)
{
    benchproject::StoreProject(ProjectName(areas), "US_IP", [areas](CvlProject& project, const std::string&) {
        for (int area = 0; area < areas; ++area) {
            CvlProjectObject object(AreaName(area).c_str(), VL_CLASS_AREA, &project, 1);
            object.SetValue(reportgroupslots::kTitle, GroupTitle(GroupOf(area, areas)).c_str());
            object.SetValue(reportgroupslots::kNumber, static_cast<double>(GroupOf(area, areas)));
            object.Commit();
        }
    });
}

// The stored project opened afresh, with the report-group view filled with its source and areas.
class GroupedProject : public benchproject::OpenedProject
{
public:
    explicit GroupedProject(int areas) : OpenedProject(ProjectName(areas))
    {
        CZOVObjTree& tree = *shell->GetObjTree();
        CIdList ids;
        ids.AddTail(tree.GetSourceId("PROJ"));
        for (int area = 0; area < areas; ++area) {
            const DWORD_PTR id = tree.GetAreaId("PROJ", AreaName(area).c_str());
            shell->RebuildItemListInfo(id);   // the row the view takes the area's group from
            ids.AddTail(id);
        }
        view = dynamic_cast<CZOVRGProjView*>(shell->CreateProjectView(Frame()));
        if (!view)
            std::abort();
        view->MoveWindow(0, 0, 400, 600);
        view->AddItems(&ids);
        view->ExpandAll(tree.GetSourceId("PROJ"));
    }

    // Drags the first area onto the last group, as the user does in the view.
    void DragFirstAreaOntoLastGroup()
    {
        const HTREEITEM area = view->FindItem(shell->GetObjTree()->GetAreaId("PROJ", AreaName(0).c_str()));
        const HTREEITEM group = view->FindReportGroupItem(kGroups);
        CRect rect;
        if (group)
            view->EnsureVisible(group);
        if (!area || !group || !view->GetItemRect(group, &rect, TRUE))
            std::abort();
        platform::ScriptDrops({{view, CPoint(rect.left + 2, (rect.top + rect.bottom) / 2), 0}});
        view->DragItem(area);
    }
    // The dragged area's group number as stored in the project.
    int StoredGroupOfFirstArea() const
    {
        CvlProject project(0, shell->GetProjectName().c_str(), "BaseCase");
        CvlProjectObject object(AreaName(0).c_str(), VL_CLASS_AREA, &project);
        CString value;
        object.GetValue(reportgroupslots::kNumber, value);
        return std::atoi(value.c_str());
    }

    CZOVRGProjView* view = nullptr;
};

// The numbers the view gives an area, in the order the view numbers them.
struct AreaNumbers
{
    int area;
    int group;
    int reference;
    int inGroup;
};

// The view's numbering once the first area is in the last group: groups in order, each group's
// areas in order, the dragged area last in the last group.
std::vector<AreaNumbers> NumbersAfterDrop(int areas)
{
    std::vector<AreaNumbers> numbers;
    int reference = 0;
    for (int group = 1; group <= kGroups; ++group) {
        int inGroup = 0;
        for (int area = 1; area < areas; ++area)
            if (GroupOf(area, areas) == group)
                numbers.push_back({area, group, ++reference, ++inGroup});
        if (group == kGroups)
            numbers.push_back({0, group, ++reference, ++inGroup});
    }
    return numbers;
}

// The five slots of every area written with the plain model calls, in the numbering's order.
void WriteSlotsPlainly(const std::string& projectName, const std::vector<AreaNumbers>& numbers)
{
    CvlProject project(0, projectName.c_str(), "BaseCase");
    const baseobj::CommitBatch batch;
    for (const AreaNumbers& area : numbers) {
        CvlProjectObject object(AreaName(area.area).c_str(), VL_CLASS_AREA, &project);
        reportgroupslots::WriteNumbers(object, GroupTitle(area.group).c_str(), area.group, area.reference,
                                       area.inGroup);
        object.SetValue(reportgroupslots::kLocation, "I");
        object.Commit();
    }
}

// The bytes of the open project's file.
std::string ProjectFileBytes(const std::string& projectName)
{
    std::ifstream file(platform::PathJoin(projmodel::WorkingFolder(projectName.c_str(), "BaseCase"), "proj.tjq"),
                       std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Pairs of a drop and the plain writes, each side on its own fresh copy of the project.
void Goal_ReportGroups(benchmark::State& state)
{
    const int areas = static_cast<int>(state.range(0));
    benchproject::EnsureGui();
    StoreProject(areas);
    const std::vector<AreaNumbers> numbers = NumbersAfterDrop(areas);
    const auto previous = std::filesystem::current_path();
    std::vector<double> drops, plains, ratios;
    for (auto _ : state) {
        std::string dropped, written;
        double drop = 0, plain = 0;
        {
            GroupedProject project(areas);
            drop = Seconds([&] { project.DragFirstAreaOntoLastGroup(); });
            if (project.StoredGroupOfFirstArea() != kGroups) {
                state.SkipWithError("the dragged area was not numbered into the last group");
                break;
            }
            dropped = ProjectFileBytes(project.shell->GetProjectName().str());
        }
        {
            const benchproject::OpenedProject project(ProjectName(areas));
            const std::string name = project.shell->GetProjectName().str();
            plain = Seconds([&] { WriteSlotsPlainly(name, numbers); });
            written = ProjectFileBytes(name);
        }
        if (dropped != written) {
            state.SkipWithError("the plain calls did not write what the drop wrote");
            break;
        }
        state.SetIterationTime(drop);
        drops.push_back(drop);
        plains.push_back(plain);
        ratios.push_back(plain > 0 ? drop / plain : 0);
    }
    std::filesystem::current_path(previous);
    state.counters["ratio"] = Median(ratios);
    state.counters["goal"] = kGoal;
    state.counters["us_per_area"] = 1e6 * Median(drops) / areas;
    state.counters["plain_us_per_area"] = 1e6 * Median(plains) / areas;
}

} // namespace report_groups_bench

BENCHMARK(report_groups_bench::Goal_ReportGroups)
    ->Name("Goal/ReportGroups")
    ->Arg(100)->Arg(1000)
    ->UseManualTime()->Iterations(15)->Unit(benchmark::kMillisecond);
