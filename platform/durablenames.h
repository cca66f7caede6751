// Making a folder's names durable: flushing its entries, and moving a file that is already on
// disk into its place.
#pragma once

#include <string>

namespace platform {

// Flushes a folder's entries (files created, linked or renamed into it) to disk. True also where
// the file system cannot flush folders (it keeps them as it keeps them).
bool FlushFolder(const std::string& folder);

} // namespace platform
