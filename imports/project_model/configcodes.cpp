/*
 * Answers what a specification code stands for from two constant tables: one row per code, and
 * pairs joining an item set to the class of its entries. Each lookup scans its table from the top
 * and returns the first match, or null or 0 when there is none. The entry classes have no rows of
 * their own, so a caller holding one must turn it into its set before asking for a row: 2253 gives
 * 2317, whose row names the file STD. The record-name builders consult neither table and accept
 * any number.
 */
#include "imports/project_model/configcodes.h"

#include <array>

namespace projmodel {
namespace {

using K = ConfigKind;

// Codes by their number; see README.md.
constexpr std::array<ConfigCode, 60> kCodes = {{
    {1805, K::Streams, "RAW", "Raw Material Specifications", "Raw Material File", "Raw Material Specifications", 1, 8, "RawMaterialsRefDir"},
    {1905, K::Streams, "PROD", "Product Specifications", "Product Specs File", "Product Specifications", 1, 9, "ProductsRefDir"},
    {2005, K::Streams, "UTILITY", "Process Utilities Description", "Utility Specs File", "Utility Specifications", 1, 10, "UtilityRefDir"},
    {2105, K::Plain, "DESIGN", "Design Criteria", "Design Criteria", "Design Criteria", 1, 5, "DesignRefDir"},
    {2205, K::Plain, "STD", "Capital Costs Basis", "Standard Basis Specs File", "Basis for Capital Costs", 1, 3, "StandardBasisRefDir"},
    {2207, K::Plain, "STD", "Wage Rates General", "", "", 0, 0, ""},
    {2209, K::Plain, "STD", "Indexing Basis", "", "", 0, 0, ""},
    {2210, K::Plain, "STD", "Report Options", "", "", 0, 0, ""},
    {2213, K::FlatFile, "PIPESPEC.DAT", "", "Custom Pipe Specs File", "", 1, 14, "PIDDir"},
    {2220, K::FlatFile, "COA.DAT", "", "COA File", "Code of Accounts", 0, 12, "COADir"},
    {2227, K::Plain, "STD", "Schedule Settings Setup", "", "", 0, 0, ""},
    {2229, K::Plain, "TQNUNTUN", "units of measure", "", "", 0, 0, ""},
    {2230, K::Plain, "STD", "Standard Basis Input File", "", "", 0, 0, ""},
    {2232, K::Plain, "TQNUNTUN", "output units of measure", "", "", 0, 0, ""},
    {2265, K::Plain, "STD", "Schedule Adjustments", "", "", 0, 0, ""},
    {2266, K::Plain, "STD", "Schedule Equipment Classes", "", "", 0, 0, ""},
    {2302, K::ItemSet, "STD", "Contractors", "", "", 0, 0, ""},
    {2303, K::ItemSet, "STD", "Conset Scope Descriptions", "", "", 0, 0, ""},
    {2304, K::ItemSet, "STD", "Conset Companion A", "", "", 0, 0, ""},
    {2305, K::Plain, "OP", "Operating Unit Costs", "Operating Unit Costs", "Operating Unit Costs", 1, 6, "OperatingCostsRefDir"},
    {2306, K::ItemSet, "STD", "Conset Companion B", "", "", 0, 0, ""},
    {2307, K::ItemSet, "STD", "Construction Workforces", "", "", 0, 0, ""},
    {2317, K::ItemSet, "STD", "Transmission Lines", "", "", 0, 0, ""},
    {2318, K::ItemSet, "STD", "Main Substations", "", "", 0, 0, ""},
    {2319, K::ItemSet, "STD", "Unit Substations", "", "", 0, 0, ""},
    {2320, K::ItemSet, "STD", "Operator Centers", "", "", 0, 0, ""},
    {2321, K::ItemSet, "STD", "Control Centers", "", "", 0, 0, ""},
    {2322, K::ItemSet, "STD", "PLC Centers", "", "", 0, 0, ""},
    {2323, K::ItemSet, "STD", "SPC Centers", "", "", 0, 0, ""},
    {2326, K::Plain, "STD", "Standard Basis Input File", "", "", 0, 0, ""},
    {2352, K::Plain, "STD", "Contracts Scope", "", "", 0, 0, ""},
    {2353, K::Plain, "STD", "Construction Workforce Keys", "", "", 0, 0, ""},
    {2354, K::Plain, "STD", "Engineering Workforce Keys", "", "", 0, 0, ""},
    {2370, K::Item, "STD", "", "", "", 0, 0, ""},
    {2371, K::Item, "STD", "", "", "", 0, 0, ""},
    {2372, K::Item, "STD", "", "", "", 0, 0, ""},
    {2373, K::Item, "STD", "", "", "", 0, 0, ""},
    {2387, K::ItemSet, "STD", "Lighting Panel Boards", "", "", 0, 0, ""},
    {2405, K::Plain, "INV", "Investment Parameters", "Investment Analysis File", "Investment Parameters", 0, 7, "InvestmentAnalysisRefDir"},
    {2505, K::Plain, "TQNUNTUN", "Simulator Units Mapping", "Units of Measure File", "Simulator Units of Measure Mapping Specs", 1, 2, "UnitsRefDir"},
    {2605, K::Plain, "map", "Component Map", "Component Map File", "Project Component Map Specifications", 0, 1, "MapRefDir"},
    {2705, K::Value, "", "", "Input File Format", "", 0, 0, ""},
    {2806, K::Value, "", "", "Input File", "", 0, 0, ""},
    {10000, K::FlatFile, "SCHEDULE.DAT", "", "Schedule File", "Project Scheduler", 0, 30, "ScheduleDir"},
    {2902, K::Plain, "default_size_selection", "", "Sizing Selection File", "Sizing Selection", 0, 31, "SizingSelectionDir"},
    {22004, K::FlatFile, "INDIRECT.DAT", "", "Indirects File", "Indirects", 0, 17, "CustomExternalIndirectsDir"},
    {22005, K::FlatFile, "CIVMATMH.DAT", "", "Civil Material File", "Civil Material", 0, 18, "CustomExternalCivilDir"},
    {22006, K::FlatFile, "BLTABL.DAT", "", "Building Unit Costs File", "Building Unit Costs", 0, 19, "CustomExternalBldgDir"},
    {22007, K::FlatFile, "INPARTS.DAT", "", "Instrumentation Components File", "Instrumentation Components", 0, 20, "CustomExternalInPartsDir"},
    {22008, K::FlatFile, "INASMBLY.DAT", "", "Instrumentation Assmblies File", "Instrumentation Assemblies", 0, 21, "CustomExternalInAsmblyDir"},
    {22009, K::FlatFile, "INSEQLEN.DAT", "", "Insulation File", "Insulation Thicknesses and Rules", 0, 23, "CustomExternalInsulDir"},
    {22010, K::FlatFile, "CURRENCY.DAT", "", "Currency File", "Procurement Currencies", 0, 24, "CustomExternalCurrencyDir"},
    {22011, K::FlatFile, "PIPESPEC.DAT", "", "Custom Pipe Specs File", "Custom Piping Specs", 1, 14, "PIDDir"},
    {22014, K::FlatFile, "FITSPC.DAT", "", "Fittings File", "Fittings", 1, 25, "CustomExternalFittingsDir"},
    {22018, K::FlatFile, "STLMAT.DAT", "", "Steel Material File", "Steel Material", 0, 27, "CustomExternalSteelDir"},
    {22021, K::FlatFile, "INSHOT01.DAT", "", "Hot Insulation File", "Hot Insulation Schedules", 0, 32, "CustomExternalInsulHotSchedDir"},
    {22023, K::FlatFile, "INSCLD01.DAT", "", "Cold Insulation File", "Cold Insulation Schedules", 0, 33, "CustomExternalInsulColdSchedDir"},
    {22024, K::FlatFile, "CTLSYSTEM.DAT", "", "Instrumentation Control Systems File", "Instrumentation Control Systems", 0, 22, "CustomExternalInControlDir"},
    {22026, K::FlatFile, "SP3DIConfig.xlsx", "", "SP3DImport Mapping File", "SP3DImport", 0, 26, "CustomExternalSP3DImportDir"},
    {24026, K::FlatFile, "INDEXING.DAT", "", "Indexing File", "Indexing Library", 0, 13, "IndexDir"},
}};

// Item sets and the classes of their entries: the power-distribution and process-control
// entries have the classes the program tests for; the model numbers the others set * 10 + 1.
constexpr std::array<std::pair<int, int>, 14> kSetEntries = {{
    {2302, 23021}, {2303, 23031}, {2304, 23041}, {2306, 23061}, {2307, 23071},
    {2317, 2253}, {2318, 2276}, {2319, 2277}, {2320, 2275}, {2321, 2252}, {2322, 2273}, {2323, 2274},
    {2387, 23871}, {22011, 220111},
}};

} // namespace

// The pointer leads straight into the constant table, so it stays valid for the whole run and is
// not the caller's to free. A code identifies one row, but a file does not identify one code: 2213
// and 22011 both name PIPESPEC.DAT, and many codes share STD.
const ConfigCode* FindConfigCode(int code)
{
    // The rows are not in strict numeric order (10000 comes before 2902), so a binary search could
    // miss codes. The loop variable must stay a reference because its address is returned; the
    // address of a copy would dangle.
    for (const ConfigCode& row : kCodes)
        if (row.code == code)
            return &row;
    return nullptr;
}

// The entry class cannot be computed from the set number: 2302 gives 23021, but 2317 gives 2253
// and not 23171. What counts is the pair and not the row's kind: 22011 is a flat file in the code
// table and still has the entry class 220111, while the Item codes 2370 to 2373 have no pair and
// give 0.
int EntryClassOfSet(int setClass)
{
    for (const auto& [set, entry] : kSetEntries)
        if (set == setClass)
            return entry;
    // No pair holds 0 on either side, so 0 cannot be mistaken for a class.
    return 0;
}

// The reverse lookup is unambiguous because no entry class occurs twice; if one did, the earlier
// pair would win. For example, 2276 gives 2318. No number stands on both sides of the pairs, so
// passing a set class here gives 0 and not the set itself.
int SetClassOfEntry(int entryClass)
{
    for (const auto& [set, entry] : kSetEntries)
        if (entry == entryClass)
            return set;
    return 0;
}

// Class 23021 with the name "Main" gives "#vl#item#23021#Main". The name goes in unchanged and
// last, so a '#' inside it cannot be confused with the one that ends the class number.
std::string ConfigItemRecord(int classId, const char* name)
{
    // A null name becomes empty text, because appending a null pointer to a string is undefined;
    // the record then ends in '#'.
    return "#vl#item#" + std::to_string(classId) + '#' + (name ? name : "");
}

// Set 2302 gives "#vl#set#2302", with no closing '#'. The differing prefix keeps a set's record
// apart from an item's, even for equal numbers.
std::string ConfigSetRecord(int setClass) { return "#vl#set#" + std::to_string(setClass); }

} // namespace projmodel
