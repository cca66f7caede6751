// Merging one process's changes to an object file with another process's changes made on disk
// since the file was read, record by record.
#pragma once

#include "imports/object_file/name_map.h"
#include "imports/object_file/object_records.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace objfile {

// For each record this process changed or removed that its file held when read: the record as it
// was read. A record made since is not entered (ours marks it new since read), unless one of its
// name was read and removed first: the entry then counts.
using RecordsAsRead = NameMap<std::unique_ptr<const Record>>;

// Merges ours (the loaded content, changed in the records of asRead and in those marked new) with
// theirs (the file as it is on disk now): each record comes from the side that changed it,
// keeping the disk's order with records new to ours at the end. Fills *merged and answers true, or answers false with the name
// of a record both sides changed, differently, in *conflict.
bool MergeRecordChanges(const RecordSet& ours, const RecordsAsRead& asRead, const RecordSet& theirs,
                        RecordSet* merged, std::string* conflict);

} // namespace objfile
