#include "imports/property/libprop.h"

#include <string>

namespace {
std::string g_fileName;
}

void lib_prop_init_set_pxprop_file_name(const char* fileName)
{
    g_fileName = fileName ? fileName : "";
}

const char* lib_prop_get_pxprop_file_name()
{
    return g_fileName.c_str();
}

void pxl_terminate() {}

void st_prop_terminate() {}
