// The cost mapper's run on the open project and the pipe-length update that follows it.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
#include "controller/toolops.h"
#include "exchange/piddatabase.h"
#include "exchange/pidlineupdate.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "platform/files.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"

// The cost mapper on the open project (zovshell_costmapper.cpp): the project let go of and
// the main window hidden while the program runs with the project and scenario names, waited
// for without a time limit; the project reloaded when it ran, then the pipe lengths updated.
// Answers the run's answer (nonzero when the program ended).
int ZovShell::RunPidToolAndReload(const char* program)
{
    CString project, scenario;
    CvlZOVLib::GetCurrentProjectScenario(project, scenario);
    // One argument each, so names with blanks or quotes reach the program as they are.
    const int answer = ToolOps::RunOnReleasedProject(*this, program, {{project.str(), scenario.str()}}, true, true);
    MappingOps::UpdatePidPipeLengths(*this, 1);
    return answer;
}

int ZovShell::MappingOps::UpdatePidPipeLengths(ZovShell& shell, int mode)
{
    CString project, scenario, folder;
    CvlZOVLib::GetCurrentProjectScenario(project, scenario);
    if (!vlGetProjectDir(project, shell.GetScenarioName(), folder))
        return 0;
    const CString database(platform::PathJoin(folder.str(), kPidDatabaseFileName));
    if (!platform::FileExists(database.str()))
        return 0;
    CWaitCursor wait;
    // After the cost mapper no command holds a connection: this update opens its own and lets
    // it go again, while a mapping command's connection stays for that command to release.
    const bool connectsHere = !PidRoadOpen();
    if (!connectsHere || ConnectPidDatabase(database) != kPidModeNone)
        PidUpdatePipeLengths(mode, database);
    if (connectsHere) {
        DeletePidDatabase();
        DbProxyRelease();
    }
    return 1;
}
