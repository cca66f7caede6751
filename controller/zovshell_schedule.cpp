// The scheduling commands of the Run menu: the scheduling module on an evaluated project, the
// schedule handed on to the project-management product, and that product's own program on an
// existing schedule.
#include "controller/zovshell.h"
#include "controller/evaluationops.h"

#include "controller/zovshell_lifecycle.h"
#include "controller/evalfiles.h"
#include "controller/schedulelinks.h"
#include "exchange/enginedb.h"
#include "imports/app_utility/app_utils.h"
#include "imports/dialogs/zov_dlgs.h"
#include "imports/engine_startup/schedule_import.h"
#include "imports/project_model/project.h"
#include "imports/project_model/projectmodel.h"
#include "imports/registry/vlregistry.h"
#include "platform/atomicfile.h"
#include "platform/files.h"
#include "platform/msgbox.h"
#include "platform/paths.h"

#include <string>
#include <vector>

namespace {

// Takes an evaluated project through the scheduling module and on to the planning product.
// RunSchedule checks the evaluation, has WriteScheduleInput leave the two input files under
// relative names, so in the current folder, and starts the module; an answer of exactly 1 leads on
// to the export. The export checks the evaluation and the registry settings for itself and then
// branches on the product's name. Viewing an existing schedule stands apart and needs no project.
constexpr const char* kSettingsFile = "sch0000.tmp";
constexpr const char* kEquipmentFile = "sch0001.tmp";
constexpr const char* kScheduleKey = "Settings\\Schedule";
constexpr const char* kNetworkFile = "SPANNET";
constexpr const char* kNetworkErrorsFile = "SPANERS";
constexpr const char* kSchedulingCaption = "Error in Scheduling";
constexpr const char* kEvaluateFirst = "Please perform a project evaluation before using this feature.";

// The numbers go to RunScheduleModule unchanged as its mode, so they must stay as they are.
enum ScheduleMode
{
    kScheduleOnly = 0,
    kScheduleAndCostReporting = 1,
};

// Pairs the registry value's name with the full message shown when it is absent.
struct RequiredSetting
{
    const char* value;
    const char* missing;
};

// The order decides what the user sees, since the export stops at the first gap: with user name
// and database both unset, only the user name is reported.
constexpr RequiredSetting kRequiredSettings[] = {
    {"IntegrationRoot", "Primavera Integration API Root not found.\nPlease specify Primavera Integration API Root in "
                        "Schedule tab under Preferences and then perform this feature."},
    {"UserName", "Primavera User Name is not specified.\nPlease specify Primavera User Name in Schedule tab under "
                 "Preferences and then perform this feature."},
    {"DataBase", "Primavera Database Name is not specified.\nPlease specify Primavera Database Name in Schedule tab "
                 "under Preferences and then perform this feature."},
};

void TellScheduling(const char* text)
{
    MessageBox(nullptr, text, kSchedulingCaption, MB_OK);
}

// A value that exists but is empty counts as missing, just like one that cannot be read.
bool HasScheduleSetting(const char* value)
{
    char text[260] = {};
    return VlRegGetUserInfo(kScheduleKey, value, text, sizeof text) && *text;
}

// The two scheduling commands: they differ only in the module's mode.
int RunSchedule(ZovShell& shell, ScheduleMode mode)
{
    CvlProject project(shell.GetUserInstance(), shell.GetProjectName().c_str(), shell.GetScenarioName().c_str());
    if (!project.IsValid())
        return 0;
    // Both traces of an evaluation are needed, the engine's run file and its database for this
    // project and scenario. An invalid project above ends silently; this case is told.
    if (!platform::FileExists(evalfiles::kEngineRunFile) ||
        !EngineDb_Exists(shell.GetProjectName().c_str(), shell.GetScenarioName().c_str())) {
        TellScheduling(kEvaluateFirst);
        return 0;
    }
    // The module is not started when its input could not be prepared.
    if (!shell.WriteScheduleInput(project))
        return 0;
    return schedulelinks::RunScheduleModule(mode, project);
}

} // namespace

int ZovShell::EvaluationOps::ScheduleOnly(ZovShell& shell)
{
    return RunSchedule(shell, kScheduleOnly);
}

int ZovShell::EvaluationOps::ScheduleAndCostReporting(ZovShell& shell)
{
    return RunSchedule(shell, kScheduleAndCostReporting);
}

// The Run menu's "Schedule Only" (the schedule handed on only where the product's
// integration is set up) and "Schedule and Cost Reporting".
void ZovShell::DoScheduleOnly()
{
    // The final 0 is the product flag, which matters only in the export's "RXT" branch; the cost
    // reporting command passes 1 there.
    if (EvaluationOps::ScheduleOnly(*this) == 1)
        ExportScheduleToPrimavera("", "", 0);
}

void ZovShell::DoScheduleAndCostReporting()
{
    if (EvaluationOps::ScheduleAndCostReporting(*this) == 1)
        ExportScheduleToPrimavera("", "", 1);
}

// "sch0001.tmp" and "sch0000.tmp" for the module; 1 when both were written.
int ZovShell::WriteScheduleInput(CvlProject& project)
{
    if (!project.IsValid())
        return 0;
    // Removed first, so the equipment list of an earlier run is not left behind to be read as this
    // project's.
    DeleteFile(kEquipmentFile);
    CreateEquipmentListForScheduling(project.ProjectName().c_str(), project.ScenarioName().c_str(), kEquipmentFile);
    schedulelinks::SettingsFields fields;
    if (!schedulelinks::ReadSettings(project, fields))
        return 0;
    // Written last, after the settings were read, so settings that cannot be read leave no new
    // file.
    if (!platform::WriteFileAtomically(kSettingsFile, schedulelinks::SettingsLine(fields))) {
        MessageBox(nullptr, "Cannot create sch0000.tmp", "Error(Scheduling)", MB_OK);
        return 0;
    }
    return 1;
}

// The project's schedule for the project-management product, after the settings it needs
// are checked; the two texts are not used.
void ZovShell::ExportScheduleToPrimavera(const char*, const char*, int productFlag)
{
    // Tested again here, so the export does not rely on a scheduling command having run just
    // before.
    if (!platform::FileExists(evalfiles::kEngineRunFile)) {
        TellScheduling(kEvaluateFirst);
        return;
    }
    for (const RequiredSetting& setting : kRequiredSettings)
        if (!HasScheduleSetting(setting.value)) {
            TellScheduling(setting.missing);
            return;
        }
    const CvlProject project(m_userInstance, GetProjectName().c_str(), GetScenarioName().c_str());
    // The name selects the branch below; one that matches neither ends the command without a
    // message.
    const CString product = lifecycle::ProductName();
    if (!project.IsValid() || product.IsEmpty())
        return;
    if (product == "Plexo") {
        const std::string network = platform::PathJoin(project.Path().str(), kNetworkFile);
        const std::string errors = platform::PathJoin(project.Path().str(), kNetworkErrorsFile);
        project.Schedule(network.c_str());
        // The outcome of the scheduling call is judged by its files. An errors file is shown and
        // ends the export even if a network file exists too; with neither file the failure is
        // told, and the import is created only from a network without errors.
        if (platform::FileExists(errors)) {
            std::vector<char> path(errors.begin(), errors.end());
            // The characters were copied without their terminator, which the dialog needs to find
            // the end of the path.
            path.push_back('\0');
            // Closed first, so the new messages take the place of any still on screen.
            zov_dlgs_close_errors(m_mainWindow);
            zov_dlgs_show_errors(m_mainWindow, path.data());
            return;
        }
        if (!platform::FileExists(network)) {
            TellScheduling("Failed to generate SPANNET file");
            return;
        }
        P3Project_Create_Schedule_Import(project);
    } else if (product == "RXT") {
        RXT_Create_Schedule_Import(project, productFlag);
    }
}

void ZovShell::ViewExistingSchedule()
{
    // Success from the search is not enough: an empty path or one that is not on disk is treated
    // as not found as well.
    std::string program;
    // A user who asked to see a schedule is told when no program is there to show it.
    if (!schedulelinks::FindScheduleApplication(program) || program.empty() || !platform::FileExists(program)) {
        MessageBox(nullptr, "Primavera Project Management application not found or installed properly.",
                   "Error (Scheduling)", MB_OK);
        return;
    }
    // Starts as false, so a launch that does not confirm itself is reported. The flag speaks of
    // the start alone, not of how the program ended.
    bool started = false;
    CvlAppUtils::LaunchProcessWait(program.c_str(), {platform::FolderOf(program)}, CvlAppUtils::WaitTimeoutSetting(),
                                   nullptr, nullptr, &started);
    if (!started)
        AfxMessageBox(CvlAppUtils::MissingProgramText(program.c_str()).c_str(), MB_OK | MB_ICONEXCLAMATION);
}
