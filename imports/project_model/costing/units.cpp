#include "imports/project_model/costing/units.h"

#include <array>
#include <string>

namespace costing {
namespace {

enum class Dimension { Length, Area, Volume, Power, Flow };

struct UnitRow
{
    std::string_view name;
    Dimension dimension;
    double toBase;   // one unit in the dimension's base unit (m, m2, m3, kW, m3/s)
};

// Exact definitions: the international foot (0.3048 m) and inch, the statute mile, the US
// gallon (3.785411784 L) and the mechanical horsepower (745.69987158227022 W).
constexpr double kFoot = 0.3048;
constexpr std::array<UnitRow, 17> kUnits = {{
    {"M", Dimension::Length, 1.0},
    {"MM", Dimension::Length, 0.001},
    {"KM", Dimension::Length, 1000.0},
    {"FEET", Dimension::Length, kFoot},
    {"INCHES", Dimension::Length, 0.0254},
    {"MILES", Dimension::Length, 1609.344},
    {"M2", Dimension::Area, 1.0},
    {"SF", Dimension::Area, kFoot * kFoot},
    {"M3", Dimension::Volume, 1.0},
    {"CF", Dimension::Volume, kFoot * kFoot * kFoot},
    {"KW", Dimension::Power, 1.0},
    {"W", Dimension::Power, 0.001},
    {"HP", Dimension::Power, 0.74569987158227022},
    {"L/S", Dimension::Flow, 0.001},
    {"M3/H", Dimension::Flow, 1.0 / 3600.0},
    {"GPM", Dimension::Flow, 0.003785411784 / 60.0},
    {"CFM", Dimension::Flow, kFoot * kFoot * kFoot / 60.0},
}};

const UnitRow* Find(std::string_view name)
{
    for (const UnitRow& row : kUnits)
        if (row.name == name)
            return &row;
    return nullptr;
}

} // namespace

bool IsKnownUnit(std::string_view unit) { return Find(unit) != nullptr; }

std::optional<double> ConvertUnit(double value, std::string_view from, std::string_view to)
{
    const UnitRow* source = Find(from);
    const UnitRow* target = Find(to);
    if (!source || !target || source->dimension != target->dimension)
        return std::nullopt;
    if (source == target)
        return value;
    return value * source->toBase / target->toBase;
}

} // namespace costing
