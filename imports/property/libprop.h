// The physical-property library: the property file name.
#pragma once

void lib_prop_init_set_pxprop_file_name(const char* fileName);
const char* lib_prop_get_pxprop_file_name();
