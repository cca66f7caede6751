// Recording the cost-engine data files of a working folder in the project information, and
// moving its insulation schedules into the configuration library.
#include "controller/zovshell.h"
#include "controller/projectops.h"
#include "controller/projectfileinfo.h"

#include "imports/list/list2.h"
#include "imports/object_file/object_file.h"
#include "imports/project_model/config.h"
#include "imports/project_model/projectmodel.h"
#include "imports/project_model/zovlib.h"
#include "platform/paths.h"
#include "project/datafiles.h"
#include "project/projectfiles.h"

namespace {

// The configuration library of the project's units, and the table name a schedule file
// declares, as the project model reads them.
class ProjectModelInsulationLibrary : public InsulationLibrary
{
public:
    ProjectModelInsulationLibrary(const char* project, const char* scenario) : m_project(project), m_scenario(scenario) {}

    std::string Folder(int kind) override
    {
        CString folder;
        const int metric = CvlZOVLib::GetProjectUnits(m_project, m_scenario);
        return CvlZOVLib::GetConfigLibDir(kind, metric, "", folder) ? folder.str() : std::string();
    }
    CString TableName(int, const std::string& scheduleFile) override
    {
        CString table;
        CvlFlatFile(scheduleFile).GetValue("CpTableName", table);
        return table;
    }

private:
    const char* m_project;
    const char* m_scenario;
};

} // namespace

int ZovShell::ProjectOps::RecordProjectDataFiles(ZovShell& shell, const char* folder, const char* project, const char* scenario)
{
    CStrList* names = shell.ProjectInfo() ? shell.ProjectInfo()->slotNames.get() : nullptr;
    CStrList* values = shell.ProjectInfo() ? shell.ProjectInfo()->slotValues.get() : nullptr;
    const bool toLists = names && values;
    const char* infoFile = projectfiles::kProjectInfoFile;
    const char* infoRecord = projectfiles::kProjectInfoRecord;
    // Without the open project's lists the slots go straight into "projinfo" of the current
    // folder, when it has the record.
    const bool toFile = !toLists && _vl_ld_32(infoFile);
    const bool fileUsable = toFile && _vl_ld_27(infoFile, infoRecord);
    const int recorded = RecordDataFileSlots(platform::NativePath(folder), [&](const char* slot, const CString& value) {
        if (toLists)
            list2_add_slot_value(names, values, slot, value);
        else if (fileUsable)
            _vl_ld_13(infoFile, infoRecord, slot, value);
    });
    if (toFile)
        fileUsable ? _vl_ld_34(infoFile) : _vl_ld_33(infoFile);
    ProjectOps::RecordInsulationFiles(shell, folder, project, scenario, projectfiles::kHotInsulationKind);
    ProjectOps::RecordInsulationFiles(shell, folder, project, scenario, projectfiles::kColdInsulationKind);
    return recorded;
}

void ZovShell::ProjectOps::RecordInsulationFiles(ZovShell& shell, const char* folder, const char* project, const char* scenario, int kind)
{
    ProjectModelInsulationLibrary library(project, scenario);
    const CString moved = MoveInsulationSchedules(platform::NativePath(folder), kind, library);
    if (moved.IsEmpty())
        return;
    vlSetProjectConfig(project, scenario, moved, kind, 0);
    if (shell.ProjectInfo() && shell.ProjectInfo()->slotNames && shell.ProjectInfo()->slotValues) {
        const char* slot = kind == projectfiles::kHotInsulationKind ? projectfiles::kHotInsulationFileSlot
                                                                    : projectfiles::kColdInsulationFileSlot;
        list2_add_slot_value(shell.ProjectInfo()->slotNames.get(), shell.ProjectInfo()->slotValues.get(), slot, moved);
    }
    // The moved schedules become the project's tables of the kind (in an open project).
    shell.SelectInsulationTables(moved.c_str(), kind);
}
