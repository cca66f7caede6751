// What the benchmarks of large projects compare the program with: the same object files read and
// written with the plain object-file calls, on projects of pumps in areas of equal size.
#pragma once

#include "imports/base_object/filehold.h"
#include "imports/object_file/object_file.h"
#include "tools/make_large_project/largeproject.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <iterator>
#include <string>

namespace plainwork {

using largeproject::PumpKey;

// Every area's slots ("Area 0", "Area 1" ...) and the given slots of every pump, read once.
inline void ReadRows(const std::string& file, int components, int perArea, std::initializer_list<const char*> slots)
{
    _vl_ld_31(file.c_str());
    for (int area = 0; area * perArea < components; ++area) {
        CStrList* names = nullptr;
        CStrList* values = nullptr;
        lo_load_list2_all(file.c_str(), ("Area " + std::to_string(area)).c_str(), &names, &values);
        delete names;
        delete values;
    }
    for (int i = 0; i < components; ++i) {
        const std::string key = PumpKey(i);
        for (const char* slot : slots) {
            CString value;
            _vl_ld_10(file.c_str(), key.c_str(), slot, value);
            benchmark::DoNotOptimize(value);
        }
    }
    _vl_ld_33(file.c_str());
}

// The slots the cost engine reads to cost a pump, besides its cards.
constexpr const char* kPumpCostSlots[] = {"CpDriverPower", "CpCasingMaterial", "CpDesignPressure", "CpNumberItems",
                                          "CpQuotedCost"};

// The first line of a slot's text, its value without the unit.
inline std::string FirstLine(const CString& text)
{
    const std::string& whole = text.str();
    return whole.substr(0, whole.find('\n'));
}

// The design sheet of one pump as the engine writes it: its figures, then every slot it has.
inline std::string PumpSheet(const std::string& file, const std::string& key, double size, double cost, double direct,
                             double bareModule)
{
    char figures[256];
    std::snprintf(figures, sizeof figures, "  %-40s%.3f KW\n  %-40s%.0f USD\n  %-40s%.0f USD\n  %-40s%.0f USD\n",
                  "Size", size, "Base cost Cp0", cost, "Direct cost", direct, "Bare-module cost", bareModule);
    std::string sheet = figures;
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    lo_load_list2_all(file.c_str(), key.c_str(), &names, &values);
    for (int i = 0; names && values && i < names->GetCount() && i < values->GetCount(); ++i)
        sheet += "  " + names->GetAt(i).str() + " " + FirstLine(values->GetAt(i)) + "\n";
    delete names;
    delete values;
    return sheet;
}

// The cost engine's work done plainly: the cards checked for missing values, the costing slots
// read, size, correlation, material, pressure and count, the factors, the three cost slots, a
// design sheet and a report line each, and one write of the project file and of the sheets file.
inline void EvaluatePumps(const std::string& file, int components)
{
    constexpr double kFactors[] = {0.47, 0.66, 0, 0, 0.18, 0.11, 0, 0};
    constexpr double kKilowattsPerHorsepower = 0.74569987158227022;
    constexpr double kBareModuleB1 = 1.89;
    constexpr double kBareModuleB2 = 1.35;
    const std::string sheets = (std::filesystem::path(file).parent_path() / "REP_GEN").string();
    _vl_ld_26(sheets.c_str());
    baseobj::FileHold hold(file);
    baseobj::FileHold sheetHold(sheets);
    hold.HoldForUpdate();
    sheetHold.LoadOrCreate();
    sheetHold.HoldForUpdate();
    std::string report;
    for (int i = 0; i < components; ++i) {
        const std::string key = PumpKey(i);
        CString cards;
        _vl_ld_10(file.c_str(), key.c_str(), "cards", cards);
        if (cards.str().find('?') != std::string::npos)
            continue;
        CString given[std::size(kPumpCostSlots)];
        for (std::size_t slot = 0; slot < std::size(kPumpCostSlots); ++slot)
            _vl_ld_10(file.c_str(), key.c_str(), kPumpCostSlots[slot], given[slot]);
        const double size = std::atof(FirstLine(given[0]).c_str()) * kKilowattsPerHorsepower;
        // The generated pumps give no material, pressure, count or quote: carbon steel near
        // ambient pressure, factors 1, one item, priced by the correlation.
        const double count = std::max(1.0, std::floor(std::atof(FirstLine(given[3]).c_str())));
        const double logSize = std::log10(size);
        const double cost = std::pow(10.0, 3.3892 + 0.0536 * logSize + 0.1538 * logSize * logSize) * count;
        const double purchased = cost;
        const double bareModule = cost * (kBareModuleB1 + kBareModuleB2);
        std::string summary;
        double direct = purchased;
        for (int account = 0; account < 8; ++account) {
            char entry[64];
            std::snprintf(entry, sizeof entry, "%s%.0f\n0\n0.0", account ? "\n" : "",
                          purchased * kFactors[account] + (account == 0 ? purchased : 0));
            direct += purchased * kFactors[account];
            summary += entry;
        }
        char directText[64];
        std::snprintf(directText, sizeof directText, "%.0f\nUSD", direct);
        char bareModuleText[64];
        std::snprintf(bareModuleText, sizeof bareModuleText, "%.0f\nUSD", bareModule);
        _vl_ld_13(file.c_str(), key.c_str(), "DIRECT COSTS", directText);
        _vl_ld_13(file.c_str(), key.c_str(), "BARE MODULE COST", bareModuleText);
        _vl_ld_13(file.c_str(), key.c_str(), "SUMMARY COSTS", summary.c_str());
        const std::string sheet = "1" + PumpSheet(file, key, size, cost, direct, bareModule);
        _vl_ld_20(sheets.c_str(), key.c_str());
        _vl_ld_13(sheets.c_str(), key.c_str(), "Type", sheet.c_str());
        char line[160];
        std::snprintf(line, sizeof line, "  %-40s%15.0f%15.0f\n", key.c_str(), cost, direct);
        report += line;
    }
    hold.Commit();
    sheetHold.Commit();
    benchmark::DoNotOptimize(report);
}

} // namespace plainwork
