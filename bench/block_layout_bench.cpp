// The block flow diagram on seeded flowsheets of 50, 200 and 800 blocks with recycles and 1.5
// streams a block: laying the diagram out anew into its object file and opening it (every box
// and stream drawn from that file), against opening it alone from the file laid out once, in the
// same run. The goal holds at 200 blocks; 50 and 800 are reported.
#include "diagrams/blockdiagramdoc.h"

#include "diagram/CATALOG.h"
#include "diagram/SKGLOBAL.h"
#include "diagrams/vlview.h"
#include "imports/block_layout/diagram.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/project.h"
#include "imports/project_model/stream.h"
#include "imports/simulator_load/simload.h"
#include "platform/winapp.h"

#include "bench/scratch_folder.h"
#include "bench/scratch_user.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace block_layout_bench {

using Clock = std::chrono::steady_clock;
constexpr double kOpenGoal = 2.0;   // regenerate and open within twice the open alone
constexpr unsigned kSeed = 58;
constexpr int kSimulatorStreamClass = 3005;

struct Stream
{
    std::string name, from, to;
};

std::string BlockName(int index)
{
    char name[16];
    std::snprintf(name, sizeof name, "B%04d", index);
    return name;
}

// A chain through every block, forward branches, recycles back to earlier blocks, two feeds and
// two products: 1.5 streams a block in all.
std::vector<Stream> MakeStreams(int blocks)
{
    std::mt19937 random(kSeed);
    std::vector<Stream> streams;
    const auto add = [&](const std::string& from, const std::string& to) {
        streams.push_back({"S" + std::to_string(streams.size() + 1), from, to});
    };
    add("", BlockName(0));
    add("", BlockName(blocks / 2));
    for (int i = 0; i + 1 < blocks; ++i)
        add(BlockName(i), BlockName(i + 1));
    add(BlockName(blocks - 1), "");
    add(BlockName(blocks / 3), "");
    const int target = blocks * 3 / 2;
    for (int k = 0; static_cast<int>(streams.size()) < target; ++k) {
        const int from = std::uniform_int_distribution<int>(0, blocks - 1)(random);
        const int span = std::uniform_int_distribution<int>(2, 12)(random);
        // Every fourth extra stream runs back: a recycle.
        const int to = k % 4 == 3 ? std::max(0, from - span) : std::min(blocks - 1, from + span);
        if (to != from)
            add(BlockName(from), BlockName(to));
    }
    return streams;
}

// A scenario folder with the simulation case ("proc") and the project's simulator streams
// ("proj"), the layout generator pointed at it.
struct Flowsheet
{
    explicit Flowsheet(int blocks) : streams(MakeStreams(blocks)), blockCount(blocks)
    {
        const std::string report = folder.Path("plant.xml");
        {
            std::ofstream out(report);
            out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<simulationCase simulator=\"Tarvo Plus\">\n";
            for (int i = 0; i < blocks; ++i)
                out << "<block name=\"" << BlockName(i) << "\" model=\"PUMP\"/>\n";
            out << "</simulationCase>\n";
        }
        ok = simload::LoadReportIntoFile(report.c_str(), folder.Path("proc").c_str()) == 1 && MakeProjectFile();
        Diagram::SetUserInstance(0);
        Diagram::SetProcFileName(folder.Path("proc").c_str());
        Diagram::SetBlkDigFileName(folder.Path("BLKDIG").c_str());
    }

    bool MakeProjectFile()
    {
        const std::string proj = folder.Path("proj");
        if (_vl_af3_11(proj.c_str()) != OBJF_OK || !_vl_ld_20(proj.c_str(), "Project File Information") ||
            _vl_af3_4(proj.c_str()) != OBJF_OK)
            return false;
        CvlProject project(0, CvlProject::OnFile{proj});
        for (const Stream& stream : streams) {
            CvlStream line(stream.name.c_str(), kSimulatorStreamClass, &project, 1);
            line.SetValue("From Block", stream.from.c_str());
            line.SetValue("To Block", stream.to.c_str());
        }
        return project.IsValid() && l_obj_commit();
    }

    bench_support::ScratchFolder folder;
    std::vector<Stream> streams;
    int blockCount;
    bool ok = false;
};

// As the controller's regenerate: the old diagram file goes first, so the generator starts from
// nothing rather than reading the drawing it replaces.
int Regenerate(const Flowsheet& sheet)
{
    _vl_ld_26(sheet.folder.Path("BLKDIG").c_str());
    Diagram generator;
    return generator.GetDrawingData();
}

// Opens the diagram from its object file: every box and every stream drawn, as an opening does.
double Open(const Flowsheet& sheet)
{
    const auto start = Clock::now();
    {
        CBlockDoc document;
        document.OnNewDocument();
        document.LoadExtent();
        VL_View view;
        document.AddView(&view);
        COLORREF* colour = SK_Document::GetSharedCatalog()->GetColor(255, 255, 0);
        for (int i = 0; i < sheet.blockCount; ++i)
            document.AddBlock(BlockName(i).c_str(), colour);
        for (std::size_t i = 0; i < sheet.streams.size(); ++i)
            document.AddStream(sheet.streams[i].name.c_str(), i + 1);
        document.GetGlobal()->ClearHistory(nullptr);
        document.RemoveView(&view);
    }
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_RegenerateAndOpen(benchmark::State& state)
{
    benchuser::User();
    setenv("QT_QPA_PLATFORM", "offscreen", 1);
    platform::EnsureGuiApplication();
    const Flowsheet sheet(static_cast<int>(state.range(0)));
    if (!sheet.ok || Regenerate(sheet) != 1) {
        state.SkipWithError("the flowsheet could not be made");
        return;
    }
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        auto start = Clock::now();
        Regenerate(sheet);
        const double regenerated = std::chrono::duration<double>(Clock::now() - start).count();
        const double opened = Open(sheet);
        ours += regenerated + opened;
        state.SetIterationTime(regenerated + opened);
        baseline += Open(sheet);
    }
    state.counters["ratio"] = baseline > 0 ? ours / baseline : 0;
    state.counters["goal"] = kOpenGoal;
    state.counters["open_ms"] = baseline * 1000 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_RegenerateAndOpen)->Name("Goal/BlockDiagramRegenerateAndOpen")->Arg(200)->UseManualTime()->Unit(benchmark::kMillisecond);
// Reported, not a goal.
BENCHMARK(BM_RegenerateAndOpen)->Name("BlockDiagramRegenerateAndOpen")->Arg(50)->Arg(800)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace block_layout_bench
