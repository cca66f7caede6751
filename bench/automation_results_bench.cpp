// The automation server's results against the command-line XSLT processor.
//
// Set-up makes the results tree of an evaluated project of 10,000 components in 100 areas with
// 200 unit operations, in the shape the results document gives it (each component with its cost
// data and eight cost items).
//
// Goal/SaveAndTransform: writing that tree as XML (COutputDoc::Save) and applying the report
// stylesheet of this folder (CXMLTransform), against the same work done plainly in the same run:
// the same tree built with the XML library's tree calls, written by the library's own writer and
// freed, then `xsltproc --nonet` run as a child process on the file; `ratio` is ours over the
// baseline (goal: at most 1.2). Both sides time making the XML tree from the results and freeing
// it, as the save must: `plain_prebuilt_ms` is the baseline without them, its tree built once
// before the clock.
//
// Goal/BuildTree: building the tree of a project of 10,000 components the way the results
// document does (every element appended under its parent), against building the same elements
// and attributes with the XML library's plain tree calls in the same run; `ratio` is ours over
// the plain build (goal: at most 1.5). `us_per_component_at_1000` beside `us_per_component`
// shows whether the build stays linear in the components.
#include "automation/outputdoc.h"
#include "platform/xmltransform.h"

#include "scratch_folder.h"

#include <benchmark/benchmark.h>
#include <libxml/tree.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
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

// The results document's tree, built as the document builds it: nodes appended under their parent.
class OutputTreeBuilder
{
public:
    using Node = OutputEntry*;
    explicit OutputTreeBuilder(COutputDoc& doc) : m_doc(doc) {}
    Node Add(Node parent, const char* name)
    {
        auto node = std::make_unique<COutputNode>(name);
        return m_doc.Tree().Insert(node, parent);
    }
    static void Attribute(Node node, const char* name, const char* value) { OutputTree::NodeOf(node)->AddAttribute(name, value); }
    static void IntAttribute(Node node, const char* name, int number) { OutputTree::NodeOf(node)->AddIntAttribute(name, number); }

private:
    COutputDoc& m_doc;
};

// The same tree built plainly with the XML library's tree calls: the baseline of the build.
class PlainXmlBuilder
{
public:
    using Node = xmlNodePtr;
    PlainXmlBuilder() : m_doc(xmlNewDoc(BAD_CAST "1.0")) {}
    ~PlainXmlBuilder() { xmlFreeDoc(m_doc); }
    PlainXmlBuilder(const PlainXmlBuilder&) = delete;
    PlainXmlBuilder& operator=(const PlainXmlBuilder&) = delete;
    Node Add(Node parent, const char* name)
    {
        if (parent)
            return xmlNewChild(parent, nullptr, BAD_CAST name, nullptr);
        Node root = xmlNewDocNode(m_doc, nullptr, BAD_CAST name, nullptr);
        xmlDocSetRootElement(m_doc, root);
        return root;
    }
    static void Attribute(Node node, const char* name, const char* value) { xmlNewProp(node, BAD_CAST name, BAD_CAST value); }
    // Writes the document as XML with the library's own writer; false when it cannot.
    bool Save(const std::string& path) const { return xmlSaveFile(path.c_str(), m_doc) >= 0; }
    static void IntAttribute(Node node, const char* name, int number)
    {
        char text[16];
        std::snprintf(text, sizeof text, "%d", number);
        xmlNewProp(node, BAD_CAST name, BAD_CAST text);
    }

private:
    xmlDocPtr m_doc;
};

template <class BUILDER>
void BuildResults(BUILDER& tree, int components)
{
    using Node = typename BUILDER::Node;
    const Node root = tree.Add(nullptr, "ProjectScenario");
    tree.Attribute(root, "ProjectName", "Bench");
    tree.Attribute(root, "ScenarioName", "BaseCase");
    tree.Add(root, "ProjectCosts");
    const Node unitOperations = tree.Add(root, "UnitOperations");
    for (int u = 0; u < kUnitOperations; ++u) {
        const Node item = tree.Add(unitOperations, "UnitOperationItem");
        const std::string name = Numbered("B", u);
        tree.IntAttribute(item, "Index", u);
        tree.Attribute(item, "_vl_Name", name.c_str());
        tree.Attribute(item, "Name", name.c_str());
        tree.Attribute(item, "FlowSheet", "FS1");
        tree.Attribute(item, "Mapped", "YES");
    }
    const Node areas = tree.Add(root, "Areas");
    for (int a = 0; a < kAreas; ++a) {
        const Node area = tree.Add(areas, "Area");
        const std::string name = Numbered("Area ", a);
        tree.IntAttribute(area, "Index", a);
        tree.Attribute(area, "_vl_Name", name.c_str());
        tree.Attribute(area, "Name", name.c_str());
    }
    const Node equipments = tree.Add(root, "Equipments");
    for (int c = 0; c < components; ++c) {
        const Node equipment = tree.Add(equipments, "Equipment");
        const std::string name = Numbered("P-", c);
        tree.IntAttribute(equipment, "Index", c);
        tree.Attribute(equipment, "_vl_Name", name.c_str());
        tree.Attribute(equipment, "Name", name.c_str());
        tree.Attribute(equipment, "Model", "DCP CENTRIF");
        tree.IntAttribute(equipment, "AreaIndex", c % kAreas);
        tree.IntAttribute(equipment, "UnitOperationIndex", c % kUnitOperations);
        const Node costData = tree.Add(equipment, "CostData");
        tree.IntAttribute(costData, "Total", 1000 + c);
        tree.Attribute(costData, "Units", "USD");
        for (int g = 0; g < 8; ++g) {
            const Node item = tree.Add(costData, "CostDataItem");
            tree.IntAttribute(item, "Index", g);
            tree.Attribute(item, "Name", kCategories[g]);
            tree.IntAttribute(item, "Material", 100 * g + c);
            tree.Attribute(item, "UnitsOfMaterial", "USD");
            tree.IntAttribute(item, "Manpower", 10 * g);
            tree.Attribute(item, "UnitsOfManpower", "USD");
            tree.Attribute(item, "Manhour", "1.5");
            tree.Attribute(item, "UnitsOfManhours", "hour");
        }
        tree.Add(equipment, "SizingData");
        tree.Add(equipment, "DesignData");
    }
    tree.Add(root, "Errors");
}

void BuildResults(COutputDoc& doc, int components)
{
    OutputTreeBuilder builder(doc);
    BuildResults(builder, components);
}

std::string Stylesheet()
{
    return std::string(VELMAR_BENCH_DIR) + "/automation_report.xsl";
}

constexpr double kTransformGoal = 1.2;
constexpr double kBuildGoal = 1.5;

template <class WORK>
double Seconds(WORK work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

void SaveAndTransform(benchmark::State& state)
{
    bench_support::ScratchFolder folder;
    COutputDoc doc;
    BuildResults(doc, 10000);
    PlainXmlBuilder prebuilt;
    BuildResults(prebuilt, 10000);
    const std::string xml = folder.Path("TarvoVelmar.xml");
    const std::string ours = folder.Path("ours.xml");
    const std::string plainXml = folder.Path("plain.xml");
    const std::string theirs = folder.Path("theirs.xml");
    const std::string command = "xsltproc --nonet -o '" + theirs + "' '" + Stylesheet() + "' '" + plainXml + "'";
    double oursSeconds = 0;
    double baselineSeconds = 0;
    double prebuiltSeconds = 0;
    for (auto _ : state) {
        bool transformed = false;
        oursSeconds += Seconds([&] {
            transformed = doc.Save(xml.c_str()) && CXMLTransform(xml.c_str(), Stylesheet().c_str(), ours.c_str()).Transform();
        });
        if (!transformed) {
            state.SkipWithError("the transformation failed");
            return;
        }
        int status = -1;
        baselineSeconds += Seconds([&] {
            bool saved = false;
            {
                PlainXmlBuilder plain;
                BuildResults(plain, 10000);
                saved = plain.Save(plainXml);
            }
            status = saved ? std::system(command.c_str()) : -1;
        });
        if (status != 0) {
            state.SkipWithError("xsltproc failed (scripts/setup.sh installs it)");
            return;
        }
        prebuiltSeconds += Seconds([&] { status = prebuilt.Save(plainXml) ? std::system(command.c_str()) : -1; });
    }
    const auto iterations = static_cast<double>(state.iterations());
    state.counters["ours_ms"] = oursSeconds * 1000 / iterations;
    state.counters["plain_ms"] = baselineSeconds * 1000 / iterations;
    state.counters["plain_prebuilt_ms"] = prebuiltSeconds * 1000 / iterations;
    state.counters["ratio"] = oursSeconds / baselineSeconds;
    state.counters["goal"] = kTransformGoal;
}
BENCHMARK(SaveAndTransform)->Name("Goal/SaveAndTransform")->Unit(benchmark::kMillisecond)->Iterations(5);

// The best time of a few rounds: a busy machine disturbs the best round least.
template <class WORK>
double BestSeconds(WORK work)
{
    constexpr int kRounds = 3;
    double best = 1e30;
    for (int round = 0; round < kRounds; ++round)
        best = std::min(best, Seconds(work));
    return best;
}

double OursPerComponent(int components)
{
    return BestSeconds([&] {
               COutputDoc doc;
               BuildResults(doc, components);
               benchmark::DoNotOptimize(doc.Tree().Size());
           }) /
           components;
}

double PlainPerComponent(int components)
{
    return BestSeconds([&] {
               PlainXmlBuilder plain;
               BuildResults(plain, components);
           }) /
           components;
}

void BuildTree(benchmark::State& state)
{
    constexpr int kSmall = 1000;
    constexpr int kLarge = 10000;
    double ours = 0, plain = 0, oursSmall = 0;
    for (auto _ : state) {
        oursSmall = OursPerComponent(kSmall);
        ours = OursPerComponent(kLarge);
        plain = PlainPerComponent(kLarge);
    }
    state.counters["ratio"] = plain > 0 ? ours / plain : 0;
    state.counters["goal"] = kBuildGoal;
    state.counters["us_per_component"] = 1e6 * ours;
    state.counters["plain_us_per_component"] = 1e6 * plain;
    state.counters["us_per_component_at_1000"] = 1e6 * oursSmall;
}
BENCHMARK(BuildTree)->Name("Goal/BuildTree")->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace automation_bench
