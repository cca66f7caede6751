// The file lock of a shared library file: a lock file beside it, held by the process that took
// it, so every window and every other user sees that the file is being edited; and the working
// copy an edit works on, which reaches the library whole (Commit) or not at all (Rollback).
#pragma once

#include "platform/cstring.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace platform {
class HeldLockFile;
}
namespace filelock {
struct LockLine;
}

// How a library file lies on disk, by its extension (FSGetFileType).
enum enumFileType
{
    FS_FILE_TYPE_NONE = -1,         // no usable extension
    FS_FILE_TYPE_PLAIN = 0,         // one file: "<path>.<ext>"
    FS_FILE_TYPE_FIVE_PARTS = 1,    // an old object-file set: "<path>.d01" to "<path>.d05"
    FS_FILE_TYPE_OBJECT_FILE = 2,   // one object file: "<path>.tjq"
};

// The entries of a lock file (GetLockFileInfo).
enum enumLFEntryType
{
    LF_ENTRY_OWNER = 0,   // "user$computer"
    LF_ENTRY_TIME = 1,    // when the lock was taken
};

// The file type of an extension given without its dot ("tjq", "d01", "DAT"), compared without
// regard to case; FS_FILE_TYPE_NONE for a missing or empty extension or one holding a dot or a
// folder separator.
int FSGetFileType(const char* extension);

class CvlFileSafe
{
public:
    // The lock of file: the file's path with its extension replaced by lockExtension ("lck").
    // The type (enumFileType) says which files on disk the library file is.
    CvlFileSafe(const char* file, int type, const char* lockExtension);
    // A lock still held is released; the working copy stays.
    virtual ~CvlFileSafe();
    CvlFileSafe(const CvlFileSafe&) = delete;
    CvlFileSafe& operator=(const CvlFileSafe&) = delete;

    // Copies the library file to copyPath (its folder is made when missing), replacing what was
    // there; takes no lock. 1 when copied.
    virtual int CreateCopy(const char* copyPath);
    // Takes the lock (a lock file no live process holds is replaced); 1 when taken.
    virtual int Lock();
    // Releases the lock taken here and deletes its lock file; 1 when it was held.
    virtual int Unlock();
    // Replaces the library file by the working copy through a temporary name (a copy equal to
    // the library writes nothing), then drops the copy. Refused (0) while another holder has the
    // lock or when no copy was made; the library file is then unchanged.
    virtual int Commit();
    // Drops the working copy; the library file stays as it was. 1 when there was a copy.
    virtual int Rollback();

    // 1 when the library file exists.
    int IsFilePathValid() const;
    // True while a live holder (another user, another process, or another object of this
    // process) has the lock.
    bool IsLocked() const;
    // 1 while a live holder has the lock and its lock file names this user on this computer.
    int IsLockedByMyUsrName() const;
    // True when a lock file is there that no live process holds: its holder ended without
    // releasing it.
    bool IsStale() const;
    // Deletes the lock file when no live process holds it and it names this user on this
    // computer; 1 when deleted. A lock that a live process (this one included) holds stays.
    int RemoveStaleLockOfMine();
    // Copies entry (enumLFEntryType) of the lock file, cut to size - 1 bytes, into buffer;
    // 1 when the lock file is there and reads as a lock line.
    int GetLockFileInfo(char* buffer, int size, int entry) const;

    CString GetCopyFilePath() const { return m_copyPath; }
    CString GetFilePath() const { return m_filePath; }
    const CString& LockPath() const { return m_lockPath; }

protected:
    // The files on disk that make up a library file of this type at path.
    std::vector<std::string> FilesOf(const std::string& path) const;
    std::optional<filelock::LockLine> ReadLockLine() const;

    CString m_filePath;
    CString m_copyPath;
    CString m_lockPath;
    int m_type = FS_FILE_TYPE_PLAIN;
    std::unique_ptr<platform::HeldLockFile> m_hold;
};

// The second-level lock of a working copy that an editor changes in place: CreateCopy locks the
// working copy ("$" before the lock extension) and keeps its content aside; Commit keeps the
// edit and Rollback brings the content back, each then releasing the lock.
class CvlFileSafeLk : public CvlFileSafe
{
public:
    CvlFileSafeLk(const char* workingCopy, int type, const char* lockExtension);

    // Locks the working copy and keeps its content beside it; 1 when both are done.
    int CreateCopy();
    // Keeps the working copy as edited, drops the kept content and releases the lock.
    int Commit() override;
    // Puts the kept content back into the working copy, drops it and releases the lock.
    int Rollback() override;
};
