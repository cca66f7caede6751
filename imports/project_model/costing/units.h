// Unit conversion for the cost tables: exact factors between the units the class templates use
// and the units the correlations are written in.
#pragma once

#include <optional>
#include <string_view>

namespace costing {

// The value in to's unit; none when either unit is unknown or they measure different things.
std::optional<double> ConvertUnit(double value, std::string_view from, std::string_view to);
bool IsKnownUnit(std::string_view unit);

} // namespace costing
