/*
 * Holds two process-wide values, a started flag and the name of the loaded basis file, and answers
 * calls about them without opening a file.
 */
#include "imports/units/units.h"

#include <string>

namespace {
bool g_started = false;
}

int units_initialize(const char* propertyFile)
{
    // An empty or null path also clears an earlier start.
    g_started = propertyFile && *propertyFile;
    return g_started ? 1 : 0;
}

void units_terminate()
{
    g_started = false;
}

int units_is_initialized()
{
    return g_started ? 1 : 0;
}

int ob_display_rect2(const char* file)
{
    return file && *file ? 1 : 0;
}

int units_unload_project(const void*)
{
    // The project's units are read from its files when next needed; nothing is kept here.
    return 1;
}

namespace {
std::string& LoadedBasisFile()
{
    static std::string file;
    return file;
}
} // namespace

int units_load_basis_only(const char* basisFile)
{
    if (!basisFile || !*basisFile)
        return 0;
    LoadedBasisFile() = basisFile;
    return 1;
}

void units_unload_basis_only() { LoadedBasisFile().clear(); }

// The pointer belongs to the stored string: copy the text before the next load or unload.
const char* units_basis_only_file() { return LoadedBasisFile().c_str(); }
