// The simulator report reader against the plain object-file calls: a generated report of 1,000,
// 10,000 and 100,000 blocks (in sections of 100, five values each, and a stream between each two
// blocks) read and written as the process file, against writing the same records into a new
// object file with one call per record and per slot and one write-back.
//
// Goal/SimulatorReport/<blocks> times both sides in one run. `ratio` is the reader's time as a
// share of the plain calls' time (goal: at most 1.5 at 10,000 blocks); `us_per_block` is the
// reader's time per block (goal: at 100,000 within 1.5 times the figure at 1,000).
#include "imports/object_file/object_file.h"
#include "imports/object_file/object_records.h"
#include "imports/simulator_load/simload.h"
#include "imports/simulator_load/simreport.h"

#include "scratch_folder.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <fstream>
#include <string>

namespace simulator_bench {

constexpr int kBlocksPerSection = 100;
constexpr int kValuesPerBlock = 5;

std::string BlockName(int block) { return "B-" + std::to_string(block); }

// A report of that many blocks, as a simulator would write it.
std::string GenerateReport(int blocks)
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<simulationCase simulator=\"Tarvo Plus\" units=\"SI\">\n";
    for (int block = 0; block < blocks; ++block) {
        if (block % kBlocksPerSection == 0)
            text += (block ? "  </section>\n" : "") + std::string("  <section name=\"S") +
                    std::to_string(block / kBlocksPerSection) + "\">\n";
        text += "    <block name=\"" + BlockName(block) + "\" model=\"PUMP\" display=\"Pump " + std::to_string(block) +
                "\">\n";
        for (int value = 0; value < kValuesPerBlock; ++value)
            text += "      <value name=\"V" + std::to_string(value) + "\" unit=\"KW\">" +
                    std::to_string(block * 10 + value) + ".5</value>\n";
        text += "    </block>\n";
    }
    text += blocks ? "  </section>\n" : "";
    for (int block = 0; block + 1 < blocks; ++block)
        text += "  <stream name=\"" + std::to_string(block) + "\" from=\"" + BlockName(block) + "\" to=\"" +
                BlockName(block + 1) + "\"/>\n";
    return text + "</simulationCase>\n";
}

// The same records written with the plain calls: a new file, each record made, each slot set.
void WriteWithPlainCalls(const std::string& file, const objfile::RecordSet& records)
{
    _vl_ld_26(file.c_str());
    if (_vl_af3_11(file.c_str()) != OBJF_OK)
        return;
    for (const objfile::Record& record : records.Records()) {
        _vl_ld_20(file.c_str(), record.Name().c_str());
        for (const objfile::Slot slot : record.Slots())
            _vl_ld_13(file.c_str(), record.Name().c_str(), std::string(slot.name).c_str(),
                      std::string(slot.value).c_str());
    }
    _vl_ld_34(file.c_str());
}

using Clock = std::chrono::steady_clock;

template <class WORK>
double Seconds(WORK work)
{
    const auto start = Clock::now();
    work();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void Goal_SimulatorReport(benchmark::State& state)
{
    const int blocks = static_cast<int>(state.range(0));
    bench_support::ScratchFolder folder;
    const std::string report = folder.Path("plant.xml");
    std::ofstream(report, std::ios::binary) << GenerateReport(blocks);
    const std::string readProcess = folder.Path("proc");
    const std::string plainProcess = folder.Path("plain");

    simload::Report parsed;
    simload::ReportFault fault;
    std::ifstream in(report, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!simload::ParseReport(text, &parsed, &fault)) {
        state.SkipWithError(fault.reason.c_str());
        return;
    }
    const objfile::RecordSet records = simload::ProcessRecords(parsed);

    double readSeconds = 0;
    double plainSeconds = 0;
    for (auto _ : state) {
        readSeconds += Seconds([&] {
            if (!simload::LoadReportIntoFile(report.c_str(), readProcess.c_str()))
                state.SkipWithError(simload_last_fault().c_str());
        });
        plainSeconds += Seconds([&] { WriteWithPlainCalls(plainProcess, records); });
    }
    state.counters["ratio"] = plainSeconds > 0 ? readSeconds / plainSeconds : 0;
    state.counters["us_per_block"] = readSeconds * 1e6 / (static_cast<double>(blocks) * state.iterations());
}
BENCHMARK(Goal_SimulatorReport)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace simulator_bench
