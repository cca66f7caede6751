// The program's string table.
#include "platform/msgbox.h"

#include <map>

namespace {

// Built on the first call, so strings can be registered during static initialisation whichever
// source file runs first.
std::map<UINT, CString>& Strings()
{
    static std::map<UINT, CString> strings;
    return strings;
}

} // namespace

void AfxRegisterString(UINT nID, LPCTSTR lpszText)
{
    Strings()[nID] = lpszText;
}

BOOL AfxLoadString(UINT nID, CString& rString)
{
    auto found = Strings().find(nID);
    if (found == Strings().end()) {
        // A miss clears the caller's string, so no earlier text survives.
        rString.Empty();
        return FALSE;
    }
    rString = found->second;
    return TRUE;
}
