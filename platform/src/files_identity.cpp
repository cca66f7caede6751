// Who and where: user and computer names, the current and temporary folders, and unique
// temporary file names.
#include "platform/files.h"
#include "files_error.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

using platform::detail::Fail;
using platform::detail::Succeed;

namespace {

// Copies text with its NUL into buffer when it fits; answers the length without the NUL, or
// the size needed with the NUL when it does not fit (then nothing is written).
DWORD copyToBuffer(const std::string& text, DWORD bufferLength, LPSTR buffer)
{
    // Counts the NUL, so the folder "/tmp/" needs 6: a buffer of 6 receives it and the answer is
    // 5, while a buffer of 5 stays untouched and the answer is 6.
    const DWORD needed = static_cast<DWORD>(text.size() + 1);
    if (!buffer || bufferLength < needed)
        return needed;
    std::memcpy(buffer, text.c_str(), needed);
    return needed - 1;
}

// The GetUserName/GetComputerName form of copyToBuffer: *size in, length out.
BOOL copyName(const std::string& name, LPSTR buffer, DWORD* size, bool countNul)
{
    // An empty name means the lookup itself failed, as ComputerName answers when gethostname does,
    // so it is not passed on as a valid name.
    if (!size || name.empty())
        return Fail(ERROR_INVALID_PARAMETER);
    const DWORD needed = static_cast<DWORD>(name.size() + 1);
    if (!buffer || *size < needed) {
        *size = needed;
        return Fail(ERROR_INSUFFICIENT_BUFFER);
    }
    // The size test above has already passed, so this call does write and its answer can be
    // dropped.
    copyToBuffer(name, *size, buffer);
    *size = countNul ? needed : needed - 1;
    return Succeed();
}

} // namespace

namespace platform {

std::string UserName()
{
    const long suggested = ::sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf answers -1 when the system states no size; the fixed size then stands in for it.
    std::string scratch(suggested > 0 ? static_cast<std::size_t>(suggested) : 16384, '\0');
    struct passwd entry {};
    struct passwd* found = nullptr;
    // A user without an entry gives 0 with found left null, so both are tested. The name points
    // into scratch and has to be copied into the returned string before scratch goes away.
    if (::getpwuid_r(::geteuid(), &entry, scratch.data(), scratch.size(), &found) == 0 && found && found->pw_name)
        return found->pw_name;
    if (const char* user = std::getenv("USER"); user && *user)
        return user;
    // The last resort is the numeric user id, for example "1000", so the answer is never empty.
    return std::to_string(::geteuid());
}

std::string ComputerName()
{
    // The call is told of one byte less than the array has, so the final zero survives even when a
    // long name is cut off without its NUL.
    char name[256] = {};
    if (::gethostname(name, sizeof name - 1) != 0)
        return {};
    return name;
}

std::string TempFolder()
{
    const char* tmp = std::getenv("TMPDIR");
    std::string folder = (tmp && *tmp) ? tmp : "/tmp";
    // "/tmp//" becomes "/tmp", but the root "/" keeps its only slash and the result is never
    // empty.
    while (folder.size() > 1 && folder.back() == '/')
        folder.pop_back();
    return folder;
}

std::string CreateTempFile(PathText folder, std::string_view prefix, std::string_view extension)
{
    // mkstemps replaces the six X characters inside path itself; the extension length tells it how
    // many characters follow them. It also creates the file, which is what makes the name unique.
    std::string path = PathJoin(folder, std::string(prefix) + "XXXXXX" + std::string(extension));
    const int fd = ::mkstemps(path.data(), static_cast<int>(extension.size()));
    if (fd < 0)
        return {};
    ::close(fd);
    // The empty file stays on disk to hold the name, and removing it is up to the caller. An empty
    // answer means that no file was made.
    return path;
}

} // namespace platform

BOOL GetUserName(LPSTR buffer, DWORD* size)
{
    return copyName(platform::UserName(), buffer, size, true);
}

BOOL GetComputerName(LPSTR buffer, DWORD* size)
{
    return copyName(platform::ComputerName(), buffer, size, false);
}

DWORD GetCurrentDirectory(DWORD bufferLength, LPSTR buffer)
{
    const std::string current = platform::CurrentFolder();
    if (current.empty())
        return Fail(std::error_code(errno, std::generic_category()));
    // Success is recorded even when the buffer turns out too small; the caller sees that from an
    // answer larger than the length it passed.
    Succeed();
    return copyToBuffer(current, bufferLength, buffer);
}

DWORD GetTempPath(DWORD bufferLength, LPSTR buffer)
{
    std::string folder = platform::TempFolder();
    // TempFolder never answers an empty string, so back() is valid here. "/tmp" becomes "/tmp/",
    // and the root is left as it is.
    if (folder.back() != '/')
        folder += '/';
    Succeed();
    return copyToBuffer(folder, bufferLength, buffer);
}

DWORD GetShortPathName(LPCSTR longPath, LPSTR shortPath, DWORD bufferLength)
{
    if (!longPath || !*longPath)
        return Fail(ERROR_INVALID_PARAMETER);
    // The path must exist, although nothing is shortened: the same text is handed back below.
    if (::access(longPath, F_OK) != 0)
        return Fail(std::error_code(errno, std::generic_category()));
    Succeed();
    return copyToBuffer(longPath, bufferLength, shortPath);
}

UINT GetTempFileName(LPCSTR folder, LPCSTR prefix, UINT unique, LPSTR buffer)
{
    if (!folder || !buffer)
        return Fail(ERROR_INVALID_PARAMETER);
    const std::string start = std::string(prefix ? prefix : "").substr(0, 3);
    auto nameFor = [&](UINT number) {
        return platform::PathJoin(folder, FormatString("%s%X.TMP", start.c_str(), number & 0xFFFF));
    };
    auto store = [&](const std::string& path, UINT number) -> UINT {
        std::memcpy(buffer, path.c_str(), path.size() + 1);
        Succeed();
        return number;
    };
    // 0xFFFF prints as four hex digits, the longest a number can get, so when this name fits into
    // MAX_PATH characters with its NUL, every name built later does too. store copies without a
    // check and relies on this.
    if (nameFor(0xFFFF).size() >= static_cast<std::size_t>(MAX_PATH))
        return Fail(ERROR_INVALID_PARAMETER);
    // With a number given by the caller the name is only composed: no file is created and an
    // existing one is not noticed.
    if (unique != 0)
        return store(nameFor(unique), unique & 0xFFFF);
    // Try the 65535 numbers once each, starting at a point that differs between calls.
    const UINT first = static_cast<UINT>(std::time(nullptr) ^ ::getpid()) % 0xFFFF;
    for (UINT step = 0; step < 0xFFFF; ++step) {
        // Gives 1 to 65535 and never 0, which the caller would read as failure. With first at
        // 65534, step 0 gives 65535 and step 1 wraps round to 1.
        const UINT number = (first + step) % 0xFFFF + 1;
        const std::string path = nameFor(number);
        // O_EXCL makes creating the file the test for a free name, in one step, so two processes
        // cannot both claim the same one.
        const int fd = ::open(path.c_str(), O_CREAT | O_EXCL | O_WRONLY | O_CLOEXEC, 0600);
        if (fd >= 0) {
            ::close(fd);
            return store(path, number);
        }
        // Only a taken name is worth another try; other errors, such as a missing folder, end the
        // search at once.
        if (errno != EEXIST)
            return Fail(errno == ENOENT ? ERROR_PATH_NOT_FOUND : platform::detail::Win32ErrorFromErrno(errno));
    }
    return Fail(ERROR_FILE_EXISTS);
}
