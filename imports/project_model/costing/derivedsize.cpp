#include "imports/project_model/costing/derivedsize.h"

namespace costing {
namespace {

constexpr double kGravity = 9.80665;            // m/s2, standard gravity
constexpr double kWaterDensity = 1000.0;        // kg/m3: the templates give no fluid density
constexpr double kPumpEfficiency = 0.70;        // a typical centrifugal pump's, shaft to fluid
constexpr double kLitresPerCubicMetre = 1000.0;
constexpr double kWattsPerKilowatt = 1000.0;

// Shaft power in kW = rho g Q H / efficiency, Q in L/s and H in m.
double PumpShaftPower(const std::vector<double>& inputs)
{
    const double flow = inputs[0] / kLitresPerCubicMetre;
    const double head = inputs[1];
    return kWaterDensity * kGravity * flow * head / kPumpEfficiency / kWattsPerKilowatt;
}

const std::vector<SizeDerivation>& Derivations()
{
    static const std::vector<SizeDerivation> derivations = {
        {"Pump", "CpDriverPower", "KW", {{"CpFluidFlowRate", "L/S"}, {"CpFluidHead", "M"}}, PumpShaftPower},
    };
    return derivations;
}

} // namespace

const SizeDerivation* FindSizeDerivation(const std::string& family, const std::string& slot)
{
    for (const SizeDerivation& derivation : Derivations())
        if (family == derivation.family && slot == derivation.slot)
            return &derivation;
    return nullptr;
}

} // namespace costing
