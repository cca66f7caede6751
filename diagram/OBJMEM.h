// Where components and graphics live: their classes, and the arrays they own, take their memory
// here (see OBJROOMS.h).
#pragma once

#include "platform/wintypes.h"

#include <cstddef>
#include <new>
#include <vector>

// Memory for one object of bytes, from the pool's rooms (up to SK_RoomPool::kLargestRoom bytes)
// or the heap. Thread-safe; raises std::bad_alloc when no memory is left.
void* sk_take_object_memory(std::size_t bytes);
// Gives back a block of sk_take_object_memory, named by the same size.
void sk_give_back_object_memory(void* block, std::size_t bytes) noexcept;

// The same memory for the arrays a component or graphic owns, so that they lie beside it.
template <class T>
struct SK_ObjectAllocator
{
    using value_type = T;

    SK_ObjectAllocator() = default;
    template <class U>
    SK_ObjectAllocator(const SK_ObjectAllocator<U>&) noexcept
    {
    }

    T* allocate(std::size_t count)
    {
        if (count > static_cast<std::size_t>(-1) / sizeof(T))
            throw std::bad_array_new_length();
        return static_cast<T*>(sk_take_object_memory(count * sizeof(T)));
    }
    void deallocate(T* values, std::size_t count) noexcept { sk_give_back_object_memory(values, count * sizeof(T)); }

    friend bool operator==(const SK_ObjectAllocator&, const SK_ObjectAllocator&) { return true; }
};

// The points of a vertex graphic.
using SK_PointList = std::vector<POINT, SK_ObjectAllocator<POINT>>;
