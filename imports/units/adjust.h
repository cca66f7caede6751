// The adjustment of a unit of the model's units (the class templates' unit codes) to the
// inch-pound unit of its quantity: what a factor given per that unit becomes per inch-pound unit.
#pragma once

// For a unit of the quantity type ("LENGTH", "AREA", ... as the units information names them),
// sets adjusted to value times the size of one unit in the quantity's inch-pound unit, and
// resultUnit (size characters with its end) to the unit's own name; 1 then. 0, with nothing set,
// for an unknown unit, a unit of another quantity or no room for the name. The two trailing
// texts are accepted for the callers' form and not used.
int units_adjust(const char* type, const char* unit, double value, double* adjusted, char* resultUnit, int size,
                 const char* reserved1 = "", const char* reserved2 = "");
