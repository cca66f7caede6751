// What the controller does after the P&ID mapping dialog ended with OK: the mapping of the
// dialog's mode written into the project, and the shared connection let go.
#include "controller/zovshell.h"
#include "controller/mappingops.h"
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

// After the mapping dialog ended with OK: writes the mapping of the mode into the project
// (1 the P&ID items, 2 the line connections and their pipe lengths, 3 the streams), then
// deletes the shared connection and releases the proxy server. 0 when the project folder
// cannot be found (the connection is let go then too).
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
            MappingOps::UpdatePidPipeLengths(*this, kPidDatabaseConnectLines);
        } else if (mode == kPidDatabaseMapStreams) {
            PidUpdateLineConnections(kPidDatabaseMapStreams, database);
        }
    }
    ReleasePidConnectionOfCommand();
    return 1;
}
