#include "diagram/OBJROOMS.h"

#include "platform/poison.h"

#include <algorithm>
#include <bit>
#include <functional>
#include <mutex>
#include <new>
#include <sys/single_threaded.h>
#include <thread>

namespace {

constexpr std::size_t kSlabsPerChunk = 16;   // slabs are carved from the heap 1 MiB at a time
constexpr std::size_t kMaskBits = 64;

} // namespace

// A slab starts with this header; its rooms follow. A set bit in freeRooms marks a free room.
struct SK_RoomPool::Slab
{
    static constexpr std::size_t kMaskWords = 16;
    static constexpr std::size_t kMostRooms = kMaskWords * kMaskBits;

    std::uint64_t freeRooms[kMaskWords];
    std::uint32_t freeCount;
    std::uint32_t firstFreeWord;   // no free room in the words before it
    std::uint32_t roomBytes;
    std::uint32_t rooms;
    std::size_t index;   // in its room size's slabs

    static constexpr std::size_t HeaderBytes() { return (sizeof(Slab) + 63) / 64 * 64; }
    static std::size_t RoomsOf(std::size_t roomBytes)
    {
        return std::min(kMostRooms, (kSlabBytes - HeaderBytes()) / roomBytes);
    }
    static Slab* Of(void* room)
    {
        return reinterpret_cast<Slab*>(reinterpret_cast<std::uintptr_t>(room) & ~(std::uintptr_t{kSlabBytes} - 1));
    }
    std::byte* FirstRoom() { return reinterpret_cast<std::byte*>(this) + HeaderBytes(); }
};

SK_RoomPool::~SK_RoomPool()
{
    for (void* chunk : m_chunks) {
        platform::UnpoisonMemory(chunk, kSlabBytes * kSlabsPerChunk);
        ::operator delete(chunk, std::align_val_t{kSlabBytes});
    }
}

// A process that has one thread cannot start another while that thread is in here, so the lock
// is not needed; unlock's store then leaves it free as it was.
inline void SK_RoomPool::SpinLock::lock() noexcept
{
    if (!__libc_single_threaded)
        Acquire();
}

void SK_RoomPool::SpinLock::Acquire() noexcept
{
    while (m_held.exchange(true, std::memory_order_acquire)) {
        while (m_held.load(std::memory_order_relaxed))
            std::this_thread::yield();
    }
}

void* SK_RoomPool::Take(std::size_t bytes)
{
    const std::size_t sizeIndex = SizeIndexOf(bytes);
    RoomSize& size = m_sizes[sizeIndex];
    // Alone in the process, the next room of the run needs no lock; every other case goes
    // through the locked path, so that the common one keeps nothing across a call.
    if (__libc_single_threaded && size.runNext != size.runEnd) [[likely]] {
        std::byte* taken = size.runNext;
        const std::size_t roomBytes = (sizeIndex + 1) * kRoomStep;
        size.runNext = taken + roomBytes;
        platform::UnpoisonMemory(taken, roomBytes);
        return taken;
    }
    return TakeLocked(size, (sizeIndex + 1) * kRoomStep);
}

void* SK_RoomPool::TakeLocked(RoomSize& size, std::size_t roomBytes)
{
    std::lock_guard<SpinLock> lock(m_lock);
    if (size.runNext == size.runEnd)
        return TakeNewRun(size, roomBytes);
    std::byte* taken = size.runNext;
    size.runNext = taken + roomBytes;
    platform::UnpoisonMemory(taken, roomBytes);
    return taken;
}

void SK_RoomPool::GiveBack(void* room) noexcept
{
    if (!room)
        return;
    Slab* slab = Slab::Of(room);
    const std::size_t roomBytes = slab->roomBytes;   // fixed while the pool lives
    const auto at = static_cast<std::size_t>(static_cast<std::byte*>(room) - slab->FirstRoom()) / roomBytes;
    const auto wordIndex = static_cast<std::uint32_t>(at / kMaskBits);
    std::lock_guard<SpinLock> lock(m_lock);
    platform::PoisonMemory(room, roomBytes);
    RoomSize& size = m_sizes[roomBytes / kRoomStep - 1];
    // A room below the run is the lowest free room now: the run goes back to the bitmaps.
    if (size.runNext != size.runEnd && std::less<void*>()(room, size.runNext))
        ReturnRun(size, roomBytes);
    slab->freeRooms[wordIndex] |= std::uint64_t{1} << (at % kMaskBits);
    ++slab->freeCount;
    slab->firstFreeWord = std::min(slab->firstFreeWord, wordIndex);
    if (!size.firstWithRoom || std::less<Slab*>()(slab, size.firstWithRoom))
        size.firstWithRoom = slab;
}

// Claims the free rooms next to the lowest one in its bitmap word as the new run and takes the
// first of them.
void* SK_RoomPool::TakeNewRun(RoomSize& size, std::size_t roomBytes)
{
    Slab* slab = size.firstWithRoom;
    if (!slab || slab->freeCount == 0)
        slab = SlabWithRoom(size, roomBytes);
    std::uint64_t* word = slab->freeRooms + slab->firstFreeWord;
    while (*word == 0)
        ++word;
    const auto wordIndex = static_cast<std::size_t>(word - slab->freeRooms);
    slab->firstFreeWord = static_cast<std::uint32_t>(wordIndex);
    const auto first = static_cast<unsigned>(std::countr_zero(*word));
    const auto count = static_cast<unsigned>(std::countr_one(*word >> first));
    *word &= count == kMaskBits ? 0 : ~(((std::uint64_t{1} << count) - 1) << first);
    slab->freeCount -= count;
    std::byte* taken = slab->FirstRoom() + (wordIndex * kMaskBits + first) * roomBytes;
    size.runSlab = slab;
    size.runNext = taken + roomBytes;
    size.runEnd = taken + count * roomBytes;
    platform::UnpoisonMemory(taken, roomBytes);
    return taken;
}

// Marks the rooms of the run free in their slab's bitmap again.
void SK_RoomPool::ReturnRun(RoomSize& size, std::size_t roomBytes) noexcept
{
    Slab* slab = size.runSlab;
    for (std::byte* room = size.runNext; room != size.runEnd; room += roomBytes) {
        const auto at = static_cast<std::size_t>(room - slab->FirstRoom()) / roomBytes;
        slab->freeRooms[at / kMaskBits] |= std::uint64_t{1} << (at % kMaskBits);
        ++slab->freeCount;
        slab->firstFreeWord = std::min(slab->firstFreeWord, static_cast<std::uint32_t>(at / kMaskBits));
    }
    if (!size.firstWithRoom || std::less<Slab*>()(slab, size.firstWithRoom))
        size.firstWithRoom = slab;
    size.runNext = size.runEnd = nullptr;
    size.runSlab = nullptr;
}

std::size_t SK_RoomPool::HeldBytes() const
{
    std::lock_guard<SpinLock> lock(m_lock);
    return m_chunks.size() * kSlabsPerChunk * kSlabBytes;
}

// The slab of lowest address with a free room, a new one when every slab is full.
SK_RoomPool::Slab* SK_RoomPool::SlabWithRoom(RoomSize& size, std::size_t roomBytes)
{
    for (std::size_t i = size.firstWithRoom ? size.firstWithRoom->index : 0; i < size.slabs.size(); ++i) {
        if (size.slabs[i]->freeCount > 0)
            return size.firstWithRoom = size.slabs[i];
    }
    return size.firstWithRoom = AddSlab(size, roomBytes);
}

SK_RoomPool::Slab* SK_RoomPool::AddSlab(RoomSize& size, std::size_t roomBytes)
{
    static_assert(Slab::HeaderBytes() + kSmallestRoom * Slab::kMostRooms >= kSlabBytes,
                  "a slab of the smallest rooms has a bit for each room");
    // Room for the new slab's place is made first, so that a failure leaves the pool as it was.
    size.slabs.reserve(size.slabs.size() + 1);
    auto* slab = ::new (TakeSpareSlab()) Slab{};
    slab->roomBytes = static_cast<std::uint32_t>(roomBytes);
    slab->rooms = static_cast<std::uint32_t>(Slab::RoomsOf(roomBytes));
    slab->freeCount = slab->rooms;
    for (std::size_t room = 0; room < slab->rooms; ++room)
        slab->freeRooms[room / kMaskBits] |= std::uint64_t{1} << (room % kMaskBits);
    platform::PoisonMemory(slab->FirstRoom(), kSlabBytes - Slab::HeaderBytes());

    // The slabs of a size stay in address order, so that the lowest free room is taken first.
    const auto place = std::upper_bound(size.slabs.begin(), size.slabs.end(), slab, std::less<Slab*>());
    const auto at = static_cast<std::size_t>(place - size.slabs.begin());
    size.slabs.insert(place, slab);
    for (std::size_t i = at; i < size.slabs.size(); ++i)
        size.slabs[i]->index = i;
    return slab;
}

void* SK_RoomPool::TakeSpareSlab()
{
    if (m_spareSlabs.empty()) {
        m_chunks.reserve(m_chunks.size() + 1);
        m_spareSlabs.reserve(kSlabsPerChunk);
        auto* chunk = static_cast<std::byte*>(::operator new(kSlabBytes * kSlabsPerChunk, std::align_val_t{kSlabBytes}));
        m_chunks.push_back(chunk);
        // Handed out from the chunk's start.
        for (std::size_t i = kSlabsPerChunk; i-- > 0;)
            m_spareSlabs.push_back(chunk + i * kSlabBytes);
    }
    void* slab = m_spareSlabs.back();
    m_spareSlabs.pop_back();
    return slab;
}

namespace {

// Sanitized builds take objects from the heap, so that one left behind is reported with its stack.
constexpr bool kObjectsFromRooms = !platform::kAddressSanitizer;

// Never destroyed: objects still alive at exit give their rooms back after static destructors.
// Made before any code runs, so that taking a room needs no check that the pool exists.
union ObjectRooms
{
    constexpr ObjectRooms() : pool() {}
    ~ObjectRooms() {}
    SK_RoomPool pool;
};
constinit ObjectRooms g_objectRooms;

} // namespace

void* sk_take_object_memory(std::size_t bytes)
{
    if (!kObjectsFromRooms || bytes > SK_RoomPool::kLargestRoom)
        return ::operator new(bytes);
    return g_objectRooms.pool.Take(bytes);
}

void sk_give_back_object_memory(void* block, std::size_t bytes) noexcept
{
    if (!kObjectsFromRooms || bytes > SK_RoomPool::kLargestRoom)
        ::operator delete(block);
    else
        g_objectRooms.pool.GiveBack(block);
}
