#include "imports/shared_value/zovlib_v.h"

#include "imports/list/strlist.h"

#include <string>

namespace {
ZovShell* g_shell = nullptr;
CStrList g_importFileNames;
CStrList g_importFileNumbers;
std::string g_fileSystemUnits;
} // namespace

void zovlib_v_set_zovshell(ZovShell* shell)
{
    g_shell = shell;
}

ZovShell* zovlib_v_get_zovshell()
{
    return g_shell;
}

void zovlib_v_get_import_files_list2(CStrList** names, CStrList** values)
{
    if (names)
        *names = &g_importFileNames;
    if (values)
        *values = &g_importFileNumbers;
}

void zovlib_v_set_file_system_units(const char* units)
{
    g_fileSystemUnits = units ? units : "";
}

const char* zovlib_v_get_file_system_units()
{
    return g_fileSystemUnits.c_str();
}
