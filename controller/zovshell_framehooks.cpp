// What the main frame asks of the controller record before it closes the project or itself. The
// spreadsheet documents are closed in zovshell_spreadsheets.cpp, the standard-basis windows in
// zovshell_stdbasis.cpp.
#include "controller/zovshell.h"

#include "exchange/enginedb.h"

// 1 when the project's engine database server is on another machine.
int ZovShell::IsDatabaseServerRemote() const
{
    if (!IsProjectOpen())
        return 0;
    return EngineDb_IsRemoteSqlServer(GetProjectName().c_str(), GetScenarioName().c_str()) ? 1 : 0;
}
