// The simulator report reader against the plain calls: a generated report of 1,000, 10,000 and
// 100,000 blocks (in sections of 100, five values each, and a stream between each two blocks) read
// and written as the process file, against reading the same report file with the XML library's
// plain event calls, copying out each block's attributes and values, and writing the same records
// into a new object file with one call per record and per slot and one write-back. Both sides
// write the same bytes (checked before the timing).
//
// Goal/SimulatorReport/<blocks> times both sides in one run, taking turns. `ratio` is the reader's
// best time as a share of the plain side's best time (goal: at most 1.5 at 10,000 blocks);
// `ratio_prebuilt` is the same against the writing alone, from records already in memory;
// `us_per_block` is the reader's best time per block (goal: at 100,000 within 1.5 times the
// figure at 1,000).
//
// Goal/SimulatorMapping/<blocks> maps the 200 or 2,000 pumps of a loaded report in automation mode
// (the automation call naming every block) onto components of the sample map, against adding the
// same components with the same values through AddComponent to a fresh copy of the project, the
// project's files written once for all of them as the mapping run writes them (goal: at most
// twice at either size); `us_per_block` at 2,000 stays near the figure at 200 (linear).
#include "controller/projectfilebatch.h"
#include "controller/zovshell.h"
#include "controller/treeops.h"
#include "imports/error_message/errmsg.h"
#include "imports/list/idlist.h"
#include "imports/list/strlist.h"
#include "imports/object_file/object_file.h"
#include "imports/object_file/object_file_name.h"
#include "imports/object_tree/objtree.h"
#include "imports/project_model/projectobject.h"
#include "imports/registry/vlregistry.h"
#include "imports/object_file/object_records.h"
#include "imports/object_file/unwritten_create.h"
#include "imports/simulator_load/simload.h"
#include "imports/simulator_load/simreport.h"

#include "platform/appdirs.h"
#include "platform/files.h"
#include "platform/paths.h"

#include "scratch_folder.h"
#include "stored_project.h"

#include <benchmark/benchmark.h>
#include <libxml/parser.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace simulator_bench {

constexpr int kBlocksPerSection = 100;
constexpr int kValuesPerBlock = 5;

std::string BlockName(int block) { return "B-" + std::to_string(block); }

struct ReportValue
{
    std::string name;
    std::string unit;   // empty: none
};

// Five power figures a block: what the reader's figures are measured on.
std::vector<ReportValue> PowerValues()
{
    std::vector<ReportValue> values;
    for (int value = 0; value < kValuesPerBlock; ++value)
        values.push_back({"V" + std::to_string(value), "KW"});
    return values;
}

// A block's value number n, as the report gives it.
std::string ValueText(int block, int value) { return std::to_string(block * 10 + value) + ".5"; }

// A report of that many blocks of the model with the values, as a simulator would write it.
std::string GenerateReport(int blocks, const char* model = "PUMP", const std::vector<ReportValue>& values = PowerValues())
{
    std::string text = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<simulationCase simulator=\"Tarvo Plus\" units=\"SI\">\n";
    for (int block = 0; block < blocks; ++block) {
        if (block % kBlocksPerSection == 0)
            text += (block ? "  </section>\n" : "") + std::string("  <section name=\"S") +
                    std::to_string(block / kBlocksPerSection) + "\">\n";
        text += "    <block name=\"" + BlockName(block) + "\" model=\"" + model + "\" display=\"Pump " +
                std::to_string(block) + "\">\n";
        for (std::size_t value = 0; value < values.size(); ++value)
            text += "      <value name=\"" + values[value].name + "\"" +
                    (values[value].unit.empty() ? "" : " unit=\"" + values[value].unit + "\"") + ">" +
                    ValueText(block, static_cast<int>(value)) + "</value>\n";
        text += "    </block>\n";
    }
    text += blocks ? "  </section>\n" : "";
    for (int block = 0; block + 1 < blocks; ++block)
        text += "  <stream name=\"" + std::to_string(block) + "\" from=\"" + BlockName(block) + "\" to=\"" +
                BlockName(block + 1) + "\"/>\n";
    return text + "</simulationCase>\n";
}

// The same records written with the plain calls: a new file, each record made, each slot set.
// The file is created unwritten, so that it reaches the disk once, as the reader's does.
void WriteWithPlainCalls(const std::string& file, const objfile::RecordSet& records)
{
    _vl_ld_26(file.c_str());
    if (ftCreateUnwritten(file.c_str()) != OBJF_OK)
        return;
    for (const objfile::Record& record : records.Records()) {
        _vl_ld_20(file.c_str(), record.Name().c_str());
        for (const objfile::Slot slot : record.Slots())
            _vl_ld_13(file.c_str(), record.Name().c_str(), std::string(slot.name).c_str(),
                      std::string(slot.value).c_str());
    }
    _vl_ld_34(file.c_str());
}

// The report as a plain program keeps it from the XML library's events: the attributes of each
// block and stream and the name, unit and text of each value, copied out.
struct PlainValue
{
    std::string name;
    std::string unit;
    std::string number;
};

struct PlainBlock
{
    std::string name;
    std::string model;
    std::string display;
    std::string hidden;
    std::vector<PlainValue> values;
};

struct PlainStream
{
    std::string name;
    std::string from;
    std::string to;
    std::vector<PlainValue> values;
};

struct PlainReport
{
    std::vector<PlainBlock> blocks;
    std::vector<PlainStream> streams;
    std::vector<PlainValue>* values = nullptr;   // of the block or stream being read
    PlainValue* value = nullptr;                 // the value being read
};

// The attribute of that name among the parser's (local name, prefix, URI, value, end) fields.
std::string PlainAttribute(const xmlChar** attributes, int count, const char* name)
{
    for (int index = 0; index < count; ++index) {
        const xmlChar** fields = attributes + 5 * index;
        if (xmlStrEqual(fields[0], BAD_CAST name))
            return std::string(reinterpret_cast<const char*>(fields[3]), reinterpret_cast<const char*>(fields[4]));
    }
    return {};
}

void PlainStart(void* context, const xmlChar* localName, const xmlChar*, const xmlChar*, int, const xmlChar**,
                int count, int, const xmlChar** attributes)
{
    PlainReport& report = *static_cast<PlainReport*>(context);
    const std::string_view element(reinterpret_cast<const char*>(localName));
    if (element == "block") {
        PlainBlock& block = report.blocks.emplace_back();
        block.name = PlainAttribute(attributes, count, "name");
        block.model = PlainAttribute(attributes, count, "model");
        block.display = PlainAttribute(attributes, count, "display");
        block.hidden = PlainAttribute(attributes, count, "hidden");
        report.values = &block.values;
    } else if (element == "stream") {
        PlainStream& stream = report.streams.emplace_back();
        stream.name = PlainAttribute(attributes, count, "name");
        stream.from = PlainAttribute(attributes, count, "from");
        stream.to = PlainAttribute(attributes, count, "to");
        report.values = &stream.values;
    } else if (element == "value" && report.values) {
        report.value = &report.values->emplace_back();
        report.value->name = PlainAttribute(attributes, count, "name");
        report.value->unit = PlainAttribute(attributes, count, "unit");
    }
}

void PlainEnd(void* context, const xmlChar*, const xmlChar*, const xmlChar*)
{
    static_cast<PlainReport*>(context)->value = nullptr;
}

void PlainText(void* context, const xmlChar* text, int length)
{
    PlainReport& report = *static_cast<PlainReport*>(context);
    if (report.value)
        report.value->number.append(reinterpret_cast<const char*>(text), static_cast<std::size_t>(length));
}

// The report file read whole and parsed with the XML library's event calls; false when it does not parse.
bool ReadWithPlainCalls(const std::string& path, PlainReport* report)
{
    std::ifstream in(path, std::ios::binary | std::ios::ate);
    std::string text(static_cast<std::size_t>(std::max<std::streamoff>(in.tellg(), 0)), '\0');
    in.seekg(0);
    if (!in.read(text.data(), static_cast<std::streamsize>(text.size())))
        return false;
    xmlSAXHandler handlers{};
    handlers.initialized = XML_SAX2_MAGIC;
    handlers.startElementNs = &PlainStart;
    handlers.endElementNs = &PlainEnd;
    handlers.characters = &PlainText;
    return xmlSAXUserParseMemory(&handlers, report, text.data(), static_cast<int>(text.size())) == 0;
}

// The report read with the plain calls and written as the same records: a block's record from what
// was read of it (and the unit operation id the records hold), every other record as it is.
bool ReadAndWriteWithPlainCalls(const std::string& report, const std::string& file, const objfile::RecordSet& records)
{
    PlainReport read;
    if (!ReadWithPlainCalls(report, &read))
        return false;
    _vl_ld_26(file.c_str());
    if (ftCreateUnwritten(file.c_str()) != OBJF_OK)
        return false;
    auto block = read.blocks.begin();
    std::string text;
    for (const objfile::Record& record : records.Records()) {
        const char* name = record.Name().c_str();
        _vl_ld_20(file.c_str(), name);
        if (block == read.blocks.end() || block->name != record.Name()) {
            for (const objfile::Slot slot : record.Slots())
                _vl_ld_13(file.c_str(), name, std::string(slot.name).c_str(), std::string(slot.value).c_str());
            continue;
        }
        _vl_ld_13(file.c_str(), name, "ITEM MODEL", block->model.c_str());
        _vl_ld_13(file.c_str(), name, "__UNITOP_GUID", std::string(record.FindSlot("__UNITOP_GUID")->value).c_str());
        if (!block->display.empty())
            _vl_ld_13(file.c_str(), name, "Display Name", block->display.c_str());
        if (block->hidden == "yes")
            _vl_ld_13(file.c_str(), name, "HIDE DURING MAP", "Yes");
        for (const PlainValue& value : block->values) {
            text = value.number;
            if (!value.unit.empty())
                text += '\n' + value.unit;
            _vl_ld_13(file.c_str(), name, value.name.c_str(), text.c_str());
        }
        ++block;
    }
    return _vl_ld_34(file.c_str()) != 0 && block == read.blocks.end();
}

// The bytes of the object file of that name on disk; empty when it cannot be read.
std::string ObjectFileBytes(const std::string& objectFile)
{
    const std::optional<objfile::ObjectFileName> name = objfile::ResolveObjectFileName(objectFile.c_str());
    const std::optional<std::string> path = name ? objfile::FindObjectFileOnDisk(*name) : std::nullopt;
    if (!path)
        return {};
    std::ifstream in(*path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

using benchproject::Seconds;

// The processor time the calling thread spent on the work, in seconds.
template <class WORK>
double ThreadCpuSeconds(WORK work)
{
    timespec start{}, end{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
    work();
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
    return static_cast<double>(end.tv_sec - start.tv_sec) + 1e-9 * static_cast<double>(end.tv_nsec - start.tv_nsec);
}

// The shortest wall and processor times of the runs of one side.
struct Best
{
    double wall = 1e30;
    double cpu = 1e30;
    template <class WORK>
    void Take(WORK work)
    {
        double seconds = 0;
        cpu = std::min(cpu, ThreadCpuSeconds([&] { seconds = Seconds(work); }));
        wall = std::min(wall, seconds);
    }
};

// The reader may take at most this share of the plain calls' time.
constexpr double kReportGoal = 1.5;

void Goal_SimulatorReport(benchmark::State& state)
{
    const int blocks = static_cast<int>(state.range(0));
    bench_support::ScratchFolder folder;
    const std::string report = folder.Path("plant.xml");
    std::ofstream(report, std::ios::binary) << GenerateReport(blocks);
    const std::string readProcess = folder.Path("proc");
    const std::string plainProcess = folder.Path("plain");
    const std::string prebuiltProcess = folder.Path("prebuilt");

    simload::Report parsed;
    simload::ReportFault fault;
    std::ifstream in(report, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (!simload::ParseReport(text, &parsed, &fault)) {
        state.SkipWithError(fault.reason.c_str());
        return;
    }
    const objfile::RecordSet records = std::move(parsed.process);

    // Each side is run once untimed, then the two take turns in going first, and each side's best
    // run counts: neither side runs on memory the other has just faulted in and freed.
    const auto read = [&] {
        if (!simload::LoadReportIntoFile(report.c_str(), readProcess.c_str()))
            state.SkipWithError(simload_last_fault().c_str());
    };
    const auto plain = [&] {
        if (!ReadAndWriteWithPlainCalls(report, plainProcess, records))
            state.SkipWithError("the plain calls did not read and write the report");
    };
    const auto prebuilt = [&] { WriteWithPlainCalls(prebuiltProcess, records); };
    read();
    plain();
    prebuilt();
    const std::string written = ObjectFileBytes(readProcess);
    if (written.empty() || written != ObjectFileBytes(plainProcess) || written != ObjectFileBytes(prebuiltProcess)) {
        state.SkipWithError("the plain calls wrote other bytes than the reader");
        return;
    }
    Best readBest, plainBest, prebuiltBest;
    bool readFirst = true;
    for (auto _ : state) {
        if (readFirst) {
            readBest.Take(read);
            plainBest.Take(plain);
        } else {
            plainBest.Take(plain);
            readBest.Take(read);
        }
        prebuiltBest.Take(prebuilt);
        readFirst = !readFirst;
    }
    state.counters["ratio"] = plainBest.wall > 0 ? readBest.wall / plainBest.wall : 0;
    // The same on the thread's processor time, which a busy machine disturbs less than the wall time.
    state.counters["cpu_ratio"] = plainBest.cpu > 0 ? readBest.cpu / plainBest.cpu : 0;
    state.counters["ratio_prebuilt"] = prebuiltBest.wall > 0 ? readBest.wall / prebuiltBest.wall : 0;
    state.counters["goal"] = kReportGoal;
    state.counters["us_per_block"] = readBest.wall * 1e6 / static_cast<double>(blocks);
}
BENCHMARK(Goal_SimulatorReport)
    ->Name("Goal/SimulatorReport")
    ->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->Iterations(4);

// ---- Mapping ----

constexpr double kMappingGoal = 2.0;
constexpr const char* kComponentModel = "DCP CENTRIF";

// The pump values the sample map carries into the pump's slots, in the map's field order.
const std::vector<std::pair<ReportValue, const char*>>& PumpFields()
{
    static const std::vector<std::pair<ReportValue, const char*>> fields{
        {{"FLUID RATE", "M3/H"}, "CpFluidRate"},
        {{"PRESSURE RISE", "KPA"}, "CpPressureRise"},
        {{"EFFICIENCY", ""}, "CpEfficiency"}};
    return fields;
}

// A metric scenario with a main area, the sample map and the report as its input file (each open
// of a fresh working copy reads it); mapping without sizing on the "Default" basis.
void StoreSimulatorProject(const char* name, const std::string& report)
{
    benchproject::StoreProject(name, "US_Metric", [&](CvlProject& project, const std::string& folder) {
        CvlProjectObject area("Main Area", VL_CLASS_AREA, &project, 1);
        area.Commit();
        const std::string data = platform::InstalledDataDir();
        CopyFile(platform::PathJoin(data, "reference", "map", "xml", "PLANT.tjq").c_str(),
                 platform::PathJoin(folder, "map.tjq").c_str(), FALSE);
        const std::string info = platform::PathJoin(folder, "projinfo");
        if (!_vl_ld_32(info.c_str()))
            _vl_af3_11(info.c_str());
        _vl_ld_20(info.c_str(), "Project Information");
        for (const auto& [slot, value] : std::vector<std::pair<const char*, std::string>>{
                 {"Input File Format", "Tarvo Plus"}, {"Input File", report}, {"Map and select", "No"},
                 {"Map basis", "Default"}})
            _vl_ld_13(info.c_str(), "Project Information", slot, value.c_str());
        _vl_ld_34(info.c_str());
    });
}

// Each block's name and area as the load placed it.
std::vector<std::pair<std::string, std::string>> BlocksAndAreas(ZovShell& shell)
{
    CIdList ids;
    ZovShell::TreeOps::GetSimulatorModelIds(shell, &ids);
    std::vector<std::pair<std::string, std::string>> blocks;
    for (int i = 0; i < ids.GetCount(); ++i) {
        CString source, area, name;
        if (shell.GetObjTree()->GetInfoSimModel(ids.GetAt(i), source, area, name))
            blocks.emplace_back(name.str(), area.str());
    }
    return blocks;
}

std::string MappedProjectName(int blocks) { return "MappedPlant" + std::to_string(blocks); }

// The components the mapping makes, added with their values through AddComponent, each into its
// block's area, in one batch of the project's files as a mapping run holds; how many were added.
int AddLikeTheMapping(ZovShell& shell, const std::vector<std::pair<std::string, std::string>>& blocks)
{
    const ProjectFileBatch batch(shell);
    int added = 0;
    for (const auto& [block, area] : blocks) {
        const int number = std::stoi(block.substr(2));
        CStrList names, values;
        for (std::size_t field = 0; field < PumpFields().size(); ++field) {
            const ReportValue& value = PumpFields()[field].first;
            names.AddTail(PumpFields()[field].second);
            values.AddTail((ValueText(number, static_cast<int>(field)) + "\n" + value.unit).c_str());
        }
        added += shell.AddComponent("proj", block.c_str(), "PROJ", &names, &values, nullptr, kComponentModel,
                                    area.c_str(), 1, 0) ? 1 : 0;
    }
    return added;
}

// The report, the system cache with the configurations file and the stored project of a size,
// made once a run: the stored project names the report, which must outlive every repetition.
void PrepareMapping(int blocks)
{
    static bench_support::ScratchFolder folder;
    static std::vector<int> prepared;
    if (std::find(prepared.begin(), prepared.end(), blocks) != prepared.end())
        return;
    if (prepared.empty()) {
        const std::string cache = folder.Path("cache");
        platform::MakeFolders(cache);
        VlRegSetUserInfo("InstallDir", "SystemCacheDir", cache.c_str());
        CopyFile(platform::PathJoin(platform::InstalledDataDir(), "templates", "MAP_CFG.tjq").c_str(),
                 platform::PathJoin(cache, "MAP_CFG.tjq").c_str(), FALSE);
    }
    prepared.push_back(blocks);
    std::vector<ReportValue> values;
    for (const auto& field : PumpFields())
        values.push_back(field.first);
    const std::string report = folder.Path(("plant" + std::to_string(blocks) + ".xml").c_str());
    std::ofstream(report, std::ios::binary) << GenerateReport(blocks, "PUMP", values);
    StoreSimulatorProject(MappedProjectName(blocks).c_str(), report);
}

// Each side on a fresh copy of the project with the report read.
void Goal_SimulatorMapping(benchmark::State& state)
{
    const int mappedBlocks = static_cast<int>(state.range(0));
    const std::string mappedProject = MappedProjectName(mappedBlocks);
    benchproject::EnsureGui();
    PrepareMapping(mappedBlocks);
    const auto previous = std::filesystem::current_path();
    ErrMsgDll_SetUserMode(1);

    double mapSeconds = 1e30, addSeconds = 1e30;
    for (auto _ : state) {
        std::vector<std::pair<std::string, std::string>> blocks;
        {
            benchproject::OpenedProject plain(mappedProject);
            blocks = BlocksAndAreas(*plain.shell);
            int added = 0;
            addSeconds = std::min(addSeconds, Seconds([&] { added = AddLikeTheMapping(*plain.shell, blocks); }));
            if (blocks.size() != static_cast<std::size_t>(mappedBlocks) || added != mappedBlocks) {
                state.SkipWithError("AddComponent did not add a component for every block");
                break;
            }
        }
        benchproject::OpenedProject mapped(mappedProject);
        CStrList names;
        for (const auto& block : blocks)
            names.AddTail(block.first.c_str());
        int made = 0;
        const double seconds = Seconds([&] { made = mapped.shell->MapSimulatorBlocks(names); });
        CIdList components;
        mapped.shell->GetObjTree()->GetTreeVlCompIds(components);
        if (!made || components.GetCount() != mappedBlocks) {
            state.SkipWithError("the report's blocks were not all mapped");
            break;
        }
        mapSeconds = std::min(mapSeconds, seconds);
        state.SetIterationTime(seconds);
    }
    ErrMsgDll_SetUserMode(0);
    std::filesystem::current_path(previous);
    state.counters["ratio"] = addSeconds > 0 ? mapSeconds / addSeconds : 0;
    state.counters["goal"] = kMappingGoal;
    state.counters["us_per_block"] = 1e6 * mapSeconds / mappedBlocks;
    state.counters["add_us_per_component"] = 1e6 * addSeconds / mappedBlocks;
}
BENCHMARK(Goal_SimulatorMapping)
    ->Name("Goal/SimulatorMapping")
    ->Arg(200)->Arg(2000)
    ->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace simulator_bench
