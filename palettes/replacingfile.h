// A file written through a temporary file in the same folder and renamed over the target on
// Commit, so a reader never sees a half-written file. Dropping it without Commit leaves the old
// target untouched and removes the temporary file.
#pragma once

#include <cstddef>
#include <cstdio>
#include <string>

class ReplacingFile
{
public:
    ReplacingFile() = default;
    ~ReplacingFile() { Abandon(); }
    ReplacingFile(const ReplacingFile&) = delete;
    ReplacingFile& operator=(const ReplacingFile&) = delete;

    // Starts a new file for path; false when its folder cannot take a temporary file.
    bool Open(const std::string& path);
    bool IsOpen() const { return m_file != nullptr; }
    // False when fewer than size bytes could be written.
    bool Write(const void* bytes, std::size_t size);
    bool Write(const std::string& text) { return Write(text.data(), text.size()); }
    // Flushes the temporary file to disk and renames it over the target.
    bool Commit();
    void Abandon();

private:
    std::FILE* m_file = nullptr;
    std::string m_target;
    std::string m_temp;
    bool m_failed = false;
};
