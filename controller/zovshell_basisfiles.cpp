// Which specification file the project has chosen for a basis key: each key's file is kept in
// a slot of the project information, named by the key's label.
#include "controller/zovshell.h"

#include "controller/basiskeyactions.h"

#include <cstring>
#include <strings.h>

namespace {

struct BasisFileLabel
{
    const char* key;
    const char* label;
};

// The keys whose entries are backed by a specification file, and the two keys that only show
// the simulator's input file format and file.
constexpr BasisFileLabel kBasisFileLabels[] = {
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_CUSTOM", "Custom Pipe Specs File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS", "COA File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING", "Indexing File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS", "Standard Basis Specs File"},
    {"vl_SIMULATOR_UNITS_OF_MEASURE_SPECS", "Units of Measure File"},
    {"vl_SIMULATOR_MAP_SPECS", "Component Map File"},
    {"vl_GENERAL_DESIGN_CRITERIA", "Design Criteria"},
    {"vl_UTILITY_RESOURCES", "Utility Specs File"},
    {"vl_INVESTMENT_ANALYSIS_PARAMETERS", "Investment Analysis File"},
    {"vl_OPERATING_COSTS_PARAMETERS", "Operating Unit Costs"},
    {"vl_RAW_MATERIAL_SPECS", "Raw Material File"},
    {"vl_PRODUCT_SPECS", "Product Specs File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INDIRECTS", "Indirects File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_CIVIL", "Civil Material File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_BLDG", "Building Unit Costs File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INPARTS", "Instrumentation Components File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INASMBLY", "Instrumentation Assmblies File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INCONTROL", "Instrumentation Control Systems File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INSUL", "Insulation File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_HOTINSUL", "Hot Insulation File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_COLDINSUL", "Cold Insulation File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_CURRENCY", "Currency File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_FITTINGS", "Fittings File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_STEEL", "Steel Material File"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_SP3DIMPORT", "SP3DImport Mapping File"},
    {"vl_SCHEDULE_DETAIL_SETTINGS", "Schedule File"},
    {"vl_SIZESELECT_DEFAULT", "Sizing Selection File"},
    {"vl_SIMULATOR_TYPE_NAME", "Input File Format"},
    {"vl_SIMULATOR_FILE_NAME", "Input File"},
};

} // namespace

const char* BasisFileLabelOf(const char* key)
{
    if (!key)
        return nullptr;
    for (const BasisFileLabel& entry : kBasisFileLabels)
        if (strcasecmp(entry.key, key) == 0)
            return entry.label;
    return nullptr;
}

// The specification file chosen for a basis key: the value of the key's project
// information slot ("COA File", "Input File Format" ...) when the key has one and the value
// is not empty; otherwise the file is left as it was (callers pass it empty). The project
// name is not used.
void ZovShell::GetBasisFileName(const char*, const char* key, CString& file) const
{
    const char* label = BasisFileLabelOf(key);
    if (!label)
        return;
    const CString value = GetProjectInfoValue(label);
    if (!value.IsEmpty())
        file = value;
}

// 1 when a specification file is chosen for the key (GetBasisFileName names one).
int ZovShell::CanRemoveBasisFile(const char* key) const
{
    CString file;
    GetBasisFileName(GetProjectName().c_str(), key, file);
    return file.IsEmpty() ? 0 : 1;
}
