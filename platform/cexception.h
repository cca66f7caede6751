// The exception family of the platform layer.
//
// Exceptions are thrown BY VALUE and caught by const reference:
//     try { ... } catch (const CArchiveException& e) { ... }
// Delete() exists so that code written for heap-allocated exceptions still compiles; it does
// nothing. Every exception is also a std::exception whose what() is the error message.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"

#include <exception>
#include <span>

class CException : public CObject, public std::exception
{
    DECLARE_DYNAMIC(CException)
public:
    CException() = default;
    CException(const CException&) = default;
    CException& operator=(const CException&) = default;
    ~CException() override = default;

    // Kept for callers shaped around heap exceptions; the thrown value owns nothing.
    void Delete() const {}

    // Copies the message (truncated to maxChars - 1 bytes, always terminated) into buffer.
    // helpContext, when given, is set to 0. Answers FALSE when there is no message.
    virtual BOOL GetErrorMessage(LPTSTR buffer, UINT maxChars, UINT* helpContext = nullptr) const;
    // The message text; empty when there is none.
    virtual CString GetMessageText() const;
    const char* what() const noexcept override;

protected:
    // The text for cause from a table indexed by cause (entry 1 for an unknown cause), followed
    // by the file name when there is one.
    static CString CauseMessage(std::span<const char* const> texts, int cause, const CString& fileName);

private:
    mutable std::string m_whatCache;
};

// Raised when a caller passes an argument that cannot be used (a null position, an index
// outside an array).
class CInvalidArgException : public CException
{
    DECLARE_DYNAMIC(CInvalidArgException)
public:
    CString GetMessageText() const override;
};

// Raised when memory for an operation cannot be had (a fixed memory file that is full).
class CMemoryException : public CException
{
    DECLARE_DYNAMIC(CMemoryException)
public:
    CString GetMessageText() const override;
};

// Raised when a drawing resource (a device context, bitmap or brush) cannot be made.
class CResourceException : public CException
{
    DECLARE_DYNAMIC(CResourceException)
public:
    CString GetMessageText() const override;
};

// Raised when an operation is not offered by an object (seeking in a stream that cannot seek).
class CNotSupportedException : public CException
{
    DECLARE_DYNAMIC(CNotSupportedException)
public:
    CString GetMessageText() const override;
};
