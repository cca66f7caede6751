// Start-up and help entries of the dialog library.
#pragma once

#include "platform/cstring.h"
#include "platform/wintypes.h"

// Tells the dialogs the product they work for; 1 when a name was given.
int InitTracerDLL(const char* productName);
const CString& zov_dlgs_product_name();

// Maps a help request (data and command) to the topic the help file has for it; answers 1.
// No mapping table is installed yet, so both stay as given.
int zov_dlgs_help_context_get_data(DWORD& data, UINT& command);
