/*
 * Looks up a plant location in the locations table and hands its cost and hours factors on in two
 * ways. CArmObject keeps them in memory for a caller that wants to multiply by them, while
 * ARM_RelocateProject stores them with the location and currency in the project's std file. Both
 * go through FindLocation, which reads the tables anew at each call, so an edited table takes
 * effect at once. A location that isn't found leaves CArmObject at its neutral factors but makes
 * ARM_RelocateProject answer 0 before it touches the file.
 */
#include "imports/project_relocation/relocation.h"

#include "imports/object_file/object_file.h"
#include "imports/project_model/costing/basis.h"
#include "imports/project_model/costing/tablefile.h"
#include "imports/project_model/costing/tables.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "platform/paths.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <map>
#include <optional>
#include <string>

namespace {

constexpr std::size_t kLocationFields = 4;
constexpr std::size_t kSourceFields = 2;
// Indexes into m_factors count from 0, so conversion factor 2 is element 1 and factor 4 is element
// 3.
constexpr int kCostFactor = 1;    // conversion factor 2
constexpr int kHoursFactor = 3;   // conversion factor 4

struct LocationFactors
{
    double cost = 1.0;
    double hours = 1.0;
};

// The record's fields are fixed arrays that may be filled to the last byte without a terminating
// null, so the length is bounded by the field size.
std::string Text(const char* field, std::size_t size)
{
    return std::string(field, strnlen(field, size));
}

// The characters are compared as unsigned char because tolower is undefined for negative values,
// which plain char can give for accented letters.
bool SameLocation(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

// The factors of the location in the table; none when it is not there or the table is faulty.
std::optional<LocationFactors> FindLocation(const std::string& location)
{
    namespace tablefile = costing::tablefile;
    const std::string wanted = tablefile::Trim(location);
    if (wanted.empty())
        return std::nullopt;
    try {
        const std::string folder = costing::TablesFolder();
        std::map<std::string, std::string> sources;
        // emplace keeps the first row when a source is listed twice.
        for (const auto& [line, fields] : tablefile::Read(folder, "sources.tbl", kSourceFields).rows)
            sources.emplace(fields[0], fields[1]);
        const tablefile::Lines table = tablefile::Read(folder, kLocationsFile, kLocationFields);
        // The whole table is checked first: a faulty row anywhere makes every factor suspect.
        std::optional<LocationFactors> found;
        for (const auto& [line, fields] : table.rows) {
            tablefile::RequireSource(table, line, sources, fields[3]);
            const LocationFactors factors{tablefile::Number(table, line, fields[1], "the cost factor"),
                                          tablefile::Number(table, line, fields[2], "the hours factor")};
            // The first matching row wins, but the loop runs on so that the rows after it are
            // checked too.
            if (!found && SameLocation(fields[0], wanted))
                found = factors;
        }
        return found;
    } catch (const tablefile::Error&) {
        return std::nullopt;
    }
}

} // namespace

CArmObject::CArmObject(CvlProject*, const DECISION_TESSARY* record)
{
    if (!record)
        return;
    // Without a record or a match all four factors stay 1, so multiplying by them changes nothing;
    // Known tells this apart from a listed location whose factors are 1.
    const std::optional<LocationFactors> found = FindLocation(Text(record->plantLocation, sizeof record->plantLocation));
    if (!found)
        return;
    m_known = true;
    m_factors[kCostFactor] = found->cost;
    m_factors[kHoursFactor] = found->hours;
}

void CArmObject::Get_ConvFactors(double& factor1, double& factor2, double& factor3, double& factor4) const
{
    factor1 = m_factors[0];
    factor2 = m_factors[1];
    factor3 = m_factors[2];
    factor4 = m_factors[3];
}

int ARM_RelocateProject(CvlProject* project, const DECISION_TESSARY* record, int)
{
    if (!project || !project->IsValid() || !record)
        return 0;
    const std::string location = Text(record->plantLocation, sizeof record->plantLocation);
    const std::optional<LocationFactors> found = FindLocation(location);
    if (!found)
        return 0;
    const std::string std = platform::PathJoin(
        projmodel::WorkingFolder(project->ProjectName().c_str(), project->ScenarioName().c_str()), costing::kStdFile);
    if (!_vl_ld_32(std.c_str()))
        return 0;
    const char* basis = costing::kCurrencyRecord;
    // The second call runs only when the first answers zero. After that the first write to fail
    // ends the chain, and the slots behind it are not written.
    bool stored = (_vl_ld_27(std.c_str(), basis) || _vl_ld_20(std.c_str(), basis)) &&
                  _vl_ld_13(std.c_str(), basis, kProjectLocationSlot, location.c_str()) &&
                  _vl_ld_12(std.c_str(), basis, costing::kLocationCostFactorSlot, found->cost) &&
                  _vl_ld_12(std.c_str(), basis, costing::kLocationHoursFactorSlot, found->hours);
    const std::string symbol = Text(record->currencySymbol, sizeof record->currencySymbol);
    // Symbol and rate are stored as a pair or not at all: an empty symbol or a rate of 0 leaves
    // the currency slots as they were.
    if (stored && !symbol.empty() && record->exchangeRate > 0)
        stored = _vl_ld_13(std.c_str(), basis, costing::kCurrencySymbolSlot, symbol.c_str()) &&
                 _vl_ld_12(std.c_str(), basis, costing::kCurrencyRateSlot, record->exchangeRate);
    // A failed write keeps the file loaded with its changes; let go of this load all the same.
    if (!_vl_ld_34(std.c_str())) {
        _vl_ld_33(std.c_str());
        return 0;
    }
    return stored ? 1 : 0;
}
