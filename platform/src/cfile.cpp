/*
 * Wraps a POSIX file descriptor in a file class and translates errno values into exceptions that
 * carry a cause and a message. Open works on a local descriptor and stores it in m_fd only after
 * its checks, lock and truncation have succeeded; a negative m_fd means closed. Reading, writing
 * and positioning fetch the descriptor through CheckedDescriptor, which throws when the file is
 * closed. Open itself reports failure through its return value and the optional error object.
 */
#include "platform/cfile.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <system_error>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

IMPLEMENT_DYNAMIC(CFileException, CException)
IMPLEMENT_DYNAMIC(CFile, CObject)

// ---------------------------------------------------------------------------------------------
// CFileException

CFileException::CFileException(int cause, LONG osError, LPCTSTR fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

CString CFileException::GetMessageText() const
{
    // Indexed by cause, so the order must follow the numeric values of the causes: cause 2 yields
    // the file-not-found text, and a value outside the table yields entry 1.
    static const char* const texts[] = {
        "No error occurred.",
        "An unspecified error occurred.",
        "The file could not be found.",
        "The path is invalid.",
        "Too many files are open.",
        "Access to the file was denied.",
        "An invalid file handle was used.",
        "The current working folder cannot be removed.",
        "There are no more folder entries.",
        "The file position could not be set.",
        "A hardware input/output error occurred.",
        "The file is in use by another process.",
        "The file region is locked by another process.",
        "The disk is full.",
        "The end of the file was reached.",
    };
    return CauseMessage(texts, m_cause, m_strFileName);
}

int CFileException::OsErrorToException(LONG osError)
{
    switch (osError) {
    case 0:
        return none;
    case ENOENT:
        return fileNotFound;
    case ENOTDIR:
    case ENAMETOOLONG:
    case ELOOP:
    case EINVAL:
        return badPath;
    case EMFILE:
    case ENFILE:
        return tooManyOpenFiles;
    case EACCES:
    case EPERM:
    case EROFS:
    case EISDIR:
    case EEXIST:
    case ETXTBSY:
        return accessDenied;
    case EBADF:
        return invalidFile;
    case EBUSY:
        return removeCurrentDir;
    case ESPIPE:
    case EOVERFLOW:
        return badSeek;
    case EIO:
        return hardIO;
    case EWOULDBLOCK:
        return sharingViolation;
    case ENOLCK:
        return lockViolation;
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return diskFull;
    default:
        return genericException;
    }
}

void CFileException::ThrowOsError(LONG osError, LPCTSTR fileName)
{
    throw CFileException(OsErrorToException(osError), osError, fileName);
}

// ---------------------------------------------------------------------------------------------
// CFile

namespace {

int OpenFlagsToPosix(UINT flags)
{
    int posix = O_RDONLY;
    switch (flags & 0x3) {
    case CFile::modeWrite:
        posix = O_WRONLY;
        break;
    case CFile::modeReadWrite:
        posix = O_RDWR;
        break;
    default:
        break;
    }
    // Truncation waits until the share lock is held (see CFile::Open), so a refused open never
    // empties a file another holder is using.
    if (flags & CFile::modeCreate)
        posix |= O_CREAT;
    // Close-on-exec keeps programs started by this process from inheriting the descriptor and,
    // with it, the flock.
    return posix | O_CLOEXEC;
}

// The flock operation for the share mode, or 0 when others may do anything.
int ShareModeToLock(UINT flags)
{
    // Readers that deny writing share a lock, so several can hold the file together; a writer with
    // the same share mode needs it alone. flock is advisory and binds only programs that also take
    // the lock.
    switch (flags & 0x70) {
    case CFile::shareExclusive:
    case CFile::shareDenyRead:
        return LOCK_EX;
    case CFile::shareDenyWrite:
        return (flags & 0x3) == CFile::modeRead ? LOCK_SH : LOCK_EX;
    default:
        return 0;
    }
}

bool IsEmptyFile(int fd)
{
    struct stat info {};
    return ::fstat(fd, &info) == 0 && S_ISREG(info.st_mode) && info.st_size == 0;
}

CString AbsolutePath(LPCTSTR path)
{
    std::error_code ec;
    // Makes the stored name independent of later changes of the working directory. The clean-up is
    // textual: /a/b/../c.txt becomes /a/c.txt without looking at symbolic links.
    const std::filesystem::path absolute = std::filesystem::absolute(path, ec);
    return ec ? CString(path) : CString(absolute.lexically_normal().string());
}

} // namespace

CFile::CFile() = default;

CFile::CFile(LPCTSTR path, UINT openFlags)
{
    CFileException error;
    if (!CFile::Open(path, openFlags, &error))
        throw error;
}

CFile::~CFile()
{
    // A close error is lost here, as a destructor must not throw; call Close to learn of it.
    if (m_fd >= 0)
        ::close(m_fd);
}

BOOL CFile::Open(LPCTSTR path, UINT openFlags, CFileException* error)
{
    const auto fail = [&](int cause, LONG osError) {
        if (error)
            *error = CFileException(cause, osError, path);
        return FALSE;
    };
    // An object that is already open drops its old file first, so a failed Open leaves it closed.
    if (m_fd >= 0)
        Abort();
    if (!path || !*path)
        return fail(CFileException::badPath, EINVAL);

    const int fd = ::open(path, OpenFlagsToPosix(openFlags), 0666);
    if (fd < 0)
        return fail(CFileException::OsErrorToException(errno), errno);
    struct stat info {};
    // Opening a directory for reading succeeds on POSIX, so it has to be refused by hand.
    if (::fstat(fd, &info) == 0 && S_ISDIR(info.st_mode)) {
        ::close(fd);
        return fail(CFileException::accessDenied, EISDIR);
    }
    // LOCK_NB makes a conflict fail at once instead of waiting for the other holder to let go.
    if (const int lock = ShareModeToLock(openFlags); lock && ::flock(fd, lock | LOCK_NB) != 0) {
        // Saved first because close may overwrite errno.
        const int lockError = errno;
        ::close(fd);
        return fail(CFileException::sharingViolation, lockError);
    }
    // An empty file is left as it is: truncating it changes nothing, but file systems that
    // guard against truncate-and-rewrite (ext4) would then write the new data out at close,
    // which makes every save of a new file wait for the disk.
    const bool truncate = (openFlags & modeCreate) && !(openFlags & modeNoTruncate) && !IsEmptyFile(fd);
    // A descriptor opened for reading only cannot truncate; the path can.
    const bool readOnly = (openFlags & 0x3) == modeRead;
    if (truncate && (readOnly ? ::truncate(path, 0) : ::ftruncate(fd, 0)) != 0) {
        const int truncateError = errno;
        ::close(fd);
        return fail(CFileException::OsErrorToException(truncateError), truncateError);
    }
    m_fd = fd;
    m_strFileName = AbsolutePath(path);
    return TRUE;
}

int CFile::CheckedDescriptor() const
{
    if (m_fd < 0)
        throw CFileException(CFileException::invalidFile, EBADF, m_strFileName);
    return m_fd;
}

void CFile::ThrowLastError() const
{
    CFileException::ThrowOsError(errno, m_strFileName);
}

UINT CFile::Read(void* buffer, UINT count)
{
    const int fd = CheckedDescriptor();
    auto* out = static_cast<char*>(buffer);
    UINT done = 0;
    // A single read may deliver less than asked, for example 100 of 300 bytes from a pipe, so the
    // loop goes on until count is met or read returns 0. A result below count therefore means the
    // end was reached.
    while (done < count) {
        const ssize_t n = ::read(fd, out + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowLastError();
        if (n == 0)
            break;
        done += static_cast<UINT>(n);
    }
    return done;
}

void CFile::Write(const void* buffer, UINT count)
{
    const int fd = CheckedDescriptor();
    const auto* in = static_cast<const char*>(buffer);
    UINT done = 0;
    // write may accept just part of the data; the loop sends the rest. When a later piece fails,
    // the pieces before it stay written.
    while (done < count) {
        const ssize_t n = ::write(fd, in + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            ThrowLastError();
        done += static_cast<UINT>(n);
    }
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    const int fd = CheckedDescriptor();
    const int whence = from == current ? SEEK_CUR : from == end ? SEEK_END : SEEK_SET;
    const off_t position = ::lseek(fd, static_cast<off_t>(offset), whence);
    if (position < 0) {
        const LONG osError = errno;
        throw CFileException(CFileException::badSeek, osError, m_strFileName);
    }
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetPosition() const
{
    const off_t position = ::lseek(CheckedDescriptor(), 0, SEEK_CUR);
    if (position < 0)
        ThrowLastError();
    return static_cast<ULONGLONG>(position);
}

ULONGLONG CFile::GetLength() const
{
    struct stat info {};
    if (::fstat(CheckedDescriptor(), &info) != 0)
        ThrowLastError();
    return static_cast<ULONGLONG>(info.st_size);
}

void CFile::SetLength(ULONGLONG newLength)
{
    // off_t is signed, so a larger value would turn negative in the cast below.
    if (newLength > static_cast<ULONGLONG>(LLONG_MAX))
        throw CFileException(CFileException::badSeek, EINVAL, m_strFileName);
    if (::ftruncate(CheckedDescriptor(), static_cast<off_t>(newLength)) != 0)
        ThrowLastError();
}

void CFile::Flush()
{
    // EINVAL means the descriptor refers to something that cannot be synchronised, such as a pipe,
    // and is not treated as a failure.
    if (::fsync(CheckedDescriptor()) != 0 && errno != EINVAL)
        ThrowLastError();
}

void CFile::Close()
{
    if (m_fd < 0)
        return;
    // The members are cleared before close so that the object counts as closed even if an
    // exception follows; the path is copied for that exception.
    const int fd = m_fd;
    m_fd = -1;
    const CString path = m_strFileName;
    m_strFileName.Empty();
    // After EINTR, Linux has already released the descriptor, and a retry could close one that
    // another thread has just opened.
    if (::close(fd) != 0 && errno != EINTR)
        CFileException::ThrowOsError(errno, path);
}

void CFile::Abort()
{
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    m_strFileName.Empty();
}

CString CFile::GetFileName() const
{
    return CString(std::filesystem::path(m_strFileName.str()).filename().string());
}

CString CFile::GetFileTitle() const
{
    // Only the last extension goes: archive.tar.gz gives archive.tar.
    return CString(std::filesystem::path(m_strFileName.str()).stem().string());
}

void CFile::SetFilePath(LPCTSTR path)
{
    // Changes the recorded name alone; an open descriptor still refers to the same file.
    m_strFileName = AbsolutePath(path ? path : "");
}

void CFile::Remove(LPCTSTR path)
{
    // A null path never reaches unlink, so errno would be stale and EINVAL is reported in its
    // place.
    if (!path || ::unlink(path) != 0)
        CFileException::ThrowOsError(path ? errno : EINVAL, path);
}

void CFile::Rename(LPCTSTR oldPath, LPCTSTR newPath)
{
    // rename replaces an existing newPath in one step. Errors name the old path.
    if (!oldPath || !newPath || ::rename(oldPath, newPath) != 0)
        CFileException::ThrowOsError(oldPath && newPath ? errno : EINVAL, oldPath);
}
