// The disk form of an object file: a line-oriented text, described in README.md. Writing and
// reading are exact inverses for any bytes in names, kinds and values.
#pragma once

#include "imports/object_file/object_records.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace objfile {

// Files larger than this are refused as corrupt rather than read into memory.
inline constexpr std::size_t kMaxObjectFileBytes = 256u * 1024u * 1024u;

std::string FormatObjectFile(const RecordSet& records);

// Fills *records and answers true, or answers false with the reason in *error (when given) for
// a truncated, corrupt or oversized text; *records is then left empty.
bool ParseObjectFile(std::string_view text, RecordSet* records, std::string* error = nullptr);

} // namespace objfile
