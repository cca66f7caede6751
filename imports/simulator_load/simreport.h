// A simulator report in our XML form (README.md): its simulator and units, the process file its
// sections of blocks make, and its streams. Reading checks every bound before anything is kept.
#pragma once

#include "imports/object_file/object_records.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace simload {

// Bounds of a report; a report past any of them is refused.
inline constexpr std::size_t kMaxReportBytes = 64u * 1024u * 1024u;
inline constexpr std::size_t kMaxSections = 1000;
inline constexpr std::size_t kMaxBlocks = 100000;
inline constexpr std::size_t kMaxStreams = 100000;
inline constexpr std::size_t kMaxValuesPerBlock = 200;   // and per stream
inline constexpr std::size_t kMaxNameBytes = 511;
inline constexpr std::size_t kMaxValueBytes = 4095;

struct StreamValue
{
    std::string name;
    std::string number;
    std::string unit;   // empty: none
};

struct Stream
{
    std::string name;
    std::string fromBlock;   // empty: a feed
    std::string toBlock;     // empty: a product
    std::string utility;     // the utility it carries; empty: a process stream
    std::vector<StreamValue> values;
};

struct Report
{
    std::string simulator;
    std::string units;
    // The records of the process file the report makes (README.md), in the file's order.
    objfile::RecordSet process;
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
