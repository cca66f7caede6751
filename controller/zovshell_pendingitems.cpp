// Operations the item menus reach whose own subsystems (item edits, parameter screens) have not
// landed yet. Each says so and changes nothing, so no entry pretends to have done its work.
#include "controller/zovshell.h"
#include "controller/treeops.h"

#include "controller/notavailable.h"

int ZovShell::TreeOps::NotAvailableYet(const char* what)
{
    TellNotAvailable(what);
    return 0;
}


