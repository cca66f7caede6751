// The slots of a record that hold its long texts (the card text and its pieces) rather than a
// value or a list entry.
#pragma once

#include "platform/cstring.h"

inline bool IsLongTextSlot(const CString& slot)
{
    return slot == "cards" || slot.Left(6) == "cards-" || slot == "__CLASS_ID__" || slot == "__$$__ALL_NB_CARDS_";
}
