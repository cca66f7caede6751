// The object archive against plain stdio: 10,000 small objects with references, written to a
// file through CArchive and read back, against fwrite and fread of the same bytes.
//
// Goal/ArchiveObjects times the sides in one run. Its `ratio` is the archive's throughput as a
// share of a plain program that writes the same values with one fwrite each and reads them back
// with one fread each, the stdio way of storing such records; the goal is at least that
// program's throughput, although the archive also makes the 10,000 objects it reads, which the
// plain program does not. `ratio_one_call` compares with writing the archive's bytes with one
// fwrite and reading them back with one fread: only the file's own cost, which any form of
// these records adds the making and numbering of the objects to. Allocating the 10,000 objects
// alone takes more than twice that whole side, so no archive can reach half its throughput.
#include "platform/carchive.h"
#include "platform/collections.h"

#include "scratch_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace archive_bench {

class BenchItem : public CObject
{
    DECLARE_SERIAL(BenchItem)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << id << x << y << name << previous << partner;
        else
            ar >> id >> x >> y >> name >> previous >> partner;
    }
    LONG id = 0;
    float x = 0;
    float y = 0;
    CString name;
    CObject* previous = nullptr;   // not owned
    CObject* partner = nullptr;    // not owned
};
IMPLEMENT_SERIAL(BenchItem, CObject, 0)

constexpr int kObjects = 10000;
constexpr double kPerValueShare = 1.0;   // at least the per-value program's throughput
constexpr char kClassName[] = "BenchItem";
constexpr char kItemName[] = "pump";

using Items = std::vector<std::unique_ptr<BenchItem>>;

// Each item refers back to the one before it; every even item also refers forward to the next
// one, whose record is then written inside its own.
Items MakeItems()
{
    Items items;
    items.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        auto item = std::make_unique<BenchItem>();
        item->id = i;
        item->x = static_cast<float>(i) * 0.5f;
        item->y = static_cast<float>(i) * 0.25f;
        item->name = kItemName;
        item->previous = items.empty() ? nullptr : items.back().get();
        items.push_back(std::move(item));
    }
    for (int i = 0; i + 1 < kObjects; i += 2)
        items[static_cast<std::size_t>(i)]->partner = items[static_cast<std::size_t>(i) + 1].get();
    return items;
}

using bench_support::ScratchFolder;

// ---------------------------------------------------------------------------------------------
// The archive side

void WriteThroughArchive(const std::string& path, CObList& list)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    CArchive ar(&file, CArchive::store);
    list.Serialize(ar);
    ar.Close();
    file.Close();
}

void ReadThroughArchive(const std::string& path, CObList& list)
{
    CFile file(path.c_str(), CFile::modeRead);
    CArchive ar(&file, CArchive::load);
    list.Serialize(ar);
}

// The objects read belong to the reader; freeing them is not part of reading.
void DeleteItems(CObList& list)
{
    while (!list.IsEmpty())
        delete list.RemoveHead();
}

// ---------------------------------------------------------------------------------------------
// The per-value side: the same bytes through stdio, one value per call

struct PlainItem
{
    int32_t id = 0;
    float x = 0;
    float y = 0;
    char name[8] = {};
    uint16_t previous = 0;
    uint16_t partner = 0;
};

template <class T>
void Put(std::FILE* f, T value)
{
    std::fwrite(&value, sizeof value, 1, f);
}

template <class T>
T Get(std::FILE* f)
{
    T value{};
    if (std::fread(&value, sizeof value, 1, f) != 1)
        return T{};
    return value;
}

// Object indices as the archive gives them: the class is 1, item k is k + 2.
uint16_t IndexOf(int item)
{
    return static_cast<uint16_t>(item + 2);
}

void PutRecord(std::FILE* f, const Items& items, int k)
{
    if (k == 0) {
        Put<uint16_t>(f, 0xFFFF);
        Put<uint16_t>(f, 0);
        Put<uint16_t>(f, sizeof kClassName - 1);
        std::fwrite(kClassName, 1, sizeof kClassName - 1, f);
    } else {
        Put<uint16_t>(f, 0x8001);
    }
    const BenchItem& item = *items[static_cast<std::size_t>(k)];
    Put<int32_t>(f, item.id);
    Put<float>(f, item.x);
    Put<float>(f, item.y);
    Put<uint8_t>(f, static_cast<uint8_t>(item.name.GetLength()));
    std::fwrite(item.name.c_str(), 1, static_cast<std::size_t>(item.name.GetLength()), f);
    Put<uint16_t>(f, k == 0 ? 0 : IndexOf(k - 1));
    if (item.partner)
        PutRecord(f, items, k + 1);
    else
        Put<uint16_t>(f, 0);
}

void WritePerValue(const std::string& path, const Items& items)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    Put<uint16_t>(f, kObjects);
    for (int k = 0; k < kObjects; ++k) {
        if (k % 2 == 1)
            Put<uint16_t>(f, IndexOf(k));   // written inside the item before it
        else
            PutRecord(f, items, k);
    }
    std::fclose(f);
}

void GetRecord(std::FILE* f, std::vector<PlainItem>& items, std::size_t& next, bool first)
{
    if (first) {
        Get<uint16_t>(f);
        Get<uint16_t>(f);
        char name[sizeof kClassName] = {};
        if (std::fread(name, 1, Get<uint16_t>(f) % sizeof name, f) == 0)
            return;
    }
    PlainItem& item = items[next++ % items.size()];
    item.id = Get<int32_t>(f);
    item.x = Get<float>(f);
    item.y = Get<float>(f);
    if (std::fread(item.name, 1, Get<uint8_t>(f) % sizeof item.name, f) == 0)
        return;
    item.previous = Get<uint16_t>(f);
    item.partner = Get<uint16_t>(f);
    if (item.partner & 0x8000)
        GetRecord(f, items, next, false);
}

std::size_t ReadPerValue(const std::string& path, std::vector<PlainItem>& items)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    std::size_t next = 0;
    const uint16_t count = Get<uint16_t>(f);
    for (int k = 0; k < count; ++k) {
        const uint16_t tag = Get<uint16_t>(f);
        if (tag & 0x8000)
            GetRecord(f, items, next, tag == 0xFFFF);
    }
    std::fclose(f);
    return next;
}

// The same bytes in one call each way.
void WriteOneCall(const std::string& path, const std::vector<char>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f)
        return;
    std::fwrite(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
}

std::size_t ReadOneCall(const std::string& path, std::vector<char>& bytes)
{
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f)
        return 0;
    const std::size_t n = std::fread(bytes.data(), 1, bytes.size(), f);
    std::fclose(f);
    return n;
}

std::vector<char> FileBytes(const std::string& path)
{
    std::vector<char> bytes(static_cast<std::size_t>(std::filesystem::file_size(path)));
    bytes.resize(ReadOneCall(path, bytes));
    return bytes;
}

// ---------------------------------------------------------------------------------------------

using Clock = std::chrono::steady_clock;

// Times one side: a fresh file (the old one is removed beforehand, untimed), written, then read.
template <class WRITE, class READ>
double TimeSide(const std::string& path, WRITE write, READ read)
{
    ::unlink(path.c_str());
    const auto start = Clock::now();
    write();
    read();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Goal_ArchiveObjects(benchmark::State& state)
{
    const Items items = MakeItems();
    CObList list;   // the document's list of its objects
    for (const auto& item : items)
        list.AddTail(item.get());
    ScratchFolder folder;
    const std::string archivePath = folder.Path("archive.bin");
    const std::string perValuePath = folder.Path("per-value.bin");
    const std::string oneCallPath = folder.Path("one-call.bin");

    WriteThroughArchive(archivePath, list);
    WritePerValue(perValuePath, items);
    const std::vector<char> bytes = FileBytes(archivePath);
    if (bytes != FileBytes(perValuePath)) {
        state.SkipWithError("the per-value writer does not write the archive's bytes");
        return;
    }

    std::vector<PlainItem> perValueItems(kObjects);
    std::vector<char> oneCallBytes(bytes.size());
    double archiveSeconds = 0;
    double perValueSeconds = 0;
    double oneCallSeconds = 0;
    for (auto _ : state) {
        CObList read;
        const double archive = TimeSide(
            archivePath, [&] { WriteThroughArchive(archivePath, list); },
            [&] { ReadThroughArchive(archivePath, read); });
        DeleteItems(read);
        perValueSeconds += TimeSide(
            perValuePath, [&] { WritePerValue(perValuePath, items); },
            [&] { benchmark::DoNotOptimize(ReadPerValue(perValuePath, perValueItems)); });
        oneCallSeconds += TimeSide(
            oneCallPath, [&] { WriteOneCall(oneCallPath, bytes); },
            [&] { benchmark::DoNotOptimize(ReadOneCall(oneCallPath, oneCallBytes)); });
        archiveSeconds += archive;
        state.SetIterationTime(archive);
    }
    state.counters["ratio"] = archiveSeconds > 0 ? perValueSeconds / archiveSeconds : 0;
    state.counters["ratio_one_call"] = archiveSeconds > 0 ? oneCallSeconds / archiveSeconds : 0;
    state.counters["goal"] = kPerValueShare;
    state.counters["at_most"] = 0;   // a share of throughput the ratio must reach
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(Goal_ArchiveObjects)->Name("Goal/ArchiveObjects")->UseManualTime()->Unit(benchmark::kMicrosecond);

} // namespace archive_bench
