// The name-and-description dialog of a new library file (New, Duplicate, Import and Export to
// Library of the library manager): the names already in the folder, the new name, which must
// be a plain file name not yet used there, and a description.
#pragma once

#include "platform/dialog.h"
#include "resources/dialogs.h"

#include <string>
#include <vector>

class CLibraryNameDlg : public CDialog
{
    DECLARE_DYNAMIC(CLibraryNameDlg)
public:
    enum { IDD = resources::IDD_LIBRARY_NAME };
    enum ControlId
    {
        kExistingNames = resources::IDC_LIBRARY_EXISTING_NAMES,
        kName = resources::IDC_LIBRARY_NAME,
        kDescription = resources::IDC_LIBRARY_DESCRIPTION
    };
    static constexpr int kLongestName = 259;
    static constexpr int kLongestDescription = 255;

    // existingNames: newline-separated base names of the folder's files.
    CLibraryNameDlg(const char* title, const char* existingNames, CWnd* pParent = nullptr);

    CString m_name;
    CString m_description;

    // Why the name cannot name a new file of the folder, or empty when it can: the name must
    // not be empty, ".", "..", hold a folder separator or a control character, or be one of the
    // existing names (compared without regard to case).
    static CString NameProblem(const CString& name, const std::vector<std::string>& existingNames);

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    // Keeps the dialog open, with a message, while the name cannot be used.
    void OnOK() override;

private:
    CString m_title;
    std::vector<std::string> m_existingNames;
};

// Runs the dialog with the title; nonzero when the user confirmed a usable name, which name and
// description then hold (the description may be empty). The category of the library's kind is
// the caller's: the dialog asks the same of every kind.
int zov_dlgs_DevOptions_Duplicate(HWND owner, const char* existingNames, CString& name, CString& description,
                                  const char* title, int category);
