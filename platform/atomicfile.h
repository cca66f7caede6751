// Whole-file reads and crash-safe whole-file writes. A write goes to a temporary file in the
// same folder, is flushed to disk and then renamed over the target, so a reader sees either the
// old content or the new one, never a half-written file.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Answers false (with the reason in *error when given) when the file could not be written;
// the old file is then left as it was.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// The file's bytes, or nothing when it cannot be read (reason in *error when given).
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);

} // namespace platform
