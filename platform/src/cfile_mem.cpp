/*
 * Implements the file interface over a block of memory. The block is either attached by the caller
 * or owned through m_owned, and m_buffer points at the one in use. Write and SetLength go through
 * Reserve, which enlarges the block when needed; reading stops at m_length, which can be smaller
 * than m_capacity. A growth step of 0 marks a block of fixed size.
 */
#include "platform/cfile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>

IMPLEMENT_DYNAMIC(CMemFile, CFile)

namespace {
// Far beyond any real use; keeps a seek to an absurd position from asking for that much memory.
constexpr std::size_t kMaxLength = std::size_t(1) << 40;
} // namespace

CMemFile::CMemFile(UINT growBytes) : m_growBytes(growBytes ? growBytes : 1024)
{
}

CMemFile::CMemFile(BYTE* buffer, UINT size, UINT growBytes)
{
    Attach(buffer, size, growBytes);
}

CMemFile::~CMemFile() = default;

void CMemFile::Reset()
{
    m_owned.reset();
    m_buffer = nullptr;
    m_capacity = 0;
    m_length = 0;
    m_position = 0;
}

void CMemFile::Attach(BYTE* buffer, UINT size, UINT growBytes)
{
    Reset();
    m_buffer = buffer;
    m_capacity = buffer ? size : 0;
    // A fixed block starts out full of readable data, whereas a growable one starts empty whatever
    // its bytes hold.
    m_length = growBytes == 0 ? m_capacity : 0;
    m_growBytes = growBytes;
}

BYTE* CMemFile::Detach()
{
    // An owned block passes to the caller, who must release it with free because it comes from
    // malloc or realloc. The length is reset here, so ask for it beforehand.
    BYTE* data = m_owned ? m_owned.release() : m_buffer;
    m_buffer = nullptr;
    Reset();
    // A step of 0 belonged to the attached fixed block; the emptied object goes back to growing.
    if (m_growBytes == 0)
        m_growBytes = 1024;
    return data;
}

BOOL CMemFile::Open(LPCTSTR, UINT, CFileException*)
{
    throw CNotSupportedException();
}

void CMemFile::Reserve(std::size_t needed)
{
    if (needed <= m_capacity)
        return;
    if (m_growBytes == 0 || needed > kMaxLength)
        throw CMemoryException();
    // Round up to whole growth steps, and at least double, so long runs of small writes stay
    // linear.
    std::size_t capacity = std::max(needed, m_capacity * 2);
    // With a step of 1000 and a capacity of 1000, needing 2500 takes max(2500, 2000) and rounds up
    // to 3000.
    capacity = (capacity + m_growBytes - 1) / m_growBytes * m_growBytes;
    BYTE* grown = nullptr;
    if (m_owned) {
        // A failed realloc leaves the old block intact and still owned. After success the old
        // pointer must be released, not freed again.
        grown = static_cast<BYTE*>(std::realloc(m_owned.get(), capacity));
        if (!grown)
            throw CMemoryException();
        (void)m_owned.release();
    } else {
        // An attached block is copied from, not freed, and later writes no longer reach it.
        grown = static_cast<BYTE*>(std::malloc(capacity));
        if (!grown)
            throw CMemoryException();
        if (m_length)
            std::memcpy(grown, m_buffer, m_length);
    }
    m_owned.reset(grown);
    m_buffer = grown;
    m_capacity = capacity;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    if (m_position >= m_length || count == 0)
        return 0;
    const std::size_t n = std::min<std::size_t>(count, m_length - m_position);
    std::memcpy(buffer, m_buffer + m_position, n);
    m_position += n;
    return static_cast<UINT>(n);
}

void CMemFile::Write(const void* buffer, UINT count)
{
    if (count == 0)
        return;
    const std::size_t end = m_position + count;
    Reserve(end);
    if (m_position > m_length)   // a write after a seek past the end: the gap reads as zeros
        std::memset(m_buffer + m_length, 0, m_position - m_length);
    std::memcpy(m_buffer + m_position, buffer, count);
    m_position = end;
    m_length = std::max(m_length, end);
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    const LONGLONG base = from == current ? static_cast<LONGLONG>(m_position)
                          : from == end   ? static_cast<LONGLONG>(m_length)
                                          : 0;
    // Comparing against the maximum minus offset avoids overflowing the sum. With a length of 10,
    // seeking from the end by -11 is refused, while 5 gives position 15 without allocating
    // anything.
    if ((offset < 0 && base + offset < 0) || (offset > 0 && base > std::numeric_limits<LONGLONG>::max() - offset))
        throw CFileException(CFileException::badSeek, EINVAL, m_strFileName);
    m_position = static_cast<std::size_t>(base + offset);
    return m_position;
}

void CMemFile::SetLength(ULONGLONG newLength)
{
    const auto length = static_cast<std::size_t>(newLength);
    Reserve(length);
    if (length > m_length)
        std::memset(m_buffer + m_length, 0, length - m_length);
    m_length = length;
    m_position = std::min(m_position, m_length);
}

void CMemFile::Close()
{
    Reset();
    if (m_growBytes == 0)
        m_growBytes = 1024;
}
