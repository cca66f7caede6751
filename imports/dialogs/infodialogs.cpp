/*
 * Runs two modal dialogs whose only button is OK: a list of name and value pairs, and a box of
 * three version texts. Each constructor registers the templates before its IDD reaches CDialog,
 * and OnInitDialog fills the controls once the base class has set them up. The two zov_dlgs_
 * functions wrap this, answering 1 when the dialog ends with IDOK and 0 otherwise.
 */
#include "imports/dialogs/infodialogs.h"

#include "imports/dialogs/zov_dlgs.h"
#include "imports/dialogs/zov_dlgs_version.h"
#include "platform/controls.h"
#include "platform/dlgtemplate.h"

#include <sstream>

namespace {

constexpr DWORD kInfoDialogStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr const char* kInfoDialogFont = "MS Sans Serif";
constexpr const char* kNoProjectLine = "No project is open: the cost basis is that of the project.";

// Called from both constructors inside a comma expression, so the templates exist before the base
// class gets the dialog's number. The static's initialiser runs once, so later dialogs register
// nothing again.
void RegisterInfoTemplates()
{
    using namespace platform::dlg;
    static const bool registered = [] {
        platform::RegisterDialogTemplate(
            {CCostBasisDlg::IDD, "Cost Basis", kInfoDialogStyle, 0, 0, 0, 280, 160, kInfoDialogFont, 8,
             {
                 LText("Basis for capital costs of the open project:", IDC_STATIC, 7, 7, 266, 8),
                 ListBox(CCostBasisDlg::IDC_VALUES, 7, 18, 266, 116,
                         LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | LBS_NOSEL | WS_VSCROLL | WS_BORDER | WS_TABSTOP),
                 DefPushButton("OK", IDOK, 223, 139, 50, 14),
             }});
        platform::RegisterDialogTemplate(
            {CAboutDlg::IDD, "About", kInfoDialogStyle, 0, 0, 0, 220, 84, kInfoDialogFont, 8,
             {
                 LText("", CAboutDlg::IDC_EDITION, 7, 7, 206, 8),
                 LText("", CAboutDlg::IDC_RELEASE, 7, 20, 206, 8),
                 LText("", CAboutDlg::IDC_VERSION, 7, 33, 206, 8),
                 LText("A workbench for estimating the cost of process plants.", IDC_STATIC, 7, 46, 206, 8),
                 DefPushButton("OK", IDOK, 163, 63, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

// Splits each line at its first tab: "Basis\tA\tB" becomes "Basis" and "A\tB", and a line without
// a tab becomes a name with an empty value. Null or empty text gives no pairs, which the dialog
// shows as no open project.
std::vector<std::pair<std::string, std::string>> ParseValueLines(const char* values)
{
    std::vector<std::pair<std::string, std::string>> pairs;
    std::istringstream in(values ? values : "");
    for (std::string line; std::getline(in, line);) {
        const std::size_t tab = line.find('\t');
        pairs.emplace_back(line.substr(0, tab), tab == std::string::npos ? std::string() : line.substr(tab + 1));
    }
    return pairs;
}

} // namespace

IMPLEMENT_DYNAMIC(CCostBasisDlg, CDialog)

CCostBasisDlg::CCostBasisDlg(std::vector<std::pair<std::string, std::string>> values, CWnd* parent)
    : CDialog((RegisterInfoTemplates(), IDD), parent), m_values(std::move(values))
{
}

BOOL CCostBasisDlg::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(IDC_VALUES));
    if (!list)
        return result;
    if (m_values.empty())
        list->AddString(kNoProjectLine);
    // The tab put back between name and value lines the values up in a column, because the list
    // has LBS_USETABSTOPS.
    for (const auto& [name, value] : m_values)
        list->AddString((name + "\t" + value).c_str());
    return result;
}

IMPLEMENT_DYNAMIC(CAboutDlg, CDialog)

CAboutDlg::CAboutDlg(CWnd* parent) : CDialog((RegisterInfoTemplates(), IDD), parent) {}

BOOL CAboutDlg::OnInitDialog()
{
    const BOOL result = CDialog::OnInitDialog();
    ZovVersionInfo info{};
    zov_dlgs_GetVersionInfo(&info);
    // The template leaves these three texts empty, so they show nothing until set here.
    SetDlgItemText(IDC_EDITION, info.editionText);
    SetDlgItemText(IDC_RELEASE, info.releaseText);
    SetDlgItemText(IDC_VERSION, (std::string("Version ") + info.versionText).c_str());
    return result;
}

int zov_dlgs_costbasis(HWND owner, const char* values)
{
    CCostBasisDlg dialog(ParseValueLines(values), CWnd::FromHandle(owner));
    return dialog.DoModal() == IDOK ? 1 : 0;
}

int zov_dlgs_about(HWND owner)
{
    CAboutDlg dialog(CWnd::FromHandle(owner));
    return dialog.DoModal() == IDOK ? 1 : 0;
}
