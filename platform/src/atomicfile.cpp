#include "platform/atomicfile.h"
#include "platform/durablenames.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <utility>

namespace platform {

namespace {

constexpr std::string_view kTempMarker = ".tmp";
constexpr std::size_t kTempUniqueLength = 6;   // the letters and digits mkstemp puts for "XXXXXX"
constexpr std::size_t kWriteBufferSize = 1 << 16;
constexpr std::size_t kReadChunk = 1 << 16;
constexpr int kTemporaryAttempts = 100;

void setError(std::string* error, const std::string& what, const std::string& path, int code)
{
    if (error)
        *error = what + " '" + path + "': " + std::strerror(code);
}

bool writeAll(int fd, std::string_view bytes)
{
    while (!bytes.empty()) {
        const ssize_t n = ::write(fd, bytes.data(), bytes.size());
        if (n < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        bytes.remove_prefix(static_cast<std::size_t>(n));
    }
    return true;
}

std::string folderOf(const std::string& path)
{
    const std::size_t slash = path.rfind('/');
    if (slash == std::string::npos)
        return ".";
    return slash == 0 ? "/" : path.substr(0, slash);
}

// Makes the rename itself durable by flushing the folder that holds the file, now or, inside a
// FolderFlushOnce of that folder, when it ends.
void syncFolder(const std::string& path)
{
    const std::string folder = folderOf(path);
    if (!FolderFlushOnce::TakesFlushOf(folder))
        FlushFolder(folder);
}

// The innermost FolderFlushOnce of this thread.
thread_local FolderFlushOnce* innermostFlushOnce = nullptr;

long long nanoseconds(const struct timespec& t)
{
    return static_cast<long long>(t.tv_sec) * 1000000000LL + t.tv_nsec;
}

bool sameFile(const struct stat& a, const struct stat& b)
{
    return a.st_dev == b.st_dev && a.st_ino == b.st_ino;
}

// True for a name this module gives its temporary files: something, ".tmp", six letters or digits.
bool isTemporaryName(std::string_view name)
{
    if (name.size() <= kTempMarker.size() + kTempUniqueLength)
        return false;
    const std::string_view unique = name.substr(name.size() - kTempUniqueLength);
    for (const char c : unique)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')))
            return false;
    return name.substr(name.size() - kTempUniqueLength - kTempMarker.size(), kTempMarker.size()) == kTempMarker;
}

// Removes the temporary file when no writer holds its lock: its save was killed.
void removeIfStale(int folderFd, const char* name)
{
    const int fd = ::openat(folderFd, name, O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return;
    struct stat opened {};
    struct stat named {};
    // The lock proves that no writer lives; the second look makes sure the name still leads to
    // the file that was locked, not to a new temporary file of a writer that just started.
    if (::fstat(fd, &opened) == 0 && S_ISREG(opened.st_mode) && ::flock(fd, LOCK_EX | LOCK_NB) == 0
        && ::fstatat(folderFd, name, &named, AT_SYMLINK_NOFOLLOW) == 0 && sameFile(opened, named))
        ::unlinkat(folderFd, name, 0);
    ::close(fd);
}

void removeStaleTemporaryFiles(const std::string& folder)
{
    DIR* dir = ::opendir(folder.c_str());
    if (!dir)
        return;
    while (const dirent* entry = ::readdir(dir)) {
        if ((entry->d_type == DT_REG || entry->d_type == DT_UNKNOWN) && isTemporaryName(entry->d_name))
            removeIfStale(::dirfd(dir), entry->d_name);
    }
    ::closedir(dir);
}

// A new temporary file beside path, locked for its writer; -1 when none can be made.
int createLockedTemporary(const std::string& path, std::string* temp)
{
    for (int attempt = 0; attempt < kTemporaryAttempts; ++attempt) {
        *temp = path + std::string(kTempMarker) + "XXXXXX";
        const int fd = ::mkostemp(temp->data(), O_CLOEXEC);
        if (fd < 0)
            return -1;
        const bool locked = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
        if (!locked && errno != EWOULDBLOCK)
            return fd;   // a folder without locks: no cleaner can lock the file either
        struct stat opened {};
        struct stat named {};
        // A cleaner of another writer may have taken the new file for a stale one between its
        // creation and the lock (it removes the file); then start again with a new name.
        if (locked && ::fstat(fd, &opened) == 0 && ::lstat(temp->c_str(), &named) == 0 && sameFile(opened, named))
            return fd;
        ::close(fd);
    }
    errno = EEXIST;
    return -1;
}

// The mode of the file being replaced; a new file gets the usual 0666 less the umask.
void applyTargetMode(int fd, const std::string& path)
{
    struct stat old {};
    if (::stat(path.c_str(), &old) == 0) {
        ::fchmod(fd, old.st_mode & 07777);
        return;
    }
    const mode_t mask = ::umask(0);
    ::umask(mask);
    ::fchmod(fd, 0666 & ~mask);
}

} // namespace

bool FlushFolder(const std::string& folder)
{
    const int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool flushed = ::fsync(fd) == 0 || errno == EINVAL;
    ::close(fd);
    return flushed;
}

FolderFlushOnce::FolderFlushOnce(const std::string& folder) : m_folder(folder), m_outer(innermostFlushOnce)
{
    struct stat info {};
    if (::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) {
        m_device = info.st_dev;
        m_inode = info.st_ino;
        m_known = true;
    }
    innermostFlushOnce = this;
}

FolderFlushOnce::~FolderFlushOnce()
{
    FlushNow();
    innermostFlushOnce = m_outer;
}

bool FolderFlushOnce::FlushNow()
{
    if (!m_pending)
        return true;
    m_pending = false;
    return FlushFolder(m_folder);
}

bool FolderFlushOnce::FlushAllNow()
{
    bool flushed = true;
    for (FolderFlushOnce* scope = innermostFlushOnce; scope; scope = scope->m_outer)
        flushed = scope->FlushNow() && flushed;
    return flushed;
}

bool FolderFlushOnce::TakesFlushOf(const std::string& folder)
{
    if (!innermostFlushOnce)
        return false;
    struct stat info {};
    if (::stat(folder.c_str(), &info) != 0)
        return false;
    for (FolderFlushOnce* scope = innermostFlushOnce; scope; scope = scope->m_outer) {
        if (scope->m_known && scope->m_device == info.st_dev && scope->m_inode == info.st_ino) {
            scope->m_pending = true;
            return true;
        }
    }
    return false;
}

bool MoveFlushedFile(const std::string& from, const std::string& target)
{
    const int fd = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat before {};
    if (::fstat(fd, &before) != 0) {
        const int code = errno;
        ::close(fd);
        errno = code;
        return false;
    }
    applyTargetMode(fd, target);
    if (::rename(from.c_str(), target.c_str()) != 0) {
        const int code = errno;
        ::fchmod(fd, before.st_mode & 07777);
        ::close(fd);
        errno = code;
        return false;
    }
    ::close(fd);
    FlushFolder(folderOf(target));
    return true;
}

// ---- FileVersion ----------------------------------------------------------------------------

FileVersion::~FileVersion() { Forget(); }

FileVersion::FileVersion(FileVersion&& other) noexcept { *this = std::move(other); }

FileVersion& FileVersion::operator=(FileVersion&& other) noexcept
{
    if (this != &other) {
        Forget();
        m_fd = std::exchange(other.m_fd, -1);
        m_stamp = std::exchange(other.m_stamp, std::nullopt);
    }
    return *this;
}

void FileVersion::Keep(int fd)
{
    Forget();
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        ::close(fd);
        return;
    }
    m_fd = fd;
    m_stamp = Stamp{info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

void FileVersion::Forget()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_stamp.reset();
}

bool FileVersion::NoteCurrentAt(const std::string& path)
{
    Forget();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0)
        Keep(fd);
    return IsKnown();
}

bool FileVersion::IsCurrentAt(const std::string& path) const
{
    struct stat info {};
    return m_stamp && ::stat(path.c_str(), &info) == 0
        && *m_stamp == Stamp{info.st_dev, info.st_ino, info.st_size, nanoseconds(info.st_mtim), nanoseconds(info.st_ctim)};
}

// ---- AtomicFileWriter -----------------------------------------------------------------------

bool AtomicFileWriter::Open(const std::string& path, std::string* error)
{
    Abandon();
    removeStaleTemporaryFiles(folderOf(path));
    m_fd = createLockedTemporary(path, &m_temp);
    if (m_fd < 0) {
        setError(error, "cannot create a temporary file for", path, errno);
        return false;
    }
    applyTargetMode(m_fd, path);
    m_target = path;
    m_writeErrno = 0;
    return true;
}

bool AtomicFileWriter::Write(std::string_view bytes)
{
    if (m_fd < 0 || m_writeErrno)
        return false;
    if (m_buffer.size() + bytes.size() > kWriteBufferSize && !Flush())
        return false;
    if (bytes.size() >= kWriteBufferSize) {
        if (!writeAll(m_fd, bytes))
            m_writeErrno = errno;
        return m_writeErrno == 0;
    }
    m_buffer.append(bytes);
    return true;
}

bool AtomicFileWriter::Flush()
{
    if (!m_buffer.empty() && !writeAll(m_fd, m_buffer))
        m_writeErrno = errno;
    m_buffer.clear();
    return m_writeErrno == 0;
}

// A failure leaves its system error number in errno, for callers that tell a full disk from
// other failures.
bool AtomicFileWriter::Fail(std::string* error, const char* what, int code)
{
    setError(error, what, m_target, code);
    Abandon();
    errno = code;
    return false;
}

bool AtomicFileWriter::Commit(std::string* error, FileVersion* written, FolderFlush folderFlush)
{
    if (m_fd < 0)
        return Fail(error, "cannot write", EBADF);
    if (!Flush())
        return Fail(error, "cannot write", m_writeErrno);
    if (m_flushToDisk && ::fsync(m_fd) != 0)
        return Fail(error, "cannot write", errno);
    // The temporary file stays open and locked until it has its final name, so no cleaner takes
    // it for a stale one.
    if (::rename(m_temp.c_str(), m_target.c_str()) != 0)
        return Fail(error, "cannot replace", errno);
    if (m_flushToDisk && folderFlush == FolderFlush::AtOnce)
        syncFolder(m_target);
    if (written)
        written->Keep(m_fd);
    else
        ::close(m_fd);
    m_fd = -1;
    m_temp.clear();
    m_buffer.clear();
    return true;
}

void AtomicFileWriter::Abandon()
{
    if (m_fd < 0)
        return;
    ::unlink(m_temp.c_str());
    ::close(m_fd);
    m_fd = -1;
    m_temp.clear();
    m_buffer.clear();
}

// ---- Whole files ----------------------------------------------------------------------------

bool WriteFileAtomically(const std::string& path, std::string_view bytes, std::string* error)
{
    AtomicFileWriter writer;
    if (!writer.Open(path, error))
        return false;
    if (!writer.Write(bytes)) {
        writer.Commit(error);   // reports the write's reason and removes the temporary file
        return false;
    }
    return writer.Commit(error);
}

std::optional<std::string> ReadWholeFile(const std::string& path, FileVersion& version, std::string* error)
{
    // Plain reads, so that every read error (a folder, an I/O error) is seen; a stream would
    // end quietly with what it had.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, "cannot open", path, errno);
        return std::nullopt;
    }
    // Read straight into the result, sized by the file where it tells its size.
    struct stat info {};
    const bool sized = ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    std::string content(sized ? static_cast<std::size_t>(info.st_size) + 1 : kReadChunk, '\0');
    std::size_t used = 0;
    for (;;) {
        if (used == content.size())
            content.resize(content.size() * 2);
        const ssize_t n = ::read(fd, content.data() + used, content.size() - used);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int readErrno = errno;
            ::close(fd);
            setError(error, "cannot read", path, readErrno);
            return std::nullopt;
        }
        if (n == 0)
            break;
        used += static_cast<std::size_t>(n);
    }
    content.resize(used);
    version.Keep(fd);
    return content;
}

MappedFile::~MappedFile() { Unmap(); }

MappedFile::MappedFile(MappedFile&& other) noexcept
    : m_address(std::exchange(other.m_address, nullptr)), m_size(std::exchange(other.m_size, 0)),
      m_copy(std::move(other.m_copy))
{
}

MappedFile& MappedFile::operator=(MappedFile&& other) noexcept
{
    if (this != &other) {
        Unmap();
        m_address = std::exchange(other.m_address, nullptr);
        m_size = std::exchange(other.m_size, 0);
        m_copy = std::move(other.m_copy);
    }
    return *this;
}

void MappedFile::Unmap()
{
    if (m_address)
        ::munmap(m_address, m_size);
    m_address = nullptr;
    m_size = 0;
    m_copy.clear();
}

std::string_view MappedFile::Bytes() const
{
    return m_address ? std::string_view(static_cast<const char*>(m_address), m_size) : std::string_view(m_copy);
}

bool MappedFile::Open(const std::string& path, FileVersion& version, std::string* error)
{
    Unmap();
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        setError(error, "cannot open", path, errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size > 0) {
        const auto size = static_cast<std::size_t>(info.st_size);
        // The pages are entered at once, instead of one fault for each page on first touch.
        void* address = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, fd, 0);
        if (address != MAP_FAILED) {
            m_address = address;
            m_size = size;
            version.Keep(fd);
            return true;
        }
    }
    ::close(fd);
    std::optional<std::string> bytes = ReadWholeFile(path, version, error);
    if (!bytes)
        return false;
    m_copy = std::move(*bytes);
    return true;
}

std::optional<std::string> ReadWholeFile(const std::string& path, std::string* error)
{
    FileVersion version;
    return ReadWholeFile(path, version, error);
}

} // namespace platform
