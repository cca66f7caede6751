// A simulator report in our XML form (README.md): its simulator and units, its sections of
// blocks with their values, and its streams. Reading checks every bound before anything is kept.
#pragma once

#include <cstddef>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace simload {

// Bounds of a report; a report past any of them is refused.
inline constexpr std::size_t kMaxReportBytes = 64u * 1024u * 1024u;
inline constexpr std::size_t kMaxSections = 1000;
inline constexpr std::size_t kMaxBlocks = 100000;
inline constexpr std::size_t kMaxStreams = 100000;
inline constexpr std::size_t kMaxValuesPerBlock = 200;
inline constexpr std::size_t kMaxNameBytes = 511;
inline constexpr std::size_t kMaxValueBytes = 4095;

struct BlockValue
{
    std::string name;
    std::string number;
    std::string unit;   // empty: none
};

struct Block
{
    std::string name;
    std::string model;
    std::string displayName;   // empty: none
    bool hidden = false;
    // Where the block's values lie in its section's values.
    std::size_t firstValue = 0;
    std::size_t valueCount = 0;
};

struct Section
{
    std::string name;   // empty: the blocks outside any section
    std::vector<Block> blocks;
    // The values of all its blocks, block after block: one piece of memory for them all.
    std::vector<BlockValue> values;

    std::span<const BlockValue> ValuesOf(const Block& block) const
    {
        return std::span<const BlockValue>(values).subspan(block.firstValue, block.valueCount);
    }
};

struct Stream
{
    std::string name;
    std::string fromBlock;   // empty: a feed
    std::string toBlock;     // empty: a product
};

struct Report
{
    std::string simulator;
    std::string units;
    std::vector<Section> sections;
    std::vector<Stream> streams;
};

// Why a report was refused: the line (0 when none applies) and the reason.
struct ReportFault
{
    int line = 0;
    std::string reason;
};

// Fills *report and answers true, or answers false with the fault (the report then holds
// nothing that may be used).
bool ParseReport(std::string_view text, Report* report, ReportFault* fault);

// "<file>, line <n>: <reason>" (no line part for line 0).
std::string DescribeFault(std::string_view file, const ReportFault& fault);

} // namespace simload
