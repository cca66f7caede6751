// The names a user gives areas and components: at most 511 characters and no control character.
// A name that breaks a rule is refused with a message saying which, never cut to fit.
#pragma once

inline constexpr int kMaxItemNameLength = 511;

// Whether the name may be used; when not, the user is told why. kind names the item ("area",
// "component") in the message.
bool IsAcceptableItemName(const char* name, const char* kind);
