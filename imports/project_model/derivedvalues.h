// The project's derived values: slots of the specification files that the model computes from
// other values (README.md, "Derived values"), never set on their own, so that a new project
// or a changed basis leaves no copy of an old value behind.
#pragma once

inline constexpr int VLE_UNITS_INCH_POUND = 0;
inline constexpr int VLE_UNITS_METRIC = 1;

// Computes every derived value of the scenario whose standard-basis object file ("STD", with its
// folder) is configFile, in the units given (VLE_UNITS_METRIC or VLE_UNITS_INCH_POUND), and
// writes the files it changed. 1 when done; 0 having changed nothing for unknown units or a file
// without the standard basis record, and 0 when a value could not be written. The user instance
// is accepted for the callers' form.
int vle_calc_call_all_functions(const char* configFile, int units, unsigned userInstance);
