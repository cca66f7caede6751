// Plain text helpers of the utility module.
#pragma once

#include "platform/cstring.h"

// list holds entries separated by "\n". Finds the first entry that ends in "-" + name (the
// first occurrence of that suffix must be at the entry's very end), removes it from list and
// puts it into entry: answers 1. Entries passed over go to the end of the list, so after a full
// round without a match (answer 0) the list holds its entries in their first order.
int cutil_find_option(CString& list, const char* name, CString& entry);

// Ends text after its last graphic character among its first length characters (a length of 0
// or less means the whole text). Answers the position of the last kept character, -1 when none.
int cutil_trim_right(char* text, int length);
