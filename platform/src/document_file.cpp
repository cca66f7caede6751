// CDocument: opening from and saving to files through the archive; commands through views.
#include "platform/document.h"

#include "platform/atomicfile.h"
#include "platform/carchive.h"
#include "platform/cfile.h"
#include "platform/msgbox.h"

#include <string>

BOOL CView::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo)
{
    if (CWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
        return TRUE;
    return m_pDocument && m_pDocument->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

namespace {

void ShowFileFailure(LPCTSTR path, const CString& cause, BOOL saving)
{
    CString text = saving ? "The document could not be saved to " : "The document could not be opened: ";
    text += path ? path : "";
    text += "\n";
    text += cause;
    AfxMessageBox(text.c_str(), MB_OK | MB_ICONEXCLAMATION);
}

} // namespace

void CDocument::ReportSaveLoadException(LPCTSTR lpszPathName, const CException& e, BOOL bSaving)
{
    ShowFileFailure(lpszPathName, e.GetMessageText(), bSaving);
}

BOOL CDocument::OnOpenDocument(LPCTSTR lpszPathName)
{
    CFile file;
    CFileException openError;
    if (!file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite, &openError)) {
        ReportSaveLoadException(lpszPathName, openError, FALSE);
        return FALSE;
    }
    DeleteContents();
    try {
        CArchive ar(&file, CArchive::load);
        ar.m_pDocument = this;
        Serialize(ar);
        ar.Close();
    } catch (const CException& e) {
        file.Abort();
        DeleteContents();
        ReportSaveLoadException(lpszPathName, e, FALSE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}

BOOL CDocument::OnSaveDocument(LPCTSTR lpszPathName)
{
    std::string bytes;
    try {
        CMemFile memory(64 * 1024);
        {
            CArchive ar(&memory, CArchive::store);
            ar.m_pDocument = this;
            Serialize(ar);
            ar.Close();
        }
        const auto length = static_cast<std::size_t>(memory.GetLength());
        if (BYTE* data = memory.Detach()) {
            bytes.assign(reinterpret_cast<const char*>(data), length);
            std::free(data);
        }
    } catch (const CException& e) {
        ReportSaveLoadException(lpszPathName, e, TRUE);
        return FALSE;
    }
    std::string error;
    if (!lpszPathName || !platform::WriteFileAtomically(lpszPathName, bytes, &error)) {
        ShowFileFailure(lpszPathName, error.empty() ? "The path is invalid." : error.c_str(), TRUE);
        return FALSE;
    }
    SetModifiedFlag(FALSE);
    return TRUE;
}
