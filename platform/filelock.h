// An exclusive lock between the program's running instances, held on "<file>.lock" for the
// life of the object: a read-modify-write of a shared file done under it never loses another
// instance's change.
#pragma once

#include <string>

namespace platform {

class ScopedFileLock
{
public:
    // Waits until the lock beside filePath is free; Held() tells whether it was taken.
    explicit ScopedFileLock(const std::string& filePath);
    ~ScopedFileLock();
    ScopedFileLock(const ScopedFileLock&) = delete;
    ScopedFileLock& operator=(const ScopedFileLock&) = delete;

    bool Held() const { return m_fd >= 0; }
    const std::string& Error() const { return m_error; }

private:
    int m_fd = -1;
    std::string m_error;
};

} // namespace platform
