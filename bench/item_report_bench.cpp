// The report of all items (the ".IRP" text) for generated projects of 1,000 and 10,000
// components, 100 to an area, each with its process record, sizing data and design sheet,
// against reading the same records once with the plain object-file calls and writing the same
// lines, in the same run.
//
// Goal/ItemReport/<N> times both sides on the stored project opened afresh. `ratio` is the
// report's time over the plain side's (goal: at most 2); `us_per_component` is the report's time
// per component, which at 10,000 stays within 1.5 times the figure at 1,000 when the report does
// not read whole files again for every component.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"
#include "imports/list/strlist.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectobject.h"
#include "imports/project_model/projectpaths.h"
#include "platform/atomicfile.h"
#include "platform/paths.h"

#include "bench/project_in_trees.h"
#include "bench/stored_project.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

namespace item_report_bench {

using benchproject::Seconds;
using benchtrees::ComponentKey;
constexpr int kPerArea = 100;
constexpr double kGoal = 2.0;
constexpr int kKeyCodeLength = 14;

std::string ProjectName(int components) { return "ItemReport" + std::to_string(components); }
std::string AreaName(int area) { return "Area " + std::to_string(area); }
std::string ProcessRecord(int number) { return "B-" + std::to_string(number); }
std::string StreamRecord(int number) { return "S-" + std::to_string(number); }

// Sets the slots of a record of the object file, made when missing.
void WriteRecord(const std::string& file, const std::string& record,
                 std::initializer_list<std::pair<const char*, std::string>> slots)
{
    _vl_ld_20(file.c_str(), record.c_str());
    for (const auto& [slot, value] : slots)
        _vl_ld_13(file.c_str(), record.c_str(), slot, value.c_str());
}

// Stores the project: areas of 100 pumps, each pump with a process record (and its inlet
// stream), sizing data and a design sheet of one piece.
void StoreProject(int components)
{
    benchproject::StoreProject(ProjectName(components), "US_IP", [components](CvlProject& project,
                                                                               const std::string& folder) {
        for (int area = 0; area * kPerArea < components; ++area) {
            CvlProjectObject areaObject(AreaName(area).c_str(), VL_CLASS_AREA, &project, 1);
            for (int i = area * kPerArea; i < std::min(components, (area + 1) * kPerArea); ++i) {
                const std::string key = ComponentKey(i);
                CvlProjectObject component(key.c_str(), VL_CLASS_COMPONENT, &areaObject, 1);
                component.SetModel("DCP CENTRIF");
                component.SetValue(projmodel::kDisplayNameSlot, key.c_str());
                component.SetValue("Type", ProcessRecord(i).c_str());
                component.Commit();
            }
            areaObject.Commit();
        }
        const std::string proc = platform::PathJoin(folder, "proc");
        const std::string size = platform::PathJoin(folder, "SIZE");
        const std::string design = platform::PathJoin(folder, "REP_GEN");
        for (const std::string* file : {&proc, &size, &design})
            _vl_af3_11(file->c_str());
        for (int i = 0; i < components; ++i) {
            const std::string key = ComponentKey(i);
            WriteRecord(proc, ProcessRecord(i),
                        {{"ITEM MODEL", "PUMP"}, {"INLET STREAM", StreamRecord(i) + "\n"}, {"TEMPERATURE", "120\nC"},
                         {"PRESSURE", "3.5\nBAR"}, {"FLOW RATE", "12.5\nL/S"}});
            WriteRecord(proc, StreamRecord(i), {{"FLOW", "45000\nKG/H"}});
            WriteRecord(size, key, {{"SIZER MODE", "1"}, {"Fluid head", "30\nM"}, {"Driver power", "10\nKW"}});
            WriteRecord(design, key, {{"Type", "1DESIGN SHEET of " + key + "\n"}});
        }
        for (const std::string* file : {&proc, &size, &design})
            _vl_ld_34(file->c_str());
    });
}

// One slot's line as the report prints it: the name, the value's first entry and its unit.
std::string EntryLine(const CString& name, const CString& value)
{
    const std::string text = value.str();
    const std::size_t cut = text.find('\n');
    const std::string first = text.substr(0, cut);
    const std::string unit = cut == std::string::npos ? std::string() : text.substr(cut + 1);
    char line[256];
    std::snprintf(line, sizeof line, "  %-48.48s%-20s%s\n", name.c_str(), first.c_str(), unit.c_str());
    return line;
}

void WriteSlots(std::FILE* report, const char* file, const char* record)
{
    CStrList* names = nullptr;
    CStrList* values = nullptr;
    lo_load_list2_all(file, record, &names, &values);
    const std::unique_ptr<CStrList> ownedNames(names), ownedValues(values);
    for (int i = 0; names && values && i < names->GetCount(); ++i) {
        const std::string line = EntryLine(names->GetAt(i), values->GetAt(i));
        std::fwrite(line.data(), 1, line.size(), report);
    }
}

// The same records read plainly, each file loaded once, and the same lines written: a heading
// per area and per component, the process, sizing and design data.
void ReportPlainly(const std::string& output, int components)
{
    const char* files[] = {"proj", "proc", "SIZE", "REP_GEN"};
    for (const char* file : files)
        _vl_ld_31(file);
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> report(std::fopen(output.c_str(), "w"), &std::fclose);
    for (int area = 0; report && area * kPerArea < components; ++area) {
        std::fprintf(report.get(), "\f\n\n\t\t\t******************************\n\t\t\t\tUNIT : %s\n"
                                   "\t\t\t******************************\n\n\n",
                     AreaName(area).c_str());
        for (int i = area * kPerArea; i < std::min(components, (area + 1) * kPerArea); ++i) {
            const std::string key = ComponentKey(i);
            CString displayName, processRecord, sheet;
            _vl_ld_10("proj", key.c_str(), projmodel::kDisplayNameSlot, displayName);
            _vl_ld_10("proj", key.c_str(), "Type", processRecord);
            std::fprintf(report.get(), "\f\n%34s%s\n%34s%s\n%34s(%s)\n\n\n\n\n\n", "",
                         displayName.c_str() + std::min<int>(displayName.GetLength(), kKeyCodeLength), "",
                         key.substr(0, kKeyCodeLength).c_str(), "", key.c_str() + kKeyCodeLength);
            std::fprintf(report.get(), "%34sProcess Data\n\n\n", "");
            WriteSlots(report.get(), "proc", processRecord.c_str());
            std::fprintf(report.get(), "\n\n\n%34sSizing Data\n\n\n", "");
            WriteSlots(report.get(), "SIZE", key.c_str());
            std::fprintf(report.get(), "\n\n\n%34sDesign Data Sheet\n\n\n", "");
            _vl_ld_10("REP_GEN", key.c_str(), "Type", sheet);
            std::fputs(sheet.c_str() + std::min(sheet.GetLength(), 1), report.get());
            std::fputs("\n", report.get());
            // The template reports additional process data: the inlet stream's table.
            std::fprintf(report.get(), "\f\n%34sAPPENDIX A\n%34s----------\n\n%34sAdditional Process Data\n"
                                       "%34s-----------------------\n\n\n\n%s\n%s\n\n",
                         "", "", "", "", StreamRecord(i).c_str(), std::string(StreamRecord(i).size(), '-').c_str());
            WriteSlots(report.get(), "proc", StreamRecord(i).c_str());
        }
    }
    for (const char* file : files)
        _vl_ld_33(file);
}

// How many components the report holds: each has one "Process Data" heading (the appendix's
// heading is "Additional Process Data").
int ReportedComponents(const std::string& report)
{
    const std::string text = platform::ReadWholeFile(report).value_or("");
    const std::string heading = std::string(34, ' ') + "Process Data\n";
    int count = 0;
    for (std::size_t at = text.find(heading); at != std::string::npos; at = text.find(heading, at + 1))
        ++count;
    return count;
}

// The best of a few rounds of each side on the project opened afresh: a busy machine disturbs
// the best round least.
void Goal_ItemReport(benchmark::State& state)
{
    const int components = static_cast<int>(state.range(0));
    benchproject::EnsureGui();
    StoreProject(components);
    const auto previous = std::filesystem::current_path();
    double reportSeconds = 1e30, plainSeconds = 1e30;
    for (auto _ : state) {
        benchproject::OpenedProject open(ProjectName(components));
        const std::string folder = projmodel::WorkingFolder(ProjectName(components).c_str(), "BaseCase");
        const std::string report = platform::PathJoin(folder, "bench.IRP");
        const std::string plain = platform::PathJoin(folder, "plain.IRP");
        const double seconds = Seconds([&] { ZovShell::EvaluationOps::WriteItemReportForAllItems(*open.shell, report.c_str()); });
        if (const int reported = ReportedComponents(report); reported != components) {
            state.SkipWithError(("the report holds " + std::to_string(reported) + " components").c_str());
            break;
        }
        const double plainRound = Seconds([&] { ReportPlainly(plain, components); });
        if (ReportedComponents(plain) != components) {
            state.SkipWithError("the plain side did not read every component");
            break;
        }
        state.SetIterationTime(seconds);
        reportSeconds = std::min(reportSeconds, seconds);
        plainSeconds = std::min(plainSeconds, plainRound);
    }
    std::filesystem::current_path(previous);
    benchproject::ReportGoal(state, kGoal, reportSeconds, plainSeconds, components, "component");
}

BENCHMARK(Goal_ItemReport)
    ->Name("Goal/ItemReport")
    ->Arg(1000)
    ->Arg(10000)
    ->UseManualTime()->Iterations(2)->Unit(benchmark::kMillisecond);

} // namespace item_report_bench
