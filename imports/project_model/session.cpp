#include "imports/project_model/session.h"

#include "imports/base_object/valuetext.h"
#include "imports/project_model/cache.h"
#include "imports/project_model/projectpaths.h"
#include "platform/atomicfile.h"
#include "platform/filelock.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <map>
#include <set>
#include <sys/file.h>
#include <unistd.h>

namespace projmodel {
namespace {

struct Session
{
    int fd = -1;
    std::string lockPath;
    bool madeCopy = false;
};

std::map<std::pair<std::string, std::string>, Session>& Sessions()
{
    static std::map<std::pair<std::string, std::string>, Session> sessions;
    return sessions;
}

std::string InfoPath(const std::string& folder) { return platform::PathJoin(folder, kCacheInfoFile); }

// Working copies this process marked kept. On a full disk the mark cannot be written, yet the
// copy holds what was not stored: this process's close must keep it all the same.
std::set<std::string>& KeptHere()
{
    static std::set<std::string> folders;
    return folders;
}

// The path field of a session line: after the third separator (empty fields do not count).
std::string LockPathOfLine(const std::string& line)
{
    int fields = 0;
    std::size_t position = 0;
    while (fields < 3 && position < line.size()) {
        const std::size_t bar = line.find('|', position);
        if (bar == std::string::npos)
            return std::string();
        if (bar > position)
            ++fields;
        position = bar + 1;
    }
    while (position < line.size() && line[position] == '|')
        ++position;
    return line.substr(position);
}

template <typename Change>
bool ChangeSessionFile(Change&& change)
{
    const std::string file = SessionFile();
    if (file.empty())
        return false;
    platform::ScopedFileLock lock(file);
    if (!lock.Held())
        return false;
    std::vector<std::string> lines;
    if (const std::optional<std::string> text = platform::ReadWholeFile(file))
        for (const std::string& line : baseobj::SplitList(*text))
            if (!line.empty())
                lines.push_back(line);
    if (!change(lines))
        return true;
    if (lines.empty())
        return ::unlink(file.c_str()) == 0 || errno == ENOENT;
    std::string text;
    for (const std::string& line : lines)
        text += line + '\n';
    return platform::WriteFileAtomically(file, text);
}

} // namespace

CopyInfo ReadCopyInfo(const std::string& workingFolder)
{
    CopyInfo info;
    const std::optional<std::string> text = platform::ReadWholeFile(InfoPath(workingFolder));
    info.kept = KeptHere().count(workingFolder) > 0;
    if (!text)
        return info;
    info.present = true;
    for (const std::string& line : baseobj::SplitList(*text)) {
        if (line.rfind("location=", 0) == 0)
            info.location = line.substr(9);
        else if (line == "state=kept")
            info.kept = true;
    }
    return info;
}

bool WriteCopyInfo(const std::string& workingFolder, const std::string& location, bool kept)
{
    if (kept)
        KeptHere().insert(workingFolder);
    // Every store writes the state again; a file that already says it is not written anew.
    const std::string text = "location=" + location + "\nstate=" + (kept ? "kept" : "live") + '\n';
    const std::string path = InfoPath(workingFolder);
    const bool written = platform::ReadWholeFile(path) == text || platform::WriteFileAtomically(path, text);
    if (written && !kept)
        KeptHere().erase(workingFolder);
    return written;
}

bool IsLockLive(const std::string& lockPath)
{
    const int fd = ::open(lockPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    const bool live = ::flock(fd, LOCK_SH | LOCK_NB) != 0 && errno == EWOULDBLOCK;
    ::close(fd);
    return live;
}

bool TakeSessionLock(const std::string& project, const std::string& scenario, const std::string& workingFolder,
                     bool madeCopy)
{
    const std::string lockPath = platform::PathJoin(workingFolder, kProjectLockFile);
    const int fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        return false;
    }
    const std::string holder = "x|" + platform::UserName() + '|' + platform::ComputerName() + '|' +
                               std::to_string(::getpid()) + "|\n";
    const bool written = ::ftruncate(fd, 0) == 0 && ::write(fd, holder.data(), holder.size()) ==
                                                        static_cast<ssize_t>(holder.size());
    if (!written) {
        ::close(fd);
        return false;
    }
    Sessions()[{project, scenario}] = Session{fd, lockPath, madeCopy};
    return true;
}

bool HoldsSession(const std::string& project, const std::string& scenario)
{
    return Sessions().count({project, scenario}) > 0;
}

bool SessionMadeCopy(const std::string& project, const std::string& scenario)
{
    const auto found = Sessions().find({project, scenario});
    return found != Sessions().end() && found->second.madeCopy;
}

void DropSession(const std::string& project, const std::string& scenario)
{
    auto found = Sessions().find({project, scenario});
    if (found == Sessions().end())
        return;
    ::close(found->second.fd);
    Sessions().erase(found);
}

void DropSessionAt(const std::string& lockPath)
{
    for (auto it = Sessions().begin(); it != Sessions().end(); ++it)
        if (it->second.lockPath == lockPath) {
            ::close(it->second.fd);
            Sessions().erase(it);
            return;
        }
}

std::string SessionFile()
{
    const std::string root = ProjectsDir();
    return root.empty() ? std::string() : platform::PathJoin(root, kSessionFile);
}

bool AddSessionLine(HWND window, const std::string& lockPath)
{
    char handle[32];
    std::snprintf(handle, sizeof handle, "%lX", static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(window)));
    // Empty fields collapse when the line is read: the user field is never left empty.
    std::string user = platform::UserName();
    std::replace(user.begin(), user.end(), '|', '_');
    const std::string line = std::string(handle) + '|' + (user.empty() ? "-" : user) + "|-|" + lockPath;
    return ChangeSessionFile([&](std::vector<std::string>& lines) {
        for (const std::string& existing : lines)
            if (LockPathOfLine(existing) == lockPath)
                return false;
        lines.push_back(line);
        return true;
    });
}

bool RemoveSessionLine(const std::string& lockPath)
{
    return ChangeSessionFile([&](std::vector<std::string>& lines) {
        const std::size_t before = lines.size();
        std::erase_if(lines, [&](const std::string& line) { return LockPathOfLine(line) == lockPath; });
        return lines.size() != before;
    });
}

} // namespace projmodel
