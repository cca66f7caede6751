/*
 * Holds an exclusive lock on a ".lock" file beside the given path for as long as the object lives;
 * on failure m_fd is -1 and m_error says why.
 */
#include "platform/filelock.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace platform {

ScopedFileLock::ScopedFileLock(const std::string& filePath)
{
    const std::string lockPath = filePath + ".lock";
    m_fd = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (m_fd < 0) {
        m_error = "cannot open the lock file " + lockPath + ": " + std::strerror(errno);
        return;
    }
    while (::flock(m_fd, LOCK_EX) != 0) {
        // A signal can interrupt the wait with EINTR; the loop then simply waits again.
        if (errno != EINTR) {
            m_error = "cannot lock " + lockPath + ": " + std::strerror(errno);
            ::close(m_fd);
            m_fd = -1;
            return;
        }
    }
}

ScopedFileLock::~ScopedFileLock()
{
    if (m_fd >= 0)
        ::close(m_fd);   // closing releases the lock
}

} // namespace platform
