#include "imports/object_file/record_blocks.h"

#include "imports/object_file/huge_pages.h"

#include "platform/poison.h"

#include <array>
#include <bit>
#include <mutex>

namespace objfile {
namespace {

// Blocks up to this size come from the slabs; larger ones are rare (a record of thousands of
// slots) and come from the heap or huge pages of their own.
constexpr std::size_t kLargestSlabBlock = 64 * 1024;
constexpr std::size_t kSlabBytes = 2 * kHugePageBlockBytes;
// Sizes are 16, 32, 48 and 64 bytes, then four to each doubling (80, 96, 112, 128, 160, ...), so
// that a block is at most a quarter larger than asked for.
constexpr std::size_t kLinearClasses = 4;
constexpr std::size_t kLinearStep = 16;
constexpr unsigned kFirstDoubling = 6;   // 2^6 = 64, the largest linear size
constexpr std::size_t kClassesPerDoubling = 4;

constexpr std::size_t ClassOf(std::size_t bytes)
{
    if (bytes <= kLinearClasses * kLinearStep)
        return (bytes + kLinearStep - 1) / kLinearStep - 1;
    const unsigned doubling = static_cast<unsigned>(std::bit_width(bytes - 1)) - 1;   // 2^d < bytes <= 2^(d+1)
    const std::size_t step = std::size_t{1} << (doubling - 2);
    const std::size_t quarter = (bytes - (std::size_t{1} << doubling) + step - 1) / step;   // 1 to 4
    return kLinearClasses + (doubling - kFirstDoubling) * kClassesPerDoubling + quarter - 1;
}

constexpr std::size_t BytesOfClass(std::size_t sizeClass)
{
    if (sizeClass < kLinearClasses)
        return (sizeClass + 1) * kLinearStep;
    const std::size_t doubling = (sizeClass - kLinearClasses) / kClassesPerDoubling + kFirstDoubling;
    const std::size_t quarter = (sizeClass - kLinearClasses) % kClassesPerDoubling + 1;
    return (std::size_t{1} << doubling) + quarter * (std::size_t{1} << (doubling - 2));
}

constexpr std::size_t kClasses = ClassOf(kLargestSlabBlock) + 1;
static_assert(BytesOfClass(ClassOf(kLargestSlabBlock)) == kLargestSlabBlock);

class SlabPool
{
public:
    void* Take(std::size_t sizeClass)
    {
        const std::size_t bytes = BytesOfClass(sizeClass);
        std::lock_guard<std::mutex> lock(m_mutex);
        if (FreeBlock* block = m_free[sizeClass]) {
            platform::UnpoisonMemory(block, bytes);
            m_free[sizeClass] = block->next;
            return block;
        }
        if (static_cast<std::size_t>(m_slabEnd - m_next) < bytes) {
            // The rest of the slab is too small for this block; it stays unused.
            m_next = static_cast<char*>(TakeHugePages(kSlabBytes));
            m_slabEnd = m_next + kSlabBytes;
            platform::PoisonMemory(m_next, kSlabBytes);
        }
        void* block = m_next;
        m_next += bytes;
        platform::UnpoisonMemory(block, bytes);
        return block;
    }

    void GiveBack(void* block, std::size_t sizeClass) noexcept
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = m_free[sizeClass];
        m_free[sizeClass] = freed;
        platform::PoisonMemory(block, BytesOfClass(sizeClass));
    }

private:
    struct FreeBlock
    {
        FreeBlock* next;
    };

    std::mutex m_mutex;
    std::array<FreeBlock*, kClasses> m_free{};
    char* m_next = nullptr;
    char* m_slabEnd = nullptr;
};

SlabPool& Pool()
{
    // Never destroyed: records of files still loaded give their blocks back at exit.
    static SlabPool* pool = new SlabPool;
    return *pool;
}

} // namespace

void* TakeRecordBlock(std::size_t bytes, std::size_t* granted)
{
    if (bytes > kLargestSlabBlock) {
        *granted = bytes;
        return HugePageAllocator<char>().allocate(bytes);
    }
    const std::size_t sizeClass = ClassOf(bytes == 0 ? 1 : bytes);
    *granted = BytesOfClass(sizeClass);
    return Pool().Take(sizeClass);
}

void GiveBackRecordBlock(void* block, std::size_t granted) noexcept
{
    if (!block)
        return;
    if (granted > kLargestSlabBlock)
        HugePageAllocator<char>().deallocate(static_cast<char*>(block), granted);
    else
        Pool().GiveBack(block, ClassOf(granted));
}

} // namespace objfile
