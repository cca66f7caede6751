/*
 * Translates the key of a project basis item into the action that opens it, with a code or a tree
 * file name where the action has one. The keys sit in tables grouped by the editions that offer
 * them. FindBasisKeyAction searches only the groups the given editions serve, in a fixed order,
 * and reports which group matched. BasisSpecCodeOf searches the same tables without regard to
 * edition, after a list of exceptions that override them. Keys are compared without regard to
 * case.
 */
#include "controller/basiskeyactions.h"

#include <span>
#include <string>
#include <strings.h>

namespace {

// Group 1, served whatever the editions. A row gives key, action, code and, for trees, a file
// name; the group number is left out because the lookup fills it in. The sizing rows carry codes
// 2901 to 2903, yet BasisSpecCodeOf gives 0 for them, since their action is not Spec.
constexpr BasisKeyAction kEveryEdition[] = {
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INPUT_UNITS", BasisAction::Spec, 2229},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_OUTPUT_UNITS", BasisAction::Spec, 2232},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL_PROJECT_DATA", BasisAction::Spec, 2230},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_WAGE_GENERAL", BasisAction::Spec, 2207},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_WAGE_CRAFT", BasisAction::Spec, 2208},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEX", BasisAction::Spec, 2209},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING", BasisAction::Spec, 24026},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING_MATERIAL", BasisAction::Spec, 2223},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING_MAN_HOUR", BasisAction::Spec, 2224},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING_LOCATION", BasisAction::Spec, 2285},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDIRECTS", BasisAction::Spec, 2258},
    {"vl_SCHEDULE_SETTINGS_SETUP", BasisAction::Spec, 2227},
    {"vl_SCHEDULE_SETTINGS_DETAILS", BasisAction::Spec, 2228},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_PROJECT_COSTS", BasisAction::Spec, 2219},
    {"vl_SIZESELECT_GLOBAL", BasisAction::SizingSelection, 2901},
    {"vl_SIZESELECT_DEFAULT", BasisAction::SizingSelection, 2902},
    {"vl_SIZESELECT_PROJECT", BasisAction::SizingSelection, 2903},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_CURRENCY", BasisAction::Currency, 22010},
};

// Group 2, served when either plexo or rxt is set.
constexpr BasisKeyAction kPlexoOrRxt[] = {
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EQUIPMENT_RENTAL", BasisAction::Spec, 2225},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_ESCALATION", BasisAction::Spec, 2278},
};

// Group 3. The custom piping specs have two codes: 22011 from this table through
// FindBasisKeyAction, and 2213 from the exceptions through BasisSpecCodeOf.
constexpr BasisKeyAction kPlexoRxtOrBrindle[] = {
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_DESIGN_BASIS_EQUIPMENT_SPECS", BasisAction::Spec, 2210},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_GENERAL", BasisAction::Spec, 2211},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_MATERIAL", BasisAction::Spec, 2212},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_CUSTOM", BasisAction::Spec, 22011},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CIVIL_SPECS", BasisAction::Spec, 2214},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INSTRUMENTATION_SPECS", BasisAction::Spec, 2215},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_ELECTRICAL_SPECS", BasisAction::Spec, 2216},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INSULATION_SPECS", BasisAction::Spec, 2217},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_PAINT_SPECS", BasisAction::Spec, 2218},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS", BasisAction::Spec, 2220},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS_DEFINITION", BasisAction::Spec, 2221},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS_ALLOCATION", BasisAction::Spec, 2222},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CODES_OF_ACCOUNTS_REPORTING", BasisAction::Spec, 2287},
};

// Group 4. Tree rows have code 0 and name a file instead. The rows with EXT_ in their key do have
// codes, but only FindBasisKeyAction returns them; BasisSpecCodeOf stops at the prefix and gives
// 0.
constexpr BasisKeyAction kPlexo[] = {
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_BIG_PROJECT_COSTS", BasisAction::Spec, 2419},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_ENGINEERING_WORKFORCE_PHASE", BasisAction::Spec, 2269},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_ENGINEERING_WORKFORCE_DISCIPLINE", BasisAction::Spec, 2270},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_DRAWING_TYPES", BasisAction::Spec, 2271},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_DRAWING_COUNT", BasisAction::Spec, 2272},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CREW_MIXTURES", BasisAction::Spec, 2256},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CRAFT_NAMES", BasisAction::Spec, 2257},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_SYSTEMS_POWER_DISTRIBUTION", BasisAction::Tree, 0, "PDTree.spd"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_SYSTEMS_PROCESS_CONTROL", BasisAction::Tree, 0, "PCTree.spc"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTORS", BasisAction::Tree, 0, "CDTree.scd"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACT_EXC_SCOPE_INFO", BasisAction::Spec, 2313},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_CONTRACTS_SCOPE", BasisAction::Tree, 0, "CSTree.scs"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_PANEL_BOARD", BasisAction::Tree, 0, "PBTree.spb"},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_SCHEDULE_ADJUSTMENTS", BasisAction::Spec, 2265},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_SCHEDULE_EQUIPMENT_CLASSES", BasisAction::Spec, 2266},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_SCHEDULE_EQUIPMENT_ITEMS", BasisAction::Spec, 2267},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_SCHEDULE_BARCHART_ITEMS", BasisAction::Spec, 2268},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INDIRECTS", BasisAction::Spec, 22004},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_CIVIL", BasisAction::Spec, 22005},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_BLDG", BasisAction::Spec, 22006},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INPARTS", BasisAction::Spec, 22007},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INASMBLY", BasisAction::Spec, 22008},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INCONTROL", BasisAction::Spec, 22024},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_INSUL", BasisAction::Spec, 22009},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_STEEL", BasisAction::Spec, 22018},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_FITTINGS", BasisAction::Spec, 22014},
};

// Group 5. The simulator rows name an action alone, with neither code nor file.
constexpr BasisKeyAction kZov[] = {
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL", BasisAction::Spec, 2205},
    {"vl_SIMULATOR_TYPE_NAME", BasisAction::SimulatorType},
    {"vl_SIMULATOR_FILE_NAME", BasisAction::SimulatorFile},
    {"vl_SIMULATOR_UNITS_OF_MEASURE_SPECS", BasisAction::UnitsOfMeasure},
    {"vl_SIMULATOR_MAP_SPECS", BasisAction::ComponentMap},
    {"vl_INVESTMENT_ANALYSIS_PARAMETERS", BasisAction::Spec, 2405},
    {"vl_OPERATING_COSTS_PARAMETERS", BasisAction::Spec, 2305},
    {"vl_RAW_MATERIAL_SPECS", BasisAction::Spec, 1805},
    {"vl_PRODUCT_SPECS", BasisAction::Spec, 1905},
};

// Group 6, served for zov or rxt, so with zov set both this group and the one before it are
// searched.
constexpr BasisKeyAction kZovOrRxt[] = {
    {"vl_DESIGN_CRIT_COMMON", BasisAction::Spec, 2110},
    {"vl_DESIGN_CRIT_PUMPS", BasisAction::Spec, 2112},
    {"vl_DESIGN_CRIT_COMPRESSORS", BasisAction::Spec, 2113},
    {"vl_DESIGN_CRIT_HEAT_EXCHANGER", BasisAction::Spec, 2114},
    {"vl_DESIGN_CRIT_TOWERS", BasisAction::Spec, 2115},
    {"vl_DESIGN_CRIT_TOWERS_PACKED", BasisAction::Spec, 2116},
    {"vl_DESIGN_CRIT_TOWERS_TRAYED", BasisAction::Spec, 2117},
    {"vl_DESIGN_CRIT_TOWERS_CONFIGS", BasisAction::Spec, 2118},
    {"vl_DESIGN_CRIT_VESSELS", BasisAction::Spec, 2119},
    {"vl_DESIGN_CRIT_VESSELS_AGITATED", BasisAction::Spec, 2120},
    {"vl_DESIGN_CRIT_VESSELS_STORAGE", BasisAction::Spec, 2121},
    {"vl_DESIGN_CRIT_VESSELS_HORIZONTAL", BasisAction::Spec, 2122},
    {"vl_DESIGN_CRIT_VESSELS_VERTICAL", BasisAction::Spec, 2123},
    {"vl_DESIGN_CRIT_MISCELLANEOUS", BasisAction::Spec, 2111},
    {"vl_DESIGN_CRIT_FLASH_CONFIGS", BasisAction::Spec, 2124},
    {"vl_UTILITY_RESOURCES", BasisAction::Spec, 2005},
    {"vl_STREAMS", BasisAction::Streams},
};

// Group 7. The schedule adjustments and equipment classes are also in kPlexo with the same codes,
// 2265 and 2266. With both plexo and tqn set they are found there and reported as group 4; with
// tqn alone they are group 7. The group names and calender adjustments are repeated in
// kSpecCodeExceptions, and the spelling must stay the same in both places.
constexpr BasisKeyAction kTqn[] = {
    {"vl_SCHEDULE_TITLE", BasisAction::Spec, 10001},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_SCHEDULE_ADJUSTMENTS", BasisAction::Spec, 2265},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_SCHEDULE_EQUIPMENT_CLASSES", BasisAction::Spec, 2266},
    {"vl_SCHEDULE_GROUP_NAMES", BasisAction::Spec, 10002},
    {"vl_SCHEDULE_DESCRIPTIONS_ENGINEERING", BasisAction::Spec, 10103},
    {"vl_SCHEDULE_DESCRIPTIONS_CONSTRUCTION", BasisAction::Spec, 10104},
    {"vl_SCHEDULE_CALENDER_ADJUSTMENTS", BasisAction::Spec, 10005},
    {"vl_SCHEDULE_CRAFTS_ADJUSTMENTS", BasisAction::Spec, 10106},
    {"vl_SCHEDULE_CREW_SIZE", BasisAction::Spec, 10007},
    {"vl_SCHEDULE_DURATION_ENGINEERING", BasisAction::Spec, 10008},
    {"vl_SCHEDULE_DURATION_CONSTRUCTION", BasisAction::Spec, 10009},
    // The procurement durations share the equipment classes' table.
    {"vl_SCHEDULE_DURATION_PROCUREMENT", BasisAction::Spec, 2266},
    {"vl_SCHEDULE_STRUCTURE_LOGIC_ENGINEERING", BasisAction::Spec, 10110},
    {"vl_SCHEDULE_STRUCTURE_LOGIC_CONSTRUCTION", BasisAction::Spec, 10111},
    {"vl_SCHEDULE_STRUCTURE_ACTIVITY_ENGINEERING", BasisAction::Spec, 10112},
    {"vl_SCHEDULE_STRUCTURE_ACTIVITY_CONSTRUCTION", BasisAction::Spec, 10113},
    {"vl_SCHEDULE_PRIMAVERA_DATA", BasisAction::Spec, 10015},
};

// This key and the next are answered ahead of the tables, for any editions, and stand in none of
// them.
constexpr const char* kBasisProjectPropertiesKey = "vl_PROJECT_PROPERTIES";
constexpr const char* kBasisRemarksKey = "vl_CAPITAL_COSTS_STANDARD_BASIS_REMARKS";

// The key must not be null; both callers check that first. The result points into a table that
// lives as long as the program, so it stays valid after the call.
const BasisKeyAction* FindBasisKeyIn(std::span<const BasisKeyAction> table, const char* key)
{
    for (const BasisKeyAction& row : table)
        if (strcasecmp(row.key, key) == 0)
            return &row;
    return nullptr;
}

// The codes the standard-basis document edits that differ from the editors' codes, and the keys
// whose tables it does not edit by code.
struct BasisSpecCodeException
{
    const char* key;
    // 0 marks a key whose table is not edited by code.
    int code;
};
// Keys match whole, so the 0 for INDEXING does not touch INDEXING_MATERIAL, which still gives 2223
// from its table. The remarks and the general design criteria are in no table, so their codes come
// from here alone.
constexpr BasisSpecCodeException kSpecCodeExceptions[] = {
    {kBasisRemarksKey, 2251},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_PIPING_SPECS_CUSTOM", 2213},
    {"vl_GENERAL_DESIGN_CRITERIA", 2105},
    {"vl_CAPITAL_COSTS_STANDARD_BASIS_INDEXING", 0},
    {"vl_SCHEDULE_GROUP_NAMES", 0},
    {"vl_SCHEDULE_CALENDER_ADJUSTMENTS", 0},
};
// Also covers the currency key of the first table, whose code 22010 is therefore not given by
// BasisSpecCodeOf.
constexpr const char* kBasisExternalFilePrefix = "vl_CAPITAL_COSTS_STANDARD_BASIS_EXT_";

} // namespace

// Gives a default BasisKeyAction for a null key, an unknown one, or one whose groups the editions
// do not serve.
BasisKeyAction FindBasisKeyAction(const char* key, const BasisKeyEditions& editions)
{
    if (!key)
        return {};
    // Group 0 tells these two answers from those of the tables, whose groups count from 1.
    if (strcasecmp(key, kBasisProjectPropertiesKey) == 0)
        return {kBasisProjectPropertiesKey, BasisAction::ProjectProperties, 0, nullptr, 0};
    if (strcasecmp(key, kBasisRemarksKey) == 0)
        return {kBasisRemarksKey, BasisAction::Remarks, 0, nullptr, 0};
    // The groups in the order they are tried: the first that serves the key decides.
    const struct
    {
        bool served;
        std::span<const BasisKeyAction> rows;
    } groups[] = {
        {true, kEveryEdition},
        {editions.plexo || editions.rxt, kPlexoOrRxt},
        {editions.plexo || editions.rxt || editions.brindle, kPlexoRxtOrBrindle},
        {editions.plexo, kPlexo},
        {editions.zov, kZov},
        {editions.zov || editions.rxt, kZovOrRxt},
        {editions.tqn, kTqn},
    };
    int index = 0;
    for (const auto& group : groups) {
        // Counted before the test, so a group's number is its place in the list and not its place
        // among the served ones: with only tqn set, a match is still group 7. Moving or inserting
        // a group changes the numbers callers receive.
        ++index;
        if (!group.served)
            continue;
        if (const BasisKeyAction* row = FindBasisKeyIn(group.rows, key)) {
            // The tables are constant, so the group is written into a copy.
            BasisKeyAction found = *row;
            found.group = index;
            return found;
        }
    }
    return {};
}

// Gives 0 for a null or unknown key and for a key whose action is not Spec.
int BasisSpecCodeOf(const char* key)
{
    if (!key)
        return 0;
    // Comes before the tables because some of these keys are there with another code: INDEXING has
    // 24026 in kEveryEdition but must give 0 here.
    for (const BasisSpecCodeException& exception : kSpecCodeExceptions)
        if (strcasecmp(exception.key, key) == 0)
            return exception.code;
    // Compares just the length of the prefix, so a key that goes on after it matches, such as the
    // one ending in EXT_STEEL.
    if (strncasecmp(key, kBasisExternalFilePrefix, std::char_traits<char>::length(kBasisExternalFilePrefix)) == 0)
        return 0;
    // Holds every table of the other lookup, without the edition tests; a new table has to be
    // added to both lists.
    const std::span<const BasisKeyAction> tables[] = {kEveryEdition, kPlexoOrRxt, kPlexoRxtOrBrindle, kPlexo,
                                                      kZov,          kZovOrRxt,   kTqn};
    // The first row found decides, even when its action is not Spec. The order of the tables does
    // not affect the result as long as a key in two of them has the same action and code in both.
    for (std::span<const BasisKeyAction> table : tables)
        if (const BasisKeyAction* row = FindBasisKeyIn(table, key))
            return row->action == BasisAction::Spec ? row->code : 0;
    return 0;
}
