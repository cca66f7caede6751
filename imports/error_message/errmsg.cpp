/*
 * Keeps the user mode and the last error's number and text in process-wide variables that plain
 * functions set and read.
 */
#include "imports/error_message/errmsg.h"

namespace {
int g_userMode = 0;
int g_lastError = 0;
CString g_lastErrorText;
}

int ErrMsgDll_GetUserMode()
{
    return g_userMode;
}

void ErrMsgDll_SetUserMode(int mode)
{
    g_userMode = mode;
}

void ErrMsgDll_SetLastError(int number, const char* text)
{
    g_lastError = number;
    // A null text is stored as empty.
    g_lastErrorText = text ? text : "";
}

int ErrMsgDll_GetLastError(CString& text)
{
    text = g_lastErrorText;
    return g_lastError;
}

void ErrMsgDll_ClearLastError()
{
    ErrMsgDll_SetLastError(0, "");
}
