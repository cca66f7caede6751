// The units-of-measure library: start and end.
#pragma once

// Starts the units service with the property file; 1 when started, 0 for an empty path.
int units_initialize(const char* propertyFile);
void units_terminate();
int units_is_initialized();
