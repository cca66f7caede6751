// The units of measure the model knows: every unit the class templates and the specification
// files use, with its code, the quantity it measures and its exact definition in the quantity's
// reference unit. Values convert between two units of one quantity; a unit of another quantity,
// or one not in the table, does not convert (the value then keeps the unit it has).
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace baseobj {

enum class Quantity { Length, Area, Volume, Flow, Power, Pressure, Temperature, Velocity, Currency };

struct UnitRow
{
    int code;                // the unit code of the templates' "Units" record
    std::string_view name;   // the unit as values and cards write it
    Quantity quantity;
    // One unit is (value + offset) * numerator / denominator of the quantity's reference unit
    // (m, m2, m3, m3/s, kW, kPa gauge, deg C, m/s, the currency itself). Integers where the
    // definition is exact, so that a round trip gives the number back.
    long double numerator;
    long double denominator;
    long double offset;
};

// The whole table, in code order.
const std::vector<UnitRow>& UnitTable();
// A unit by its name (case ignored) or code; null when unknown.
const UnitRow* FindUnit(std::string_view name);
const UnitRow* FindUnit(int code);
// The name of a quantity as the units information gives it ("LENGTH", "AREA", ...).
std::string_view QuantityName(Quantity quantity);

// The value in to's unit; none when either unit is unknown or they measure different things.
std::optional<double> ConvertUnits(double value, std::string_view from, std::string_view to);

// A slot text "number\nunit" (or a bare number in fromUnit) as the same quantity in toUnit,
// "converted\ntoUnit"; none when the text holds no number, has no unit, or does not convert.
std::optional<std::string> ConvertValueText(std::string_view text, std::string_view fromUnit, std::string_view toUnit);

} // namespace baseobj
