/*
 * Converts values by way of a base unit for each quantity, so a new unit needs one table row and
 * no pairwise rules. The public functions look units up through Find, which normalises the name
 * first, and refuse pairs whose quantities differ. units_value_in splits a stored text into number
 * and unit and leaves the arithmetic to units_convert. The table is constant and no other state is
 * kept, so the calls can come in any order.
 */
#include "imports/units/conversion.h"

#include "imports/object_file/number_text.h"

#include <cctype>
#include <optional>
#include <string>
#include <string_view>

namespace {

// One unit: value_in_base = value * factor + offset.
struct UnitDefinition
{
    const char* name;
    // Units convert into each other only when these texts are equal, so M3/H (VOLUME FLOW) and
    // KG/H (MASS FLOW) do not mix.
    const char* quantity;
    double factor;
    // Counted in base units and added after the factor: 0 C becomes 0 * 1 + 273.15 K.
    double offset;
};

constexpr double kStandardAtmosphereKpa = 101.325;
constexpr double kKelvinAtZeroCelsius = 273.15;
// The size of one Fahrenheit degree in kelvins; the F row also needs an offset because its zero
// lies elsewhere.
constexpr double kFahrenheitDegree = 5.0 / 9.0;
// Areas, volumes and CFM are built from this, so one FT2 is 0.3048 * 0.3048 = 0.09290304 M2.
constexpr double kFoot = 0.3048;
constexpr double kInch = 0.0254;
constexpr double kPound = 0.45359237;
constexpr double kUsGallon = 0.003785411784;
constexpr double kPsi = 6.894757293168361;   // kPa
constexpr double kBtu = 1.05505585262;       // kJ

// Base units: M, M2, M3, KG, K, KPA (absolute), KW, KJ, M3/H, KG/H, S.
constexpr UnitDefinition kUnits[] = {
    {"M", "LENGTH", 1.0, 0.0},
    {"MM", "LENGTH", 0.001, 0.0},
    {"CM", "LENGTH", 0.01, 0.0},
    {"KM", "LENGTH", 1000.0, 0.0},
    {"FT", "LENGTH", kFoot, 0.0},
    {"IN", "LENGTH", kInch, 0.0},
    {"M2", "AREA", 1.0, 0.0},
    {"CM2", "AREA", 1.0e-4, 0.0},
    {"FT2", "AREA", kFoot * kFoot, 0.0},
    {"IN2", "AREA", kInch * kInch, 0.0},
    {"M3", "VOLUME", 1.0, 0.0},
    {"L", "VOLUME", 0.001, 0.0},
    {"FT3", "VOLUME", kFoot * kFoot * kFoot, 0.0},
    {"GAL", "VOLUME", kUsGallon, 0.0},
    {"KG", "MASS", 1.0, 0.0},
    {"T", "MASS", 1000.0, 0.0},
    {"LB", "MASS", kPound, 0.0},
    {"K", "TEMPERATURE", 1.0, 0.0},
    {"C", "TEMPERATURE", 1.0, kKelvinAtZeroCelsius},
    {"F", "TEMPERATURE", kFahrenheitDegree, kKelvinAtZeroCelsius - 32.0 * kFahrenheitDegree},
    {"R", "TEMPERATURE", kFahrenheitDegree, 0.0},
    {"KPA", "PRESSURE", 1.0, 0.0},
    {"PA", "PRESSURE", 0.001, 0.0},
    {"MPA", "PRESSURE", 1000.0, 0.0},
    {"BAR", "PRESSURE", 100.0, 0.0},
    {"ATM", "PRESSURE", kStandardAtmosphereKpa, 0.0},
    {"PSI", "PRESSURE", kPsi, 0.0},
    {"PSIA", "PRESSURE", kPsi, 0.0},
    {"KPAA", "PRESSURE", 1.0, 0.0},
    {"BARA", "PRESSURE", 100.0, 0.0},
    {"KPAG", "PRESSURE", 1.0, kStandardAtmosphereKpa},
    {"BARG", "PRESSURE", 100.0, kStandardAtmosphereKpa},
    {"PSIG", "PRESSURE", kPsi, kStandardAtmosphereKpa},
    {"KW", "POWER", 1.0, 0.0},
    {"W", "POWER", 0.001, 0.0},
    {"MW", "POWER", 1000.0, 0.0},
    {"HP", "POWER", 0.74569987158227, 0.0},
    {"BTU/H", "POWER", kBtu / 3600.0, 0.0},
    {"BTU/HR", "POWER", kBtu / 3600.0, 0.0},
    {"MMBTU/H", "POWER", kBtu * 1.0e6 / 3600.0, 0.0},
    {"MMBTU/HR", "POWER", kBtu * 1.0e6 / 3600.0, 0.0},
    {"KJ", "ENERGY", 1.0, 0.0},
    {"MJ", "ENERGY", 1000.0, 0.0},
    {"BTU", "ENERGY", kBtu, 0.0},
    {"M3/H", "VOLUME FLOW", 1.0, 0.0},
    {"M3/S", "VOLUME FLOW", 3600.0, 0.0},
    {"L/MIN", "VOLUME FLOW", 0.06, 0.0},
    {"GPM", "VOLUME FLOW", kUsGallon * 60.0, 0.0},
    {"CFM", "VOLUME FLOW", kFoot * kFoot * kFoot * 60.0, 0.0},
    {"KG/H", "MASS FLOW", 1.0, 0.0},
    {"KG/S", "MASS FLOW", 3600.0, 0.0},
    {"T/H", "MASS FLOW", 1000.0, 0.0},
    {"LB/H", "MASS FLOW", kPound, 0.0},
    {"LB/HR", "MASS FLOW", kPound, 0.0},
    {"S", "TIME", 1.0, 0.0},
    {"MIN", "TIME", 60.0, 0.0},
    {"H", "TIME", 3600.0, 0.0},
    {"HR", "TIME", 3600.0, 0.0},
};

// Trims and upper-cases, so " psig " becomes "PSIG"; null gives an empty name. Table names must
// therefore be written in upper case to be found.
std::string Normalised(const char* unit)
{
    std::string_view text(unit ? unit : "");
    // The cast to unsigned char is needed because isspace and toupper are undefined for negative
    // char values.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    std::string name(text);
    for (char& c : name)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return name;
}

// The pointer leads into the constant table and stays valid. An empty name matches no row and
// gives null.
const UnitDefinition* Find(const char* unit)
{
    const std::string name = Normalised(unit);
    for (const UnitDefinition& definition : kUnits)
        if (name == definition.name)
            return &definition;
    return nullptr;
}

} // namespace

const char* units_quantity(const char* unit)
{
    const UnitDefinition* definition = Find(unit);
    return definition ? definition->quantity : nullptr;
}

int units_convert(double value, const char* from, const char* to, double* result)
{
    if (!result)
        return 0;
    // Both units must be empty for this case. If just one is, its lookup below fails and the
    // answer is 0.
    if (Normalised(from).empty() && Normalised(to).empty()) {
        *result = value;
        return 1;
    }
    const UnitDefinition* source = Find(from);
    const UnitDefinition* target = Find(to);
    // The string_view makes this compare the characters, not the addresses of the two literals.
    if (!source || !target || std::string_view(source->quantity) != target->quantity)
        return 0;
    // 212 F to C: 212 * 5/9 + 255.372 = 373.15 K, then (373.15 - 273.15) / 1 = 100. Gauge
    // pressures work alike: 0 PSIG is 101.325 kPa, which is 1.01325 BAR.
    const double base = value * source->factor + source->offset;
    *result = (base - target->offset) / target->factor;
    return 1;
}

int units_value_in(const char* valueText, const char* unit, double* result)
{
    if (!valueText || !result)
        return 0;
    const std::string text(valueText);
    const std::size_t lineBreak = text.find('\n');
    // Without a line break the position is npos, and substr then takes the whole text as the
    // number.
    const std::optional<double> number = objfile::ParseNumber(std::string_view(text).substr(0, lineBreak));
    if (!number)
        return 0;
    const double value = *number;
    // The unit asked for is not looked up here, so even an unknown one gets the bare number back.
    if (lineBreak == std::string::npos || Normalised(text.substr(lineBreak + 1).c_str()).empty()) {
        *result = value;
        return 1;
    }
    // "10\nBAR" asked for in KPA gives 1000. A text with a unit gives 0 when the unit asked for is
    // null or empty.
    return units_convert(value, text.substr(lineBreak + 1).c_str(), unit, result);
}
