// What a run found and priced, and the texts made of it: the report, its page, the scan listing,
// the run and project identifiers, the result files for the sheets and the cost slot texts.
// data/costing/README.md documents every format.
#pragma once

#include "imports/project_model/costing/basis.h"
#include "imports/project_model/costing/item.h"
#include "imports/project_model/costing/tables.h"

#include <array>
#include <ctime>
#include <string>
#include <vector>

namespace costing {

struct AreaResult
{
    std::string key;
    std::string display;
    std::vector<std::string> missing;   // the area's own missing values
    std::vector<ItemResult> items;
};

struct Totals
{
    double equipment = 0;
    double bareModule = 0;
    std::array<double, kAccountCount> material{};
    std::array<double, kAccountCount> manpower{};
    std::array<double, kAccountCount> hours{};
    int costed = 0;
    int notCosted = 0;

    void Add(const ItemResult& item);
    double Material() const;
    double Manpower() const;
    double Hours() const;
    double Direct() const { return Material() + Manpower(); }
};

struct RunData
{
    std::string project;
    std::string scenario;
    std::time_t time = 0;
    Basis basis;
    const CostTables* tables = nullptr;
    std::vector<AreaResult> areas;

    std::string RunId() const;   // the run's time, "YYYYMMDD-HHMMSS" (UTC)
    Totals ProjectTotals() const;
};

// The six totals the project summary sheet shows, by name, in the order of its rows.
std::vector<std::pair<std::string, double>> SummaryTotals(const RunData& run);

std::string ReportText(const RunData& run, const std::string& title);
std::string ReportPage(const std::string& report, const std::string& title);
std::string ScanText(const RunData& run);
std::string RunIdText(const RunData& run);
std::string ProjectIdsText(const RunData& run);
std::string InvestmentText(const RunData& run);
std::string OperatingText(const RunData& run);

// The component's cost slots: "DIRECT COSTS" ("total\ncurrency"), "BARE MODULE COST" (the same
// form) and "SUMMARY COSTS" (material, manpower and manhours of the eight accounts, one entry a
// line).
std::string DirectCostsText(const ItemResult& item, const std::string& currency);
std::string BareModuleText(const ItemResult& item, const std::string& currency);
std::string SummaryCostsText(const ItemResult& item);
// The design sheet of a component as the item report prints it.
std::string DesignSheetText(const ItemResult& item, const RunData& run, const std::vector<std::pair<std::string, std::string>>& values);

// Money and hours as the texts write them.
std::string Money(double value);
std::string HoursText(double value);

} // namespace costing
