// The project dialog library: what the start-up calls.
#pragma once

#include "platform/cstring.h"

// Tells the project dialogs the product they work for; 1 when a name was given.
int InitYqwDlg32DLL(const char* productName);
const CString& YqwDlg_ProductName();
