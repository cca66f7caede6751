// Clipboard formats registered by name.
#pragma once

#include "platform/wintypes.h"

// The id of the private clipboard format of that name: the same name always answers the same id
// within the program (ids from 0xC000 on); 0 for a null or empty name.
UINT RegisterClipboardFormat(LPCTSTR name);
