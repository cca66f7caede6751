/*
 * Holds text in a zero-filled block and copies in at most size - 1 characters, so even a cut text
 * ends in a zero: with size 5, "abcdef" becomes "abcd".
 */
#include "imports/dialog_bridge/workbuffer.h"

#include <cstring>
#include <string.h>

WorkBuffer::WorkBuffer(std::size_t size, const char* text) : m_bytes(std::make_unique<char[]>(size)), m_size(size)
{
    if (text && size > 0) {
        const std::size_t length = std::min(std::strlen(text), size - 1);
        std::memcpy(m_bytes.get(), text, length);
    }
}

WorkBuffer::~WorkBuffer()
{
    ::explicit_bzero(m_bytes.get(), m_size);
}

CString WorkBuffer::Text() const
{
    // The search is bounded by m_size: a buffer filled to its last byte has no terminator, and
    // then the whole block is the text.
    const auto* end = static_cast<const char*>(std::memchr(m_bytes.get(), '\0', m_size));
    return CString(m_bytes.get(), static_cast<int>(end ? end - m_bytes.get() : m_size));
}
