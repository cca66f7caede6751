// A private heap buffer of a fixed size for one library call: it starts as a copy of the
// caller's text (cut to fit) and is wiped before it is released, since it may hold a password.
#pragma once

#include "platform/cstring.h"

#include <cstddef>
#include <memory>

class WorkBuffer
{
public:
    WorkBuffer(std::size_t size, const char* text = nullptr);
    ~WorkBuffer();
    WorkBuffer(const WorkBuffer&) = delete;
    WorkBuffer& operator=(const WorkBuffer&) = delete;

    char* get() { return m_bytes.get(); }
    CString Text() const;

private:
    std::unique_ptr<char[]> m_bytes;
    std::size_t m_size;
};
