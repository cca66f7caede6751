/*
 * Provides movable-style memory blocks as heap objects holding a byte vector and a lock count, and
 * a memory file that can hand its contents over as such a block. The handle is the object's
 * address, so it is good until GlobalFree deletes it.
 */
#include "platform/globalmem.h"

#include <cstring>
#include <new>
#include <vector>

IMPLEMENT_DYNAMIC(CSharedFile, CMemFile)

// The block behind a handle: its bytes and how many locks are on it.
struct HGLOBAL__
{
    std::vector<BYTE> bytes;
    unsigned locks = 0;
};

// The flags are ignored and the bytes are zero-filled whatever they ask for.
HGLOBAL GlobalAlloc(UINT, SIZE_T bytes)
{
    auto* block = new (std::nothrow) HGLOBAL__;
    if (!block)
        return nullptr;
    try {
        block->bytes.assign(bytes, 0);
    } catch (const std::bad_alloc&) {
        delete block;
        return nullptr;
    }
    return block;
}

SIZE_T GlobalSize(HGLOBAL block)
{
    return block ? block->bytes.size() : 0;
}

void* GlobalLock(HGLOBAL block)
{
    // A block of zero bytes can't be locked, and its count stays as it was.
    if (!block || block->bytes.empty())
        return nullptr;
    ++block->locks;
    return block->bytes.data();
}

BOOL GlobalUnlock(HGLOBAL block)
{
    if (!block || block->locks == 0)
        return FALSE;
    --block->locks;
    // TRUE means that locks remain, so the last unlock answers FALSE, just as a failed call does.
    return block->locks > 0 ? TRUE : FALSE;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    delete block;
    return nullptr;
}

CSharedFile::CSharedFile(UINT allocFlags, UINT growBytes)
    : CMemFile(growBytes ? growBytes : kDefaultGrowBytes), m_allocFlags(allocFlags),
      m_sharedGrowBytes(growBytes ? growBytes : kDefaultGrowBytes)
{
}

HGLOBAL CSharedFile::Detach()
{
    // The length has to be read before the base class gives its buffer away. The block is rounded
    // up to whole grow steps, at least one: 5000 bytes with steps of 4096 give 8192, so GlobalSize
    // can exceed the file's length.
    const std::size_t length = static_cast<std::size_t>(GetLength());
    const std::size_t steps = (length + m_sharedGrowBytes - 1) / m_sharedGrowBytes;
    HGLOBAL block = GlobalAlloc(m_allocFlags, (steps ? steps : 1) * m_sharedGrowBytes);
    BYTE* data = CMemFile::Detach();
    if (block && length)
        std::memcpy(block->bytes.data(), data, length);
    std::free(data);
    return block;
}
