/*
 * Lets the user pick lines from a list box and hands back the candidates behind them. OnInitDialog
 * adds one line per candidate, and OnOK uses the selected line numbers as indexes into the
 * dialog's own copy of the candidates, so both must keep the same order.
 */
#include "basis/linkdialogs.h"

#include "imports/list/listform.h"
#include "platform/msgbox.h"

#include <vector>

IMPLEMENT_DYNAMIC(CBasisLinkDlg, CDialog)
IMPLEMENT_DYNAMIC(CLinkPCtoAreaDlg, CBasisLinkDlg)
IMPLEMENT_DYNAMIC(CLinkAreatoPDDLG, CBasisLinkDlg)
IMPLEMENT_DYNAMIC(CLinkPCtoPDDlg, CBasisLinkDlg)
IMPLEMENT_DYNAMIC(CLinkCSPCDlg, CBasisLinkDlg)
IMPLEMENT_DYNAMIC(CLinkCSPDDlg, CBasisLinkDlg)
IMPLEMENT_DYNAMIC(CLinkPBAreaDlg, CBasisLinkDlg)

CBasisLinkDlg::CBasisLinkDlg(UINT templateId, int listId, const char* nothingChosen, const CStrList& candidates,
                             CWnd* pParent)
    : CDialog(templateId, pParent), m_candidates(candidates), m_listId(listId), m_nothingChosen(nothingChosen)
{
}

void CBasisLinkDlg::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, m_listId, m_list);
}

BOOL CBasisLinkDlg::OnInitDialog()
{
    // The base call runs DoDataExchange, which attaches m_list; lines can be added only after it.
    CDialog::OnInitDialog();
    // The list is unsorted, so a line's index is its candidate's index.
    for (int index = 0; index < m_candidates.GetCount(); ++index) {
        // The pop works on a copy, so the stored candidate stays whole for OnOK.
        CString shown = m_candidates.GetAt(index);
        CString first;
        list_pop_first(shown, first);
        const int line = m_list.AddString(first.c_str());
        m_list.SetItemData(line, static_cast<DWORD_PTR>(index));
    }
    return TRUE;
}

void CBasisLinkDlg::OnOK()
{
    const int selected = m_list.GetSelCount();
    // GetSelCount gives a negative value on error, which is taken as nothing selected.
    std::vector<int> lines(static_cast<std::size_t>(selected > 0 ? selected : 0));
    if (!lines.empty())
        m_list.GetSelItems(selected, lines.data());
    m_chosen.RemoveAll();
    for (int line : lines)
        m_chosen.AddTail(m_candidates.GetAt(line), m_candidates.GetDataAt(line));
    if (m_chosen.IsEmpty()) {
        AfxMessageBox(m_nothingChosen, MB_OK);
        return;
    }
    EndDialog(IDOK);
}

BOOL CBasisLinkDlg::OnCommand(WPARAM wParam, LPARAM lParam)
{
    if (LOWORD(wParam) == m_listId && HIWORD(wParam) == LBN_DBLCLK) {
        OnOK();
        return TRUE;
    }
    return CDialog::OnCommand(wParam, lParam);
}

void SplitLinkCandidate(const CString& candidate, CString& label, CString& name)
{
    CString rest = candidate;
    list_pop_first(rest, label);
    // The name is popped from a fresh copy, so taking the label first has no effect on it.
    rest = candidate;
    list_pop_last(rest, name);
}
