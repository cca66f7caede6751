// What the benchmarks of large projects compare the program with: the same object files read and
// written with the plain object-file calls, on projects of pumps in areas of equal size.
#pragma once

#include "imports/base_object/filehold.h"
#include "imports/object_file/object_file.h"
#include "tools/make_large_project/largeproject.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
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

// The cost engine's work done plainly: size, correlation, factors, the two cost slots, a report
// line each, and one write of the project file.
inline void EvaluatePumps(const std::string& file, int components)
{
    constexpr double kFactors[] = {0.47, 0.66, 0, 0, 0.18, 0.11, 0, 0};
    constexpr double kKilowattsPerHorsepower = 0.74569987158227022;
    baseobj::FileHold hold(file);
    hold.HoldForUpdate();
    std::string report;
    for (int i = 0; i < components; ++i) {
        const std::string key = PumpKey(i);
        CString value;
        _vl_ld_10(file.c_str(), key.c_str(), "CpDriverPower", value);
        const double logSize = std::log10(std::atof(value.str().c_str()) * kKilowattsPerHorsepower);
        const double cost = std::pow(10.0, 3.3892 + 0.0536 * logSize + 0.1538 * logSize * logSize);
        std::string summary;
        double direct = cost;
        for (int account = 0; account < 8; ++account) {
            char entry[64];
            std::snprintf(entry, sizeof entry, "%s%.0f\n0\n0.0", account ? "\n" : "",
                          cost * kFactors[account] + (account == 0 ? cost : 0));
            direct += cost * kFactors[account];
            summary += entry;
        }
        char directText[64];
        std::snprintf(directText, sizeof directText, "%.0f\nUSD", direct);
        _vl_ld_13(file.c_str(), key.c_str(), "DIRECT COSTS", directText);
        _vl_ld_13(file.c_str(), key.c_str(), "SUMMARY COSTS", summary.c_str());
        char line[160];
        std::snprintf(line, sizeof line, "  %-40s%15.0f%15.0f\n", key.c_str(), cost, direct);
        report += line;
    }
    hold.Commit();
    benchmark::DoNotOptimize(report);
}

} // namespace plainwork
