#include "imports/project_model/archivelock.h"

#include "imports/project_model/cache.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <optional>
#include <random>
#include <unistd.h>
#include <vector>

namespace projmodel {
namespace {

// Where the system keeps the identity of this installation: two computers given the same name
// still differ here. Without it, computers are told apart by their names only.
constexpr const char* kMachineIdFiles[] = {"/etc/machine-id", "/var/lib/dbus/machine-id"};
constexpr char kTokenSeparator = ':';
// The lock is written under this name and a random part before it takes the lock's name.
constexpr const char* kDraftPrefix = ".vllock.";

std::string MachineId()
{
    static const std::string id = [] {
        for (const char* file : kMachineIdFiles) {
            std::string text = platform::ReadWholeFile(file).value_or("");
            std::erase_if(text, [](char c) { return c == '\n' || c == '\r' || c == kTokenSeparator || c == '|'; });
            if (!text.empty())
                return text;
        }
        return std::string();
    }();
    return id;
}

// This instance's token: the computer's identity, the process and a random part. A forked
// process is an instance of its own and gets a token of its own.
const std::string& InstanceToken()
{
    static pid_t owner = 0;
    static std::string token;
    if (owner != ::getpid()) {
        owner = ::getpid();
        token = MachineId() + kTokenSeparator + std::to_string(owner) + kTokenSeparator + RandomTag();
    }
    return token;
}

std::string NameField(std::string name)
{
    std::replace(name.begin(), name.end(), '|', '_');
    return name;
}

std::string OurLockText()
{
    return "x|" + NameField(platform::UserName()) + '|' + NameField(platform::ComputerName()) + '|' + InstanceToken() +
           "|\n";
}

struct LockText
{
    std::string user, computer, machine;
    long pid = 0;
    bool hasToken = false;
};

LockText ParseLock(const std::string& text)
{
    LockText lock;
    std::vector<std::string> fields;
    for (std::size_t start = 0; start <= text.size();) {
        const std::size_t bar = text.find('|', start);
        if (bar == std::string::npos)
            break;
        fields.push_back(text.substr(start, bar - start));
        start = bar + 1;
    }
    if (fields.size() < 3)
        return lock;
    lock.user = fields[1];
    lock.computer = fields[2];
    if (fields.size() < 4)
        return lock;
    const std::string& token = fields[3];
    const std::size_t first = token.find(kTokenSeparator);
    const std::size_t second = first == std::string::npos ? first : token.find(kTokenSeparator, first + 1);
    if (second == std::string::npos)
        return lock;
    lock.machine = token.substr(0, first);
    lock.pid = std::strtol(token.substr(first + 1, second - first - 1).c_str(), nullptr, 10);
    lock.hasToken = lock.pid > 0;
    return lock;
}

bool IsProcessAlive(long pid) { return ::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM; }

ArchiveLockHolder HolderOfText(const std::optional<std::string>& text)
{
    if (!text)
        return ArchiveLockHolder::None;
    if (*text == OurLockText())
        return ArchiveLockHolder::Ours;
    const LockText lock = ParseLock(*text);
    if (lock.user.empty())
        return ArchiveLockHolder::None;
    if (lock.user != NameField(platform::UserName()) || lock.computer != NameField(platform::ComputerName()))
        return ArchiveLockHolder::Other;
    if (!lock.hasToken)   // a lock of an older program of this user here, which ended long ago
        return ArchiveLockHolder::Ended;
    if (lock.machine != MachineId() || IsProcessAlive(lock.pid))
        return ArchiveLockHolder::Other;
    return ArchiveLockHolder::Ended;
}

std::string LockPath(const std::string& archiveFolder) { return platform::PathJoin(archiveFolder, kArchiveLockFile); }

// Not flushed to disk: the lock only speaks of a running instance. A power loss ends its holder,
// and a lock the restart finds empty, cut or gone reads as nobody's (HolderOfText), as a whole
// one of the ended instance does; no data rests on it. Running instances see it once written.
bool WriteAll(int fd, const std::string& text)
{
    return ::write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
}

// Makes the lock file with this instance's text in one step: written whole under a name of its
// own, then linked to the lock's name, which fails when a lock is there. Where the file system
// has no links, an exclusive create takes its place. False with errno EEXIST when a lock is there.
bool MakeLockFile(const std::string& archiveFolder)
{
    const std::string lockPath = LockPath(archiveFolder);
    const std::string text = OurLockText();
    const std::string draft = platform::PathJoin(archiveFolder, kDraftPrefix + RandomTag());
    const int fd = ::open(draft.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (fd < 0)
        return false;
    const bool written = WriteAll(fd, text);
    ::close(fd);
    const int linked = written ? ::link(draft.c_str(), lockPath.c_str()) : -1;
    const int linkErrno = errno;
    ::unlink(draft.c_str());
    if (linked == 0)
        return true;
    if (!written || (linkErrno != EPERM && linkErrno != EOPNOTSUPP)) {
        errno = linkErrno;
        return false;
    }
    const int lock = ::open(lockPath.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
    if (lock < 0)
        return false;
    const bool whole = WriteAll(lock, text);
    ::close(lock);
    return whole;
}

} // namespace

ArchiveLockHolder ArchiveLockHolderOf(const std::string& archiveFolder)
{
    return HolderOfText(platform::ReadWholeFile(LockPath(archiveFolder)));
}

bool TakeArchiveLock(const std::string& archiveFolder)
{
    const std::string lockPath = LockPath(archiveFolder);
    // A lock this instance holds already (every store of an open scenario finds its own) needs
    // no new lock file made only to find the name taken.
    if (ArchiveLockHolderOf(archiveFolder) == ArchiveLockHolder::Ours)
        return true;
    // Two tries: the second after an ended instance's lock was taken away.
    for (int attempt = 0; attempt < 2; ++attempt) {
        if (MakeLockFile(archiveFolder))
            return ArchiveLockHolderOf(archiveFolder) == ArchiveLockHolder::Ours;
        if (errno != EEXIST)
            return false;
        const std::optional<std::string> seen = platform::ReadWholeFile(lockPath);
        switch (HolderOfText(seen)) {
        case ArchiveLockHolder::Ours:
            return true;
        case ArchiveLockHolder::Other:
            return false;
        case ArchiveLockHolder::None:
        case ArchiveLockHolder::Ended:
            // Only the lock that was read goes: a lock another instance has taken meanwhile stays.
            if (seen && platform::ReadWholeFile(lockPath) == seen)
                ::unlink(lockPath.c_str());
            break;
        }
    }
    return false;
}

std::string RandomTag()
{
    std::random_device device;
    char text[kRandomTagLength + 1];
    std::snprintf(text, sizeof text, "%08x%08x", device(), device());
    return text;
}

void ReleaseArchiveLock(const std::string& archiveFolder)
{
    if (ArchiveLockHolderOf(archiveFolder) == ArchiveLockHolder::Ours)
        ::unlink(LockPath(archiveFolder).c_str());
}

} // namespace projmodel
