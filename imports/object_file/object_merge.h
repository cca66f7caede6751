// Merging one process's changes to an object file with another process's changes made on disk
// since the file was read, record by record.
#pragma once

#include "imports/object_file/name_map.h"
#include "imports/object_file/object_records.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace objfile {

// What a merge needs to know of a record as this process read it: whether a later version of it
// differs. Its slot count, the length of its fields and a 64-bit hash of them, in slot order,
// stand for the record: a changed record is taken for the one read only if all three agree.
class RecordFingerprint
{
public:
    explicit RecordFingerprint(const Record& record);
    bool Matches(const Record& record) const { return RecordFingerprint(record) == *this; }
    bool operator==(const RecordFingerprint&) const = default;

private:
    std::size_t m_slots = 0;
    std::size_t m_fieldBytes = 0;
    std::uint64_t m_hash = 0;
};

// For each record this process changed or removed that its file held when read: the fingerprint
// of the record as it was read. A record made since is not entered (ours marks it new since read),
// unless one of its name was read and removed first: the entry then counts, without a fingerprint.
using RecordsAsRead = NameMap<std::optional<RecordFingerprint>>;

// Merges ours (the loaded content, changed in the records of asRead and in those marked new) with
// theirs (the file as it is on disk now): each record comes from the side that changed it,
// keeping the disk's order with records new to ours at the end. Fills *merged and answers true, or answers false with the name
// of a record both sides changed, differently, in *conflict.
bool MergeRecordChanges(const RecordSet& ours, const RecordsAsRead& asRead, const RecordSet& theirs,
                        RecordSet* merged, std::string* conflict);

} // namespace objfile
