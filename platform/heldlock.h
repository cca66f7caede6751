// Lock files that name their holder and are held by a live process: the file stays on disk
// after its process ends, but the hold (a flock on it) ends with the process, so a lock left
// behind by a crash can be told from one in use.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

class HeldLockFile
{
public:
    // Creates the file new (it must not exist), takes the hold, writes the content in one write
    // and flushes it to disk. A hold counts only while the path still names the file held: one
    // deleted by another process before the hold took is made anew. Null (reason in *error) when
    // any step failed; then no file is left.
    static std::unique_ptr<HeldLockFile> Create(const std::string& path, std::string_view content,
                                                std::string* error = nullptr);
    // Opens the file, creating it empty when missing, and takes the hold (on the file the path
    // names once held); null when the file cannot be opened or another process holds it.
    static std::unique_ptr<HeldLockFile> Hold(const std::string& path);
    // Lets go of the hold; the file stays.
    ~HeldLockFile();
    HeldLockFile(const HeldLockFile&) = delete;
    HeldLockFile& operator=(const HeldLockFile&) = delete;

    const std::string& Path() const { return m_path; }
    // Deletes the file while still holding it, then lets go, so nobody can take it in between.
    // False when the file at the path is no longer the one held here (it is then left alone).
    bool DeleteAndRelease();

private:
    HeldLockFile(std::string path, int fd) : m_path(std::move(path)), m_fd(fd) {}

    std::string m_path;
    int m_fd = -1;
};

enum class LockState
{
    Missing,     // no file at the path
    Held,        // a live process holds it
    Unheld,      // the file is there and nobody holds it
    Unreadable,  // the file is there and cannot be opened
};
// Tells whether a live process holds the lock file, without disturbing a holder.
LockState ProbeLockFile(const std::string& path);

// Deletes the lock file when no live process holds it and isStale accepts its content (up to
// maxBytes read). The test and the deletion happen under the file's own hold, and only when the
// path still names the file that was tested, so a lock that another process takes meanwhile is
// never deleted. True when the file was deleted.
bool DeleteUnheldLockFile(const std::string& path, std::size_t maxBytes,
                          bool (*isStale)(std::string_view content, const void* context), const void* context);

// The hardware address of the first network interface that is not a loopback and has one, as
// twelve upper-case hexadecimal digits; empty when there is none.
std::string FirstAdapterAddress();

} // namespace platform
