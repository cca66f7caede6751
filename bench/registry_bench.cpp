// Settings writes and reads through the registry service on hives of growing size, against
// writing the final hive once.
//
// Goal/RegistryWriteGrowth: 1,000 value writes then 10,000 reads on a user hive holding 100,
// 1,000 and 10,000 values, read once before, as in a running program. Its `ratio` is the cost per
// write at 10,000 values over the cost per write at 100 values, the writes' share of putting the
// hive on disk included (the goal: at most 2, a per-write cost that does not grow with the hive).
// Each size also reports its cost per write and per read and how the whole run compares with
// writing the final hive once as a plain atomic file write; every figure is the median of the runs.
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/registry.h"

#include "bench/median.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace registry_bench {

constexpr int kWrites = 1000;
constexpr int kReads = 10000;
const std::string kBenchKey = std::string(kVelmarProductKey) + "\\40.0\\Bench";

// A settings folder of its own for one benchmark, with the service started for the product the
// benchmark names. The benchmarks after it find the settings and the service as they were: the
// variables naming the user's folders, and the product started before, are put back.
class ScratchSettings
{
public:
    explicit ScratchSettings(const char* product)
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "velmar-bench-XXXXXX").string();
        if (!mkdtemp(pattern.data()))
            std::abort();
        m_root = pattern;
        char previousProduct[64] = {};
        if (VlRegGetProductName(previousProduct, sizeof previousProduct))
            m_previousProduct = previousProduct;
        for (auto& [name, previous] : m_previousFolders) {
            if (const char* value = std::getenv(name))
                previous = value;
        }
        setenv("XDG_CONFIG_HOME", (m_root / "config").c_str(), 1);
        setenv("XDG_DATA_HOME", (m_root / "data").c_str(), 1);
        std::filesystem::create_directories(m_root / "config/velmar");
        s_current = this;
        VlRegClearAllCaches();
        VlRegInitializeProduct(product, 0);
    }
    ~ScratchSettings()
    {
        VlRegTerminateProduct();
        s_current = nullptr;
        for (const auto& [name, previous] : m_previousFolders) {
            if (previous)
                setenv(name, previous->c_str(), 1);
            else
                unsetenv(name);
        }
        VlRegClearAllCaches();
        if (!m_previousProduct.empty())
            VlRegInitializeProduct(m_previousProduct.c_str(), 0);
        std::error_code ec;
        std::filesystem::remove_all(m_root, ec);
    }
    ScratchSettings(const ScratchSettings&) = delete;
    ScratchSettings& operator=(const ScratchSettings&) = delete;

    static std::string UserHive() { return (s_current->m_root / "config/velmar/user.reg").string(); }

private:
    static inline ScratchSettings* s_current = nullptr;
    std::filesystem::path m_root;
    std::string m_previousProduct;
    std::pair<const char*, std::optional<std::string>> m_previousFolders[2] = {{"XDG_CONFIG_HOME", {}},
                                                                             {"XDG_DATA_HOME", {}}};
};

std::string ValueName(int index)
{
    return "Value" + std::to_string(index);
}

platform::RegistryTree HiveWithValues(int values, DWORD seed)
{
    platform::RegistryTree tree;
    for (int i = 0; i < values; ++i)
        tree.SetValue(kBenchKey, ValueName(i), platform::RegistryValue::Number(seed + static_cast<DWORD>(i)));
    return tree;
}

void WriteHive(const platform::RegistryTree& tree)
{
    if (!platform::WriteFileAtomically(ScratchSettings::UserHive(), platform::FormatRegistryText(tree, "HKEY_CURRENT_USER")))
        std::abort();
}

double Seconds(std::chrono::steady_clock::duration elapsed)
{
    return std::chrono::duration<double>(elapsed).count();
}

struct RunTimes
{
    double writes = 0;     // the writes, including everything needed to have them on disk
    double reads = 0;
    double baseline = 0;   // writing the final hive once
};

// One run on a hive of `values` values: the writes change existing values (so the hive keeps its
// size), the reads go round all of them.
RunTimes RunOnce(int values, DWORD seed)
{
    WriteHive(HiveWithValues(values, 0));
    VlRegClearAllCaches();   // a fresh start, which reads the hive as a running program has
    DWORD first = 0;
    VlRegGetUserInfoDW("Bench", ValueName(0).c_str(), &first);
    using Clock = std::chrono::steady_clock;
    RunTimes times;

    const auto writeStart = Clock::now();
    for (int i = 0; i < kWrites; ++i) {
        const std::string name = ValueName(i % values);
        if (!VlRegSetUserInfoDW("Bench", name.c_str(), seed + static_cast<DWORD>(i)))
            std::abort();
    }
    platform::FlushRegistry();   // whatever is still held in memory goes to disk here
    times.writes = Seconds(Clock::now() - writeStart);
    VlRegClearAllCaches();   // the reads start from the file, as a program started afresh does

    const auto readStart = Clock::now();
    DWORD sum = 0;
    for (int i = 0; i < kReads; ++i) {
        DWORD number = 0;
        VlRegGetUserInfoDW("Bench", ValueName(i % values).c_str(), &number);
        sum += number;
    }
    benchmark::DoNotOptimize(sum);
    times.reads = Seconds(Clock::now() - readStart);

    const platform::RegistryTree final = HiveWithValues(values, seed);
    const auto baselineStart = Clock::now();
    WriteHive(final);
    times.baseline = Seconds(Clock::now() - baselineStart);
    return times;
}

// Medians: a write's cost is mostly the disk's flush, and other work on the machine makes a
// few runs far slower than the rest.
using benchstats::Median;

void BM_RegistryWriteGrowth(benchmark::State& state)
{
    const int sizes[] = {100, 1000, 10000};
    std::vector<RunTimes> runs[3];
    DWORD seed = 1;
    {
        const ScratchSettings settings("Zov");
        for (auto _ : state)
            for (int s = 0; s < 3; ++s)
                runs[s].push_back(RunOnce(sizes[s], seed += kWrites));
    }
    double perWrite[3];
    for (int s = 0; s < 3; ++s) {
        std::vector<double> writes, reads, againstOneWrite;
        for (const RunTimes& run : runs[s]) {
            writes.push_back(run.writes / kWrites);
            reads.push_back(run.reads / kReads);
            againstOneWrite.push_back((run.writes + run.reads) / run.baseline);
        }
        perWrite[s] = Median(writes);
        const std::string size = std::to_string(sizes[s]);
        state.counters["write_us_" + size] = perWrite[s] * 1e6;
        state.counters["read_us_" + size] = Median(reads) * 1e6;
        state.counters["vs_one_write_" + size] = Median(againstOneWrite);
    }
    state.counters["ratio"] = perWrite[2] / perWrite[0];
    state.counters["goal"] = 2.0;
}
BENCHMARK(BM_RegistryWriteGrowth)->Name("Goal/RegistryWriteGrowth")->Unit(benchmark::kMillisecond)->Iterations(15);

// Goal/RegistryHiveRead: the first read of a user hive holding 1,000, 10,000 and 40,000 values,
// as a program's start reads it, each value in a key of its own or all in one key. Its `ratio` is
// the cost per byte of the hive at 40,000 values over the cost per byte at 1,000 (the goal: at
// most 2, a read in time proportional to the file's bytes); `ms_<values>` gives each read.
platform::RegistryTree HiveOfManyKeys(int values)
{
    platform::RegistryTree tree;
    for (int i = 0; i < values; ++i)
        tree.SetValue(kBenchKey + "\\Group" + std::to_string(i % 97) + "\\Item" + std::to_string(i), "Text",
                      platform::RegistryValue::Text("value of item " + std::to_string(i)));
    return tree;
}

// One first read of the hive the text holds, after writing it.
double ReadHiveOnce(const std::string& text)
{
    if (!platform::WriteFileAtomically(ScratchSettings::UserHive(), text))
        std::abort();
    VlRegClearAllCaches();
    const auto start = std::chrono::steady_clock::now();
    DWORD number = 0;
    VlRegGetUserInfoDW("Bench", ValueName(0).c_str(), &number);
    benchmark::DoNotOptimize(number);
    return Seconds(std::chrono::steady_clock::now() - start);
}

void BM_RegistryHiveRead(benchmark::State& state)
{
    const ScratchSettings settings("Zov");
    const int sizes[] = {1000, 10000, 40000};
    std::string texts[3][2];
    for (int s = 0; s < 3; ++s) {
        texts[s][0] = platform::FormatRegistryText(HiveWithValues(sizes[s], 7), "HKEY_CURRENT_USER");
        texts[s][1] = platform::FormatRegistryText(HiveOfManyKeys(sizes[s]), "HKEY_CURRENT_USER");
    }
    std::vector<double> reads[3][2];
    for (auto _ : state)
        for (int s = 0; s < 3; ++s)
            for (int kind = 0; kind < 2; ++kind)
                reads[s][kind].push_back(ReadHiveOnce(texts[s][kind]));
    for (int s = 0; s < 3; ++s) {
        state.counters["ms_" + std::to_string(sizes[s])] = Median(reads[s][0]) * 1e3;
        state.counters["keys_ms_" + std::to_string(sizes[s])] = Median(reads[s][1]) * 1e3;
    }
    const auto perByte = [&](int s) { return Median(reads[s][0]) / static_cast<double>(texts[s][0].size()); };
    state.counters["ratio"] = perByte(2) / perByte(0);
    state.counters["goal"] = 2.0;
}
BENCHMARK(BM_RegistryHiveRead)->Name("Goal/RegistryHiveRead")->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace registry_bench
