// The entries of the simulator-load library by which the controller reads a report, one per read
// path, and the report check.
#include "imports/simulator_load/simload.h"

#include "imports/object_file/object_file.h"
#include "imports/object_file/object_text_format.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <filesystem>
#include <strings.h>

namespace {

constexpr const char* kScenarioProcessFile = "proc";
constexpr const char* kCaseRecord = "Simulation Case";
constexpr const char* kSimulatorSlot = "Simulator";

// The project and scenario whose working folder the folder is; false when it is none.
bool ScenarioOfFolder(const std::string& folder, std::string& project, std::string& scenario)
{
    std::string normal = platform::NativePath(folder);
    while (normal.size() > 1 && normal.back() == '/')
        normal.pop_back();
    scenario = platform::FileNameOf(normal);
    project = platform::FileNameOf(platform::FolderOf(normal));
    if (project.empty() || scenario.empty())
        return false;
    std::error_code ignored;
    const std::string working = projmodel::WorkingFolder(project.c_str(), scenario.c_str());
    return !working.empty() && std::filesystem::weakly_canonical(working, ignored) ==
                                   std::filesystem::weakly_canonical(normal, ignored);
}

// Reads the report into the process file of the folder; the streams go into the scenario's
// project only when the file is the scenario's own process file.
int LoadIntoFolder(const char* reportPath, const std::string& folder, const char* processFile)
{
    if (!processFile || !*processFile)
        return 0;
    std::string project, scenario;
    if (strcasecmp(processFile, kScenarioProcessFile) == 0 && ScenarioOfFolder(folder, project, scenario))
        return simload::LoadReportIntoScenario(reportPath, project.c_str(), scenario.c_str(), processFile);
    return simload::LoadReportIntoFile(reportPath, platform::PathJoin(folder, processFile).c_str());
}

} // namespace

int wasc_load_data(HWND, const char*, const char* reportPath, const char* processFile, const char*, const char*)
{
    return LoadIntoFolder(reportPath, platform::CurrentFolder(), processFile);
}

int wasc_load_tarvo_sim_proj(int, const char* reportPath, const char* folder, const char* processFile, int)
{
    return folder && *folder ? LoadIntoFolder(reportPath, folder, processFile) : 0;
}

int wasc_copy_data(HWND, const char* reportBase, const char* processFile)
{
    if (!reportBase || !*reportBase || !processFile || !*processFile)
        return 0;
    const std::string source = platform::NativePath(std::string(reportBase) + ".d01");
    const std::optional<std::uint64_t> size = platform::FileSize(source);
    if (!size || *size > simload::kMaxReportBytes)
        return 0;
    const std::optional<std::string> bytes = platform::ReadWholeFile(source);
    objfile::RecordSet records;
    // Only a whole, well-formed object file replaces the process file.
    if (!bytes || !objfile::ParseObjectFile(*bytes, &records))
        return 0;
    const std::string target = platform::PathJoin(platform::CurrentFolder(), processFile);
    return simload::WriteProcessFile(target, std::move(records)) ? 1 : 0;
}

int fix_rep_do_simsci_pagebreak(const char* reportPath, const char* copyPath)
{
    if (!reportPath || !copyPath)
        return 0;
    const std::optional<std::string> bytes = platform::ReadWholeFile(platform::NativePath(reportPath));
    return bytes && platform::WriteFileAtomically(platform::NativePath(copyPath), *bytes) ? 1 : 0;
}

int CheckSimReport(unsigned, const char* checkFile, int expectedCode, CString& message, int& count, int& foundCode)
{
    message.Empty();
    count = 0;
    foundCode = 0;
    CString simulator;
    if (!checkFile || !_vl_ld_31(checkFile))
        return 0;
    _vl_ld_10(checkFile, kCaseRecord, kSimulatorSlot, simulator);
    _vl_ld_33(checkFile);
    foundCode = CvlZOVLib::GetSimulatorType(simulator.c_str());
    return foundCode == expectedCode ? 1 : 0;
}
