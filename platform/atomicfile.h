// Whole-file reads and crash-safe file writes. A write goes to a temporary file in the same
// folder, is flushed to disk and then renamed over the target, so a reader sees either the old
// content or the new one, never a half-written file. The new file keeps the mode of the file it
// replaces.
//
// A temporary file is named "<target>.tmp" and six letters or digits, and is locked while its
// writer lives. Temporary files of that naming that no process holds are left over from saves
// that were killed; every write removes those of its folder before it starts.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

// Which version of a file was read or written. It keeps that version open, so its inode number
// cannot be reused by another file while the version is kept: as every writer replaces a file by
// renaming a new one over it, a path that still shows the same version still holds exactly the
// bytes that were read or written.
class FileVersion
{
public:
    FileVersion() = default;
    ~FileVersion();
    FileVersion(FileVersion&& other) noexcept;
    FileVersion& operator=(FileVersion&& other) noexcept;
    FileVersion(const FileVersion&) = delete;
    FileVersion& operator=(const FileVersion&) = delete;

    // False when nothing is known: such a version is never current.
    bool IsKnown() const { return m_stamp.has_value(); }
    // True when path names this very version now.
    bool IsCurrentAt(const std::string& path) const;
    // Notes the version path names now without reading it (kept open as a read keeps it); false,
    // with nothing known, when it cannot be opened.
    bool NoteCurrentAt(const std::string& path);

private:
    friend class AtomicFileWriter;
    friend std::optional<std::string> ReadWholeFile(const std::string&, FileVersion&, std::string*);
    friend class MappedFile;
    // Takes over fd (closed with the version) and notes what it shows.
    void Keep(int fd);
    void Forget();

    struct Stamp
    {
        unsigned long long device = 0;
        unsigned long long inode = 0;
        long long size = 0;
        long long modified = 0;   // nanoseconds
        long long changed = 0;    // nanoseconds, status change
        bool operator==(const Stamp&) const = default;
    };

    int m_fd = -1;
    std::optional<Stamp> m_stamp;
};

// Writes a file in pieces: Open, Write as often as needed, then Commit. Destroying it or calling
// Abandon without Commit leaves the target as it was and removes the temporary file.
class AtomicFileWriter
{
public:
    AtomicFileWriter() = default;
    ~AtomicFileWriter() { Abandon(); }
    AtomicFileWriter(const AtomicFileWriter&) = delete;
    AtomicFileWriter& operator=(const AtomicFileWriter&) = delete;

    // Starts a new version of path; false when its folder cannot take a temporary file.
    bool Open(const std::string& path, std::string* error = nullptr);
    bool IsOpen() const { return m_fd >= 0; }
    // False when the bytes could not be written; every later Write and the Commit then fail too.
    bool Write(std::string_view bytes);
    // Who makes the rename durable: Commit itself, by flushing the folder at once, or the caller,
    // who puts several files into one folder and flushes it once when all are in place
    // (FlushFolder); until then a crash may lose the new name.
    enum class FolderFlush { AtOnce, ByCaller };
    // Flushes the temporary file to disk and renames it over the target. The writer is closed
    // afterwards, whatever the result; *written (when given) then holds the version written.
    bool Commit(std::string* error = nullptr, FileVersion* written = nullptr, FolderFlush folderFlush = FolderFlush::AtOnce);
    void Abandon();
    // Commits leave out flushing the file and its folder to disk: a reader still sees the old
    // content or the new one, whole, but a power loss may lose the new one. Only for scratch
    // files that nothing needs after a restart, or for files whose caller flushes them and their
    // folder itself before anything relies on them (several files flushed together).
    void SkipDiskFlush() { m_flushToDisk = false; }

private:
    bool Flush();
    bool Fail(std::string* error, const char* what, int code);

    int m_fd = -1;
    std::string m_target;
    std::string m_temp;
    std::string m_buffer;
    int m_writeErrno = 0;   // nonzero once a write failed
    bool m_flushToDisk = true;
};

// Answers false (with the reason in *error when given) when the file could not be written;
// the old file is then left as it was.
bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error = nullptr);

// A whole file's bytes, mapped read-only into memory instead of copied: a large file is read
// without first filling a buffer of its size. The bytes stay valid while the map lives. Files
// here are replaced by renaming a new one over them, never rewritten in place, so the bytes
// mapped stay those of the version read. A file that cannot be mapped (not a plain file, or
// empty) is read into memory instead.
class MappedFile
{
public:
    MappedFile() = default;
    ~MappedFile();
    MappedFile(MappedFile&& other) noexcept;
    MappedFile& operator=(MappedFile&& other) noexcept;
    MappedFile(const MappedFile&) = delete;
    MappedFile& operator=(const MappedFile&) = delete;

    // False (with the reason in *error when given) when the file cannot be read; the map is
    // then empty. version notes which version of the file the bytes are.
    bool Open(const std::string& path, FileVersion& version, std::string* error = nullptr);
    std::string_view Bytes() const;

private:
    void Unmap();

    void* m_address = nullptr;
    std::size_t m_size = 0;
    std::string m_copy;   // the bytes of a file that was read instead of mapped
};

// The file's bytes, or nothing when it cannot be read (reason in *error when given).
std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error = nullptr);
// The same, noting in version which version of the file the bytes are.
std::optional<std::string> ReadWholeFile(const std::string& path, FileVersion& version, std::string* error = nullptr);

} // namespace platform
