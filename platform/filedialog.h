// The common dialog that chooses files to open or a file to save. It runs through the dialog
// service under the name "CFileDialog", so a test answers it with a scripted result and sets
// the chosen files (SetChosenPaths) from its filler.
#pragma once

#include "platform/cobject.h"
#include "platform/cstring.h"
#include "platform/wintypes.h"

#include <vector>

class CWnd;

// Options of the dialog (the flags of the constructor and of m_ofn.Flags).
constexpr DWORD OFN_READONLY = 0x00000001;
constexpr DWORD OFN_OVERWRITEPROMPT = 0x00000002;
constexpr DWORD OFN_HIDEREADONLY = 0x00000004;
constexpr DWORD OFN_NOCHANGEDIR = 0x00000008;
constexpr DWORD OFN_ALLOWMULTISELECT = 0x00000200;
constexpr DWORD OFN_PATHMUSTEXIST = 0x00000800;
constexpr DWORD OFN_FILEMUSTEXIST = 0x00001000;
constexpr DWORD OFN_EXPLORER = 0x00080000;

// What the caller may set before DoModal.
struct OPENFILENAME
{
    DWORD Flags = 0;
    LPCSTR lpstrInitialDir = nullptr;   // the folder shown first
    LPCSTR lpstrTitle = nullptr;        // the title ("Open" or "Save As" when null)
    LPCSTR lpstrDefExt = nullptr;
};

class CFileDialog : public CObject
{
public:
    static constexpr const char* kDialogName = "CFileDialog";

    // filter: pairs of description and patterns, each part ended by '|', the whole ended by
    // another '|': "Text Files (*.txt)|*.txt|All Files (*.*)|*.*||".
    explicit CFileDialog(BOOL openFileDialog, LPCTSTR defaultExtension = nullptr, LPCTSTR fileName = nullptr,
                         DWORD flags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, LPCTSTR filter = nullptr,
                         CWnd* parent = nullptr);

    // IDOK when files were chosen, IDCANCEL otherwise.
    INT_PTR DoModal();

    // The chosen file (the first when several were); empty before a choice.
    CString GetPathName() const;
    CString GetFileName() const;   // name with extension
    CString GetFileExt() const;    // extension without the dot
    CString GetFileTitle() const;  // name without extension
    // Walks the chosen files: a null position means none are left.
    POSITION GetStartPosition() const;
    CString GetNextPathName(POSITION& position) const;

    BOOL IsOpenDialog() const { return m_open; }
    const CString& GetDefaultExtension() const { return m_defaultExtension; }
    const CString& GetFilter() const { return m_filter; }
    const CString& GetInitialFileName() const { return m_initialFileName; }
    // Sets the chosen files as the user would; a default extension is added to a name that has
    // none. For the dialog's own display code and for test scripts.
    void SetChosenPaths(const std::vector<CString>& paths);

    OPENFILENAME m_ofn;

private:
    BOOL m_open;
    CString m_defaultExtension;
    CString m_initialFileName;
    CString m_filter;
    CWnd* m_parent;
    std::vector<CString> m_chosen;
};
