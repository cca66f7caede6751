/*
 * Lists a project's rows and ends with the property number of the row the user picks. The
 * constructor registers the template and copies the rows, and OnInitDialog adds one list entry per
 * row. The Edit button and a double click both lead to OnLinePicked, which uses the selected list
 * index directly as an index into m_rows. List and vector must therefore keep the same order and
 * length.
 */
#include "imports/dialogs/editprojectdlg.h"

#include "platform/controls.h"
#include "platform/dlgtemplate.h"

#include <iterator>

IMPLEMENT_DYNAMIC(CEditProjectDlg, CDialog)

BEGIN_MESSAGE_MAP(CEditProjectDlg, CDialog)
    ON_LBN_DBLCLK(CEditProjectDlg::kLines, &CEditProjectDlg::OnLinePicked)
END_MESSAGE_MAP()

namespace {

using namespace platform::dlg;

constexpr DWORD kEditProjectStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
constexpr const char* kEditProjectFont = "MS Sans Serif";

// What the user reads beside each property's value, by property number (1 to 13).
constexpr const char* kPropertyLabels[] = {
    "",
    "Project description",
    "Unit system",
    "Standard basis",
    "Simulator",
    "Simulator report file",
    "Units of measure file",
    "Component map file",
    "Design criteria",
    "Investment parameters",
    "Raw materials",
    "Products",
    "Utilities",
    "Operating unit costs",
};

void RegisterEditProjectTemplate()
{
    static const bool registered = [] {
        // No sort style is given to the list box, because a sorted list would make OnLinePicked
        // return another row's number. LBS_NOTIFY is what lets the double click reach the message
        // map.
        platform::RegisterDialogTemplate(
            {CEditProjectDlg::IDD, "Edit Project", kEditProjectStyle, 0, 0, 0, 380, 200, kEditProjectFont, 8,
             {
                 ListBox(CEditProjectDlg::kLines, 7, 7, 310, 186,
                         LBS_NOINTEGRALHEIGHT | LBS_USETABSTOPS | LBS_NOTIFY | WS_VSCROLL | WS_HSCROLL | WS_BORDER |
                             WS_TABSTOP),
                 DefPushButton("&Edit", IDOK, 323, 7, 50, 14, WS_GROUP),
                 PushButton("Close", IDCANCEL, 323, 24, 50, 14),
             }});
        return true;
    }();
    (void)registered;
}

} // namespace

CEditProjectDlg::CEditProjectDlg(const char* projectName, const ProjectPropertyRow* rows, int count, CWnd* pParent)
    : CDialog(IDD, pParent), m_projectName(projectName ? projectName : "")
{
    RegisterEditProjectTemplate();
    // Null rows give an empty list whatever count says. Rows are copied by value, so a text that a
    // row merely points to must live until OnInitDialog has read it.
    for (int i = 0; rows && i < count; ++i)
        m_rows.push_back(rows[i]);
}

// Number 4 with text "X" gives "Simulator", a tab and "X"; 0, a negative number or 14 and above
// gives the text alone.
std::string CEditProjectDlg::ShownLine(const ProjectPropertyRow& row)
{
    const std::string text = row.text ? row.text : "";
    if (row.fieldNumber <= 0 || row.fieldNumber >= static_cast<int>(std::size(kPropertyLabels)))
        return text;
    return std::string(kPropertyLabels[row.fieldNumber]) + "\t" + text;
}

BOOL CEditProjectDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText((CString("Edit Project - ") + m_projectName).c_str());
    if (auto* list = dynamic_cast<CListBox*>(GetDlgItem(kLines)))
        for (const ProjectPropertyRow& row : m_rows)
            list->AddString(ShownLine(row).c_str());
    return TRUE;
}

// The base OnOK is not called, since it would close the dialog even when no line that can be
// picked is selected.
void CEditProjectDlg::OnOK()
{
    OnLinePicked();
}

void CEditProjectDlg::OnLinePicked()
{
    auto* list = dynamic_cast<CListBox*>(GetDlgItem(kLines));
    const int line = list ? list->GetCurSel() : -1;
    // A blank line or a heading holds no value to change: the dialog stays.
    if (line < 0 || line >= static_cast<int>(m_rows.size()) || m_rows[line].fieldNumber == 0)
        return;
    // Set before the dialog ends, so the caller can read it once DoModal returns.
    m_picked = m_rows[line].fieldNumber;
    EndDialog(IDOK);
}
