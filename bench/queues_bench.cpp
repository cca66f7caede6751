// Queueing ids for the deferred tree update: the cost per id stays flat as a project grows.
#include "controller/idqueue.h"

#include <benchmark/benchmark.h>

namespace {

CIdList NumberedIds(int count)
{
    CIdList ids;
    for (int id = 1; id <= count; ++id)
        ids.AddTail(static_cast<DWORD_PTR>(id) * 7919);
    return ids;
}

// An operation over a whole project queues every item, and a second pass (a refresh after it)
// queues them all again, which the queue ignores.
void BM_QueueEveryItemTwice(benchmark::State& state)
{
    const int count = static_cast<int>(state.range(0));
    const CIdList ids = NumberedIds(count);
    for (auto _ : state) {
        CIdQueue queue;
        queue.AddEach(&ids);
        queue.AddEach(&ids);
        benchmark::DoNotOptimize(queue.Ids().GetCount());
    }
    state.SetItemsProcessed(state.iterations() * 2 * count);
    state.SetComplexityN(count);
}

} // namespace

BENCHMARK(BM_QueueEveryItemTwice)->RangeMultiplier(10)->Range(1000, 100000)->Complexity(benchmark::oN)
    ->Unit(benchmark::kMicrosecond);
