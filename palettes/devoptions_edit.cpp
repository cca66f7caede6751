// Editing a library file from the tree: Modify, and the releases that give its lock back when
// the edit ends.
#include "palettes/devoptions.h"

#include "platform/msgbox.h"
#include "platform/paths.h"

#include <string>

void CDevOptions::CommandNotAvailable(const char* command) const
{
    CString text;
    text.Format("%s is not available yet.", command);
    AfxMessageBox(text.c_str(), MB_OK);
}

void CDevOptions::OnModify()
{
    if (const CDevOptionsNode* node = GetNode(GetSelectedItem()); node && node->level == kDevLevelFile)
        CommandNotAvailable("Modify");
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
