// CvlZOVLib: folders, the current project and the project information.
#include "imports/project_model/zovlib.h"

#include "imports/base_object/filehold.h"
#include "imports/base_object/valuetext.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/project_model/modelfiles.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectpaths.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <ctime>

using namespace projmodel;

namespace {

constexpr const char* kArchiveRecord = "#vl#Archive Information";
constexpr const char* kRemarksRecord = "#vl#Project Remarks";
constexpr const char* kRemarksSlot = "Remarks";
constexpr const char* kSimulatorUnitsFile = "TQNUNTUN";
constexpr const char* kSimulatorUnitsRecord = "units of measure";

// Each line of a units mapping's definitions reads "quantity=unit", both given; none is sound.
bool SimulatorUnitDefinitionsAreSound(const std::string& definitions)
{
    std::size_t start = 0;
    // The test is <= so that a text ending in a line break yields one more, empty line, which
    // passes; start then goes beyond the size and the loop stops. An empty text is sound for the
    // same reason.
    while (start <= definitions.size()) {
        std::size_t end = definitions.find('\n', start);
        if (end == std::string::npos)
            end = definitions.size();
        const std::string line = definitions.substr(start, end - start);
        const std::size_t equals = line.find('=');
        // For example, length=m passes, while =m, length and length= fail. A further equals sign
        // counts as part of the unit.
        if (!line.empty() && (equals == 0 || equals == std::string::npos || equals + 1 == line.size()))
            return false;
        start = end + 1;
    }
    return true;
}

// The "projinfo" of a scenario named by project and scenario, or by a folder (and scenario).
std::string ProjectInfoFile(const char* projectOrFolder, const char* scenario)
{
    const std::string given = platform::NativePath(projectOrFolder ? projectOrFolder : "");
    if (given.find('/') != std::string::npos) {
        // The scenario is added unless the folder already ends in it: /p/a with BASE and /p/a/BASE
        // with BASE both lead to /p/a/BASE.
        const std::string folder = platform::FileNameOf(given) == (scenario ? scenario : "") || !scenario || !*scenario
                                       ? given
                                       : platform::PathJoin(given, scenario);
        return platform::PathJoin(folder, kProjectInfoFile);
    }
    const std::string folder = WorkingFolder(projectOrFolder, scenario);
    return folder.empty() ? std::string() : platform::PathJoin(folder, kProjectInfoFile);
}

bool WriteSlot(const std::string& file, const char* record, const char* slot, const std::string& value)
{
    baseobj::FileHold hold(file);
    // The empty path is tested first, so that nothing is created for a project whose folder was
    // not found.
    if (file.empty() || !hold.LoadOrCreate())
        return false;
    // The steps stop at the first failure: the record comes before its slot, and Commit is reached
    // only when both calls worked.
    return _vl_ld_20(file.c_str(), record) && _vl_ld_13(file.c_str(), record, slot, value.c_str()) && hold.Commit();
}

// GetArchiveInfo relies on the order of the two lines: the first entry is the user, the second the
// computer.
std::string Owner() { return platform::UserName() + '\n' + platform::ComputerName(); }

} // namespace

CString CvlZOVLib::GetProjectDir(const char* project, const char* scenario, int which)
{
    return CString(which ? ArchiveFolder(project, scenario) : WorkingFolder(project, scenario));
}

int CvlZOVLib::GetCurrentProjectLocation(CString& location)
{
    location = CurrentLocation();
    return location.IsEmpty() ? 0 : 1;
}

int CvlZOVLib::SetCurrentProjectLocation(const char* location)
{
    SetCurrentLocation(location);
    return 1;
}

int CvlZOVLib::GetCurrentProjectScenario(CString& project, CString& scenario)
{
    project = CurrentProject();
    scenario = CurrentScenario();
    return project.IsEmpty() ? 0 : 1;
}

int CvlZOVLib::SetCurrentProjectScenario(const char* project, const char* scenario)
{
    // The namespace is needed: without it the name would find this method itself, which would then
    // call itself without end.
    projmodel::SetCurrentProjectScenario(project, scenario);
    return 1;
}

int CvlZOVLib::ToProjectDir(const char* project, const char* scenario, int, int)
{
    const std::string folder = WorkingFolder(project, scenario);
    return !folder.empty() && platform::SetCurrentFolder(folder) ? 1 : 0;
}

int CvlZOVLib::ArchiveProjectInfo(unsigned, const char* project, const char* scenario, int archived, int owner,
                                  int created)
{
    const std::string file = ProjectInfoFile(project, scenario);
    // One stamp is made for the call, so the slots written by it carry the same time, in seconds,
    // as a third line after user and computer.
    const std::string stamp = Owner() + '\n' + std::to_string(static_cast<long long>(std::time(nullptr)));
    bool written = true;
    // WriteSlot stands left of && so that each slot asked for is tried even after an earlier one
    // failed; the failure is still kept in written. With no flag set nothing is written and the
    // answer is 1.
    if (archived)
        written = WriteSlot(file, kArchiveRecord, "_LAST_ARCHIVED_", stamp) && written;
    if (owner)
        written = WriteSlot(file, kArchiveRecord, "_OWNER_", stamp) && written;
    if (created)
        written = WriteSlot(file, kArchiveRecord, "_CREATED_", stamp) && written;
    return written ? 1 : 0;
}

int CvlZOVLib::GetArchiveInfo(const char* entry, CString& user, CString& computer)
{
    bool found = false;
    // The entry is the slot name itself, such as _OWNER_, and the project is the current one. The
    // time in the third line is not handed out.
    const std::string value =
        ReadSlotOfFile(ProjectInfoFile(CurrentProject().c_str(), CurrentScenario().c_str()), kArchiveRecord, entry, &found);
    if (!found)
        return 0;
    user = CString(baseobj::FirstEntry(value));
    computer = CString(baseobj::SecondEntry(value));
    return 1;
}

int CvlZOVLib::UpdateProjectToCurVer(const CvlProject& project) { return project.IsValid(); }

int CvlZOVLib::UpdateProjectToCurVer(const char* project)
{
    return CvlProject(0, project, CurrentScenario().c_str()).IsValid();
}

int CvlZOVLib::ProjectAccessAllowed(unsigned userInstance, const char* project, const char* scenario)
{
    return CvlProject(userInstance, project, scenario).IsValid();
}

int CvlZOVLib::CheckSimUnitsSpecs(const char* project, const char* scenario)
{
    // The answer runs against the methods around it: 0 means the units file is sound, 1 that the
    // folder, the unit type or the definitions fail.
    const std::string folder = WorkingFolder(project, scenario);
    if (folder.empty())
        return 1;
    const std::string units = platform::PathJoin(folder, kSimulatorUnitsFile);
    bool found = false;
    const std::string unitType = ReadSlotOfFile(units, kSimulatorUnitsRecord, "unit type", &found);
    if (!found || !(baseobj::EqualNoCase(unitType, "I-P") || baseobj::EqualNoCase(unitType, "IP") ||
                    baseobj::EqualNoCase(unitType, "METRIC")))
        return 1;
    return SimulatorUnitDefinitionsAreSound(ReadSlotOfFile(units, kSimulatorUnitsRecord, "definitions")) ? 0 : 1;
}

int CvlZOVLib::IsPipelineProject(const char* project, const char* scenario)
{
    CvlProjectConfig general(0, 2230, nullptr, nullptr, project, scenario);
    CString flag;
    // Just the first letter counts, in either case: P, p and Pipeline all say yes.
    return general.IsValid() && general.GetValue("Pipeline Area Flag", flag) && flag.Left(1).CompareNoCase("P") == 0
               ? 1
               : 0;
}

int CvlZOVLib::IsBulksSuppressed(const char* project, const char* scenario)
{
    if (!project || !*project)
        return 0;
    CvlProjectConfig basis(0, 2205, nullptr, nullptr, project, scenario);
    CString flag;
    return basis.IsValid() && basis.GetValue("Bulks Suppressed", flag) && flag.Left(1).CompareNoCase("Y") == 0 ? 1 : 0;
}

int CvlZOVLib::GetProjInfoValue(const char* projectOrFolder, const char* scenario, const char* slot, CString& value,
                                int size, int)
{
    bool found = false;
    const std::string text = ReadSlotOfFile(ProjectInfoFile(projectOrFolder, scenario), kProjectInfoRecord, slot, &found);
    // The size is the caller's room with the closing zero counted: 10 characters need a size of
    // 11. A longer text is refused, not cut, and value stays as it was.
    if (!found || static_cast<int>(text.size()) >= size)
        return 0;
    value = text;
    return 1;
}

int CvlZOVLib::GetProjRemarks(const char* projectOrFolder, const char* scenario, CString& remarks, int size)
{
    bool found = false;
    const std::string text = ReadSlotOfFile(ProjectInfoFile(projectOrFolder, scenario), kRemarksRecord, kRemarksSlot, &found);
    if (!found)
        return 0;
    // Unlike GetProjInfoValue, this cuts a long text: a size of 5 gives the first 4 characters. A
    // size of 0 or less gives an empty text and still answers 1.
    remarks = text.substr(0, size > 0 ? static_cast<std::size_t>(size - 1) : 0);
    return 1;
}

int CvlZOVLib::SetProjRemarks(const char* project, const char* scenario, const char* remarks)
{
    return WriteSlot(ProjectInfoFile(project, scenario), kRemarksRecord, kRemarksSlot, remarks ? remarks : "") ? 1 : 0;
}

int CvlZOVLib::GetProjectUnits(const char* project, const char* scenario)
{
    const std::string folder = WorkingFolder(project, scenario);
    // 0 stands both for a folder that is not metric and for one that was not found, so it is no
    // proof of inch-pound units.
    return !folder.empty() && FolderIsMetric(folder) ? 1 : 0;
}

int CvlZOVLib::GetProjFileUnits(const char* file)
{
    std::string folder;
    // ObjectFilePath is called for the folder it hands back through its second argument; the path
    // itself is not used.
    baseobj::ObjectFilePath(file, &folder);
    return !folder.empty() && FolderIsMetric(folder) ? 1 : 0;
}
