// The title-bar text of the product: the per-user "Title" (default "Tarvo") and the text named
// "TitleBar - <product>", joined by a blank.
#pragma once

#include "platform/cstring.h"

// Writes the title-bar text into buffer (256 characters); 0 for a null buffer.
int get_title_bar_text(char* buffer);
CString TitleBarText();
