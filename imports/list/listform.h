// The list form of the list library: one text that holds a list of elements, each element a
// text of its own, joined by the unit separator (byte 0x1F). No label or name the program shows
// or keeps holds that byte, so every element comes back whole; an element that would hold it is
// refused.
#pragma once

#include "platform/cstring.h"

constexpr char kListFormSeparator = '\x1F';

// Appends element as the list's last element; 0 (list unchanged) when element holds the
// separator or is null.
int list_append(CString& list, const char* element);
// Takes the first (last) element off the list into element; 0 (both unchanged) for a list
// without elements. Empty elements count: appending "a", "" and "b" makes three.
int list_pop_first(CString& list, CString& element);
int list_pop_last(CString& list, CString& element);
