// Files: CFile over a POSIX file descriptor, CMemFile over a memory buffer, and the
// CFileException that their failures raise (thrown by value, see cexception.h).
#pragma once

#include "platform/cexception.h"
#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <cstdlib>
#include <memory>

class CFileException : public CException
{
    DECLARE_DYNAMIC(CFileException)
public:
    enum
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        invalidFile,
        removeCurrentDir,
        directoryFull,
        badSeek,
        hardIO,
        sharingViolation,
        lockViolation,
        diskFull,
        endOfFile,
    };

    explicit CFileException(int cause = none, LONG osError = -1, LPCTSTR fileName = nullptr);

    CString GetMessageText() const override;

    // The cause that matches an errno value.
    static int OsErrorToException(LONG osError);
    // Throws a CFileException for an errno value.
    [[noreturn]] static void ThrowOsError(LONG osError, LPCTSTR fileName = nullptr);

    int m_cause = none;
    LONG m_lOsError = -1;   // the errno value, -1 when there is none
    CString m_strFileName;
};

class CFile : public CObject
{
    DECLARE_DYNAMIC(CFile)
public:
    // Open flags: one access mode, at most one share mode, and the other bits as needed.
    // Share modes become advisory locks (flock) held while the file is open: shareExclusive and
    // shareDenyRead take an exclusive lock, shareDenyWrite a shared lock when reading only and
    // an exclusive one otherwise; a conflicting lock fails the open with sharingViolation.
    // typeText and typeBinary are accepted; files are always read and written as bytes.
    enum OpenFlags : UINT
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareCompat = 0x0000,
        shareExclusive = 0x0010,
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeNoInherit = 0x0080,
        modeCreate = 0x1000,
        modeNoTruncate = 0x2000,
        typeText = 0x4000,
        typeBinary = 0x8000,
    };
    enum SeekPosition : UINT
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CFile();
    // Opens the file; raises CFileException when it cannot.
    CFile(LPCTSTR path, UINT openFlags);
    // Closes an open file without raising.
    ~CFile() override;
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;

    // Answers FALSE when the file cannot be opened and, when error is given, fills it in.
    virtual BOOL Open(LPCTSTR path, UINT openFlags, CFileException* error = nullptr);
    BOOL IsOpen() const { return m_fd >= 0; }

    // Answers the number of bytes read: fewer than count only at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    // Answers the new position; a position before the start raises badSeek.
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    void SeekToBegin() { Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;
    virtual void SetLength(ULONGLONG newLength);
    // Writes the file's data through to the disk.
    virtual void Flush();
    virtual void Close();
    // Closes without raising, whatever the state.
    virtual void Abort();

    // The absolute path given to Open, its last component, and that without its extension.
    CString GetFilePath() const { return m_strFileName; }
    CString GetFileName() const;
    CString GetFileTitle() const;
    virtual void SetFilePath(LPCTSTR path);

    static void Remove(LPCTSTR path);
    static void Rename(LPCTSTR oldPath, LPCTSTR newPath);

protected:
    [[noreturn]] void ThrowLastError() const;
    int CheckedDescriptor() const;

    int m_fd = -1;
    CString m_strFileName;
};

// A file held in memory. It grows by growBytes at a time as it is written; an attached buffer
// with growBytes 0 is fixed and writing past its end raises CMemoryException.
class CMemFile : public CFile
{
    DECLARE_DYNAMIC(CMemFile)
public:
    explicit CMemFile(UINT growBytes = 1024);
    CMemFile(BYTE* buffer, UINT size, UINT growBytes = 0);
    ~CMemFile() override;

    // Uses the caller's buffer, which the caller keeps owning. With growBytes 0 the file is the
    // whole buffer (length = size) and cannot grow; otherwise it starts empty and, once it
    // outgrows the buffer, continues in a buffer of its own (the caller's buffer is left as is).
    void Attach(BYTE* buffer, UINT size, UINT growBytes = 0);
    // Hands the data to the caller and leaves the file empty. The answer is the caller's
    // attached buffer when the data still lives there; otherwise a buffer from malloc that the
    // caller now owns and releases with free(). Null when the file holds no buffer.
    BYTE* Detach();

    // Memory files are not opened by path: raises CNotSupportedException.
    BOOL Open(LPCTSTR path, UINT openFlags, CFileException* error = nullptr) override;
    UINT Read(void* buffer, UINT count) override;
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    ULONGLONG GetPosition() const override { return m_position; }
    ULONGLONG GetLength() const override { return m_length; }
    void SetLength(ULONGLONG newLength) override;
    void Flush() override {}
    // Releases the data and leaves an empty, growable file.
    void Close() override;
    void Abort() override { Close(); }

private:
    struct FreeDeleter
    {
        void operator()(BYTE* p) const { std::free(p); }
    };
    void Reserve(std::size_t needed);
    void Reset();

    std::unique_ptr<BYTE, FreeDeleter> m_owned;   // set when the data lives in our own buffer
    BYTE* m_buffer = nullptr;                     // the data: m_owned or the caller's buffer
    std::size_t m_capacity = 0;
    std::size_t m_length = 0;
    std::size_t m_position = 0;
    UINT m_growBytes = 1024;
};
