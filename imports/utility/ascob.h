// Index files of the archive locations and libraries ("Projects.obi", the libraries' ".OBI"): an
// object file (imports/object_file) whose records hold one slot per entry. Every change is made
// under the platform's file lock beside the index and replaces the file in one rename, so two
// programs changing one index never lose each other's entries. See README.md.
#pragma once

#include "platform/cstring.h"

#include <map>
#include <string>

// The text of the slot of the record; 1 with value set, 0 (value emptied) when the index, the
// record or the slot is missing or the index cannot be read.
int ascob_get_slot_value_l(const char* file, const char* record, const char* slot, CString& value);
// Sets the slot of the record to value, making the index and the record when missing; 1 when
// written.
int ascob_update_slot_value(const char* file, const char* record, const char* slot, const char* value);
// Removes the slot of the record; 1 when the index was written (also when it had no such slot),
// 0 when it is missing or cannot be changed.
int ascob_delete_slot(const char* file, const char* record, const char* slot);
// Every slot of the record with its text, from one reading of the index (a folder's index read
// once for all its files); 1 when the record was read, 0 (values empty) when the index or the
// record is missing or the index cannot be read.
int ascob_get_record_values(const char* file, const char* record, std::map<std::string, std::string>& values);
