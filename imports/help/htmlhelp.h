// The help library: help pages shown in the user's browser.
#pragma once

#include "platform/cstring.h"

// Keeps the help file that later requests refer to; 1 when a path was given.
int InitHTMLHelp(const char* helpFile);
const CString& HTMLHelpFile();
// Opens the address ("file:///<file>#<topic>", the file percent-encoded) in the user's browser; 1 when it was handed over.
// A page that cannot be shown (no opener, or one that fails for want of a browser) is reported in
// a message box that names its file, at once or when the opener has ended.
int DisplayHTMLHelp(const char* address);
// The address of a topic of a help page: "file:///<file>#<topic>", the file's bytes
// percent-encoded where a URL does not carry them as they are (blanks, '#', '%', non-ASCII).
CString HTMLHelpAddress(const char* file, const char* topic);
void CloseHTMLHelp();
