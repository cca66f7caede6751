#include "imports/error_message/errmsg.h"

namespace {
int g_userMode = 0;
}

int ErrMsgDll_GetUserMode()
{
    return g_userMode;
}

void ErrMsgDll_SetUserMode(int mode)
{
    g_userMode = mode;
}
