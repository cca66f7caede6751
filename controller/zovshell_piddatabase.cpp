// What the controller does after the P&ID mapping dialog ended with OK: the mapping of the
// dialog's mode written into the project, and the shared connection let go.
#include "controller/zovshell.h"
#include "exchange/piddatabase.h"
#include "exchange/pidlineupdate.h"
#include "exchange/pidprojectupdate.h"
#include "imports/project_model/projectpaths.h"
#include "imports/project_model/zovlib.h"
#include "platform/paths.h"
#include "platform/waitcursor.h"

namespace {

constexpr int kPidDatabaseMapItems = 1;
constexpr int kPidDatabaseConnectLines = 2;
constexpr int kPidDatabaseMapStreams = 3;

void ReleasePidConnectionOfCommand()
{
    DeletePidDatabase();
    DbProxyRelease();
}

} // namespace

int ZovShell::RunPidDatabaseCommand(int mode)
{
    CString project, scenario, folder;
    CvlZOVLib::GetCurrentProjectScenario(project, scenario);
    if (!vlGetProjectDir(project, scenario, folder)) {
        ReleasePidConnectionOfCommand();
        return 0;
    }
    const CString database(platform::PathJoin(folder.str(), kPidDatabaseFileName));
    {
        CWaitCursor wait;
        if (mode == kPidDatabaseMapItems) {
            PidUpdateProjectFromMapping();
        } else if (mode == kPidDatabaseConnectLines) {
            PidUpdateLineConnections(kPidDatabaseConnectLines, database);
            UpdatePidPipeLengths(kPidDatabaseConnectLines);
        } else if (mode == kPidDatabaseMapStreams) {
            PidUpdateLineConnections(kPidDatabaseMapStreams, database);
        }
    }
    ReleasePidConnectionOfCommand();
    return 1;
}
