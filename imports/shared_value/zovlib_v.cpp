#include "imports/shared_value/zovlib_v.h"

namespace {
ZovShell* g_shell = nullptr;
}

void zovlib_v_set_zovshell(ZovShell* shell)
{
    g_shell = shell;
}

ZovShell* zovlib_v_get_zovshell()
{
    return g_shell;
}
