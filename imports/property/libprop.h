// The physical-property library: the property file name.
#pragma once

void lib_prop_init_set_pxprop_file_name(const char* fileName);
const char* lib_prop_get_pxprop_file_name();

// Start the engine's process-economics data service on the scenario's design criteria (the
// object file named, in the current folder): 1 when that file exists, 0 otherwise. The service
// keeps only whether it runs; it reads the file when it is used.
int pxl_initialize(unsigned userInstance, const char* designFile);
int Is_pxl_initialized();

// End the engine's process-economics data service and physical-property service before another
// program works on the project's files; both start again when next used. Nothing is kept
// between uses here, so ending releases nothing.
void pxl_terminate();
void st_prop_terminate();
