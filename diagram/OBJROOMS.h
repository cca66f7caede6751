// The memory of components, graphics and the point lists they own: rooms of a few fixed sizes in
// slabs that the process keeps, handed out lowest address first.
//
// A diagram makes two heap blocks of a few hundred bytes for each of its components, and a
// document read after another one was closed takes them from the heap's slow path, as closing
// merged the old blocks into large free ones. Rooms come instead from slabs of 64 KiB, one size of
// room to a slab; a free room is marked in its slab's bitmap, and the next room taken is the free
// one of lowest address in the slab of lowest address (the free rooms next to it are claimed with
// it as a run, each then taken by moving a pointer). So a document read after another one
// lies in memory in the order it is read, over the memory the old one left, whatever order that
// one was freed in. Slabs are kept for the life of the process: the rooms stay at the most the
// diagrams held at once, ready for the next file, as the heap's memory would.
//
// Builds with AddressSanitizer take the blocks from the heap instead, so that a component or
// graphic left behind is reported as a leak with the stack that made it; the pool itself is
// tested there through pools of its own, whose free rooms are poisoned.
#pragma once

#include "diagram/OBJMEM.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

class SK_RoomPool
{
public:
    static constexpr std::size_t kSlabBytes = 64 * 1024;
    static constexpr std::size_t kRoomStep = 16;        // room sizes are multiples of it
    static constexpr std::size_t kSmallestRoom = 64;    // fewer bytes take a room of this size
    static constexpr std::size_t kLargestRoom = 1024;   // more bytes come from the heap

    constexpr SK_RoomPool() = default;
    SK_RoomPool(const SK_RoomPool&) = delete;
    SK_RoomPool& operator=(const SK_RoomPool&) = delete;
    // Frees the slabs; every room must have been given back.
    ~SK_RoomPool();

    // A room of at least bytes (at most kLargestRoom), the free one of lowest address.
    void* Take(std::size_t bytes);
    // Gives back a room of Take (its slab knows its size).
    void GiveBack(void* room) noexcept;

    // The bytes of the slabs the pool holds.
    std::size_t HeldBytes() const;

private:
    struct Slab;
    struct RoomSize
    {
        std::vector<Slab*> slabs;        // in address order
        Slab* firstWithRoom = nullptr;   // no slab before it has a free room; null before the first
        // The run: free rooms next to each other, the lowest free ones of this size, claimed from
        // their slab's bitmap at once so that each is taken by moving a pointer.
        std::byte* runNext = nullptr;
        std::byte* runEnd = nullptr;
        Slab* runSlab = nullptr;
    };
    static constexpr std::size_t kRoomSizes = kLargestRoom / kRoomStep;

    // Taking and giving back a room are a few dozen instructions, so the lock costs more than
    // the work: while the process has one thread it is not taken at all (as the heap does), and
    // with more it spins rather than sleeps.
    class SpinLock
    {
    public:
        void lock() noexcept;
        void unlock() noexcept { m_held.store(false, std::memory_order_release); }

    private:
        void Acquire() noexcept;

        std::atomic<bool> m_held{false};
    };

    static constexpr std::size_t SizeIndexOf(std::size_t bytes)
    {
        return ((bytes < kSmallestRoom ? kSmallestRoom : bytes) + kRoomStep - 1) / kRoomStep - 1;
    }
    void* TakeLocked(RoomSize& size, std::size_t roomBytes);
    // Under the lock.
    void* TakeNewRun(RoomSize& size, std::size_t roomBytes);
    void ReturnRun(RoomSize& size, std::size_t roomBytes) noexcept;
    Slab* SlabWithRoom(RoomSize& size, std::size_t roomBytes);
    Slab* AddSlab(RoomSize& size, std::size_t roomBytes);
    void* TakeSpareSlab();

    mutable SpinLock m_lock;
    RoomSize m_sizes[kRoomSizes];
    std::vector<void*> m_chunks;   // the heap blocks the slabs were carved from
    std::vector<void*> m_spareSlabs;
};
