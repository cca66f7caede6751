// The error-message library: the user mode of the run (1 while an automation client drives the
// program, so nothing may wait for a person) and the last error reported to that client.
#pragma once

#include "platform/cstring.h"

// 1 in the automated user mode, else 0.
int ErrMsgDll_GetUserMode();
void ErrMsgDll_SetUserMode(int mode);
// The error an automation method reports: its number and text (kept until the next one).
void ErrMsgDll_SetLastError(int number, const char* text);
int ErrMsgDll_GetLastError(CString& text);
void ErrMsgDll_ClearLastError();
