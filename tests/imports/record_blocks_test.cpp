// Records keep their bytes in blocks of a pool of their own, and their lists and tables in huge
// pages when large. These tests fill blocks of every size class to their last byte and check that
// none overlaps another, and that records and record sets too large for the small blocks and the
// heap still keep every slot.
#include "imports/object_file/object_records.h"
#include "imports/object_file/object_text_format.h"
#include "imports/object_file/record_blocks.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

using objfile::GiveBackRecordBlock;
using objfile::Record;
using objfile::RecordSet;
using objfile::TakeRecordBlock;

struct TakenBlock
{
    char* bytes = nullptr;
    std::size_t granted = 0;
    char fill = 0;
};

TakenBlock TakeFilled(std::size_t size, char fill)
{
    TakenBlock block;
    block.bytes = static_cast<char*>(TakeRecordBlock(size, &block.granted));
    block.fill = fill;
    std::memset(block.bytes, fill, block.granted);
    return block;
}

bool StillFilled(const TakenBlock& block)
{
    for (std::size_t i = 0; i < block.granted; ++i)
        if (block.bytes[i] != block.fill)
            return false;
    return true;
}

TEST(RecordBlocks, BlocksOfEverySizeHoldTheirBytesApart)
{
    // Sizes at and around each kind of edge: the first sizes, the step to quarters of a doubling,
    // the heap's own large-block edge, the largest pooled block and the huge-page blocks past it.
    const std::size_t sizes[] = {1, 15, 16, 17, 63, 64, 65, 80, 81, 100, 1000, 1008, 1025, 4096, 65535, 65536, 65537, 3u << 20};
    std::vector<TakenBlock> blocks;
    char fill = 1;
    for (const std::size_t size : sizes) {
        for (int i = 0; i < (size > 65536 ? 2 : 40); ++i) {
            blocks.push_back(TakeFilled(size, fill++));
            EXPECT_GE(blocks.back().granted, size);
            EXPECT_LE(blocks.back().granted, size + size / 4 + 16) << "a block too large for " << size;
        }
    }
    for (const TakenBlock& block : blocks)
        ASSERT_TRUE(StillFilled(block)) << "a block of " << block.granted << " bytes was overwritten";
    // Every other block given back and taken again (the freed ones serve again) leaves the others whole.
    for (std::size_t i = 0; i < blocks.size(); i += 2) {
        GiveBackRecordBlock(blocks[i].bytes, blocks[i].granted);
        blocks[i] = TakeFilled(blocks[i].granted, static_cast<char>(~blocks[i].fill));
    }
    for (const TakenBlock& block : blocks)
        ASSERT_TRUE(StillFilled(block)) << "a block of " << block.granted << " bytes was overwritten";
    for (const TakenBlock& block : blocks)
        GiveBackRecordBlock(block.bytes, block.granted);
}

TEST(RecordBlocks, AGivenBackBlockServesTheNextBlockOfItsSize)
{
    // The pool holds no more than its records held at once: a freed block is taken again.
    std::size_t granted = 0;
    void* first = TakeRecordBlock(700, &granted);
    GiveBackRecordBlock(first, granted);
    std::size_t again = 0;
    void* second = TakeRecordBlock(granted - 1, &again);
    EXPECT_EQ(second, first);
    EXPECT_EQ(again, granted);
    GiveBackRecordBlock(second, again);
}

TEST(RecordBlocks, ThreadsTakeAndGiveBackAtOnce)
{
    auto work = [](char fill) {
        std::vector<TakenBlock> held;
        bool whole = true;
        for (int i = 0; i < 3000; ++i) {
            held.push_back(TakeFilled(16 + (i * 37) % 2000, fill));
            if (i % 3 == 2) {
                whole = whole && StillFilled(held.front());
                GiveBackRecordBlock(held.front().bytes, held.front().granted);
                held.erase(held.begin());
            }
        }
        for (const TakenBlock& block : held) {
            whole = whole && StillFilled(block);
            GiveBackRecordBlock(block.bytes, block.granted);
        }
        return whole;
    };
    bool whole[4] = {};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t)
        threads.emplace_back([&, t] { whole[t] = work(static_cast<char>('a' + t)); });
    for (std::thread& thread : threads)
        thread.join();
    for (int t = 0; t < 4; ++t)
        EXPECT_TRUE(whole[t]) << "thread " << t;
}

TEST(RecordBlocks, ARecordOfMegabytesKeepsEverySlotThroughCopiesAndRemovals)
{
    // Its lines pass the largest pooled block and then a huge page; its places do too.
    Record record("big");
    const std::string value(48, 'v');
    constexpr int kSlots = 50000;
    for (int i = 0; i < kSlots; ++i)
        record.SetSlot("slot " + std::to_string(i), "c", value + std::to_string(i));
    ASSERT_GT(record.LineBytes(), std::size_t{2} << 20);
    Record copy = record;
    EXPECT_TRUE(copy == record);
    for (int i = 0; i < kSlots; i += 1000)
        ASSERT_TRUE(copy.RemoveSlot("slot " + std::to_string(i)));
    EXPECT_EQ(copy.SlotCount(), std::size_t{kSlots - kSlots / 1000});
    EXPECT_EQ(copy.FindSlot("slot 49999")->value, value + "49999");
    EXPECT_FALSE(copy.FindSlot("slot 49000"));
    EXPECT_EQ(record.FindSlot("slot 49000")->value, value + "49000") << "the copy's removals reach the original";
}

TEST(RecordBlocks, ASetOfManyRecordsReadsBackWhatItWrote)
{
    // The records' list grows from the heap into huge pages and moves between them.
    RecordSet set;
    constexpr int kRecords = 30000;
    for (int i = 0; i < kRecords; ++i)
        set.Ensure("record " + std::to_string(i)).SetSlot("number", "c", std::to_string(i));
    RecordSet read;
    ASSERT_TRUE(objfile::ParseObjectFile(objfile::FormatObjectFile(set), &read));
    EXPECT_TRUE(read == set);
    ASSERT_TRUE(set.Remove("record 0"));
    for (int i = 1; i < kRecords; i += 997)
        ASSERT_EQ(set.Find("record " + std::to_string(i))->FindSlot("number")->value, std::to_string(i));
}

} // namespace
