// The project dialog library: what the start-up calls.
#pragma once

#include "platform/cstring.h"

// Tells the project dialogs the product they work for; 1 when a name was given.
int InitYqwDlg32DLL(const char* productName);
const CString& YqwDlg_ProductName();

// Whether the project has the scenario and may be opened with it; 1 when it may. Until the
// scenario folders can be looked at, a named project with a named scenario may be tried.
int YqwDlg_TestScenario(const char* project, const char* scenario);
