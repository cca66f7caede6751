#include "platform/heldlock.h"

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <ifaddrs.h>
#include <net/if.h>
#include <netpacket/packet.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>

namespace platform {

namespace {

int FlockRetrying(int fd, int operation)
{
    int result;
    do
        result = ::flock(fd, operation);
    while (result != 0 && errno == EINTR);
    return result;
}

void SetError(std::string* error, const std::string& what, const std::string& path)
{
    if (error)
        *error = what + " " + path + ": " + std::strerror(errno);
}

// How often a lock is made anew when the file it held was deleted before the hold took: each
// time another process deleted it, so a few are enough.
constexpr int kAttempts = 100;

// Whether the open file is still the one the path names.
bool PathNamesFile(const std::string& path, int fd)
{
    struct stat opened {};
    struct stat named {};
    return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_dev == named.st_dev &&
           opened.st_ino == named.st_ino;
}

// Takes the exclusive hold of a file this process has just made. Nobody can hold it for long: a
// tester's shared hold or a stale-lock check lasts a moment, so wait for it instead of giving up
// a lock we made (two instances racing for one file would otherwise both be refused).
bool HoldNewFile(int fd)
{
    for (int attempt = 0; attempt < 100; ++attempt) {
        if (FlockRetrying(fd, LOCK_EX | LOCK_NB) == 0)
            return true;
        if (errno != EWOULDBLOCK)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return false;
}

bool WriteAll(int fd, std::string_view bytes)
{
    const ssize_t written = ::write(fd, bytes.data(), bytes.size());
    return written >= 0 && static_cast<std::size_t>(written) == bytes.size();
}

} // namespace

std::unique_ptr<HeldLockFile> HeldLockFile::Create(const std::string& path, std::string_view content,
                                                   std::string* error)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_EXCL | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0) {
            SetError(error, "cannot create", path);
            return nullptr;
        }
        std::unique_ptr<HeldLockFile> held(new HeldLockFile(path, fd));
        if (!HoldNewFile(fd)) {
            SetError(error, "cannot hold", path);
            held->DeleteAndRelease();
            return nullptr;
        }
        // Between the creation and the hold, another process's stale-lock check may have found
        // the new file unheld and deleted it: a hold on a file no longer at the path holds
        // nothing. Made anew then (or refused, when that process has made its own meanwhile).
        if (!PathNamesFile(path, fd))
            continue;
        if (!WriteAll(fd, content) || ::fsync(fd) != 0) {
            SetError(error, "cannot write", path);
            held->DeleteAndRelease();
            return nullptr;
        }
        return held;
    }
    errno = EAGAIN;
    SetError(error, "cannot keep", path);
    return nullptr;
}

std::unique_ptr<HeldLockFile> HeldLockFile::Hold(const std::string& path)
{
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (fd < 0)
            return nullptr;
        if (FlockRetrying(fd, LOCK_EX | LOCK_NB) != 0) {
            ::close(fd);
            return nullptr;
        }
        // The holder before may have deleted the file between our open and our hold.
        if (PathNamesFile(path, fd))
            return std::unique_ptr<HeldLockFile>(new HeldLockFile(path, fd));
        ::close(fd);
    }
    return nullptr;
}

HeldLockFile::~HeldLockFile()
{
    if (m_fd >= 0)
        ::close(m_fd);   // closing lets go of the hold
}

bool HeldLockFile::DeleteAndRelease()
{
    const bool ours = m_fd >= 0 && PathNamesFile(m_path, m_fd);
    const bool deleted = ours && ::unlink(m_path.c_str()) == 0;
    if (m_fd >= 0)
        ::close(m_fd);
    m_fd = -1;
    return deleted;
}

LockState ProbeLockFile(const std::string& path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return errno == ENOENT ? LockState::Missing : LockState::Unreadable;
    // A shared hold does not disturb another tester; it fails only against the holder's
    // exclusive one.
    const bool held = FlockRetrying(fd, LOCK_SH | LOCK_NB) != 0;
    ::close(fd);
    return held ? LockState::Held : LockState::Unheld;
}

bool DeleteUnheldLockFile(const std::string& path, std::size_t maxBytes,
                          bool (*isStale)(std::string_view content, const void* context), const void* context)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
    if (fd < 0)
        return false;
    bool deleted = false;
    if (FlockRetrying(fd, LOCK_EX | LOCK_NB) == 0 && PathNamesFile(path, fd)) {
        std::string content(maxBytes, '\0');
        const ssize_t read = ::read(fd, content.data(), content.size());
        content.resize(read > 0 ? static_cast<std::size_t>(read) : 0);
        if (read >= 0 && isStale(content, context))
            deleted = ::unlink(path.c_str()) == 0;
    }
    ::close(fd);
    return deleted;
}

std::string FirstAdapterAddress()
{
    struct ifaddrs* interfaces = nullptr;
    if (::getifaddrs(&interfaces) != 0)
        return {};
    std::string address;
    for (const struct ifaddrs* entry = interfaces; entry && address.empty(); entry = entry->ifa_next) {
        if (!entry->ifa_addr || entry->ifa_addr->sa_family != AF_PACKET || (entry->ifa_flags & IFF_LOOPBACK))
            continue;
        const auto* link = reinterpret_cast<const struct sockaddr_ll*>(entry->ifa_addr);
        if (link->sll_halen != 6)
            continue;
        bool allZero = true;
        for (int i = 0; i < 6; ++i)
            allZero = allZero && link->sll_addr[i] == 0;
        if (allZero)
            continue;
        char text[13];
        std::snprintf(text, sizeof text, "%02X%02X%02X%02X%02X%02X", link->sll_addr[0], link->sll_addr[1],
                      link->sll_addr[2], link->sll_addr[3], link->sll_addr[4], link->sll_addr[5]);
        address = text;
    }
    ::freeifaddrs(interfaces);
    return address;
}

} // namespace platform
