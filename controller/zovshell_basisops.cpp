// The basis view's operations on a key's specification file that are still to come: each says
// so and changes nothing.
#include "controller/zovshell.h"

#include "platform/msgbox.h"

namespace {

int BasisOperationNotAvailableYet(const char* operation)
{
    CString text;
    text.Format("%s is not available yet.", operation);
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONINFORMATION);
    return 0;
}

} // namespace

int ZovShell::RemoveBasisFile(const char*)
{
    return BasisOperationNotAvailableYet("Removing a specifications file");
}

int ZovShell::ExportBasisFileToLibrary(const char*, const char*)
{
    return BasisOperationNotAvailableYet("Exporting a specifications file to a library");
}

int ZovShell::CalibrateIndexing()
{
    return BasisOperationNotAvailableYet("Calibrating the indexing");
}
