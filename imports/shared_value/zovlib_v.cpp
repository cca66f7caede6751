#include "imports/shared_value/zovlib_v.h"

#include "imports/list/strlist.h"

namespace {
ZovShell* g_shell = nullptr;
CStrList g_importFileNames;
CStrList g_importFileNumbers;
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
