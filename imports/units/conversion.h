// Conversion of values between units of measure: each unit a factor (and, for temperatures and
// gauge pressures, an offset) onto the base unit of the quantity it measures.
#pragma once

// The quantity a unit measures ("LENGTH", "PRESSURE", "TEMPERATURE" ...), null for a unit not
// known. Unit names are compared without regard to case and surrounding blanks.
const char* units_quantity(const char* unit);

// Converts value from one unit into another of the same quantity; 1 with the result, 0 (result
// untouched) when either unit is unknown or the two measure different quantities. A value
// without unit (both empty) converts to itself.
int units_convert(double value, const char* from, const char* to, double* result);

// A stored value text ("number\nunit", or the number alone) in the unit asked for: 1 with the
// number, 0 when the text is no number or its unit cannot be converted. A number without a unit
// is taken to be in the unit asked for.
int units_value_in(const char* valueText, const char* unit, double* result);
