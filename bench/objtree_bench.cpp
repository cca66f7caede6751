// Opening a project into the object tree and the explorer trees: the tree made, filled with the
// list-row records of every item, and flushed into the project and process trees (offscreen),
// against the same object files read with the plain object-file calls alone, in one run.
// Projects of 1,000 to 100,000 components, 100 per area, are written once at set-up.
#include "bench/plain_project_work.h"
#include "controller/zovshell.h"
#include "explorer/zovviews.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/paths.h"
#include "platform/winapp.h"

#include "bench/project_in_trees.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace {

using benchtrees::ComponentKey;
using benchtrees::OpenIntoTrees;
using Clock = std::chrono::steady_clock;
// Project starts a new area at each multiple of this and ReadPlainly hands the same number to
// ReadRows, so both sides agree on the layout: 1,000 components make 10 areas.
constexpr int kPerArea = 100;

struct Session
{
    Session()
    {
        // mkdtemp overwrites the six X's in place, so folder ends up holding the name of the
        // directory really made.
        folder = (std::filesystem::temp_directory_path() / "velmar-objtree-bench-XXXXXX").string();
        if (!::mkdtemp(folder.data()))
            std::abort();
        // The variables must be set before the application object is made below, because Qt
        // chooses its platform plugin while starting up. The registry is initialised after them
        // too, with the scratch folders already in place.
        setenv("XDG_DATA_HOME", (folder + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (folder + "/config").c_str(), 1);
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        VlRegClearAllCaches();
        VlRegInitializeProduct("Plexo", 0);
        gui = std::make_unique<platform::GuiApplication>(argc, argv);
    }
    // The body runs before the members are destroyed, so the folder goes while gui still exists.
    // The error_code overload keeps a failed removal from throwing out of a destructor.
    ~Session()
    {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::string folder;
    // Qt keeps referring to argc and argv for the life of its application, so they are members,
    // declared before gui and therefore destroyed after it.
    int argc = 1;
    char name[16] = "objtree_bench";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<platform::GuiApplication> gui;
};

// Built on the first call and kept until the program exits. The benchmark calls it before Project,
// so that no project is written before the scratch environment is set.
Session& TheSession()
{
    static Session session;
    return session;
}

// The project "Bench<n>" with n components, made once.
std::string Project(int components)
{
    static std::map<int, std::string> made;
    const std::string name = "Bench" + std::to_string(components);
    if (made.count(components))
        return name;
    const std::string folder = projmodel::WorkingFolder(name.c_str(), "BaseCase");
    // Anything already in the folder is dropped first, so the project starts from the template's
    // files alone.
    platform::DeleteTree(folder);
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"),
                       folder);
    CvlProject project(0, name.c_str(), "BaseCase");
    // Stays at 1 through all the commits below and returns to 0 after the last one; further writes
    // belong between the two calls.
    project.SetMergeParameter(1);
    std::unique_ptr<CvlProjectObject> area;
    for (int i = 0; i < components; ++i) {
        // True at 0, 100, 200 and so on, so area is set before the first component needs it as its
        // parent. Component 250 falls under "Area 2".
        if (i % kPerArea == 0) {
            area = std::make_unique<CvlProjectObject>(("Area " + std::to_string(i / kPerArea)).c_str(), VL_CLASS_AREA,
                                                      &project, 1);
            area->SetValue("ArReportGroupTitle", "Group");
            area->Commit();
        }
        const std::string key = plainwork::PumpKey(i);
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, area.get(), 1);
        component.SetModel("DCP CENTRIF");
        component.SetValue(projmodel::kDisplayNameSlot, key.c_str());
        component.SetValue("CpUserTag", ("P-" + std::to_string(i)).c_str());
        component.SetValue("DIRECT COSTS", 1250.0, "USD");
        component.Commit();
    }
    project.SetMergeParameter(0);
    // Recorded only once the whole project is written, so an exception on the way leaves the size
    // unmarked and the next call builds it afresh.
    made[components] = name;
    return name;
}

// Returns the seconds of one plain read, with the building of the path inside the timed span. The
// ratio stays meaningful only while the slots listed here match what the list rows on the tree
// side need.
double ReadPlainly(const std::string& name, int components)
{
    const auto start = Clock::now();
    plainwork::ReadRows(platform::PathJoin(projmodel::WorkingFolder(name.c_str(), "BaseCase"), "proj"), components,
                        kPerArea,
                        {"Display Name", "cards", "DIRECT COSTS", "CpUserTag", "CpStructureTag", "ZOV User Verified",
                         "CpScheduleDetails", "__vl__ORDER_NUMBER", "__vl__REFERENCE_NUMBER", "SUMMARY COSTS",
                         "CpQuotedCost", "CpNumberItems"});
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_OpenProjectIntoTreesAgainstPlainCalls(benchmark::State& state)
{
    TheSession();
    const int components = static_cast<int>(state.range(0));
    const std::string name = Project(components);
    const auto previous = std::filesystem::current_path();
    // Larger than any real timing, so the first round replaces both through std::min. Each side
    // keeps its own best, which may come from different rounds.
    double treeSeconds = 1e30, plainSeconds = 1e30;
    for (auto _ : state) {
        // The best of a few rounds on the small projects, so that a busy machine disturbs less.
        for (int round = 0, rounds = components <= 1000 ? 5 : 1; round < rounds; ++round) {
            treeSeconds = std::min(treeSeconds, OpenIntoTrees(name));
            plainSeconds = std::min(plainSeconds, ReadPlainly(name, components));
        }
        // UseManualTime makes this the reported time. It covers the tree side only; the plain side
        // shows up in the counters.
        state.SetIterationTime(treeSeconds);
    }
    std::filesystem::current_path(previous);
    // Seconds to microseconds, shared out per component: 0.05 s for 1,000 components gives 50.
    state.counters["us_per_component"] = 1e6 * treeSeconds / components;
    state.counters["plain_us_per_component"] = 1e6 * plainSeconds / components;
    state.counters["ratio_to_plain"] = treeSeconds / plainSeconds;
    // Supplies the N against which Complexity(oN) fits a straight line over the three sizes.
    state.SetComplexityN(components);
}

} // namespace

BENCHMARK(BM_OpenProjectIntoTreesAgainstPlainCalls)
    ->ArgName("components")
    ->Arg(1000)->Arg(10000)->Arg(100000)
    ->UseManualTime()->Iterations(1)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
