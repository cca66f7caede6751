// The class templates: for each template key (a class's specification sheet or a component's
// model key) its value slots with default, unit and whether a value is required, per units basis.
#include "tools/make_templates/generator.h"
#include "tools/make_templates/symbols.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/templates.h"
#include "imports/base_object/unittable.h"
#include "imports/object_file/object_file.h"
#include "platform/paths.h"

#include <vector>

namespace templategen {
namespace {

// One value slot of a template, with a default and a unit for both units bases, so a single table
// yields both files. An empty string stands for no default or no unit; null is not allowed,
// because WriteTemplateFile builds strings from these pointers.
struct SlotRow
{
    const char* name;
    const char* defaultInchPound;
    const char* unitInchPound;
    const char* defaultMetric;
    const char* unitMetric;
    bool required;
};

// The literal 1705 in the rows and in PositionSlots has to stay equal to this, or component rows
// lose their drawing references or their position slots.
constexpr int kComponentClass = 1705;
// Per component class, the drawing reference object of drawing types 1 and 2, "\n"-separated.
constexpr const char* kDrawingReferencesRecord = "Drawing References";

// One template: its key becomes the name of the record holding the slots, and also a slot name
// under Templates, Families, Labels and Drawing References, so two rows must not share a key.
struct TemplateRow
{
    // For component models at most 14 characters, since MakeComponent pads or cuts the model key
    // to that width when it builds a component's key; "EHE FLOAT HEAD" fills it exactly.
    const char* key;
    int classId;
    const char* family;        // "" for none
    const char* labels;        // class label, sub-class label and third label, "\n"-separated
    std::vector<SlotRow> slots;
};

// Required values have no default: a value not given shows as missing on the cards.
const std::vector<TemplateRow>& Templates()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const std::vector<TemplateRow> rows = {
        {"Area Specs", 155, "", "", {
            {"ArAreaSubAreaTitle", "", "", "", "", true},
            {"ArAreaType", "GRADE", "", "GRADE", "", true},
            {"ArAreaLength", "", "FEET", "", "M", true},
            {"ArAreaWidth", "", "FEET", "", "M", true},
            {"ArAreaHeight", "", "FEET", "", "M", false},
            {"CsContractorSetNumber", "1", "", "1", "", false},
            {"ArReportGroupTitle", "", "", "", "", false},
            {"ArReportGroupNumber", "", "", "", "", false},
            {"ArBatteryLimitLocation", "", "", "", "", false},
            {"ArUnitSubstationIdentifier", "", "", "", "", false},
            {"ArUnitSubstationSubordinateNumber", "", "", "", "", false},
            {"ArPrimaryControlCenterReference", "", "", "", "", false},
            {"ArUtilityLengthParameter", "", "FEET", "", "M", false},
            {"ArUtilityStations", "", "", "", "", false},
            {"ArPipeRackLength", "", "FEET", "", "M", false},
            {"ArPileDesignRequirement", "", "", "", "", false},
        }},
        {"Pipeline Area", 165, "", "", {
            {"ArPipelineTitle", "", "", "", "", true},
            {"ArPipelineLength", "", "MILES", "", "KM", false},
            {"CsContractorSetNumber", "1", "", "1", "", false},
            {"ArReportGroupTitle", "", "", "", "", false},
            {"ArReportGroupNumber", "", "", "", "", false},
        }},
        {"DVT CYLINDER", 1705, "Vessel", "Process equipment\nVessels\nVertical tank", {
            {"CpItemDescription", "", "", "", "", true},
            {"CpUserTag", "", "", "", "", false},
            {"CpNumberItems", "1", "", "1", "", false},
            {"CpMaterial", "CS", "", "CS", "", false},
            {"CpDiameter", "", "FEET", "", "M", true},
            {"CpHeight", "", "FEET", "", "M", true},
            {"CpDesignPressure", "", "PSIG", "", "KPAG", false},
            {"CpDesignTemperature", "", "DEG F", "", "DEG C", false},
            {"CpQuotedCost", "", "USD", "", "USD", false},
        }},
        {"DHT HORIZ DRUM", 1705, "Vessel", "Process equipment\nVessels\nHorizontal drum", {
            {"CpItemDescription", "", "", "", "", true},
            {"CpUserTag", "", "", "", "", false},
            {"CpNumberItems", "1", "", "1", "", false},
            {"CpMaterial", "CS", "", "CS", "", false},
            {"CpDiameter", "", "FEET", "", "M", true},
            {"CpLength", "", "FEET", "", "M", true},
            {"CpDesignPressure", "", "PSIG", "", "KPAG", false},
            {"CpQuotedCost", "", "USD", "", "USD", false},
        }},
        {"DTW TRAYED", 1705, "Tower", "Process equipment\nTowers\nTrayed tower", {
            {"CpItemDescription", "", "", "", "", true},
            {"CpUserTag", "", "", "", "", false},
            {"CpNumberItems", "1", "", "1", "", false},
            {"CpMaterial", "CS", "", "CS", "", false},
            {"CpDiameter", "", "FEET", "", "M", true},
            {"CpHeight", "", "FEET", "", "M", true},
            {"CpNumberOfTrays", "", "", "", "", true},
            {"CpDesignPressure", "", "PSIG", "", "KPAG", false},
            {"CpQuotedCost", "", "USD", "", "USD", false},
        }},
        {"EHE FLOAT HEAD", 1705, "HeatExch", "Process equipment\nHeat exchangers\nFloating head", {
            {"CpItemDescription", "", "", "", "", true},
            {"CpUserTag", "", "", "", "", false},
            {"CpNumberItems", "1", "", "1", "", false},
            {"CpHeatTransferArea", "", "SF", "", "M2", true},
            {"CpTubeMaterial", "CS", "", "CS", "", false},
            {"CpShellMaterial", "CS", "", "CS", "", false},
            {"CpDesignPressure", "", "PSIG", "", "KPAG", false},
            {"CpQuotedCost", "", "USD", "", "USD", false},
        }},
        {"EHE FIXED T S", 1705, "HeatExch", "Process equipment\nHeat exchangers\nFixed tube sheet", {
            {"CpItemDescription", "", "", "", "", true},
            {"CpUserTag", "", "", "", "", false},
            {"CpNumberItems", "1", "", "1", "", false},
            {"CpHeatTransferArea", "", "SF", "", "M2", true},
            {"CpTubeMaterial", "CS", "", "CS", "", false},
            {"CpShellMaterial", "CS", "", "CS", "", false},
            {"CpDesignPressure", "", "PSIG", "", "KPAG", false},
            {"CpQuotedCost", "", "USD", "", "USD", false},
        }},
        {"DCP CENTRIF", 1705, "Pump", "Process equipment\nPumps\nCentrifugal pump", {
            {"CpItemDescription", "", "", "", "", true},
            {"CpUserTag", "", "", "", "", false},
            {"CpNumberItems", "1", "", "1", "", false},
            {"CpFluidFlowRate", "", "GPM", "", "L/S", true},
            {"CpFluidHead", "", "FEET", "", "M", true},
            {"CpCasingMaterial", "CS", "", "CS", "", false},
            {"CpDriverPower", "", "HP", "", "KW", false},
            {"CpDesignPressure", "", "PSIG", "", "KPAG", false},
            {"CpQuotedCost", "", "USD", "", "USD", false},
        }},
        {"DGC CENTRIF", 1705, "Compress", "Process equipment\nCompressors\nCentrifugal compressor", {
            {"CpItemDescription", "", "", "", "", true},
            {"CpUserTag", "", "", "", "", false},
            {"CpNumberItems", "1", "", "1", "", false},
            {"CpActualGasFlowRate", "", "CFM", "", "M3/H", true},
            {"CpDriverPower", "", "HP", "", "KW", true},
            {"CpQuotedCost", "", "USD", "", "USD", false},
        }},
        {"PPL PIPE LINE", 1705, "", "Pipeline equipment\nPipelines\nBuried pipe line", {
            {"CpItemDescription", "", "", "", "", true},
            {"CpUserTag", "", "", "", "", false},
            {"CpPipeLength", "", "FEET", "", "M", true},
            {"CpDiameter", "", "INCHES", "", "MM", true},
            {"CpQuotedCost", "", "USD", "", "USD", false},
        }},
    };
    return rows;
}

// Where an item stands on the plot plan, read by the P&ID pipe-length update: every component
// model's position and level, and each area's location.
const std::vector<SlotRow>& PositionSlots(int classId)
{
    // Appended to each row of the class by WriteTemplateFile instead of being repeated in the
    // table; none carries the required mark.
    static const std::vector<SlotRow> component = {
        {"CpEqpCoordinateX", "", "FEET", "", "M", false},
        {"CpEqpCoordinateY", "", "FEET", "", "M", false},
        {"CpEqpCoordinateZ", "", "FEET", "", "M", false},
        {"CpEqpLocationLevelZ", "", "", "", "", false},
    };
    static const std::vector<SlotRow> area = {
        {"ArAreaLocationX", "", "FEET", "", "M", false},
        {"ArAreaLocationY", "", "FEET", "", "M", false},
    };
    // Gives classes without position slots, such as 165, an empty list that can be returned by
    // reference.
    static const std::vector<SlotRow> none;
    if (classId == 1705)
        return component;
    return classId == 155 ? area : none;
}

// Names the record to _vl_ld_20 before each slot, so callers can move between records, as
// WriteTemplateFile does between Templates and the row's own record. The slot is not attempted
// when that first call fails.
bool Write(const char* file, const char* record, const char* slot, const std::string& value)
{
    return _vl_ld_20(file, record) && _vl_ld_13(file, record, slot, value.c_str());
}

// Writes one units basis of the table to an object file, in the call order WriteObjectFile also
// keeps: _vl_af3_11 first, then records and slots, then _vl_ld_34. A failed write is remembered
// while the rest goes on, so a false result can leave a partly filled file.
bool WriteTemplateFile(const std::string& path, bool metric)
{
    const char* file = path.c_str();
    if (_vl_af3_11(file) != OBJF_OK)
        return false;
    bool written = true;
    for (const TemplateRow& row : Templates()) {
        // Write stands left of && so that it runs even after an earlier failure; swapped, the
        // first failure would skip all later writes.
        written = Write(file, "Templates", row.key, std::to_string(row.classId)) && written;
        std::vector<SlotRow> slots = row.slots;
        // The row is const, so the position slots are added to a copy. Both calls must yield the
        // same vector for begin and end to match, which holds because PositionSlots returns
        // references to statics.
        slots.insert(slots.end(), PositionSlots(row.classId).begin(), PositionSlots(row.classId).end());
        for (const SlotRow& slot : slots) {
            // Three lines: default, unit and required mark. For CpDiameter the metric file gets
            // "", "M" and "R"; for CpNumberItems it gets "1", "" and "". The line breaks are kept
            // around empty parts, so each part keeps its position. The parentheses are needed
            // because + binds tighter than ?:.
            const std::string value = std::string(metric ? slot.defaultMetric : slot.defaultInchPound) + '\n' +
                                      (metric ? slot.unitMetric : slot.unitInchPound) + '\n' + (slot.required ? "R" : "");
            written = Write(file, row.key, slot.name, value) && written;
        }
        // Tests the first character, so "" writes no Families entry at all, as for the areas and
        // PPL PIPE LINE.
        if (*row.family)
            written = Write(file, "Families", row.key, row.family) && written;
        if (*row.labels)
            written = Write(file, "Labels", row.key, row.labels) && written;
        // The symbol of a component class in the process flow diagram and in the P&ID.
        if (row.classId == kComponentClass) {
            // Both drawing types get the same symbol: the first line is for type 1, the second for
            // type 2.
            const std::string symbol = SymbolForItemCode(row.key).name;
            written = Write(file, kDrawingReferencesRecord, row.key, symbol + '\n' + symbol) && written;
        }
    }
    // Leads from a class number back to its template key. Class 1705 has several keys and so no
    // single entry here; 2298 has no row of its own and shares the template of 155. Only the first
    // entry names std::pair; the braced ones take its type.
    for (const auto& [classId, key] : {std::pair{155, "Area Specs"}, {165, "Pipeline Area"}, {2298, "Area Specs"}})
        written = Write(file, "Classes", std::to_string(classId).c_str(), key) && written;
    for (const baseobj::UnitRow& unit : baseobj::UnitTable())
        written = Write(file, "Units", std::to_string(unit.code).c_str(), std::string(unit.name)) && written;
    // _vl_ld_34 comes first so that it is called even when a write has failed.
    return _vl_ld_34(file) && written;
}

} // namespace

// The folder is not made here; GenerateModelData does that before the call. The first failure ends
// the loop, so a failed metric file leaves the inch-pound one in place.
bool WriteClassTemplates(const std::string& folder, std::string* error)
{
    for (const auto& [name, metric] : {std::pair{baseobj::kInchPoundTemplateFile, false}, {baseobj::kMetricTemplateFile, true}})
        if (!WriteTemplateFile(platform::PathJoin(folder, name), metric)) {
            if (error)
                *error = "cannot write the class template " + platform::PathJoin(folder, name);
            return false;
        }
    return true;
}

} // namespace templategen
