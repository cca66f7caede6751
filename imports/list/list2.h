// Slot lists: a pair of string lists kept in step, slot names in one and their values at the
// same places in the other, as a record of an object file is loaded into memory. Slot names
// compare exactly. A call given a missing list, or a pair whose lists differ in length, changes
// nothing and answers 0.
#pragma once

#include "imports/list/strlist.h"
#include "platform/cstring.h"

// Sets the slot's value: replaces the value of the slot of that name, or adds the pair at the
// tail when there is none. 1 when done.
int list2_add_slot_value(CStrList* names, CStrList* values, const char* slot, const char* value);
// Copies the slot's value; 1 when the slot is in the list, 0 (value emptied) when it is not.
int list2_get_slot_value(const CStrList* names, const CStrList* values, const char* slot, CString& value);
// Removes the slot of that name and its value; 1 when there was one.
int list2_delete_slot(CStrList* names, CStrList* values, const char* slot);
// Removes the first entry equal to item from a single list; 1 when there was one.
int list2_delete_item(CStrList* list, const char* item);
// 1 when an entry of the list equals text.
int list2_member(const CStrList* list, const char* text);
// 1 when item is one of the entries of the line-feed separated list (compared exactly).
int list_is_sublist(const char* list, const char* item);
