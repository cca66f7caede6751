// Object-file speed against plain code doing the same work. Each "Goal/" benchmark times both
// sides in every iteration and reports their ratio (see scripts/bench.sh).
//
// The plain side keeps the same slots with the standard library (records in a hash map by name,
// each record's slots in order), makes the same bytes of them, saves them as every file of the
// program is saved (a temporary file, flushed to disk, renamed over the target, the folder
// flushed), reads them back and finds every slot by name again. Both sides wait for the disk
// alike, so the ratio shows what the object-file layer adds to the work itself. The counters also
// give the bytes alone saved and read back, with the flushes ("bytes") and without ("cached").
#include "imports/object_file/object_file.h"

#include "platform/atomicfile.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace object_file_bench {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// A fresh folder for one benchmark, removed with it.
class ScratchFolder
{
public:
    ScratchFolder()
    {
        std::string pattern = (fs::temp_directory_path() / "objfile_bench_XXXXXX").string();
        if (!::mkdtemp(pattern.data()))
            std::abort();
        m_path = pattern;
    }
    ~ScratchFolder() { fs::remove_all(m_path); }
    std::string Path(const std::string& name) const { return (m_path / name).string(); }

private:
    fs::path m_path;
};

// Slots kept by plain code: each record in a standard hash map by its name, its slots in order and
// found by their names. The text is the object file's (the layouts here need no escape).
class PlainSlots
{
public:
    void AddRecord(const std::string& record)
    {
        if (const auto [added, isNew] = m_records.try_emplace(record); isNew)
            m_order.push_back(&*added);
    }

    // A rewritten slot keeps its place; false without the record.
    bool Put(const std::string& record, const std::string& slot, const std::string& value)
    {
        const auto found = m_records.find(record);
        if (found == m_records.end())
            return false;
        for (auto& [name, held] : found->second) {
            if (name == slot) {
                held = value;
                return true;
            }
        }
        found->second.emplace_back(slot, value);
        return true;
    }

    const std::string* Get(const std::string& record, const std::string& slot) const
    {
        const auto found = m_records.find(record);
        if (found == m_records.end())
            return nullptr;
        for (const auto& [name, value] : found->second)
            if (name == slot)
                return &value;
        return nullptr;
    }

    std::string Text() const
    {
        std::string text = "tjq-object-file 1\n";
        std::size_t slots = 0;
        for (const Records::value_type* record : m_order) {
            text.append("R\t").append(record->first).push_back('\n');
            for (const auto& [name, value] : record->second) {
                text.append("S\tc\t").append(name).append("\t").append(value).push_back('\n');
                ++slots;
            }
        }
        text.append("end\t").append(std::to_string(m_order.size())).append("\t").append(std::to_string(slots));
        text.push_back('\n');
        return text;
    }

private:
    using Records = std::unordered_map<std::string, std::vector<std::pair<std::string, std::string>>>;
    Records m_records;
    std::vector<const Records::value_type*> m_order;   // the records in the order they were made
};

// One object file's slots: records of equal size, each slot with its own value.
class Layout
{
public:
    Layout(const ScratchFolder& folder, const std::string& name, int records, int slotsPerRecord)
        : m_file(folder.Path(name))
    {
        for (int r = 0; r < records; ++r)
            m_records.push_back("Component " + std::to_string(r));
        for (int s = 0; s < slotsPerRecord; ++s)
            m_slots.push_back("Design slot " + std::to_string(s));
        for (int r = 0; r < records; ++r)
            for (int s = 0; s < slotsPerRecord; ++s)
                m_values.push_back(std::to_string(r * 1000 + s) + ".25 m3/h");
    }

    std::string DiskBytes() const { return platform::ReadWholeFile(m_file + ".tjq").value_or(""); }

    // Creates the file, writes every slot, writes it back, loads it again and reads every slot.
    // Answers whether every slot read back as written.
    bool WriteAndReadBack() const
    {
        const char* file = m_file.c_str();
        _vl_af3_11(file);
        std::size_t v = 0;
        for (const std::string& record : m_records) {
            _vl_ld_20(file, record.c_str());
            for (const std::string& slot : m_slots)
                _vl_ld_13(file, record.c_str(), slot.c_str(), m_values[v++].c_str());
        }
        _vl_ld_34(file);

        std::size_t matching = 0;
        CString value;
        v = 0;
        _vl_ld_31(file);
        for (const std::string& record : m_records)
            for (const std::string& slot : m_slots)
                matching += _vl_ld_10(file, record.c_str(), slot.c_str(), value) && value == m_values[v++].c_str();
        _vl_ld_33(file);
        return matching == m_values.size();
    }

    // The same with plain code: every slot written, the text saved and read back, every slot read.
    // Answers whether every slot read back as written and the file held as many bytes as told.
    bool PlainWriteAndReadBack(const std::string& path, std::size_t fileBytes) const
    {
        const PlainSlots slots = PlainFilled();
        platform::WriteFileAtomically(path, slots.Text());
        const bool allBytes = platform::ReadWholeFile(path).value_or("").size() == fileBytes;

        std::size_t matching = 0;
        std::size_t v = 0;
        for (const std::string& record : m_records)
            for (const std::string& slot : m_slots) {
                const std::string* value = slots.Get(record, slot);
                matching += value && *value == m_values[v++];
            }
        return allBytes && matching == m_values.size();
    }

    // Plain code's slots with every slot written.
    PlainSlots PlainFilled() const
    {
        PlainSlots slots;
        std::size_t v = 0;
        for (const std::string& record : m_records) {
            slots.AddRecord(record);
            for (const std::string& slot : m_slots)
                slots.Put(record, slot, m_values[v++]);
        }
        return slots;
    }

    // Each iteration starts without the file, as a new object file does.
    void Remove() const { _vl_ld_26(m_file.c_str()); }

private:
    std::string m_file;
    std::vector<std::string> m_records;
    std::vector<std::string> m_slots;
    std::vector<std::string> m_values;
};

// The same bytes saved as one file and read back.
std::size_t PlainSaveAndReadBack(const std::string& path, const std::string& bytes)
{
    platform::WriteFileAtomically(path, bytes);
    return platform::ReadWholeFile(path).value_or("").size();
}

// The same bytes written and read back, left to the system's cache.
std::size_t CachedWriteAndReadBack(const std::string& path, const std::string& bytes)
{
    std::FILE* out = std::fopen(path.c_str(), "wb");
    std::fwrite(bytes.data(), 1, bytes.size(), out);
    std::fclose(out);
    return platform::ReadWholeFile(path).value_or("").size();
}

// Adds the time the call takes to *total.
template <typename Work>
auto Timed(double* total, Work work)
{
    const Clock::time_point start = Clock::now();
    auto result = work();
    *total += std::chrono::duration<double>(Clock::now() - start).count();
    return result;
}

// Object-file throughput as a share of plain code's, for slots in records of 20.
void SlotsInRecordsOf20(benchmark::State& state)
{
    ScratchFolder folder;
    const Layout layout(folder, "design", static_cast<int>(state.range(0)) / 20, 20);
    layout.WriteAndReadBack();
    const std::string bytes = layout.DiskBytes();
    layout.Remove();
    if (layout.PlainFilled().Text() != bytes)
        state.SkipWithError("plain code does not make the object file's bytes");
    const std::string plainFile = folder.Path("plain.bin");
    double objectSeconds = 0;
    double plainSeconds = 0;
    double bytesSeconds = 0;
    double cachedSeconds = 0;
    for (auto _ : state) {
        if (!Timed(&objectSeconds, [&] { return layout.WriteAndReadBack(); }))
            state.SkipWithError("slots did not read back as written");
        if (!Timed(&plainSeconds, [&] { return layout.PlainWriteAndReadBack(plainFile, bytes.size()); }))
            state.SkipWithError("plain slots did not read back as written");
        fs::remove(plainFile);
        benchmark::DoNotOptimize(Timed(&bytesSeconds, [&] { return PlainSaveAndReadBack(plainFile, bytes); }));
        benchmark::DoNotOptimize(Timed(&cachedSeconds, [&] { return CachedWriteAndReadBack(plainFile, bytes); }));
        layout.Remove();
        fs::remove(plainFile);
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["object_ms"] = objectSeconds / iterations * 1e3;
    state.counters["plain_ms"] = plainSeconds / iterations * 1e3;
    state.counters["bytes_ms"] = bytesSeconds / iterations * 1e3;
    state.counters["cached_ms"] = cachedSeconds / iterations * 1e3;
    state.counters["ratio_bytes"] = bytesSeconds / objectSeconds;
    state.counters["ratio_cached"] = cachedSeconds / objectSeconds;
    state.counters["ratio"] = plainSeconds / objectSeconds;
    state.counters["goal"] = 0.5;
}
BENCHMARK(SlotsInRecordsOf20)->Name("Goal/ObjectFile/SlotsInRecordsOf20")->Arg(100000)
    ->Unit(benchmark::kMillisecond)->UseRealTime();
// The same at other sizes, to show how the cost grows.
BENCHMARK(SlotsInRecordsOf20)->Name("ObjectFile/SlotsInRecordsOf20")->Arg(1000)->Arg(10000)
    ->Unit(benchmark::kMillisecond)->UseRealTime();

// Per-slot cost of one record of 30,000 slots against the same number of slots in records of 20.
void PerSlotCostOfOneLargeRecord(benchmark::State& state)
{
    constexpr int kSlots = 30000;
    ScratchFolder folder;
    const Layout large(folder, "large", 1, kSlots);
    const Layout small(folder, "small", kSlots / 20, 20);
    double largeSeconds = 0;
    double smallSeconds = 0;
    for (auto _ : state) {
        bool ok = Timed(&largeSeconds, [&] { return large.WriteAndReadBack(); });
        ok = Timed(&smallSeconds, [&] { return small.WriteAndReadBack(); }) && ok;
        if (!ok)
            state.SkipWithError("slots did not read back as written");
        large.Remove();
        small.Remove();
    }
    const double perSlot = 1e6 / static_cast<double>(state.iterations()) / kSlots;
    state.counters["large_us_per_slot"] = largeSeconds * perSlot;
    state.counters["small_us_per_slot"] = smallSeconds * perSlot;
    state.counters["ratio"] = largeSeconds / smallSeconds;
    state.counters["goal"] = 1.5;
}
BENCHMARK(PerSlotCostOfOneLargeRecord)->Name("Goal/ObjectFile/PerSlotCostOf30000SlotRecord")
    ->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace object_file_bench
