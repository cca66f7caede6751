/*
 * Builds the texts of the utility result files in memory and returns them with their names.
 * UtilityResultFiles walks the table of utility models and hands each to ListUsers, which puts
 * each costed item to the model's demand function, writes a line per user and sums the demands per
 * area and unit. The user counts flow back into the run file's text, so that text is finished last
 * although it stands first in the result. Another utility takes a demand function and a table
 * entry.
 */
#include "imports/project_model/costing/utilityresults.h"

#include "imports/project_model/costing/valuetexts.h"

#include <algorithm>
#include <functional>
#include <map>
#include <optional>
#include <string_view>

namespace costing {
namespace {

constexpr const char* kUtilityRunFile = "ANA_UTIL.tmp";
constexpr const char* kInstrumentationAccount = "Instrumentation";

// What one evaluated item asks of a utility: a quantity in a unit, or nothing.
struct UtilityDemand
{
    double quantity = 0;
    std::string unit;
};
using DemandOf = std::function<std::optional<UtilityDemand>(const ItemResult&, const RunData&)>;

// Ties a utility to its two output files and to the function that decides which items use it;
// ListUsers knows nothing else about a utility.
struct UtilityModelResults
{
    const char* utility;
    const char* itemsFile;
    const char* areasFile;
    DemandOf demand;
};

// Cooling water serves the exchangers, by their heat-transfer area, and the compressors, whose
// coolers take away the heat of compression, by their driver power.
std::optional<UtilityDemand> CoolingWaterDemand(const ItemResult& item, const RunData&)
{
    if (!item.row || item.size <= 0 || (item.row->family != "HeatExch" && item.row->family != "Compress"))
        return std::nullopt;
    return UtilityDemand{item.size, item.sizeUnit};
}

// Instrument air serves every item the estimate instruments, by the material of its
// instrumentation account (the model counts the instruments from it).
std::optional<UtilityDemand> InstrumentAirDemand(const ItemResult& item, const RunData& run)
{
    // The position of the name among the account names is also the index into item.material, so
    // kInstrumentationAccount must match an entry of kAccountNames exactly.
    const auto account = std::find(kAccountNames.begin(), kAccountNames.end(), std::string_view(kInstrumentationAccount));
    const double material = item.material[static_cast<std::size_t>(account - kAccountNames.begin())];
    if (material <= 0)
        return std::nullopt;
    return UtilityDemand{material, run.basis.currency};
}

// The order here is the order of the MODEL lines in the run file and of the file pairs returned.
const UtilityModelResults kUtilityModelResults[] = {
    {"Cooling Water", "UTILRES_DA.txt", "UTILRES2_DA.txt", CoolingWaterDemand},
    {"Air - Instrument, Plant", "UTILRES.txt", "UTILRES2.txt", InstrumentAirDemand},
};

std::string QuantityText(const UtilityDemand& demand, const RunData& run)
{
    // A demand counts as money when its unit is the run's currency, which is how
    // InstrumentAirDemand marks its amounts.
    return demand.unit == run.basis.currency ? Money(demand.quantity) : ShortNumber(demand.quantity);
}

std::string UtilityHead(const char* format, const char* utility, const RunData& run)
{
    return std::string(format) + "\nUTILITY\t" + utility + "\nRUN\t" + run.RunId() + "\n";
}

struct UtilityLists
{
    std::string items;
    std::string areas;
    int users = 0;
};

// Units are never added together: an area with exchangers of 100 and 50 in one unit and a
// compressor of 200 in another gets two AREA lines, 150 from 2 items and 200 from 1. An area
// without users gets no line.
UtilityLists ListUsers(const UtilityModelResults& model, const RunData& run)
{
    UtilityLists lists{UtilityHead("VELMAR-UTILITY-USERS 1", model.utility, run),
                       UtilityHead("VELMAR-UTILITY-AREAS 1", model.utility, run)};
    int areaLines = 0;
    for (const AreaResult& area : run.areas) {
        // Per unit, in the order the units first appear in the area.
        std::vector<std::string> units;
        std::map<std::string, std::pair<double, int>> sums;
        for (const ItemResult& item : area.items) {
            const std::optional<UtilityDemand> demand = item.Costed() ? model.demand(item, run) : std::nullopt;
            if (!demand)
                continue;
            lists.items += "USER\t" + LineField(item.display) + "\t" + LineField(area.display) + "\t" + LineField(item.model) +
                           "\t" + QuantityText(*demand, run) + "\t" + LineField(demand->unit) + "\n";
            ++lists.users;
            // This test must come before the sums are touched, because operator[] creates the
            // entry and the unit would then never reach the ordered list.
            if (!sums.count(demand->unit))
                units.push_back(demand->unit);
            sums[demand->unit].first += demand->quantity;
            ++sums[demand->unit].second;
        }
        for (const std::string& unit : units) {
            lists.areas += "AREA\t" + LineField(area.display) + "\t" + LineField(unit) + "\t" +
                           QuantityText({sums[unit].first, unit}, run) + "\t" + std::to_string(sums[unit].second) + "\n";
            ++areaLines;
        }
    }
    // Each list closes with the number of its own lines, 0 when nothing uses the utility.
    lists.items += "END\t" + std::to_string(lists.users) + "\n";
    lists.areas += "END\t" + std::to_string(areaLines) + "\n";
    return lists;
}

} // namespace

std::vector<std::pair<std::string, std::string>> UtilityResultFiles(const RunData& run)
{
    std::string runText = "VELMAR-UTILITIES 1\nPROJECT\t" + LineField(run.project) + "\nSCENARIO\t" +
                          LineField(run.scenario) + "\nRUN\t" + run.RunId() + "\nCURRENCY\t" + LineField(run.basis.currency) + "\n";
    std::vector<std::pair<std::string, std::string>> files;
    for (const UtilityModelResults& model : kUtilityModelResults) {
        UtilityLists lists = ListUsers(model, run);
        runText += "MODEL\t" + std::string(model.utility) + "\t" + model.itemsFile + "\t" + model.areasFile + "\t" +
                   std::to_string(lists.users) + "\n";
        files.emplace_back(model.itemsFile, std::move(lists.items));
        files.emplace_back(model.areasFile, std::move(lists.areas));
    }
    // Goes in at the front only now, since the MODEL lines need the user counts of both lists.
    files.emplace(files.begin(), kUtilityRunFile, runText + "END\n");
    return files;
}

} // namespace costing
