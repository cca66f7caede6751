// The help library: help pages shown in the user's browser.
#pragma once

#include "platform/cstring.h"

// Keeps the help file that later requests refer to; 1 when a path was given.
int InitHTMLHelp(const char* helpFile);
const CString& HTMLHelpFile();
// Opens the address ("file:///<file>#<topic>", the file percent-encoded) in the user's browser; 1 when it was handed over.
int DisplayHTMLHelp(const char* address);
void CloseHTMLHelp();
