// Card texts of project components: the engine's input lines of a component, kept in its record
// of an object file as one slot or in numbered chunks.
#pragma once

#include "platform/cstring.h"

// Reads the card text of the record into text: the slot "cards" (followed by the additional
// cards of "__$$__ALL_NB_CARDS_" on a line of their own when there are any), or else the chunks
// "cards-1", "cards-2" ... whose first line gives their count. A record without card text gives
// an empty text. The file is loaded for reading for the call when it is not loaded. Answers 1;
// 0 (text emptied) when the file cannot be loaded or has no such record.
int projfile_read_long_text(const char* file, const char* record, CString& text);
