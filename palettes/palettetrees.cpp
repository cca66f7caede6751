#include "palettes/palettetrees.h"

IMPLEMENT_DYNAMIC(CImportPalette, CTreeCtrl)
IMPLEMENT_DYNAMIC(CDevOptions, CTreeCtrl)
IMPLEMENT_DYNAMIC(VELMARPalette, CWnd)

namespace {
CDevOptions* g_currentLibraryManager = nullptr;
}

CImportPalette::CImportPalette(ZovShell* shell) : m_shell(shell) {}
CImportPalette::~CImportPalette() = default;

int CImportPalette::InitImportTree(int)
{
    if (!GetSafeHwnd())
        return 0;
    // The stored projects and templates are listed by the import subsystem; until then the
    // palette shows its root only.
    DeleteAllItems();
    InsertItem(m_templateMode ? "Templates" : "Projects");
    return 1;
}

CDevOptions::CDevOptions(ZovShell* shell) : m_shell(shell)
{
    g_currentLibraryManager = this;
}

CDevOptions::~CDevOptions()
{
    if (g_currentLibraryManager == this)
        g_currentLibraryManager = nullptr;
}

CDevOptions* CDevOptions::GetCurrent()
{
    return g_currentLibraryManager;
}

void CDevOptions::ReleaseCurrentLibrary()
{
    m_libraryOpen = FALSE;
}
