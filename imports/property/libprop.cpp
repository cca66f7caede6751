/*
 * Keeps the property file name and a flag telling whether the process-economics service counts as
 * started.
 */
#include "imports/property/libprop.h"

#include "imports/object_file/object_file.h"

#include <string>

namespace {
std::string g_fileName;
bool g_processEconomicsStarted = false;
} // namespace

void lib_prop_init_set_pxprop_file_name(const char* fileName)
{
    g_fileName = fileName ? fileName : "";
}

const char* lib_prop_get_pxprop_file_name()
{
    return g_fileName.c_str();
}

int pxl_initialize(unsigned, const char* designFile)
{
    const std::string name = designFile ? designFile : "";
    // Tries the name with ".tjq" first, then as given. A failed call also clears the flag an
    // earlier successful one had set.
    g_processEconomicsStarted = !name.empty() && (ffile_exists((name + ".tjq").c_str()) || ffile_exists(name.c_str()));
    return g_processEconomicsStarted ? 1 : 0;
}

int Is_pxl_initialized()
{
    return g_processEconomicsStarted ? 1 : 0;
}

void pxl_terminate()
{
    g_processEconomicsStarted = false;
}

void st_prop_terminate() {}
