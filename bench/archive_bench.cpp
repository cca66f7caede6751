// Writing and reading 100,000 small objects through the object archive.
#include "platform/carchive.h"
#include "platform/collections.h"

#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

namespace archive_bench {

class BenchItem : public CObject
{
    DECLARE_SERIAL(BenchItem)
public:
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring())
            ar << id << weight << name << neighbour;
        else
            ar >> id >> weight >> name >> neighbour;
    }
    LONG id = 0;
    float weight = 0;
    CString name;
    CObject* neighbour = nullptr;   // not owned
};
IMPLEMENT_SERIAL(BenchItem, CObject, 0)

constexpr int kObjects = 100000;

// A list of items, each referring to the one before it (a back-reference per object).
std::vector<std::unique_ptr<BenchItem>> MakeItems()
{
    std::vector<std::unique_ptr<BenchItem>> items;
    items.reserve(kObjects);
    for (int i = 0; i < kObjects; ++i) {
        auto item = std::make_unique<BenchItem>();
        item->id = i;
        item->weight = static_cast<float>(i) * 0.5f;
        item->name = "item";
        item->neighbour = items.empty() ? nullptr : items.back().get();
        items.push_back(std::move(item));
    }
    return items;
}

void WriteItems(CMemFile& file, const std::vector<std::unique_ptr<BenchItem>>& items)
{
    CObList list;
    for (const auto& item : items)
        list.AddTail(item.get());
    CArchive ar(&file, CArchive::store);
    list.Serialize(ar);
    ar.Close();
}

void BM_ArchiveWriteObjects(benchmark::State& state)
{
    const auto items = MakeItems();
    for (auto _ : state) {
        CMemFile file(1 << 20);
        WriteItems(file, items);
        benchmark::DoNotOptimize(file.GetLength());
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_ArchiveWriteObjects)->Unit(benchmark::kMillisecond);

void BM_ArchiveReadObjects(benchmark::State& state)
{
    CMemFile file(1 << 20);
    WriteItems(file, MakeItems());
    for (auto _ : state) {
        file.SeekToBegin();
        CObList list;
        {
            CArchive ar(&file, CArchive::load);
            list.Serialize(ar);
        }
        benchmark::DoNotOptimize(list.GetCount());
        while (!list.IsEmpty())
            delete list.RemoveHead();
    }
    state.SetItemsProcessed(state.iterations() * kObjects);
}
BENCHMARK(BM_ArchiveReadObjects)->Unit(benchmark::kMillisecond);

} // namespace archive_bench
