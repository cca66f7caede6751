#include "imports/project_model/costing/units.h"

#include "imports/base_object/unittable.h"

namespace costing {

// The model's unit table holds the units of the class templates and of the correlations alike.
bool IsKnownUnit(std::string_view unit) { return baseobj::FindUnit(unit) != nullptr; }

std::optional<double> ConvertUnit(double value, std::string_view from, std::string_view to)
{
    return baseobj::ConvertUnits(value, from, to);
}

} // namespace costing
