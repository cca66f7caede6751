// A file written through a temporary file in the same folder and renamed over the target on
// Commit, so a reader never sees a half-written file; the new file keeps the old one's mode.
// Dropping it without Commit leaves the old target untouched and removes the temporary file.
#pragma once

#include "platform/atomicfile.h"

#include <cstddef>
#include <string>

class ReplacingFile
{
public:
    // Starts a new file for path; false when its folder cannot take a temporary file.
    bool Open(const std::string& path) { return m_writer.Open(path); }
    bool IsOpen() const { return m_writer.IsOpen(); }
    // False when fewer than size bytes could be written.
    bool Write(const void* bytes, std::size_t size);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    // Flushes the temporary file to disk and renames it over the target.
    bool Commit() { return m_writer.Commit(); }
    void Abandon() { m_writer.Abandon(); }

private:
    platform::AtomicFileWriter m_writer;
};
