// Opening the basis trees: each section's tree document is opened by its name, whose extension
// picks the section's document template; the document reads no file.
#include "controller/zovshell.h"

#include "basis/basissection.h"
#include "platform/msgbox.h"
#include "platform/winapp.h"

int ZovShell::EditBasisItem(const char*, const char*, const char* key)
{
    // The other keys' editors come with the basis specifications.
    if (!key || !m_plexo)
        return 0;
    CurrentBasisSectionKey = key;
    const BasisSectionInfo* section = FindBasisSection(key);
    if (!section)
        return 0;
    if (OpenBasisTreeCount > 0) {
        AfxMessageBox(kBasisTreeInUse, MB_OK);
        return 0;
    }
    CWinApp* app = AfxGetApp();
    if (!app || !app->OpenDocumentFile(section->treeFileName)) {
        CString text;
        text.Format("The basis tree %s could not be opened.", section->treeFileName);
        AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
        return 0;
    }
    // Counted only once it is open, so a failed open blocks no later one.
    ++OpenBasisTreeCount;
    return 1;
}
