/*
 * Picks a construction material from the highest temperature and pressure of the block a component
 * was mapped from. call_mat_selection finds the block through the mapping file, reduces its values
 * to one condition of each kind, looks up the model's slots and material table, and has
 * ChooseMaterial pick a row that WriteMaterial puts into the slots. The report text grows along
 * the way; once the block is found, each exit goes through finish, which writes it out.
 */
#include "imports/material_selection/matsel.h"

#include "imports/material_selection/selectiontable.h"

#include "imports/base_object/genericobject.h"
#include "imports/base_object/valuetext.h"
#include "imports/project_model/costing/tables.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/simcase.h"
#include "imports/units/conversion.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"

#include <cstdio>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

namespace {

constexpr const char* kMappingFile = "projmap";
constexpr const char* kMappedNamesRecord = "Mapped Names (Source-VELMAR)";
constexpr int kBlockClass = 405;
constexpr const char* kReportTitle = "MATERIAL SELECTION";
// Conditions a block does not give are taken as ambient.
constexpr double kAmbientC = 20.0;
constexpr double kAtmosphereKpa = 101.325;
constexpr char kMaterialPartSeparator = '/';

struct Condition
{
    double value = 0;
    std::string given;   // the block's value text it came from, empty when taken as ambient
};

// The block whose mapping made the component (the first that lists it); empty when none.
std::string MappedBlockOf(const std::string& folder, const CString& component)
{
    CvlGenericObject mapped(0, platform::PathJoin(folder, kMappingFile).c_str(), kMappedNamesRecord);
    CStrList blocks, components;
    if (!mapped.IsValid() || !mapped.LoadAllSlots(blocks, components))
        return std::string();
    // Each block's value is itself a list of component names, and the match on a name is exact,
    // case included.
    for (int i = 0; i < blocks.GetCount(); ++i)
        for (const std::string& name : baseobj::SplitList(components.GetAt(i).str()))
            if (name == component.str())
                return blocks.GetAt(i).str();
    return std::string();
}

// The highest value of the block in the unit, over its values of that unit's quantity.
std::optional<Condition> HighestOf(const CStrList& names, const CStrList& values, const char* unit)
{
    std::optional<Condition> highest;
    // The unit must be one units_quantity knows, because its answer goes straight into a
    // std::string, which cannot be made from null.
    const std::string quantity = units_quantity(unit);
    for (int i = 0; i < values.GetCount(); ++i) {
        const std::string text = values.GetAt(i).str();
        const std::string_view valueUnit = baseobj::SecondEntry(text);
        const char* valueQuantity = units_quantity(std::string(valueUnit).c_str());
        double converted = 0;
        // Quantities are compared, not unit texts, so a temperature given in another unit is
        // converted and counts too. Values without a known unit, of another quantity or that do
        // not convert are passed over.
        if (!valueQuantity || quantity != valueQuantity || !units_value_in(text.c_str(), unit, &converted))
            continue;
        // The first of equal values stays. The number is kept in the asked unit, while the given
        // text quotes the block's own number and unit for the report.
        if (!highest || converted > highest->value)
            highest = Condition{converted, names.GetAt(i).str() + " = " + std::string(baseobj::FirstEntry(text)) + " " +
                                               std::string(valueUnit)};
    }
    return highest;
}

std::string Number(double value)
{
    char text[64];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

std::string ConditionLine(const char* what, const Condition& condition, const char* unit, const char* ambient)
{
    // A value of 150 given as "T1 = 150 C" prints "Temperature: 150.0 C (from T1 = 150 C)"; an
    // empty given prints "Temperature: 20.0 C (not given: ambient)".
    return std::string(what) + ": " + Number(condition.value) + " " + unit + " (" +
           (condition.given.empty() ? std::string("not given: ") + ambient : "from " + condition.given) + ")\n";
}

std::vector<std::string> MaterialParts(const std::string& material)
{
    std::vector<std::string> parts;
    std::stringstream stream(material);
    for (std::string part; std::getline(stream, part, kMaterialPartSeparator);)
        parts.push_back(part);
    return parts;
}

// The material into the component's slots: one part a slot, or the whole material into each.
bool WriteMaterial(CvlProjectObject& component, const std::vector<std::string>& slots, const std::string& material,
                   std::string& written)
{
    const std::vector<std::string> parts = MaterialParts(material);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // Parts are shared out only when their count equals the slot count: "A/B" puts A and B
        // into two slots, but goes whole into each of three.
        const std::string& value = parts.size() == slots.size() ? parts[i] : material;
        // A refused slot ends the work before the commit, and the caller then leaves the slot
        // lines gathered so far out of the report.
        if (!component.SetValue(slots[i].c_str(), value.c_str()))
            return false;
        written += "Slot: " + slots[i] + " = " + value + "\n";
    }
    return component.Commit() != 0;
}

} // namespace

int call_mat_selection(int, int, int, const char* reportFile, CvlProject* project, CvlProjectObject* component,
                       CvlSimCase* simCase, int, const char*)
{
    if (!project || !component || !simCase || !project->IsValid() || !component->IsValid() || !simCase->IsValid())
        return 0;
    const std::string folder = platform::FolderOf(project->ProjectFile());
    const std::string block = MappedBlockOf(folder, component->ObjectName());
    CvlSimCaseObject blockObject(block.c_str(), kBlockClass, *simCase);
    // Exits up to here write no report; a component without a mapped block in this case leaves the
    // project folder as it was.
    if (block.empty() || !blockObject.IsValid())
        return 0;

    std::string report = std::string(kReportTitle) + "\nComponent: " + component->ObjectName().str() +
                         "\nModel: " + component->Model().str() + "\nBlock: " + block + "\n";
    // The report is captured by reference, so lines added after this point are in the file too.
    // Call it once, as the last step of an exit.
    const auto finish = [&](int result, const std::string& outcome) {
        report += outcome;
        platform::WriteFileAtomically(platform::PathJoin(folder, reportFile ? reportFile : ""), report);
        return result;
    };
    CStrList names, values;
    blockObject.LoadAllSlots(names, values);
    const Condition temperature = HighestOf(names, values, "C").value_or(Condition{kAmbientC, {}});
    const Condition pressure = HighestOf(names, values, "KPA").value_or(Condition{kAtmosphereKpa, {}});
    report += ConditionLine("Temperature", temperature, "C", "ambient");
    report += ConditionLine("Pressure", pressure, "kPa", "atmospheric");

    std::string error;
    const std::optional<costing::CostTables> tables = costing::CostTables::Load(costing::TablesFolder(), error);
    const costing::ModelFactors* factors = tables ? tables->FindFactors(component->Model().str()) : nullptr;
    // One outcome covers cost tables that did not load, a model without factors, and factors that
    // name no slots or no material table.
    if (!factors || factors->materialSlots.empty() || factors->materialTable.empty())
        return finish(0, "Result: the model has no material to select\n");
    const std::optional<std::vector<matsel::SelectionRow>> rows =
        matsel::ReadSelectionTable(matsel::SelectionTablePath(), error);
    if (!rows)
        return finish(0, "Result: " + error + "\n");
    // The selection table limits gauge pressure, so the atmosphere is taken off first: 801.325 kPa
    // is looked up as 700, and a block without a pressure as 0. The chosen row points into rows,
    // which must outlive it.
    const matsel::SelectionRow* chosen =
        matsel::ChooseMaterial(*rows, factors->materialTable, temperature.value, pressure.value - kAtmosphereKpa);
    if (!chosen)
        return finish(0, "Result: no material of " + factors->materialTable + " serves these conditions\n");
    report += "Table: " + factors->materialTable + "\nMaterial: " + chosen->material + "\nSource: " + chosen->source + "\n";
    std::string written;
    if (!WriteMaterial(*component, factors->materialSlots, chosen->material, written))
        return finish(0, "Result: the component could not be written\n");
    return finish(1, written + "Result: selected\n");
}
