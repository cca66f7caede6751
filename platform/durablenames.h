// Making a folder's names durable: flushing its entries, and moving a file that is already on
// disk into its place.
#pragma once

#include <string>

namespace platform {

// Flushes a folder's entries (files created, linked or renamed into it) to disk. True also where
// the file system cannot flush folders (it keeps them as it keeps them).
bool FlushFolder(const std::string& folder);

// Moves a file whose bytes are flushed to disk already into target's place in one step (a reader
// of target sees the old file or the new one, whole), gives it the mode a file written in that
// place gets, and flushes target's folder. False, with the reason in errno, where it cannot be
// moved in one step (EXDEV: another file system); from then stays as it was.
bool MoveFlushedFile(const std::string& from, const std::string& target);

} // namespace platform
