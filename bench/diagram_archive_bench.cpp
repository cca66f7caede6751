// The diagram archive against raw file blocks: a diagram of 10,000 components (a thousand
// groups of ten: the group, a rectangle, an ellipse, a line, a poly-line, a polygon and four
// groups; every component with its own brush, pen, colours, font and transformer)
// written to a file through the document's archive and read back into a new document, against
// writing and reading the same number of bytes through CFile in 4,096-byte blocks.
//
// Goal/DiagramArchiveWrite and Goal/DiagramArchiveRead time their two sides in one run; each
// `ratio` is the archive's throughput as a share of the plain side's. The plain side works on the
// same tree built with the standard containers (plain_diagram.h): reading, it reads the bytes
// and builds that tree; writing, it walks the tree into bytes and writes them. An archive
// makes or walks ten thousand components with their graphics, lists and identifiers, which
// copying bytes alone does not (`raw_ratio` is the share of that copy's throughput). The goal reads the file as a user opens it, with the diagram that
// wrote it closed; DiagramArchiveReadBesideSource reads it while that diagram stays open, so
// every identifier read is taken and renumbered.
#include "platform/carchive.h"
#include "platform/cfile.h"

#include "large_diagram.h"
#include "plain_diagram.h"
#include "scratch_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstring>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include <unistd.h>

namespace diagram_archive_bench {

constexpr UINT kBlock = 4096;

using bench_support::ScratchFolder;
using large_diagram::kChildrenPerGroup;
using large_diagram::kGroups;
using large_diagram::MakeDiagram;
using large_diagram::ReadDocument;
using large_diagram::WriteDocument;

void WriteBlocks(const std::vector<BYTE>& bytes, const std::string& path)
{
    CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    for (std::size_t at = 0; at < bytes.size(); at += kBlock)
        file.Write(bytes.data() + at, static_cast<UINT>(std::min<std::size_t>(kBlock, bytes.size() - at)));
    file.Close();
}

std::size_t ReadBlocks(std::vector<BYTE>& bytes, const std::string& path)
{
    CFile file(path.c_str(), CFile::modeRead);
    std::size_t total = 0;
    while (total < bytes.size()) {
        const UINT n = file.Read(bytes.data() + total, static_cast<UINT>(std::min<std::size_t>(kBlock, bytes.size() - total)));
        if (n == 0)
            break;
        total += n;
    }
    return total;
}

using Clock = std::chrono::steady_clock;

template <class F>
double Seconds(F f)
{
    const auto start = Clock::now();
    f();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

enum class Side { Write, ReadClosedSource, ReadBesideSource };

// One measurement: writing or reading, the archive side timed as the benchmark's own time.
void Measure(benchmark::State& state, Side side)
{
    std::unique_ptr<SK_Document> diagram = MakeDiagram();
    ScratchFolder folder;
    const std::string archivePath = folder.Path("diagram.blk");
    const std::string rawPath = folder.Path("raw.bin");
    WriteDocument(*diagram, archivePath);
    std::vector<BYTE> bytes(static_cast<std::size_t>(std::filesystem::file_size(archivePath)));
    ReadBlocks(bytes, archivePath);
    std::vector<BYTE> readBack(bytes.size());
    const std::vector<plain_diagram::Values> values = plain_diagram::TakeValues(*diagram->GetRoot());
    if (side == Side::ReadClosedSource)
        diagram.reset();   // its identifiers are free again, as when a user opens the file

    plain_diagram::Diagram plainSource;
    std::vector<BYTE> plainBytes;
    if (side == Side::Write) {
        plain_diagram::Builder(values, plainSource).Build();
        plainBytes.reserve(bytes.size());
    }

    double archiveSeconds = 0, rawSeconds = 0, plainSeconds = 0;
    for (auto _ : state) {
        ::unlink(archivePath.c_str());
        ::unlink(rawPath.c_str());
        double archive = 0;
        if (side == Side::Write) {
            archive = Seconds([&] { WriteDocument(*diagram, archivePath); });
            rawSeconds += Seconds([&] { WriteBlocks(bytes, rawPath); });
            ::unlink(rawPath.c_str());
            plainSeconds += Seconds([&] {
                plainBytes.clear();
                plain_diagram::Writer(plainBytes).WriteChildren(plainSource.root);
                plainBytes.resize(bytes.size());   // as many bytes as the archive's
                WriteBlocks(plainBytes, rawPath);
            });
        } else {
            WriteBlocks(bytes, archivePath);   // the same bytes the diagram writes
            WriteBlocks(bytes, rawPath);
            auto read = std::make_unique<SK_Document>();
            read->OnNewDocument();
            read->DeleteContents();
            archive = Seconds([&] { ReadDocument(*read, archivePath); });
            const double raw = Seconds([&] { benchmark::DoNotOptimize(ReadBlocks(readBack, rawPath)); });
            rawSeconds += raw;
            auto plain = std::make_unique<plain_diagram::Diagram>();
            plainSeconds += raw + Seconds([&] { plain_diagram::Builder(values, *plain).Build(); });
        }
        archiveSeconds += archive;
        state.SetIterationTime(archive);
    }
    state.counters["ratio"] = archiveSeconds > 0 ? plainSeconds / archiveSeconds : 0;
    state.counters["raw_ratio"] = archiveSeconds > 0 ? rawSeconds / archiveSeconds : 0;
    state.counters["goal"] = 0.5;
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetItemsProcessed(state.iterations() * kGroups * (kChildrenPerGroup + 1));
}

void Goal_DiagramArchiveWrite(benchmark::State& state) { Measure(state, Side::Write); }
void Goal_DiagramArchiveRead(benchmark::State& state) { Measure(state, Side::ReadClosedSource); }
void DiagramArchiveReadBesideSource(benchmark::State& state) { Measure(state, Side::ReadBesideSource); }

BENCHMARK(Goal_DiagramArchiveWrite)->Name("Goal/DiagramArchiveWrite")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(Goal_DiagramArchiveRead)->Name("Goal/DiagramArchiveRead")->UseManualTime()->Unit(benchmark::kMillisecond);
BENCHMARK(DiagramArchiveReadBesideSource)->Name("DiagramArchiveReadBesideSource")->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace diagram_archive_bench
