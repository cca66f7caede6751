/*
 * Builds the costing basis by starting from the defaults of Basis and overwriting only what the
 * scenario's three specification files supply. Each file is loaded on its own, so a missing one
 * leaves its part at the defaults without stopping the others.
 */
#include "imports/project_model/costing/basis.h"

#include "imports/base_object/filehold.h"
#include "imports/object_file/number_text.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/costing/valuetexts.h"
#include "platform/paths.h"

#include <algorithm>
#include <cmath>

namespace costing {
namespace {

// An absent slot, unparsable text, NaN, infinity, zero and negatives all give nullopt, so callers
// can divide by the result.
std::optional<double> PositiveNumber(const char* file, const char* record, const char* slot)
{
    CString text;
    if (!_vl_ld_10(file, record, slot, text))
        return std::nullopt;
    const std::optional<double> number = objfile::ParseNumber(FirstEntry(text.str()));
    if (!number || !std::isfinite(*number) || *number <= 0)
        return std::nullopt;
    return number;
}

} // namespace

Basis ReadBasis(const std::string& folder)
{
    Basis basis;
    const std::string std = platform::PathJoin(folder, kStdFile);
    baseobj::FileHold stdHold(std);
    if (stdHold.Load()) {
        CString symbol;
        if (_vl_ld_10(std.c_str(), kCurrencyRecord, kCurrencySymbolSlot, symbol) && !symbol.IsEmpty())
            basis.currency = FirstEntry(symbol.str());
        basis.currencyRate = PositiveNumber(std.c_str(), kCurrencyRecord, kCurrencyRateSlot);
        // The fallback is the field's own current value, so an unusable factor leaves it at 1.
        basis.locationCostFactor =
            PositiveNumber(std.c_str(), kCurrencyRecord, kLocationCostFactorSlot).value_or(basis.locationCostFactor);
        basis.locationHoursFactor =
            PositiveNumber(std.c_str(), kCurrencyRecord, kLocationHoursFactorSlot).value_or(basis.locationHoursFactor);
        basis.costIndex = PositiveNumber(std.c_str(), kIndexRecord, kCostIndexSlot);
        basis.wageRate = PositiveNumber(std.c_str(), kWageRecord, kWageRateSlot);
        // A day is capped at 24 hours: 30 becomes 24, while 10 stays.
        if (const std::optional<double> hours = PositiveNumber(std.c_str(), kScheduleRecord, kHoursPerDaySlot))
            basis.hoursPerDay = std::min(*hours, 24.0);
        double year = 0;
        // The range is checked before the cast, since converting a double that does not fit an int
        // is undefined.
        if (_vl_ld_9(std.c_str(), "Schedule Adjustments", "PsEngineeringStartYear", year) && year > 0 && year < 10000)
            basis.startYear = static_cast<int>(year);
    }
    const std::string inv = platform::PathJoin(folder, kInvestmentFile);
    baseobj::FileHold invHold(inv);
    if (invHold.Load())
        if (const std::optional<double> years = PositiveNumber(inv.c_str(), kInvestmentRecord, kSpendingYearsSlot))
            basis.spendingYears = std::clamp(static_cast<int>(std::lround(*years)), 1, 50);
    const std::string op = platform::PathJoin(folder, kOperatingFile);
    baseobj::FileHold opHold(op);
    if (opHold.Load()) {
        const baseobj::RecordLists lists = baseobj::LoadRecordLists(op.c_str(), kOperatingRecord);
        // The null test covers a record without lists; values are read by the index of their name.
        for (int i = 0; lists.names && i < lists.names->GetCount(); ++i) {
            const std::string value = lists.values->GetAt(i).str();
            basis.operating.push_back({lists.names->GetAt(i).str(), FirstEntry(value), SecondEntry(value)});
        }
    }
    return basis;
}

} // namespace costing
