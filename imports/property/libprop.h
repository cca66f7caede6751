// The physical-property library: the property file name.
#pragma once

void lib_prop_init_set_pxprop_file_name(const char* fileName);
const char* lib_prop_get_pxprop_file_name();

// End the engine's process-economics data service and physical-property service before another
// program works on the project's files; both start again when next used. Nothing is kept
// between uses here, so ending releases nothing.
void pxl_terminate();
void st_prop_terminate();
