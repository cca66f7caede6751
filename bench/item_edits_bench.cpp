// Moving and copying N components (100, 1,000, 10,000) from one area of an open project to
// another, as a drop does (the controller's move and copy of the dropped ids, one flush), against
// the same relation changes and record copies made with the plain model and object-file calls in
// the same run, one write-back each.
//
// Goal/ItemEdits/<Move|Copy>/<N> times both sides on a fresh copy of the stored project. `ratio`
// is the drop's time over the plain calls' time (goal: at most 1.5); `us_per_component` is the
// drop's time per component (linear: the figure at 10,000 stays near the one at 100); `flushes`
// is how many times the trees and documents were told (one per operation: anything else fails).
#include "controller/clipboardfile.h"
#include "controller/itemhooks.h"
#include "controller/zovshell.h"
#include "imports/base_object/filehold.h"
#include "imports/list/idlist.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"

#include "bench/project_in_trees.h"
#include "bench/stored_project.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace item_edits_bench {

using benchtrees::ComponentKey;
using benchproject::Seconds;
constexpr const char* kFromArea = "Area 0";
constexpr const char* kToArea = "Area 1";
constexpr double kGoal = 1.5;

std::string ProjectName(int components) { return "ItemEdits" + std::to_string(components); }

// Stores a project of n pumps in the first area and an empty second area.
void StoreProject(int components)
{
    benchproject::StoreProject(ProjectName(components), "US_IP", [components](CvlProject& project, const std::string&) {
        CvlProjectObject from(kFromArea, VL_CLASS_AREA, &project, 1);
        CvlProjectObject to(kToArea, VL_CLASS_AREA, &project, 1);
        for (int i = 0; i < components; ++i) {
            const std::string key = ComponentKey(i);
            CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, &from, 1);
            component.SetModel("DCP CENTRIF");
            component.SetValue(projmodel::kDisplayNameSlot, key.c_str());
            component.SetValue("CpFluidHead", "150\nFEET");
            component.SetValue("CpDriverPower", "10\nKW");
            component.Commit();
        }
        from.Commit();
        to.Commit();
    });
}

// Counts the flushes that told the documents of added items: a move and a copy add in each.
class FlushCounter : public CItemHooks
{
public:
    BOOL OnObjectsAdded(CIdList* ids) override
    {
        ++flushes;
        added += ids ? ids->GetCount() : 0;
        return TRUE;
    }
    int flushes = 0;
    int added = 0;
};

// The stored project of n components opened afresh, its flushes counted from then on.
class OpenProject : public benchproject::OpenedProject
{
public:
    explicit OpenProject(int components) : OpenedProject(ProjectName(components)) { shell->RegisterDocument(&counter); }
    ~OpenProject() { shell->UnregisterDocument(&counter); }

    DWORD_PTR AreaId(const char* area) const { return shell->GetObjTree()->GetAreaId("PROJ", area); }
    CIdList ComponentsOf(const char* area) const
    {
        CIdList ids;
        shell->GetObjTree()->GetAreaVlCompIds(AreaId(area), ids);
        return ids;
    }

    FlushCounter counter;
};

// Empties the clipboard as a new session finds it (the empty clipboard file only): otherwise each
// copy-drop round, and each case after the first, would find the entries its forerunner copied
// and replace them, so a case's figure would depend on what ran before it.
void StartFromEmptyClipboard()
{
    _vl_ld_26(clipboardfile::File().c_str());
    if (!clipboardfile::Prepare())
        std::abort();
}

// The components' move between the areas with the plain calls: the component's parent and the
// areas' children related anew, the areas' records listing it moved, one write-back.
void MovePlainly(const std::string& projectName, int components, const char* fromName, const char* toName)
{
    CvlProject project(0, projectName.c_str(), "BaseCase");
    const std::string file = project.ProjectFile();
    const baseobj::CommitBatch batch;
    CvlProjectObject from(fromName, VL_CLASS_AREA, &project);
    CvlProjectObject to(toName, VL_CLASS_AREA, &project);
    for (int i = 0; i < components; ++i) {
        const std::string key = ComponentKey(i);
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, &project);
        component.SetRelative(VL_RELATION_PARENT_AREA, to);
        to.SetRelative(VL_RELATION_CHILDREN, component);
        from.DeleteRelation(VL_RELATION_CHILDREN, component);
        _vl_ld_24(file.c_str(), fromName, key.c_str());
        _vl_ld_21(file.c_str(), toName, key.c_str());
        component.Commit();
    }
}

// The components copied into the area with the plain calls: a new component beside each, its
// record's values copied, one write-back.
void CopyPlainly(const std::string& projectName, int components, const char* toName)
{
    CvlProject project(0, projectName.c_str(), "BaseCase");
    const baseobj::CommitBatch batch;
    CvlProjectObject to(toName, VL_CLASS_AREA, &project);
    for (int i = 0; i < components; ++i) {
        const std::string key = ComponentKey(i);
        const CvlProjectObject original(key.c_str(), VL_CLASS_COMPONENT, &project);
        const std::string copyKey = key + " copy";
        CvlProjectObject copy(copyKey.c_str(), VL_CLASS_COMPONENT, &to, 1);
        copy.CopyComponentInfo(original, &project);
        copy.SetValue(projmodel::kDisplayNameSlot, copyKey.c_str());
        copy.Commit();
    }
}

enum class Edit { Move, Copy };

void ReportRound(benchmark::State& state, int components, double dropSeconds, double plainSeconds, int flushes)
{
    state.counters["ratio"] = plainSeconds > 0 ? dropSeconds / plainSeconds : 0;
    state.counters["goal"] = kGoal;
    state.counters["us_per_component"] = 1e6 * dropSeconds / components;
    state.counters["plain_us_per_component"] = 1e6 * plainSeconds / components;
    state.counters["flushes"] = flushes;
}

// Rounds to take the best of: several for a small project, where one round is short and a busy
// machine disturbs it most.
int Rounds(int components) { return components <= 1000 ? 5 : 2; }

struct RoundTimes {
    double drop = 0;
    double plain = 0;
    int flushes = 0;
    const char* error = nullptr;
};

// One round on a fresh copy of the project: the drop, then the same edits with the plain calls.
RoundTimes RunRound(Edit edit, int components)
{
    OpenProject open(components);
    const CIdList ids = open.ComponentsOf(kFromArea);
    const DWORD_PTR target = open.AreaId(kToArea);
    if (edit == Edit::Copy)
        StartFromEmptyClipboard();
    RoundTimes times;
    times.drop = Seconds([&] {
        if (edit == Edit::Move)
            open.shell->MoveComponents(&ids, target, 1);
        else
            open.shell->CopyDroppedComponents(target, &ids, 1);
    });
    if (open.counter.added != components || open.ComponentsOf(kToArea).GetCount() != components) {
        times.error = "not every component reached the target area";
        return times;
    }
    times.flushes = open.counter.flushes;
    if (times.flushes != 1) {
        times.error = "the drop did not flush exactly once";
        return times;
    }
    const std::string name = open.shell->GetProjectName().str();
    times.plain = Seconds([&] {
        if (edit == Edit::Move)
            MovePlainly(name, components, kToArea, kFromArea);
        else
            CopyPlainly(name, components, kToArea);
    });
    return times;
}

// The best of a few rounds of the drop and the plain calls, each on a fresh copy of the project:
// a busy machine disturbs the best round least. A first round runs untimed, as in the program's
// goals: the process's first drop and first plain calls pay for pages and files no user's running
// program pays for again, and each side would otherwise be measured once cold and once warm.
void Goal_ItemEdits(benchmark::State& state, Edit edit)
{
    const int components = static_cast<int>(state.range(0));
    benchproject::EnsureGui();
    StoreProject(components);
    const auto previous = std::filesystem::current_path();
    double dropSeconds = 1e30, plainSeconds = 1e30;
    int flushes = 0;
    for (auto _ : state) {
        for (int round = 0; round <= Rounds(components); ++round) {
            const RoundTimes times = RunRound(edit, components);
            if (times.error) {
                state.SkipWithError(times.error);
                break;
            }
            flushes = times.flushes;
            if (round == 0)
                continue;
            dropSeconds = std::min(dropSeconds, times.drop);
            plainSeconds = std::min(plainSeconds, times.plain);
        }
        state.SetIterationTime(dropSeconds);
    }
    std::filesystem::current_path(previous);
    ReportRound(state, components, dropSeconds, plainSeconds, flushes);
}

BENCHMARK_CAPTURE(Goal_ItemEdits, Move, Edit::Move)
    ->Name("Goal/ItemEdits/Move")
    ->Arg(100)->Arg(1000)->Arg(10000)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Goal_ItemEdits, Copy, Edit::Copy)
    ->Name("Goal/ItemEdits/Copy")
    ->Arg(100)->Arg(1000)->Arg(10000)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace item_edits_bench
