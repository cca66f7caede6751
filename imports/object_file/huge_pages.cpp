#include "imports/object_file/huge_pages.h"

#include <cstdint>
#include <sys/mman.h>

#if defined(__SANITIZE_ADDRESS__)
#define OBJFILE_LEAK_CHECKED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(leak_sanitizer)
#define OBJFILE_LEAK_CHECKED 1
#endif
#endif
#ifdef OBJFILE_LEAK_CHECKED
#include <sanitizer/lsan_interface.h>
#endif

namespace objfile {
namespace {

std::size_t RoundedToHugePages(std::size_t bytes)
{
    return (bytes + kHugePageBlockBytes - 1) / kHugePageBlockBytes * kHugePageBlockBytes;
}

} // namespace

void* TakeHugePages(std::size_t bytes)
{
    const std::size_t size = RoundedToHugePages(bytes);
    // A huge page must start on its own boundary, which a mapping need not: a mapping one huge
    // page larger always holds an aligned block, and the rest of it is given back at once.
    const std::size_t mapped = size + kHugePageBlockBytes;
    void* start = ::mmap(nullptr, mapped, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (start == MAP_FAILED)
        throw std::bad_alloc();
    const auto first = reinterpret_cast<std::uintptr_t>(start);
    const std::uintptr_t aligned = (first + kHugePageBlockBytes - 1) & ~(std::uintptr_t{kHugePageBlockBytes} - 1);
    if (aligned > first)
        ::munmap(start, aligned - first);
    if (const std::size_t after = first + mapped - (aligned + size))
        ::munmap(reinterpret_cast<void*>(aligned + size), after);
    void* block = reinterpret_cast<void*>(aligned);
#ifdef OBJFILE_LEAK_CHECKED
    // The leak checker looks for pointers to heap blocks in the heap and the stacks only: objects
    // kept here (records and their names) would look lost without it.
    __lsan_register_root_region(block, size);
#endif
#ifdef MADV_HUGEPAGE
    ::madvise(block, size, MADV_HUGEPAGE);   // only advice: without huge pages the block still serves
#endif
    return block;
}

void GiveBackHugePages(void* block, std::size_t bytes) noexcept
{
    if (!block)
        return;
#ifdef OBJFILE_LEAK_CHECKED
    __lsan_unregister_root_region(block, RoundedToHugePages(bytes));
#endif
    ::munmap(block, RoundedToHugePages(bytes));
}

} // namespace objfile
