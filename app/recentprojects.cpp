// The recent-project list of the application: only project documents enter it, each as the open
// project's own entry, which goes first while every other entry keeps its own location and its
// place in the order.
#include "app/recentprojects.h"

#include "app/zovtest.h"
#include "controller/zovshell.h"
#include "imports/project_model/projectlocation.h"
#include "platform/paths.h"
#include "platform/recentfilelist.h"

#include <array>

namespace {
constexpr int kLocationSize = 260;
}

CString FormatRecentProjectEntry(const char* location, const char* project, const char* scenario)
{
    CString entry(platform::PathJoin(location, project));
    entry += " - ";
    entry += scenario;
    return entry;
}

bool AddRecentProjectEntry(CRecentFileList& list, const char* documentPath, const char* location,
                           const char* project, const char* scenario)
{
    if (!documentPath || CString(documentPath).Find(".YQW") < 0)
        return false;
    list.Add(FormatRecentProjectEntry(location, project, scenario).c_str());
    return true;
}

void CZovtestApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    const ZovShell* shell = GetShell();
    if (!m_pRecentFileList || !shell)
        return;
    std::array<char, kLocationSize> location{};
    vlGetProjectLocation(location.data(), kLocationSize);
    AddRecentProjectEntry(*m_pRecentFileList, lpszPathName, location.data(), shell->GetProjectName().c_str(),
                          shell->GetScenarioName().c_str());
}

CString CZovtestApp::GetRecentFileText(int entry) const
{
    CString text;
    if (m_pRecentFileList && entry >= 0 && entry < m_pRecentFileList->GetSize())
        m_pRecentFileList->GetDisplayName(text, entry, nullptr, 0, TRUE);
    return text;
}
