// The model's steps after a simulator load: the simulation's utilities, the fluid class of its
// streams, its raw-material and product streams, the blocks' stream lists, and the raw-material,
// product and utility specifications developed from them (README.md, "After a simulator load").
// Each step reads all it needs before it writes, so a step that fails has changed nothing.
#include "imports/project_model/apptasks.h"

#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/project_model/configcodes.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/simcase.h"
#include "imports/project_model/simulatortaskfault.h"
#include "imports/project_model/stream.h"

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

using projmodel::ConfigCode;
using projmodel::FindConfigCode;

namespace {

constexpr int kSimulatorStreamClass = 3005;
constexpr const char* kFromBlockSlot = "From Block";
constexpr const char* kToBlockSlot = "To Block";
constexpr const char* kUtilitySlot = "UTILITY";
constexpr const char* kFlowSlot = "TOTAL MASS FLOW";
constexpr const char* kVaporFractionSlot = "VAPOR FRACTION";
constexpr const char* kFluidClassSlot = "FLUID CLASS";
constexpr const char* kUnitCostSlot = "UNIT COST";
constexpr const char* kInletStreamsSlot = "INLET STREAMS";
constexpr const char* kOutletStreamsSlot = "OUTLET STREAMS";

constexpr const char* kUtilitiesRecord = "Simulator Utilities";
constexpr const char* kRawMaterialsRecord = "Raw Material Streams";
constexpr const char* kProductsRecord = "Product Streams";
constexpr const char* kStreamCountSlot = "Stream Count";

constexpr int kRawMaterialsCode = 1805;
constexpr int kProductsCode = 1905;
constexpr int kUtilitiesCode = 2005;

std::string& Fault() { return projmodel::SimulatorTaskFaultText(); }

int Fail(std::string reason)
{
    Fault() = std::move(reason);
    return 0;
}

// One simulator stream of the project as the steps read it.
struct SimulatorStream
{
    std::string name;
    std::string from;
    std::string to;
    std::string utility;
    std::string flow;   // "number\nunit", empty when the simulation gives none
    std::string fluidClass;
    std::string unitCost;
};

std::string ValueOf(const CvlObject& object, const char* slot)
{
    CString value;
    object.GetValue(slot, value);
    return value.str();
}

// The project's simulator streams in the project's order; nothing when the project cannot be
// opened.
std::optional<std::vector<SimulatorStream>> ReadStreams(const CvlProject& project)
{
    if (!project.IsValid())
        return std::nullopt;
    std::vector<SimulatorStream> streams;
    std::unique_ptr<CvlObjectInfoList> list(project.GetStreams(kSimulatorStreamClass));
    for (int i = 0; list && i < list->GetCount(); ++i) {
        const CvlStream stream(list->At(i)->ObjectName().c_str(), kSimulatorStreamClass, &project);
        if (!stream.IsValid())
            continue;
        streams.push_back({list->At(i)->ObjectName().str(), ValueOf(stream, kFromBlockSlot),
                           ValueOf(stream, kToBlockSlot), ValueOf(stream, kUtilitySlot), ValueOf(stream, kFlowSlot),
                           ValueOf(stream, kFluidClassSlot), ValueOf(stream, kUnitCostSlot)});
    }
    return streams;
}

// The class of a stream's fluid by its vapour fraction.
std::string FluidClassOf(const CvlStream& stream)
{
    const std::string text(baseobj::FirstEntry(ValueOf(stream, kVaporFractionSlot)));
    char* end = nullptr;
    const double fraction = std::strtod(text.c_str(), &end);
    if (text.empty() || end == text.c_str() || *end)
        return "UNCLASSIFIED";
    if (fraction <= 0)
        return "LIQUID";
    return fraction >= 1 ? "VAPOR" : "TWO PHASE";
}

// The process file of the scenario, loaded for update while the object lives.
class ProcessFile
{
public:
    ProcessFile(unsigned userInstance, const char* project, const char* scenario)
        : m_case(userInstance, "proc", project, scenario), m_file(m_case.FnWithPath().str())
    {
        m_loaded = m_case.IsValid() && _vl_ld_32(m_file.c_str());
    }
    ~ProcessFile()
    {
        if (m_loaded)
            _vl_ld_33(m_file.c_str());
    }
    ProcessFile(const ProcessFile&) = delete;
    ProcessFile& operator=(const ProcessFile&) = delete;

    bool Loaded() const { return m_loaded; }
    const char* Name() const { return m_file.c_str(); }
    const CvlSimCase& Case() const { return m_case; }
    // Makes the record hold exactly these pairs.
    bool Put(const char* record, const std::vector<std::pair<std::string, std::string>>& pairs)
    {
        CStrList names, values;
        for (const auto& [name, value] : pairs) {
            names.AddTail(CString(name));
            values.AddTail(CString(value));
        }
        return lo_unload_list2_all(m_file.c_str(), record, &names, &values) != 0;
    }
    std::vector<std::pair<std::string, std::string>> Get(const char* record) const
    {
        std::vector<std::pair<std::string, std::string>> pairs;
        lo_visit_slots(m_file.c_str(), record, [&](std::string_view name, std::string_view value) {
            pairs.emplace_back(name, value);
        });
        return pairs;
    }
    bool Has(const char* record) const { return _vl_ld_27(m_file.c_str(), record) != 0; }

private:
    CvlSimCase m_case;
    std::string m_file;
    bool m_loaded = false;
};

int NoProcessFile() { return Fail("The process file \"proc\" of the scenario cannot be read."); }
int NoProject() { return Fail("The project cannot be opened."); }

} // namespace

std::string& projmodel::SimulatorTaskFaultText()
{
    static std::string fault;
    return fault;
}

const std::string& CvlAppTasks::SimulatorTaskFault() { return Fault(); }

int CvlAppTasks::tqn_util_tarvo_sim_utilities_Api(unsigned userInstance, const char* project, const char* scenario)
{
    const CvlProject model(userInstance, project, scenario);
    const auto streams = ReadStreams(model);
    if (!streams)
        return NoProject();
    // Each utility with the streams that carry it, in the order the streams come.
    std::vector<std::pair<std::string, std::string>> utilities;
    for (const SimulatorStream& stream : *streams) {
        if (stream.utility.empty())
            continue;
        auto found = utilities.begin();
        while (found != utilities.end() && found->first != stream.utility)
            ++found;
        if (found == utilities.end())
            utilities.emplace_back(stream.utility, stream.name);
        else
            found->second += '\n' + stream.name;
    }
    ProcessFile process(userInstance, project, scenario);
    if (!process.Loaded())
        return NoProcessFile();
    return process.Put(kUtilitiesRecord, utilities) ? 1 : Fail("The simulator utilities could not be written.");
}

int CvlAppTasks::tqn_util_fluid_classifier_Api(unsigned userInstance, const char* project, const char* scenario)
{
    CvlProject model(userInstance, project, scenario);
    if (!model.IsValid())
        return NoProject();
    std::unique_ptr<CvlObjectInfoList> list(model.GetStreams(kSimulatorStreamClass));
    model.SetMergeParameter(1);   // one write of the project file for all streams
    bool classified = true;
    for (int i = 0; list && i < list->GetCount(); ++i) {
        CvlStream stream(list->At(i)->ObjectName().c_str(), kSimulatorStreamClass, &model);
        if (stream.IsValid() && ValueOf(stream, kUtilitySlot).empty())
            classified = stream.SetValue(kFluidClassSlot, FluidClassOf(stream).c_str()) && classified;
    }
    model.SetMergeParameter(0);
    return classified ? 1 : Fail("The fluid classes of the simulator streams could not be written.");
}

int CvlAppTasks::CreateRawAndProductStreams(unsigned userInstance, const char* project)
{
    // The scenario open for the project (the model's current one).
    const std::string scenario =
        project && baseobj::EqualNoCase(projmodel::CurrentProject(), project) ? projmodel::CurrentScenario() : std::string();
    if (scenario.empty())
        return Fail("The project is not the open one.");
    const CvlProject model(userInstance, project, scenario.c_str());
    const auto streams = ReadStreams(model);
    if (!streams)
        return NoProject();
    // A process stream that enters the plant from no block is a raw material; one that leaves
    // it to no block is a product.
    std::vector<std::pair<std::string, std::string>> rawMaterials, products;
    for (const SimulatorStream& stream : *streams) {
        if (!stream.utility.empty())
            continue;
        if (stream.from.empty() && !stream.to.empty())
            rawMaterials.emplace_back(stream.name, stream.flow);
        if (stream.to.empty() && !stream.from.empty())
            products.emplace_back(stream.name, stream.flow);
    }
    ProcessFile process(userInstance, project, scenario.c_str());
    if (!process.Loaded())
        return NoProcessFile();
    return process.Put(kRawMaterialsRecord, rawMaterials) && process.Put(kProductsRecord, products)
               ? 1
               : Fail("The raw-material and product streams could not be written.");
}

int CvlAppTasks::tqn_rw_blocks_init_Api(unsigned userInstance, const char* project, const char* scenario,
                                        const CStrList* blocks)
{
    const CvlProject model(userInstance, project, scenario);
    const auto streams = ReadStreams(model);
    if (!streams)
        return NoProject();
    ProcessFile process(userInstance, project, scenario);
    if (!process.Loaded())
        return NoProcessFile();
    CStrList all;
    if (!blocks)
        process.Case().GetUnitOps(all);
    const CStrList& names = blocks ? *blocks : all;
    for (int i = 0; i < names.GetCount(); ++i) {
        const std::string block = names.GetAt(i).str();
        std::vector<std::string> inlets, outlets;
        for (const SimulatorStream& stream : *streams) {
            if (stream.to == block)
                inlets.push_back(stream.name);
            if (stream.from == block)
                outlets.push_back(stream.name);
        }
        if (!_vl_ld_27(process.Name(), block.c_str()))
            return Fail("The simulation has no block \"" + block + "\".");
        if (!_vl_ld_13(process.Name(), block.c_str(), kInletStreamsSlot, baseobj::JoinList(inlets).c_str()) ||
            !_vl_ld_13(process.Name(), block.c_str(), kOutletStreamsSlot, baseobj::JoinList(outlets).c_str()))
            return Fail("The streams of the block \"" + block + "\" could not be written.");
    }
    return 1;
}

namespace {

// The specification of raw materials or products: its stream count and, for each stream, its
// name, flow rate and fluid class from the simulation and the unit cost the estimator gave the
// stream of that name before (empty for a new stream).
int DevelopStreamSpecification(const ConfigCode& row, const char* listRecord, unsigned userInstance,
                               const char* project, const char* scenario)
{
    const CvlProject model(userInstance, project, scenario);
    const auto streams = ReadStreams(model);
    if (!streams)
        return NoProject();
    std::vector<std::pair<std::string, std::string>> listed;
    {
        const ProcessFile process(userInstance, project, scenario);
        if (!process.Loaded())
            return NoProcessFile();
        if (!process.Has(listRecord))
            return Fail(std::string("The process file has no list \"") + listRecord + "\" to develop the " +
                        row.displayName + " from.");
        listed = process.Get(listRecord);
    }
    const std::string file = projmodel::ConfigFilePath(row.code, nullptr, project, scenario);
    if (!_vl_ld_32(file.c_str()))
        return Fail(std::string("The ") + row.displayName + " file \"" + row.file + "\" cannot be read.");
    std::map<std::string, std::string> unitCosts;
    const auto old = [&] {
        std::vector<std::pair<std::string, std::string>> pairs;
        lo_visit_slots(file.c_str(), row.object,
                       [&](std::string_view name, std::string_view value) { pairs.emplace_back(name, value); });
        return pairs;
    }();
    for (const auto& [slot, value] : old)
        if (slot.rfind("Stream ", 0) == 0 && slot.find(' ', 7) == std::string::npos)
            for (const auto& [costSlot, cost] : old)
                if (costSlot == slot + " Unit Cost")
                    unitCosts[value] = cost;

    CStrList names, values;
    names.AddTail(CString(kStreamCountSlot));
    values.AddTail(CString(std::to_string(listed.size())));
    for (std::size_t i = 0; i < listed.size(); ++i) {
        const std::string& name = listed[i].first;
        std::string fluidClass;
        for (const SimulatorStream& stream : *streams)
            if (stream.name == name)
                fluidClass = stream.fluidClass;
        const std::string prefix = "Stream " + std::to_string(i + 1);
        const std::pair<std::string, std::string> entries[] = {{prefix, name},
                                                               {prefix + " Flow Rate", listed[i].second},
                                                               {prefix + " Fluid Class", fluidClass},
                                                               {prefix + " Unit Cost", unitCosts[name]}};
        for (const auto& [slot, value] : entries) {
            names.AddTail(CString(slot));
            values.AddTail(CString(value));
        }
    }
    const bool written = lo_unload_list2_all(file.c_str(), row.object, &names, &values) != 0;
    if (!_vl_ld_33(file.c_str()) || !written)
        return Fail(std::string("The ") + row.displayName + " could not be written.");
    return 1;
}

// The utilities of the simulation that the project's utility specification does not describe
// yet are added to it, priced by the unit cost of their first stream when the simulation gives
// one; the utilities already there keep what the estimator gave them.
int DevelopUtilitySpecification(const ConfigCode& row, unsigned userInstance, const char* project,
                                const char* scenario)
{
    const CvlProject model(userInstance, project, scenario);
    const auto streams = ReadStreams(model);
    if (!streams)
        return NoProject();
    std::vector<std::pair<std::string, std::string>> utilities;
    {
        const ProcessFile process(userInstance, project, scenario);
        if (!process.Loaded())
            return NoProcessFile();
        if (!process.Has(kUtilitiesRecord))
            return Fail("The process file has no list \"Simulator Utilities\" to develop the utility specifications from.");
        utilities = process.Get(kUtilitiesRecord);
    }
    const std::string file = projmodel::ConfigFilePath(row.code, nullptr, project, scenario);
    if (!_vl_ld_32(file.c_str()))
        return Fail("The utility specifications file \"UTILITY\" cannot be read.");
    bool written = _vl_ld_20(file.c_str(), row.object) != 0;
    for (const auto& [utility, carriers] : utilities) {
        CString existing;
        if (!written || _vl_ld_10(file.c_str(), row.object, utility.c_str(), existing))
            continue;
        const std::string first = baseobj::SplitList(carriers).empty() ? std::string() : baseobj::SplitList(carriers)[0];
        std::string price;
        for (const SimulatorStream& stream : *streams)
            if (stream.name == first)
                price = stream.unitCost;
        written = _vl_ld_13(file.c_str(), row.object, utility.c_str(), price.c_str()) != 0;
    }
    if (!_vl_ld_33(file.c_str()) || !written)
        return Fail("The utility specifications could not be written.");
    return 1;
}

} // namespace

int CvlAppTasks::DevelopUpdate_Api(int code, unsigned userInstance, const char* project, const char* scenario)
{
    const ConfigCode* row = FindConfigCode(code);
    if (!row)
        return Fail("No specification has the code " + std::to_string(code) + ".");
    switch (code) {
    case kRawMaterialsCode:
        return DevelopStreamSpecification(*row, kRawMaterialsRecord, userInstance, project, scenario);
    case kProductsCode:
        return DevelopStreamSpecification(*row, kProductsRecord, userInstance, project, scenario);
    case kUtilitiesCode:
        return DevelopUtilitySpecification(*row, userInstance, project, scenario);
    default:
        return Fail("The specification " + std::to_string(code) + " is not developed from simulator data.");
    }
}
