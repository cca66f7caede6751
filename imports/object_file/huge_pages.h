// Memory for the store's large blocks (the records of a file, the tables that find them, the bytes
// of records) taken in huge pages where the system gives them.
//
// A large project touches a few hundred megabytes for the first time, and each first touch of a
// page costs a fault; on a virtual machine a fault can cost as much as the work done on the page.
// Memory taken straight from the system and advised for transparent huge pages is faulted in two
// megabytes at a time instead of four kilobytes. Where the system has no huge pages (or they are
// off) the same memory is plain pages and works the same.
#pragma once

#include <cstddef>
#include <memory>
#include <new>

namespace objfile {

// Blocks of at least this many bytes come from the system in huge pages; smaller ones from the heap.
inline constexpr std::size_t kHugePageBlockBytes = 2u << 20;

// A block of the system's memory, zero-filled, advised for huge pages; its size is rounded up to a
// whole number of huge pages, and it starts on a huge-page boundary. Throws std::bad_alloc.
void* TakeHugePages(std::size_t bytes);
// Gives back a block of TakeHugePages, named by the same size.
void GiveBackHugePages(void* block, std::size_t bytes) noexcept;

// An allocator for the standard containers: large blocks from TakeHugePages, others from the heap.
// It holds no state, so containers using it move and swap as with the standard one.
template <typename T>
struct HugePageAllocator
{
    using value_type = T;

    HugePageAllocator() = default;
    template <typename U>
    HugePageAllocator(const HugePageAllocator<U>&) noexcept {}

    T* allocate(std::size_t count)
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kHugePageBlockBytes)
            return static_cast<T*>(TakeHugePages(bytes));
        return std::allocator<T>().allocate(count);
    }

    void deallocate(T* block, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kHugePageBlockBytes)
            GiveBackHugePages(block, bytes);
        else
            std::allocator<T>().deallocate(block, count);
    }

    template <typename U>
    bool operator==(const HugePageAllocator<U>&) const noexcept { return true; }
};

} // namespace objfile
