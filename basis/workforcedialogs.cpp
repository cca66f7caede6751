/*
 * Lets the user pick one workforce from a list box and splits the chosen line into a key and a
 * name. The base dialog fills the list, refuses an OK without a selection and hands the chosen
 * text to TakeLine, which each derived dialog implements for its own line format. The construction
 * lines are joined and split with the same separator, so both steps must change together.
 */
#include "basis/workforcedialogs.h"

#include "platform/msgbox.h"

IMPLEMENT_DYNAMIC(CDeleteContractorDlg, CDialog)
IMPLEMENT_DYNAMIC(CWorkforceDlg, CDialog)
IMPLEMENT_DYNAMIC(CAddCWFtoCD, CWorkforceDlg)
IMPLEMENT_DYNAMIC(CADDEWFtoCDDlg, CWorkforceDlg)

namespace {

constexpr char kKeyNameSeparator = '-';

CStrList ConstructionLines(const CStrList& groups, const CStrList& names)
{
    CStrList lines;
    for (int index = 0; index < groups.GetCount(); ++index) {
        CString line = groups.GetAt(index);
        // The names may be fewer than the groups; a group without a name is shown as its key
        // alone, with no separator.
        if (index < names.GetCount() && !names.GetAt(index).IsEmpty())
            line += CString(kKeyNameSeparator) + names.GetAt(index);
        lines.AddTail(line);
    }
    return lines;
}

} // namespace

CDeleteContractorDlg::CDeleteContractorDlg(CWnd* pParent) : CDialog(IDD, pParent) {}

// Only the pointer to the message is kept, so the text must outlive the dialog; both derived
// classes pass string literals.
CWorkforceDlg::CWorkforceDlg(UINT templateId, const char* nothingChosen, CStrList lines, CWnd* pParent)
    : CDialog(templateId, pParent), m_lines(std::move(lines)), m_nothingChosen(nothingChosen)
{
}

void CWorkforceDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_WORKFORCES, m_list);
}

BOOL CWorkforceDlg::OnInitDialog()
{
    // The base call comes first because its data exchange attaches m_list to the control that
    // AddString then fills.
    CDialog::OnInitDialog();
    for (int index = 0; index < m_lines.GetCount(); ++index)
        m_list.AddString(m_lines.GetAt(index).c_str());
    return TRUE;
}

void CWorkforceDlg::OnOK()
{
    const int chosen = m_list.GetCurSel();
    if (chosen == LB_ERR) {
        AfxMessageBox(m_nothingChosen, MB_OK);
        return;
    }
    CString line;
    // The text is read back from the list box instead of from m_lines by index, so the result
    // stays right even if the control orders its lines differently.
    m_list.GetText(chosen, line);
    TakeLine(line);
    EndDialog(IDOK);
}

BOOL CWorkforceDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_WORKFORCES && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

CAddCWFtoCD::CAddCWFtoCD(const CStrList& groups, const CStrList& names, CWnd* pParent)
    : CWorkforceDlg(IDD, "Select a Construction Workforce from the list box", ConstructionLines(groups, names), pParent)
{
}

void CAddCWFtoCD::TakeLine(const CString& line)
{
    // The first separator decides: "12-Crew-A" gives key "12" and name "Crew-A". A key that itself
    // held a "-" would be cut short.
    const int separator = line.Find(kKeyNameSeparator);
    m_key = separator < 0 ? line : line.Left(separator);
    m_name = separator < 0 ? CString() : line.Mid(separator + 1);
}

CADDEWFtoCDDlg::CADDEWFtoCDDlg(const CStrList& groups, CWnd* pParent)
    : CWorkforceDlg(IDD, "Select a Engineering Workforce from the list box", groups, pParent)
{
}

void CADDEWFtoCDDlg::TakeLine(const CString& line)
{
    m_key = line;
    m_name.Empty();
}
