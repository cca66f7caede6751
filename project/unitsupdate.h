// The update of a units-of-measure object file by the update file "unt_upd" of "SourceDir":
// per simulator code and units system, the definitions that a newer release changes.
#pragma once

// Brings the units file up to the update file: when the update's version is above the file's,
// the version is raised and every definition the update names for the simulator (compared
// without regard to case) and units system takes its new value, unless the user changed it from
// the value shipped before; its category is recorded. Nonzero when a definition or a category
// was written. The units file is written back in every case it could be loaded.
int projfile_update_units_definitions(const char* unitsFile, const char* simulatorCode, const char* unitsSystem);
