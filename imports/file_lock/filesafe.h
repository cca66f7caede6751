// The file lock of a shared library file: a lock file beside it, held by the process that took
// it, so every window and every other user sees that the file is being edited.
#pragma once

#include "platform/cstring.h"

#include <memory>

namespace platform {
class HeldLockFile;
}

class CvlFileSafe
{
public:
    // The lock of file: the file's path with its extension replaced by lockExtension ("lck").
    // The type is the library's kind of file; every kind is locked alike.
    CvlFileSafe(const char* file, int type, const char* lockExtension);
    // A lock still held is released.
    ~CvlFileSafe();
    CvlFileSafe(const CvlFileSafe&) = delete;
    CvlFileSafe& operator=(const CvlFileSafe&) = delete;

    // True while a live holder (another user, or another window of this program) has the lock.
    bool IsLocked() const;
    // Takes the lock (a lock file left by a holder that ended is replaced); 1 when taken.
    int Lock();
    // Releases the lock taken here and deletes its lock file; 1 when it was held.
    int Unlock();

    const CString& LockPath() const { return m_lockPath; }

private:
    CString m_lockPath;
    std::unique_ptr<platform::HeldLockFile> m_hold;
};
