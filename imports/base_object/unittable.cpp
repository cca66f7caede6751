/*
 * Converts values between units through a fixed table in which each row gives the exact ratio and
 * offset to a reference unit of its quantity. ConvertValueText parses a "number\nunit" text and
 * calls ConvertUnits, which finds both rows and allows only units of the same quantity. The rows
 * live in one static table that is not changed after it is built, so the pointers FindUnit returns
 * stay good and can be compared.
 */
#include "imports/base_object/unittable.h"

#include "imports/base_object/valuetext.h"

namespace baseobj {
namespace {

// Exact definitions: the international foot (0.3048 m) and inch, the statute mile, the US gallon
// (3.785411784 L), the pound-force (4.4482216152605 N), hence the psi and the mechanical
// horsepower (550 ft lbf/s = 745.69987158227022 W).
const std::vector<UnitRow>& Rows()
{
    // Reference value = (value + offset) * numerator / denominator. The reference is M, M2, M3,
    // KW, KPAG, DEG C, M/S or USD, and cubic metres per second for flow, which has no row of its
    // own. Ratios are kept as whole numbers because a rounded decimal factor would lose exactness.
    // A new row must use the same reference as the others of its quantity.
    static const std::vector<UnitRow> rows = {
        {1, "FEET", Quantity::Length, 3048, 10000, 0},
        {2, "M", Quantity::Length, 1, 1, 0},
        {3, "PSIG", Quantity::Pressure, 44482216152605.0L, 6451600000000.0L, 0},
        {4, "KPAG", Quantity::Pressure, 1, 1, 0},
        {5, "DEG F", Quantity::Temperature, 5, 9, -32},
        {6, "DEG C", Quantity::Temperature, 1, 1, 0},
        {7, "SF", Quantity::Area, 9290304, 100000000, 0},
        {8, "M2", Quantity::Area, 1, 1, 0},
        {9, "GPM", Quantity::Flow, 3785411784.0L, 60000000000000.0L, 0},
        {10, "L/S", Quantity::Flow, 1, 1000, 0},
        {11, "HP", Quantity::Power, 74569987158227022.0L, 100000000000000000.0L, 0},
        {12, "KW", Quantity::Power, 1, 1, 0},
        {13, "CFM", Quantity::Flow, 28316846592.0L, 60000000000000.0L, 0},
        {14, "M3/H", Quantity::Flow, 1, 3600, 0},
        {15, "INCHES", Quantity::Length, 254, 10000, 0},
        {16, "MM", Quantity::Length, 1, 1000, 0},
        {17, "MILES", Quantity::Length, 1609344, 1000, 0},
        {18, "KM", Quantity::Length, 1000, 1, 0},
        {19, "USD", Quantity::Currency, 1, 1, 0},
        {20, "CF", Quantity::Volume, 28316846592.0L, 1000000000000.0L, 0},
        {21, "M3", Quantity::Volume, 1, 1, 0},
        {22, "W", Quantity::Power, 1, 1000, 0},
        {23, "MPH", Quantity::Velocity, 1609344, 3600000, 0},
        {24, "M/S", Quantity::Velocity, 1, 1, 0},
    };
    return rows;
}

} // namespace

const std::vector<UnitRow>& UnitTable() { return Rows(); }

const UnitRow* FindUnit(std::string_view name)
{
    // Case is ignored, so "gpm" finds GPM.
    for (const UnitRow& row : Rows())
        if (EqualNoCase(row.name, name))
            return &row;
    return nullptr;
}

const UnitRow* FindUnit(int code)
{
    for (const UnitRow& row : Rows())
        if (row.code == code)
            return &row;
    return nullptr;
}

std::string_view QuantityName(Quantity quantity)
{
    switch (quantity) {
    case Quantity::Length: return "LENGTH";
    case Quantity::Area: return "AREA";
    case Quantity::Volume: return "VOLUME";
    case Quantity::Flow: return "VOLUMETRIC FLOW";
    case Quantity::Power: return "POWER";
    case Quantity::Pressure: return "PRESSURE";
    case Quantity::Temperature: return "TEMPERATURE";
    case Quantity::Velocity: return "VELOCITY";
    case Quantity::Currency: return "CURRENCY";
    }
    return "";
}

std::optional<double> ConvertUnits(double value, std::string_view from, std::string_view to)
{
    const UnitRow* source = FindUnit(from);
    const UnitRow* target = FindUnit(to);
    // An unknown name or a mismatch such as GPM to HP gives no result.
    if (!source || !target || source->quantity != target->quantity)
        return std::nullopt;
    // The same unit returns the value untouched, with no rounding from the arithmetic.
    if (source == target)
        return value;
    // Through the reference unit in one expression, multiplications first, so that exact
    // definitions give exact results where the decimal allows (50 FEET is 15.24 M and back).
    const long double reference = (value + source->offset) * source->numerator * target->denominator;
    // Undoes the target's scale, then its offset. 212 DEG F to DEG C: (212 - 32) * 5 * 1 = 900,
    // divided by 9 * 1 is 100, minus 0. Back again: 100 * 1 * 9 = 900, divided by 1 * 5 is 180,
    // minus -32 is 212.
    return static_cast<double>(reference / (source->denominator * target->numerator) - target->offset);
}

std::optional<std::string> ConvertValueText(std::string_view text, std::string_view fromUnit, std::string_view toUnit)
{
    const std::optional<double> number = ParseNumber(FirstEntry(text));
    // A unit in the text wins over fromUnit, which only serves a bare number.
    const std::string_view given = SecondEntry(text).empty() ? fromUnit : SecondEntry(text);
    const UnitRow* target = FindUnit(toUnit);
    if (!number || given.empty() || !target)
        return std::nullopt;
    const std::optional<double> converted = ConvertUnits(*number, given, toUnit);
    if (!converted)
        return std::nullopt;
    // The unit is written as the table spells it, so asking for "m" stores M.
    return FormatNumber(*converted) + '\n' + std::string(target->name);
}

} // namespace baseobj
