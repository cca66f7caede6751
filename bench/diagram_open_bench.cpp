// Opening and closing a large diagram, as a user waits for them: the file of the 10,000-component
// diagram of large_diagram.h read into a new document, then the document closed and destroyed.
// Reading builds every group's list of components and closing empties them, so this is where
// the diagrams lean on the list classes hardest.
//
// No baseline runs beside it: the figure is compared between two builds of the same source
// (a change to the list classes against the change before it), by the benchmark's own median
// time and by the whole process's time:
//   velmar_bench --benchmark_filter='^Diagram/OpenAndClose$' --benchmark_repetitions=5
// The counters "open_ms" and "close_ms" split each run's time.
#include "large_diagram.h"
#include "scratch_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

namespace diagram_open_bench {

using Clock = std::chrono::steady_clock;

double SecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_OpenAndClose(benchmark::State& state)
{
    bench_support::ScratchFolder folder;
    const std::string path = folder.Path("large.blk");
    {
        // Written, then closed before the timed runs: a user opens the file with no diagram open.
        std::unique_ptr<SK_Document> source = large_diagram::MakeDiagram();
        large_diagram::WriteDocument(*source, path);
    }
    double openSeconds = 0, closeSeconds = 0;
    for (auto _ : state) {
        auto document = std::make_unique<SK_Document>();
        document->OnNewDocument();
        document->DeleteContents();
        const auto opening = Clock::now();
        large_diagram::ReadDocument(*document, path);
        const double open = SecondsSince(opening);
        const auto closing = Clock::now();
        document.reset();
        const double close = SecondsSince(closing);
        openSeconds += open;
        closeSeconds += close;
        state.SetIterationTime(open + close);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["open_ms"] = runs > 0 ? 1000 * openSeconds / runs : 0;
    state.counters["close_ms"] = runs > 0 ? 1000 * closeSeconds / runs : 0;
    state.SetItemsProcessed(state.iterations() * large_diagram::kGroups * (large_diagram::kChildrenPerGroup + 1));
}

BENCHMARK(BM_OpenAndClose)->Name("Diagram/OpenAndClose")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace diagram_open_bench
