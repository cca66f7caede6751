// Opening a process flow diagram: a seeded project of vessels, drums, towers and exchangers drawn
// with the shipped symbols, with 1.5 streams per component filled into a document with automatic routing and no stored lines,
// against the same fill when every stream has its stored line (the baseline, in the same run).
// "ratio" is the routed fill's time over the baseline's; the goal at 200 components is at most 3.
#include "bench/scratch_user.h"

#include "diagrams/pfddiagramdoc.h"
#include "diagrams/vlview.h"

#include "diagram/SKGLOBAL.h"

#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/stream.h"
#include "imports/registry/vlregistry.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iterator>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace pfd_open_bench {

using Clock = std::chrono::steady_clock;
using benchuser::User;

constexpr const char* kScenario = "BaseCase";
constexpr int kProcessStream = 3105;
constexpr double kGoal = 3.0;

// Shipped symbols with an inlet, an outlet and a second outlet each, by port id.
struct Symbol
{
    const char* name;
    int inlet, outlet, secondOutlet;
};
const Symbol kSymbols[] = {
    {"VESSEL", 1, 2, 3}, {"DRUM", 1, 2, 3}, {"TOWER", 1, 2, 3}, {"HEATXFH", 1, 2, 4}, {"HEATXFT", 1, 2, 4},
};

std::string ComponentName(int i) { return "C-" + std::to_string(i); }

// Joins a stream end to the component's connector of the port.
void Join(const CvlProject& project, const CvlStream& stream, int component, int port, const char* end)
{
    CvlProjectObject item(ComponentName(component).c_str(), VL_CLASS_COMPONENT, &project);
    CString reference, portName;
    int direction = 0;
    item.GetDwgReferenceObject(1, reference);
    CvlRefComponent(0, reference, 0).GetPortInfo(port, direction, portName);
    std::unique_ptr<CvlConnector> there(item.GetConnector(portName, 1));
    std::unique_ptr<CvlConnector> here(stream.GetConnector(end, 1));
    if (there && here)
        there->Connect(&project, *here, 100000000);
}

// The class of a component, seeded by its number.
const Symbol& SymbolOf(int component)
{
    return kSymbols[std::mt19937(static_cast<unsigned>(component))() % std::size(kSymbols)];
}

std::string ProjectName(int components) { return "Pfd" + std::to_string(components); }
std::string StreamName(int i) { return "S-" + std::to_string(i); }
int StreamCount(int components) { return components * 3 / 2; }

// Made once per size: components of seeded classes spread over a grid with seeded offsets, and
// their streams, each in its own line.
void MakeProject(int components)
{
    static std::set<int> made;
    if (!made.insert(components).second)
        return;
    const std::string name = ProjectName(components);
    const std::string folder = projmodel::WorkingFolder(name.c_str(), kScenario);
    platform::DeleteTree(folder);
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"), folder);
    CvlProject project(0, name.c_str(), kScenario);
    project.SetMergeParameter(1);
    CvlProjectObject area("Area", VL_CLASS_AREA, &project, 1);
    area.Commit();
    std::mt19937 random(components);
    const int across = std::max(1, static_cast<int>(std::sqrt(components * 2.0)));
    for (int i = 0; i < components; ++i) {
        CvlProjectObject component(ComponentName(i).c_str(), VL_CLASS_COMPONENT, &area, 1);
        const Symbol& symbol = SymbolOf(i);
        for (int type : {1, 2})
            component.SetDwgReferenceObject(type, symbol.name, 0);
        component.SetDwgInsertionPoint(1, 40 + 160 * (i % across) + static_cast<int>(random() % 40),
                                       40 + 160 * (i / across) + static_cast<int>(random() % 40));
        component.Commit();
    }
    // Each port takes one stream at most. As in a plant, a stream joins neighbours: the first
    // stream of a component runs from its outlet to the inlet of the next one placed, the second
    // half leave by a second outlet as products.
    for (int i = 0; i < StreamCount(components); ++i) {
        CvlStream stream(StreamName(i).c_str(), kProcessStream, &project, 1);
        stream.SetLineName(StreamName(i).c_str());
        const int from = i % components;
        if (i < components) {
            Join(project, stream, from, SymbolOf(from).outlet, "Inlet");
            const int to = (from + 1) % components;
            Join(project, stream, to, SymbolOf(to).inlet, "Outlet");
        } else {
            Join(project, stream, from, SymbolOf(from).secondOutlet, "Inlet");
        }
    }
    project.SetMergeParameter(0);
}

class BenchDoc : public CPFDDoc
{
public:
    explicit BenchDoc(std::string project) : m_name(std::move(project)) {}
    const char* GetProjectName() override { return m_name.c_str(); }
    const char* GetScenarioName() override { return kScenario; }

private:
    std::string m_name;
};

// Fills a new document with every component and stream; the seconds it took.
double Fill(int components)
{
    const std::string name = ProjectName(components);
    const auto start = Clock::now();
    BenchDoc document(name);
    document.OnNewDocument();
    document.SetAutoRoute(1);
    VL_View view;
    document.AddView(&view);
    for (int i = 0; i < components; ++i)
        document.AddBlock(ComponentName(i).c_str(), i + 1);
    for (int i = 0; i < StreamCount(components); ++i) {
        CvlStream stream(StreamName(i).c_str(), kProcessStream, document.GetProject());
        document.OnStreamAdded(&stream);
    }
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    document.GetGlobal()->ClearHistory(nullptr);
    document.RemoveView(&view);
    return seconds;
}

void ForgetLines(int components)
{
    CvlProject project(0, ProjectName(components).c_str(), kScenario);
    for (int i = 0; i < StreamCount(components); ++i)
        CvlStream(StreamName(i).c_str(), kProcessStream, &project).SetDwgLine(1, "");
}

void BM_OpenRoutedAgainstStoredLines(benchmark::State& state)
{
    User();
    const int components = static_cast<int>(state.range(0));
    MakeProject(components);
    double routed = 1e30, stored = 1e30;
    for (auto _ : state) {
        for (int round = 0, rounds = components <= 200 ? 3 : 1; round < rounds; ++round) {
            ForgetLines(components);
            routed = std::min(routed, Fill(components));   // routes and stores every line
            stored = std::min(stored, Fill(components));   // reads them back
        }
        state.SetIterationTime(routed);
    }
    state.counters["ratio"] = routed / stored;
    state.counters["goal"] = kGoal;
    state.counters["ms_routed"] = 1e3 * routed;
    state.counters["ms_stored"] = 1e3 * stored;
}

} // namespace pfd_open_bench

BENCHMARK(pfd_open_bench::BM_OpenRoutedAgainstStoredLines)
    ->Name("Goal/Pfd/OpenRoutedAgainstStoredLines")
    ->ArgName("components")
    ->Arg(200)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(pfd_open_bench::BM_OpenRoutedAgainstStoredLines)
    ->Name("Pfd/OpenRoutedAgainstStoredLines")
    ->ArgName("components")
    ->Arg(50)->Arg(800)
    ->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
