#include "imports/project_model/derivedvalues.h"

#include "imports/base_object/genericobject.h"

#include <map>
#include <optional>
#include <string>

// A namespace of its own: the costing code names records of the same files for its own reading.
namespace derivedvalues {
namespace {

constexpr const char* kBasisRecord = "Standard Basis Input File";
constexpr const char* kCapitalCostsRecord = "Capital Costs Basis";
constexpr const char* kFileInformationRecord = "Standard Basis File Information";
constexpr const char* kWageRecord = "Wage Rates General";
constexpr const char* kScheduleRecord = "Schedule Adjustments";

// The values a derived value is computed from: slots of the same file, and the units.
class DerivationInputs
{
public:
    DerivationInputs(const char* file, int units) : m_file(file), m_units(units) {}

    int Units() const { return m_units; }
    // The text of a slot; none when the record or slot is missing or the text is empty.
    std::optional<std::string> Given(const char* record, const char* slot) const
    {
        CvlGenericObject object(0, m_file.c_str(), record);
        CString value;
        if (!object.IsValid() || !object.GetValue(slot, value) || value.IsEmpty())
            return std::nullopt;
        return value.str();
    }

private:
    std::string m_file;
    int m_units;
};

using Derivation = std::optional<std::string> (*)(const DerivationInputs&);

struct DerivedValue
{
    const char* record;
    const char* slot;
    // None when an input is not given: the value then stays as it is.
    Derivation compute;
};

std::optional<std::string> BasisUnits(const DerivationInputs& inputs)
{
    return std::string(inputs.Units() == VLE_UNITS_METRIC ? "METRIC" : "I-P");
}

std::optional<std::string> WageCurrency(const DerivationInputs& inputs)
{
    return inputs.Given(kBasisRecord, "Currency Symbol");
}

// The schedule starts engineering at the estimated start of the capital costs basis, only once
// all three of its parts are given: a part alone would make a date of two different starts.
std::optional<std::string> StartPart(const DerivationInputs& inputs, const char* part)
{
    std::map<std::string, std::string> parts;
    for (const char* name : {"Year", "Month", "Day"}) {
        const std::string slot = std::string("Estimated Start ") + name + " of Plinthwork";
        const std::optional<std::string> value = inputs.Given(kCapitalCostsRecord, slot.c_str());
        if (!value)
            return std::nullopt;
        parts[name] = *value;
    }
    return parts.at(part);
}

constexpr DerivedValue kDerivedValues[] = {
    {kFileInformationRecord, "Units of Measure", BasisUnits},
    {kWageRecord, "Currency Symbol", WageCurrency},
    {kScheduleRecord, "PsEngineeringStartYear", [](const DerivationInputs& in) { return StartPart(in, "Year"); }},
    {kScheduleRecord, "PsEngineeringStartMonth", [](const DerivationInputs& in) { return StartPart(in, "Month"); }},
    {kScheduleRecord, "PsEngineeringStartDay", [](const DerivationInputs& in) { return StartPart(in, "Day"); }},
};

// Writes one derived value; true when it holds the computed value afterwards.
bool StoreDerivedValue(const char* file, const DerivedValue& derived, const std::string& value)
{
    CvlGenericObject target(0, file, derived.record, 1);
    if (!target.IsValid())
        return false;
    CString current;
    if (target.GetValue(derived.slot, current) && current.str() == value)
        return true;
    return target.SetValue(derived.slot, value.c_str()) && target.Commit();
}

} // namespace
} // namespace derivedvalues

int vle_calc_call_all_functions(const char* configFile, int units, unsigned)
{
    using namespace derivedvalues;
    if (!configFile || !*configFile || (units != VLE_UNITS_METRIC && units != VLE_UNITS_INCH_POUND))
        return 0;
    if (!CvlGenericObject(0, configFile, kBasisRecord).IsValid())
        return 0;
    const DerivationInputs inputs(configFile, units);
    bool stored = true;
    for (const DerivedValue& derived : kDerivedValues)
        if (const std::optional<std::string> value = derived.compute(inputs))
            stored = StoreDerivedValue(configFile, derived, *value) && stored;
    return stored ? 1 : 0;
}
