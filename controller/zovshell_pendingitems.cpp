// Operations the item menus reach whose own subsystems (item edits, parameter screens) have not
// landed yet. Each says so and changes nothing, so no entry pretends to have done its work.
#include "controller/zovshell.h"

#include "controller/notavailable.h"

int ZovShell::NotAvailableYet(const char* what)
{
    TellNotAvailable(what);
    return 0;
}

int ZovShell::ShowUnitOperationParameters(DWORD_PTR) { return NotAvailableYet("View"); }
int ZovShell::ShowComponentParameters(DWORD_PTR) { return NotAvailableYet("Modify Item"); }

// The spec sheet of a component comes with the parameter screens; until one can be opened no
// component edit is pending, so there is nothing to take back.
int ZovShell::TakeBackEditedSpecs()
{
    return 0;
}
