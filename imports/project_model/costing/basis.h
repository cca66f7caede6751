// The project's costing basis, read from its specification files: currency and rate (2230),
// cost index (2209), wage rate (2207), working hours a day for the schedule (2227), the capital
// spending period (2405) and the operating unit costs (2305). See data/costing/README.md.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace costing {

struct OperatingLine
{
    std::string name;
    std::string value;
    std::string unit;
};

// The currency the project's rate is given against: the cost tables' own.
inline constexpr const char* kRateCurrency = "USD";

struct Basis
{
    std::string currency = "USD";
    std::optional<double> currencyRate;   // project currency per unit of the tables' currency
    std::optional<double> costIndex;      // the project's index; none: each table's base index
    std::optional<double> wageRate;       // currency per hour
    // The plant location's factors against the tables' location (1: not relocated): installed
    // cost and labour hours.
    double locationCostFactor = 1;
    double locationHoursFactor = 1;
    double hoursPerDay = 8;
    int spendingYears = 1;
    int startYear = 0;
    std::vector<OperatingLine> operating;
};

// Reads the basis of the scenario folder; absent or unreadable values keep their defaults.
Basis ReadBasis(const std::string& folder);

// Where the values live, for the template generator and the documentation.
inline constexpr const char* kStdFile = "STD";
inline constexpr const char* kCurrencyRecord = "Standard Basis Input File";   // 2230
inline constexpr const char* kCurrencySymbolSlot = "Currency Symbol";
inline constexpr const char* kCurrencyRateSlot = "Currency Rate";
inline constexpr const char* kLocationCostFactorSlot = "Location Cost Factor";
inline constexpr const char* kLocationHoursFactorSlot = "Location Hours Factor";
inline constexpr const char* kIndexRecord = "Indexing Basis";                 // 2209
inline constexpr const char* kCostIndexSlot = "Cost Index";
inline constexpr const char* kWageRecord = "Wage Rates General";              // 2207
inline constexpr const char* kWageRateSlot = "Base Wage Rate";
inline constexpr const char* kScheduleRecord = "Schedule Settings Setup";     // 2227
inline constexpr const char* kHoursPerDaySlot = "Working Hours Per Day";
inline constexpr const char* kInvestmentFile = "INV";
inline constexpr const char* kInvestmentRecord = "Investment Parameters";     // 2405
inline constexpr const char* kSpendingYearsSlot = "Construction Period";
inline constexpr const char* kOperatingFile = "OP";
inline constexpr const char* kOperatingRecord = "Operating Unit Costs";       // 2305

} // namespace costing
