// A project made through the model and opened into an object tree, against the same records and
// slots written and read back through the plain object-file calls, in one run. Reported per
// project size and layout (areas of 100 components, or one area holding all): the model's time
// per component and its ratio to the plain calls.
//
// The time per component grows with the project even where every step is of constant cost: a
// project of 100k components needs several hundred megabytes that the process touches for the
// first time, and on a virtual machine each first touch of a page can cost tens of microseconds.
// The plain calls pay the same; "faults_per_component" shows how much of the growth that is.
// Run with GLIBC_TUNABLES=glibc.malloc.hugetlb=1 the allocator takes transparent huge pages and
// the faults nearly vanish. "write_us_per_component" is the final write of the project file.
//
// The first benchmark's "us_per_component" is the figure to quote. There a small project is made
// many times and the fastest round counts, on memory the rounds before it freed, while a large one
// is made once, on memory the process takes from the system for the first time. The second puts
// every size on the same footing, after the first: each project is made once to warm the memory
// and then again, the fastest round after the first counting. It runs last, so that the first
// one's figures come from the same heap as ever.
#include "imports/base_object/filehold.h"
#include "imports/object_file/object_file.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "bench/scratch_user.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <sys/resource.h>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

using benchuser::User;

// Pages the process touched for the first time so far.
long FirstTouchFaults()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_minflt;
}

std::string Key(int number)
{
    std::string key = "DCP CENTRIF";
    key.resize(14, ' ');
    return key + "P-" + std::to_string(number);
}

// A fresh scenario from the installed template: the basis, and no area yet.
std::string FreshScenario(const char* project)
{
    const std::string folder = projmodel::WorkingFolder(project, "BaseCase");
    platform::DeleteTree(folder);
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"), folder);
    return folder;
}

// Makes the project; answers the seconds of the final write, when the merge ends.
double CreateThroughTheModel(const char* name, int components, int perArea)
{
    CvlProject project(0, name, "BaseCase");
    project.SetMergeParameter(1);   // one write of each file when the project is complete
    std::unique_ptr<CvlProjectObject> area;
    for (int i = 0; i < components; ++i) {
        if (i % perArea == 0) {
            area = std::make_unique<CvlProjectObject>(("Area " + std::to_string(i / perArea)).c_str(), VL_CLASS_AREA,
                                                      &project, 1);
            area->SetValue("ArAreaLength", 50.0, "FEET");
            area->SetValue("ArAreaWidth", 50.0, "FEET");
            area->Commit();
        }
        const std::string key = Key(i);
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, area.get(), 1);
        component.SetModel("DCP CENTRIF");
        component.SetValue(projmodel::kDisplayNameSlot, key.c_str());
        component.SetValue("CpItemDescription", key.substr(14).c_str());
        component.SetValue("CpFluidFlowRate", 200.0, "GPM");
        component.SetValue("CpFluidHead", 150.0, "FEET");
        component.Commit();
    }
    const auto flushStart = Clock::now();
    project.SetMergeParameter(0);
    return std::chrono::duration<double>(Clock::now() - flushStart).count();
}

// Loads the project into an object tree as the controller does: source, areas, components.
int OpenIntoTree(const char* name)
{
    CvlProject project(0, name, "BaseCase");
    CZOVObjTree tree;
    tree.AddSource("PROJ", "PROJ", ZOV_ORIGIN_USER);
    CStrList areas;
    project.GetAreas(areas);
    for (int i = 0; i < areas.GetCount(); ++i) {
        CvlProjectObject area(areas.GetAt(i), 0, &project);
        CString display;
        area.GetDisplayName(display);
        tree.AddArea("PROJ", areas.GetAt(i), display, ZOV_ORIGIN_USER);
        std::unique_ptr<CvlObjectInfoList> components(area.GetRelatives(VL_RELATION_CHILDREN));
        for (int j = 0; components && j < components->GetCount(); ++j) {
            std::unique_ptr<CvlObject> component(components->At(j)->Instantiate(&area));
            if (!component)
                continue;
            CString key;
            component->GetValue(projmodel::kDisplayNameSlot, key);
            tree.AddVlComp("PROJ", areas.GetAt(i), component->ObjectName(), key.Mid(14), key.Left(14));
        }
    }
    return tree.GetCount();
}

struct Record
{
    std::string name;
    std::vector<std::pair<std::string, std::string>> slots;
};

// The records and slots the model wrote, in order (their names are known from the project).
std::vector<Record> RecordsOf(const std::string& file, int components, int perArea)
{
    std::vector<std::string> names = {"__________", projmodel::kProjectRecord, "#vl#Project File Information",
                                      projmodel::kAreaListRecord, projmodel::kAreaDisplayNamesRecord};
    for (int i = 0; i < components; ++i) {
        if (i % perArea == 0) {
            const std::string area = "Area " + std::to_string(i / perArea);
            names.push_back(area);
            names.push_back("#vl#" + area);
        }
        names.push_back(Key(i));
        names.push_back("#vl#" + Key(i));
    }
    baseobj::FileHold hold(file);
    hold.Load();
    std::vector<Record> records;
    for (const std::string& name : names) {
        CStrList* slots = nullptr;
        CStrList* values = nullptr;
        if (!lo_load_list2_all(file.c_str(), name.c_str(), &slots, &values))
            continue;
        Record record{name, {}};
        for (int i = 0; i < slots->GetCount(); ++i)
            record.slots.emplace_back(slots->GetAt(i).str(), values->GetAt(i).str());
        delete slots;
        delete values;
        records.push_back(std::move(record));
    }
    return records;
}

void WriteAndReadPlainly(const std::string& file, const std::vector<Record>& records)
{
    _vl_af3_11(file.c_str());
    for (const Record& record : records) {
        _vl_ld_20(file.c_str(), record.name.c_str());
        for (const auto& [slot, value] : record.slots)
            _vl_ld_13(file.c_str(), record.name.c_str(), slot.c_str(), value.c_str());
    }
    _vl_ld_34(file.c_str());
    _vl_ld_31(file.c_str());
    for (const Record& record : records) {
        CStrList* slots = nullptr;
        CStrList* values = nullptr;
        lo_load_list2_all(file.c_str(), record.name.c_str(), &slots, &values);
        benchmark::DoNotOptimize(slots);
        delete slots;
        delete values;
    }
    _vl_ld_33(file.c_str());
}

struct ModelRound
{
    double seconds = 0;
    double createSeconds = 0;
    double openSeconds = 0;
    long faults = 0;
};

// Creates the project through the model in a fresh scenario and opens it into a tree.
ModelRound RunModelRound(int components, int perArea)
{
    FreshScenario("Bench");
    ModelRound round;
    const long faultsBefore = FirstTouchFaults();
    const auto start = Clock::now();
    CreateThroughTheModel("Bench", components, perArea);
    const auto created = Clock::now();
    benchmark::DoNotOptimize(OpenIntoTree("Bench"));
    const auto end = Clock::now();
    round.faults = FirstTouchFaults() - faultsBefore;
    round.seconds = std::chrono::duration<double>(end - start).count();
    round.createSeconds = std::chrono::duration<double>(created - start).count();
    round.openSeconds = std::chrono::duration<double>(end - created).count();
    return round;
}

void BM_ProjectThroughModelAgainstPlainCalls(benchmark::State& state)
{
    User();
    const int components = static_cast<int>(state.range(0));
    const int perArea = state.range(1) ? static_cast<int>(state.range(1)) : components;
    // Small projects are made several times and the fastest round of each side counts, so that a
    // busy machine disturbs the ratio less.
    const int rounds = std::max(1, 20000 / components);
    double modelSeconds = 1e30, plainSeconds = 1e30, createSeconds = 1e30, openSeconds = 1e30, writeSeconds = 0;
    long modelFaults = 0;
    for (auto _ : state) {
        for (int round = 0; round < rounds; ++round) {
            const std::string folder = FreshScenario("Bench");
            const long faultsBefore = FirstTouchFaults();
            const auto start = Clock::now();
            const double written = CreateThroughTheModel("Bench", components, perArea);
            const auto created = Clock::now();
            benchmark::DoNotOptimize(OpenIntoTree("Bench"));
            const auto modelEnd = Clock::now();
            const double seconds = std::chrono::duration<double>(modelEnd - start).count();
            if (seconds < modelSeconds) {
                modelFaults = FirstTouchFaults() - faultsBefore;
                createSeconds = std::chrono::duration<double>(created - start).count();
                openSeconds = std::chrono::duration<double>(modelEnd - created).count();
                writeSeconds = written;
            }

            const std::vector<Record> records = RecordsOf(platform::PathJoin(folder, "proj"), components, perArea);
            const std::string plain = platform::PathJoin(folder, "plain");
            const auto plainStart = Clock::now();
            WriteAndReadPlainly(plain, records);
            const auto plainEnd = Clock::now();

            modelSeconds = std::min(modelSeconds, seconds);
            plainSeconds = std::min(plainSeconds, std::chrono::duration<double>(plainEnd - plainStart).count());
        }
        state.SetIterationTime(modelSeconds);
    }
    state.counters["us_per_component"] = 1e6 * modelSeconds / components;
    state.counters["create_us_per_component"] = 1e6 * createSeconds / components;
    state.counters["write_us_per_component"] = 1e6 * writeSeconds / components;
    state.counters["open_us_per_component"] = 1e6 * openSeconds / components;
    state.counters["faults_per_component"] = static_cast<double>(modelFaults) / components;
    state.counters["plain_us_per_component"] = 1e6 * plainSeconds / components;
    state.counters["ratio_to_plain"] = modelSeconds / plainSeconds;
    state.SetComplexityN(components);
}

BENCHMARK(BM_ProjectThroughModelAgainstPlainCalls)
    ->ArgNames({"components", "per_area"})
    ->Args({1000, 100})->Args({10000, 100})->Args({100000, 100})
    ->Args({1000, 0})->Args({10000, 0})->Args({100000, 0})
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

void BM_ProjectModelOnReusedMemory(benchmark::State& state)
{
    User();
    const int components = static_cast<int>(state.range(0));
    const int perArea = state.range(1) ? static_cast<int>(state.range(1)) : components;
    const int rounds = std::max(2, 20000 / components);
    ModelRound fastest;
    fastest.seconds = 1e30;
    for (auto _ : state) {
        RunModelRound(components, perArea);   // takes the memory a project of this size needs
        for (int round = 1; round < rounds; ++round) {
            const ModelRound model = RunModelRound(components, perArea);
            if (model.seconds < fastest.seconds)
                fastest = model;
        }
        state.SetIterationTime(fastest.seconds);
    }
    state.counters["us_per_component"] = 1e6 * fastest.seconds / components;
    state.counters["create_us_per_component"] = 1e6 * fastest.createSeconds / components;
    state.counters["open_us_per_component"] = 1e6 * fastest.openSeconds / components;
    state.counters["faults_per_component"] = static_cast<double>(fastest.faults) / components;
}

} // namespace

BENCHMARK(BM_ProjectModelOnReusedMemory)
    ->ArgNames({"components", "per_area"})
    ->Args({1000, 100})->Args({10000, 100})->Args({100000, 100})
    ->Args({1000, 0})->Args({10000, 0})->Args({100000, 0})
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
