// The utility model's dialogs, from the templates of resources/dialogs.cpp.
#include "exchange/utilitydlgs.h"

#include "platform/controls.h"
#include "resources/dialogs.h"

// Runs two modal dialogs behind two plain functions that turn the way a dialog ended into an int.
// The choice dialog fills a list box from the caller's entries and refreshes its status line and
// OK button at each selection change; OnOK stores the index that the wrapper then hands back. The
// entries are kept by pointer, not copied, so the array must outlive the modal loop.
IMPLEMENT_DYNAMIC(CSelectUtilityDlg, CDialog)
IMPLEMENT_DYNAMIC(CUtilityMsgDlg, CDialog)

CSelectUtilityDlg::CSelectUtilityDlg(const UTILITY_MODEL_ENTRY* entries, int count, CWnd* parent)
    : CDialog(resources::IDD_SELECT_UTILITY, parent), m_entries(entries), m_count(entries ? count : 0)
{
}

BOOL CSelectUtilityDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    auto* list = static_cast<CListBox*>(GetDlgItem(IDC_UTILITY_LIST));
    // The list index later serves as the index into m_entries, so rows must keep the order of the
    // entries.
    for (int i = 0; i < m_count; ++i)
        list->AddString(m_entries[i].name);
    if (m_count > 0)
        list->SetCurSel(0);
    // SetCurSel sends no LBN_SELCHANGE, so the status line and the OK button are set by hand here.
    ShowChosenUtility();
    return TRUE;
}

// Says whether the chosen utility was loaded before, and into which area: a new load replaces it.
void CSelectUtilityDlg::ShowChosenUtility()
{
    const int chosen = static_cast<CListBox*>(GetDlgItem(IDC_UTILITY_LIST))->GetCurSel();
    CString text;
    if (chosen >= 0 && chosen < m_count && m_entries[chosen].status == 'Y')
        text.Format("Loaded into area \"%s\".", m_entries[chosen].area);
    else if (chosen >= 0 && chosen < m_count)
        text = "Not loaded yet.";
    GetDlgItem(IDC_UTILITY_LOADED)->SetWindowText(text.c_str());
    GetDlgItem(IDOK)->EnableWindow(chosen >= 0);
}

BOOL CSelectUtilityDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == IDC_UTILITY_LIST && HIWORD(wParam) == LBN_SELCHANGE) {
        ShowChosenUtility();
        return TRUE;
    }
    if (LOWORD(wParam) == IDC_UTILITY_LIST && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

// A double click arrives here without passing through the OK button, so the index is tested again;
// with nothing chosen the dialog stays open.
void CSelectUtilityDlg::OnOK()
{
    m_chosen = static_cast<CListBox*>(GetDlgItem(IDC_UTILITY_LIST))->GetCurSel();
    if (m_chosen >= 0)
        EndDialog(IDOK);
}

CUtilityMsgDlg::CUtilityMsgDlg(const char* title, const char* text, const char* first, const char* second, CWnd* parent)
    : CDialog(resources::IDD_UTILITY_MESSAGE, parent), m_title(title ? title : ""), m_text(text ? text : ""),
      m_first(first ? first : ""), m_second(second ? second : "")
{
}

BOOL CUtilityMsgDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    SetWindowText(m_title.c_str());
    GetDlgItem(IDC_UTILITY_MESSAGE)->SetWindowText(m_text.c_str());
    GetDlgItem(IDOK)->SetWindowText(m_first.c_str());
    GetDlgItem(IDCANCEL)->SetWindowText(m_second.c_str());
    return TRUE;
}

int YqwDlg_SelectUtility(HWND mainWindow, const UTILITY_MODEL_ENTRY* entries, int count, int* chosen)
{
    // An empty choice counts as cancelled without showing a dialog; *chosen is written only after
    // OK.
    if (!entries || count <= 0 || !chosen)
        return 0;
    CSelectUtilityDlg dialog(entries, count, CWnd::FromHandle(mainWindow));
    if (dialog.DoModal() != IDOK)
        return 0;
    *chosen = dialog.m_chosen;
    return 1;
}

int YqwDlg_Msg(HWND owner, const char* title, const char* text, const char* first, const char* second)
{
    CUtilityMsgDlg dialog(title, text, first, second, CWnd::FromHandle(owner));
    // Every result other than IDOK, a dialog that could not be shown included, counts as the
    // second button.
    return dialog.DoModal() == IDOK ? kUtilityMsgFirstButton : kUtilityMsgSecondButton;
}
