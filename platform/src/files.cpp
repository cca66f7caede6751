// Single files and folders: existence, copy, move, delete, sizes, times, free space and the
// current folder, in both the C++ and the Win32 shape.
#include "platform/files.h"
#include "files_error.h"

#include <cerrno>
#include <climits>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

namespace fs = std::filesystem;
using platform::detail::Fail;
using platform::detail::Succeed;

namespace {

thread_local DWORD lastError = 0;

fs::path toPath(platform::PathText path)
{
    return fs::path(path.str());
}

std::error_code errnoCode(int code = errno)
{
    return std::error_code(code, std::generic_category());
}

// Copies source to a new temporary file beside target and answers its path, so the target is
// replaced in one rename and never seen half-copied.
std::optional<std::string> copyBesideTarget(const std::string& source, const std::string& target, std::error_code& error)
{
    std::string temp = target + ".copyXXXXXX";
    const int fd = ::mkstemp(temp.data());
    if (fd < 0) {
        error = errnoCode();
        return std::nullopt;
    }
    ::close(fd);
    if (!fs::copy_file(source, temp, fs::copy_options::overwrite_existing, error)) {
        ::unlink(temp.c_str());
        return std::nullopt;
    }
    return temp;
}

// Puts temp in place of target; with noReplace an existing target is left alone and the call
// fails with EEXIST. temp is gone afterwards in every case.
bool putInPlace(const std::string& temp, const std::string& target, bool noReplace, std::error_code& error)
{
    int result = noReplace ? ::link(temp.c_str(), target.c_str()) : ::rename(temp.c_str(), target.c_str());
    // A file system without hard links: the caller has checked that target is free.
    if (result != 0 && noReplace && (errno == EPERM || errno == EOPNOTSUPP))
        result = ::rename(temp.c_str(), target.c_str());
    if (result != 0)
        error = errnoCode();
    ::unlink(temp.c_str());
    return result == 0;
}

} // namespace

namespace platform {

namespace detail {

DWORD Win32ErrorFromErrno(int code)
{
    switch (code) {
    case 0: return 0;
    case ENOENT: return 2;
    case ENOTDIR: return ERROR_PATH_NOT_FOUND;
    case EACCES: case EPERM: case EISDIR: case EROFS: case EBUSY: return 5;
    case EEXIST: return ERROR_FILE_EXISTS;
    case ENOTEMPTY: return ERROR_DIR_NOT_EMPTY;
    case ENOSPC: case EDQUOT: return ERROR_DISK_FULL;
    case EINVAL: case ENAMETOOLONG: return ERROR_INVALID_PARAMETER;
    default: return 31; // a device or system failure without a closer code
    }
}

int Fail(const std::error_code& error)
{
    lastError = Win32ErrorFromErrno(error.value());
    return FALSE;
}

int Fail(DWORD win32Code)
{
    lastError = win32Code;
    return FALSE;
}

int Succeed()
{
    lastError = 0;
    return TRUE;
}

} // namespace detail

bool FileExists(PathText path)
{
    std::error_code error;
    const fs::file_status status = fs::status(toPath(path), error);
    return fs::exists(status) && !fs::is_directory(status);
}

bool FolderExists(PathText path)
{
    std::error_code error;
    return fs::is_directory(toPath(path), error);
}

bool IsWritable(PathText path)
{
    struct stat info {};
    const std::string native = path.str();
    return ::stat(native.c_str(), &info) == 0 && (info.st_mode & S_IWUSR) != 0 && ::access(native.c_str(), W_OK) == 0;
}

bool MakeFolders(PathText path)
{
    std::error_code error;
    fs::create_directories(toPath(path), error);
    return FolderExists(path);
}

std::string FirstMissingFolder(PathText path)
{
    std::error_code error;
    fs::path missing;
    for (fs::path folder = toPath(path); !folder.empty() && !fs::exists(folder, error); folder = folder.parent_path()) {
        missing = folder;
        if (folder == folder.parent_path())
            break;
    }
    return missing.string();
}

std::optional<std::uint64_t> FileSize(PathText path)
{
    std::error_code error;
    const std::uintmax_t size = fs::file_size(toPath(path), error);
    if (error)
        return std::nullopt;
    return size;
}

std::optional<std::time_t> FileModificationTime(PathText path)
{
    struct stat info {};
    if (::stat(path.str().c_str(), &info) != 0)
        return std::nullopt;
    return info.st_mtime;
}

std::optional<std::uint64_t> FreeSpace(PathText path)
{
    struct statvfs info {};
    if (::statvfs(path.str().c_str(), &info) != 0)
        return std::nullopt;
    return static_cast<std::uint64_t>(info.f_bavail) * info.f_frsize;
}

// Read into a buffer on the stack: the library's form has the system fill a page-sized block
// from the heap, which costs more than the call itself when names are resolved item by item.
// A folder too long for the buffer is read the library's way.
std::string CurrentFolder()
{
    char current[PATH_MAX];
    if (::getcwd(current, sizeof current))
        return current;
    if (errno != ERANGE)
        return std::string();
    std::error_code error;
    const fs::path longer = fs::current_path(error);
    return error ? std::string() : longer.string();
}

bool SetCurrentFolder(PathText path)
{
    return !path.empty() && ::chdir(path.str().c_str()) == 0;
}

} // namespace platform

DWORD GetLastError()
{
    return lastError;
}

void SetLastError(DWORD code)
{
    lastError = code;
}

BOOL CopyFile(LPCSTR existingFile, LPCSTR newFile, BOOL failIfExists)
{
    if (!existingFile || !newFile || !*existingFile || !*newFile)
        return Fail(ERROR_INVALID_PARAMETER);
    std::error_code error;
    if (!fs::is_regular_file(existingFile, error))
        return Fail(error ? error : errnoCode(ENOENT));
    if (failIfExists && fs::exists(fs::symlink_status(newFile, error)))
        return Fail(ERROR_FILE_EXISTS);
    const std::optional<std::string> temp = copyBesideTarget(existingFile, newFile, error);
    if (!temp || !putInPlace(*temp, newFile, failIfExists, error))
        return Fail(error);
    return Succeed();
}

BOOL DeleteFile(LPCSTR file)
{
    if (!file || !*file)
        return Fail(ERROR_INVALID_PARAMETER);
    return ::unlink(file) == 0 ? Succeed() : Fail(errnoCode());
}

BOOL MoveFile(LPCSTR existingFile, LPCSTR newFile)
{
    return MoveFileEx(existingFile, newFile, 0);
}

BOOL MoveFileEx(LPCSTR existingFile, LPCSTR newFile, DWORD flags)
{
    if (!existingFile || !newFile || !*existingFile || !*newFile)
        return Fail(ERROR_INVALID_PARAMETER);
    std::error_code error;
    if (!fs::exists(fs::symlink_status(existingFile, error)))
        return Fail(errnoCode(ENOENT));
    const bool replace = (flags & MOVEFILE_REPLACE_EXISTING) != 0;
    if (!replace && fs::exists(fs::symlink_status(newFile, error)))
        return Fail(ERROR_ALREADY_EXISTS);
    if (::rename(existingFile, newFile) == 0)
        return Succeed();
    // Another file system: a file may be copied over and the original deleted when allowed.
    if (errno != EXDEV || !(flags & MOVEFILE_COPY_ALLOWED))
        return Fail(errnoCode());
    if (!CopyFile(existingFile, newFile, !replace))
        return FALSE;
    return DeleteFile(existingFile);
}

BOOL CreateDirectory(LPCSTR folder, LPVOID)
{
    if (!folder || !*folder)
        return Fail(ERROR_INVALID_PARAMETER);
    if (::mkdir(folder, 0777) == 0)
        return Succeed();
    if (errno == EEXIST)
        return Fail(ERROR_ALREADY_EXISTS);
    return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : platform::detail::Win32ErrorFromErrno(errno));
}

BOOL RemoveDirectory(LPCSTR folder)
{
    if (!folder || !*folder)
        return Fail(ERROR_INVALID_PARAMETER);
    return ::rmdir(folder) == 0 ? Succeed() : Fail(errnoCode());
}

DWORD GetFileAttributes(LPCSTR path)
{
    struct stat info {};
    if (!path || ::stat(path, &info) != 0) {
        Fail(errnoCode(path ? errno : EINVAL));
        return INVALID_FILE_ATTRIBUTES;
    }
    Succeed();
    if (S_ISDIR(info.st_mode))
        return FILE_ATTRIBUTE_DIRECTORY;
    return (info.st_mode & S_IWUSR) ? FILE_ATTRIBUTE_NORMAL : FILE_ATTRIBUTE_READONLY;
}

BOOL SetCurrentDirectory(LPCSTR folder)
{
    if (!folder || !*folder)
        return Fail(ERROR_INVALID_PARAMETER);
    return ::chdir(folder) == 0 ? Succeed() : Fail(errnoCode());
}

int _access(const char* path, int mode)
{
    if (!path)
        return -1;
    int how = F_OK;
    if (mode & 2)
        how |= W_OK;
    if (mode & 4)
        how |= R_OK;
    return ::access(path, how) == 0 ? 0 : -1;
}
