// The units-of-measure library: start and end.
#pragma once

// Starts the units service with the property file; 1 when started, 0 for an empty path.
int units_initialize(const char* propertyFile);
void units_terminate();
int units_is_initialized();

// Brings the display rectangles of a newly made object file to the current units. No display
// units are kept yet, so nothing changes; answers 1 for a named file, 0 for none.
int ob_display_rect2(const char* file);

// Unloads the units of measure the open project loaded (the record is the controller's, not
// read); 1.
int units_unload_project(const void* record);

// The units of measure of one standard-basis file are the ones in force while its window is in
// front: loading names the file (1; 0 for an empty path, which leaves the loaded one), unloading
// forgets it. Values are read in their stored units, so nothing else changes yet.
int units_load_basis_only(const char* basisFile);
void units_unload_basis_only();
// The standard-basis file whose units are loaded; empty when none is.
const char* units_basis_only_file();
