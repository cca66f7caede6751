// The project update from the P&ID mapping on a generated project of 200 components and a
// generated P&ID database: 2,000 and 20,000 P&ID lines mapped onto the components (two valve
// kinds each), and 1,000 and 10,000 instruments, each in its own loop, at the end of a chain of
// two connectors that ends on a nozzle of a mapped equipment item.
//
// Goal/PidUpdate/ProjectFromMapping/<lines>: PidUpdateProjectFromMapping with its renumbering,
// its line passes and its instrument loops, against the same rows read once through the SQLite
// library (the update's line queries and the loop import's queries, on the work table the
// update leaves) and the same slot pairs written into fresh entries through UnLoadAllSlots and
// Commit per entry (in one commit batch, so each side writes the bulk file once). Its `ratio` is
// the first time over the second (goal: at most 2 at either size). `us_per_line` is the
// update's time per mapped line; Goal/PidUpdate/LineScaling sets `ratio` to the larger size's
// time per line over the smaller's (goal: at most 1.5, linear growth).
#include "exchange/pidbulkindex.h"
#include "exchange/piddatabase.h"
#include "exchange/pidprojectupdate.h"
#include "imports/base_object/filehold.h"
#include "imports/project_model/bulk.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "platform/appdirs.h"
#include "platform/dialogservice.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include "bench/plain_project_work.h"
#include "bench/scratch_pid_database.h"
#include "bench/scratch_user.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace pid_update_bench {

constexpr const char* kProject = "PidBench";
constexpr int kComponents = 200;
constexpr int kPerArea = 100;
constexpr int kSmallLines = 2000;
constexpr int kLargeLines = 20000;
constexpr int kInstrumentsPerTenLines = 5;
constexpr double kRatioGoal = 2.0;
constexpr double kScalingGoal = 1.5;

std::string ComponentKey(int number)
{
    return plainwork::PumpKey(number);
}

void MakeProject()
{
    benchuser::User();
    const std::string folder = projmodel::WorkingFolder(kProject, "BaseCase");
    platform::DeleteTree(folder);
    platform::CopyTree(platform::PathJoin(platform::InstalledDataDir(), "template_projects", "US_IP", "BaseCase"),
                       folder);
    CvlProject project(0, kProject, "BaseCase");
    project.SetMergeParameter(1);
    std::unique_ptr<CvlProjectObject> area;
    for (int i = 0; i < kComponents; ++i) {
        if (i % kPerArea == 0)
            area = std::make_unique<CvlProjectObject>(("Area " + std::to_string(i / kPerArea)).c_str(), VL_CLASS_AREA,
                                                      &project, 1);
        const std::string key = ComponentKey(i);
        CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, area.get(), 1);
        component.SetModel("DCP CENTRIF");
        component.SetValue(projmodel::kDisplayNameSlot, key.c_str());
        component.Commit();
    }
    project.SetMergeParameter(0);
    CvlZOVLib::SetCurrentProjectScenario(kProject, "BaseCase");
}

// The rows: equipment mapped one to one, every line mapped onto its equipment's component,
// and the instruments' loops, connectors and chains.
std::string Rows(int lines)
{
    const int instruments = lines / 10 * kInstrumentsPerTenLines;
    const std::string equipment = "WITH RECURSIVE n(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                  std::to_string(kComponents - 1) + ") ";
    const std::string line = "WITH RECURSIVE n(j) AS (SELECT 1 UNION ALL SELECT j + 1 FROM n WHERE j < " +
                             std::to_string(lines) + ") ";
    const std::string instrument = "WITH RECURSIVE n(k) AS (SELECT 1 UNION ALL SELECT k + 1 FROM n WHERE k < " +
                                   std::to_string(instruments) + ") ";
    return equipment +
           "INSERT INTO PlexoEquipment SELECT i + 1, i + 1, 'Item', 'TAG-' || i, 'DCP ', 'CENTRIF   ', "
           "'DCP CENTRIF   P-' || i, 'I-P', 'I-P' FROM n; " +
           equipment + "INSERT INTO PIDEquipment SELECT 'EQ-' || i, 'TAG-' || i, 'Pump', 'Pump' FROM n; " + equipment +
           "INSERT INTO PIDMapping (MappingType, SPPIDEquipmentUID, PlexoEquipmentIndex) SELECT 1, 'EQ-' || i, i + 1 "
           "FROM n; " +
           line +
           "INSERT INTO PIDLine SELECT 'L-' || j, 'LINE-' || j, 'Line ' || j, 'EQ-' || (j % 200), 2.0 + j % 5, "
           "10.0 + j % 7, CASE j % 3 WHEN 0 THEN 'CS150' ELSE 'CS300' END, j % 4 FROM n; " +
           line + "INSERT INTO PIDValveFitting SELECT 'VA-' || j, 'L-' || j, 'GATE' FROM n; " + line +
           "INSERT INTO PIDValveFitting SELECT 'VB-' || j, 'L-' || j, 'CHECK' FROM n; " + line +
           "INSERT INTO PIDMapping (MappingType, LineUID, PlexoEquipmentIndex, LineNumber) SELECT 3, 'L-' || j, "
           "j % 200 + 1, 0 FROM n; " +
           instrument + "INSERT INTO PIDInstrumentLoop SELECT 'LP-' || k, 'LI-' || k, k FROM n; " + instrument +
           "INSERT INTO PIDInstrument SELECT 'I-' || k, 'LP-' || k, 'P', CASE k % 3 WHEN 0 THEN 'I' WHEN 1 THEN "
           "'IC' ELSE 'AH' END, 'PC-' || k || '-1', '' FROM n; " +
           instrument +
           "INSERT INTO PIDPipingConnector SELECT 'PC-' || k || '-1', 'L-' || k, 'PC-' || k || '-2', '@EE68*', '' "
           "FROM n; " +
           instrument +
           "INSERT INTO PIDPipingConnector SELECT 'PC-' || k || '-2', 'L-' || k, '', 'NOZ', 'EQ-' || (k % 200) "
           "FROM n;";
}

template <typename Work>
double Seconds(Work work)
{
    const auto start = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Every box answered OK without being shown.
class Quiet : public platform::DialogResponder
{
public:
    int AnswerMessageBox(const platform::MessageBoxRequest&) override { return IDOK; }
    INT_PTR AnswerModal(const platform::ModalRequest&, const std::function<INT_PTR()>&) override { return IDCANCEL; }
};

// The baseline's rows: a stored query's text run through the library, every value kept as text.
using TextRows = std::vector<std::vector<std::string>>;
TextRows ReadRows(sqlite3* db, int number)
{
    sqlite3_stmt* lookup = nullptr;
    sqlite3_prepare_v2(db, "SELECT QueryString FROM QueryTable WHERE QueryNumber = ?", -1, &lookup, nullptr);
    sqlite3_bind_int(lookup, 1, number);
    std::string text;
    if (sqlite3_step(lookup) == SQLITE_ROW)
        text = reinterpret_cast<const char*>(sqlite3_column_text(lookup, 0));
    sqlite3_finalize(lookup);
    TextRows rows;
    sqlite3_stmt* statement = nullptr;
    sqlite3_prepare_v2(db, text.c_str(), -1, &statement, nullptr);
    const int columns = sqlite3_column_count(statement);
    while (statement && sqlite3_step(statement) == SQLITE_ROW) {
        std::vector<std::string> row;
        for (int c = 0; c < columns; ++c) {
            const auto* value = reinterpret_cast<const char*>(sqlite3_column_text(statement, c));
            row.emplace_back(value ? value : "");
        }
        rows.push_back(std::move(row));
    }
    sqlite3_finalize(statement);
    return rows;
}

struct Pairs
{
    CStrList names;
    CStrList values;
};

void Add(Pairs& pairs, const char* name, const std::string& value)
{
    pairs.names.AddTail(name);
    pairs.values.AddTail(value);
}

// Writes each entry's pairs into a fresh entry of its component's set, one Commit an entry.
void WriteEntries(CvlProject& project, int setClass, const char* prefix,
                  const std::map<std::pair<std::string, int>, Pairs>& entries)
{
    baseobj::CommitBatch batch;
    std::unordered_map<std::string, std::unique_ptr<CvlProjectObject>> components;
    std::unordered_map<std::string, std::unique_ptr<CvlInstallationBulkSet>> sets;
    for (const auto& [key, pairs] : entries) {
        auto& component = components[key.first];
        if (!component)
            component = std::make_unique<CvlProjectObject>(key.first.c_str(), VL_CLASS_COMPONENT, &project);
        auto& set = sets[key.first];
        if (!set)
            set = std::make_unique<CvlInstallationBulkSet>(setClass, *component, 1);
        const std::string name = prefix + std::to_string(key.second);
        set->AddEntry(name.c_str());
        std::unique_ptr<CvlBulkEntry> entry(set->InstantiateEntry(name.c_str()));
        if (!entry)
            std::abort();
        entry->UnLoadAllSlots(pairs.names, pairs.values);
        entry->Commit();
    }
}

// The baseline: the rows read once, the same pairs written.
void Baseline(const std::string& database)
{
    sqlite3* db = nullptr;
    sqlite3_open_v2(database.c_str(), &db, SQLITE_OPEN_READONLY, nullptr);
    std::map<std::pair<std::string, int>, Pairs> lines;
    for (const auto& row : ReadRows(db, 34)) {
        Pairs& pairs = lines[{row[4], std::stoi(row[0])}];
        Add(pairs, "CpPipeLength", row[1]);
        Add(pairs, "CpPipeDiameter", row[2]);
        Add(pairs, "CpPipingItemDescription", row[3]);
    }
    int position = 0;
    std::string group;
    for (const auto& row : ReadRows(db, 32)) {
        position = row[0] == group ? position + 1 : 0;
        group = row[0];
        Pairs& pairs = lines[{row[4], std::stoi(row[3])}];
        const std::string letter(1, static_cast<char>('A' + position));
        Add(pairs, ("CpValveFittings" + letter + "Type").c_str(), row[1]);
        Add(pairs, ("CpValveFittings" + letter + "Quantity").c_str(), row[2]);
    }
    for (const auto& row : ReadRows(db, 31)) {
        Pairs& pairs = lines[{row[1], std::stoi(row[0])}];
        for (std::size_t c = 0; c + 1 < row.size(); ++c)
            Add(pairs, "CpAttribute", row[c]);
    }
    std::map<std::pair<std::string, int>, Pairs> loops;
    for (int number : {33, 51, 60, 63, 55, 61, 62, 68})
        benchmark::DoNotOptimize(ReadRows(db, number));
    for (const auto& row : ReadRows(db, 50)) {
        Pairs& pairs = loops[{ComponentKey(std::stoi(row[1]) % kComponents), std::stoi(row[1])}];
        for (const char* slot : {"CpInstrumentLoopNumber", "CpInstrumentItemDescription", "CpInstrumentSensorLocation",
                                 "CpInstrumentSignalType", "CpInstrumentLocation", "CpInstrumentProcessVariable",
                                 "CpInstrumentPanelAction", "CpInstrumentSensorType", "CpSensorElementType",
                                 "CpControlCenterType", "CpControlValveType", "CpBlockBypassOption",
                                 "CpControlValveLocation"})
            Add(pairs, slot, row[1]);
    }
    sqlite3_close(db);
    CvlProject project(0, kProject, "BaseCase");
    WriteEntries(project, kPidPipingLineSet, "VPID", lines);
    WriteEntries(project, kPidInstrumentLoopSet, "SPPIDL", loops);
}

// Both sides start from components without bulks: the project's bulk file holds nothing else.
void ClearBulks()
{
    std::error_code ignored;
    std::filesystem::remove(platform::PathJoin(projmodel::WorkingFolder(kProject, "BaseCase"), projmodel::kBulkFile),
                            ignored);
}

std::map<int, double> g_secondsPerLine;

void ProjectFromMapping(benchmark::State& state)
{
    const int lines = static_cast<int>(state.range(0));
    MakeProject();
    const std::string database = platform::PathJoin(projmodel::WorkingFolder(kProject, "BaseCase"), "pid.accdb");
    bench_support::WriteScratchPidDatabase(database, Rows(lines));
    Quiet quiet;
    platform::ScopedDialogResponder answered(quiet);
    double ours = 0, baseline = 0;
    for (auto _ : state) {
        DeletePidDatabase();
        if (ConnectPidDatabase(CString(database)) != kPidModeAdo)
            std::abort();
        ours += Seconds([] {
            if (PidUpdateProjectFromMapping() != 1)
                std::abort();
        });
        DeletePidDatabase();
        ClearBulks();
        baseline += Seconds([&] { Baseline(database); });
        ClearBulks();
    }
    const double perLine = ours / static_cast<double>(state.iterations()) / lines;
    g_secondsPerLine[lines] = perLine;
    // Both sizes do the same work as their baseline, so both are held to the same goal.
    state.counters["ratio"] = ours / baseline;
    state.counters["goal"] = kRatioGoal;
    state.counters["us_per_line"] = 1e6 * perLine;
}
BENCHMARK(ProjectFromMapping)
    ->Name("Goal/PidUpdate/ProjectFromMapping")
    ->Arg(kSmallLines)
    ->Arg(kLargeLines)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

void LineScaling(benchmark::State& state)
{
    for (auto _ : state)
        benchmark::DoNotOptimize(g_secondsPerLine.size());
    if (!g_secondsPerLine.count(kSmallLines) || !g_secondsPerLine.count(kLargeLines)) {
        state.SkipWithError("run Goal/PidUpdate/ProjectFromMapping first");
        return;
    }
    state.counters["ratio"] = g_secondsPerLine[kLargeLines] / g_secondsPerLine[kSmallLines];
    state.counters["goal"] = kScalingGoal;
}
BENCHMARK(LineScaling)->Name("Goal/PidUpdate/LineScaling")->Iterations(1);

} // namespace pid_update_bench
