// What the main frame asks of the controller record before it closes the project or itself.
// The spreadsheet and standard-basis documents and the engine database come with their own
// subsystems; until then there is nothing to refuse.
#include "controller/zovshell.h"

int ZovShell::CloseAllSpreadsheetDocs(int)
{
    return 1;
}

int ZovShell::CloseStdBasisDocuments()
{
    return 1;
}

int ZovShell::IsDatabaseServerRemote() const
{
    return 0;
}
