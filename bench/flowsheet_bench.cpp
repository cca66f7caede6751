// Reading a simulator-bound project's flowsheet areas as an open does: the sections of the process
// file turned into the source-area table (each section's area found, its blocks split by the
// mapping's names) and the project's cached area lists, against the same records read with
// lo_load_list2_all alone, in one run. Projects of 1,000 to 100,000 blocks, 100 per section and
// half of them mapped, are written once at set-up; the first read makes their areas.
#include "bench/scratch_user.h"
#include "controller/zovshell.h"
#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/projectpaths.h"
#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/framewnd.h"
#include "platform/paths.h"
#include "platform/winapp.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <string>

namespace flowsheet_bench {

using Clock = std::chrono::steady_clock;
constexpr int kBlocksPerSection = 100;

// The shared scratch user, a GUI application and a main window for the controller.
struct Session
{
    Session()
    {
        benchuser::User();
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        gui = std::make_unique<platform::GuiApplication>(argc, argv);
        frame = new CFrameWnd;
        frame->Create(nullptr, "Main");
    }
    ~Session() { frame->DestroyWindow(); }
    int argc = 1;
    char name[16] = "flowsheet_bench";
    char* argv[2] = {name, nullptr};
    std::unique_ptr<platform::GuiApplication> gui;
    CFrameWnd* frame = nullptr;
};

Session& TheSession()
{
    static Session session;
    return session;
}

std::string Section(int number)
{
    return "Section " + std::to_string(number);
}

std::string Block(int number)
{
    return "B" + std::to_string(number);
}

int Sections(int blocks)
{
    return (blocks + kBlocksPerSection - 1) / kBlocksPerSection;
}

// The process file's sections and the mapping's names of every other block.
void WriteSimulatorFiles(int blocks)
{
    _vl_af3_11("proc");
    _vl_ld_20("proc", "_parent_object_");
    for (int s = 0; s < Sections(blocks); ++s) {
        const std::string section = Section(s);
        _vl_ld_13("proc", "_parent_object_", section.c_str(), "");
        _vl_ld_20("proc", section.c_str());
        _vl_ld_13("proc", section.c_str(), "__CLASS_ID__", "205");
        for (int b = s * kBlocksPerSection; b < std::min(blocks, (s + 1) * kBlocksPerSection); ++b)
            _vl_ld_13("proc", section.c_str(), Block(b).c_str(), "");
    }
    _vl_af3_4("proc");
    _vl_af3_11("projmap");
    for (const char* record : {"Mapped Names (Source-VELMAR)", "Mapped Configurations", "Mapped Areas"})
        _vl_ld_20("projmap", record);
    for (int b = 0; b < blocks; b += 2)
        _vl_ld_13("projmap", "Mapped Names (Source-VELMAR)", Block(b).c_str(), ("P-" + std::to_string(b) + "\n").c_str());
    _vl_af3_4("projmap");
}

std::unique_ptr<ZovShell> MakeShell(const std::string& name)
{
    auto shell = std::make_unique<ZovShell>(TheSession().frame->GetSafeHwnd(), nullptr);
    shell->SetProjectName(name.c_str());
    shell->SetScenarioName("BaseCase");
    shell->SetSimulatorType("Tarvo Plus");
    return shell;
}

// The project "Flow<n>" with n blocks, its areas made by a first read.
std::string Project(int blocks)
{
    static std::map<int, std::string> made;
    const std::string name = "Flow" + std::to_string(blocks);
    if (made.count(blocks))
        return name;
    const std::string folder = projmodel::WorkingFolder(name.c_str(), "BaseCase");
    platform::DeleteTree(folder);
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"),
                       folder);
    std::filesystem::current_path(folder);
    WriteSimulatorFiles(blocks);
    MakeShell(name)->ReadFlowsheetAreas("proj");
    l_obj_commit();
    made[blocks] = name;
    return name;
}

double ReadFlowsheet(const std::string& name)
{
    const auto shell = MakeShell(name);
    const auto start = Clock::now();
    shell->ReadFlowsheetAreas("proj");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void LoadWhole(const char* file, const char* record)
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    lo_load_list2_all(file, record, &names, &values);
    benchmark::DoNotOptimize(names);
    delete names;
    delete values;
}

double ReadPlainly(int blocks)
{
    const auto start = Clock::now();
    _vl_ld_31("projmap");
    LoadWhole("projmap", "Mapped Names (Source-VELMAR)");
    LoadWhole("projmap", "Mapped Areas");
    _vl_ld_33("projmap");
    _vl_ld_31("proj");
    LoadWhole("proj", "List of area items");
    LoadWhole("proj", "Area display names");
    for (int s = 0; s < Sections(blocks); ++s)
        LoadWhole("proj", Section(s).c_str());
    _vl_ld_33("proj");
    _vl_ld_31("proc");
    LoadWhole("proc", "_parent_object_");
    for (int s = 0; s < Sections(blocks); ++s)
        LoadWhole("proc", Section(s).c_str());
    _vl_ld_33("proc");
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_ReadFlowsheetAreasAgainstPlainCalls(benchmark::State& state)
{
    TheSession();
    const int blocks = static_cast<int>(state.range(0));
    const auto previous = std::filesystem::current_path();
    const std::string name = Project(blocks);
    double flowsheetSeconds = 1e30, plainSeconds = 1e30;
    for (auto _ : state) {
        // The best of a few rounds on the small projects, so that a busy machine disturbs less.
        for (int round = 0, rounds = blocks <= 1000 ? 5 : 1; round < rounds; ++round) {
            flowsheetSeconds = std::min(flowsheetSeconds, ReadFlowsheet(name));
            plainSeconds = std::min(plainSeconds, ReadPlainly(blocks));
        }
        state.SetIterationTime(flowsheetSeconds);
    }
    std::filesystem::current_path(previous);
    state.counters["us_per_block"] = 1e6 * flowsheetSeconds / blocks;
    state.counters["plain_us_per_block"] = 1e6 * plainSeconds / blocks;
    state.counters["ratio_to_plain"] = flowsheetSeconds / plainSeconds;
    state.SetComplexityN(blocks);
}

} // namespace flowsheet_bench

BENCHMARK(flowsheet_bench::BM_ReadFlowsheetAreasAgainstPlainCalls)
    ->ArgName("blocks")
    ->Arg(1000)->Arg(10000)->Arg(100000)
    ->UseManualTime()->Iterations(1)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);
