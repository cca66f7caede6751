// The order of the stream list's rows: names of digits only come first, by their value; then
// names that start with digits, by that leading number and then by the rest; then all others in
// plain text order. "7", "07" and "007" are equal.
#pragma once

#include "platform/cstring.h"

bool StreamNameLess(const CString& a, const CString& b);
