// Global memory blocks: the carriers of drag payloads. A block is allocated by size, locked to
// reach its bytes and freed by its handle; CSharedFile writes one as a growing memory file.
#pragma once

#include "platform/cfile.h"
#include "platform/wintypes.h"

#include <cstddef>

struct HGLOBAL__;
using HGLOBAL = HGLOBAL__*;
using SIZE_T = std::size_t;

inline constexpr UINT GMEM_FIXED = 0x0000;
inline constexpr UINT GMEM_MOVEABLE = 0x0002;
inline constexpr UINT GMEM_ZEROINIT = 0x0040;
inline constexpr UINT GMEM_SHARE = 0x2000;
inline constexpr UINT GMEM_DDESHARE = GMEM_SHARE;

// A new block of the size (always zero-filled here), or null when it cannot be had.
HGLOBAL GlobalAlloc(UINT flags, SIZE_T bytes);
// The block's size in bytes; 0 for null.
SIZE_T GlobalSize(HGLOBAL block);
// The block's bytes (null for a null or empty block); each lock is matched by an unlock.
void* GlobalLock(HGLOBAL block);
// FALSE when no lock is left on the block.
BOOL GlobalUnlock(HGLOBAL block);
// Frees the block; null (the block is gone).
HGLOBAL GlobalFree(HGLOBAL block);

// A memory file whose data ends up in a global block: written like CMemFile, it grows by
// growBytes, and Detach hands over a zero-filled block of whole growth steps holding the data.
class CSharedFile : public CMemFile
{
    DECLARE_DYNAMIC(CSharedFile)
public:
    static constexpr UINT kDefaultGrowBytes = 4096;

    explicit CSharedFile(UINT allocFlags = GMEM_MOVEABLE | GMEM_ZEROINIT | GMEM_SHARE,
                         UINT growBytes = kDefaultGrowBytes);

    // The block with what was written, owned by the caller (GlobalFree); the file is empty
    // afterwards. Null when the block cannot be had.
    HGLOBAL Detach();

private:
    UINT m_allocFlags;
    UINT m_sharedGrowBytes;
};
