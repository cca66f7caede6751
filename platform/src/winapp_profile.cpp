// The application's profile (settings kept per user in the registry), its registry key, its
// document templates and its recent-file list.
#include "platform/winapp.h"

#include "platform/doctemplate.h"
#include "platform/document.h"
#include "platform/framewnd.h"
#include "platform/recentfilelist.h"
#include "platform/registry.h"

#include <vector>

namespace {

// Reads and writes text settings under HKEY_CURRENT_USER, and finds or opens documents and keeps
// the recent-file list for the application. GetProfileString and WriteProfileString both take
// their key path from ProfileKey, so they agree on where a setting lives only while the registry
// key and profile name stay the same; SetRegistryKey belongs before the first of these calls. The
// recent-file list is read when LoadStdProfileSettings makes it and written back in ExitInstance.
// The constant is the largest stored size, in bytes, that GetProfileString accepts.
constexpr DWORD kLongestProfileText = 64 * 1024;

} // namespace

void CWinApp::SetRegistryKey(LPCTSTR lpszRegistryKey)
{
    m_strRegistryKey = lpszRegistryKey;
    // This pointer looks into the string member's own buffer, so any later change to the string
    // must renew it.
    m_pszRegistryKey = m_strRegistryKey.c_str();
    m_strProfileName = m_pszAppName ? m_pszAppName : "";
    m_pszProfileName = m_strProfileName.c_str();
}

CString CWinApp::ProfileKey(LPCTSTR lpszSection) const
{
    // Empty parts are left out together with their backslash: registry key "Vendor", profile "App"
    // and section "View" give Software\Vendor\App\View, and without a registry key
    // Software\App\View.
    CString key = "Software\\";
    if (!m_strRegistryKey.IsEmpty())
        key += m_strRegistryKey + "\\";
    key += m_strProfileName.IsEmpty() ? CString(AfxGetAppName()) : m_strProfileName;
    if (lpszSection && *lpszSection)
        key += CString("\\") + lpszSection;
    return key;
}

CString CWinApp::GetProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszDefault)
{
    const CString fallback(lpszDefault);
    HKEY key = nullptr;
    if (RegOpenKeyEx(HKEY_CURRENT_USER, ProfileKey(lpszSection).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
        return fallback;
    DWORD type = 0;
    DWORD size = 0;
    CString value = fallback;
    // The first query passes no buffer and learns only type and size. A value that is not REG_SZ,
    // is empty or is over the limit leaves the caller's default in place.
    if (RegQueryValueEx(key, lpszEntry, nullptr, &type, nullptr, &size) == ERROR_SUCCESS && type == REG_SZ &&
        size > 0 && size <= kLongestProfileText) {
        std::vector<char> buffer(size);
        if (RegQueryValueEx(key, lpszEntry, nullptr, &type, reinterpret_cast<BYTE*>(buffer.data()), &size) ==
            ERROR_SUCCESS)
            value = CString(buffer.data());
    }
    RegCloseKey(key);
    return value;
}

BOOL CWinApp::WriteProfileString(LPCTSTR lpszSection, LPCTSTR lpszEntry, LPCTSTR lpszValue)
{
    HKEY key = nullptr;
    if (RegCreateKeyEx(HKEY_CURRENT_USER, ProfileKey(lpszSection).c_str(), 0, nullptr, 0, KEY_WRITE, nullptr, &key,
                       nullptr) != ERROR_SUCCESS)
        return FALSE;
    LONG result = ERROR_SUCCESS;
    if (!lpszValue) {
        // A null value deletes the entry, and an entry that was not there counts as deleted.
        result = RegDeleteValue(key, lpszEntry);
        if (result == ERROR_FILE_NOT_FOUND)
            result = ERROR_SUCCESS;
    } else {
        const CString text(lpszValue);
        // The size takes in the terminating null, so "abc" is stored as 4 bytes.
        result = RegSetValueEx(key, lpszEntry, 0, REG_SZ, reinterpret_cast<const BYTE*>(text.c_str()),
                               static_cast<DWORD>(text.GetLength() + 1));
    }
    RegCloseKey(key);
    return result == ERROR_SUCCESS;
}

void CWinApp::AddDocTemplate(CDocTemplate* pTemplate)
{
    if (!m_pDocManager)
        m_pDocManager = std::make_unique<CDocManager>();
    m_pDocManager->AddDocTemplate(pTemplate);
}

POSITION CWinApp::GetFirstDocTemplatePosition() const
{
    return m_pDocManager ? m_pDocManager->GetFirstDocTemplatePosition() : nullptr;
}

CDocTemplate* CWinApp::GetNextDocTemplate(POSITION& pos) const
{
    if (!m_pDocManager) {
        pos = nullptr;
        return nullptr;
    }
    return m_pDocManager->GetNextDocTemplate(pos);
}

CDocument* CWinApp::OpenDocumentFile(LPCTSTR lpszFileName)
{
    if (!lpszFileName || !*lpszFileName)
        return nullptr;
    for (POSITION position = GetFirstDocTemplatePosition(); position;) {
        CDocTemplate* docTemplate = GetNextDocTemplate(position);
        if (!docTemplate || !docTemplate->MatchesFileExtension(lpszFileName))
            continue;
        for (POSITION docPosition = docTemplate->GetFirstDocPosition(); docPosition;) {
            CDocument* document = docTemplate->GetNextDoc(docPosition);
            // Paths are compared without regard to case, so a document already open under another
            // spelling of case is brought forward instead of loaded twice.
            if (!document || document->GetPathName().CompareNoCase(lpszFileName) != 0)
                continue;
            POSITION viewPosition = document->GetFirstViewPosition();
            if (CView* view = viewPosition ? document->GetNextView(viewPosition) : nullptr)
                for (CWnd* parent = view->GetParent(); parent; parent = parent->GetParent())
                    if (auto* frame = dynamic_cast<CFrameWnd*>(parent)) {
                        frame->ActivateFrame();
                        break;
                    }
            return document;
        }
        // The first template that matches the extension decides: if it fails to open the file,
        // later templates are not tried.
        return docTemplate->OpenDocumentFile(lpszFileName, TRUE);
    }
    return nullptr;
}

void CWinApp::SetRecentFileList(std::unique_ptr<CRecentFileList> list)
{
    // The assignment frees any earlier list, so the plain pointer has to be renewed right after
    // it. A null list turns off adding and saving.
    m_recentFileList = std::move(list);
    m_pRecentFileList = m_recentFileList.get();
}

void CWinApp::LoadStdProfileSettings(UINT nMaxMRU)
{
    // Zero leaves the present list, if there is one, as it is.
    if (nMaxMRU == 0)
        return;
    SetRecentFileList(std::make_unique<CRecentFileList>(0, "Recent File List", "File%d", static_cast<int>(nMaxMRU)));
    m_pRecentFileList->ReadList();
}

void CWinApp::AddToRecentFileList(LPCTSTR lpszPathName)
{
    if (m_pRecentFileList)
        m_pRecentFileList->Add(lpszPathName);
}

int CWinApp::ExitInstance()
{
    if (m_pRecentFileList)
        m_pRecentFileList->WriteList();
    return CWinThread::ExitInstance();
}
