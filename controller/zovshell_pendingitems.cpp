// Operations the item menus reach whose own subsystems (item edits, parameter screens, single-item
// evaluation) have not landed yet. Each says so and changes nothing, so no entry pretends to
// have done its work.
#include "controller/zovshell.h"

#include "controller/notavailable.h"

int ZovShell::NotAvailableYet(const char* what)
{
    TellNotAvailable(what);
    return 0;
}

int ZovShell::ModifyArea(DWORD_PTR) { return NotAvailableYet("Modify"); }
int ZovShell::EvaluateReportGroup(DWORD_PTR) { return NotAvailableYet("Evaluate Item"); }
int ZovShell::EvaluateProjectInPlace(DWORD_PTR) { return NotAvailableYet("Evaluate Item"); }
int ZovShell::EvaluateArea(const char*, const char*) { return NotAvailableYet("Evaluate Item"); }
int ZovShell::EvaluateItem(const char*, const char*, const char*) { return NotAvailableYet("Evaluate Item"); }
int ZovShell::EvaluateItems(const CIdList*) { return NotAvailableYet("Evaluate Item"); }
int ZovShell::ShowUnitOperationParameters(DWORD_PTR) { return NotAvailableYet("View"); }
int ZovShell::ShowComponentParameters(DWORD_PTR) { return NotAvailableYet("Modify Item"); }
