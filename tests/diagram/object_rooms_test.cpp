// Components and graphics take their memory from a pool of rooms that reuses the free room of
// lowest address first and keeps its slabs. These tests run pools of their own: rooms of every
// size stay apart, freed rooms come back lowest address first whatever order they were freed in,
// the pool holds no more than the most it lent at once, and threads share it safely.
#include "diagram/OBJROOMS.h"

#include "platform/poison.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <cstring>
#include <random>
#include <set>
#include <thread>
#include <vector>

namespace {

struct Room
{
    unsigned char* bytes = nullptr;
    std::size_t size = 0;
    unsigned char fill = 0;
};

Room TakeFilled(SK_RoomPool& pool, std::size_t size, unsigned char fill)
{
    Room room{static_cast<unsigned char*>(pool.Take(size)), size, fill};
    std::memset(room.bytes, fill, size);
    return room;
}

bool StillFilled(const Room& room)
{
    return std::all_of(room.bytes, room.bytes + room.size, [&](unsigned char b) { return b == room.fill; });
}

std::vector<void*> TakeMany(SK_RoomPool& pool, std::size_t count, std::size_t bytes)
{
    std::vector<void*> rooms;
    for (std::size_t i = 0; i < count; ++i)
        rooms.push_back(pool.Take(bytes));
    return rooms;
}

TEST(ObjectRooms, RoomsOfEverySizeHoldTheirBytesApart)
{
    SK_RoomPool pool;
    // The smallest sizes, the steps between sizes, the largest room; enough of each for two slabs.
    const std::size_t sizes[] = {1, 63, 64, 65, 200, 208, 209, 1023, 1024};
    std::vector<Room> rooms;
    unsigned char fill = 1;
    for (const std::size_t size : sizes) {
        const std::size_t count = 2 * SK_RoomPool::kSlabBytes / std::max(size, SK_RoomPool::kSmallestRoom) + 3;
        for (std::size_t i = 0; i < count; ++i) {
            rooms.push_back(TakeFilled(pool, size, fill));
            fill = static_cast<unsigned char>(fill % 250 + 1);
        }
    }
    for (const Room& room : rooms)
        ASSERT_TRUE(StillFilled(room)) << "a room of " << room.size << " bytes was overwritten";
    // Every other room given back and taken again leaves the others whole.
    for (std::size_t i = 0; i < rooms.size(); i += 2) {
        pool.GiveBack(rooms[i].bytes);
        rooms[i] = TakeFilled(pool, rooms[i].size, static_cast<unsigned char>(~rooms[i].fill));
    }
    for (const Room& room : rooms)
        ASSERT_TRUE(StillFilled(room)) << "a room of " << room.size << " bytes was overwritten";
    for (const Room& room : rooms)
        pool.GiveBack(room.bytes);
}

TEST(ObjectRooms, FreedRoomsComeBackLowestAddressFirst)
{
    SK_RoomPool pool;
    // Several slabs' worth, freed in a shuffled order, as a closed diagram frees its objects.
    std::vector<void*> rooms = TakeMany(pool, 1500, 200);
    std::vector<void*> freed(rooms.begin() + 100, rooms.end());
    std::shuffle(freed.begin(), freed.end(), std::mt19937(7));
    for (void* room : freed)
        pool.GiveBack(room);

    std::vector<void*> again = TakeMany(pool, freed.size(), 200);
    std::sort(freed.begin(), freed.end());
    EXPECT_EQ(again, freed) << "the freed rooms are taken again in address order";
    for (void* room : rooms)
        pool.GiveBack(room);
}

TEST(ObjectRooms, EveryRoomTakenIsTheLowestFreeOne)
{
    // Takes and gives back at random: no room is lent twice, and a room taken is never above a
    // room given back and not yet taken again.
    SK_RoomPool pool;
    std::mt19937 random(11);
    std::set<void*> lent, givenBack;
    for (int step = 0; step < 20000; ++step) {
        if (lent.empty() || random() % 5 < 3) {
            void* room = pool.Take(160);
            ASSERT_TRUE(lent.insert(room).second) << "a room lent twice";
            if (!givenBack.empty()) {
                ASSERT_FALSE(std::less<void*>()(*givenBack.begin(), room)) << "a lower free room was passed over";
            }
            givenBack.erase(room);
        } else {
            auto it = lent.begin();
            std::advance(it, static_cast<long>(random() % lent.size()));
            pool.GiveBack(*it);
            givenBack.insert(*it);
            lent.erase(it);
        }
    }
    for (void* room : lent)
        pool.GiveBack(room);
}

TEST(ObjectRooms, ThePoolHoldsTheMostItLentAtOnce)
{
    SK_RoomPool pool;
    std::vector<void*> rooms = TakeMany(pool, 3000, 300);
    const std::size_t held = pool.HeldBytes();
    EXPECT_GE(held, 3000u * 300u);
    for (int round = 0; round < 5; ++round) {
        for (void* room : rooms)
            pool.GiveBack(room);
        rooms = TakeMany(pool, 3000, 300);
    }
    EXPECT_EQ(pool.HeldBytes(), held);
    for (void* room : rooms)
        pool.GiveBack(room);
}

TEST(ObjectRooms, ThreadsShareThePool)
{
    SK_RoomPool pool;
    std::vector<std::thread> threads;
    std::vector<int> overwritten(4, 0);
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&pool, &overwritten, t] {
            for (int round = 0; round < 20; ++round) {
                std::vector<Room> rooms;
                for (int i = 0; i < 200; ++i)
                    rooms.push_back(TakeFilled(pool, 96 + 16 * (i % 4), static_cast<unsigned char>(t * 50 + round)));
                for (const Room& room : rooms) {
                    overwritten[t] += StillFilled(room) ? 0 : 1;
                    pool.GiveBack(room.bytes);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_EQ(overwritten[t], 0) << "thread " << t;
}

#ifdef VELMAR_ADDRESS_SANITIZER
TEST(ObjectRooms, AFreeRoomIsPoisoned)
{
    SK_RoomPool pool;
    auto* room = static_cast<char*>(pool.Take(200));
    EXPECT_FALSE(__asan_region_is_poisoned(room, 200));
    pool.GiveBack(room);
    EXPECT_TRUE(__asan_address_is_poisoned(room));
    EXPECT_TRUE(__asan_address_is_poisoned(room + 199));
}
#endif

} // namespace
