// The order in which a flowsheet section's blocks are shown: by their display texts as a user
// counts.
#pragma once

#include "platform/cstring.h"

// Display texts ordered as a user counts: a text that begins with digits by that leading number
// ("9 ..." before "10 ..."), texts with the same number (or none) by the rest of the text; a text
// with a leading number before one without.
struct NaturalOrderLess
{
    bool operator()(const CString& left, const CString& right) const;
};
