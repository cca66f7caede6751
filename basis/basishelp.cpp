/*
 * Answers two kinds of help question from constant tables: a basis key gives a pop-up help number,
 * and a product with a tree title gives a help file and a topic in it. The key's number comes from
 * its position in the list, whereas topics are written out for each product. A title lookup first
 * finds the product, which settles both the file and the column to read, and then searches the
 * titles. The tables are never changed, so the lookups need no setup and may come in any order.
 */
#include "basis/basishelp.h"

#include <cstring>
#include <iterator>
#include <strings.h>

namespace {

// The keys with pop-up help, by position.
constexpr const char* kKeysWithHelp[] = {
    "vl_PROJECT_BASIS",
    "vl_PROJECT_PROPERTIES",
    "vl_CAPITAL_COSTS_STANDARD_BASIS",
    "vl_CAPITAL_COSTS_STANDARD_BASIS_GENERAL",
    "vl_WAGERATE_PRODUCTIVITY",
    "vl_CAPITAL_COSTS_STANDARD_BASIS_WAGE_GENERAL",
    "vl_CAPITAL_COSTS_STANDARD_BASIS_WAGE_CRAFT",
    "vl_CAPITAL_COSTS_STANDARD_BASIS_INDEX",
    "vl_PROCESS_DESIGN",
    "vl_SIMULATOR_TYPE_NAME",
    "vl_SIMULATOR_FILE_NAME",
    "vl_SIMULATOR_UNITS_OF_MEASURE_SPECS",
    "vl_SIMULATOR_MAP_SPECS",
    "vl_GENERAL_DESIGN_CRITERIA",
    "vl_UTILITY_RESOURCES",
    "vl_INVESTMENT_ANALYSIS",
    "vl_INVESTMENT_ANALYSIS_PARAMETERS",
    "vl_OPERATING_COSTS_PARAMETERS",
    "vl_RAW_MATERIAL_SPECS",
    "vl_PRODUCT_SPECS",
    "vl_STREAMS",
};

// A title's topics in the three products' context-help files; 0 where a product has none.
struct TitleTopics
{
    // Compared exactly, case included, so it must match the title passed in to the letter, with
    // endings such as " (**)".
    const char* title;
    int plexo;
    int rxt;
    int zov;
};

// The search stops at the first row with the title, so a second row for the same title would never
// be reached. Different titles may share a topic, as "Pumps" and "Compressors" do. The numbers
// stand in the order of the fields above: plexo, rxt, zov.
constexpr TitleTopics kTitleTopics[] = {
    {"Project Properties", 61, 26, 24},
    {"General Project Data", 11, 3, 25},
    {"Input Units of Measure Customization", 43, 27, 8},
    {"Output (Reports) Units of Measure Customization", 45, 28, 9},
    {"Equipment Specs", 13, 5, 0},
    {"General", 12, 7, 0},
    {"General Specs", 0, 0, 13},
    {"Codes of Accounts", 46, 18, 0},
    {"Material", 14, 8, 0},
    {"Custom", 28, 9, 0},
    {"Civil/Steel Specs", 15, 10, 0},
    {"Electrical Specs", 17, 12, 0},
    {"Instrumentation Specs", 16, 11, 0},
    {"Insulation Specs", 9, 13, 0},
    {"Paint Specs", 19, 14, 0},
    {"Indexing", 42, 19, 12},
    {"Currency", 21, 34, 10},
    {"Contingency and Misc. Project Costs", 22, 15, 0},
    {"Escalation", 23, 16, 0},
    {"By Phase", 24, 0, 0},
    {"By Discipline", 25, 0, 0},
    {"Drawing Types (**)", 26, 0, 0},
    {"Drawing Count (**)", 27, 0, 0},
    {"Wage Rates", 29, 17, 11},
    {"Crew Mixes", 30, 0, 0},
    {"Craft Names", 31, 0, 0},
    {"Equipment Rental", 32, 20, 0},
    {"Indirects", 0, 21, 0},
    {"Power Distribution", 33, 0, 0},
    {"Process Control", 34, 0, 0},
    {"Panel Board", 35, 0, 0},
    {"Contractors", 36, 0, 0},
    {"Scope (**)", 37, 0, 0},
    {"Adjust Schedule and Barcharts (**)", 38, 0, 0},
    {"Equipment Class Delivery Times (**)", 39, 0, 0},
    {"Equipment Item Delivery Times (**)", 40, 0, 0},
    {"Add Barchart Items (**)", 41, 0, 0},
    {"Indirects - Proratables (**)", 48, 0, 0},
    {"Civil Material", 49, 29, 0},
    {"Steel Material", 49, 29, 0},
    {"Building Unit Costs", 49, 29, 0},
    {"Instrumentation Components", 49, 29, 0},
    {"Instrumentation Assemblies", 49, 29, 0},
    {"Instrumentation Control Systems", 49, 0, 0},
    {"Hot Insulation Schedules", 10, 30, 0},
    {"Cold Insulation Schedules", 10, 30, 0},
    {"Insulation Equivalent Length Rules", 50, 32, 0},
    {"Fittings", 63, 33, 0},
    {"Project Execution Schedule Settings", 0, 22, 0},
    {"Simulator Type", 62, 0, 4},
    {"Simulator File Name", 62, 0, 4},
    {"Simulator Units of Measure Mapping Specs", 51, 0, 14},
    {"Project Component Map Specifications", 52, 0, 3},
    {"Common", 59, 0, 15},
    {"Pumps", 59, 0, 15},
    {"Compressors", 59, 0, 15},
    {"Packed", 59, 0, 15},
    {"Trayed", 59, 0, 15},
    {"Configurations Towers", 59, 0, 15},
    {"Agitated", 59, 0, 15},
    {"Storage", 59, 0, 15},
    {"Horizontal", 59, 0, 15},
    {"Vertical", 59, 0, 15},
    {"Miscellaneous", 59, 0, 15},
    {"Configurations Flash", 59, 0, 15},
    {"Heat Exchangers", 59, 24, 15},
    {"Utility Specifications", 54, 23, 16},
    {"Sizing Selection", 60, 0, 23},
    {"Investment Parameters", 55, 0, 17},
    {"Operating Unit Costs", 56, 0, 18},
    {"Raw Material Specifications", 57, 0, 19},
    {"Product Specifications", 58, 0, 21},
    {"Streams", 53, 25, 22},
};

// Names the column of the title table that a product reads, so that the product table can choose
// it as data.
enum class HelpColumn { Plexo, RXT, ZOV };

// Ties a product's name to its topic column and its help file. The two belong together, since a
// topic number has meaning only in its own product's file.
struct ProductHelp
{
    const char* product;
    HelpColumn column;
    const char* file;
};

constexpr ProductHelp kProductHelp[] = {
    {"Plexo", HelpColumn::Plexo, "Subsystems/DVXE/DVXE_CSH.htm"},
    {"RXT", HelpColumn::RXT, "Subsystems/ZUVT/ZUVT_CSH.htm"},
    {"ZOV", HelpColumn::ZOV, "Subsystems/MORV/MORV_CSH.htm"},
};

// A new column needs a case here as well; without one it falls to the final 0, which the caller
// takes as no topic.
int TopicIn(const TitleTopics& topics, HelpColumn column)
{
    switch (column) {
    case HelpColumn::Plexo: return topics.plexo;
    case HelpColumn::RXT: return topics.rxt;
    case HelpColumn::ZOV: return topics.zov;
    }
    return 0;
}

} // namespace

// The key's position is part of the result: "vl_PROJECT_PROPERTIES" is second in the list and
// gives kBasisKeyHelpBase + 1. A key inserted or removed in the middle would therefore shift the
// numbers of all keys after it. Case is ignored, and a null or unknown key gives 0.
DWORD BasisKeyHelpContext(const char* key)
{
    if (!key)
        return 0;
    for (DWORD position = 0; position < std::size(kKeysWithHelp); ++position)
        if (strcasecmp(kKeysWithHelp[position], key) == 0)
            return kBasisKeyHelpBase + position;
    return 0;
}

// For "rxt" and "Currency" the product matches in spite of its case, the RXT column gives 34, and
// the file is the one of the RXT row. For "RXT" and "Pumps" the title is found but its topic is 0,
// so the answer is false.
bool BasisTitleHelpTopic(const char* product, const char* title, const char*& helpFile, int& topic)
{
    if (!product || !title)
        return false;
    for (const ProductHelp& help : kProductHelp) {
        if (strcasecmp(help.product, product) != 0)
            continue;
        for (const TitleTopics& topics : kTitleTopics) {
            if (std::strcmp(topics.title, title) != 0)
                continue;
            const int found = TopicIn(topics, help.column);
            // Leaves before the outputs are set, so a title without a topic for this product looks
            // to the caller just like an unknown title.
            if (found == 0)
                return false;
            // The outputs are written only on success; on false they keep what the caller had in
            // them. The file name points to constant text that lives as long as the program, so
            // the caller must not free it.
            helpFile = help.file;
            topic = found;
            return true;
        }
        // The product was the right one and its titles are exhausted; the remaining products have
        // other names and could not match.
        return false;
    }
    return false;
}
