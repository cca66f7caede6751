// Counting the running instances of a program file. Each instance announces itself with a
// lock file of its own in the user's runtime folder, "instances/<program>-<hash of its path>/
// <pid>", and holds an exclusive lock on it for as long as it runs. Counting lists that one
// folder instead of every process of the system: a file whose lock is held belongs to a running
// instance; a file whose lock can be taken was left by an instance that ended (the system drops
// the lock with the process, however it ended) and is removed on the way.
#include "platform/appdirs.h"
#include "platform/fnv1a.h"
#include "platform/process.h"

#include <cstdlib>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>

namespace fs = std::filesystem;

namespace {

constexpr int kAnnounceAttempts = 5;

bool IsProcessFolder(const std::string& name)
{
    return !name.empty() &&
           std::all_of(name.begin(), name.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

// The start value the program keys have always been hashed from (not FNV's own offset): a
// program of an older build must still find the instances of a newer one.
constexpr std::uint64_t kProgramKeyStart = 1469598103934665603ull;

// A stable name for a program file: the same in every process and every build (FNV-1a).
std::string ProgramKey(const fs::path& program)
{
    const std::uint64_t hash = platform::Fnv1a64(program.string(), kProgramKeyStart);
    char hex[17] = {};
    std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(hash));
    return program.filename().string() + "-" + hex;
}

bool SameFile(int fd, const fs::path& path)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::stat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// Takes this process's lock file in the folder and keeps it open (and locked) until the process
// ends; each folder once. A counter may remove a file between our open and our lock: the lock
// is kept only on the file that is still there under the name.
void Announce(const fs::path& folder)
{
    static std::map<std::string, int> held;
    if (held.count(folder.string()))
        return;
    std::error_code error;
    fs::create_directories(folder, error);
    const fs::path own = folder / std::to_string(::getpid());
    for (int attempt = 0; attempt < kAnnounceAttempts; ++attempt) {
        const int fd = ::open(own.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return;
        if (::flock(fd, LOCK_EX | LOCK_NB) == 0 && SameFile(fd, own)) {
            held[folder.string()] = fd;
            return;
        }
        ::close(fd);
    }
}

// Whether the lock file belongs to a running instance; a left-over file is removed.
bool IsLive(const fs::path& lockFile)
{
    const int fd = ::open(lockFile.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    // Only a lock we could take proves the owner gone; any other failure keeps the file.
    const bool left = ::flock(fd, LOCK_EX | LOCK_NB) == 0;
    if (left)
        ::unlink(lockFile.c_str());
    ::close(fd);
    return !left;
}

// Without a private runtime folder: every process whose program link names the file.
int CountByProcessTable(const fs::path& wanted)
{
    std::error_code error;
    int count = 0;
    for (fs::directory_iterator it("/proc", error), end; !error && it != end; it.increment(error)) {
        if (!IsProcessFolder(it->path().filename().string()))
            continue;
        // Other users' processes cannot be read; a process may also end while we look.
        std::error_code linkError;
        const fs::path program = fs::read_symlink(it->path() / "exe", linkError);
        if (!linkError && program == wanted)
            ++count;
    }
    return count;
}

} // namespace

namespace platform {

std::string CurrentProgramFile()
{
    std::error_code error;
    const fs::path program = fs::read_symlink("/proc/self/exe", error);
    return error ? std::string() : program.string();
}

std::string CompanionProgram(std::string_view name)
{
    const char* folder = std::getenv("VELMAR_COMPANION_DIR");
    if (folder && *folder)
        return (fs::path(folder) / fs::path(name)).string();
    return (fs::path(CurrentProgramFile()).parent_path() / fs::path(name)).string();
}

int CountRunningInstances(PathText programFile)
{
    std::error_code error;
    const fs::path wanted = fs::canonical(programFile.str(), error);
    if (error)
        return 0;
    const std::string runtime = RuntimeDir();
    if (runtime.empty())
        return CountByProcessTable(wanted);
    const fs::path folder = fs::path(runtime) / "instances" / ProgramKey(wanted);
    if (wanted == fs::path(CurrentProgramFile()))
        Announce(folder);
    int count = 0;
    for (fs::directory_iterator it(folder, error), end; !error && it != end; it.increment(error))
        if (IsProcessFolder(it->path().filename().string()) && IsLive(it->path()))
            ++count;
    return count;
}

} // namespace platform
