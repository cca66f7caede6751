/*
 * Asks for the name and description of a new library file and keeps asking until the name is
 * usable or the user cancels. The names already taken arrive as one newline-separated text, are
 * split once in the constructor, and serve both the list on screen and the check in OnOK. The
 * caller's strings are written only after IDOK.
 */
#include "imports/dialogs/librarynamedlg.h"

#include "platform/controls.h"
#include "platform/msgbox.h"

#include <algorithm>
#include <cctype>
#include <sstream>

IMPLEMENT_DYNAMIC(CLibraryNameDlg, CDialog)

namespace {

constexpr const char* kNoNameText = "Please enter a name for the library file.";
constexpr const char* kNotPlainText =
    "\"%s\" is not a file name: a name cannot hold \"/\", \"\\\" or control characters, nor be \".\" or \"..\".";
constexpr const char* kNameUsedText = "A library file named \"%s\" already exists. Please enter another name.";

// Accepts both "\n" and "\r\n" line ends and drops blank lines, so "a\r\n\r\nb" gives "a" and "b".
// Null gives no names.
std::vector<std::string> SplitNames(const char* names)
{
    std::vector<std::string> split;
    std::istringstream lines(names ? names : "");
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        if (!line.empty())
            split.push_back(line);
    }
    return split;
}

// Folds byte by byte with tolower, so "Pumps.lib" equals "PUMPS.LIB". The bytes are taken as
// unsigned because tolower is undefined for negative values other than EOF.
bool SameNameFoldingCase(const std::string& a, const std::string& b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
               return std::tolower(x) == std::tolower(y);
           });
}

bool IsPlainFileName(const std::string& name)
{
    if (name == "." || name == "..")
        return false;
    return std::none_of(name.begin(), name.end(), [](unsigned char c) {
        return c == '/' || c == '\\' || c < 0x20 || c == 0x7F;
    });
}

CString Formatted(const char* format, const CString& name)
{
    CString text;
    text.Format(format, name.c_str());
    return text;
}

} // namespace

CLibraryNameDlg::CLibraryNameDlg(const char* title, const char* existingNames, CWnd* pParent)
    : CDialog(IDD, pParent), m_title(title ? title : ""), m_existingNames(SplitNames(existingNames))
{
}

// The checks run from the general to the particular, and the first that fails gives the message.
// An empty name must be caught first, since IsPlainFileName accepts it.
CString CLibraryNameDlg::NameProblem(const CString& name, const std::vector<std::string>& existingNames)
{
    if (name.IsEmpty())
        return kNoNameText;
    if (!IsPlainFileName(name.str()))
        return Formatted(kNotPlainText, name);
    for (const std::string& existing : existingNames) {
        if (SameNameFoldingCase(existing, name.str()))
            return Formatted(kNameUsedText, name);
    }
    return {};
}

BOOL CLibraryNameDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_title.c_str());
    if (auto* names = static_cast<CListBox*>(GetDlgItem(kExistingNames))) {
        for (const std::string& name : m_existingNames)
            names->AddString(name.c_str());
    }
    return TRUE;
}

void CLibraryNameDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kName, m_name);
    // Each length check follows the transfer of its own field, so it tests the text just read.
    DDV_MaxChars(pDX, m_name, kLongestName);
    DDX_Text(pDX, kDescription, m_description);
    DDV_MaxChars(pDX, m_description, kLongestDescription);
}

void CLibraryNameDlg::OnOK()
{
    // A failed exchange, such as a text over its limit, leaves the dialog open before the name is
    // looked at.
    if (!UpdateData(TRUE))
        return;
    const CString problem = NameProblem(m_name, m_existingNames);
    if (!problem.IsEmpty()) {
        AfxMessageBox(problem.c_str(), MB_OK | MB_ICONEXCLAMATION);
        // Puts the user back in the name field, the one entry the message is about.
        if (CWnd* name = GetDlgItem(kName))
            name->SetFocus();
        return;
    }
    EndDialog(IDOK);
}

int zov_dlgs_DevOptions_Duplicate(HWND owner, const char* existingNames, CString& name, CString& description,
                                  const char* title, int)
{
    CLibraryNameDlg dialog(title, existingNames, owner ? CWnd::FromHandle(owner) : nullptr);
    if (dialog.DoModal() != IDOK)
        return 0;
    name = dialog.m_name;
    description = dialog.m_description;
    return 1;
}
