#include "palettes/palettetrees.h"

#include "imports/project_model/projectpaths.h"
#include "imports/registry/vlregistry.h"
#include "platform/files.h"
#include "platform/paths.h"

#include <string>
#include <vector>

IMPLEMENT_DYNAMIC(CImportPalette, CTreeCtrl)
IMPLEMENT_DYNAMIC(CDevOptions, CTreeCtrl)

namespace {
CDevOptions* g_currentLibraryManager = nullptr;
}

namespace {

// The folders under folder whose names can be a project's or a scenario's.
std::vector<std::string> NamedFolders(const std::string& folder)
{
    std::vector<std::string> names;
    if (folder.empty())
        return names;
    for (const std::string& name : platform::ListFolder(folder, "*", platform::ListKind::Folders))
        if (projmodel::IsSafeName(name.c_str()))
            names.push_back(name);
    return names;
}

// The stored projects of the current archive location, or the user's templates.
std::string ListedFolder(bool templates)
{
    if (!templates)
        return projmodel::CurrentLocation().empty() ? projmodel::ArchiveDir() : projmodel::CurrentLocation();
    char folder[512] = {};
    return VlRegGetInstallDir("UserTemplatesDir", folder, sizeof folder) ? platform::NativePath(folder) : std::string();
}

} // namespace

CImportPalette::CImportPalette(ZovShell* shell) : m_shell(shell) {}

namespace {

CImportPalette::ChosenProject& PaletteChoice()
{
    static CImportPalette::ChosenProject chosen;
    return chosen;
}

} // namespace

void CImportPalette::SetChosenProject(const char* location, const char* project, const char* scenario)
{
    PaletteChoice() = {location ? location : "", project ? project : "", scenario ? scenario : ""};
}

const CImportPalette::ChosenProject& CImportPalette::GetChosenProject()
{
    return PaletteChoice();
}
CImportPalette::~CImportPalette() = default;

int CImportPalette::InitImportTree(int)
{
    if (!GetSafeHwnd())
        return 0;
    // The user may keep the palettes as they are until asked to rebuild them.
    DWORD autoReload = 1;
    if (VlRegGetUserInfoDW("Settings", "AutoReloadImport", &autoReload) && autoReload == 0)
        return 0;
    DeleteAllItems();
    const HTREEITEM root = InsertItem(m_templateMode ? "Templates" : "Projects");
    const std::string folder = ListedFolder(m_templateMode != FALSE);
    for (const std::string& project : NamedFolders(folder)) {
        const HTREEITEM item = InsertItem(project.c_str(), root);
        for (const std::string& scenario : NamedFolders(platform::PathJoin(folder, project)))
            InsertItem(scenario.c_str(), item);
    }
    Expand(root, TVE_EXPAND);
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
    if (library != m_currentFile.str() + kLibraryExtension || !m_libraryOpen)
        return 0;
    ReleaseCurrentLibrary();
    return 1;
}
