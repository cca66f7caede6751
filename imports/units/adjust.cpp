#include "imports/units/adjust.h"

#include "imports/base_object/unittable.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>

namespace {

// The inch-pound unit of each quantity, by its code in the units table.
int InchPoundUnitCode(baseobj::Quantity quantity)
{
    switch (quantity) {
    case baseobj::Quantity::Length: return 1;        // FEET
    case baseobj::Quantity::Area: return 7;          // SF
    case baseobj::Quantity::Volume: return 20;       // CF
    case baseobj::Quantity::Flow: return 9;          // GPM
    case baseobj::Quantity::Power: return 11;        // HP
    case baseobj::Quantity::Pressure: return 3;      // PSIG
    case baseobj::Quantity::Temperature: return 5;   // DEG F
    case baseobj::Quantity::Velocity: return 23;     // MPH
    case baseobj::Quantity::Currency: return 19;     // USD
    }
    return 0;
}

bool SameText(std::string_view a, std::string_view b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::toupper(static_cast<unsigned char>(x)) == std::toupper(static_cast<unsigned char>(y));
           });
}

} // namespace

int units_adjust(const char* type, const char* unit, double value, double* adjusted, char* resultUnit, int size,
                 const char*, const char*)
{
    const baseobj::UnitRow* row = unit ? baseobj::FindUnit(std::string_view(unit)) : nullptr;
    if (!row || !type || !adjusted || !SameText(type, baseobj::QuantityName(row->quantity)))
        return 0;
    const baseobj::UnitRow* inchPound = baseobj::FindUnit(InchPoundUnitCode(row->quantity));
    if (!inchPound || !resultUnit || size <= static_cast<int>(row->name.size()))
        return 0;
    // A factor is a ratio of sizes: the offsets of temperatures and gauge pressures do not enter.
    const long double ratio = (row->numerator / row->denominator) / (inchPound->numerator / inchPound->denominator);
    *adjusted = static_cast<double>(value * ratio);
    row->name.copy(resultUnit, row->name.size());
    resultUnit[row->name.size()] = '\0';
    return 1;
}
