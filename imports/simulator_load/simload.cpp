/*
 * Turns a report file into a process file on disk and, for a scenario, into streams of its
 * project. ReadReport takes in and checks the whole report first, and only then do the loaders
 * pass its records to WriteProcessFile. For a scenario the process file is written before
 * AddStreams opens the project. Refusals leave their reason in one static string, which each new
 * read clears.
 */
#include "imports/simulator_load/simload.h"

#include "imports/object_file/object_file_name.h"
#include "imports/object_file/object_records.h"
#include "imports/object_file/object_store.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/stream.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <optional>
#include <utility>

namespace simload {

namespace {

constexpr int kSimulatorStreamClass = 3005;
constexpr const char* kFromBlockSlot = "From Block";
constexpr const char* kToBlockSlot = "To Block";
constexpr const char* kUtilitySlot = "UTILITY";

// simload_last_fault() hands out a reference to this same string, so a caller that wants to keep a
// reason must copy it before the next read.
std::string& LastFault()
{
    static std::string fault;
    return fault;
}

// The constant false lets a caller keep the reason and answer in one return statement; where the
// function returns int it becomes 0.
bool Refuse(std::string fault)
{
    LastFault() = std::move(fault);
    return false;
}

std::string FileNameOf(const char* path) { return platform::FileNameOf(platform::NativePath(path ? path : "")); }

// The report read whole and checked; nothing when it cannot be (the fault kept).
std::optional<Report> ReadReport(const char* reportPath)
{
    LastFault().clear();
    const std::string path = platform::NativePath(reportPath ? reportPath : "");
    const std::string name = FileNameOf(reportPath);
    // Asking for the size first means an oversized file is never mapped. Exactly 67,108,864 bytes
    // still pass; one byte more is refused.
    const std::optional<std::uint64_t> size = platform::FileSize(path);
    if (!size) {
        Refuse(DescribeFault(name, {0, "the report cannot be found"}));
        return std::nullopt;
    }
    if (*size > kMaxReportBytes) {
        Refuse(DescribeFault(name, {0, "the report is larger than 64 MiB"}));
        return std::nullopt;
    }
    // Mapped rather than copied: the parser copies the text in pieces as it goes, so the
    // report is never held twice.
    std::string error;
    platform::MappedFile text;
    platform::FileVersion version;
    if (!text.Open(path, version, &error)) {
        Refuse(DescribeFault(name, {0, "the report cannot be read (" + error + ")"}));
        return std::nullopt;
    }
    Report report;
    ReportFault fault;
    if (!ParseReport(text.Bytes(), &report, &fault)) {
        Refuse(DescribeFault(name, fault));
        return std::nullopt;
    }
    return report;
}

} // namespace

bool WriteProcessFile(const std::string& objectFile, objfile::RecordSet records)
{
    // Written whole under a temporary name beside the file and renamed over it (which also
    // brings a loaded copy up to date): the old content stays until the new one is complete.
    if (!objfile::ResolveObjectFileName(objectFile.c_str()))
        return Refuse(objectFile + ": no object file can have this name");
    return objfile::ObjectStore::Instance().WriteContent(objectFile.c_str(), std::move(records)) ||
           Refuse(objectFile + ": the process file could not be written");
}

namespace {

int AddStreams(const Report& report, const char* project, const char* scenario)
{
    if (report.streams.empty())
        return 1;
    CvlProject model(0, project, scenario);
    if (!model.IsValid())
        return Refuse("The project cannot be opened to add the simulator streams.");
    // One write of the project file for all streams.
    model.SetMergeParameter(1);
    // After one failure the && chains skip the remaining SetValue calls, but the loop still runs
    // to its end, so SetMergeParameter(0) is reached either way.
    bool added = true;
    for (const Stream& stream : report.streams) {
        CvlStream line(stream.name.c_str(), kSimulatorStreamClass, &model, 1);
        added = added && line.IsValid() && line.SetValue(kFromBlockSlot, stream.fromBlock.c_str()) &&
                line.SetValue(kToBlockSlot, stream.toBlock.c_str());
        if (!stream.utility.empty())
            added = added && line.SetValue(kUtilitySlot, stream.utility.c_str());
        // Number and unit share one slot, divided by a line break: 25 with unit C becomes "25\nC",
        // and without a unit just "25". The parser refuses control characters in both, so neither
        // can hold a line break itself.
        for (const StreamValue& value : stream.values)
            added = added && line.SetValue(value.name.c_str(),
                                           (value.unit.empty() ? value.number : value.number + '\n' + value.unit).c_str());
    }
    model.SetMergeParameter(0);
    return added ? 1 : Refuse("The simulator streams could not all be added to the project.");
}

} // namespace

int LoadReportIntoFile(const char* reportPath, const char* processPath)
{
    std::optional<Report> report = ReadReport(reportPath);
    return report && processPath && WriteProcessFile(processPath, std::move(report->process)) ? 1 : 0;
}

int LoadReportIntoScenario(const char* reportPath, const char* project, const char* scenario, const char* processFile)
{
    std::optional<Report> report = ReadReport(reportPath);
    if (!report)
        return 0;
    const std::string folder = projmodel::WorkingFolder(project, scenario);
    if (folder.empty() || !processFile || !*processFile)
        return Refuse("The scenario's folder cannot be found.");
    if (!WriteProcessFile(platform::PathJoin(folder, processFile), std::move(report->process)))
        return 0;
    // Only the process records were moved out above; the report's streams are still whole here.
    return AddStreams(*report, project, scenario);
}

// The whole report is parsed for this one name, so a fault anywhere in it gives an empty string. A
// report that reads has a non-empty simulator, because StartRoot insists on one.
std::string ReportSimulator(const char* reportPath)
{
    const std::optional<Report> report = ReadReport(reportPath);
    return report ? report->simulator : std::string();
}

} // namespace simload

const std::string& simload_last_fault() { return simload::LastFault(); }
