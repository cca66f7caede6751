/*
 * Tracks the current CDevOptions and the library file it has open. The object constructed last
 * becomes the current one, and code elsewhere reaches it through GetCurrent, which gives null when
 * there is none.
 */
#include "palettes/palettetrees.h"

#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CDevOptions, CTreeCtrl)

namespace {
CDevOptions* g_currentLibraryManager = nullptr;
}

CDevOptions::CDevOptions(ZovShell* shell) : m_shell(shell)
{
    g_currentLibraryManager = this;
}

CDevOptions::~CDevOptions()
{
    // Destroying an older object must not clear a newer one that has taken its place.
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

void CDevOptions::SetCurrentFilePath(const char* path)
{
    m_currentFile = path ? path : "";
    m_libraryOpen = !m_currentFile.IsEmpty();
}

int CDevOptions::ReleaseLibraryByName(const char* name)
{
    static constexpr const char* kLibraryExtension = ".tjq";
    std::string library = name ? name : "";
    if (library.empty() || m_currentFile.IsEmpty())
        return 0;
    if (platform::FileNameOf(library).find('.') == std::string::npos)
        library += kLibraryExtension;
    // The current path is compared without its extension: lib/parts is matched by lib/parts and
    // lib/parts.tjq, but not by parts alone.
    if (library != m_currentFile.str() + kLibraryExtension || !m_libraryOpen)
        return 0;
    ReleaseCurrentLibrary();
    return 1;
}
