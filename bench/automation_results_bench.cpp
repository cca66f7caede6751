// The automation server's results against the command-line XSLT processor.
//
// Set-up makes the results tree of an evaluated project of 10,000 components in 100 areas with
// 200 unit operations, in the shape the results document gives it (each component with its cost
// data and eight cost items).
//
// Goal/SaveAndTransform: writing that tree as XML (COutputDoc::Save) and applying the report
// stylesheet of this folder (CXMLTransform), against `xsltproc --nonet` run as a child process on
// the same files in the same run; `ratio` is ours over the baseline (goal: at most 1.2).
//
// Goal/BuildTree/N: building the tree of a project of N components the way the results document
// does (every element appended under its parent); `per_component` should stay flat from 1,000
// to 10,000 components (goal: within 1.5x).
#include "automation/outputdoc.h"
#include "platform/xmltransform.h"

#include "scratch_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <string>

namespace automation_bench {

constexpr int kAreas = 100;
constexpr int kUnitOperations = 200;
constexpr const char* const kCategories[] = {"EquipmentAndSetting", "Piping", "Civil", "StructuralSteel",
                                             "Instrumentation", "Electrical", "Insulation", "Paint"};

std::string Numbered(const char* prefix, int number)
{
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

OutputEntry* Add(COutputDoc& doc, OutputEntry* parent, const char* name)
{
    auto node = std::make_unique<COutputNode>(name);
    return doc.Tree().Insert(node, parent);
}

void BuildResults(COutputDoc& doc, int components)
{
    OutputEntry* root = Add(doc, nullptr, "ProjectScenario");
    OutputTree::NodeOf(root)->AddAttribute("ProjectName", "Bench");
    OutputTree::NodeOf(root)->AddAttribute("ScenarioName", "BaseCase");
    Add(doc, root, "ProjectCosts");
    OutputEntry* unitOperations = Add(doc, root, "UnitOperations");
    for (int u = 0; u < kUnitOperations; ++u) {
        COutputNode* item = OutputTree::NodeOf(Add(doc, unitOperations, "UnitOperationItem"));
        const std::string name = Numbered("B", u);
        item->AddIntAttribute("Index", u);
        item->AddAttribute("_vl_Name", name.c_str());
        item->AddAttribute("Name", name.c_str());
        item->AddAttribute("FlowSheet", "FS1");
        item->AddAttribute("Mapped", "YES");
    }
    OutputEntry* areas = Add(doc, root, "Areas");
    for (int a = 0; a < kAreas; ++a) {
        COutputNode* area = OutputTree::NodeOf(Add(doc, areas, "Area"));
        const std::string name = Numbered("Area ", a);
        area->AddIntAttribute("Index", a);
        area->AddAttribute("_vl_Name", name.c_str());
        area->AddAttribute("Name", name.c_str());
    }
    OutputEntry* equipments = Add(doc, root, "Equipments");
    for (int c = 0; c < components; ++c) {
        OutputEntry* equipment = Add(doc, equipments, "Equipment");
        COutputNode* node = OutputTree::NodeOf(equipment);
        const std::string name = Numbered("P-", c);
        node->AddIntAttribute("Index", c);
        node->AddAttribute("_vl_Name", name.c_str());
        node->AddAttribute("Name", name.c_str());
        node->AddAttribute("Model", "DCP CENTRIF");
        node->AddIntAttribute("AreaIndex", c % kAreas);
        node->AddIntAttribute("UnitOperationIndex", c % kUnitOperations);
        OutputEntry* costData = Add(doc, equipment, "CostData");
        OutputTree::NodeOf(costData)->AddIntAttribute("Total", 1000 + c);
        OutputTree::NodeOf(costData)->AddAttribute("Units", "USD");
        for (int g = 0; g < 8; ++g) {
            COutputNode* item = OutputTree::NodeOf(Add(doc, costData, "CostDataItem"));
            item->AddIntAttribute("Index", g);
            item->AddAttribute("Name", kCategories[g]);
            item->AddIntAttribute("Material", 100 * g + c);
            item->AddAttribute("UnitsOfMaterial", "USD");
            item->AddIntAttribute("Manpower", 10 * g);
            item->AddAttribute("UnitsOfManpower", "USD");
            item->AddAttribute("Manhour", "1.5");
            item->AddAttribute("UnitsOfManhours", "hour");
        }
        Add(doc, equipment, "SizingData");
        Add(doc, equipment, "DesignData");
    }
    Add(doc, root, "Errors");
}

std::string Stylesheet()
{
    return std::string(VELMAR_BENCH_DIR) + "/automation_report.xsl";
}

void SaveAndTransform(benchmark::State& state)
{
    bench_support::ScratchFolder folder;
    COutputDoc doc;
    BuildResults(doc, 10000);
    const std::string xml = folder.Path("TarvoVelmar.xml");
    const std::string ours = folder.Path("ours.xml");
    const std::string theirs = folder.Path("theirs.xml");
    const std::string command = "xsltproc --nonet -o '" + theirs + "' '" + Stylesheet() + "' '" + xml + "'";
    double oursSeconds = 0;
    double baselineSeconds = 0;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        if (!doc.Save(xml.c_str()) || !CXMLTransform(xml.c_str(), Stylesheet().c_str(), ours.c_str()).Transform()) {
            state.SkipWithError("the transformation failed");
            return;
        }
        const auto middle = std::chrono::steady_clock::now();
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("xsltproc failed (scripts/setup.sh installs it)");
            return;
        }
        const auto end = std::chrono::steady_clock::now();
        oursSeconds += std::chrono::duration<double>(middle - start).count();
        baselineSeconds += std::chrono::duration<double>(end - middle).count();
    }
    state.counters["ours_ms"] = oursSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["xsltproc_ms"] = baselineSeconds * 1000 / static_cast<double>(state.iterations());
    state.counters["ratio"] = oursSeconds / baselineSeconds;
}
BENCHMARK(SaveAndTransform)->Name("Goal/SaveAndTransform")->Unit(benchmark::kMillisecond)->Iterations(5);

void BuildTree(benchmark::State& state)
{
    const int components = static_cast<int>(state.range(0));
    for (auto _ : state) {
        COutputDoc doc;
        BuildResults(doc, components);
        benchmark::DoNotOptimize(doc.Tree().Size());
    }
    state.counters["per_component"] =
        benchmark::Counter(static_cast<double>(components), benchmark::Counter::kIsIterationInvariantRate |
                                                               benchmark::Counter::kInvert);
}
BENCHMARK(BuildTree)->Name("Goal/BuildTree")->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

} // namespace automation_bench
