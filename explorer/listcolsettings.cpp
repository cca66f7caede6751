// The column settings dialog.
#include "explorer/listcolsettings.h"

#include "platform/msgbox.h"

#include <map>

BEGIN_MESSAGE_MAP(CListVwColSettings, CDialog)
    ON_BN_CLICKED(CListVwColSettings::IDC_MOVE_UP, &CListVwColSettings::OnMoveUp)
    ON_BN_CLICKED(CListVwColSettings::IDC_MOVE_DOWN, &CListVwColSettings::OnMoveDown)
    ON_BN_CLICKED(CListVwColSettings::IDC_RESET, &CListVwColSettings::OnReset)
    ON_CLBN_CHKCHANGE(CListVwColSettings::IDC_COLUMNS, &CListVwColSettings::OnCheckChange)
END_MESSAGE_MAP()

namespace {

// The warning sound of a refused check.
constexpr UINT kWarningBeep = 0x30;

} // namespace

CListVwColSettings::CListVwColSettings(CListVwColumnList* columns, CWnd* parent) : CDialog(IDD, parent), m_columns(columns)
{
}

void CListVwColSettings::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Control(pDX, IDC_COLUMNS, m_list);
}

BOOL CListVwColSettings::OnInitDialog()
{
    CDialog::OnInitDialog();
    Fill();
    m_list.SetCurSel(0);
    return TRUE;
}

CListVwColumn* CListVwColSettings::ColumnAt(int index)
{
    return static_cast<CListVwColumn*>(m_list.GetItemDataPtr(index));
}

void CListVwColSettings::Fill()
{
    for (int i = 0; m_columns && i < m_columns->GetCount(); ++i) {
        CListVwColumn* column = m_columns->GetAt(i);
        const int index = m_list.AddString(column->GetTitle().c_str());
        m_list.SetItemDataPtr(index, column);
        m_list.SetCheck(index, column->visible ? 1 : 0);
    }
}

void CListVwColSettings::MoveSelected(int step)
{
    const int from = m_list.GetCurSel();
    const int to = from + step;
    if (from < 0 || to < 0 || to >= m_list.GetCount())
        return;
    CListVwColumn* column = ColumnAt(from);
    const int check = m_list.GetCheck(from);
    m_list.DeleteString(from);
    const int index = m_list.InsertString(to, column->GetTitle().c_str());
    m_list.SetItemDataPtr(index, column);
    m_list.SetCheck(index, check);
    m_list.SetCurSel(index);
}

void CListVwColSettings::OnMoveUp()
{
    MoveSelected(-1);
}

void CListVwColSettings::OnMoveDown()
{
    MoveSelected(1);
}

void CListVwColSettings::OnReset()
{
    std::map<int, int> checks;
    for (int i = 0; i < m_list.GetCount(); ++i)
        checks[ColumnAt(i)->id] = m_list.GetCheck(i);
    m_list.ResetContent();
    if (m_columns)
        m_columns->SortByDefaultPosition();
    Fill();
    for (int i = 0; i < m_list.GetCount(); ++i)
        if (const auto kept = checks.find(ColumnAt(i)->id); kept != checks.end())
            m_list.SetCheck(i, kept->second);
}

void CListVwColSettings::OnCheckChange()
{
    for (int i = 0; i < m_list.GetCount(); ++i) {
        if (ColumnAt(i)->id == kItemColumnId && m_list.GetCheck(i) != 1) {
            m_list.SetCheck(i, 1);
            MessageBeep(kWarningBeep);
        }
    }
}

void CListVwColSettings::OnOK()
{
    for (int i = 0; i < m_list.GetCount(); ++i) {
        CListVwColumn* column = ColumnAt(i);
        column->position = i;
        column->visible = m_list.GetCheck(i) == 1 ? 1 : 0;
    }
    CDialog::OnOK();
}
