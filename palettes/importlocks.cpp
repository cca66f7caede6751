// Who may remove a stored scenario's lock file from the import palette.
#include "palettes/ImportPalette.h"

#include "imports/project_model/cache.h"
#include "imports/project_model/projectpaths.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <fcntl.h>
#include <unistd.h>

#include <string>

namespace {

constexpr std::size_t kLockLineLength = 499;
constexpr DWORD kUserNameLength = 256;
constexpr DWORD kComputerNameLength = 15;

// The first line of the lock file, at most kLockLineLength bytes; none when it cannot be opened
// for reading and writing.
std::optional<std::string> FirstLine(const char* lockFile)
{
    const int fd = ::open(lockFile, O_RDWR | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    std::string text(kLockLineLength, '\0');
    const ssize_t read = ::read(fd, text.data(), text.size());
    ::close(fd);
    if (read < 0)
        return std::nullopt;
    text.resize(static_cast<std::size_t>(read));
    text = text.substr(0, text.find_first_of("\r\n"));
    return text;
}

bool SameNoCase(const std::string& a, const char* b)
{
    return CString(a.c_str()).CompareNoCase(b) == 0;
}

// The session lock of the scenario's working copy in this projects folder.
std::string SessionLockOf(const std::string& lockFile)
{
    const std::string scenarioFolder = platform::FolderOf(lockFile);
    const std::string scenario = platform::FileNameOf(scenarioFolder);
    const std::string project = platform::FileNameOf(platform::FolderOf(scenarioFolder));
    return platform::PathJoin(projmodel::ProjectsDir(), project, scenario, projmodel::kProjectLockFile);
}

} // namespace

BOOL CImportPalette::IsUnlockAllowed(const char* lockFile)
{
    if (!lockFile || !*lockFile || !platform::FileExists(lockFile))
        return FALSE;
    const std::optional<std::string> line = FirstLine(lockFile);
    if (!line)
        return FALSE;
    const std::size_t first = line->find('|');
    if (first == std::string::npos)
        return FALSE;
    const std::size_t second = line->find('|', first + 1);
    const std::string user = line->substr(first + 1, second == std::string::npos ? std::string::npos : second - first - 1);
    std::string computer;
    if (second != std::string::npos) {
        const std::size_t third = line->find('|', second + 1);
        computer = line->substr(second + 1, third == std::string::npos ? std::string::npos : third - second - 1);
    }
    if (user.empty() || computer.empty())
        return FALSE;
    // Whatever the file says, a session that still runs keeps its lock.
    if (vlCacheIsSessionLive(SessionLockOf(lockFile).c_str()))
        return FALSE;
    if (SameNoCase(user, "administrator"))
        return TRUE;
    char me[kUserNameLength + 1] = {};
    char here[kComputerNameLength + 1] = {};
    DWORD meSize = sizeof me, hereSize = sizeof here;
    if (!GetUserName(me, &meSize) || !GetComputerName(here, &hereSize))
        return FALSE;
    return user.size() <= kUserNameLength && computer.size() <= kComputerNameLength && SameNoCase(user, me) &&
           SameNoCase(computer, here);
}
