// The disk form of an object file: a line-oriented text, described in README.md. Writing and
// reading are exact inverses for any bytes in names, kinds and values.
#pragma once

#include "imports/object_file/object_records.h"

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

namespace objfile {

// Files larger than this are refused as corrupt rather than read into memory.
inline constexpr std::size_t kMaxObjectFileBytes = 256u * 1024u * 1024u;

std::string FormatObjectFile(const RecordSet& records);
// The same text handed to sink in order, in pieces of about kFormatPieceBytes (a longer line is
// one piece), so that writing a large file never holds its whole text; false as soon as sink
// answers false.
inline constexpr std::size_t kFormatPieceBytes = 1u << 20;
bool FormatObjectFile(const RecordSet& records, const std::function<bool(std::string_view)>& sink);

// Fills *records and answers true, or answers false with the reason in *error (when given) for
// a truncated, corrupt or oversized text; *records is then left empty.
bool ParseObjectFile(std::string_view text, RecordSet* records, std::string* error = nullptr);

} // namespace objfile
